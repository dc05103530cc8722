#include "mainwin/amountdialog.h"

#include "data/datastore.h"
#include "notes/amountfield.h"

AmountDialog::AmountDialog(IWindow* owner)
    : IFrameWindow(800, IWindow::desktop(), owner),
      accelerators(800, this),
      amountField(801, this) {
    handleEventsFor(this);
    setCloseCommand(607);
    amountField.setFocus();
    showModally();
}

AmountDialog::~AmountDialog() {
    stopHandlingEventsFor(this);
}

void AmountDialog::accept() {
    IString text = amountField.text();
    text.change(",", ".");
    enteredAmount = text;
}

bool AmountDialog::command(ICommandEvent& event) {
    return IDialogCommand(*this, event.commandId(), 405, 607, [this] {
        if (!CheckAmountField(this, amountField)) return false;
        accept();
        return true;
    });
}
