#include "platform/window/icontainer.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMetaObject>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/core/iexception.h"
#include "platform/core/isidebyside.h"
#include "platform/core/iworkers.h"
#include "platform/window/windowprivate.h"

using namespace vlx;

IContainerObject::~IContainerObject() = default;

const IString& IContainerObject::iconText() const {
    static const IString none;
    return iconText_ ? *iconText_ : none;
}

IContainerObject& IContainerObject::setIconText(const IString& text) {
    if (text.isEmpty())
        iconText_.reset();
    else if (iconText_)
        *iconText_ = text;
    else
        try {
            iconText_ = std::make_unique<IString>(text);
        } catch (const std::bad_alloc&) {
            throw IOutOfCollectionMemory("IContainerObject");
        }
    return *this;
}

namespace {

// Runs `take`, which takes memory for the container; running out raises
// IOutOfCollectionMemory, as every call of the container does.
template <class F>
void takeMemory(F take) {
    try {
        take();
    } catch (const std::bad_alloc&) {
        throw IOutOfCollectionMemory("IContainerControl");
    } catch (const std::length_error&) {
        throw IOutOfCollectionMemory("IContainerControl");
    }
}

// A cell's text as the panes show it: code page 850 decoded, lines ended by
// LF (remarks hold CR LF; a CR alone ends no line either).
QString shownText(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte != '\r') out.append(QChar(static_cast<char16_t>(cp850::toUnicode(byte))));
    }
    return out;
}

// memchr skips the long runs between line ends far faster than a byte loop.
int linesOf(const IString& text) {
    int lines = 1;
    const char* at = text.data();
    const char* const end = at + text.length();
    while (at < end) {
        const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        if (!found) break;
        ++lines;
        at = static_cast<const char*>(found) + 1;
    }
    return lines;
}

}  // namespace

