#pragma once

// Stops a benchmark's clock once the first paint of what it shows is done.
// Installed as the application's event filter, the watch hands every paint
// to painted(), the benchmark's own rule for which paint counts; stop() then
// notes the time at the next turn of the event loop (posted events wait until
// the window system's paint has been drawn to the end) and, when given a
// window of the program's, sends it a command that closes it.

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <chrono>

#include "platform/window/iframe.h"

namespace bench {

class PaintWatch : public QObject {
  public:
    bool seen = false, done = false;
    std::chrono::steady_clock::time_point paintedAt;

    bool eventFilter(QObject* object, QEvent* event) override {
        if (seen || event->type() != QEvent::Paint) return false;
        if (auto* widget = qobject_cast<QWidget*>(object)) painted(widget);
        return false;
    }

  protected:
    // For the next clock.
    void rearm() { seen = done = false; }
    // A paint of `widget`; calls stop() when it is the one awaited.
    virtual void painted(QWidget* widget) = 0;

    void stop(QWidget* window, int closeCommand) {
        seen = true;
        QMetaObject::invokeMethod(
            qApp,
            [this, window, closeCommand] {
                paintedAt = std::chrono::steady_clock::now();
                done = true;
                if (!window) return;
                if (auto* frame = dynamic_cast<IFrameWindow*>(IWindow::fromWidget(window)))
                    frame->sendCommand(closeCommand);
            },
            Qt::QueuedConnection);
    }
};

}  // namespace bench
