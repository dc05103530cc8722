#include "platform/window/framegeometry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "platform/window/windowprivate.h"

namespace vlx {

namespace {

constexpr int controlMargin = 3;  // kept free above the topmost control

QRect desktopRect() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect(0, 0, 800, 800);
}

// Pixels of the screen that holds most of `rect` (available geometry).
QRect availableGeometryFor(const QRect& rect) {
    QScreen* best = QGuiApplication::primaryScreen();
    int bestArea = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        QRect common = screen->geometry().intersected(rect);
        int area = common.isValid() ? common.width() * common.height() : 0;
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    if (bestArea <= 0) {
        QScreen* at = QGuiApplication::screenAt(rect.center());
        if (at) best = at;
    }
    return best ? best->availableGeometry() : QRect(0, 0, 800, 800);
}

// The decoration of the last window the window manager framed: the same
// manager gives the next window the same, so it is the best guess for a
// window not framed yet (none without a window manager).
QMargins& learnedDecoration() {
    static QMargins margins;
    return margins;
}

// Where the top-left corner of a whole frame of `whole` pixels goes so that
// the frame lies on one screen, all of it: a frame larger than the screen
// keeps its top-left corner (and so its title bar) on it. The corner is
// counted in 64 bits, as a position from a profile may be any int.
QPoint placeWhole(long long left, long long top, QSize whole) {
    const QRect desk = desktopRect();
    const auto near = [](long long v, int low, int high) {
        return static_cast<int>(std::clamp<long long>(v, low, std::max(low, high)));
    };
    const QPoint probe(near(left, desk.left(), desk.right()), near(top, desk.top(), desk.bottom()));
    const QRect avail = availableGeometryFor(QRect(probe, whole));
    return {near(left, avail.left(), avail.left() + avail.width() - whole.width()),
            near(top, avail.top(), avail.top() + avail.height() - whole.height())};
}

}  // namespace

// Where a window keeps the decoration it had when last framed.
constexpr const char* ownDecorationProperty = "vorelandixDecoration";

QMargins decorationOf(const QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (!handle) return learnedDecoration();
    const QMargins margins = handle->frameMargins();
    // Framed and shown: the window manager's word.
    if (window->isVisible() && handle->isExposed()) {
        if (!margins.isNull()) {
            learnedDecoration() = margins;
            const QVariant own = window->property(ownDecorationProperty);
            if (!own.isValid() || own.value<QMargins>() != margins)
                const_cast<QWidget*>(window)->setProperty(ownDecorationProperty,
                                                          QVariant::fromValue(margins));
        }
        return margins;
    }
    // Hidden again, a window keeps the decoration it had: the platform may
    // have forgotten it by now, and the last one seen may be a dialog's,
    // framed differently (no resize handle), which would move this window
    // by the difference each time it is closed.
    const QVariant own = window->property(ownDecorationProperty);
    if (own.isValid()) return own.value<QMargins>();
    // Some platforms know the decoration before the window is shown.
    return margins.isNull() ? learnedDecoration() : margins;
}

namespace {

// Runs its function once, when the window manager has framed the window
// (its first exposure): a place set before, with the decoration guessed, is
// set again with the real one.
class FramedWatch : public QObject {
  public:
    FramedWatch(QWidget* window, std::function<void()> again)
        : QObject(window), again(std::move(again)) {
        setObjectName(QStringLiteral("framedWatch"));
    }
    std::function<void()> again;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed() &&
            again) {
            std::function<void()> now = std::move(again);
            again = nullptr;
            deleteLater();
            now();
        }
        return false;
    }
};

bool isFramed(const QWidget* window) {
    QWindow* handle = window->windowHandle();
    return handle && window->isVisible() && handle->isExposed();
}

// Until `window` is framed, `again` waits for it (replacing what waited
// before); once it is, nothing waits.
void placeAgainWhenFramed(QWidget* window, std::function<void()> again) {
    auto* watch =
        window->findChild<FramedWatch*>(QStringLiteral("framedWatch"), Qt::FindDirectChildrenOnly);
    if (isFramed(window)) {
        if (watch) watch->again = nullptr;
        return;
    }
    if (watch && watch->again) {
        watch->again = std::move(again);
        return;
    }
    window->winId();
    watch = new FramedWatch(window, std::move(again));
    window->windowHandle()->installEventFilter(watch);
}

}  // namespace

void placeOnScreen(QWidget* window, QPoint topLeft) {
    window->winId();
    const QMargins m = decorationOf(window);
    const QPoint at = placeWhole(topLeft.x(), topLeft.y(), window->size().grownBy(m));
    window->setGeometry(QRect(at + QPoint(m.left(), m.top()), window->size()));
    placeAgainWhenFramed(window, [window, topLeft] { placeOnScreen(window, topLeft); });
}