// The objects and columns of one container; both panes show it.
//
// Objects are kept in order with an ascending order key each, which the
// object carries, so that its position is a binary search however many
// there are. Objects added at the end wait until the container publishes
// them to the panes in one batch; until then rowCount() does not count them.
// Every other change publishes first, so a row always is the position - 1.
class IContainerModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::vector<IContainerColumn> columns;
    // Told when objects wait to be published.
    std::function<void()> rowsWaiting;
    // Asked, before the panes hear of them, to measure the lines first to
    // last that are about to be published (an object still to be placed
    // at `first` when `inserted` is given). May raise; nothing has changed
    // then.
    std::function<void(std::size_t first, std::size_t last, const IContainerObject* inserted)>
        prepareLines;

    std::size_t count() const { return objects.size(); }
    std::size_t published() const { return shown; }
    IContainerObject* at(std::size_t index) const { return objects[index].get(); }

    std::size_t find(const IContainerObject* object) const {
        if (!object || object->holder_ != this) return npos;
        return static_cast<std::size_t>(
            std::lower_bound(orders.begin(), orders.end(), object->order_) - orders.begin());
    }
    // Held by another container: it cannot belong to two.
    bool heldElsewhere(const IContainerObject* object) const {
        return object && object->holder_ && object->holder_ != this;
    }
    // An object no container holds yet, which a batch may take.
    static bool takeable(const IContainerObject* object) { return object && !object->holder_; }

    void append(IContainerObject* object) {
        std::uint64_t order = 0;
        std::unique_ptr<IContainerObject> owned = admit(objects.size(), object, order);
        place(objects.size(), std::move(owned), order);
        waitToPublish(1);
    }

    // Objects not yet held by any container, at the end, all or none.
    void appendAll(const std::vector<IContainerObject*>& added) {
        try {
            takeMemory([&] {
                objects.reserve(objects.size() + added.size());
                orders.reserve(objects.capacity());
            });
        } catch (const IOutOfCollectionMemory&) {
            // The container owns them from here on, as with one object;
            // objects it would refuse stay with their owners.
            for (const IContainerObject* object : added)
                if (!takeable(object)) throw refused();
            for (IContainerObject* object : added) delete object;
            throw;
        }
        if (!orders.empty() &&
            orders.back() > std::numeric_limits<std::uint64_t>::max() - kStep * (added.size() + 1))
            spreadOrders();
        // The room is there; each object is looked at once, and all taken
        // so far are given back when one cannot be taken.
        const std::size_t before = objects.size();
        std::uint64_t order = orders.empty() ? 0 : orders.back();
        for (IContainerObject* object : added) {
            if (!takeable(object)) {
                while (objects.size() > before) giveBackLast();
                throw refused();
            }
            order += kStep;
            object->holder_ = this;
            object->order_ = order;
            orders.push_back(order);
            objects.emplace_back(object);
        }
        if (!added.empty()) waitToPublish(added.size());
    }

    void insert(std::size_t at, IContainerObject* object) {
        std::uint64_t order = 0;
        std::unique_ptr<IContainerObject> owned = admit(at, object, order);
        publish();
        beforePanesHear(at, at, owned.get(), objects.size() + 1);
        const int row = static_cast<int>(at);
        beginInsertRows({}, row, row);
        place(at, std::move(owned), order);
        ++shown;
        endInsertRows();
    }

    void removeAt(std::size_t at) {
        publish();
        const int row = static_cast<int>(at);
        beginRemoveRows({}, row, row);
        std::unique_ptr<IContainerObject> gone = std::move(objects[at]);
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(at));
        orders.erase(orders.begin() + static_cast<std::ptrdiff_t>(at));
        --shown;
        endRemoveRows();
    }

    // The room taken for objects stays: objects added again after a clear
    // find it.
    void clear() {
        beginResetModel();
        objects.clear();
        orders.clear();
        shown = 0;
        endResetModel();
    }

    // Room for `total` objects, and for the panes to hear of them, taken now.
    void reserve(std::size_t total) {
        takeMemory([&] {
            objects.reserve(total);
            orders.reserve(objects.capacity());
        });
        takeRoom(total);
    }

    // Tells the panes of the objects added at the end since the last time.
    // Everything that may run out of memory is done before they hear of it.
    void publish() {
        if (shown >= objects.size()) return;
        beforePanesHear(shown, objects.size() - 1, nullptr, objects.size());
        beginInsertRows({}, static_cast<int>(shown), static_cast<int>(objects.size() - 1));
        shown = objects.size();
        endInsertRows();
    }

    void addColumn(const IContainerColumn& column) {
        const int at = static_cast<int>(columns.size());
        IContainerColumn added = column;
        takeMemory([&] { columns.reserve(columns.size() + 1); });
        // The header measures the new column with its face, a first use
        // that goes to the font libraries.
        requireToolkitMargin("IContainerControl");
        beginInsertColumns({}, at, at);
        columns.push_back(std::move(added));
        endInsertColumns();
    }

    // The text of a column without a copy where the column is a field.
    template <class F>
    static auto withText(const IContainerColumn& column, const IContainerObject& object, F f) {
        if (column.field_) return f(column.field_(object));
        return f(column.textOf(object));
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(shown);
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount({}) || index.column() >= columnCount({}))
            return {};
        const IContainerColumn& column = columns[static_cast<std::size_t>(index.column())];
        switch (role) {
            case Qt::DisplayRole:
                return withText(
                    column, *objects[static_cast<std::size_t>(index.row())],
                    [](const IString& text) { return QVariant(shownText(text.view())); });
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(alignment(column));
            default:
                return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount({})) return {};
        const IContainerColumn& column = columns[static_cast<std::size_t>(section)];
        if (role == Qt::DisplayRole) return toQt(column.headingText());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(
                Qt::Alignment((alignment(column) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    static Qt::Alignment alignment(const IContainerColumn& column) {
        Qt::Alignment a;
        switch (column.horizontalAlignment()) {
            case IContainerColumn::centered:
                a = Qt::AlignHCenter;
                break;
            case IContainerColumn::right:
                a = Qt::AlignRight;
                break;
            default:
                a = Qt::AlignLeft;
                break;
        }
        switch (column.verticalAlignment()) {
            case IContainerColumn::top:
                a |= Qt::AlignTop;
                break;
            case IContainerColumn::bottom:
                a |= Qt::AlignBottom;
                break;
            default:
                a |= Qt::AlignVCenter;
                break;
        }
        return a;
    }

  private:
    static IInvalidRequest refused() {
        return IInvalidRequest("object is in a container already, or none");
    }

    // Room between neighbouring order keys: about twenty insertions into one
    // gap before the keys are spread out again.
    static constexpr std::uint64_t kStep = std::uint64_t{1} << 20;

    std::vector<std::unique_ptr<IContainerObject>> objects;
    std::vector<std::uint64_t> orders;  // the objects' order keys, ascending
    std::size_t shown = 0;

    // Qt's views cannot run out of memory: their allocations are not
    // checked, and a failed one leaves a half-told model behind. So memory
    // for what they take when they hear of new lines (their headers' line
    // lists, twice over while they grow) is taken while the program can
    // still back out, and given back just before they are told.
    static constexpr std::size_t kRoomPerLine = 64;
    static constexpr std::size_t kRoomBase = std::size_t{256} << 10;
    std::unique_ptr<char[]> room;
    std::size_t roomLines = 0;

    void takeRoom(std::size_t lines) {
        if (room && roomLines >= lines) return;
        // Grown in steps, so that lines added one by one take it seldom.
        const std::size_t wanted = std::max(lines, roomLines + roomLines / 2);
        room.reset();
        roomLines = 0;
        std::unique_ptr<char[]> taken;
        takeMemory([&] {
            taken = std::make_unique_for_overwrite<char[]>(kRoomBase + kRoomPerLine * wanted);
        });
        requireToolkitMargin("IContainerControl");  // without it, `taken` goes again
        room = std::move(taken);
        roomLines = wanted;
    }

    // The lines first to last of `total` are measured and the views' memory
    // is made ready; then the views may hear of them.
    void beforePanesHear(std::size_t first, std::size_t last, const IContainerObject* inserted,
                         std::size_t total) {
        if (prepareLines) prepareLines(first, last, inserted);
        takeRoom(total);
        room.reset();
        roomLines = 0;
    }

    // Objects that wait to be published, `added` of them just now: their
    // room is taken while the caller can still be told no; without it they
    // go again, destroyed, as an object the container cannot take is.
    void waitToPublish(std::size_t added) {
        try {
            takeRoom(objects.size());
        } catch (const IOutOfCollectionMemory&) {
            for (std::size_t k = 0; k < added; ++k) delete giveBackLast();
            throw;
        }
        if (rowsWaiting) rowsWaiting();
    }

    // The last object, no longer held.
    IContainerObject* giveBackLast() {
        IContainerObject* taken = objects.back().release();
        taken->holder_ = nullptr;
        taken->order_ = 0;
        objects.pop_back();
        orders.pop_back();
        return taken;
    }

    // Makes room for one more object at index `at` and gives it its order
    // key. The container owns the object from here on, also when there is no
    // memory for it (it is destroyed then); nothing has changed yet.
    std::unique_ptr<IContainerObject> admit(std::size_t at, IContainerObject* object,
                                            std::uint64_t& order) {
        std::unique_ptr<IContainerObject> owned(object);
        takeMemory([&] {
            if (objects.size() == objects.capacity())
                objects.reserve(std::max<std::size_t>(16, objects.capacity() * 2));
            if (orders.capacity() < objects.capacity()) orders.reserve(objects.capacity());
            order = orderAt(at);
        });
        return owned;
    }

    // Cannot fail: admit made the room.
    void place(std::size_t at, std::unique_ptr<IContainerObject> owned, std::uint64_t order) {
        owned->holder_ = this;
        owned->order_ = order;
        orders.insert(orders.begin() + static_cast<std::ptrdiff_t>(at), order);
        objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
    }

    // An order key between the objects at at - 1 and at.
    std::uint64_t orderAt(std::size_t at) {
        for (;;) {
            const std::uint64_t before = at > 0 ? orders[at - 1] : 0;
            if (at == orders.size()) {
                if (before <= std::numeric_limits<std::uint64_t>::max() - kStep)
                    return before + kStep;
            } else if (orders[at] - before >= 2) {
                return before + (orders[at] - before) / 2;
            }
            spreadOrders();
        }
    }

    void spreadOrders() {
        for (std::size_t i = 0; i < orders.size(); ++i) {
            orders[i] = (i + 1) * kStep;
            objects[i]->order_ = orders[i];
        }
    }
};

namespace {

// Draws the columns' separators. Lines are as high as their tallest cell, so
// that both panes keep them level; the heights come from the container, which
// counts the lines of the texts.
class ContainerDelegate : public QStyledItemDelegate {
  public:
    ContainerDelegate(IContainerModel* model, QObject* parent)
        : QStyledItemDelegate(parent), model(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The focus marks the whole line in the pane that has it, as the
        // selection does.
        QStyleOptionViewItem cell(option);
        if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) {
            const QModelIndex current = view->currentIndex();
            if (view->hasFocus() && current.isValid() && current.row() == index.row())
                cell.state |= QStyle::State_HasFocus;
        }
        const std::size_t column = static_cast<std::size_t>(index.column());
        const auto row = static_cast<std::size_t>(index.row());
        if (column >= model->columns.size() || row >= model->published())
            QStyledItemDelegate::paint(painter, cell, index);
        else
            paintCell(painter, cell, model->columns[column], *model->at(row));
        if (column >= model->columns.size()) return;
        const unsigned separators = model->columns[column].separators();
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        const QRect r = option.rect;
        if (separators & IContainerColumn::verticalSeparator)
            painter->drawLine(r.topRight(), r.bottomRight());
        if (separators & IContainerColumn::horizontalSeparator)
            painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }

  private:
    IContainerModel* model;

    // A cell as the style draws an item of text only: its background, its
    // lines aligned as a block inside the text margins, each line cut short
    // with an ellipsis where it is wider than the cell, and the focus. Only
    // the lines inside the pane's viewport are laid out, and of each only as
    // many characters as can reach the cell's right edge: a remark of a
    // megabyte, on one line or on thousands, costs no more to draw than
    // what is seen of it.
    static void paintCell(QPainter* painter, const QStyleOptionViewItem& cell,
                          const IContainerColumn& column, const IContainerObject& object) {
        const QWidget* widget = cell.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = cell.rect.adjusted(margin, 0, -margin, 0);
        const Qt::Alignment alignment =
            QStyle::visualAlignment(cell.direction, IContainerModel::alignment(column));

        painter->save();
        painter->setClipRect(cell.rect);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
        QPalette::ColorGroup group =
            cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(cell.palette.color(group, cell.state & QStyle::State_Selected
                                                      ? QPalette::HighlightedText
                                                      : QPalette::Text));
        painter->setFont(cell.font);
        IContainerModel::withText(column, object, [&](const IString& text) {
            drawLines(painter, cell, textRect, alignment, text.view());
            return 0;
        });
        if (cell.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(cell);
            focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &cell, widget);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            focus.backgroundColor =
                cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::Highlight
                                                                              : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
        painter->restore();
    }

    // The lines of `text` (ended by LF; CR counts for nothing) as a block
    // aligned in `textRect`, one font line each, as the container measured
    // them.
    static void drawLines(QPainter* painter, const QStyleOptionViewItem& cell,
                          const QRect& textRect, Qt::Alignment alignment, std::string_view text) {
        const QFontMetrics metrics(cell.font);
        const int lineHeight = std::max(1, metrics.height());
        const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        // A block taller than its cell (its line's height was capped) starts
        // at the top.
        const qint64 height = qint64{lines} * lineHeight;
        const int blockTop =
            height >= textRect.height()
                ? textRect.top()
                : QStyle::alignedRect(cell.direction, alignment & Qt::AlignVertical_Mask,
                                      QSize(textRect.width(), static_cast<int>(height)), textRect)
                      .top();
        // What of the cell the pane shows: the rest is never drawn.
        QRect seen = textRect;
        if (cell.widget) {
            if (const auto* view = qobject_cast<const QAbstractScrollArea*>(cell.widget))
                seen &= view->viewport()->rect();
        }
        if (seen.isEmpty()) return;
        const int first = std::max(0, (seen.top() - blockTop) / lineHeight);
        const int last = std::min(lines - 1, (seen.bottom() - blockTop) / lineHeight);
        // A character is at least a pixel wide, so no more than this many of
        // a line can reach the right edge; the rest would be elided anyway.
        const std::size_t reach = static_cast<std::size_t>(textRect.width()) + 2;
        std::size_t at = 0;
        for (int line = 0; line < first && at != std::string_view::npos; ++line) {
            at = text.find('\n', at);
            if (at != std::string_view::npos) ++at;
        }
        const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
        for (int line = first; line <= last && at != std::string_view::npos; ++line) {
            const std::size_t end = text.find('\n', at);
            const std::string_view bytes =
                text.substr(at, (end == std::string_view::npos ? text.size() : end) - at);
            at = end == std::string_view::npos ? end : end + 1;
            QString shown = shownText(bytes.substr(0, std::min(bytes.size(), reach)));
            if (bytes.size() > reach || metrics.horizontalAdvance(shown) > textRect.width())
                shown =
                    metrics.elidedText(shown + QChar(u'\u2026'), Qt::ElideRight, textRect.width());
            const QRect place(textRect.left(), blockTop + line * lineHeight, textRect.width(),
                              lineHeight);
            painter->drawText(place, static_cast<int>(horizontal | Qt::AlignTop), shown);
        }
    }
};

// Column headings with the title separator under them.
class ContainerHeader : public QHeaderView {
  public:
    explicit ContainerHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    bool titleSeparator = false;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QHeaderView::paintEvent(event);
        if (!titleSeparator) return;
        QPainter painter(viewport());
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        const int y = viewport()->height() - 1;
        painter.drawLine(0, y, viewport()->width(), y);
    }
};

// One pane: a table whose hidden vertical header holds the lines' heights,
// so that finding, drawing and scrolling to a line never measures a text.
class ContainerPane : public QTableView {
  public:
    explicit ContainerPane(QWidget* parent) : QTableView(parent) {}
    std::function<void()> fontChanged;

    // Told once the pane has worked out its ranges anew.
    std::function<void()> rangesChanged;

    // Lines got new heights while their header kept quiet.
    void linesResized() {
        updateGeometries();
        viewport()->update();
    }

    int firstShownColumn() const {
        for (int c = 0; model() && c < model()->columnCount(); ++c)
            if (!isColumnHidden(c)) return c;
        return -1;
    }

  protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        // Home and End go to the first and the last line, as in a list.
        if (action == MoveHome || action == MoveEnd) modifiers |= Qt::ControlModifier;
        return QTableView::moveCursor(action, modifiers);
    }

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QTableView::currentChanged(current, previous);
        // The focus is drawn across the line: both lines are drawn anew.
        for (const QModelIndex& index : {previous, current}) {
            if (!index.isValid()) continue;
            viewport()->update(QRect(0, rowViewportPosition(index.row()), viewport()->width(),
                                     rowHeight(index.row())));
        }
    }

    void updateGeometries() override {
        QTableView::updateGeometries();
        if (rangesChanged) rangesChanged();
    }

    void changeEvent(QEvent* event) override {
        QTableView::changeEvent(event);
        if (event->type() == QEvent::FontChange && fontChanged) fontChanged();
    }
};

