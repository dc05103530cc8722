#pragma once

// A frame's geometry as the program counts it: from lower-left corners, of
// the frame on the desktop and of the controls in its client area. Qt counts
// from the top left; FrameGeometry is the one place that converts, and the
// one that keeps the sizes a frame was built with. Everything else asks it.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

#include "platform/window/iwindow.h"

class QResizeEvent;
class QWidget;

namespace vlx {

class FrameWidget;

class FrameGeometry {
  public:
    // Makes the frame's client area, the parent of its template's controls.
    explicit FrameGeometry(FrameWidget* frame);
    FrameGeometry(const FrameGeometry&) = delete;
    FrameGeometry& operator=(const FrameGeometry&) = delete;

    QWidget* clientArea() const;
    // The geometry of a frame's top-level widget; nullptr for any other widget.
    static FrameGeometry* of(const QWidget* widget);

    // Before the controls are made. A template's size in pixels is the whole
    // frame's: the title bar and the borders come off it, but never so much
    // that a control is cut off (`right` and `top`: the controls' farthest
    // edges, none without controls). With `fixed` (a dialog border) nobody
    // resizes the client area. A plain frame starts with the client size given.
    void startFromTemplate(QSize frame, bool titleBar, int right, std::optional<int> top,
                           bool fixed);
    void startPlain(QSize client);
    // Once the controls are in: the frame takes the size its layout asks for,
    // and from now on a change of size reaches the frame's resize handlers.
    void started();

    // Where a rectangle of the client area, counted from its lower-left
    // corner, lies for Qt.
    QRect clientPlace(const IRectangle& fromBottom) const;
    // The height from which the children of `parent` count their places: a
    // client area's, once a pending layout has set it; the desktop's for a
    // window without a parent.
    static int heightCountedFrom(const QWidget* parent);
    // The menu bar and the tool bars above the client area now take `bars`
    // pixels. A template's height holds the menu bar, so bars take the free
    // band above the topmost control first and grow the frame only by the rest.
    void barsChanged(int bars);

    // The frame on the desktop: the lower-left corner of the whole frame,
    // the window manager's decoration included, and the client size. A place
    // read back is the place set, shown or not. Places and sizes from the
    // profile are kept on a screen, whole, at a usable size.
    IPoint position() const;
    void moveTo(IPoint position);
    ISize size() const;
    void sizeTo(ISize size);
    // The first place: `offset` pixels from the lower-left corner of the
    // visible `owner` window (its centre without an offset), else centred on
    // the mouse pointer when `nearPointer`, else on the pointer's screen.
    void placeInitially(const QWidget* owner, std::optional<QPoint> offset, bool nearPointer);
    // The desktop's size (all screens).
    static ISize desktopSize();

    // From the frame's resizeEvent: when the layout changes the frame's
    // height, its bottom edge stays where it was.
    void frameResized(const QResizeEvent& event);

  private:
    class ClientArea;
    // The frame with its decoration, in Qt's desktop pixels.
    QRect wholeFrame() const;
    // The client area's children move by its change of height since they
    // were placed (Qt tells a hidden widget of its new size only when shown).
    void syncChildren();
    void clientResized();
    // The client area's height after a pending layout, children moved.
    int settledClientHeight();

    FrameWidget* frame_;
    ClientArea* area_;
    QSize hint_{400, 300};  // the client area's size hint
    bool fixed_ = false;
    bool fromTemplate_ = false;
    int templateHeight_ = 0;              // the template's, without title bar and borders
    std::optional<int> topmostControl_;   // top edge of the highest control, from the bottom
    int accountedBars_ = 0;               // bar height already taken into account
    int placedHeight_ = -1;               // the height the children's places count from
    ISize lastSize_{};                    // the frame's size the resize handlers know
    std::optional<IPoint> pendingPlace_;  // asked for before the window manager framed it
};

// The window manager's decoration around a top-level window: its own once
// framed and shown, before that the last one seen (none without a manager).
QMargins decorationOf(const QWidget* window);
// Puts a top-level window's whole frame, decoration included, with its
// top-left corner at `topLeft`, or as near as keeps all of it on a screen
// (again once the window manager has framed it, if its decoration was
// guessed).
void placeOnScreen(QWidget* window, QPoint topLeft);

}  // namespace vlx
