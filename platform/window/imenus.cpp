// Menu bars, pop-up menus and tool bars.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <map>

#include "platform/core/iexception.h"
#include "platform/window/iframe.h"
#include "platform/window/windowprivate.h"

using namespace vlx;

namespace {

// Builds the items of a menu resource into `menu`; the actions by id go to
// `actions`, the submenus' own actions too (they carry the submenu's id).
void buildItems(QWidget* menu, std::span<const res::MenuItem> items,
                std::map<int, QAction*>& actions) {
    for (const res::MenuItem& item : items) {
        QString text = mnemonicText(IString(item.text ? item.text : ""));
        // Qt shows what follows the tab in the shortcut column of a menu, without binding a key.
        if (item.keyLabel && *item.keyLabel) text += u'\t' + toQt(IString(item.keyLabel));
        QAction* action = nullptr;
        switch (item.kind) {
            case res::MenuItemKind::Separator: {
                action = new QAction(menu);
                action->setSeparator(true);
                menu->addAction(action);
                // Skips the id handling after the switch, so separators never enter `actions`.
                continue;
            }
            case res::MenuItemKind::Submenu: {
                auto* sub = new QMenu(text, menu);
                sub->setObjectName(QStringLiteral("menu-%1").arg(item.id));
                // The same map goes down into the submenu, so an item is found by its id at any
                // depth.
                buildItems(sub, item.submenu, actions);
                action = sub->menuAction();
                menu->addAction(action);
                break;
            }
            case res::MenuItemKind::Command:
            case res::MenuItemKind::SystemCommand: {
                action = new QAction(text, menu);
                // Which of the two properties is present tells deliverAction() the kind of
                // command; the id itself is read from idProperty, set below for both kinds.
                action->setProperty(item.kind == res::MenuItemKind::SystemCommand
                                        ? systemCommandProperty
                                        : commandProperty,
                                    item.id);
                menu->addAction(action);
                break;
            }
        }
        action->setProperty(idProperty, item.id);
        action->setObjectName(QStringLiteral("item-%1").arg(item.id));
        // With a repeated id the first item entered keeps the place, and a submenu's items are
        // entered before the submenu itself.
        if (!actions.count(item.id)) actions[item.id] = action;
    }
}

// Sends a menu action's command, or system command, to the frame: from the
// menu bar at the edge, from a pop-up menu to the program that showed it.
void deliverAction(IFrameWindow* frame, const QAction* action, bool fromQt) {
    const bool system = action->property(systemCommandProperty).isValid();
    const int id = action->property(idProperty).toInt();
    if (fromQt)
        IFramePrivate::of(frame)->deliverFromQt(id, system, ICommandEvent::menu);
    else
        IFramePrivate::of(frame)->deliver(id, system, ICommandEvent::menu);
}

// Both menu constructors call this first, so an unknown id raises before any widget is made.
const res::MenuTemplate& menuResource(int id) {
    const res::MenuTemplate* menu = res::findMenu(id);
    if (!menu) throw IAccessError("menu " + std::to_string(id) + " not found");
    return *menu;
}

}  // namespace

// IMenuBar

class IMenuBar::Impl {
  public:
    // The frame's widget is the parent of the bar and can destroy it first. The actions are the
    // bar's children, so action() checks this pointer before it hands out a raw one from the map.
    QPointer<QMenuBar> bar;
    std::map<int, QAction*> actions;
    QAction* action(int id) const {
        if (!bar) return nullptr;
        auto it = actions.find(id);
        return it == actions.end() ? nullptr : it->second;
    }
};

IMenuBar::IMenuBar(int menuId, IFrameWindow* frame) : impl_(std::make_unique<Impl>()) {
    const res::MenuTemplate& menu = menuResource(menuId);
    auto* fw = dynamic_cast<FrameWidget*>(frame ? frame->widget() : nullptr);
    if (!fw) throw IInvalidRequest("menu bar without a frame");
    auto* bar = new QMenuBar(fw);
    bar->setNativeMenuBar(false);
    bar->setObjectName(QStringLiteral("menu-%1").arg(menuId));
    buildItems(bar, menu.items, impl_->actions);
    impl_->bar = bar;
    // Keys come from the accelerator table; the labels only show them.
    for (auto& [id, action] : impl_->actions) {
        if (action->menu()) continue;
        QPointer<QAction> a = action;
        QObject::connect(action, &QAction::triggered, bar, [a, fw] {
            if (a && fw->frame) deliverAction(fw->frame, a, true);
        });
    }
    fw->setMenuBar(bar);
}

IMenuBar::~IMenuBar() = default;

// An unknown id is ignored here and in checkItem(); the two queries answer false for it.
IMenuBar& IMenuBar::enableItem(int itemId, bool enabled) {
    if (QAction* a = impl_->action(itemId)) a->setEnabled(enabled);
    return *this;
}

bool IMenuBar::isItemEnabled(int itemId) const {
    QAction* a = impl_->action(itemId);
    return a && a->isEnabled();
}

IMenuBar& IMenuBar::checkItem(int itemId, bool checked) {
    if (QAction* a = impl_->action(itemId)) {
        // Must come first: Qt ignores setChecked() on an action that is not checkable. The item
        // stays checkable after its mark is taken away.
        a->setCheckable(true);
        a->setChecked(checked);
    }
    return *this;
}

bool IMenuBar::isItemChecked(int itemId) const {
    QAction* a = impl_->action(itemId);
    return a && a->isChecked();
}

// IPopUpMenu

