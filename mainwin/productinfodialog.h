#pragma once

#include "platform/window/icontrols.h"
#include "platform/window/iframe.h"

// Dialog "Produkt Information": name, version and icon until OK (Enter,
// Esc and the title bar's close give OK too). Runs modally from its
// constructor.
class ProductInfoDialog : public IFrameWindow, public ICommandHandler {
  public:
    explicit ProductInfoDialog(IWindow* owner);
    ~ProductInfoDialog() override;

  protected:
    bool command(ICommandEvent& event) override;

  private:
    IAccelerator accelerators;
    IStaticText versionText;
};
