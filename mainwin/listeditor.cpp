/*
 * Turns OK and Cancel in the list editors and their move dialogs into a dismissal, and fills their
 * numbered lists. An editor's way out depends on whether anything was modified, a move dialog's on
 * whether a line is selected. The result id tells the caller whether to commit; a move also hands
 * back its place through a reference.
 */
#include "mainwin/listeditor.h"

#include "platform/window/idialogs.h"
#include "resources/ids.h"

ListEditorDialog::ListEditorDialog(int templateId, IWindow* owner, const char* takeOver)
    : IModalDialog(templateId, owner, ids::kCancel), takeOver_(takeOver) {}

bool ListEditorDialog::ask(const IString& text) {
    return IAskQuestion(this, text);
}

bool ListEditorDialog::command(ICommandEvent& event) {
    switch (event.commandId()) {
        case ids::kOk:
            confirmOk();
            return true;
        case ids::kCancel:
            confirmCancel();
            return true;
        default:
            return false;
    }
}

void ListEditorDialog::confirmOk() {
    if (modified == 0) {
        dismiss(ids::kCancel);
        return;
    }
    // No closes the editor too, without the further question confirmCancel would ask.
    dismiss(ask(takeOver_) ? ids::kOk : ids::kCancel);
}

void ListEditorDialog::confirmCancel() {
    if (modified == 0 || ask("Alle gemachten Änderungen verwerfen ?"_cp)) dismiss(ids::kCancel);
}

ListMoveDialog::ListMoveDialog(int templateId, int listId, IWindow* owner, const char* selectFirst,
                               int& target)
    : IModalDialog(templateId, owner, ids::kCancel),
      targetList(listId, this),
      selectFirst_(selectFirst),
      target_(target) {}

bool ListMoveDialog::accept() {
    const int line = targetList.selection();
    if (line == IListBox::notFound) {
        showSelectFirst();
        return false;
    }
    target_ = line + 1;
    return true;
}

void ListMoveDialog::showSelectFirst() {
    IShowNotice(this, selectFirst_, IMessageBox::informationIcon);
}

bool ListMoveDialog::command(ICommandEvent& event) {
    return IDialogCommand(*this, event.commandId(), ids::kOk, ids::kCancel,
                          [this] { return accept(); });
}

void SetUpNumberedColumns(ColumnListBox& list) {
    list.setStyle(ColumnListBox::columnLines);
    // The number column must come first: addColumn places the line by the gap to the previous
    // column, here 30 - 25 = 5 pixels.
    list.addColumn(0, 25, DT_RIGHT);
    list.addColumn(30, 250, DT_LEFT);
}

void FillNumberedLines(ColumnListBox& list, int count, const std::function<IString(int)>& nameAt) {
    list.enableUpdate(false);
    list.removeAll();
    for (int n = 1; n <= count; ++n) list.addAsLast(NumberedLine(n, nameAt(n)));
    list.enableUpdate(true);
}
