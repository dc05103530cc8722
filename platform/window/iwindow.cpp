/*
 * Binds the program's windows to Qt widgets and carries events from those widgets to the handlers
 * attached to them. A registry maps each widget to the wrappers on it; setWidget fills it, and
 * fromWidget, parent and windowWithId look windows up there. An event enters through offerEvent,
 * which climbs from a widget towards its frame, and dispatch then runs one window's handlers until
 * one answers true. Windows and handlers list each other, so attaching, detaching and either
 * destructor must change both lists. The remaining methods translate between the program's
 * conventions (code page text, tilde mnemonics, lower-left origin) and Qt's.
 */
#include "platform/window/iwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVariant>
#include <algorithm>
#include <unordered_map>

#include "platform/window/windowprivate.h"

namespace vlx {

// Byte by byte: every byte of the code page is one character of the basic
// plane, and a remark may be megabytes long.
QString toQt(const IString& text) {
    // The buffer starts uninitialized, so the loop has to write exactly length() characters; one
    // byte giving one QChar guarantees that.
    QString out(static_cast<qsizetype>(text.length()), Qt::Uninitialized);
    QChar* at = out.data();
    for (char c : text.view())
        *at++ = QChar(static_cast<char16_t>(cp850::toUnicode(static_cast<unsigned char>(c))));
    return out;
}

// Characters outside the code page are dropped, so the result can be shorter than the input. Going
// through UCS-4 makes a surrogate pair one character, dropped once.
IString fromQt(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (char32_t ch : text.toUcs4()) {
        unsigned char byte;
        if (cp850::fromUnicode(ch, byte)) bytes.push_back(static_cast<char>(byte));
    }
    return IString(std::move(bytes));
}

QColor toQt(IColor color) {
    return QColor(color.red, color.green, color.blue);
}

IColor fromQt(const QColor& color) {
    return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
            static_cast<std::uint8_t>(color.blue())};
}

// A surrogate is no character of the code page, nor is the pair it starts.
bool fitsCodePage(const QString& text) {
    // Empty text fits. Callers can use this to learn beforehand whether fromQt would drop
    // anything.
    for (QChar ch : text) {
        unsigned char byte;
        if (!cp850::fromUnicode(ch.unicode(), byte)) return false;
    }
    return true;
}

// The program marks a mnemonic with a tilde, Qt with an ampersand, so a literal ampersand must be
// doubled: "~Cut & paste" becomes "&Cut && paste".
QString mnemonicText(const IString& text) {
    QString in = toQt(text), out;
    out.reserve(in.size() + 2);
    for (QChar c : in) {
        if (c == u'~')
            out += u'&';
        else if (c == u'&')
            out += QStringLiteral("&&");
        else
            out += c;
    }
    return out;
}

// Undoes mnemonicText. A doubled ampersand is consumed as a pair, hence the extra ++i; a single
// one, even at the very end, turns back into a tilde.
IString fromMnemonicText(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                out += u'&';
                ++i;
            } else {
                out += u'~';
            }
        } else {
            out += text[i];
        }
    }
    return fromQt(out);
}

void raiseWindow(QWidget* window) {
    // Worked out once, on the first call, and kept for the life of the process. On the offscreen
    // platform raising is skipped.
    static const bool canRaise = QGuiApplication::platformName() != QStringLiteral("offscreen");
    if (canRaise && window) window->raise();
}

// Qt takes "[*]" in a window title as the place of its modified mark and shows it literally only
// when doubled: "a[*]b" has to be passed as "a[*][*]b".
QString literalTitle(const QString& title) {
    QString out = title;
    out.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return out;
}

void setLiteralTitle(QWidget* window, const QString& title) {
    // The title as given is kept beside the escaped one, so titleOf can return it without undoing
    // the doubling.
    window->setProperty(titleProperty, title);
    window->setWindowTitle(literalTitle(title));
}

