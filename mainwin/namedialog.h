#pragma once

#include "platform/window/icontrols.h"
#include "platform/window/imodaldialog.h"

// Dialog "Neuer Name": one entry field. Runs modally from its
// constructor; after OK the typed name is in newName, exactly as
// typed.
class NewNameDialog : public IModalDialog {
  public:
    explicit NewNameDialog(IWindow* owner);

    void accept();

  protected:
    bool command(ICommandEvent& event) override;

  private:
    IEntryField nameField;
};
