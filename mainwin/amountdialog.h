#pragma once

#include "platform/window/icontrols.h"
#include "platform/window/iframe.h"

// Dialog "Betrag": one entry field. Runs modally from its constructor;
// after OK the typed text, every "," turned into ".", is in
// enteredAmount. A text with no number at all is refused with a notice.
class AmountDialog : public IFrameWindow, public ICommandHandler {
  public:
    explicit AmountDialog(IWindow* owner);
    ~AmountDialog() override;

    void accept();

  protected:
    bool command(ICommandEvent& event) override;

  private:
    IAccelerator accelerators;
    IEntryField amountField;
};
