/*
 * Puts three kinds of canvas on Qt widgets: each constructor makes its widget under the parent's
 * host and hands it to the window base, and later calls get it back through widget(). The grid
 * canvas leaves placing to a QGridLayout and tracks only extents and set sizes. The row canvas
 * computes its children's geometry itself, again after child, size and layout events. The drawing
 * canvas paints a borrowed list and keeps the record of that paint for its callers.
 */
#include "platform/window/icanvas.h"

#include <QApplication>
#include <QChildEvent>
#include <QGridLayout>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <map>

#include "platform/core/iexception.h"
#include "platform/window/igraphics.h"
#include "platform/window/windowprivate.h"

using namespace vlx;

// The grid of a multi-cell canvas.
class IMultiCellCanvas::Grid : public QWidget {
  public:
    explicit Grid(QWidget* parent) : QWidget(parent) {
        layout = new QGridLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    QGridLayout* layout;
    std::map<int, int> rowHeights, columnWidths;  // 0-based, the ones set
    // One past the highest index reached by a placed window or a set size. They only grow, so
    // sizeCells() covers empty cells in between too.
    int rows = 0, columns = 0;

    // Rows and columns up to the last one in use get the default size unless
    // the program gave them one.
    void sizeCells() {
        for (int r = 0; r < rows; ++r) {
            auto it = rowHeights.find(r);
            layout->setRowMinimumHeight(r, it == rowHeights.end() ? defaultCellSize : it->second);
        }
        for (int c = 0; c < columns; ++c) {
            auto it = columnWidths.find(c);
            layout->setColumnMinimumWidth(c,
                                          it == columnWidths.end() ? defaultCellSize : it->second);
        }
    }
};

IMultiCellCanvas::IMultiCellCanvas(int id, IWindow* parent, IWindow* owner) {
    auto* grid = new Grid(hostFor(parent, "canvas"));
    nameControl(grid, id);
    setWidget(grid, true);
    if (owner && owner != parent) IWindowPrivate::setOwner(this, owner);
}

IMultiCellCanvas::~IMultiCellCanvas() = default;

IMultiCellCanvas::Grid* IMultiCellCanvas::grid() const {
    // Null when there is no widget or it is of another type; callers test for that before use.
    return dynamic_cast<Grid*>(widget());
}

IMultiCellCanvas& IMultiCellCanvas::addToCell(IWindow* window, int column, int row, int columnSpan,
                                              int rowSpan) {
    Grid* g = grid();
    QWidget* w = window ? window->widget() : nullptr;
    // All checks come before the first change, so a refused call leaves the grid as it was.
    if (!g || !w) throw IInvalidRequest("IMultiCellCanvas::addToCell");
    if (column < 1 || row < 1 || columnSpan < 1 || rowSpan < 1)
        throw IInvalidRequest("IMultiCellCanvas::addToCell: no such cell");
    if (w->parentWidget() != g) w->setParent(g);
    // Qt counts from 0 and takes the row first. Column 2 with a span of 3 fills indexes 1 to 3,
    // and columns becomes at least 1 + 3 = 4.
    g->layout->addWidget(w, row - 1, column - 1, rowSpan, columnSpan);
    g->rows = std::max(g->rows, row - 1 + rowSpan);
    g->columns = std::max(g->columns, column - 1 + columnSpan);
    g->sizeCells();
    // A widget given a new parent is hidden by Qt, and one added to a visible parent does not
    // appear by itself.
    w->show();
    return *this;
}

IMultiCellCanvas& IMultiCellCanvas::setRowHeight(int row, int pixels, bool expandable) {
    Grid* g = grid();
    if (!g || row < 1) throw IInvalidRequest("IMultiCellCanvas::setRowHeight");
    // A height of 0, or a negative one raised to 0, still counts as set, so sizeCells() does not
    // replace it with the default.
    g->rowHeights[row - 1] = std::max(0, pixels);
    g->rows = std::max(g->rows, row);
    // Extra room is shared among rows with stretch 1. A later call without `expandable` takes the
    // stretch away again.
    g->layout->setRowStretch(row - 1, expandable ? 1 : 0);
    g->sizeCells();
    return *this;
}

IMultiCellCanvas& IMultiCellCanvas::setColumnWidth(int column, int pixels, bool expandable) {
    Grid* g = grid();
    if (!g || column < 1) throw IInvalidRequest("IMultiCellCanvas::setColumnWidth");
    g->columnWidths[column - 1] = std::max(0, pixels);
    // Setting column 5 to 30 pixels on an empty canvas gives columns 1 to 4 a minimum of 10 and
    // the fifth 30.
    g->columns = std::max(g->columns, column);
    g->layout->setColumnStretch(column - 1, expandable ? 1 : 0);
    g->sizeCells();
    return *this;
}

namespace {

// Lines its child widgets up from left to right in the order they were made,
// each at its preferred size, all as high as the highest. Children arrive
// half-built (a push button made inside it), so the row is arranged when
// they are polished, shown or change their size, not when they are added.
class SetCanvasWidget : public QWidget {
  public:
    explicit SetCanvasWidget(QWidget* parent) : QWidget(parent) {}
    int margin = 6;
    int pad = 6;

