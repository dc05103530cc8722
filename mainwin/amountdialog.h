#pragma once

#include "platform/window/icontrols.h"
#include "platform/window/imodaldialog.h"

// Dialog "Betrag": one entry field. Runs modally from its constructor;
// after OK the typed text, every "," turned into ".", is in
// enteredAmount. A text with no number at all is refused with a notice.
class AmountDialog : public IModalDialog {
  public:
    explicit AmountDialog(IWindow* owner);

    void accept();

  protected:
    bool command(ICommandEvent& event) override;

  private:
    IEntryField amountField;
};