// The area of a frame that holds the template's controls (below the menu bar
// and the tool bars).
class FrameGeometry::ClientArea : public QWidget {
  public:
    ClientArea(FrameGeometry* geometry, QWidget* parent) : QWidget(parent), geometry(geometry) {}
    QSize sizeHint() const override { return geometry->hint_; }
    QSize minimumSizeHint() const override {
        return geometry->fixed_ ? geometry->hint_ : QSize(50, 30);
    }
    FrameGeometry* geometry;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        geometry->clientResized();
    }
};

FrameGeometry::FrameGeometry(FrameWidget* frame)
    : frame_(frame), area_(new ClientArea(this, frame)) {
    area_->setObjectName(QStringLiteral("client"));
}

QWidget* FrameGeometry::clientArea() const {
    return area_;
}

FrameGeometry* FrameGeometry::of(const QWidget* widget) {
    auto* frame = dynamic_cast<FrameWidget*>(const_cast<QWidget*>(widget));
    return frame ? &frame->geometry : nullptr;
}

void FrameGeometry::startFromTemplate(QSize frame, bool titleBar, int right, std::optional<int> top,
                                      bool fixed) {
    const int border = 2, titleBarHeight = titleBar ? 22 : 0;
    const int width = std::max(frame.width() - 2 * border, right);
    templateHeight_ = std::max(frame.height() - titleBarHeight - 2 * border, 1);
    const int height = std::max(templateHeight_, top ? *top + controlMargin : 1);
    fromTemplate_ = true;
    topmostControl_ = top;
    hint_ = QSize(width, height);
    area_->resize(width, height);
    placedHeight_ = height;
    if (fixed) {
        fixed_ = true;
        area_->setFixedSize(width, height);
        frame_->layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
}

void FrameGeometry::startPlain(QSize client) {
    hint_ = client;
    area_->resize(client);
    placedHeight_ = client.height();
}

void FrameGeometry::started() {
    frame_->layout()->activate();
    if (!fixed_) frame_->resize(frame_->sizeHint());
    lastSize_ = {frame_->width(), frame_->height()};
}

QRect FrameGeometry::clientPlace(const IRectangle& r) const {
    return QRect(r.x, placedHeight_ - (r.y + r.height), r.width, r.height);
}

int FrameGeometry::heightCountedFrom(const QWidget* parent) {
    if (!parent) return desktopRect().height();
    // A frame's client may have a new height that its children do not know yet.
    if (auto* area = dynamic_cast<const ClientArea*>(parent))
        return area->geometry->settledClientHeight();
    return parent->height();
}

int FrameGeometry::settledClientHeight() {
    frame_->layout()->activate();
    syncChildren();
    return area_->height();
}

void FrameGeometry::syncChildren() {
    if (placedHeight_ < 0) {
        placedHeight_ = area_->height();
        return;
    }
    int dy = area_->height() - placedHeight_;
    placedHeight_ = area_->height();
    if (dy == 0) return;
    for (QObject* child : area_->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow()) w->move(w->x(), w->y() + dy);
    }
}

void FrameGeometry::clientResized() {
    syncChildren();
    if (!frame_->frame) return;
    ISize now{frame_->width(), frame_->height()};
    ISize before = lastSize_;
    lastSize_ = now;
    if (before.width > 0 && !(before == now)) {
        IFrameWindow* frame = frame_->frame;
        handleAtEdge(
            frame_,
            [&] {
                IResizeEvent e(frame, before, now);
                return IWindowPrivate::dispatch(frame, e);
            },
            EdgeNotice::later);
    }
}

void FrameGeometry::barsChanged(int bars) {
    const int delta = bars - accountedBars_;
    accountedBars_ = bars;
    if (delta == 0) return;
    if (fromTemplate_) {
        int height = std::max(templateHeight_ - bars, topmostControl_.value_or(0) + controlMargin);
        height = std::max(height, 1);
        hint_.setHeight(height);
        if (fixed_) {
            area_->setFixedHeight(height);
        } else {
            area_->resize(area_->width(), height);
            frame_->resize(frame_->width(), height + bars);
        }
    } else {
        frame_->resize(frame_->width(), frame_->height() + delta);
    }
    frame_->layout()->invalidate();
    frame_->layout()->activate();
    syncChildren();
}

void FrameGeometry::frameResized(const QResizeEvent& event) {
    if (event.spontaneous() || !event.oldSize().isValid()) return;
    const int grown = event.size().height() - event.oldSize().height();
    if (grown == 0) return;
    // A frame grown upwards past the top of the screen comes down again, so
    // its title bar stays reachable.
    const QMargins m = decorationOf(frame_);
    const QRect client = frame_->QWidget::geometry();
    const QRect whole = client.marginsAdded(m).translated(0, -grown);
    const QPoint at = placeWhole(whole.x(), whole.y(), whole.size()) + QPoint(m.left(), m.top());
    frame_->move(frame_->pos() + (at - client.topLeft()));
}

