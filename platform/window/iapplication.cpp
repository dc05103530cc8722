#include "platform/window/iapplication.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QLibraryInfo>
#include <QThreadPool>
#include <QTranslator>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <latch>
#include <memory>
#include <thread>

#include "platform/core/iexception.h"
#include "platform/core/iworkers.h"
#include "platform/window/windowprivate.h"

class IApplicationPrivate {
  public:
    std::unique_ptr<QApplication> app;
    QEventLoop* loop = nullptr;
    std::unique_ptr<QTranslator> qtTexts;
};

namespace {
IApplication* currentApplication = nullptr;
QEventLoop* runLoop = nullptr;

// Qt's painting shares large fills among the threads of its global pool and
// waits for them, and the pool takes for granted that a thread it starts
// runs: when there is no memory left for a new thread's stack, its share
// never comes and the window hangs. So the pool's threads (a few: the
// program's windows are small) are started here, while there is memory, and
// kept for the whole run.
constexpr int kPaintThreads = 4;

void keepPaintThreads() {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int count = std::max(1, std::min(pool->maxThreadCount(), kPaintThreads));
    pool->setMaxThreadCount(count);
    pool->setExpiryTimeout(-1);
    // Each waits until all have started, so that every one is a thread of
    // its own. The latch lives as long as the last of them holds it; a
    // thread that cannot be started now is not waited for long.
    auto started = std::make_shared<std::latch>(count);
    for (int k = 0; k < count; ++k) pool->start([started] { started->arrive_and_wait(); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!started->try_wait() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}
}  // namespace

IApplication::IApplication(int& argc, char** argv) : d_(std::make_unique<IApplicationPrivate>()) {
    if (!QApplication::instance()) d_->app = std::make_unique<QApplication>(argc, argv);
    // Qt took the user's locale for everything; numbers keep the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    // The run ends when the main window closes, not when some last window
    // (a closed dialog, say) goes away.
    QApplication::setQuitOnLastWindowClosed(false);
    // Windows built in code (message boxes, the file dialog, the notes and
    // help windows) draw in the face the dialog templates use, so that no
    // window looks wider or different from the next.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Sans Serif")});
    font.setPointSize(9);
    QApplication::setFont(font);
    // The program speaks German whatever the user's locale; Qt's own texts
    // (the file dialog's columns, a field's context menu) follow where the
    // translations are installed, and stay English where they are not.
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        d_->qtTexts = std::move(translator);
    vlx::ensureEventFilter();
    vlx::keepMemoryReserve();
    keepPaintThreads();
    IStartWorkers();
    currentApplication = this;
}

IApplication::~IApplication() {
    if (currentApplication == this) currentApplication = nullptr;
    if (d_->qtTexts) QCoreApplication::removeTranslator(d_->qtTexts.get());
    d_->qtTexts.reset();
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

namespace {
std::function<void(int, int)>& beepListener() {
    static std::function<void(int, int)> listener;
    return listener;
}
}  // namespace

void IApplication::beep(int frequency, int milliseconds) {
    QApplication::beep();
    if (beepListener()) beepListener()(frequency, milliseconds);
}

void IApplication::setBeepListener(std::function<void(int, int)> listener) {
    beepListener() = std::move(listener);
}

namespace vlx {

void frameClosed(IFrameWindow* frame) {
    if (!runLoop || frame->owner()) return;
    for (IFrameWindow* f : allFrames())
        if (f != frame && !f->owner() && f->widget() && f->widget()->isVisible()) return;
    runLoop->quit();
}

}  // namespace vlx
