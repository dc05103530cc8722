// List boxes, their owner-drawn lines and the presentation space they are
// drawn with.

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <optional>

#include "platform/core/iexception.h"
#include "platform/window/controlkinds.h"
#include "platform/window/windowprivate.h"

using namespace vlx;

namespace {

bool isCursorKey(int key) {
    switch (key) {
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            return true;
        default:
            return false;
    }
}

class ListBox : public QListWidget {
  public:
    using QListWidget::QListWidget;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            currentRow() >= 0) {
            // The line's enter notice; the key goes on to the frame, whose
            // default push button it may press.
            if (notifyControl(this, true)) return;
            event->ignore();
            return;
        }
        QListWidget::keyPressEvent(event);
        // The cursor starts on the first line with nothing selected, and Qt
        // selects only when the cursor moves: Home there, or Page Up at the
        // top, would leave nothing selected. A cursor key selects the line
        // it lands on, moved or not.
        if (isCursorKey(event->key()) && currentItem() && !currentItem()->isSelected())
            setCurrentRow(currentRow(), QItemSelectionModel::ClearAndSelect);
    }
};

}  // namespace

// The state behind an IPresentationSpace. The painter is borrowed, and DrawItemDelegate::paint()
// keeps this object on its stack, so a space handed to a handler is valid for that one event and
// must not be stored.
class IPresentationSpacePrivate {
  public:
    QPainter* painter;
    int height;  // of the control, for the lower-left origin
    QColor foreground, background;
    QFont font;
    static IPresentationSpace make(IPresentationSpacePrivate* d) { return IPresentationSpace(d); }
    // Flips a rectangle from the lower-left origin to Qt's upper-left one. With height 100, a
    // rectangle at y 80 and 20 high gets the Qt top 100 - (80 + 20) = 0.
    QRect toQt(const IRectangle& r) const {
        return QRect(r.x, height - (r.y + r.height), r.width, r.height);
    }
};

namespace {

// Characters of `text` that fit on one line of `width` pixels, breaking
// after whole words (and the blanks after them); at least one character.
int fitOnLine(const QString& text, const QFontMetrics& fm, int width) {
    const int n = static_cast<int>(text.size());
    int fitted = 0, i = 0;
    while (i < n) {
        int end = i;
        while (end < n && text[end] != u' ') ++end;
        // Measured from the start of the text to the end of the word, without the blanks behind
        // it. If only "ab" of "ab  cd" fits, the result is 4: the blanks are used up although they
        // may hang over the edge.
        if (fm.horizontalAdvance(text.left(end)) > width) break;
        int next = end;
        while (next < n && text[next] == u' ') ++next;
        fitted = next;
        i = next;
    }
    // The first word alone is too wide, so it is cut between characters. Taking one character even
    // when that does not fit lets a caller that loops over the rest move forward.
    if (fitted == 0 && n > 0) {
        fitted = 1;
        while (fitted < n && fm.horizontalAdvance(text.left(fitted + 1)) <= width) ++fitted;
    }
    return fitted;
}

class DrawItemDelegate : public QStyledItemDelegate {
  public:
    explicit DrawItemDelegate(QListWidget* list) : QStyledItemDelegate(list), list(list) {}
    QListWidget* list;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int lineHeight = QFontMetrics(list->font()).lineSpacing();
        std::optional<QSize> size;
        offerEvent(
            list,
            [&](IWindow* target) {
                IListBoxSizeEvent e(target, lineHeight);
                if (!IWindowPrivate::dispatch(target, e)) return false;
                size = QSize(e.itemSize().width, e.itemSize().height);
                return true;
            },
            OfferReach::upToFrame, EdgeNotice::later);
        return size ? *size : QStyledItemDelegate::sizeHint(option, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = list->palette();
        IPresentationSpacePrivate d{
            painter, list->viewport()->height(),
            pal.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text),
            pal.color(QPalette::Active, selected ? QPalette::Highlight : QPalette::Base),
            list->font()};
        IPresentationSpace space = IPresentationSpacePrivate::make(&d);
        const QRect r = option.rect;
        IRectangle rect{r.x(), d.height - (r.y() + r.height()), r.width(), r.height()};
        auto* box = dynamic_cast<IListBox*>(IWindow::fromWidget(list));
        painter->save();
        painter->setFont(list->font());
        bool done = false;
        for (auto phase : {DrawItemPhase::draw,
                           selected ? DrawItemPhase::highlight : DrawItemPhase::unhighlight}) {
            done = offerEvent(
                list,
                [&](IWindow* target) {
                    DrawItemPhase e(target, box, index.row(), rect, selected, space, phase);
                    return IWindowPrivate::dispatch(target, e);
                },
                OfferReach::upToFrame, EdgeNotice::later);
            if (done) break;
        }
        painter->restore();
        if (!done) QStyledItemDelegate::paint(painter, option, index);
    }
};

