#pragma once

#include "platform/core/istring.h"
#include "platform/window/icontrols.h"
#include "platform/window/imodaldialog.h"

// The three password dialogs. Each runs modally from its constructor and
// leaves its texts in the dialog-result globals; none of them changes the
// table protection, which is their callers' matter. The typed text is never
// drawn: the fields echo nothing readable and draw in their background colour.

// The password prompt: asks for the password of a protected table. Accepts
// any text; after OK it is in enteredPassword.
class PasswordPromptDialog : public IModalDialog {
  public:
    // `titleText` replaces the template's title (the loader passes the file name).
    PasswordPromptDialog(IWindow* owner, const IString& titleText);

    void accept();
    void hideEntryText();

  protected:
    bool command(ICommandEvent& event) override;

  private:
    IEntryField passwordField;
    ITitle title;
};

// Dialog "Password...": a new password typed twice. After OK it is in
// newPassword.
class NewPasswordDialog : public IModalDialog {
  public:
    explicit NewPasswordDialog(IWindow* owner);

    // Writes newPassword and newPasswordRepeat; true when they agree and are
    // not empty, else the fields are emptied and the notice shown.
    bool accept();
    void hideEntryText();

  protected:
    bool command(ICommandEvent& event) override;

  private:
    IEntryField passwordField;
    IEntryField repeatField;
};

// Dialog "Password ändern...": the current password and a new one typed
// twice. After OK the new one is in changeNewPassword.
class ChangePasswordDialog : public IModalDialog {
  public:
    explicit ChangePasswordDialog(IWindow* owner);

    // Writes the three change texts; true when the old one is the table's
    // password and the new ones agree (they may both be empty).
    bool check();
    void hideEntryText();

  protected:
    bool command(ICommandEvent& event) override;

  private:
    IEntryField oldField;
    IEntryField newField;
    IEntryField repeatField;
};