// A window whose title was not set through setLiteralTitle has no such property, and Qt's own
// title is used.
QString titleOf(const QWidget* window) {
    QVariant v = window->property(titleProperty);
    return v.isValid() ? v.toString() : window->windowTitle();
}

}  // namespace vlx

using namespace vlx;

namespace {

// Several wrappers can hold one widget (the frame's own and the program's);
// the most recent one answers fromWidget.
std::unordered_map<const QWidget*, std::vector<IWindow*>>& wrappers() {
    // Each list is in order of attachment, newest last. A list may be empty while its widget
    // lives, as setWidget removes the wrapper but leaves the entry.
    static std::unordered_map<const QWidget*, std::vector<IWindow*>> map;
    return map;
}

// A window without a widget. Methods that find no widget fall back on values that suit it, such as
// the desktop's size in size().
class Desktop : public IWindow {
  public:
    Desktop() = default;
};

// The height a widget's lower-left place counts from.
int parentHeight(const QWidget* widget) {
    // A top-level widget may still have a Qt parent, for example its owner, but its place counts
    // from the desktop, so that parent is passed over.
    return FrameGeometry::heightCountedFrom(widget->isWindow() ? nullptr : widget->parentWidget());
}

// Line edits and scroll areas paint with the palette's Text and Base roles, other widgets with
// WindowText and Window. The colour getters choose their role by this.
bool usesBaseColours(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

}  // namespace

// Newest first. The result is a copy, so a caller can go on through it while handlers create or
// destroy wrappers.
std::vector<IWindow*> vlx::wrappersOf(const QWidget* widget) {
    std::vector<IWindow*> out;
    auto it = wrappers().find(widget);
    if (it == wrappers().end()) return out;
    for (auto w = it->second.rbegin(); w != it->second.rend(); ++w)
        if ((*w)->widget() == widget) out.push_back(*w);
    return out;
}

// Returns true when a target took the event, and also when the widget or the next target was
// destroyed on the way, so that the caller does not go on with something that is gone.
bool vlx::offerEvent(QWidget* widget, const std::function<bool(IWindow*)>& offer, OfferReach reach,
                     EdgeNotice notice) {
    const auto road = [&] {
        const FrameWidget* frame = frameWidgetOf(widget);
        // The targets are gathered before the first offer, because a handler may delete windows
        // and break the parent chain. The token taken with each one tells later whether its window
        // still exists.
        std::vector<std::pair<IWindow*, std::weak_ptr<bool>>> targets;
        for (const QWidget* p = widget; p; p = p->parentWidget()) {
            for (IWindow* window : wrappersOf(p))
                targets.emplace_back(window, IWindowPrivate::aliveToken(window));
            // The frame itself is the last target; its Qt parents, such as an owner's window, are
            // not asked.
            if (p == frame || reach == OfferReach::widgetOnly) break;
        }
        QPointer<QWidget> guard = widget;
        for (auto& [window, alive] : targets) {
            if (!guard || alive.expired()) return true;
            if (offer(window)) return true;
        }
        // The last offer may have declined the event and still deleted the widget; that counts as
        // handled.
        return !guard;
    };
    return handleAtEdge(widget, road, notice);
}

// Clears the handlers' side of the link first, as the window's own list is what leads to them. A
// handler that outlives the window then holds no pointer to it.
void IWindowPrivate::detachAll(IWindow* window) {
    for (IHandler* handler : window->d_->handlers) {
        auto& ws = handler->windows_;
        ws.erase(std::remove(ws.begin(), ws.end(), window), ws.end());
    }
    window->d_->handlers.clear();
}

// The id sits on the widget, not the wrapper, so several wrappers of one control agree on it.
void IWindowPrivate::setId(QWidget* widget, int id) {
    widget->setProperty(idProperty, id);
}

// Runs over a copy of the handler list, newest first, since a handler may attach or detach others
// while it works. One attached meanwhile waits for the next event; one detached meanwhile is
// skipped.
bool IWindowPrivate::dispatch(IWindow* window, IEvent& event) {
    if (!window) return false;
    std::weak_ptr<bool> alive = window->d_->alive;
    std::vector<IHandler*> handlers = window->d_->handlers;
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        // Must come before window->d_ is read: the previous handler may have destroyed the window.
        // True then stops the caller from using it as well.
        if (alive.expired()) return true;
        auto& current = window->d_->handlers;
        // Compares pointers only, so a handler destroyed during this dispatch is not touched; its
        // destructor has already taken it off the current list.
        if (std::find(current.begin(), current.end(), *it) == current.end()) continue;
        if ((*it)->dispatchHandlerEvent(event)) return true;
    }
    return false;
}

