#pragma once

// The shape every modal dialog of the program shares: a frame from its
// template, the accelerator table of the same id, and the dialog's own
// command handler on itself for as long as it lives. A dialog class derives
// from IModalDialog, builds its controls as members, fills them and ends its
// constructor with run(); what it answers is its command().

#include <utility>

#include "platform/window/iframe.h"
#include "platform/window/iwindow.h"

class IModalDialog : public IFrameWindow, public ICommandHandler {
  public:
    ~IModalDialog() override;

  protected:
    // Closing from the title bar sends `closeCommand` to command(), as the
    // dialog's Cancel (or its only button) would.
    IModalDialog(int templateId, IWindow* owner, int closeCommand);

    // Starts answering commands, puts the focus on `focus` (the frame itself
    // when there is none) and runs modally until the dialog is dismissed.
    void run(IWindow* focus = nullptr);

  private:
    IAccelerator accelerators;
};

// Builds a dialog, which runs modally from its constructor, and gives the id
// it ended with. The dialog is gone before the caller goes on, so a notice
// or a redraw that follows does not meet it.
template <class Dialog, class... Args>
int IRunDialog(Args&&... args) {
    Dialog dialog(std::forward<Args>(args)...);
    return dialog.result();
}