class ContainerWidget : public QWidget {
  public:
    explicit ContainerWidget(QWidget* parent) : QWidget(parent) {
        model = new IContainerModel(this);
        model->rowsWaiting = [this] { publishSoon(); };
        model->prepareLines = [this](std::size_t first, std::size_t last,
                                     const IContainerObject* inserted) {
            pending.reset();
            pending = measure(first, last + 1, inserted);
            pendingFirst = first;
        };
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        splitter = new QSplitter(Qt::Horizontal, this);
        splitter->setChildrenCollapsible(false);
        splitter->setObjectName(QStringLiteral("split"));
        layout->addWidget(splitter);
        for (int i = 0; i < 2; ++i) {
            auto* view = new ContainerPane(splitter);
            view->setObjectName(i == 0 ? QStringLiteral("left-pane")
                                       : QStringLiteral("right-pane"));
            auto* header = new ContainerHeader(view);
            view->setHorizontalHeader(header);
            QHeaderView* lines = view->verticalHeader();
            lines->hide();
            lines->setSectionResizeMode(QHeaderView::Fixed);
            lines->setMinimumSectionSize(1);
            view->setItemDelegate(new ContainerDelegate(model, view));
            view->setShowGrid(false);
            view->setCornerButtonEnabled(false);
            view->setTabKeyNavigation(false);
            view->setSelectionMode(QAbstractItemView::SingleSelection);
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
            view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
            view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
            view->setTextElideMode(Qt::ElideRight);
            view->setWordWrap(false);
            header->setStretchLastSection(true);
            header->setSectionsMovable(false);
            header->setSectionsClickable(false);
            header->setHighlightSections(false);
            header->setSectionResizeMode(QHeaderView::Interactive);
            // Last: with a model every setting above lays the pane out again.
            view->setModel(model);
            view->fontChanged = [this] { withoutRaising([this] { measureLines(); }); };
            // Not while the pane is still working its ranges out: it would go
            // on with its old height.
            view->rangesChanged = [this] { levelBars(); };
            views[i] = view;
        }
        // One selection for both panes.
        QItemSelectionModel* unused = views[1]->selectionModel();
        views[1]->setSelectionModel(views[0]->selectionModel());
        delete unused;
        // The panes scroll up and down together.
        for (int i = 0; i < 2; ++i) {
            QScrollBar* from = views[i]->verticalScrollBar();
            QScrollBar* to = views[1 - i]->verticalScrollBar();
            connect(from, &QScrollBar::valueChanged, to, [to](int value) {
                if (to->value() != value) to->setValue(value);
            });
        }
        connect(splitter, &QSplitter::splitterMoved, this,
                [this](int position, int) { split = position; });
        splitter->setStretchFactor(0, 0);
        splitter->setStretchFactor(1, 1);
        // After the panes' own handling: the new rows have their sections.
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { linesAdded(first, last); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { linesRemoved(); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { linesRemoved(); });
        connect(model, &QAbstractItemModel::columnsInserted, this, [this] {
            withoutRaising([this] {
                arrangePanes();
                measureLines();
            });
        });
        setFocusProxy(views[0]);
        setFocusPolicy(Qt::StrongFocus);
        measureLines();
        arrangePanes();
    }

    ~ContainerWidget() override {
        // The panes outlive this part of the container while they are taken
        // down; they must not call back into it.
        for (ContainerPane* view : views) {
            view->fontChanged = nullptr;
            view->rangesChanged = nullptr;
        }
    }

    IContainerModel* model;
    QSplitter* splitter;
    ContainerPane* views[2];
    std::size_t lastLeftColumn = 0;  // 0: no split bar, one pane
    int split = 0;
    bool splitApplied = false;

    // Objects added at the end reach the panes in one batch: before the
    // container is shown, or once the command that added them is done.
    void publishSoon() {
        if (publishPosted || !isVisible()) return;
        publishPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                publishPosted = false;
                handleAtEdge(this, [this] {
                    model->publish();
                    return true;
                });
            },
            Qt::QueuedConnection);
    }

    // Inside Qt's handlers and signals nothing may raise: a line measured
    // without memory keeps the height of one text line, and the notice
    // follows from the event loop.
    template <class F>
    void withoutRaising(F work) {
        try {
            work();
        } catch (const std::bad_alloc&) {
            reportOutOfMemoryLater(this);
        } catch (const IOutOfCollectionMemory&) {
            reportOutOfMemoryLater(this);
        }
    }

    void arrangePanes() {
        const int columns = model->columnCount({});
        const bool divided = lastLeftColumn > 0;
        for (int c = 0; c < columns; ++c) {
            const bool left = !divided || static_cast<std::size_t>(c) < lastLeftColumn;
            views[0]->setColumnHidden(c, !left);
            views[1]->setColumnHidden(c, left);
        }
        views[1]->setVisible(divided);
        if (!divided) views[0]->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        levelBars();
        views[0]->setVerticalScrollBarPolicy(divided ? Qt::ScrollBarAlwaysOff
                                                     : Qt::ScrollBarAsNeeded);
        views[1]->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        remeasureWidths();
        fitColumns();
        applySplit();
    }

    // Divided panes show a horizontal bar both or neither, so that their
    // lines stay level at the bottom: both when the columns of either are
    // wider than it. A pane's bar keeps its range while hidden.
    void levelBars() {
        if (lastLeftColumn == 0) return;
        const bool wanted = views[0]->horizontalScrollBar()->maximum() > 0 ||
                            views[1]->horizontalScrollBar()->maximum() > 0;
        const Qt::ScrollBarPolicy policy = wanted ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        // Each pane works its ranges out anew for its new height.
        for (ContainerPane* view : views)
            if (view->horizontalScrollBarPolicy() != policy)
                view->setHorizontalScrollBarPolicy(policy);
    }

    void applySplit() {
        // Before the container is shown its size is not the final one yet.
        if (lastLeftColumn == 0 || !isVisible() || splitter->width() <= 0) return;
        const int rest = std::max(1, splitter->width() - split - splitter->handleWidth());
        splitter->setSizes({split, rest});
        splitApplied = true;
        split = splitter->sizes().value(0, split);
    }

    int splitFor(const std::vector<IString>& texts) {
        QHeaderView* header = views[0]->horizontalHeader();
        int position = 2 * views[0]->frameWidth();
        const std::size_t columns = std::min(texts.size(), model->columns.size());
        for (std::size_t c = 0; c < columns; ++c) {
            const bool last = c + 1 == columns;
            const int text = widthOf(texts[c]) + (last ? 2 * textMargin() : fittedExtra());
            position = position + std::max(text, header->sectionSizeHint(static_cast<int>(c)));
        }
        return position;
    }

    int splitPosition() const {
        if (lastLeftColumn == 0) return 0;
        return splitApplied ? splitter->sizes().value(0, split) : split;
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (!splitApplied) applySplit();
    }
    void showEvent(QShowEvent* event) override {
        // The panes lay their lines out once, when they are first shown (a
        // modal frame has published them before it showed itself).
        withoutRaising([this] { model->publish(); });
        QWidget::showEvent(event);
        if (!splitApplied) applySplit();
    }

  private:
    bool publishPosted = false;
    int lineHeight = 1;       // one text line of a cell, in pixels
    int lineExtra = 1;        // what a line adds to its text: margins and the separator
    std::vector<int> widest;  // per column, the widest text measured
    // Per code page byte its advance; kUnknown until measured, kLineEnd for LF.
    static constexpr qreal kUnknown = -1, kLineEnd = -2;
    std::array<qreal, 256> advance{};
    bool widthsStale = false;  // a line went: the widest may have gone with it

    // A line's height from the number of text lines its tallest cell holds.
    // The panes keep a line's height in 20 bits: a text of a million lines
    // gets the tallest height they hold, and its cell shows it from the top.
    static constexpr qint64 kTallestLine = (1 << 20) - 1;
    int heightOf(int lines) const {
        return static_cast<int>(std::min(qint64{lines} * lineHeight + lineExtra, kTallestLine));
    }

    // The font's line height; every line's height again when it changed.
    void measureLines() {
        const QFontMetricsF metrics(views[0]->font());
        // The item style lays a cell's text out in lines of ascent plus
        // descent, without margins above or below.
        lineHeight = std::max(1, static_cast<int>(std::ceil(metrics.height())));
        lineExtra = 1;  // the horizontal separator
        advance.fill(kUnknown);
        advance['\n'] = kLineEnd;
        advance['\r'] = 0;
        // Every line gets the height of one text line ...
        for (ContainerPane* view : views)
            view->verticalHeader()->setDefaultSectionSize(heightOf(1));
        widest.assign(static_cast<std::size_t>(model->columnCount({})), 0);
        widthsStale = false;
        apply(measure(0, model->published(), nullptr));
        fitColumns();
    }

    struct TallLine {
        std::size_t row;
        int lines;
    };

    // What measuring some lines found: those that hold more than one text
    // line, in their order, and per column the widest text of a fitted
    // column.
    struct Measured {
        std::vector<TallLine> tall;
        std::vector<int> widths;
    };
    // Measured before the panes heard of the lines, from line pendingFirst on.
    std::optional<Measured> pending;
    std::size_t pendingFirst = 0;

    // Lines first..last - 1 (`inserted` for the one line first when given:
    // it is not in the container yet). Takes all the memory that measuring
    // needs; the panes know nothing of it yet.
    Measured measure(std::size_t first, std::size_t last, const IContainerObject* inserted) {
        Measured found;
        const std::size_t columns = model->columns.size();
        found.widths.assign(columns, 0);
        if (first >= last) return found;
        std::vector<char> fits(columns);
        for (std::size_t c = 0; c < columns; ++c) fits[c] = fitted(static_cast<int>(c));
        if (inserted) {
            measureSlice(first, last, fits, found.widths, found.tall,
                         [inserted](std::size_t) -> const IContainerObject& { return *inserted; });
        } else {
            measureSideBySide(first, last, fits, found);
        }
        return found;
    }

    // Rows that hold more than one text line get the height of their
    // tallest cell, and the fitted columns' widths grow to their texts.
    void apply(const Measured& found) {
        for (std::size_t c = 0; c < widest.size() && c < found.widths.size(); ++c)
            widest[c] = std::max(widest[c], found.widths[c]);
        // Lines by the thousand: the panes hear of the new heights once, at
        // the end, instead of line by line.
        const bool many = found.tall.size() > 64;
        for (ContainerPane* view : views) {
            view->verticalHeader()->setUpdatesEnabled(false);
            if (many) view->verticalHeader()->blockSignals(true);
        }
        for (const TallLine& line : found.tall) {
            for (ContainerPane* view : views)
                view->verticalHeader()->resizeSection(static_cast<int>(line.row),
                                                      heightOf(line.lines));
        }
        for (ContainerPane* view : views) {
            view->verticalHeader()->blockSignals(false);
            view->verticalHeader()->setUpdatesEnabled(true);
            if (many) view->linesResized();
        }
    }

    // Many rows are measured in slices side by side: the slices only read
    // the objects' texts and the table of advances, which is complete
    // before they start. Columns that make their texts (rather than hand
    // out the texts their objects keep) may do anything, so they are read
    // here alone.
    void measureSideBySide(std::size_t first, std::size_t last, const std::vector<char>& fits,
                           Measured& found) {
        constexpr std::size_t kSideBySide = 32768;
        const std::size_t count = last - first;
        bool fieldsOnly = true;
        for (const IContainerColumn& column : model->columns) fieldsOnly &= column.handsOut();
        const std::size_t slices = count >= kSideBySide && fieldsOnly ? IThreadsBeside(7) + 1 : 1;
        if (slices > 1) {
            for (unsigned byte = 0; byte < 256; ++byte)
                if (advance[byte] == kUnknown) measureAdvance(static_cast<unsigned char>(byte));
        }
        std::vector<std::vector<int>> widths(slices, std::vector<int>(found.widths.size(), 0));
        std::vector<std::vector<TallLine>> talls(slices);
        const auto objectAt = [this](std::size_t row) -> const IContainerObject& {
            return *model->at(row);
        };
        const auto work = [&](std::size_t slice) {
            const std::size_t from = first + count * slice / slices;
            const std::size_t to = first + count * (slice + 1) / slices;
            measureSlice(from, to, fits, widths[slice], talls[slice], objectAt);
        };
        IRunSideBySide(slices, work);
        std::size_t tallCount = 0;
        for (const std::vector<TallLine>& t : talls) tallCount += t.size();
        found.tall.reserve(tallCount);
        for (std::size_t slice = 0; slice < slices; ++slice) {
            for (std::size_t c = 0; c < found.widths.size(); ++c)
                found.widths[c] = std::max(found.widths[c], widths[slice][c]);
            found.tall.insert(found.tall.end(), talls[slice].begin(), talls[slice].end());
        }
    }

    // Each text is read once, for its lines and, in a fitted column, its
    // width.
    template <class ObjectAt>
    void measureSlice(std::size_t from, std::size_t to, const std::vector<char>& fits,
                      std::vector<int>& widths, std::vector<TallLine>& tall,
                      const ObjectAt& objectAt) {
        const std::size_t columns = model->columns.size();
        for (std::size_t row = from; row < to; ++row) {
            prefetchTexts(row, to, objectAt);
            const IContainerObject& object = objectAt(row);
            int lines = 1;
            for (std::size_t c = 0; c < columns; ++c) {
                const IContainerColumn& column = model->columns[c];
                if (fits[c]) {
                    IContainerModel::withText(column, object, [&](const IString& text) {
                        int textLines = 1;
                        widths[c] = std::max(widths[c], widthOf(text, textLines));
                        lines = std::max(lines, textLines);
                    });
                } else {
                    lines = std::max(lines, IContainerModel::withText(column, object, linesOf));
                }
            }
            if (lines > 1) tall.push_back({row, lines});
        }
    }

    // The objects' texts may lie anywhere in memory (a sorted list's notes
    // do): the texts a few rows ahead are asked for while this row is
    // measured, first where they are kept, then their bytes. Only where a
    // column hands out its texts; finding them reads nothing.
    template <class ObjectAt>
    void prefetchTexts(std::size_t row, std::size_t end, const ObjectAt& objectAt) const {
        constexpr std::size_t kAhead = 8;
        const auto eachText = [&](std::size_t at, auto touch) {
            const IContainerObject& object = objectAt(at);
            for (const IContainerColumn& column : model->columns)
                if (column.handsOut())
                    IContainerModel::withText(column, object, [&](const IString& text) {
                        touch(text);
                        return 0;
                    });
        };
        if (row + 2 * kAhead < end)
            eachText(row + 2 * kAhead, [](const IString& text) { __builtin_prefetch(&text); });
        if (row + kAhead < end)
            eachText(row + kAhead, [](const IString& text) { __builtin_prefetch(text.data()); });
    }

    // The panes have heard of lines first to last: they get what was
    // measured of them before (or, should nothing have been, are measured
    // now, keeping one text line's height when memory runs out).
    void linesAdded(int first, int last) {
        const auto from = static_cast<std::size_t>(first);
        const auto to = static_cast<std::size_t>(last) + 1;
        if (widthsStale) {
            widest.assign(widest.size(), 0);
            measureWidths(0, from);
            measureWidths(to, model->published());
            widthsStale = false;
        }
        if (pending && pendingFirst == from) {
            apply(*pending);
        } else {
            withoutRaising([&] { apply(measure(from, to, nullptr)); });
        }
        pending.reset();
        fitColumns();
    }

    // A line that went may have held the widest text: measured again when
    // lines come next, or at once while there are few.
    void linesRemoved() {
        widthsStale = true;
        if (model->published() <= 1000) {
            remeasureWidths();
            fitColumns();
        }
    }

    void remeasureWidths() {
        widest.assign(static_cast<std::size_t>(model->columnCount({})), 0);
        measureWidths(0, model->published());
        widthsStale = false;
    }

    bool fitted(int column) const {
        // Every column but the last of its pane fits its widest text; the
        // last takes the rest of the pane.
        for (const ContainerPane* view : views) {
            if (view->isColumnHidden(column)) continue;
            for (int c = column + 1; c < model->columnCount({}); ++c)
                if (!view->isColumnHidden(c)) return true;
        }
        return false;
    }

    qreal measureAdvance(unsigned char byte) {
        const QFontMetricsF metrics(views[0]->font());
        return advance[byte] =
                   metrics.horizontalAdvance(QChar(static_cast<char16_t>(cp850::toUnicode(byte))));
    }

    // The width of a text's widest line from the advances of its characters:
    // short texts of digits and dates have no kerning worth shaping for.
    // `lines` is how many lines it has.
    int widthOf(const IString& text, int& lines) {
        qreal widest = 0, line = 0;
        lines = 1;
        for (char c : text.view()) {
            const auto byte = static_cast<unsigned char>(c);
            qreal a = advance[byte];
            if (a < 0) {
                if (a == kLineEnd) {
                    widest = std::max(widest, line);
                    line = 0;
                    ++lines;
                    continue;
                }
                a = measureAdvance(byte);
            }
            line += a;
        }
        return static_cast<int>(std::ceil(std::max(widest, line)));
    }
    int widthOf(const IString& text) {
        int lines = 1;
        return widthOf(text, lines);
    }

    void widen(int c, const IContainerObject& object) {
        int& w = widest[static_cast<std::size_t>(c)];
        w = std::max(w,
                     IContainerModel::withText(model->columns[static_cast<std::size_t>(c)], object,
                                               [this](const IString& t) { return widthOf(t); }));
    }

    void measureWidths(std::size_t first, std::size_t last) {
        for (int c = 0; c < model->columnCount({}); ++c) {
            if (!fitted(c)) continue;
            for (std::size_t row = first; row < last; ++row) widen(c, *model->at(row));
        }
    }

    // A cell's text margin on either side, as the cells are drawn.
    int textMargin() const {
        return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, views[0]) + 1;
    }
    // What a fitted column adds to its widest text: text margins on both
    // sides, the separator and a pixel of room for what the advances do not
    // count.
    int fittedExtra() const { return 2 * textMargin() + 4; }

    void fitColumns() {
        for (ContainerPane* view : views) {
            QHeaderView* header = view->horizontalHeader();
            for (int c = 0; c < model->columnCount({}); ++c) {
                if (view->isColumnHidden(c) || !fitted(c)) continue;
                const int text = widest[static_cast<std::size_t>(c)] + fittedExtra();
                const int width = std::max(text, header->sectionSizeHint(c));
                if (header->sectionSize(c) != width) header->resizeSection(c, width);
            }
        }
    }
};

}  // namespace

