#include "platform/core/ifailurelog.h"
#include "platform/window/idialogs.h"
#include "print/printjob.h"
#include "print/zelprint.h"

void ShowPrinterFailure(IWindow* owner) {
    // The box says no more than "Drucker Fehler"; the cause goes to the log.
    const IString& cause = printer.lastError();
    ILogFailure("Drucker Job", cause.isEmpty() ? std::string("unknown cause") : cause.toUtf8());
    IShowNotice(owner, "Drucker Fehler", IMessageBox::warningIcon, "Drucker Job...");
}
