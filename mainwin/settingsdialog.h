#pragma once

#include "platform/window/icontrols.h"
#include "platform/window/imodaldialog.h"

// Dialog "Einstellungen": password protection and scrambling of the
// current table, and the two start options. Runs modally from its
// constructor; OK stores the four boxes into tableProtection and the
// start options, Cancel stores nothing. A password typed in the
// new-password dialog that ticking the protection box opens takes effect at
// once, whatever the outcome of this dialog.
class SettingsDialog : public IModalDialog, public ISelectHandler {
  public:
    explicit SettingsDialog(IWindow* owner);
    ~SettingsDialog() override;

    void showFlags();
    void storeFlags();

  protected:
    bool command(ICommandEvent& event) override;
    bool selected(IControlEvent& event) override;

  private:
    ICheckBox protectBox;
    ICheckBox encryptBox;
    ICheckBox startTableBox;
    ICheckBox startMonthBox;
};
