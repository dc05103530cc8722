#include "data/conversions.h"
#include "data/datastore.h"
#include "mainwin/mainwindow.h"
#include "notes/cellnotes.h"
#include "notes/noteentrydialog.h"
#include "notes/noteswindow.h"

// Enter, a double click on a cell: one amount and, when it has a remark,
// a note appended to the cell's notes. The note, which takes memory, is
// stored first: when memory runs out, the cell keeps both its notes and
// its amount.
void MainWindow::enterAmountAndNote() {
    CellNotes cell;
    const IString title = cell.shortTitle(currentRow, currentMonth);
    if (IRunDialog<NoteEntryDialog>(this, 0, title) != ids::kOk) return;
    if (!noteEntryRemark.isEmpty()) {
        cell.load(currentRow, currentMonth);
        currentNotes.addAsLast(NoteRecord(noteEntryAmount, noteEntryDate, noteEntryRemark));
        cell.store(currentRow, currentMonth);
    }
    addAmount(AmountFromText(noteEntryAmount));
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
