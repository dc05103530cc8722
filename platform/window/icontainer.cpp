#include "platform/window/icontainer.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "platform/core/iexception.h"
#include "platform/window/windowprivate.h"

using namespace vlx;

IContainerObject::~IContainerObject() = default;

// The objects and columns of one container; both panes show it.
class IContainerModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    std::vector<IContainerColumn> columns;
    std::vector<std::unique_ptr<IContainerObject>> objects;

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(objects.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount({}) || index.column() >= columnCount({}))
            return {};
        const IContainerColumn& column = columns[static_cast<std::size_t>(index.column())];
        switch (role) {
            case Qt::DisplayRole: {
                IString text = column.textOf(*objects[static_cast<std::size_t>(index.row())]);
                // Remarks hold CR LF; the view breaks lines at LF.
                text.change("\r\n", "\n");
                text.remove('\r');
                return toQt(text);
            }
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

    std::size_t indexOf(const IContainerObject* object) const {
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i].get() == object) return i;
        return objects.size();
    }

    void insert(std::size_t at, IContainerObject* object) {
        const int row = static_cast<int>(at);
        beginInsertRows({}, row, row);
        objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(at),
                       std::unique_ptr<IContainerObject>(object));
        endInsertRows();
    }

    void removeAt(std::size_t at) {
        const int row = static_cast<int>(at);
        beginRemoveRows({}, row, row);
        std::unique_ptr<IContainerObject> gone = std::move(objects[at]);
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(at));
        endRemoveRows();
    }

    void clear() {
        beginResetModel();
        objects.clear();
        endResetModel();
    }

    void addColumn(const IContainerColumn& column) {
        const int at = static_cast<int>(columns.size());
        beginInsertColumns({}, at, at);
        columns.push_back(column);
        endInsertColumns();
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
};

namespace {

// Draws the columns' separators, and gives every cell of a line the height
// of the line's tallest cell: the two panes measure different columns but
// must keep their lines level.
class ContainerDelegate : public QStyledItemDelegate {
  public:
    ContainerDelegate(IContainerModel* model, QObject* parent)
        : QStyledItemDelegate(parent), model(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const std::size_t column = static_cast<std::size_t>(index.column());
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

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize own = QStyledItemDelegate::sizeHint(option, index);
        int height = own.height();
        for (int c = 0; c < model->columnCount({}); ++c) {
            if (c == index.column()) continue;
            height = std::max(
                height, QStyledItemDelegate::sizeHint(option, index.siblingAtColumn(c)).height());
        }
        return {own.width() + 4, height + 1};  // room for the separators
    }

