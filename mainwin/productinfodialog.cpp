#include "mainwin/productinfodialog.h"

#include "resources/ids.h"
#include "resources/version.h"

ProductInfoDialog::ProductInfoDialog(IWindow* owner)
    : IFrameWindow(ids::kProductInfoDialog, IWindow::desktop(), owner),
      accelerators(ids::kProductInfoDialog, this),
      versionText(ids::kVersionText, this) {
    versionText.setText(IString(std::string("Version ") + names::kVersion));
    handleEventsFor(this);
    setCloseCommand(ids::kOk);
    setFocus();
    showModally();
}

ProductInfoDialog::~ProductInfoDialog() {
    stopHandlingEventsFor(this);
}

bool ProductInfoDialog::command(ICommandEvent& event) {
    if (event.commandId() != ids::kOk) return false;
    dismiss(ids::kOk);
    return true;
}
