#pragma once

#include "data/records.h"
#include "mainwin/columnlistbox.h"
#include "platform/window/icontrols.h"
#include "platform/window/iframe.h"

// Dialog 600 "Tabelle Editieren": names, inserts, moves and deletes the
// category rows on the working copies editRows and editRowNotes, so a row's
// notes move and vanish with it. Runs modally from its constructor; result()
// 405 means the working copies are to become the table, 607 that they are
// dropped. OK without a change ends as 607.
class TableEditDialog : public IFrameWindow, public ICommandHandler {
  public:
    explicit TableEditDialog(IWindow* owner);
    ~TableEditDialog() override;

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
    bool ask(const IString& text);

  protected:
    bool command(ICommandEvent& event) override;

  private:
    // The selected row's number, 0 (after the notice) when none is selected.
    int selectedRow();
    void confirmOk();
    void confirmCancel();

    IAccelerator accelerators;
    IPushButton insertButton;  // 603
    IPushButton renameButton;  // 604
    IPushButton moveButton;    // 605
    IPushButton deleteButton;  // 608
    IPushButton okButton;      // 405
    ColumnListBox rowList;     // 601
    int modified = 0;
};

// Dialog 1000 "Verschiebe nach...": the row a moved row goes to. After
// result() 405 the chosen row number is in moveTargetPosition.
class MoveTargetDialog : public IFrameWindow, public ICommandHandler {
  public:
    explicit MoveTargetDialog(IWindow* owner);
    ~MoveTargetDialog() override;

    void fillList();
    bool accept();
    void showSelectFirst();

  protected:
    bool command(ICommandEvent& event) override;

  private:
    IAccelerator accelerators;
    ColumnListBox targetList;  // 1009
};
