#pragma once

#include "data/records.h"
#include "mainwin/columnlistbox.h"
#include "mainwin/listeditor.h"
#include "platform/window/icontrols.h"

// Dialog "Tabelle Editieren": names, inserts, moves and deletes the category
// rows on the working copies editRows and editRowNotes, so a row's notes move
// and vanish with it. Runs modally from its constructor; result() OK means
// the working copies are to become the table, Cancel that they are dropped.
// OK without a change ends as Cancel (see ListEditorDialog).
class TableEditDialog : public ListEditorDialog {
  public:
    explicit TableEditDialog(IWindow* owner);

    void loadEditCopies();
    void fillRowList();
    void insertRow();
    void renameRow();
    void moveRow();
    void deleteRow();

    // Both working lists at once; positions are 1-based.
    void insertRowAt(int position, const RowRecord& row, const MonthNotes& notes);
    void removeRowAt(int position);
    RowRecord rowAt(int position) const;
    MonthNotes rowNotesAt(int position) const;
    // The highest-numbered empty row of 1 to 99, 0 when there is none.
    int findEmptyRow() const;

    void showSelectFirst();

  protected:
    bool command(ICommandEvent& event) override;

  private:
    // The selected row's number, 0 (after the notice) when none is selected.
    int selectedRow();

    IPushButton insertButton;
    IPushButton renameButton;
    IPushButton moveButton;
    IPushButton deleteButton;
    IPushButton okButton;
    ColumnListBox rowList;
};

// Dialog "Verschiebe nach...": the row a moved row goes to. After OK the
// chosen row number is in moveTargetPosition.
class MoveTargetDialog : public ListMoveDialog {
  public:
    explicit MoveTargetDialog(IWindow* owner);

    void fillList();
};
