#include "notes/noteswindow.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "data/conversions.h"
#include "data/datastore.h"
#include "notes/cellnotes.h"
#include "notes/noteentrydialog.h"
#include "notes/notessorter.h"
#include "notes/notesum.h"
#include "platform/core/iexception.h"
#include "platform/core/ifailurelog.h"
#include "platform/core/iprofile.h"
#include "platform/window/idialogs.h"
#include "platform/window/iwindowplace.h"
#include "print/printjob.h"
#include "print/zelprint.h"
#include "resources/ids.h"

namespace {

constexpr const char* kApplication = names::kClientWin;
constexpr const char* kPlaceKeys = "NotizWin";

constexpr IColor kPaleGrey{204, 204, 204};

}  // namespace

NoteObject::~NoteObject() = default;

const NoteRecord& NoteObject::none() {
    static const NoteRecord empty{IString(), IString(), IString()};
    return empty;
}

namespace {

// Fixed-size slots for the lines, in blocks; the blocks go back to the heap
// when the last line has gone, so a closed window keeps nothing. Slots are
// handed out from the newest block in turn, and those given back again
// first.
class LinePool {
  public:
    void* take() {
        Slot* slot = free_;
        if (slot) {
            free_ = slot->next;
        } else {
            if (unused_ == 0) grow();  // may raise; nothing has changed then
            slot = &blocks_.back()[kSlotsPerBlock - unused_--];
        }
        ++live_;
        return slot;
    }
    void give(void* object) noexcept {
        auto* slot = static_cast<Slot*>(object);
        slot->next = free_;
        free_ = slot;
        if (--live_ == 0) {
            blocks_.clear();
            free_ = nullptr;
            unused_ = 0;
        }
    }

  private:
    union Slot {
        Slot* next;
        alignas(NoteObject) unsigned char bytes[sizeof(NoteObject)];
    };
    static constexpr std::size_t kSlotsPerBlock = 4096;

    void grow() {
        // Not cleared: every slot is written before it is read.
        blocks_.push_back(std::make_unique_for_overwrite<Slot[]>(kSlotsPerBlock));
        unused_ = kSlotsPerBlock;
    }

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    Slot* free_ = nullptr;
    std::size_t unused_ = 0;  // slots of the newest block never handed out
    std::size_t live_ = 0;
};

LinePool linePool;

// Lines made for notes still to come, this frame's to delete until the
// container takes them.
class NewLines {
  public:
    explicit NewLines(std::size_t count) {
        try {
            made_.reserve(count);
            for (std::size_t k = 0; k < count; ++k) made_.push_back(new NoteObject());
        } catch (const std::bad_alloc&) {
            clear();
            throw IOutOfCollectionMemory("NotesWindow");
        }
    }
    ~NewLines() { clear(); }
    NewLines(const NewLines&) = delete;
    NewLines& operator=(const NewLines&) = delete;

    NoteObject& operator[](std::size_t k) { return *static_cast<NoteObject*>(made_[k]); }
    // The container owns them from here on, also when memory for them runs
    // out.
    std::vector<IContainerObject*> handOver() { return std::exchange(made_, {}); }

  private:
    void clear() {
        for (IContainerObject* line : made_) delete line;
        made_.clear();
    }
    std::vector<IContainerObject*> made_;
};

}  // namespace

void* NoteObject::operator new(std::size_t size) {
    // A class derived from a line would not fit a slot.
    if (size != sizeof(NoteObject)) return ::operator new(size);
    return linePool.take();
}

void NoteObject::operator delete(void* object, std::size_t size) noexcept {
    if (!object) return;
    if (size != sizeof(NoteObject)) {
        ::operator delete(object);
        return;
    }
    linePool.give(object);
}

NotesMenuHandler::~NotesMenuHandler() = default;

bool NotesMenuHandler::makePopUpMenu(IMenuEvent& event) {
    IPopUpMenu menu(ids::kNotesPopupMenu, event.window());
    if (notesSortDescending == 0)
        menu.disableItem(ids::kSortAscending).enableItem(ids::kSortDescending);
    else
        menu.enableItem(ids::kSortAscending).disableItem(ids::kSortDescending);
    constexpr int fieldItems[3] = {ids::kSortByAmount, ids::kSortByDate, ids::kSortByRemark};
    if (notesSortField >= 0 && notesSortField <= 2) {
        for (int field = 0; field < 3; ++field)
            menu.enableItem(fieldItems[field], field != notesSortField);
    }
    menu.show(event.mousePosition());
    return true;
}