class IPopUpMenu::Impl {
  public:
    IWindow* owner = nullptr;
    // The menu has no parent widget, so this is its only owner; the actions in the map belong to
    // it.
    std::unique_ptr<QMenu> menu;
    std::map<int, QAction*> actions;
    QAction* chosen = nullptr;
};

IPopUpMenu::IPopUpMenu(int menuId, IWindow* owner) : impl_(std::make_unique<Impl>()) {
    const res::MenuTemplate& menu = menuResource(menuId);
    impl_->owner = owner;
    impl_->menu = std::make_unique<QMenu>();
    impl_->menu->setObjectName(QStringLiteral("menu-%1").arg(menuId));
    buildItems(impl_->menu.get(), menu.items, impl_->actions);
    // The connections hold the Impl itself, whose address stays the same. They end with the menu,
    // which is a member of that Impl.
    Impl* impl = impl_.get();
    for (auto& [id, action] : impl_->actions) {
        if (action->menu()) continue;
        QAction* a = action;
        QObject::connect(action, &QAction::triggered, impl_->menu.get(),
                         [impl, a] { impl->chosen = a; });
    }
}

IPopUpMenu::~IPopUpMenu() = default;

IPopUpMenu& IPopUpMenu::enableItem(int itemId, bool enabled) {
    auto it = impl_->actions.find(itemId);
    if (it != impl_->actions.end()) it->second->setEnabled(enabled);
    return *this;
}

bool IPopUpMenu::isItemEnabled(int itemId) const {
    auto it = impl_->actions.find(itemId);
    return it != impl_->actions.end() && it->second->isEnabled();
}

IPopUpMenu& IPopUpMenu::checkItem(int itemId, bool checked) {
    auto it = impl_->actions.find(itemId);
    if (it != impl_->actions.end()) {
        it->second->setCheckable(true);
        it->second->setChecked(checked);
    }
    return *this;
}

bool IPopUpMenu::isItemChecked(int itemId) const {
    auto it = impl_->actions.find(itemId);
    return it != impl_->actions.end() && it->second->isChecked();
}

void IPopUpMenu::show(IPoint position) {
    QWidget* ownerWidget = impl_->owner ? impl_->owner->widget() : nullptr;
    QPoint global = QCursor::pos();
    if (ownerWidget)
        global =
            ownerWidget->mapToGlobal(QPoint(position.x, ownerWidget->height() - 1 - position.y));
    impl_->chosen = nullptr;
    std::weak_ptr<bool> alive;
    IFrameWindow* frame = frameOfWindow(impl_->owner);
    if (frame) alive = IWindowPrivate::aliveToken(frame);
    impl_->menu->exec(global);
    QAction* chosen = impl_->chosen;
    impl_->chosen = nullptr;
    if (chosen && frame && !alive.expired()) deliverAction(frame, chosen, false);
}

// IToolBar

class IToolBar::Impl {
  public:
    QPointer<QToolBar> bar;
    FrameWidget* frame = nullptr;
    // Wrappers for the Qt buttons, owned here and keyed by command id; buttonWithId() lends them
    // out.
    std::map<int, std::unique_ptr<IWindow>> buttons;
};

IToolBar::IToolBar(int id, IFrameWindow* frame) : impl_(std::make_unique<Impl>()) {
    auto* fw = dynamic_cast<FrameWidget*>(frame ? frame->widget() : nullptr);
    if (!fw) throw IInvalidRequest("tool bar without a frame");
    auto* bar = new QToolBar(fw);
    bar->setObjectName(QStringLiteral("toolbar-%1").arg(id));
    bar->setProperty(idProperty, id);
    // Fixed in place: the user can neither drag the bar nor detach it.
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(32, 32));
    impl_->bar = bar;
    impl_->frame = fw;
    fw->addToolBar(bar);
}

IToolBar::~IToolBar() = default;

IToolBar& IToolBar::addButton(int commandId, const IString& text, bool startsGroup) {
    QToolBar* bar = impl_->bar;
    if (!bar) return *this;
    if (startsGroup && !bar->actions().isEmpty()) bar->addSeparator();
    // The bitmaps come in different sizes; each is centred on a square of the
    // bar's icon size, so the labels under them stand on one line.
    QIcon icon;
    const QPixmap drawn(QStringLiteral(":/bitmaps/%1.png").arg(commandId));
    if (!drawn.isNull()) {
        const QSize box = bar->iconSize();
        const QPixmap fitted =
            drawn.width() > box.width() || drawn.height() > box.height()
                ? drawn.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : drawn;
        QPixmap square(box);
        square.fill(Qt::transparent);
        QPainter painter(&square);
        painter.drawPixmap((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2,
                           fitted);
        painter.end();
        icon = QIcon(square);
    }
    QAction* action = bar->addAction(icon, toQt(text));
    action->setProperty(idProperty, commandId);
    action->setProperty(commandProperty, commandId);
    FrameWidget* fw = impl_->frame;
    QObject::connect(action, &QAction::triggered, bar, [fw, commandId] {
        if (fw->frame)
            IFramePrivate::of(fw->frame)->deliverFromQt(commandId, false, ICommandEvent::toolBar);
    });
    if (QWidget* button = bar->widgetForAction(action)) {
        nameControl(button, commandId);
        button->setFocusPolicy(Qt::NoFocus);
        impl_->buttons[commandId] = std::make_unique<TemplateControl>(button);
    }
    fw->barsChanged();
    return *this;
}

IWindow* IToolBar::buttonWithId(int commandId) const {
    auto it = impl_->buttons.find(commandId);
    return it == impl_->buttons.end() ? nullptr : it->second.get();
}