void vlx::publishContainers(QWidget* frame) {
    if (!frame) return;
    for (QWidget* child : frame->findChildren<QWidget*>())
        if (auto* container = dynamic_cast<ContainerWidget*>(child)) container->model->publish();
}

namespace {

QWidget* newContainer(int id, IWindow* parent) {
    auto* widget = new ContainerWidget(hostFor(parent, "container"));
    nameControl(widget, id);
    return widget;
}

ContainerWidget* containerOf(const IWindow* window) {
    return dynamic_cast<ContainerWidget*>(window->widget());
}

QItemSelectionModel* selectionOf(ContainerWidget* w) {
    return w->views[0]->selectionModel();
}

}  // namespace

IContainerControl::IContainerControl(int id, IWindow* parent, IWindow* owner)
    : IControl(newContainer(id, parent), true) {
    if (owner && owner != parent) IWindowPrivate::setOwner(this, owner);
}

IContainerControl::~IContainerControl() {
    if (IContainerModel* m = model()) m->clear();
}

IContainerModel* IContainerControl::model() const {
    ContainerWidget* w = containerOf(this);
    return w ? w->model : nullptr;
}

IContainerControl& IContainerControl::addColumn(const IContainerColumn& column) {
    if (IContainerModel* m = model()) m->addColumn(column);
    return *this;
}