// The title bar's close is "Schließen": it must not drop changes without the
// save question.
NotesWindow::NotesWindow(IWindow* owner)
    : IModalDialog(ids::kNotesWindow, owner, ids::kCloseNotes),
      client(ids::kNotesCanvas, this, this),
      buttonCanvas(ids::kNotesButtonCanvas, &client, &client),
      title(this),
      container(ids::kNotesList, &client, &client),
      newButton(ids::kNewNote, &buttonCanvas, IString()),
      editButton(ids::kEditNote, &buttonCanvas, IString()),
      deleteButton(ids::kDeleteNote, &buttonCanvas, IString()),
      printButton(ids::kPrintNotes, &buttonCanvas, IString()),
      clearButton(ids::kClearNotes, &buttonCanvas, IString()),
      closeButton(ids::kCloseNotes, &buttonCanvas, IString()),
      amountColumn(&NoteObject::amount),
      dateColumn(&NoteObject::date),
      remarkColumn(&NoteObject::remark) {
    readLayout();
    CellNotes cell;
    title.setTitleText(cell.title(currentRow, currentMonth));
    // The order of the cell's notes is worked out beside this thread while
    // it makes their lines and the window.
    opening.emplace(currentRow, currentMonth, notesSortField, notesSortDescending != 0);
    notesSumChanged = 0;
    notesSumDelta = 0.0f;
    notesChanged = 0;
    NewLines lines(opening->count());
    const std::vector<IContainerObject*> shown = lines.handOver();
    container.addObjects(shown);

    setBackgroundColor(kPaleGrey);
    container.setBackgroundColor(IColor::white());

    amountColumn.setHeadingText("Betrag")
        .justifyData(IContainerColumn::top, IContainerColumn::right)
        .showSeparators(IContainerColumn::verticalSeparator |
                        IContainerColumn::horizontalSeparator);
    dateColumn.setHeadingText("Datum")
        .justifyData(IContainerColumn::top, IContainerColumn::left)
        .showSeparators(IContainerColumn::verticalSeparator |
                        IContainerColumn::horizontalSeparator);
    remarkColumn.setHeadingText("Bemerkung").showSeparators(IContainerColumn::horizontalSeparator);
    container.addColumn(amountColumn).addColumn(dateColumn).addColumn(remarkColumn);
    container.showTitleSeparator();
    if (!splitBarRead) splitBarPosition = defaultSplitBar();
    container.setDetailsViewSplit(2, splitBarPosition);
    container.showDetailsView();

    client.addToCell(&container, 1, 1, 5, 3);
    client.addToCell(&buttonCanvas, 2, 6);
    client.setRowHeight(3, 50, true);
    client.setColumnWidth(4, 0, true);
    newButton.setText("Neu");
    editButton.setText("Editieren");
    deleteButton.setText("Löschen"_cp);
    printButton.setText("Drucken");
    clearButton.setText("Leeren");
    closeButton.setText("Schließen"_cp);
    setClient(&client);
    // The client's layout may need a larger frame than the default or the
    // saved one; settle the size now (sizeTo keeps the lower-left corner)
    // and put the saved place back on top of it.
    sizeTo(savedSize ? *savedSize : size());
    if (savedPosition) moveTo(*savedPosition);

    menuHandler.handleEventsFor(&container);
    // The lines show the cell's notes until the copy of them, made beside
    // this thread while the window is first shown, has reached currentNotes.
    opening->waitForOrder();
    for (std::size_t k = 0; k < shown.size(); ++k)
        static_cast<NoteObject*>(shown[k])->refer(opening->inOrder(k));
    opening->startCopy();
    run(&container);
}

NotesWindow::~NotesWindow() {
    writeLayout();
    menuHandler.stopHandlingEventsFor(&container);
    // The canvas is a member and goes before the frame does.
    setClient(nullptr);
}

// Place, size and split bar as the window was left; what cannot be read
// leaves the defaults, without a message.
void NotesWindow::readLayout() {
    try {
        IProfile profile(names::kProfileFile);
        savedPosition = IReadWindowPosition(profile, kPlaceKeys, kApplication);
        moveTo(*savedPosition);
        savedSize = IReadWindowSize(profile, kPlaceKeys, kApplication);
        sizeTo(*savedSize);
        splitBarPosition =
            static_cast<std::uint16_t>(profile.integerWithKey("NotizWinSplitBar", kApplication));
        splitBarRead = true;
    } catch (const IException& failure) {
        ILogFailure("Notizfenster-Einstellungen laden", failure);
        splitBarPosition = kDefaultSplitBar;
    }
}

