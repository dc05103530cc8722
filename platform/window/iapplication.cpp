#include "platform/window/iapplication.h"

#include <QApplication>
#include <QEventLoop>

#include <algorithm>
#include <clocale>

#include "platform/core/iexception.h"
#include "platform/window/windowprivate.h"

class IApplicationPrivate {
public:
    std::unique_ptr<QApplication> app;
    QEventLoop* loop = nullptr;
};

namespace {
IApplication* currentApplication = nullptr;
QEventLoop* runLoop = nullptr;
}

IApplication::IApplication(int& argc, char** argv) : d_(std::make_unique<IApplicationPrivate>()) {
    if (!QApplication::instance()) d_->app = std::make_unique<QApplication>(argc, argv);
    // Qt took the user's locale for everything; numbers keep the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    // The run ends when the main window closes, not when some last window
    // (a closed dialog, say) goes away.
    QApplication::setQuitOnLastWindowClosed(false);
    vlx::ensureEventFilter();
    currentApplication = this;
}

IApplication::~IApplication() {
    if (currentApplication == this) currentApplication = nullptr;
    d_->app.reset();
}

IApplication& IApplication::current() {
    if (!currentApplication) throw IInvalidRequest("no application");
    return *currentApplication;
}

void IApplication::run() {
    auto& frames = vlx::allFrames();
    bool anyShown = std::any_of(frames.begin(), frames.end(), [](IFrameWindow* f) {
        return !f->owner() && f->widget() && f->widget()->isVisible();
    });
    if (!anyShown) return;
    QEventLoop loop;
    QEventLoop* outer = runLoop;
    runLoop = &loop;
    loop.exec();
    runLoop = outer;
}

void IApplication::processEvents() {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
}

void IApplication::beep(int, int) { QApplication::beep(); }

namespace vlx {

void frameClosed(IFrameWindow* frame) {
    if (!runLoop || frame->owner()) return;
    for (IFrameWindow* f : allFrames())
        if (f != frame && !f->owner() && f->widget() && f->widget()->isVisible()) return;
    runLoop->quit();
}

}  // namespace vlx