// The list widget of `box` once `index` is one of its lines (or, with
// `orEnd`, the place after the last); raises otherwise.
QListWidget* listAt(const IWindow* box, int index, const char* where, bool orEnd = false) {
    // A box without a list widget counts as having no lines. Without `orEnd` the result is
    // therefore never null; with it, index 0 passes and null comes back, which addAtPosition() has
    // to test.
    auto* l = as<QListWidget>(box);
    const int count = l ? l->count() : 0;
    if (index < 0 || index > count || (index == count && !orEnd))
        throw IPositionInvalidException(where);
    return l;
}

// Set while the layer edits a list: its selection notices are not the user's.
constexpr const char* quietProperty = "vorelandixQuiet";

// Blocks the list's own selection notices while the layer edits it.
struct Quiet {
    QListWidget* list;
    // Qt still emits its signals; the handler connected in createListBox() reads this flag and
    // drops the notice. The flag is a plain bool and not a count, so two scopes on one list must
    // not nest.
    explicit Quiet(QListWidget* l) : list(l) { list->setProperty(quietProperty, true); }
    ~Quiet() { list->setProperty(quietProperty, false); }
};

}  // namespace

IColor IPresentationSpace::color() const {
    return fromQt(d_->foreground);
}
IColor IPresentationSpace::backColor() const {
    return fromQt(d_->background);
}

// Only stored here; the drawing calls put the colour on the painter themselves.
IPresentationSpace& IPresentationSpace::setColor(IColor c) {
    d_->foreground = vlx::toQt(c);
    return *this;
}

IPresentationSpace& IPresentationSpace::setBackColor(IColor c) {
    d_->background = vlx::toQt(c);
    return *this;
}

// Returns how many characters were used up, so a caller can go on with the rest on the next line.
// Without DT_WORDBREAK that is the whole length, even if the clip cuts the text off.
int IPresentationSpace::drawText(const IString& text, const IRectangle& rect, unsigned flags) {
    QPainter* p = d_->painter;
    const QRect r = d_->toQt(rect);
    // Erasing comes before the test for empty text, so an empty string can still clear its
    // rectangle.
    if (flags & DT_ERASERECT) p->fillRect(r, d_->background);
    const QString t = vlx::toQt(text);
    if (t.isEmpty() || r.width() <= 0 || r.height() <= 0) return 0;
    int align = (flags & DT_RIGHT)    ? Qt::AlignRight
                : (flags & DT_CENTER) ? Qt::AlignHCenter
                                      : Qt::AlignLeft;
    align |= (flags & DT_VCENTER)  ? Qt::AlignVCenter
             : (flags & DT_BOTTOM) ? Qt::AlignBottom
                                   : Qt::AlignTop;
    p->save();
    // Narrows a clip that is already set instead of replacing it.
    p->setClipRect(r, Qt::IntersectClip);
    p->setPen(d_->foreground);
    p->setFont(d_->font);
    int drawn = static_cast<int>(t.size());
    QString line = t;
    if (flags & DT_WORDBREAK) {
        drawn = fitOnLine(t, QFontMetrics(d_->font), r.width());
        // The blanks stay in the returned count but are not painted, as they would shift
        // right-aligned or centred text.
        line = t.left(drawn);
        while (line.endsWith(u' ')) line.chop(1);
    }
    p->drawText(r, align | Qt::TextSingleLine, line);
    p->restore();
    return drawn;
}

IPresentationSpace& IPresentationSpace::drawLine(IPoint from, IPoint to) {
    QPainter* p = d_->painter;
    p->save();
    // Width 0 is Qt's cosmetic pen: one pixel wide under any scaling.
    p->setPen(QPen(d_->foreground, 0));
    // A point names a pixel, hence the extra 1 that toQt() does without: at height 100, y 0 is Qt
    // row 99.
    p->drawLine(QPoint(from.x, d_->height - 1 - from.y), QPoint(to.x, d_->height - 1 - to.y));
    p->restore();
    return *this;
}

int IPresentationSpace::lineHeight() const {
    return QFontMetrics(d_->font).lineSpacing();
}

// The result travels back to DrawItemDelegate, where false from every phase means that Qt draws
// the line.
bool IListBoxDrawItemHandler::dispatchHandlerEvent(IEvent& event) {
    if (auto* size = dynamic_cast<IListBoxSizeEvent*>(&event)) return setItemSize(*size);
    auto* draw = dynamic_cast<DrawItemPhase*>(&event);
    if (!draw) return false;
    switch (draw->phase) {
        case DrawItemPhase::draw:
            return drawItem(*draw);
        case DrawItemPhase::highlight:
            return highlightItem(*draw);
        case DrawItemPhase::unhighlight:
            return unhighlightItem(*draw);
    }
    return false;
}

