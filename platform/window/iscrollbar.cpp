// Scroll bars: they report what the user asks for and move only when the
// program moves them.

#include <QPointer>
#include <QScrollBar>
#include <algorithm>

#include "platform/window/controlkinds.h"
#include "platform/window/windowprivate.h"

using namespace vlx;

namespace {

void connectScrollBar(QScrollBar* bar) {
    bar->setTracking(false);
    // Qt's own menu would move the box behind the program's back, and the
    // right button belongs to the window's pop-up menu.
    bar->setContextMenuPolicy(Qt::NoContextMenu);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    auto send = [bar](IScrollEvent::Action action, int position) {
        IWindow* control = IWindow::fromWidget(bar);
        offerEvent(bar, [&](IWindow* target) {
            IScrollEvent e(target, control, action, position);
            return IWindowPrivate::dispatch(target, e);
        });
    };
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, send](int action) {
        bool vertical = bar->orientation() == Qt::Vertical;
        IScrollEvent::Action a;
        switch (action) {
            case QAbstractSlider::SliderSingleStepAdd:
                a = vertical ? IScrollEvent::lineDown : IScrollEvent::lineRight;
                break;
            case QAbstractSlider::SliderSingleStepSub:
                a = vertical ? IScrollEvent::lineUp : IScrollEvent::lineLeft;
                break;
            case QAbstractSlider::SliderPageStepAdd:
                a = vertical ? IScrollEvent::pageDown : IScrollEvent::pageRight;
                break;
            case QAbstractSlider::SliderPageStepSub:
                a = vertical ? IScrollEvent::pageUp : IScrollEvent::pageLeft;
                break;
            case QAbstractSlider::SliderMove:
                // Dragging is reported by the slider signals. Otherwise this is
                // the wheel: one line per step, in the wheel's direction.
                if (bar->isSliderDown()) return;
                if (bar->sliderPosition() == bar->value()) return;
                if (bar->sliderPosition() > bar->value())
                    a = vertical ? IScrollEvent::lineDown : IScrollEvent::lineRight;
                else
                    a = vertical ? IScrollEvent::lineUp : IScrollEvent::lineLeft;
                break;
            default:
                // Jumps to either end (keys of a focused bar) are not the bar's to
                // make: the program places the box.
                bar->setSliderPosition(bar->value());
                return;
        }
        QPointer<QScrollBar> guard = bar;
        // The bar moves only when the program moves it.
        int before = bar->value();
        send(a, before);
        if (!guard) return;
        bar->setSliderPosition(bar->value());
        send(IScrollEvent::endScroll, bar->value());
    });
    QObject::connect(bar, &QAbstractSlider::sliderMoved, bar,
                     [send](int position) { send(IScrollEvent::scrollBoxTrack, position); });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [bar, send] {
        QPointer<QScrollBar> guard = bar;
        send(IScrollEvent::scrollBoxPosition, bar->sliderPosition());
        if (guard) send(IScrollEvent::endScroll, bar->sliderPosition());
    });
}

}  // namespace

QWidget* vlx::createScrollBar(const res::ControlTemplate& ct, QWidget* parent) {
    const bool vertical = ct.kind == res::ControlKind::VerticalScrollBar;
    auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, parent);
    bar->setFocusPolicy(focusOf(ct));
    bar->setRange(0, 0);
    connectScrollBar(bar);
    return bar;
}

IScrollBar::IScrollBar(int id, IWindow* parent)
    : IControl(findControlOf<QScrollBar>(id, parent, "a scroll bar"), false) {}

IScrollBar& IScrollBar::setScrollBarRange(int low, int high) {
    if (auto* b = as<QScrollBar>(this)) b->setRange(low, std::max(low, high));
    return *this;
}

int IScrollBar::low() const {
    auto* b = as<QScrollBar>(this);
    return b ? b->minimum() : 0;
}

int IScrollBar::high() const {
    auto* b = as<QScrollBar>(this);
    return b ? b->maximum() : 0;
}

IScrollBar& IScrollBar::moveScrollBoxTo(int position) {
    if (auto* b = as<QScrollBar>(this)) {
        b->setValue(std::clamp(position, b->minimum(), b->maximum()));
        b->setSliderPosition(b->value());
    }
    return *this;
}

int IScrollBar::scrollBoxPosition() const {
    auto* b = as<QScrollBar>(this);
    return b ? b->value() : 0;
}