IWindow::IWindow() : d_(std::make_unique<IWindowPrivate>(this)) {}

IWindow::IWindow(QWidget* widget, bool ownsWidget) : IWindow() {
    setWidget(widget, ownsWidget);
}

IWindow::~IWindow() {
    *d_->alive = false;
    // Handlers go before the widget does, so nothing that happens while an owned widget is deleted
    // is dispatched to them through this window.
    IWindowPrivate::detachAll(this);
    setWidget(nullptr, false);
}

// Leaves the old widget, deleting it if owned, then registers on the new one. A null widget only
// does the first half, which is how the destructor uses it.
void IWindow::setWidget(QWidget* widget, bool ownsWidget) {
    if (QWidget* old = d_->widget.data()) {
        auto it = wrappers().find(old);
        if (it != wrappers().end()) {
            auto& v = it->second;
            // Has to precede the delete below: destroying the widget erases its whole registry
            // entry, and v with it.
            v.erase(std::remove(v.begin(), v.end(), this), v.end());
        }
        if (d_->ownsWidget) delete old;
    }
    d_->widget = widget;
    d_->ownsWidget = ownsWidget;
    if (widget) {
        auto [it, added] = wrappers().try_emplace(widget);
        // Only the first wrapper of a widget makes the connection. Without the erase, a later
        // widget allocated at the same address would inherit stale wrappers. The captured pointer
        // serves only as a key.
        if (added) {
            const QWidget* key = widget;
            QObject::connect(widget, &QObject::destroyed, [key] { wrappers().erase(key); });
        }
        it->second.push_back(this);
    }
}

IWindow* IWindow::desktop() {
    static Desktop desk;
    return &desk;
}

QWidget* IWindow::widget() const {
    return d_->widget.data();
}

IWindow* IWindow::fromWidget(const QWidget* widget) {
    if (!widget) return nullptr;
    auto it = wrappers().find(widget);
    if (it == wrappers().end()) return nullptr;
    for (auto w = it->second.rbegin(); w != it->second.rend(); ++w)
        if ((*w)->widget() == widget) return *w;
    return nullptr;
}

// Zero stands both for no widget and for a widget that was given no id.
int IWindow::id() const {
    QWidget* w = widget();
    if (!w) return 0;
    return w->property(idProperty).toInt();
}

IWindow* IWindow::parent() const {
    QWidget* w = widget();
    if (!w || w->isWindow()) return desktop();
    // Containers without a wrapper are stepped over, so the result may be further up than the
    // direct Qt parent.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (IWindow* win = fromWidget(p)) return win;
    return desktop();
}

// An explicitly set owner wins. A control otherwise belongs to its parent, while a frame without
// an owner gives nullptr rather than the desktop.
IWindow* IWindow::owner() const {
    if (d_->ownerWindow) return d_->ownerWindow;
    QWidget* w = widget();
    if (w && !w->isWindow()) return parent();
    return nullptr;
}

IWindow* IWindow::windowWithId(int id) const {
    QWidget* w = widget();
    if (!w) return nullptr;
    const QList<QWidget*> children = w->findChildren<QWidget*>();
    for (QWidget* child : children) {
        // An unset property also converts to 0, so isValid() keeps a search for id 0 from matching
        // widgets without an id.
        if (child->property(idProperty).toInt() == id && child->property(idProperty).isValid()) {
            if (IWindow* win = fromWidget(child)) return win;
        }
    }
    return nullptr;
}