  private:
    IContainerModel* model;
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

class ContainerWidget : public QWidget {
  public:
    explicit ContainerWidget(QWidget* parent) : QWidget(parent) {
        model = new IContainerModel(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        splitter = new QSplitter(Qt::Horizontal, this);
        splitter->setChildrenCollapsible(false);
        splitter->setObjectName(QStringLiteral("split"));
        layout->addWidget(splitter);
        for (int i = 0; i < 2; ++i) {
            auto* view = new QTreeView(splitter);
            view->setObjectName(i == 0 ? QStringLiteral("left-pane")
                                       : QStringLiteral("right-pane"));
            auto* header = new ContainerHeader(view);
            view->setHeader(header);
            view->setModel(model);
            view->setItemDelegate(new ContainerDelegate(model, view));
            view->setRootIsDecorated(false);
            view->setItemsExpandable(false);
            view->setUniformRowHeights(false);
            view->setAllColumnsShowFocus(true);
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
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { fitColumns(); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { fitColumns(); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { fitColumns(); });
        connect(model, &QAbstractItemModel::columnsInserted, this, [this] { arrangePanes(); });
        setFocusProxy(views[0]);
        setFocusPolicy(Qt::StrongFocus);
        arrangePanes();
    }

    IContainerModel* model;
    QSplitter* splitter;
    QTreeView* views[2];
    std::size_t lastLeftColumn = 0;  // 0: no split bar, one pane
    int split = 0;
    bool splitApplied = false;

    void arrangePanes() {
        const int columns = model->columnCount({});
        const bool divided = lastLeftColumn > 0;
        for (int c = 0; c < columns; ++c) {
            const bool left = !divided || static_cast<std::size_t>(c) < lastLeftColumn;
            views[0]->setColumnHidden(c, !left);
            views[1]->setColumnHidden(c, left);
        }
        views[1]->setVisible(divided);
        // Equal horizontal bars keep both panes' lines level at the bottom.
        const Qt::ScrollBarPolicy across = divided ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
        views[0]->setHorizontalScrollBarPolicy(across);
        views[1]->setHorizontalScrollBarPolicy(across);
        views[0]->setVerticalScrollBarPolicy(divided ? Qt::ScrollBarAlwaysOff
                                                     : Qt::ScrollBarAsNeeded);
        views[1]->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // A line's height depends on every column, and a view keeps the
        // heights it measured before a column came.
        for (QTreeView* view : views) view->doItemsLayout();
        fitColumns();
        applySplit();
    }

    // Every column but the last of its pane fits its widest text; the last
    // takes the rest of the pane.
    void fitColumns() {
        const int columns = model->columnCount({});
        for (QTreeView* view : views) {
            int last = -1;
            for (int c = 0; c < columns; ++c)
                if (!view->isColumnHidden(c)) last = c;
            for (int c = 0; c < columns; ++c) {
                if (view->isColumnHidden(c) || c == last) continue;
                view->resizeColumnToContents(c);
            }
        }
    }

    void applySplit() {
        // Before the container is shown its size is not the final one yet.
        if (lastLeftColumn == 0 || !isVisible() || splitter->width() <= 0) return;
        const int rest = std::max(1, splitter->width() - split - splitter->handleWidth());
        splitter->setSizes({split, rest});
        splitApplied = true;
        split = splitter->sizes().value(0, split);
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
        QWidget::showEvent(event);
        if (!splitApplied) applySplit();
    }
};

QWidget* newContainer(int id, IWindow* parent) {
    auto* widget = new ContainerWidget(hostFor(parent, "container"));
    nameControl(widget, id);
    return widget;
}

ContainerWidget* containerOf(const IWindow* window) {
    return dynamic_cast<ContainerWidget*>(window->widget());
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
        for (QTreeView* view : w->views) view->header()->show();
    }
    return *this;
}

IContainerControl& IContainerControl::showTitleSeparator(bool show) {
    if (ContainerWidget* w = containerOf(this)) {
        for (QTreeView* view : w->views) {
            static_cast<ContainerHeader*>(view->header())->titleSeparator = show;
            view->header()->viewport()->update();
        }
    }
    return *this;
}

bool IContainerControl::hasTitleSeparator() const {
    ContainerWidget* w = containerOf(this);
    return w && static_cast<ContainerHeader*>(w->views[0]->header())->titleSeparator;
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

IContainerControl& IContainerControl::addObject(IContainerObject* object) {
    IContainerModel* m = model();
    if (!m) {
        delete object;
        throw IInvalidRequest("container is gone");
    }
    if (m->indexOf(object) == m->objects.size()) m->insert(m->objects.size(), object);
    return *this;
}

IContainerControl& IContainerControl::addObjectAfter(IContainerObject* object,
                                                     IContainerObject* after) {
    IContainerModel* m = model();
    if (!m) {
        delete object;
        throw IInvalidRequest("container is gone");
    }
    if (m->indexOf(object) != m->objects.size()) return *this;
    const std::size_t at = m->indexOf(after);
    m->insert(at == m->objects.size() ? at : at + 1, object);
    return *this;
}

IContainerControl& IContainerControl::removeObject(IContainerObject* object) {
    IContainerModel* m = model();
    if (!m) return *this;
    const std::size_t at = m->indexOf(object);
    if (at < m->objects.size()) m->removeAt(at);
    return *this;
}

IContainerControl& IContainerControl::deleteAllObjects() {
    if (IContainerModel* m = model()) m->clear();
    return *this;
}

std::size_t IContainerControl::objectCount() const {
    IContainerModel* m = model();
    return m ? m->objects.size() : 0;
}

IContainerObject* IContainerControl::objectAtPosition(std::size_t position) const {
    IContainerModel* m = model();
    if (!m || position < 1 || position > m->objects.size())
        throw IPositionInvalidException("IContainerControl::objectAtPosition");
    return m->objects[position - 1].get();
}

std::size_t IContainerControl::positionOf(const IContainerObject* object) const {
    IContainerModel* m = model();
    if (!m) return 0;
    const std::size_t at = m->indexOf(object);
    return at < m->objects.size() ? at + 1 : 0;
}

bool IContainerControl::isSelected(const IContainerObject* object) const {
    ContainerWidget* w = containerOf(this);
    if (!w) return false;
    const std::size_t at = w->model->indexOf(object);
    if (at >= w->model->objects.size()) return false;
    return w->views[0]->selectionModel()->isRowSelected(static_cast<int>(at), {});
}

IContainerControl& IContainerControl::setSelected(IContainerObject* object, bool selected) {
    ContainerWidget* w = containerOf(this);
    if (!w) return *this;
    const std::size_t at = w->model->indexOf(object);
    if (at >= w->model->objects.size()) return *this;
    QItemSelectionModel* selection = w->views[0]->selectionModel();
    const QModelIndex index = w->model->index(static_cast<int>(at), 0);
    if (selected)
        selection->setCurrentIndex(index,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selection->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return *this;
}

IString IContainerControl::cellText(std::size_t position, std::size_t column) const {
    IContainerModel* m = model();
    if (!m || column < 1 || column > m->columns.size())
        throw IPositionInvalidException("IContainerControl::cellText");
    return m->columns[column - 1].textOf(*objectAtPosition(position));
}