std::size_t IContainerControl::columnCount() const {
    IContainerModel* m = model();
    return m ? m->columns.size() : 0;
}

IContainerControl& IContainerControl::showDetailsView() {
    if (ContainerWidget* w = containerOf(this)) {
        for (QTableView* view : w->views) view->horizontalHeader()->show();
    }
    return *this;
}

IContainerControl& IContainerControl::showTitleSeparator(bool show) {
    if (ContainerWidget* w = containerOf(this)) {
        for (QTableView* view : w->views) {
            static_cast<ContainerHeader*>(view->horizontalHeader())->titleSeparator = show;
            view->horizontalHeader()->viewport()->update();
        }
    }
    return *this;
}

bool IContainerControl::hasTitleSeparator() const {
    ContainerWidget* w = containerOf(this);
    return w && static_cast<ContainerHeader*>(w->views[0]->horizontalHeader())->titleSeparator;
}

IContainerControl& IContainerControl::setDetailsViewSplit(std::size_t lastLeftColumn,
                                                          int position) {
    if (ContainerWidget* w = containerOf(this)) {
        w->lastLeftColumn = lastLeftColumn;
        w->split = std::max(0, position);
        w->splitApplied = false;
        w->arrangePanes();
    }
    return *this;
}

int IContainerControl::detailsViewSplit() const {
    ContainerWidget* w = containerOf(this);
    return w ? w->splitPosition() : 0;
}