IWindow& IWindow::setText(const IString& text) {
    QWidget* w = widget();
    if (!w) return *this;
    // Tested first, so a top-level widget gets a title whatever its class. Kinds not listed here
    // ignore the text.
    if (w->isWindow()) {
        setLiteralTitle(w, toQt(text));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(toQt(text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(toQt(text));
    } else if (auto* mle = qobject_cast<QPlainTextEdit*>(w)) {
        setMultiLineText(mle, text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(mnemonicText(text));
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
        box->setTitle(mnemonicText(text));
    }
    return *this;
}

IString IWindow::text() const {
    QWidget* w = widget();
    if (!w) return IString();
    if (w->isWindow()) return fromQt(titleOf(w));
    if (auto* label = qobject_cast<QLabel*>(w)) return fromQt(label->text());
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return fromQt(edit->text());
    if (auto* mle = qobject_cast<QPlainTextEdit*>(w)) {
        // Qt separates lines with "\n" alone, the program expects "\r\n": "a\nb" is returned as
        // "a\r\nb".
        IString t = fromQt(mle->toPlainText());
        t.change("\n", "\r\n");
        return t;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return fromMnemonicText(button->text());
    if (auto* box = qobject_cast<QGroupBox*>(w)) return fromMnemonicText(box->title());
    return IString();
}

IWindow& IWindow::enable(bool enabled) {
    if (QWidget* w = widget()) w->setEnabled(enabled);
    return *this;
}

bool IWindow::isEnabled() const {
    QWidget* w = widget();
    return w && w->isEnabled();
}

IWindow& IWindow::show(bool visible) {
    if (QWidget* w = widget()) {
        w->setVisible(visible);
        if (visible && w->isWindow()) vlx::raiseWindow(w);
    }
    return *this;
}

bool IWindow::isVisible() const {
    QWidget* w = widget();
    if (!w) return this == desktop();
    // A control counts as visible unless it was hidden itself, even while its frame is not shown
    // yet; a frame must really be on show.
    return w->isWindow() ? w->isVisible() : !w->isHidden();
}

IWindow& IWindow::setFocus() {
    if (QWidget* w = widget()) {
        if (w->isWindow()) {
            w->activateWindow();
            // A frame that already has a focus control keeps it; taking the focus for the frame
            // would lose the user's place.
            if (!w->focusWidget()) w->setFocus(Qt::OtherFocusReason);
        } else {
            w->setFocus(Qt::OtherFocusReason);
        }
    }
    return *this;
}

bool IWindow::hasFocus() const {
    QWidget* w = widget();
    if (!w) return false;
    // The second test holds while the window is inactive: Qt remembers which control gets the
    // focus back on activation.
    return w->hasFocus() || w->window()->focusWidget() == w;
}

IWindow& IWindow::setForegroundColor(IColor color) {
    QWidget* w = widget();
    if (!w) return *this;
    QPalette p = w->palette();
    // Labels, text fields and buttons each read a different role, so three are set. The Disabled
    // group stays as it was, and disabled controls keep their own look.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Active, role, toQt(color));
        p.setColor(QPalette::Inactive, role, toQt(color));
    }
    w->setPalette(p);
    return *this;
}

namespace {

// Frames, canvases and containers (plain widgets, which draw nothing of
// their own) fill their background themselves instead of taking a palette.
// A palette set on a window reaches every widget inside it, each of which
// then gets a palette of its own, new with every window; the style keeps
// what it drew (headings, bars, buttons) by palette, so it drew them all
// anew for every window that opened.
const char* const kFillProperty = "vlx-background";

// Exact match, not inheritance: a QLabel has a meta-object of its own and fails the test.
bool fillsItself(const QWidget* w) {
    return w->metaObject() == &QWidget::staticMetaObject;
}

class BackgroundFill : public QObject {
  public:
    // Runs before the widget's own painting and returns false so that this still follows. The
    // painter must end within the block, as a widget takes one active painter at a time.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* w = static_cast<QWidget*>(object);
            const QVariant fill = w->property(kFillProperty);
            if (fill.isValid()) {
                QPainter painter(w);
                painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), fill.value<QColor>());
            }
        }
        return false;
    }
};

}  // namespace

