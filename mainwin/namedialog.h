#pragma once

#include "platform/window/icontrols.h"
#include "platform/window/iframe.h"

// Dialog "Neuer Name": one entry field. Runs modally from its
// constructor; after OK the typed name is in newName, exactly as
// typed.
class NewNameDialog : public IFrameWindow, public ICommandHandler {
  public:
    explicit NewNameDialog(IWindow* owner);
    ~NewNameDialog() override;

    void accept();

  protected:
    bool command(ICommandEvent& event) override;

  private:
    IAccelerator accelerators;
    IEntryField nameField;
};