int IContainerControl::detailsViewSplitFor(const std::vector<IString>& texts) const {
    ContainerWidget* w = containerOf(this);
    return w ? w->splitFor(texts) : 0;
}

IContainerControl& IContainerControl::addObject(IContainerObject* object) {
    IContainerModel* m = model();
    if (!m) {
        delete object;
        throw IInvalidRequest("container is gone");
    }
    if (m->heldElsewhere(object)) throw IInvalidRequest("object is in another container");
    if (m->find(object) == IContainerModel::npos) m->append(object);
    return *this;
}

IContainerControl& IContainerControl::addObjects(const std::vector<IContainerObject*>& objects) {
    IContainerModel* m = model();
    if (!m) {
        for (IContainerObject* object : objects) delete object;
        throw IInvalidRequest("container is gone");
    }
    m->appendAll(objects);
    return *this;
}

IContainerControl& IContainerControl::addObjectAfter(IContainerObject* object,
                                                     IContainerObject* after) {
    IContainerModel* m = model();
    if (!m) {
        delete object;
        throw IInvalidRequest("container is gone");
    }
    if (m->heldElsewhere(object)) throw IInvalidRequest("object is in another container");
    if (m->find(object) != IContainerModel::npos) return *this;
    const std::size_t at = m->find(after);
    if (at == IContainerModel::npos || at + 1 == m->count())
        m->append(object);
    else
        m->insert(at + 1, object);
    return *this;
}