IWindow& IWindow::setBackgroundColor(IColor color) {
    QWidget* w = widget();
    if (!w) return *this;
    if (fillsItself(w)) {
        // One filter serves all such widgets, since the colour is kept on the widget. A valid
        // property means the filter is already installed, so it is not added again on a colour
        // change.
        static BackgroundFill* fill = new BackgroundFill;
        if (!w->property(kFillProperty).isValid()) w->installEventFilter(fill);
        w->setProperty(kFillProperty, toQt(color));
        w->update();
        return *this;
    }
    QPalette p = w->palette();
    for (auto role : {QPalette::Window, QPalette::Base}) {
        p.setColor(QPalette::Active, role, toQt(color));
        p.setColor(QPalette::Inactive, role, toQt(color));
    }
    w->setPalette(p);
    // Without this, a control such as a label would leave its background to its parent and the new
    // colour would not show.
    w->setAutoFillBackground(true);
    return *this;
}

IColor IWindow::foregroundColor() const {
    QWidget* w = widget();
    if (!w) return IColor::black();
    return fromQt(w->palette().color(QPalette::Active,
                                     usesBaseColours(w) ? QPalette::Text : QPalette::WindowText));
}

IColor IWindow::backgroundColor() const {
    QWidget* w = widget();
    if (!w) return IColor::white();
    // Must be asked before the palette, which setBackgroundColor leaves untouched for widgets that
    // fill themselves.
    const QVariant fill = w->property(kFillProperty);
    if (fill.isValid()) return fromQt(fill.value<QColor>());
    return fromQt(w->palette().color(QPalette::Active,
                                     usesBaseColours(w) ? QPalette::Base : QPalette::Window));
}

// A frame's place and size are its geometry's; a control's count from the
// lower-left corner of its parent.

IPoint IWindow::position() const {
    // Qt counts y downwards to the top edge, the program upwards to the bottom edge. With a parent
    // height of 200, a control at y 30 and 20 high lies at 200 - (30 + 20) = 150; moveTo turns 150
    // back into 200 - 150 - 20 = 30.
    QWidget* w = widget();
    if (!w) return {};
    if (FrameGeometry* frame = FrameGeometry::of(w)) return frame->position();
    return {w->x(), parentHeight(w) - (w->y() + w->height())};
}

IWindow& IWindow::moveTo(IPoint position) {
    QWidget* w = widget();
    if (!w) return *this;
    if (FrameGeometry* frame = FrameGeometry::of(w))
        frame->moveTo(position);
    else
        w->move(position.x, parentHeight(w) - position.y - w->height());
    return *this;
}

ISize IWindow::size() const {
    QWidget* w = widget();
    if (!w) return FrameGeometry::desktopSize();
    if (FrameGeometry* frame = FrameGeometry::of(w)) return frame->size();
    return {w->width(), w->height()};
}

IWindow& IWindow::sizeTo(ISize size) {
    QWidget* w = widget();
    if (!w) return *this;
    if (FrameGeometry* frame = FrameGeometry::of(w)) {
        frame->sizeTo(size);
        return *this;
    }
    // Keep the lower-left corner where it is, as the program counts from it.
    IPoint at = position();
    // Qt's resize holds the upper-left corner, so the place is read before and restored after.
    // Growing that control from 20 to 50 puts its top at 200 - 150 - 50 = 0: it grows upwards.
    w->resize(size.width, size.height);
    moveTo(at);
    return *this;
}

IRectangle IWindow::rect() const {
    IPoint p = position();
    ISize s = size();
    return {p.x, p.y, s.width, s.height};
}

