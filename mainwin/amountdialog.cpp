/*
 * Takes one typed amount, has CheckAmountField judge it, and hands it on as text in enteredAmount.
 */
#include "mainwin/amountdialog.h"

#include "data/datastore.h"
#include "notes/amountfield.h"
#include "resources/ids.h"

AmountDialog::AmountDialog(IWindow* owner)
    : IModalDialog(ids::kAmountDialog, owner, ids::kCancel), amountField(ids::kAmountField, this) {
    // The dialog runs inside the constructor, so a member added later must be initialised before
    // this call.
    run(&amountField);
}

void AmountDialog::accept() {
    IString text = amountField.text();
    text.change(",", ".");
    enteredAmount = text;
}

bool AmountDialog::command(ICommandEvent& event) {
    return IDialogCommand(*this, event.commandId(), ids::kOk, ids::kCancel, [this] {
        if (!CheckAmountField(this, amountField)) return false;
        accept();
        return true;
    });
}
