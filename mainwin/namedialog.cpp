#include "mainwin/namedialog.h"

#include "data/datastore.h"

NewNameDialog::NewNameDialog(IWindow* owner)
    : IFrameWindow(200, IWindow::desktop(), owner), accelerators(200, this), nameField(201, this) {
    handleEventsFor(this);
    setCloseCommand(607);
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
    return IDialogCommand(*this, event.commandId(), 405, 607, [this] {
        accept();
        return true;
    });
}