IContainerControl& IContainerControl::reserveObjects(std::size_t count) {
    if (IContainerModel* m = model()) m->reserve(count);
    return *this;
}

IContainerControl& IContainerControl::removeObject(IContainerObject* object) {
    ContainerWidget* w = containerOf(this);
    if (!w) return *this;
    IContainerModel* m = w->model;
    const std::size_t at = m->find(object);
    if (at == IContainerModel::npos) return *this;
    m->publish();
    // The panes move the selection to a neighbour of a removed line; the
    // container's selection stays where it was, or goes with the object.
    QItemSelectionModel* selection = selectionOf(w);
    IContainerObject* keep = nullptr;
    for (IContainerObject* selected : selectedObjects())
        if (selected != object) keep = selected;
    m->removeAt(at);
    if (keep) {
        const std::size_t row = m->find(keep);
        const QItemSelection line(m->index(static_cast<int>(row), 0),
                                  m->index(static_cast<int>(row), m->columnCount({}) - 1));
        selection->select(line, QItemSelectionModel::ClearAndSelect);
    } else {
        selection->clearSelection();
    }
    return *this;
}

IContainerControl& IContainerControl::deleteAllObjects() {
    if (IContainerModel* m = model()) m->clear();
    return *this;
}

std::size_t IContainerControl::objectCount() const {
    IContainerModel* m = model();
    return m ? m->count() : 0;
}

