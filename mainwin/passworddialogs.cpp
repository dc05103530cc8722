#include "mainwin/passworddialogs.h"

#include "data/datastore.h"
#include "platform/window/idialogs.h"
#include "resources/ids.h"

namespace {

// The field shows no characters at all: the echo mode keeps the text out of
// the drawing (and out of copy and selection), and the text colour is the
// field's background, so not even the echo marks show how long it is.
void hideText(IEntryField& field) {
    field.enablePasswordEcho(true);
    field.setForegroundColor(field.backgroundColor());
}

}  // namespace

// ------------------------------------------------------------ password prompt

PasswordPromptDialog::PasswordPromptDialog(IWindow* owner, const IString& titleText)
    : IModalDialog(ids::kPasswordPromptDialog, owner, ids::kCancel),
      passwordField(ids::kPasswordPromptField, this),
      title(this) {
    title.setTitleText(titleText);
    hideEntryText();
    run(&passwordField);
}

void PasswordPromptDialog::hideEntryText() {
    hideText(passwordField);
}

void PasswordPromptDialog::accept() {
    enteredPassword = passwordField.text();
}

bool PasswordPromptDialog::command(ICommandEvent& event) {
    return IDialogCommand(*this, event.commandId(), ids::kOk, ids::kCancel, [this] {
        accept();
        return true;
    });
}

// ------------------------------------------------------------ new password

NewPasswordDialog::NewPasswordDialog(IWindow* owner)
    : IModalDialog(ids::kNewPasswordDialog, owner, ids::kCancel),
      passwordField(ids::kNewPasswordField, this),
      repeatField(ids::kRepeatPasswordField, this) {
    hideEntryText();
    run(&passwordField);
}

void NewPasswordDialog::hideEntryText() {
    hideText(passwordField);
    hideText(repeatField);
}

bool NewPasswordDialog::accept() {
    newPassword = passwordField.text();
    newPasswordRepeat = repeatField.text();
    if (!newPassword.isEmpty() && newPassword == newPasswordRepeat) return true;
    passwordField.setText(IString());
    repeatField.setText(IString());
    passwordField.setFocus();
    IShowNotice(this, "Das Passwort muss in beiden Feldern gleich sein !",
                IMessageBox::informationIcon);
    return false;
}

bool NewPasswordDialog::command(ICommandEvent& event) {
    return IDialogCommand(*this, event.commandId(), ids::kOk, ids::kCancel,
                          [this] { return accept(); });
}

// ------------------------------------------------------------ change password

ChangePasswordDialog::ChangePasswordDialog(IWindow* owner)
    : IModalDialog(ids::kChangePasswordDialog, owner, ids::kCancel),
      oldField(ids::kOldPasswordField, this),
      newField(ids::kNewPasswordField, this),
      repeatField(ids::kRepeatPasswordField, this) {
    hideEntryText();
    run(&oldField);
}

void ChangePasswordDialog::hideEntryText() {
    hideText(oldField);
    hideText(newField);
    hideText(repeatField);
}

// The notice does not say which test failed, so it tells nothing about the
// current password.
bool ChangePasswordDialog::check() {
    changeOldPassword = oldField.text();
    changeNewPassword = newField.text();
    changeNewPasswordRepeat = repeatField.text();
    if (changeOldPassword == tableProtection.password &&
        changeNewPassword == changeNewPasswordRepeat)
        return true;
    oldField.setText(IString());
    newField.setText(IString());
    repeatField.setText(IString());
    IShowNotice(this, "Fehler bei der Password Eingabe !", IMessageBox::informationIcon);
    oldField.setFocus();
    return false;
}

bool ChangePasswordDialog::command(ICommandEvent& event) {
    return IDialogCommand(*this, event.commandId(), ids::kOk, ids::kCancel,
                          [this] { return check(); });
}
