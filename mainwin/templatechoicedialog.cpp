/*
 * Lists the template names in their stored order and turns the selected line into a template
 * position for the caller.
 */
#include "mainwin/templatechoicedialog.h"

#include "data/datastore.h"
#include "platform/window/idialogs.h"
#include "resources/ids.h"

TemplateChoiceDialog::TemplateChoiceDialog(IWindow* owner)
    : IModalDialog(ids::kTemplateChoiceDialog, owner, ids::kCancel),
      templateList(ids::kTemplateList, this) {
    // The list is filled before run, which shows the dialog modally.
    fillList();
    run(&templateList);
}

void TemplateChoiceDialog::fillList() {
    for (const TemplateRecord& entry : templates) templateList.addAsLast(entry.name);
}

bool TemplateChoiceDialog::accept() {
    const int line = templateList.selection();
    if (line == IListBox::notFound) {
        showSelectFirst();
        return false;
    }
    // Lines count from 0 and positions from 1, so the first line gives 1. This holds only while
    // fillList adds every template in order.
    chosenTemplatePosition = line + 1;
    return true;
}

void TemplateChoiceDialog::showSelectFirst() {
    IShowNotice(this, "Bitte zuerst einen Eintrag in der Listbox selektieren.",
                IMessageBox::informationIcon);
}

bool TemplateChoiceDialog::command(ICommandEvent& event) {
    return IDialogCommand(*this, event.commandId(), ids::kOk, ids::kCancel,
                          [this] { return accept(); });
}
