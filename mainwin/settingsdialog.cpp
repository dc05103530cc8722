#include "mainwin/settingsdialog.h"

#include "data/datastore.h"
#include "mainwin/passworddialogs.h"
#include "resources/ids.h"

SettingsDialog::SettingsDialog(IWindow* owner)
    : IModalDialog(ids::kSettingsDialog, owner, ids::kCancel),
      protectBox(ids::kProtectBox, this),
      encryptBox(ids::kEncryptBox, this),
      startTableBox(ids::kStartWithLastTableBox, this),
      startMonthBox(ids::kStartAtCurrentMonthBox, this) {
    showFlags();
    ISelectHandler::handleEventsFor(this);
    run();
}

SettingsDialog::~SettingsDialog() {
    ISelectHandler::stopHandlingEventsFor(this);
}

// Any nonzero protect asks for the password when the table is loaded, so the
// box shows it as protected; showing it unticked would let OK drop a
// protection the user never switched off.
void SettingsDialog::showFlags() {
    const bool isProtected = tableProtection.protect != 0;
    protectBox.select(isProtected);
    if (!isProtected) encryptBox.disable();
    encryptBox.select(tableProtection.encrypt != 0);
    startTableBox.select(startWithLastTable != 0);
    startMonthBox.select(startAtCurrentMonth != 0);
}

// The scrambling box counts even while it is disabled; the caller clears the
// scrambling when protection is off.
void SettingsDialog::storeFlags() {
    tableProtection.protect = protectBox.isSelected() ? 1 : 0;
    tableProtection.encrypt = encryptBox.isSelected() ? 1 : 0;
    startWithLastTable = startTableBox.isSelected() ? 1 : 0;
    startAtCurrentMonth = startMonthBox.isSelected() ? 1 : 0;
}

bool SettingsDialog::command(ICommandEvent& event) {
    return IDialogCommand(*this, event.commandId(), ids::kOk, ids::kCancel, [this] {
        storeFlags();
        return true;
    });
}

bool SettingsDialog::selected(IControlEvent& event) {
    if (event.controlId() != ids::kProtectBox) return false;
    if (protectBox.isSelected()) {
        encryptBox.enable();
        encryptBox.select(tableProtection.encrypt != 0);
        if (IRunDialog<NewPasswordDialog>(this) == ids::kOk) {
            tableProtection.password = newPassword;
        } else {
            protectBox.deselect();
            encryptBox.disable();
        }
    } else {
        encryptBox.disable();
        encryptBox.deselect();
    }
    return false;
}
