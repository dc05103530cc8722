#include "mainwin/productinfodialog.h"

#include "resources/version.h"

ProductInfoDialog::ProductInfoDialog(IWindow* owner)
    : IFrameWindow(400, IWindow::desktop(), owner),
      accelerators(400, this),
      versionText(412, this) {
    versionText.setText(IString(std::string("Version ") + names::kVersion));
    handleEventsFor(this);
    setCloseCommand(405);
    setFocus();
    showModally();
}

ProductInfoDialog::~ProductInfoDialog() {
    stopHandlingEventsFor(this);
}

bool ProductInfoDialog::command(ICommandEvent& event) {
    if (event.commandId() != 405) return false;
    dismiss(405);
    return true;
}
