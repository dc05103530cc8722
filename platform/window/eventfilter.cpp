// The layer's one application-wide event filter: keys go through the
// accelerator tables ahead of the focused control, mouse clicks to the
// handlers of the windows under them, and the pop-up menu keys (Shift+F10,
// the menu key) to those of the window with the focus.

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

#include "platform/window/windowprivate.h"

using namespace vlx;

namespace {

// The walk starts at the widget itself, so a menu counts as inside a menu. A null widget gives
// false.
bool insideMenu(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w)) return true;
    return false;
}

// Turns a screen point into the target's own coordinates with y growing upwards. In a widget 100
// pixels high the top row, 0 for Qt, becomes 99 and the bottom row, 99, becomes 0. A point below
// the widget gets a negative y.
IPoint lowerLeft(const QWidget* target, const QPoint& global) {
    QPoint local = target->mapFromGlobal(global);
    return {local.x(), target->height() - 1 - local.y()};
}

// Shift+F10 and the menu key ask for a pop-up menu, as on every desktop.
bool isMenuKey(const QKeyEvent* ke) {
    const Qt::KeyboardModifiers mods =
        ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return (ke->key() == Qt::Key_F10 && mods == Qt::ShiftModifier) ||
           (ke->key() == Qt::Key_Menu && (mods & ~Qt::ShiftModifier) == 0);
}

class LayerFilter : public QObject {
  public:
    // The widget each button last went down on: left, right, middle. A widget deleted between
    // press and release leaves null here, so its release cannot count as a click.
    QPointer<QWidget> pressed[3];

  protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        // Asked before the switch because it also stops kinds the switch passes on, such as the
        // wheel and key releases.
        if (blockedInput(obj, ev)) return true;
        switch (ev->type()) {
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress:
                return key(obj, static_cast<QKeyEvent*>(ev));
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                return mouse(obj, static_cast<QMouseEvent*>(ev));
            case QEvent::ContextMenu:
                return contextMenu(obj, static_cast<QContextMenuEvent*>(ev));
            default:
                return false;
        }
    }

  private:
    // The menu key is asking for a pop-up menu: the platform's own request
    // that follows its key press (X11 sends one, while the menu shows) is
    // that same request.
    bool menuKeyServed = false;

    // Input for a frame whose modal frame runs goes nowhere: neither to its
    // controls nor to its accelerators and handlers.
    static bool blockedInput(QObject* obj, QEvent* ev) {
        switch (ev->type()) {
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::Shortcut:
                break;
            default:
                return false;
        }
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w) return false;
        if (ev->type() == QEvent::ShortcutOverride) {
            // Nor may the key become a shortcut of the blocked frame.
            if (isInputBlocked(w->window())) {
                // Accepting makes Qt send the key as an ordinary key press instead of trying
                // shortcuts. That key press then ends at the check below.
                ev->accept();
                return true;
            }
            return false;
        }
        // The count is kept on the top-level window, so one block covers all the controls in it.
        return isInputBlocked(w->window());
    }

    bool key(QObject* obj, QKeyEvent* ke) {
        auto* w = qobject_cast<QWidget*>(obj);
        if (ke->type() == QEvent::KeyPress) menuKeyServed = false;
        if (!w || insideMenu(w)) return false;
        IFrameWindow* frame = frameOf(w);
        if (!frame) return false;
        IFramePrivate* f = IFramePrivate::of(frame);
        int command = 0;
        bool system = false;
        bool matched = f->matchKey(ke->key(), ke->modifiers(), command, system);
        bool help =
            !matched && ke->key() == Qt::Key_F1 &&
            (ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0 &&
            helpFor(frame) != nullptr;
        if (!matched && !help) {
            // A frame without a help window still looks up its owners' help.
            if (ke->key() == Qt::Key_F1 && ke->modifiers() == Qt::NoModifier) {
                for (IWindow* o = frame->owner(); o && !help; o = o->owner())
                    if (auto* of = frameOfWindow(o)) help = helpFor(of) != nullptr;
            }
            // A table of the frame that names a menu key keeps it; so does a
            // window without a pop-up menu.
            if (!help) return isMenuKey(ke) && menuFromKeyboard(w, ke);
        }
        if (ke->type() == QEvent::ShortcutOverride) {
            ke->accept();
            return true;
        }
        if (matched)
            f->deliverFromQt(command, system, ICommandEvent::accelerator);
        else
            handleAtEdge(w, [frame] { return showFrameHelp(frame); });
        return true;
    }

    bool mouse(QObject* obj, QMouseEvent* me) {
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w || !obj->isWidgetType()) return false;
        // The event travels up to the parents when a child ignores it; only
        // the widget it was meant for counts.
        if (w->childAt(me->position().toPoint())) return false;
        FrameWidget* fw = frameWidgetOf(w);
        if (!fw || !fw->frame || insideMenu(w)) return false;
        int index;
        IMouseClickEvent::MouseButton button;
        switch (me->button()) {
            case Qt::LeftButton:
                button = IMouseClickEvent::button1;
                index = 0;
                break;
            case Qt::RightButton:
                button = IMouseClickEvent::button2;
                index = 1;
                break;
            case Qt::MiddleButton:
                button = IMouseClickEvent::button3;
                index = 2;
                break;
            default:
                return false;
        }
        QPoint global = me->globalPosition().toPoint();
        // One Qt event can become two actions: a release gives up and then, if it completes a
        // click, click. A double click arrives as down, up, click, doubleClick, up. The last
        // release adds no click, because the first one cleared the pressed widget and the double
        // click does not set it again.
        std::vector<IMouseClickEvent::MouseAction> actions;
        if (me->type() == QEvent::MouseButtonPress) {
            actions.push_back(IMouseClickEvent::down);
            pressed[index] = w;
        } else if (me->type() == QEvent::MouseButtonRelease) {
            actions.push_back(IMouseClickEvent::up);
            // Qt keeps sending the mouse to the pressed widget while the button is held, so the
            // same widget is not enough: the pointer must also still be over it.
            if (pressed[index] == w && w->rect().contains(w->mapFromGlobal(global)))
                actions.push_back(IMouseClickEvent::click);
            pressed[index] = nullptr;
        } else {
            actions.push_back(IMouseClickEvent::doubleClick);
        }
        // The control with an id under the pointer, else the frame.
        IWindow* under = nullptr;
        // The id is tested before the stop at the frame widget, so an id on the frame widget
        // itself is found too.
        for (QWidget* p = w; p && !under; p = p->parentWidget()) {
            if (p->property(idProperty).isValid()) under = IWindow::fromWidget(p);
            if (p == fw) break;
        }
        if (!under) under = fw->frame;
        QPointer<QWidget> guard = w;
        bool handled = false;
        for (auto action : actions) {
            // The offer runs even if an earlier action was handled, so a handled up does not
            // suppress the click. The position is worked out anew for each window offered the
            // event.
            handled |= offerEvent(w, [&](IWindow* target) {
                IMouseClickEvent e(target, button, action, lowerLeft(target->widget(), global),
                                   under);
                return IWindowPrivate::dispatch(target, e);
            });
            // A handler may have destroyed the widget, by closing its window for example. The
            // remaining actions are dropped, and true keeps Qt from passing the event on to it.
            if (!guard) return true;
        }
        // The menu is requested after up and click have been offered, whether or not they were
        // handled.
        if (button == IMouseClickEvent::button2 && me->type() == QEvent::MouseButtonRelease)
            handled |= askForMenu(w, global);
        return handled;
    }

    // A pop-up menu at `global`, asked of `w` and the windows holding it.
    static bool askForMenu(QWidget* w, const QPoint& global, bool fromKeyboard = false) {
        return offerEvent(w, [&](IWindow* target) {
            IMenuEvent e(target, lowerLeft(target->widget(), global), fromKeyboard);
            return IWindowPrivate::dispatch(target, e);
        });
    }

    // The menu at the middle of the control with the focus, asked of it and
    // the windows holding it, once: a key the control leaves travels on to
    // its parents, which are asked already. The key press is taken when a
    // handler showed one; its shortcut stage goes on as for any other key.
    bool menuFromKeyboard(QWidget* w, QKeyEvent* ke) {
        if (ke->type() != QEvent::KeyPress) return false;
        const QWidget* focused = w->window()->focusWidget();
        if (w != (focused ? focused : w->window())) return false;
        const QPoint global = w->mapToGlobal(w->rect().center());
        menuKeyServed = ke->key() == Qt::Key_Menu;
        if (!askForMenu(w, global, true)) {
            menuKeyServed = false;
            return false;
        }
        ke->accept();
        return true;
    }

    bool contextMenu(QObject* obj, QContextMenuEvent* ce) {
        // The right button is served on its release above, the menu keys as
        // keys; a platform's request for the menu key's menu is dropped when
        // the key showed one. Otherwise the control keeps its own menu.
        if (ce->reason() != QContextMenuEvent::Keyboard) return false;
        if (!menuKeyServed) return false;
        menuKeyServed = false;
        ce->accept();
        return true;
    }
};

}  // namespace

namespace {
constexpr const char* blockProperty = "vorelandixInputBlocks";
}

// Blocks are counted, so they nest: after two blocks and one release the count is 1 and the window
// stays blocked. A surplus release stops at 0; a count of -1 would cancel the next block. A window
// never blocked has no such property and reads as 0.
void vlx::blockInput(QWidget* window, bool blocked) {
    if (!window) return;
    const int blocks = window->property(blockProperty).toInt() + (blocked ? 1 : -1);
    window->setProperty(blockProperty, std::max(blocks, 0));
}

bool vlx::isInputBlocked(const QWidget* window) {
    return window && window->property(blockProperty).toInt() > 0;
}

// Does nothing before the application object exists, so a later call must install the filter. The
// application owns the filter and deletes it, which nulls the pointer and lets a later application
// get a new one.
void vlx::ensureEventFilter() {
    static QPointer<LayerFilter> filter;
    if (filter || !qApp) return;
    filter = new LayerFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}
