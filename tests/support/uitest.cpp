#include "tests/support/uitest.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

namespace uitest {

IApplication& application() {
    static IApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "vorelandix-test";
        static char* argv[] = {name, nullptr};
        // Lives until the process ends: windows of static objects may outlast main.
        return new IApplication(argc, argv);
    }();
    return *app;
}

void processEvents() {
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace uitest

void UiTest::sendKey(IWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* w = window ? window->widget() : nullptr;
    if (!w) {
        ADD_FAILURE() << "sendKey without a window";
        return;
    }
    if (w->isWindow() && w->focusWidget()) w = w->focusWidget();
    QTest::keyClick(w, key, modifiers);
}

void UiTest::click(IWindow* control, Qt::MouseButton button) {
    QWidget* w = control ? control->widget() : nullptr;
    if (!w) {
        ADD_FAILURE() << "click without a control";
        return;
    }
    QTest::mouseClick(w, button, Qt::NoModifier, w->rect().center());
}

void UiTest::doubleClick(IWindow* control, Qt::MouseButton button) {
    QWidget* w = control ? control->widget() : nullptr;
    if (!w) {
        ADD_FAILURE() << "doubleClick without a control";
        return;
    }
    QTest::mouseDClick(w, button, Qt::NoModifier, w->rect().center());
}

bool UiTest::grabPng(IWindow* window, const std::string& path) {
    QWidget* w = window ? window->widget() : nullptr;
    if (!w) return false;
    return w->grab().save(QString::fromStdString(path), "PNG");
}
