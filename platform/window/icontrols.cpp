#include "platform/window/icontrols.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QValidator>
#include <optional>

#include "platform/core/iexception.h"
#include "platform/window/windowprivate.h"

using namespace vlx;

namespace {

// Refuses what code page 850 cannot hold, instead of replacing it later.
class CodePageValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return fitsCodePage(input) ? Acceptable : Invalid;
    }
};

class CheckBox : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;
    bool autoCheck = true;

  protected:
    // A box without the auto-check style leaves its state to the program.
    void nextCheckState() override {
        if (autoCheck) QCheckBox::nextCheckState();
    }
};

// A template's group box has its title on the frame's top line, so the
// controls placed inside its rectangle keep the room their coordinates give
// them (Qt's own box puts the title above the line, a text height lower).
class GroupBox : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics fm = fontMetrics();
        const QString text = title();
        // Drawn here: the style's group frame would add its own title band.
        const QColor window = palette().color(QPalette::Window);
        const QRectF frame =
            QRectF(rect().adjusted(0, text.isEmpty() ? 0 : fm.height() / 2, -1, -1))
                .translated(0.5, 0.5);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(window.darker(isEnabled() ? 140 : 120));
        painter.setBrush(window.darker(104));
        painter.drawRoundedRect(frame, 2, 2);
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (text.isEmpty()) return;
        QString shown = text;
        shown.remove(u'&');
        const int pad = 2;
        const QRect place(fm.averageCharWidth(), 0, fm.horizontalAdvance(shown) + 2 * pad,
                          fm.height());
        // The line is broken for the title; below it the box's own fill stays.
        painter.fillRect(QRect(place.x(), 0, place.width(), fm.height() / 2 + 1), window);
        painter.fillRect(QRect(place.x(), fm.height() / 2 + 1, place.width(), 1),
                         window.darker(104));
        style()->drawItemText(&painter, place, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), text, QPalette::WindowText);
    }
};

class ListBox : public QListWidget {
  public:
    using QListWidget::QListWidget;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            currentRow() >= 0) {
            notifyControl(this, true);
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

// A multi-line field that keeps to the code page and, when set, a limit in
// the program's bytes (a line break counts as CR LF).
class MultiLineEdit : public QPlainTextEdit {
  public:
    explicit MultiLineEdit(QWidget* parent) : QPlainTextEdit(parent) {
        connect(this, &QPlainTextEdit::textChanged, this, [this] { check(); });
    }
    std::size_t limit = 0;  // 0: none

  private:
    QString good;
    bool checking = false;
    std::size_t bytes(const QString& text) const {
        return static_cast<std::size_t>(text.size() + text.count(u'\n'));
    }
    void check() {
        if (checking) return;
        QString now = toPlainText();
        if (fitsCodePage(now) && (limit == 0 || bytes(now) <= limit)) {
            good = now;
            return;
        }
        checking = true;
        int pos = textCursor().position() - static_cast<int>(now.size() - good.size());
        setPlainText(good);
        QTextCursor c = textCursor();
        c.setPosition(std::clamp(pos, 0, static_cast<int>(good.size())));
        setTextCursor(c);
        checking = false;
        QApplication::beep();
    }
};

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

Qt::Alignment alignmentOf(std::uint32_t style, Qt::Alignment vertical) {
    Qt::Alignment a;
    if (style & res::AlignRight)
        a |= Qt::AlignRight;
    else if (style & res::AlignCenter)
        a |= Qt::AlignHCenter;
    else
        a |= Qt::AlignLeft;
    if (style & res::AlignVCenter)
        a |= Qt::AlignVCenter;
    else if (style & res::AlignTop)
        a |= Qt::AlignTop;
    else
        a |= vertical;
    return a;
}

void connectButton(QAbstractButton* button) {
    QObject::connect(button, &QAbstractButton::clicked, button, [button] {
        IFrameWindow* frame = frameOf(button);
        if (!frame) return;
        int id = button->property(idProperty).toInt();
        IFramePrivate::of(frame)->deliver(id, false, ICommandEvent::pushButton);
    });
}

}  // namespace

