#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/records.h"
#include "notes/openingnotes.h"
#include "platform/window/icanvas.h"
#include "platform/window/icontainer.h"
#include "platform/window/icontrols.h"
#include "platform/window/imodaldialog.h"

// One line of the notes window: one note of currentNotes, shown where it
// stands in the list instead of as a copy of its texts, so that opening a cell
// of many notes copies each note once. Whatever moves the notes in the list
// points the lines at them again (NotesWindow::relinkNotes) before the list
// is drawn or measured.
class NoteObject : public IContainerObject {
  public:
    explicit NoteObject(const NoteRecord& note) : note_(&note) {}
    // A line whose note comes later, through refer(); empty until then.
    NoteObject() : note_(&none()) {}
    ~NoteObject() override;

    const IString& amount() const { return note_->amount; }
    const IString& date() const { return note_->date; }
    const IString& remark() const { return note_->remark; }
    void refer(const NoteRecord& note) { note_ = &note; }

    // Lines come and go by the thousand when a cell opens or is sorted: they
    // are carved from blocks rather than taken from the heap one by one.
    static void* operator new(std::size_t size);
    static void operator delete(void* object, std::size_t size) noexcept;

  private:
    static const NoteRecord& none();
    const NoteRecord* note_;
};

// The pop-up menu over the notes list, with the sort order in force shown
// as disabled items.
class NotesMenuHandler : public IMenuHandler {
  public:
    NotesMenuHandler() = default;
    ~NotesMenuHandler() override;

  protected:
    bool makePopUpMenu(IMenuEvent& event) override;
};

// The notes window: the notes of the cell under the grid cursor. Loads them
// into currentNotes (see OpeningNotes), runs modally from its constructor and returns after
// ids::kCloseNotes ("Schließen", Esc, Alt+F4 or the title bar's close) or
// ids::kCloseNotesAndSave (F10). Changes reach the cell only when they are
// saved on closing; notesSumChanged and notesSumDelta then tell the caller
// how the sum of the amounts moved. The destructor keeps the window's place,
// size and split bar in the profile.
class NotesWindow : public IModalDialog {
  public:
    static constexpr int kDefaultSplitBar = 150;

    explicit NotesWindow(IWindow* owner);
    ~NotesWindow() override;

    bool command(ICommandEvent& event) override;

    // The window's parts, in the order they are made; the tests reach them.
    IMultiCellCanvas client;
    ISetCanvas buttonCanvas;
    ITitle title;
    IContainerControl container;
    NotesMenuHandler menuHandler;
    IPushButton newButton;
    IPushButton editButton;
    IPushButton deleteButton;
    IPushButton printButton;
    IPushButton clearButton;
    IPushButton closeButton;
    IContainerColumn amountColumn;
    IContainerColumn dateColumn;
    IContainerColumn remarkColumn;

    int notesChanged = 0;
    std::uint16_t splitBarPosition = kDefaultSplitBar;

  private:
    bool splitBarRead = false;  // from the profile
    void readLayout();
    // The split bar's place when the profile has none.
    std::uint16_t defaultSplitBar() const;
    void writeLayout();
    // Sorts currentNotes and shows them anew.
    void fillContainer();
    void sortBy(int field, int descending);
    void relinkNotes();
    // The opening's copy has reached currentNotes, and the lines show it;
    // before anything reads or changes currentNotes.
    void settleNotes();
    void addNote();
    void editNote();
    void deleteNote();
    void clearNotes();
    void printNotes();
    void closeStep(int commandId);
    float storedSum() const;
    // The position of the last selected line, 0 when none is.
    std::size_t selectedPosition() const;

    std::optional<IPoint> savedPosition;
    std::optional<ISize> savedSize;
    // Until settled, the lines show the cell's own notes.
    std::optional<OpeningNotes> opening;
};