// 150 pixels hold the widest amount a note can have below a hundred million
// (the entry passes it through a float: -99999999.99 shows as
// -100000000.00) beside a date of two digits each in the program's face; in
// a wider face (DejaVu Sans, where Liberation Sans is missing) the split
// bar starts far enough right for both all the same.
std::uint16_t NotesWindow::defaultSplitBar() const {
    const IString widestAmount = FormatAmount(static_cast<float>(-99999999.99));
    const IString date = ShortCountryDate(IDate::fromDayMonthYear(28, 10, 2088));
    const int needed = container.detailsViewSplitFor({widestAmount, date});
    return static_cast<std::uint16_t>(std::clamp(needed, int{kDefaultSplitBar}, 0xFFFF));
}

void NotesWindow::writeLayout() {
    try {
        IProfile profile(names::kProfileFile);
        IWriteWindowPlace(profile, *this, kPlaceKeys, kApplication);
        profile.addOrReplaceElementWithKey("NotizWinSplitBar", container.detailsViewSplit(),
                                           kApplication);
    } catch (const IException& failure) {
        // The layout is a convenience; a profile that cannot be written loses it.
        ILogFailure("Notizfenster-Einstellungen speichern", failure);
    }
}

// Everything that takes memory comes before anything changes: the new
// lines, the sort (which raises before any note has moved) and the
// container's room for them. Running out of memory leaves the list and its
// lines as they were.
void NotesWindow::fillContainer() {
    const std::size_t count = currentNotes.numberOfElements();
    NewLines lines(count);
    container.reserveObjects(count);
    if (count > 0) {
        NotesSorter sorter;
        if (notesSortDescending)
            sorter.sortNotesDescending(1, count, notesSortField);
        else
            sorter.sortNotesAscending(1, count, notesSortField);
    }
    container.deleteAllObjects();
    for (std::size_t k = 0; k < count; ++k) lines[k].refer(currentNotes.elementAtPosition(k + 1));
    container.addObjects(lines.handOver());
}

// A sort command: the order chosen stays only when the list could be sorted.
void NotesWindow::sortBy(int field, int descending) {
    const int oldField = notesSortField;
    const int oldDescending = notesSortDescending;
    notesSortField = field;
    notesSortDescending = descending;
    try {
        fillContainer();
    } catch (const IOutOfCollectionMemory&) {
        notesSortField = oldField;
        notesSortDescending = oldDescending;
        throw;
    }
}

// After notes were added to or removed from currentNotes, which may move
// them: line p shows note p.
void NotesWindow::relinkNotes() {
    const std::size_t count = container.objectCount();
    for (std::size_t p = 1; p <= count; ++p)
        static_cast<NoteObject*>(container.objectAtPosition(p))
            ->refer(currentNotes.elementAtPosition(p));
}

// The sum of the notes the window opened with. The cell keeps them until the
// window stores its own, so the sum waits for the close that needs it rather
// than holding up the window's first paint; the order of the notes does not
// change it.
float NotesWindow::storedSum() const {
    if (currentMonth < 1 || currentMonth > 12) return 0.0f;
    const MonthNotes& entry = rowNotes.elementAtPosition(static_cast<std::size_t>(currentRow));
    return NoteAmountSum(entry.monthAt(currentMonth));
}

std::size_t NotesWindow::selectedPosition() const {
    std::size_t selected = 0;
    for (const IContainerObject* object : container.selectedObjects())
        selected = std::max(selected, container.positionOf(object));
    return selected;
}

// When the copy could not be made, the lines go on showing the cell's own
// notes, and the next command tries again.
void NotesWindow::settleNotes() {
    if (!opening) return;
    opening->finish();
    opening.reset();
    relinkNotes();
}

bool NotesWindow::command(ICommandEvent& event) {
    const int id = event.commandId();
    // A window left unchanged closes without its working list.
    if (notesChanged == 1 || (id != ids::kCloseNotes && id != ids::kCloseNotesAndSave))
        settleNotes();
    switch (id) {
        case ids::kNewNote:
            addNote();
            return true;
        case ids::kEditNote:
            editNote();
            return true;
        case ids::kDeleteNote:
            deleteNote();
            return true;
        case ids::kClearNotes:
            clearNotes();
            return true;
        case ids::kPrintNotes:
            printNotes();
            return true;
        case ids::kCloseNotes:
        case ids::kCloseNotesAndSave:
            closeStep(id);
            return true;
        case ids::kSortAscending:
            sortBy(notesSortField, 0);
            return true;
        case ids::kSortDescending:
            sortBy(notesSortField, 1);
            return true;
        case ids::kSortByAmount:
            sortBy(0, notesSortDescending);
            return true;
        case ids::kSortByDate:
            sortBy(1, notesSortDescending);
            return true;
        case ids::kSortByRemark:
            sortBy(2, notesSortDescending);
            return true;
        default:
            return false;
    }
}