class IPresentationSpacePrivate {
  public:
    QPainter* painter;
    int height;  // of the control, for the lower-left origin
    QColor foreground, background;
    QFont font;
    static IPresentationSpace make(IPresentationSpacePrivate* d) { return IPresentationSpace(d); }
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
        if (fm.horizontalAdvance(text.left(end)) > width) break;
        int next = end;
        while (next < n && text[next] == u' ') ++next;
        fitted = next;
        i = next;
    }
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
        offerEvent(list, [&](IWindow* target) {
            IListBoxSizeEvent e(target, lineHeight);
            if (!IWindowPrivate::dispatch(target, e)) return false;
            size = QSize(e.itemSize().width, e.itemSize().height);
            return true;
        });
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
            done = offerEvent(list, [&](IWindow* target) {
                DrawItemPhase e(target, box, index.row(), rect, selected, space, phase);
                return IWindowPrivate::dispatch(target, e);
            });
            if (done) break;
        }
        painter->restore();
        if (!done) QStyledItemDelegate::paint(painter, option, index);
    }
};

}  // namespace

IColor IPresentationSpace::color() const {
    return fromQt(d_->foreground);
}
IColor IPresentationSpace::backColor() const {
    return fromQt(d_->background);
}

IPresentationSpace& IPresentationSpace::setColor(IColor c) {
    d_->foreground = vlx::toQt(c);
    return *this;
}

IPresentationSpace& IPresentationSpace::setBackColor(IColor c) {
    d_->background = vlx::toQt(c);
    return *this;
}

int IPresentationSpace::drawText(const IString& text, const IRectangle& rect, unsigned flags) {
    QPainter* p = d_->painter;
    const QRect r = d_->toQt(rect);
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
    p->setClipRect(r, Qt::IntersectClip);
    p->setPen(d_->foreground);
    p->setFont(d_->font);
    int drawn = static_cast<int>(t.size());
    QString line = t;
    if (flags & DT_WORDBREAK) {
        drawn = fitOnLine(t, QFontMetrics(d_->font), r.width());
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
    p->setPen(QPen(d_->foreground, 0));
    p->drawLine(QPoint(from.x, d_->height - 1 - from.y), QPoint(to.x, d_->height - 1 - to.y));
    p->restore();
    return *this;
}

int IPresentationSpace::lineHeight() const {
    return QFontMetrics(d_->font).lineSpacing();
}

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

namespace vlx {

bool notifyControl(QWidget* control, bool enter) {
    IWindow* window = IWindow::fromWidget(control);
    int id = control->property(idProperty).toInt();
    return offerEvent(control, [&](IWindow* target) {
        SelectionEvent e(target, id, window, enter);
        return IWindowPrivate::dispatch(target, e);
    });
}

QWidget* createControl(const res::ControlTemplate& ct, QWidget* parent) {
    using res::ControlKind;
    const IString text = ct.text ? IString(ct.text) : IString();
    const Qt::FocusPolicy focus = (ct.style & res::TabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    switch (ct.kind) {
        case ControlKind::StaticText: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            // Static texts show "~" as the mnemonic mark; there is no key to it.
            IString plain = text;
            plain.remove('~');
            label->setText(toQt(plain));
            label->setAlignment(alignmentOf(ct.style, Qt::AlignTop));
            label->setWordWrap(ct.style & res::WordWrap);
            return label;
        }
        case ControlKind::EntryField: {
            auto* edit = new QLineEdit(parent);
            edit->setValidator(new CodePageValidator(edit));
            edit->setMaxLength(32);
            edit->setText(toQt(text));
            edit->setFrame(true);
            edit->setAlignment(alignmentOf(ct.style, Qt::AlignVCenter) & Qt::AlignHorizontal_Mask);
            edit->setFocusPolicy(focus);
            edit->setTextMargins(0, 0, 0, 0);
            return edit;
        }
        case ControlKind::MultiLineEntryField: {
            auto* mle = new MultiLineEdit(parent);
            IString t = text;
            t.change("\r\n", "\n");
            mle->setPlainText(toQt(t));
            mle->setLineWrapMode((ct.style & res::WordWrap) ? QPlainTextEdit::WidgetWidth
                                                            : QPlainTextEdit::NoWrap);
            mle->setHorizontalScrollBarPolicy((ct.style & res::HScroll) ? Qt::ScrollBarAsNeeded
                                                                        : Qt::ScrollBarAlwaysOff);
            mle->setVerticalScrollBarPolicy((ct.style & res::VScroll) ? Qt::ScrollBarAsNeeded
                                                                      : Qt::ScrollBarAlwaysOff);
            mle->setTabChangesFocus(true);
            mle->setFocusPolicy(focus);
            return mle;
        }
        case ControlKind::CheckBox: {
            auto* box = new CheckBox(mnemonicText(text), parent);
            box->autoCheck = (ct.style & res::AutoCheck) != 0;
            box->setFocusPolicy(focus);
            QObject::connect(box, &QAbstractButton::clicked, box,
                             [box] { notifyControl(box, false); });
            return box;
        }
        case ControlKind::PushButton: {
            auto* button = new QPushButton(mnemonicText(text), parent);
            button->setAutoDefault(false);
            button->setDefault(false);
            button->setFocusPolicy(focus);
            connectButton(button);
            return button;
        }
        case ControlKind::GroupBox: {
            auto* box = new GroupBox(mnemonicText(text), parent);
            box->setFocusPolicy(Qt::NoFocus);
            return box;
        }
        case ControlKind::ListBox: {
            auto* list = new ListBox(parent);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setFocusPolicy(focus);
            list->setUniformItemSizes(true);
            QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list] {
                if (!list->property("vorelandixQuiet").toBool()) notifyControl(list, false);
            });
            QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                             [list](QListWidgetItem*) { notifyControl(list, true); });
            return list;
        }
        case ControlKind::VerticalScrollBar:
        case ControlKind::HorizontalScrollBar: {
            auto* bar = new QScrollBar(
                ct.kind == ControlKind::VerticalScrollBar ? Qt::Vertical : Qt::Horizontal, parent);
            bar->setFocusPolicy(focus);
            bar->setRange(0, 0);
            connectScrollBar(bar);
            return bar;
        }
        case ControlKind::Icon: {
            auto* label = new QLabel(parent);
            QPixmap pixmap(QStringLiteral(":/icons/%1.png").arg(ct.iconId));
            label->setPixmap(pixmap);
            label->setAlignment(Qt::AlignCenter);
            return label;
        }
    }
    return nullptr;
}

}  // namespace vlx

