#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/window/icanvas.h"
#include "platform/window/icontainer.h"
#include "platform/window/icontrols.h"
#include "platform/window/imodaldialog.h"

// One line of the notes window: the texts of one note.
class NoteObject : public IContainerObject {
  public:
    NoteObject(const IString& amount, const IString& date, const IString& remark)
        : IContainerObject(amount), amount(amount), date(date), remark(remark) {}
    ~NoteObject() override;

    IString amount;
    IString date;
    IString remark;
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
// into currentNotes, runs modally from its constructor and returns after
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
    void readLayout();
    void writeLayout();
    void fillContainer();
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
};
