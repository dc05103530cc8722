#include "mainwin/productinfodialog.h"

#include "resources/ids.h"
#include "resources/version.h"

ProductInfoDialog::ProductInfoDialog(IWindow* owner)
    : IModalDialog(ids::kProductInfoDialog, owner, ids::kOk), versionText(ids::kVersionText, this) {
    versionText.setText(IString(std::string("Version ") + names::kVersion));
    run();
}

bool ProductInfoDialog::command(ICommandEvent& event) {
    if (event.commandId() != ids::kOk) return false;
    dismiss(ids::kOk);
    return true;
}
