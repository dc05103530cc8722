// The table commands of the main window: clearing cells, rows, columns and
// the table, destroying it, recomputing the sums, the settings and the
// password commands with the Password menu's states.

#include "data/datastore.h"
#include "mainwin/mainwindow.h"
#include "mainwin/passworddialogs.h"
#include "mainwin/settingsdialog.h"
#include "platform/core/ifile.h"

// The row total is left as it was; the callers recompute.
void MainWindow::clearCell(int row, int month) {
    loadRow(row);
    rowValues[month] = 0.0f;
    storeRow(row);

    const std::size_t position = static_cast<std::size_t>(row);
    MonthNotes notes = rowNotes.elementAtPosition(position);
    notes.monthAt(month) = NoteList();
    rowNotes.replaceAtPosition(position, std::move(notes));
}

// Every partial sum is a 32-bit float; the grand total is the sum of the
// month sums, not of the row totals.
void MainWindow::recomputeTotals() {
    for (int r = 1; r <= kCategoryRows; ++r) {
        const std::size_t position = static_cast<std::size_t>(r);
        const RowRecord& record = rows.elementAtPosition(position);
        float s = 0.0f;
        for (int m = 1; m <= 12; ++m) s = s + record.monthAt(m);
        rows.replaceAtPosition(position, RowRecord(record.name, record.month, s));
    }
    for (int m = 1; m <= 12; ++m) {
        float s = 0.0f;
        for (int r = 1; r <= kCategoryRows; ++r) s = s + cellValue(r, m);
        rowValues[m] = s;
    }
    float g = 0.0f;
    for (int m = 1; m <= 12; ++m) g = g + rowValues[m];
    rowValues[13] = g;
    storeRow(100);

    refreshGrid();
    tableModified = 1;
    updateTitle();
}

void MainWindow::clearField() {
    if (!IAskQuestion(this, "Sind Sie sicher das aktuelle Feld leeren zu wollen ?")) return;
    clearCell(currentRow, currentMonth);
    recomputeTotals();
}

void MainWindow::clearRow() {
    if (!IAskQuestion(this, "Sind Sie sicher die aktuelle Zeile leeren zu wollen ?")) return;
    for (int m = 1; m <= 12; ++m) clearCell(currentRow, m);
    recomputeTotals();
}

// Row 100 is left to the recomputation.
void MainWindow::clearColumn() {
    if (!IAskQuestion(this, "Sind Sie sicher die aktuelle Spalte leeren zu wollen ?")) return;
    for (int r = 1; r <= kCategoryRows; ++r) clearCell(r, currentMonth);
    recomputeTotals();
}

// Names, file name and protection stay; every value and note goes. The
// cleared table is built aside and then moved in: when memory runs out on
// the way, the table is as it was.
void MainWindow::clearTable() {
    if (!IAskQuestion(this, "Sind Sie sicher, die aktuelle Tabelle leeren zu wollen ?")) return;
    RowList cleared;
    RowNotesList noNotes;
    for (int r = 1; r <= kTableRows; ++r) {
        cleared.addAsLast(
            RowRecord(rows.elementAtPosition(static_cast<std::size_t>(r)).name, {}, 0.0f));
        noNotes.addAsLast(MonthNotes());
    }
    rows = std::move(cleared);
    rowNotes = std::move(noNotes);
    currentNotes.removeAll();
    refreshGrid();
    tableModified = 1;
    updateTitle();
}

// The grid is redrawn, so the emptied table is what the window shows. A file
// this table was neither loaded from nor saved to is someone else's work: the
// destroy goes on only on a second Yes (Enter means No), and a No leaves the
// file and the table as they were.
void MainWindow::destroyTable() {
    if (!IAskQuestion(this, "Sind Sie sicher, die aktuelle Tabelle vernichten zu wollen ?")) return;
    const IString fileName = tableFileName;
    if (isAnotherFile(fileName) &&
        !IAskQuestion(
            this, IString("Die Datei ") + fileName + " wurde nicht geladen. Trotzdem löschen ?"_cp,
            IMessageBox::defaultButton2))
        return;
    newEmptyTable();
    refreshGrid();
    if (!IDeleteFile(fileName))
        IShowNotice(this, "Tabelle konnte auf Ihrem Datenträger nicht entfernt werden !"_cp,
                    IMessageBox::errorIcon);
    tableModified = 1;
    updateTitle();
}

void MainWindow::setPasswordMenuState(int isProtected) {
    if (isProtected != 0) {
        menuBar.disableItem(ids::kSetPassword);
        menuBar.enableItem(ids::kChangePassword);
        menuBar.enableItem(ids::kRemovePassword);
    } else {
        menuBar.enableItem(ids::kSetPassword);
        menuBar.disableItem(ids::kChangePassword);
        menuBar.disableItem(ids::kRemovePassword);
        tableProtection.protect = 0;
        tableProtection.encrypt = 0;
        tableProtection.password = IString();
    }
}

// Switching protection off in the settings also switches the scrambling off
// and empties the password.
void MainWindow::editSettings() {
    if (IRunDialog<SettingsDialog>(this) != ids::kOk) return;
    setPasswordMenuState(tableProtection.protect);
    tableModified = 1;
    updateTitle();
}

// Scrambling stays as it was; only the settings switch it.
void MainWindow::setPassword() {
    if (IRunDialog<NewPasswordDialog>(this) != ids::kOk) return;
    tableProtection.password = newPassword;
    tableProtection.protect = 1;
    setPasswordMenuState(1);
    tableModified = 1;
    updateTitle();
    IShowNotice(this, "Password wurde eingetragen.", IMessageBox::informationIcon);
}

void MainWindow::changePassword() {
    if (IRunDialog<ChangePasswordDialog>(this) != ids::kOk) return;
    tableProtection.password = changeNewPassword;
    tableModified = 1;
    updateTitle();
    IShowNotice(this, "Das Password wurde hiermit geändert."_cp, IMessageBox::informationIcon);
}

void MainWindow::removePassword() {
    if (!IAskQuestion(this, "Sind Sie sicher den Password Schutz aufheben zu wollen ?")) return;
    setPasswordMenuState(0);
    tableModified = 1;
    updateTitle();
}