IContainerObject* IContainerControl::objectAtPosition(std::size_t position) const {
    IContainerModel* m = model();
    if (!m || position < 1 || position > m->count())
        throw IPositionInvalidException("IContainerControl::objectAtPosition");
    return m->at(position - 1);
}

std::size_t IContainerControl::positionOf(const IContainerObject* object) const {
    IContainerModel* m = model();
    if (!m) return 0;
    const std::size_t at = m->find(object);
    return at == IContainerModel::npos ? 0 : at + 1;
}

bool IContainerControl::isSelected(const IContainerObject* object) const {
    ContainerWidget* w = containerOf(this);
    if (!w) return false;
    const std::size_t at = w->model->find(object);
    // An object not yet published has never been selected.
    if (at == IContainerModel::npos || at >= w->model->published()) return false;
    return selectionOf(w)->isRowSelected(static_cast<int>(at), {});
}

IContainerControl& IContainerControl::setSelected(IContainerObject* object, bool selected) {
    ContainerWidget* w = containerOf(this);
    if (!w) return *this;
    const std::size_t at = w->model->find(object);
    if (at == IContainerModel::npos) return *this;
    w->model->publish();
    QItemSelectionModel* selection = selectionOf(w);
    const int row = static_cast<int>(at);
    if (selected) {
        // The current cell goes to the line too, in the column of the pane
        // that has the focus, so the arrow keys go on from there.
        ContainerPane* pane = w->views[1]->hasFocus() ? w->views[1] : w->views[0];
        const int column = std::max(0, pane->firstShownColumn());
        selection->setCurrentIndex(w->model->index(row, column),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selection->select(w->model->index(row, 0),
                          QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    return *this;
}

std::vector<IContainerObject*> IContainerControl::selectedObjects() const {
    std::vector<IContainerObject*> out;
    ContainerWidget* w = containerOf(this);
    if (!w) return out;
    std::vector<int> rows;
    for (const QModelIndex& index : selectionOf(w)->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    for (int row : rows) out.push_back(w->model->at(static_cast<std::size_t>(row)));
    return out;
}

IString IContainerControl::cellText(std::size_t position, std::size_t column) const {
    IContainerModel* m = model();
    if (!m || column < 1 || column > m->columns.size())
        throw IPositionInvalidException("IContainerControl::cellText");
    return m->columns[column - 1].textOf(*objectAtPosition(position));
}
