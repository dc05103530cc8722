#pragma once

#include "platform/window/icontrols.h"
#include "platform/window/imodaldialog.h"

// Dialog "Produkt Information": name, version and icon until OK (Enter,
// Esc and the title bar's close give OK too). Runs modally from its
// constructor.
class ProductInfoDialog : public IModalDialog {
  public:
    explicit ProductInfoDialog(IWindow* owner);

  protected:
    bool command(ICommandEvent& event) override;

  private:
    IStaticText versionText;
};
