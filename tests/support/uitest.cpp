/*
 * Creates the test program's one application object on first use and turns the fixture's calls
 * into Qt key and mouse events. sendKey hands its key straight to a widget, while windowKey and
 * the click helpers go through the top-level window's handle and so need a visible frame. A
 * missing target is recorded as a test failure and the call returns; grabPng just gives false.
 */
#include "tests/support/uitest.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

namespace uitest {

namespace {
QtMessageHandler previousHandler = nullptr;
// The offscreen platform reports each window feature it lacks; that is noise.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    if (previousHandler) previousHandler(type, context, message);
}
}  // namespace

IApplication& application() {
    static IApplication* app = [] {
        previousHandler = qInstallMessageHandler(quietHandler);
        // Must come before the application is constructed, because Qt picks its platform plugin
        // then. A value already in the environment wins.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because Qt needs argc and argv to stay valid as long as the application object
        // lives.
        static int argc = 1;
        static char name[] = "vorelandix-test";
        static char* argv[] = {name, nullptr};
        // Lives until the process ends: windows of static objects may outlast main.
        auto* made = new IApplication(argc, argv);
        ModalScript::installSafetyNet();
        return made;
    }();
    return *app;
}

void processEvents() {
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QApplication::processEvents();
    // Outside a running event loop processEvents() leaves deleteLater() objects alone, so their
    // deletion is requested explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace uitest

void UiTest::sendKey(IWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* w = window ? window->widget() : nullptr;
    if (!w) {
        ADD_FAILURE() << "sendKey without a window";
        return;
    }
    // A control gets the key itself; a top-level window passes it to its focus widget, or keeps it
    // when there is none.
    if (w->isWindow() && w->focusWidget()) w = w->focusWidget();
    QTest::keyClick(w, key, modifiers);
}

void UiTest::windowKey(IWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* top = window && window->widget() ? window->widget()->window() : nullptr;
    QWindow* handle = top ? top->windowHandle() : nullptr;
    if (!handle || !top->isVisible()) {
        ADD_FAILURE() << "key to a window that is not shown";
        return;
    }
    QTest::keyClick(handle, key, modifiers);
}

namespace {
// Through the window, as the window system delivers it: to the control under
// the point, with Qt's own double-click detection.
void mouseAt(IWindow* control, Qt::MouseButton button, bool twice) {
    QWidget* w = control ? control->widget() : nullptr;
    if (!w) {
        ADD_FAILURE() << "mouse click without a control";
        return;
    }
    QWidget* top = w->window();
    QWindow* handle = top->windowHandle();
    if (!handle || !top->isVisible()) {
        ADD_FAILURE() << "mouse click on a window that is not shown";
        return;
    }
    // The event goes to the top-level window, so the point must be in its coordinates: an 80x20
    // control at (10, 30) has its centre at (39, 9), giving (49, 39).
    QPoint at = w->mapTo(top, w->rect().center());
    if (twice)
        QTest::mouseDClick(handle, button, Qt::NoModifier, at);
    else
        QTest::mouseClick(handle, button, Qt::NoModifier, at);
}
}  // namespace

void UiTest::click(IWindow* control, Qt::MouseButton button) {
    mouseAt(control, button, false);
}

void UiTest::doubleClick(IWindow* control, Qt::MouseButton button) {
    mouseAt(control, button, true);
}

bool UiTest::grabPng(IWindow* window, const std::string& path) {
    QWidget* w = window ? window->widget() : nullptr;
    if (!w) return false;
    return w->grab().save(QString::fromStdString(path), "PNG");
}
