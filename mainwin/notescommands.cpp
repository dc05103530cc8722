#include "data/conversions.h"
#include "data/datastore.h"
#include "mainwin/mainwindow.h"
#include "notes/cellnotes.h"
#include "notes/noteentrydialog.h"
#include "notes/noteswindow.h"

// Enter, a double click on a cell: one amount and, when it has a remark,
// a note appended to the cell's notes.
void MainWindow::enterAmountAndNote() {
    CellNotes cell;
    const IString title = cell.shortTitle(currentRow, currentMonth);
    if (IRunDialog<NoteEntryDialog>(this, 0, title) != ids::kOk) return;
    addAmount(AmountFromText(noteEntryAmount));
    if (noteEntryRemark.isEmpty()) return;
    cell.load(currentRow, currentMonth);
    currentNotes.addAsLast(NoteRecord(noteEntryAmount, noteEntryDate, noteEntryRemark));
    cell.store(currentRow, currentMonth);
}

// F5: the notes window of the current cell; the change of the note sum goes
// into the cell after a question ("Schließen") or at once (F10).
void MainWindow::showNotes() {
    const int result = IRunDialog<NotesWindow>(this);
    if (result == ids::kCloseNotes && notesSumChanged == 1) {
        const IString question =
            "Betrag : " + FormatAmount(notesSumDelta) + " zu der Tabelle addieren ?";
        if (IAskQuestion(this, question)) addAmount(notesSumDelta);
    } else if (result == ids::kCloseNotesAndSave) {
        addAmount(notesSumDelta);
    }
    updateTitle();
}
