// The edge between Qt and the program: where an event from Qt reaches the
// program's handlers, a command that runs out of memory ends.

#include <sys/mman.h>

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <memory>
#include <new>

#include "platform/core/iexception.h"
#include "platform/core/ifailurelog.h"
#include "platform/window/idialogs.h"
#include "platform/window/windowprivate.h"

using namespace vlx;

namespace {

// Kept aside from the start, and given back when memory has run out, so
// that the notice and what the user does next find room even when the
// command's own memory went to pieces too small for them.
constexpr std::size_t kReserveBytes = 4u << 20;
std::unique_ptr<char[]>& reserve() {
    static std::unique_ptr<char[]> kept;
    return kept;
}

// One notice at a time: a handler that fails at every paint would bring
// one after the other.
bool noticeDue = false;

// The frame whose handler was running, or the frame that owns it when it is
// gone or no longer shown (a dialog that was being built, say).
IWindow* noticeOwner(QWidget* near) {
    IWindow* frame = near ? frameOf(near) : nullptr;
    while (frame && !(frame->widget() && frame->widget()->isVisible())) frame = frame->owner();
    return frame ? frame : IWindow::desktop();
}

// What the views' layout, a first use of a face (the font libraries' match
// and fallback lists) and a paint take at the most, with some to spare.
constexpr std::size_t kToolkitMarginBytes = 16u << 20;

}  // namespace

void vlx::requireToolkitMargin(const char* who) {
    // Address room only, never touched: it costs no memory, and fails just
    // where a limit on the process (ulimit -v, a data limit, strict
    // overcommit) would make the libraries' next allocation fail.
    void* probe = ::mmap(nullptr, kToolkitMarginBytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED) throw IOutOfCollectionMemory(who);
    ::munmap(probe, kToolkitMarginBytes);
}

void vlx::keepMemoryReserve() {
    if (reserve()) return;
    try {
        reserve() = std::make_unique_for_overwrite<char[]>(kReserveBytes);
    } catch (const std::bad_alloc&) {
        // None to be had now; the next notice tries again.
    }
}

void vlx::reportOutOfMemory(QWidget* near) {
    reserve().reset();
    if (noticeDue) return;
    noticeDue = true;
    const QPointer<QWidget> guard = near;
    try {
        IShowNotice(noticeOwner(guard), "Nicht genügend Speicher. Der Befehl wurde abgebrochen."_cp,
                    IMessageBox::errorIcon);
    } catch (const std::bad_alloc&) {
        // Not even the notice fits: the command has ended all the same.
    } catch (const IOutOfCollectionMemory&) {
    }
    noticeDue = false;
    keepMemoryReserve();
}

void vlx::reportOutOfMemoryLater(QWidget* near) {
    if (noticeDue) return;
    noticeDue = true;
    const QPointer<QWidget> guard = near;
    try {
        QMetaObject::invokeMethod(
            qApp,
            [guard] {
                noticeDue = false;
                reportOutOfMemory(guard);
            },
            Qt::QueuedConnection);
    } catch (const std::bad_alloc&) {
        noticeDue = false;
    }
}

bool vlx::handleAtEdge(QWidget* near, const std::function<bool()>& handlers, EdgeNotice notice) {
    const QPointer<QWidget> guard = near;
    try {
        return handlers();
    } catch (const std::bad_alloc&) {
        reserve().reset();
        ILogFailure("Befehl abgebrochen", "out of memory");
    } catch (const IOutOfCollectionMemory& e) {
        reserve().reset();
        ILogFailure("Befehl abgebrochen", e);
    }
    // Everything the command held has been given back on the way here.
    if (notice == EdgeNotice::now)
        reportOutOfMemory(guard);
    else
        reportOutOfMemoryLater(guard);
    return true;
}
