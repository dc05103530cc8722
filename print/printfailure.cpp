/*
 * Shows a warning notice about a printer failure to the owner.
 */
#include "platform/window/idialogs.h"
#include "print/printjob.h"

void ShowPrinterFailure(IWindow* owner) {
    IShowNotice(owner, "Drucker Fehler", IMessageBox::warningIcon, "Drucker Job...");
}
