#include "mainwin/passworddialogs.h"

#include "data/datastore.h"
#include "platform/window/idialogs.h"

namespace {

constexpr int kOk = 405;
constexpr int kCancel = 607;

// The field shows no characters at all: the echo mode keeps the text out of
// the drawing (and out of copy and selection), and the text colour is the
// field's background, so not even the echo marks show how long it is.
void hideText(IEntryField& field) {
    field.enablePasswordEcho(true);
    field.setForegroundColor(field.backgroundColor());
}

}  // namespace

// ---------------------------------------------------------------- dialog 500

PasswordPromptDialog::PasswordPromptDialog(IWindow* owner, const IString& titleText)
    : IFrameWindow(500, IWindow::desktop(), owner),
      accelerators(500, this),
      passwordField(501, this),
      title(this) {
    title.setTitleText(titleText);
    hideEntryText();
    handleEventsFor(this);
    setCloseCommand(kCancel);
    passwordField.setFocus();
    showModally();
}

PasswordPromptDialog::~PasswordPromptDialog() {
    stopHandlingEventsFor(this);
}

void PasswordPromptDialog::hideEntryText() {
    hideText(passwordField);
}

void PasswordPromptDialog::accept() {
    enteredPassword = passwordField.text();
}

bool PasswordPromptDialog::command(ICommandEvent& event) {
    return IDialogCommand(*this, event.commandId(), kOk, kCancel, [this] {
        accept();
        return true;
    });
}

// --------------------------------------------------------------- dialog 1900

NewPasswordDialog::NewPasswordDialog(IWindow* owner)
    : IFrameWindow(1900, IWindow::desktop(), owner),
      accelerators(1900, this),
      passwordField(1502, this),
      repeatField(1503, this) {
    hideEntryText();
    handleEventsFor(this);
    setCloseCommand(kCancel);
    passwordField.setFocus();
    showModally();
}

NewPasswordDialog::~NewPasswordDialog() {
    stopHandlingEventsFor(this);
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
    return IDialogCommand(*this, event.commandId(), kOk, kCancel, [this] { return accept(); });
}

// --------------------------------------------------------------- dialog 1500

ChangePasswordDialog::ChangePasswordDialog(IWindow* owner)
    : IFrameWindow(1500, IWindow::desktop(), owner),
      accelerators(1500, this),
      oldField(1501, this),
      newField(1502, this),
      repeatField(1503, this) {
    hideEntryText();
    handleEventsFor(this);
    setCloseCommand(kCancel);
    oldField.setFocus();
    showModally();
}

ChangePasswordDialog::~ChangePasswordDialog() {
    stopHandlingEventsFor(this);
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
    return IDialogCommand(*this, event.commandId(), kOk, kCancel, [this] { return check(); });
}