// On the desktop a frame's place is the lower-left corner of the whole frame,
// decoration included, as the window manager draws it: what is saved is what
// the next run restores, frame against frame. Qt places the client area (a
// top-level's geometry()); the decoration lies around it. Before the window
// manager has framed a window its decoration is guessed from the last framed
// one; when the guess was wrong, the frame goes to its place again once
// framed. A pending layout (a menu bar or a tool bar just added) gives the
// frame its final size first.

QRect FrameGeometry::wholeFrame() const {
    frame_->layout()->activate();
    return frame_->QWidget::geometry().marginsAdded(decorationOf(frame_));
}

namespace {

IPoint lowerLeftOnDesktop(const QRect& whole) {
    const QRect desk = desktopRect();
    return {whole.x() - desk.x(), desk.y() + desk.height() - (whole.y() + whole.height())};
}

// The top-left corner of a whole frame of `whole` pixels whose lower-left
// corner is asked for at `position`. A position from the profile may lie off
// every screen now, or be any int: the frame stays on one, whole, title bar
// included.
QPoint wholeFrameAt(IPoint position, QSize whole) {
    const QRect desk = desktopRect();
    return placeWhole(
        static_cast<long long>(desk.x()) + position.x,
        static_cast<long long>(desk.y()) + desk.height() - position.y - whole.height(), whole);
}

}  // namespace

IPoint FrameGeometry::position() const {
    // A frame still waiting for the window manager goes to the place asked
    // for once it is framed, at the size it has then: a size changed
    // meanwhile (a menu bar, a tool bar) moves its bottom edge only for now.
    if (pendingPlace_ && !isFramed(frame_)) {
        frame_->layout()->activate();
        const QSize whole = frame_->size().grownBy(decorationOf(frame_));
        return lowerLeftOnDesktop(QRect(wholeFrameAt(*pendingPlace_, whole), whole));
    }
    return lowerLeftOnDesktop(wholeFrame());
}

void FrameGeometry::moveTo(IPoint position) {
    frame_->layout()->activate();
    frame_->winId();
    const QMargins m = decorationOf(frame_);
    const QPoint at = wholeFrameAt(position, frame_->size().grownBy(m));
    frame_->setGeometry(QRect(at + QPoint(m.left(), m.top()), frame_->size()));
    if (isFramed(frame_))
        pendingPlace_.reset();
    else
        pendingPlace_ = position;
    placeAgainWhenFramed(frame_, [this, position] { moveTo(position); });
}

ISize FrameGeometry::size() const {
    frame_->layout()->activate();
    return {frame_->width(), frame_->height()};
}

void FrameGeometry::sizeTo(ISize size) {
    // The lower-left corner stays where it is, as the program counts from it.
    const IPoint at = position();
    const QRect whole = wholeFrame();
    // Usable: at least the frame's minimum, at most the screen, decoration
    // included.
    const QSize avail =
        availableGeometryFor(whole).size().shrunkBy(decorationOf(frame_)).expandedTo(QSize(1, 1));
    const QSize minimum =
        frame_->minimumSizeHint().expandedTo(QSize(120, 80)).expandedTo(frame_->minimumSize());
    const int width =
        std::clamp(size.width, minimum.width(), std::max(minimum.width(), avail.width()));
    const int height =
        std::clamp(size.height, minimum.height(), std::max(minimum.height(), avail.height()));
    frame_->resize(width, height);
    moveTo(at);
}

void FrameGeometry::placeInitially(const QWidget* owner, std::optional<QPoint> offset,
                                   bool nearPointer) {
    frame_->layout()->activate();
    const QSize whole =
        (fixed_ ? frame_->sizeHint() : frame_->size()).grownBy(decorationOf(frame_));
    QPoint topLeft;
    if (owner) {
        const QRect og = owner->geometry().marginsAdded(decorationOf(owner));
        if (offset)
            topLeft =
                QPoint(og.x() + offset->x(), og.y() + og.height() - offset->y() - whole.height());
        else
            topLeft = og.center() - QPoint(whole.width() / 2, whole.height() / 2);
    } else if (nearPointer) {
        topLeft = QCursor::pos() - QPoint(whole.width() / 2, whole.height() / 2);
    } else {
        const QRect screen = availableGeometryFor(QRect(QCursor::pos(), QSize(1, 1)));
        topLeft = screen.center() - QPoint(whole.width() / 2, whole.height() / 2);
    }
    moveTo(lowerLeftOnDesktop(QRect(topLeft, whole)));
}

ISize FrameGeometry::desktopSize() {
    const QRect desk = desktopRect();
    return {desk.width(), desk.height()};
}

}  // namespace vlx
