#include "platform/window/framegeometry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>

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

QRect clampToScreen(QRect r) {
    QRect avail = availableGeometryFor(r);
    int w = std::clamp(r.width(), 1, avail.width());
    int h = std::clamp(r.height(), 1, avail.height());
    int x = std::clamp(r.x(), avail.left(), avail.left() + avail.width() - w);
    int y = std::clamp(r.y(), avail.top(), avail.top() + avail.height() - h);
    return QRect(x, y, w, h);
}

}  // namespace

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
        IResizeEvent e(frame_->frame, before, now);
        IWindowPrivate::dispatch(frame_->frame, e);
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
    int grown = event.size().height() - event.oldSize().height();
    if (grown != 0) frame_->move(frame_->x(), frame_->y() - grown);
}

// On the desktop a frame's place is its position (the top-left corner that
// move() sets) with its client size; a pending layout (a menu bar or a tool
// bar just added) gives the frame its final size first, so the lower-left
// corner is computed from it.

IPoint FrameGeometry::position() const {
    frame_->layout()->activate();
    const QRect desk = desktopRect();
    const QRect g(frame_->pos(), frame_->size());
    return {g.x() - desk.x(), desk.y() + desk.height() - (g.y() + g.height())};
}

void FrameGeometry::moveTo(IPoint position) {
    // A position from the profile may lie off every screen now: keep the
    // frame on one, whole.
    const QRect desk = desktopRect();
    frame_->layout()->activate();
    const QSize size = frame_->size();
    const QPoint topLeft(desk.x() + position.x,
                         desk.y() + desk.height() - position.y - size.height());
    // The decoration counts for staying on the screen: ask the platform for
    // it (it knows it once the window exists, shown or not).
    frame_->winId();
    QWindow* handle = frame_->windowHandle();
    const QMargins m = handle ? handle->frameMargins() : QMargins();
    const QSize whole = size + QSize(m.left() + m.right(), m.top() + m.bottom());
    const QRect avail = availableGeometryFor(QRect(topLeft, whole));
    const int x = std::clamp(topLeft.x(), avail.left(),
                             std::max(avail.left(), avail.left() + avail.width() - whole.width()));
    const int y = std::clamp(topLeft.y(), avail.top(),
                             std::max(avail.top(), avail.top() + avail.height() - whole.height()));
    frame_->move(x, y);
}

ISize FrameGeometry::size() const {
    frame_->layout()->activate();
    return {frame_->width(), frame_->height()};
}

void FrameGeometry::sizeTo(ISize size) {
    // The lower-left corner stays where it is, as the program counts from it.
    const IPoint at = position();
    const QRect avail = availableGeometryFor(QRect(frame_->pos(), frame_->size()));
    // Usable: at least the frame's minimum, at most the screen.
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
    const QSize size = fixed_ ? frame_->sizeHint() : frame_->size();
    QPoint topLeft;
    if (owner) {
        const QRect og(owner->pos(), owner->size());
        if (offset)
            topLeft =
                QPoint(og.x() + offset->x(), og.y() + og.height() - offset->y() - size.height());
        else
            topLeft = og.center() - QPoint(size.width() / 2, size.height() / 2);
    } else if (nearPointer) {
        topLeft = QCursor::pos() - QPoint(size.width() / 2, size.height() / 2);
    } else {
        const QRect screen = availableGeometryFor(QRect(QCursor::pos(), QSize(1, 1)));
        topLeft = screen.center() - QPoint(size.width() / 2, size.height() / 2);
    }
    frame_->move(clampToScreen(QRect(topLeft, size)).topLeft());
}

ISize FrameGeometry::desktopSize() {
    const QRect desk = desktopRect();
    return {desk.width(), desk.height()};
}

}  // namespace vlx
