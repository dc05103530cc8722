#include "mainwin/namedialog.h"

#include "data/datastore.h"
#include "resources/ids.h"

NewNameDialog::NewNameDialog(IWindow* owner)
    : IFrameWindow(ids::kNewNameDialog, IWindow::desktop(), owner),
      accelerators(ids::kNewNameDialog, this),
      nameField(ids::kNameField, this) {
    handleEventsFor(this);
    setCloseCommand(ids::kCancel);
    nameField.setFocus();
    showModally();
}

NewNameDialog::~NewNameDialog() {
    stopHandlingEventsFor(this);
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