namespace {

QWidget* findControl(int id, IWindow* parent) {
    QWidget* top = parent ? parent->widget() : nullptr;
    if (!top) throw IInvalidRequest("control " + std::to_string(id) + " has no parent window");
    const QList<QWidget*> children = top->findChildren<QWidget*>();
    for (QWidget* child : children) {
        QVariant v = child->property(idProperty);
        if (v.isValid() && v.toInt() == id) return child;
    }
    throw IInvalidRequest("no control with id " + std::to_string(id));
}

template <class W>
W* as(const IWindow* window) {
    return qobject_cast<W*>(window->widget());
}

template <class W>
QWidget* findControlOf(int id, IWindow* parent, const char* kind) {
    QWidget* w = findControl(id, parent);
    if (!qobject_cast<W*>(w))
        throw IInvalidRequest("control " + std::to_string(id) + " is not " + kind);
    return w;
}

// The list widget of `box` once `index` is one of its lines (or, with
// `orEnd`, the place after the last); raises otherwise.
QListWidget* listAt(const IWindow* box, int index, const char* where, bool orEnd = false) {
    auto* l = as<QListWidget>(box);
    const int count = l ? l->count() : 0;
    if (index < 0 || index > count || (index == count && !orEnd))
        throw IPositionInvalidException(where);
    return l;
}

// Blocks the list's own selection notices while the layer edits it.
struct Quiet {
    QListWidget* list;
    explicit Quiet(QListWidget* l) : list(l) { list->setProperty("vorelandixQuiet", true); }
    ~Quiet() { list->setProperty("vorelandixQuiet", false); }
};

}  // namespace

