#include "mainwin/amountdialog.h"

#include "data/datastore.h"
#include "notes/amountfield.h"

AmountDialog::AmountDialog(IWindow* owner)
    : IFrameWindow(800, IWindow::desktop(), owner), accelerators(800, this), amountField(801, this) {
    handleEventsFor(this);
    setCloseCommand(607);
    amountField.setFocus();
    showModally();
}

AmountDialog::~AmountDialog() { stopHandlingEventsFor(this); }

void AmountDialog::accept() {
    IString text = amountField.text();
    text.change(",", ".");
    enteredAmount = text;
}

bool AmountDialog::command(ICommandEvent& event) {
    switch (event.commandId()) {
        case 405:
            if (!CheckAmountField(this, amountField)) return true;
            accept();
            dismiss(405);
            return true;
        case 607:
            dismiss(607);
            return true;
        default:
            return false;
    }
}