// The line is made first, and the note taken back should the container
// have no room for its line: the list and its lines stay alike.
void NotesWindow::addNote() {
    const IString title = CellNotes().shortTitle(currentRow, currentMonth);
    if (IRunDialog<NoteEntryDialog>(this, 0, title) != ids::kOk) return;
    auto line = std::make_unique<NoteObject>();
    // At the end, whatever the sort order: it takes its place at the next sort.
    currentNotes.addAsLast(NoteRecord(noteEntryAmount, noteEntryDate, noteEntryRemark));
    relinkNotes();
    line->refer(currentNotes.lastElement());
    try {
        container.addObject(line.release());
    } catch (const IOutOfCollectionMemory&) {
        currentNotes.removeAtPosition(currentNotes.numberOfElements());
        relinkNotes();
        throw;
    }
    notesChanged = 1;
}

// The edited note takes the old one's place in the list at once, and gives
// it back should its new line find no room.
void NotesWindow::editNote() {
    const std::size_t p = selectedPosition();
    if (p == 0) {
        IShowNotice(this, "Kein Eintrag zum Editieren selectiert.", IMessageBox::errorIcon);
        return;
    }
    if (IRunDialog<NoteEntryDialog>(this, p, "Eintrag editieren") != ids::kOk) return;
    NoteRecord edited(noteEntryAmount, noteEntryDate, noteEntryRemark);
    auto line = std::make_unique<NoteObject>(currentNotes.elementAtPosition(p));
    container.reserveObjects(container.objectCount() + 1);
    NoteRecord& note = currentNotes.elementAtPositionForUpdate(p);
    std::swap(note, edited);
    // A new line for the same place, so that the list measures the edited
    // texts anew.
    container.enableUpdate(false);
    struct Redraw {
        IContainerControl& list;
        ~Redraw() {
            list.enableUpdate(true);
            list.refresh();
        }
    } redraw{container};
    IContainerObject* old = container.objectAtPosition(p);
    NoteObject* shown = line.get();
    bool added = false;
    try {
        container.addObjectAfter(line.release(), old);
        added = true;
        container.removeObject(old);
    } catch (const IOutOfCollectionMemory&) {
        // A line refused is gone already; one taken goes again.
        if (added) container.removeObject(shown);
        std::swap(note, edited);
        throw;
    }
    // The user goes on with the note just edited, as with the one chosen.
    container.setSelected(shown);
    notesChanged = 1;
}

void NotesWindow::deleteNote() {
    const std::size_t p = selectedPosition();
    if (p == 0) {
        IShowNotice(this, "Kein Eintrag zum löschen selectiert."_cp, IMessageBox::errorIcon);
        return;
    }
    if (!IAskQuestion(this, "Löschen des selectierten Eintrag's ?"_cp)) return;
    // Exactly the note at p goes, from the list and from the container; the
    // container then has nothing selected, so a second "Löschen" cannot hit
    // a note the user did not choose.
    // The line goes first, while every line still shows its own note; what
    // may run out of memory happens before it goes.
    container.removeObject(container.objectAtPosition(p));
    currentNotes.removeAtPosition(p);
    relinkNotes();
    notesChanged = 1;
}

void NotesWindow::clearNotes() {
    if (!IAskQuestion(this, "Sind Sie sicher die Notizdatei leeren zu wollen ?")) return;
    container.deleteAllObjects();
    currentNotes.removeAll();
    notesChanged = 1;
}

void NotesWindow::printNotes() {
    NotesPrintJob job;
    if (!IAskQuestion(this, "Sind Sie sicher die Notizdatei Drucken zu wollen ?")) return;
    const NoteList notes = currentNotes;
    if (job.print(notes) == 0) {
        printer.closePrinterJob();
        ShowPrinterFailure(this);
    }
}

void NotesWindow::closeStep(int commandId) {
    if (notesChanged == 1) {
        const float closingSum = NoteAmountSum(currentNotes);
        const float openingSum = storedSum();
        if (closingSum != openingSum) {
            notesSumChanged = 1;
            notesSumDelta = static_cast<float>(closingSum - openingSum);
        }
        CellNotes cell;
        if (commandId == ids::kCloseNotesAndSave) {
            cell.store(currentRow, currentMonth);
            tableModified = 1;
        } else if (IAskQuestion(this, "Notiz Datei speichern ?")) {
            cell.store(currentRow, currentMonth);
            tableModified = 1;
        } else {
            notesSumChanged = 0;
        }
    }
    dismiss(commandId);
}
