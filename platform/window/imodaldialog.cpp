/*
 * Answers the dialog's commands from run() until destruction; run() registers the handler and sets
 * the focus first, because showModally() returns only after the dialog is dismissed.
 */
#include "platform/window/imodaldialog.h"

IModalDialog::IModalDialog(int templateId, IWindow* owner, int closeCommand)
    : IFrameWindow(templateId, IWindow::desktop(), owner), accelerators(templateId, this) {
    setCloseCommand(closeCommand);
}

IModalDialog::~IModalDialog() {
    ICommandHandler::stopHandlingEventsFor(this);
}

void IModalDialog::run(IWindow* focus) {
    ICommandHandler::handleEventsFor(this);
    if (focus)
        focus->setFocus();
    else
        setFocus();
    showModally();
}