QWidget* vlx::createListBox(const res::ControlTemplate& ct, QWidget* parent) {
    auto* list = new ListBox(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFocusPolicy(focusOf(ct));
    // Qt may then take one size hint for all lines, which fits a size event that carries no line
    // index.
    list->setUniformItemSizes(true);
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list] {
        if (!list->property(quietProperty).toBool()) notifyControl(list, false);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     [list](QListWidgetItem*) { notifyControl(list, true); });
    return list;
}

IListBox::IListBox(int id, IWindow* parent)
    : IControl(findControlOf<QListWidget>(id, parent, "a list box"), false) {}

IListBox& IListBox::addAsLast(const IString& text) {
    if (auto* l = as<QListWidget>(this)) {
        Quiet q(l);
        l->addItem(toQt(text));
    }
    return *this;
}

IListBox& IListBox::addAtPosition(int index, const IString& text) {
    if (auto* l = listAt(this, index, "IListBox::addAtPosition", true)) {
        Quiet q(l);
        l->insertItem(index, toQt(text));
    }
    return *this;
}

IListBox& IListBox::setItemText(int index, const IString& text) {
    // New text leaves the selection alone, so no Quiet is needed.
    listAt(this, index, "IListBox::setItemText")->item(index)->setText(toQt(text));
    return *this;
}

IListBox& IListBox::remove(int index) {
    auto* l = listAt(this, index, "IListBox::remove");
    Quiet q(l);
    // takeItem() gives up ownership, so the item must be deleted here. Taking out a selected line
    // changes the selection, hence the Quiet above.
    delete l->takeItem(index);
    return *this;
}

IListBox& IListBox::removeAll() {
    if (auto* l = as<QListWidget>(this)) {
        Quiet q(l);
        l->clear();
    }
    return *this;
}

int IListBox::count() const {
    auto* l = as<QListWidget>(this);
    return l ? l->count() : 0;
}

IString IListBox::itemText(int index) const {
    return fromQt(listAt(this, index, "IListBox::itemText")->item(index)->text());
}

int IListBox::selection() const {
    auto* l = as<QListWidget>(this);
    if (!l) return notFound;
    // Asks for the selected items and not the current row, because deselectAll() clears the
    // selection but leaves the current row in place.
    const auto items = l->selectedItems();
    return items.isEmpty() ? notFound : l->row(items.first());
}

// Works without Quiet, unlike deselectAll(): a change of selection made here is reported like the
// user's own.
IListBox& IListBox::select(int index) {
    listAt(this, index, "IListBox::select")
        ->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    return *this;
}

IListBox& IListBox::deselectAll() {
    if (auto* l = as<QListWidget>(this)) {
        Quiet q(l);
        l->clearSelection();
    }
    return *this;
}

IListBox& IListBox::setTop(int index) {
    auto* l = listAt(this, index, "IListBox::setTop");
    l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
    return *this;
}

bool IListBox::isSelected(int index) const {
    return listAt(this, index, "IListBox::isSelected")->item(index)->isSelected();
}

IListBox& IListBox::enableDrawItem(bool on) {
    auto* l = as<QListWidget>(this);
    if (!l || on == isDrawItem()) return *this;
    // setItemDelegate() neither owns nor deletes delegates, so the old one is deleted here, after
    // the view has stopped using it.
    QAbstractItemDelegate* old = l->itemDelegate();
    if (on)
        l->setItemDelegate(new DrawItemDelegate(l));
    else
        l->setItemDelegate(new QStyledItemDelegate(l));
    delete old;
    // The new delegate may give other line sizes, so the layout is redone before the repaint.
    l->doItemsLayout();
    l->viewport()->update();
    return *this;
}

bool IListBox::isDrawItem() const {
    auto* l = as<QListWidget>(this);
    // The delegate's type is the only record of the mode; there is no separate flag to keep in
    // step.
    return l && dynamic_cast<DrawItemDelegate*>(l->itemDelegate());
}

IColor IListBox::hiliteForegroundColor() const {
    auto* l = as<QListWidget>(this);
    return l ? fromQt(l->palette().color(QPalette::Active, QPalette::HighlightedText))
             : IColor::white();
}

IColor IListBox::hiliteBackgroundColor() const {
    auto* l = as<QListWidget>(this);
    return l ? fromQt(l->palette().color(QPalette::Active, QPalette::Highlight)) : IColor::black();
}
