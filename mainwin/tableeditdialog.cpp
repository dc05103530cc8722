#include "mainwin/tableeditdialog.h"

#include "data/datastore.h"
#include "mainwin/namedialog.h"
#include "platform/window/idialogs.h"
#include "resources/ids.h"

namespace {

// Both lists show rows 1 to 99 alike; the sums row is never listed.
void FillWithRows(ColumnListBox& list) {
    FillNumberedLines(list, static_cast<int>(editRows.numberOfElements()) - 1, [](int i) {
        return editRows.elementAtPosition(static_cast<std::size_t>(i)).name;
    });
}

// The amounts are checked one by one besides the total, because amounts such as 5 and -5 add up to
// a total of 0 in a row that is still in use.
bool IsEmptyRow(const RowRecord& row) {
    if (!row.name.isEmpty() || row.total != 0.0f) return false;
    for (float amount : row.month)
        if (amount != 0.0f) return false;
    return true;
}

constexpr const char* kSelectFirst =
    "Bitte zuerst einen Eintrag in der Listbox um Benennen selektieren.";

}  // namespace

TableEditDialog::TableEditDialog(IWindow* owner)
    : ListEditorDialog(ids::kTableEditDialog, owner,
                       "Die Editierten Daten in die Tabelle übernehmen ?"_cp),
      insertButton(ids::kTableEditInsert, this),
      renameButton(ids::kTableEditRename, this),
      moveButton(ids::kTableEditMove, this),
      deleteButton(ids::kTableEditDelete, this),
      okButton(ids::kOk, this),
      rowList(ids::kTableEditRowList, this) {
    loadEditCopies();
    run(&rowList);
}

void TableEditDialog::loadEditCopies() {
    editRows.removeAll();
    editRows.addAllFrom(rows);
    editRowNotes.removeAll();
    editRowNotes.addAllFrom(rowNotes);
    SetUpNumberedColumns(rowList);
    fillRowList();
    modified = 0;
}

void TableEditDialog::fillRowList() {
    FillWithRows(rowList);
}

// The new row gets exactly this position and the rows from there on move up by one. Both lists
// must get the same position, or notes would end up at another row.
void TableEditDialog::insertRowAt(int position, const RowRecord& row, const MonthNotes& notes) {
    editRows.addAtPosition(static_cast<std::size_t>(position), row);
    editRowNotes.addAtPosition(static_cast<std::size_t>(position), notes);
}

void TableEditDialog::removeRowAt(int position) {
    editRows.removeAtPosition(static_cast<std::size_t>(position));
    editRowNotes.removeAtPosition(static_cast<std::size_t>(position));
}

// Returns a copy, so a caller can hold the row while it is removed from the list and put back
// elsewhere.
RowRecord TableEditDialog::rowAt(int position) const {
    return editRows.elementAtPosition(static_cast<std::size_t>(position));
}

MonthNotes TableEditDialog::rowNotesAt(int position) const {
    return editRowNotes.elementAtPosition(static_cast<std::size_t>(position));
}

// Starts one before the last element and so never returns the sums row. 0 can stand for "none"
// because positions begin at 1.
int TableEditDialog::findEmptyRow() const {
    for (int r = static_cast<int>(editRows.numberOfElements()) - 1; r >= 1; --r)
        if (IsEmptyRow(rowAt(r))) return r;
    return 0;
}

void TableEditDialog::showSelectFirst() {
    IShowNotice(this, kSelectFirst, IMessageBox::informationIcon);
}

int TableEditDialog::selectedRow() {
    const int line = rowList.selection();
    if (line == IListBox::notFound) {
        showSelectFirst();
        return 0;
    }
    return line + 1;
}

// The empty row with the highest number takes the name and moves to the
// selected place; the rows between the two places close up around it.
void TableEditDialog::insertRow() {
    const int s = selectedRow();
    if (s == 0) return;
    if (IRunDialog<NewNameDialog>(this) != ids::kOk) return;
    // The search follows the name dialog, so with no empty row left the notice comes after the
    // name was entered, and nothing is changed.
    const int c = findEmptyRow();
    if (c == 0) {
        IShowNotice(this, "Es ist keine leere Zeile in der Tabelle mehr vorhanden.",
                    IMessageBox::informationIcon);
        return;
    }
    RowRecord row = rowAt(c);
    const MonthNotes notes = rowNotesAt(c);
    row.name = newName;
    // With row 10 selected and row 90 empty, rows 10 to 89 become 11 to 90. With row 5 empty
    // instead, rows 6 to 10 become 5 to 9 and the new name still lands at 10. One row out and one
    // in keep the sums row last.
    removeRowAt(c);
    insertRowAt(s, row, notes);
    fillRowList();
    modified = 1;
}

// Amounts, total and notes stay; the line changes in place and keeps its
// selection.
void TableEditDialog::renameRow() {
    const int s = selectedRow();
    if (s == 0) return;
    if (IRunDialog<NewNameDialog>(this) != ids::kOk) return;
    rowList.setItemText(s - 1, NumberedLine(s, newName));
    const RowRecord row = rowAt(s);
    // The record is built anew from the old amounts and total, so no sum has to be recomputed.
    editRows.replaceAtPosition(static_cast<std::size_t>(s),
                               RowRecord(newName, row.month, row.total));
    modified = 1;
}

void TableEditDialog::moveRow() {
    const int s = selectedRow();
    if (s == 0) return;
    if (IRunDialog<MoveTargetDialog>(this) != ids::kOk) return;
    // Row and notes must be copied before the removal, which takes them out of the lists.
    const RowRecord row = rowAt(s);
    const MonthNotes notes = rowNotesAt(s);
    removeRowAt(s);
    // The target is the row's final number in both directions. Moving 3 to 7 turns rows 4 to 7
    // into 3 to 6; moving 7 to 3 turns rows 3 to 6 into 4 to 7.
    insertRowAt(moveTargetPosition, row, notes);
    fillRowList();
    modified = 1;
}

// An empty row takes the place before the sums row, so row 100 stays the sums.
void TableEditDialog::deleteRow() {
    const int s = selectedRow();
    if (s == 0) return;
    if (!ask("Sind Sie sicher die selectierte Zeile löschen zu wollen ?"_cp)) return;
    // The removal has to come first: it lets the sums row slip from 100 to 99, and the insertion
    // at that place pushes it back to 100.
    removeRowAt(s);
    insertRowAt(kCategoryRows, RowRecord(), MonthNotes());
    fillRowList();
    modified = 1;
}

bool TableEditDialog::command(ICommandEvent& event) {
    switch (event.commandId()) {
        case ids::kTableEditInsert:
            insertRow();
            return true;
        case ids::kTableEditRename:
            renameRow();
            return true;
        case ids::kTableEditMove:
            moveRow();
            return true;
        case ids::kTableEditDelete:
            deleteRow();
            return true;
        default:
            return ListEditorDialog::command(event);
    }
}

MoveTargetDialog::MoveTargetDialog(IWindow* owner)
    : ListMoveDialog(ids::kMoveTargetDialog, ids::kMoveTargetList, owner, kSelectFirst,
                     moveTargetPosition) {
    fillList();
    run(&targetList);
}

void MoveTargetDialog::fillList() {
    SetUpNumberedColumns(targetList);
    FillWithRows(targetList);
}
