#pragma once

#include "platform/window/icontrols.h"
#include "platform/window/iframe.h"

// Dialog 1300 "Einstellungen": password protection and scrambling of the
// current table, and the two start options. Runs modally from its
// constructor; OK (405) stores the four boxes into tableProtection and the
// start options, Cancel (607) stores nothing. A password typed in the
// new-password dialog that ticking the protection box opens takes effect at
// once, whatever the outcome of this dialog.
class SettingsDialog : public IFrameWindow, public ICommandHandler, public ISelectHandler {
  public:
    explicit SettingsDialog(IWindow* owner);
    ~SettingsDialog() override;

    void showFlags();
    void storeFlags();

  protected:
    bool command(ICommandEvent& event) override;
    bool selected(IControlEvent& event) override;

  private:
    IAccelerator accelerators;
    ICheckBox protectBox;     // 1306
    ICheckBox encryptBox;     // 1309
    ICheckBox startTableBox;  // 1301
    ICheckBox startMonthBox;  // 1310
};