    // Children of 50x20 and 70x25 with the default margin and pad give 50 + 70 + 6 + 12 = 138 by
    // 25 + 12 = 37. Without children only the margins remain, 12 by 12.
    QSize sizeHint() const override {
        int width = 0, height = 0, count = 0;
        for (QWidget* w : items()) {
            QSize hint = w->sizeHint().expandedTo(w->minimumSizeHint());
            width += hint.width();
            height = std::max(height, hint.height());
            ++count;
        }
        if (count > 1) width += pad * (count - 1);
        return {width + 2 * margin, height + 2 * margin};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    void arrange() {
        const QSize all = sizeHint();
        // The tallest child's height, got back by taking the margins off. With a height of 25 and
        // margin 6, a canvas 100 high puts the row at y = 69; one only 30 high would give -1, so
        // the row starts at 6 and is cut off below.
        const int height = all.height() - 2 * margin;
        int x = margin;
        // Lower-left origin: the row sits at the bottom margin.
        const int y = std::max(margin, this->height() - margin - height);
        for (QWidget* w : items()) {
            QSize hint = w->sizeHint().expandedTo(w->minimumSizeHint());
            w->setGeometry(x, y, hint.width(), height);
            x += hint.width() + pad;
        }
    }

  protected:
    bool event(QEvent* event) override {
        // Qt sends this when a child's size hint changes, and childEvent() posts it too. The
        // canvas's own hint may have changed with it, so the layout around it is told first.
        if (event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            arrange();
            return true;
        }
        return QWidget::event(event);
    }
    void childEvent(QChildEvent* event) override {
        QWidget::childEvent(event);
        if (!event->child()->isWidgetType()) return;
        if (event->type() == QEvent::ChildPolished) {
            updateGeometry();
            arrange();
        } else if (event->added() || event->removed()) {
            updateGeometry();
            // Posted rather than handled here: by the time the event loop delivers it, the child's
            // constructor has returned and its size hint can be asked.
            QApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        }
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        arrange();
    }
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        arrange();
    }

  private:
    std::vector<QWidget*> items() const {
        std::vector<QWidget*> out;
        // Follows Qt's child list, so raise() or lower() on a child also moves it within the row.
        for (QObject* child : children()) {
            auto* w = qobject_cast<QWidget*>(child);
            // Children not shown yet are shown with the canvas; only those the
            // program hid stay out of the row.
            const bool hidden =
                w && w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
            if (w && !w->isWindow() && !hidden) out.push_back(w);
        }
        return out;
    }
};

}  // namespace

ISetCanvas::ISetCanvas(int id, IWindow* parent, IWindow* owner) {
    auto* canvas = new SetCanvasWidget(hostFor(parent, "set canvas"));
    nameControl(canvas, id);
    setWidget(canvas, true);
    if (owner && owner != parent) IWindowPrivate::setOwner(this, owner);
}

ISetCanvas::~ISetCanvas() = default;

ISetCanvas& ISetCanvas::setMargin(int pixels) {
    if (auto* c = dynamic_cast<SetCanvasWidget*>(widget())) {
        c->margin = std::max(0, pixels);
        c->updateGeometry();
        // The canvas may keep its size, and then no resize event would arrange the row.
        c->arrange();
    }
    return *this;
}

ISetCanvas& ISetCanvas::setPad(int pixels) {
    if (auto* c = dynamic_cast<SetCanvasWidget*>(widget())) {
        c->pad = std::max(0, pixels);
        c->updateGeometry();
        c->arrange();
    }
    return *this;
}

// The drawing canvas's widget: paints the graphic list through a context
// that keeps what it drew, and tells the canvas's handlers of each new size.
class IDrawingCanvas::Widget : public QWidget {
  public:
    explicit Widget(QWidget* parent) : QWidget(parent) {}
    IGList* list = nullptr;
    std::vector<IDrawnGraphic> drawn;
    ISize told{};

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        IGraphicContext context(ISize{width(), height()}, painter);
        if (list) list->drawOn(context);
        // Taken after drawing, and also when there is no list, so records of an earlier paint do
        // not linger.
        drawn = context.takeDrawn();
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const ISize now{width(), height()};
        if (now == told) return;
        const ISize before = told;
        // Stored before the handlers run, so a resize event arriving meanwhile is compared with
        // the newest size.
        told = now;
        offerEvent(
            this,
            [&](IWindow* window) {
                IResizeEvent e(window, before, now);
                return IWindowPrivate::dispatch(window, e);
            },
            OfferReach::widgetOnly, EdgeNotice::later);
    }
};

IDrawingCanvas::IDrawingCanvas(int id, IWindow* parent, IWindow* owner) {
    auto* canvas = new Widget(hostFor(parent, "drawing canvas"));
    nameControl(canvas, id);
    setWidget(canvas, true);
    if (owner && owner != parent) IWindowPrivate::setOwner(this, owner);
}

IDrawingCanvas::~IDrawingCanvas() = default;

IDrawingCanvas::Widget* IDrawingCanvas::canvas() const {
    return dynamic_cast<Widget*>(widget());
}

IDrawingCanvas& IDrawingCanvas::setGraphicList(IGList* list) {
    if (Widget* c = canvas()) {
        c->list = list;
        // Only schedules a paint; until it happens, drawnGraphics() still describes the previous
        // one.
        c->update();
    }
    return *this;
}

IGList* IDrawingCanvas::graphicList() const {
    Widget* c = canvas();
    return c ? c->list : nullptr;
}

const std::vector<IDrawnGraphic>& IDrawingCanvas::drawnGraphics() const {
    static const std::vector<IDrawnGraphic> none;
    Widget* c = canvas();
    // A reference to the widget's own vector, which the next paint replaces; copy it to keep the
    // contents.
    return c ? c->drawn : none;
}
