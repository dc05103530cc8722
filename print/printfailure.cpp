#include "platform/window/idialogs.h"
#include "print/printjob.h"

void ShowPrinterFailure(IWindow* owner) {
    IMessageBox box(owner);
    box.setTitle("Drucker Job...");
    box.show("Drucker Fehler",
             IMessageBox::okButton | IMessageBox::warningIcon | IMessageBox::moveable);
}