IControl::IControl(int id, IWindow* parent) : IWindow(findControl(id, parent), false) {}

IStaticText::IStaticText(int id, IWindow* parent)
    : IControl(findControlOf<QLabel>(id, parent, "a static text"), false) {}

IGroupBox::IGroupBox(int id, IWindow* parent)
    : IControl(findControlOf<QGroupBox>(id, parent, "a group box"), false) {}

IEntryField::IEntryField(int id, IWindow* parent)
    : IControl(findControlOf<QLineEdit>(id, parent, "an entry field"), false) {}

IEntryField& IEntryField::setLimit(std::size_t limit) {
    if (auto* e = as<QLineEdit>(this))
        e->setMaxLength(static_cast<int>(std::min<std::size_t>(limit, 32767)));
    return *this;
}

std::size_t IEntryField::limit() const {
    auto* e = as<QLineEdit>(this);
    return e ? static_cast<std::size_t>(e->maxLength()) : 0;
}

IEntryField& IEntryField::enablePasswordEcho(bool on) {
    if (auto* e = as<QLineEdit>(this)) e->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    return *this;
}

IEntryField& IEntryField::selectAll() {
    if (auto* e = as<QLineEdit>(this)) e->selectAll();
    return *this;
}

IMultiLineEdit::IMultiLineEdit(int id, IWindow* parent)
    : IControl(findControlOf<QPlainTextEdit>(id, parent, "a multi-line field"), false) {}

IMultiLineEdit& IMultiLineEdit::setLimit(std::size_t limit) {
    if (auto* e = dynamic_cast<MultiLineEdit*>(widget())) e->limit = limit;
    return *this;
}

ICheckBox::ICheckBox(int id, IWindow* parent)
    : IControl(findControlOf<QCheckBox>(id, parent, "a check box"), false) {}

bool ICheckBox::isSelected() const {
    auto* b = as<QCheckBox>(this);
    return b && b->isChecked();
}

ICheckBox& ICheckBox::select(bool selected) {
    if (auto* b = as<QCheckBox>(this)) b->setChecked(selected);
    return *this;
}

IPushButton::IPushButton(int id, IWindow* parent)
    : IControl(findControlOf<QPushButton>(id, parent, "a push button"), false) {}

namespace {
QWidget* newButton(int id, IWindow* parent, const IString& text) {
    QWidget* host = parent ? parent->widget() : nullptr;
    if (!host) throw IInvalidRequest("push button without a parent window");
    if (auto* fw = dynamic_cast<FrameWidget*>(host)) host = fw->geometry.clientArea();
    // The place counts from the host's settled height, children moved first.
    const int hostHeight = FrameGeometry::heightCountedFrom(host);
    auto* button = new QPushButton(mnemonicText(text), host);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setObjectName(QStringLiteral("ctl-%1").arg(id));
    IWindowPrivate::setId(button, id);
    button->resize(button->sizeHint());
    button->move(0, hostHeight - button->height());
    connectButton(button);
    button->show();
    return button;
}
}  // namespace

IPushButton::IPushButton(int id, IWindow* parent, const IString& text)
    : IControl(newButton(id, parent, text), true) {}

IPushButton& IPushButton::click() {
    if (auto* b = as<QPushButton>(this)) b->click();
    return *this;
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
    listAt(this, index, "IListBox::setItemText")->item(index)->setText(toQt(text));
    return *this;
}

IListBox& IListBox::remove(int index) {
    auto* l = listAt(this, index, "IListBox::remove");
    Quiet q(l);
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
    const auto items = l->selectedItems();
    return items.isEmpty() ? notFound : l->row(items.first());
}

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
    QAbstractItemDelegate* old = l->itemDelegate();
    if (on)
        l->setItemDelegate(new DrawItemDelegate(l));
    else
        l->setItemDelegate(new QStyledItemDelegate(l));
    delete old;
    l->doItemsLayout();
    l->viewport()->update();
    return *this;
}

bool IListBox::isDrawItem() const {
    auto* l = as<QListWidget>(this);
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
