#include "mainwin/namedialog.h"

#include "data/datastore.h"
#include "resources/ids.h"

NewNameDialog::NewNameDialog(IWindow* owner)
    : IModalDialog(ids::kNewNameDialog, owner, ids::kCancel), nameField(ids::kNameField, this) {
    run(&nameField);
}

void NewNameDialog::accept() {
    newName = nameField.text();
}

bool NewNameDialog::command(ICommandEvent& event) {
    return IDialogCommand(*this, event.commandId(), ids::kOk, ids::kCancel, [this] {
        accept();
        return true;
    });
}