IWindow& IWindow::enableUpdate(bool update) {
    if (QWidget* w = widget()) {
        w->setUpdatesEnabled(update);
        if (update) w->update();
    }
    return *this;
}

IWindow& IWindow::refresh() {
    // Only queues a repaint; requests made before the event loop runs again are merged.
    if (QWidget* w = widget()) w->update();
    return *this;
}

// Handlers.

IHandler::~IHandler() {
    // The counterpart of detachAll. The pointers are still valid, because a window that is
    // destroyed takes itself off this list.
    for (IWindow* window : windows_) {
        auto& hs = window->d_->handlers;
        hs.erase(std::remove(hs.begin(), hs.end(), this), hs.end());
    }
}

IHandler& IHandler::handleEventsFor(IWindow* window) {
    if (!window) return *this;
    auto& hs = window->d_->handlers;
    // Attaching twice changes nothing: the handler keeps its place in the order and is not called
    // twice for an event.
    if (std::find(hs.begin(), hs.end(), this) != hs.end()) return *this;
    hs.push_back(this);
    windows_.push_back(window);
    return *this;
}

// May be called from inside a handler, as dispatch checks the current list before each call. A
// window it was not attached to is left unchanged.
IHandler& IHandler::stopHandlingEventsFor(IWindow* window) {
    if (!window) return *this;
    auto& hs = window->d_->handlers;
    hs.erase(std::remove(hs.begin(), hs.end(), this), hs.end());
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    return *this;
}

// An event of another type gives false, so dispatch goes on to the next handler; the other handler
// kinds filter by type in the same way.
bool ICommandHandler::dispatchHandlerEvent(IEvent& event) {
    auto* e = dynamic_cast<ICommandEvent*>(&event);
    if (!e) return false;
    return e->isSystemCommand() ? systemCommand(*e) : command(*e);
}

bool ISelectHandler::dispatchHandlerEvent(IEvent& event) {
    auto* e = dynamic_cast<SelectionEvent*>(&event);
    if (!e) return false;
    return e->isEnter ? enter(*e) : selected(*e);
}

bool IScrollHandler::dispatchHandlerEvent(IEvent& event) {
    auto* e = dynamic_cast<IScrollEvent*>(&event);
    if (!e) return false;
    switch (e->action()) {
        case IScrollEvent::lineUp:
            return lineUp(*e);
        case IScrollEvent::lineDown:
            return lineDown(*e);
        case IScrollEvent::pageUp:
            return pageUp(*e);
        case IScrollEvent::pageDown:
            return pageDown(*e);
        case IScrollEvent::lineLeft:
            return lineLeft(*e);
        case IScrollEvent::lineRight:
            return lineRight(*e);
        case IScrollEvent::pageLeft:
            return pageLeft(*e);
        case IScrollEvent::pageRight:
            return pageRight(*e);
        case IScrollEvent::scrollBoxTrack:
            return scrollBoxTrack(*e);
        case IScrollEvent::scrollBoxPosition:
            return scrollBoxPosition(*e);
        case IScrollEvent::endScroll:
            return endScroll(*e);
    }
    return false;
}

bool IMouseHandler::dispatchHandlerEvent(IEvent& event) {
    auto* e = dynamic_cast<IMouseClickEvent*>(&event);
    return e && mouseClicked(*e);
}

bool IMenuHandler::dispatchHandlerEvent(IEvent& event) {
    auto* e = dynamic_cast<IMenuEvent*>(&event);
    return e && makePopUpMenu(*e);
}

bool IResizeHandler::dispatchHandlerEvent(IEvent& event) {
    auto* e = dynamic_cast<IResizeEvent*>(&event);
    return e && windowResize(*e);
}

// The event's type only selects the handler; keysHelp receives it as a plain IEvent and can answer
// through its result.
bool IHelpHandler::dispatchHandlerEvent(IEvent& event) {
    auto* e = dynamic_cast<KeysHelpEvent*>(&event);
    return e && keysHelp(*e);
}
