/*
 * Builds top-level windows and dialogs out of resource templates and runs them on Qt, modally or
 * not. Keys and close requests from Qt arrive at FrameWidget, which passes them to IFramePrivate;
 * there they become command events for the program's handlers, and a system command nobody handles
 * gets default processing. IFrameWindow, its private part and its Qt widget point at one another,
 * and a handler may destroy the frame while it is being served, so code that runs handlers takes
 * an alive token first and checks it afterwards. A modal run is a nested event loop on the stack
 * of showModally, which dismiss, close or the destructor ends.
 */
#include "platform/window/iframe.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/core/iexception.h"
#include "platform/window/windowprivate.h"

using namespace vlx;

namespace vlx {

// The pointers do not own the frames. A frame enters as the last step of its constructor and
// leaves in its destructor, so a constructor that throws leaves no entry behind.
std::vector<IFrameWindow*>& allFrames() {
    static std::vector<IFrameWindow*> frames;
    return frames;
}

// The cast gives null for a widget whose top-level window is of another kind, such as a Qt message
// box.
FrameWidget* frameWidgetOf(const QWidget* widget) {
    if (!widget) return nullptr;
    return dynamic_cast<FrameWidget*>(widget->window());
}

// Also null for a FrameWidget whose IFrameWindow is already gone, because the frame's destructor
// clears the back pointer.
IFrameWindow* frameOf(const QWidget* widget) {
    FrameWidget* fw = frameWidgetOf(widget);
    return fw ? fw->frame : nullptr;
}

IFrameWindow* frameOfWindow(IWindow* window) {
    if (!window) return nullptr;
    if (auto* frame = dynamic_cast<IFrameWindow*>(window)) return frame;
    return frameOf(window->widget());
}

// Controls created on a frame must go into its client area and not beside the bars, so a frame's
// widget is exchanged for that area here; any other parent hosts its children itself. A parent
// without a widget counts as no parent and throws.
QWidget* hostFor(IWindow* parent, const char* what) {
    QWidget* host = parent ? parent->widget() : nullptr;
    if (!host) throw IInvalidRequest(std::string(what) + " without a parent window");
    if (FrameGeometry* frame = FrameGeometry::of(host)) return frame->clientArea();
    return host;
}

// Control 101 gets the object name "ctl-101"; the id is also stored through IWindowPrivate.
void nameControl(QWidget* control, int id) {
    control->setObjectName(QStringLiteral("ctl-%1").arg(id));
    IWindowPrivate::setId(control, id);
}

FrameWidget::FrameWidget(IFrameWindow* owner)
    : QWidget(nullptr, Qt::Window), frame(owner), geometry(this) {
    // The client area is the only item with a stretch factor: bars inserted above it keep their
    // own height and it takes what is left.
    column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(geometry.clientArea(), 1);
}

// The member has to be set before barsChanged, which reads it to measure the bar.
void FrameWidget::setMenuBar(QMenuBar* bar) {
    column->setMenuBar(bar);
    menuBar = bar;
    barsChanged();
}

void FrameWidget::addToolBar(QToolBar* bar) {
    // The number of bars so far is the index just below the last one: the first goes to 0, the
    // second to 1, and the client area stays under them all. The index must be taken before the
    // bar is added to the list.
    column->insertWidget(static_cast<int>(toolBars.size()), bar);
    toolBars.push_back(bar);
    barsChanged();
}

// Adds up the height of all bars and hands the sum to the geometry: a menu bar of 22 pixels and
// one tool bar of 30 give 52. It has to run after every change to the bars.
void FrameWidget::barsChanged() {
    int bars = 0;
    if (menuBar) {
        // A menu bar too long for the frame wraps into further lines, so its height depends on the
        // width. An answer of zero or less means there is none for this width, and the size hint
        // serves instead.
        const int wrapped =
            menuBar->heightForWidth(std::max(width(), geometry.clientArea()->width()));
        bars += wrapped > 0 ? wrapped : menuBar->sizeHint().height();
    }
    for (QToolBar* bar : toolBars) {
        // The frame's layout keeps a hidden bar's old size until told: a bar
        // that got its buttons before the first show would grow the frame
        // only then, after its place had been set and saved.
        bar->updateGeometry();
        bars += bar->sizeHint().height();
    }
    geometry.barsChanged(bars);
}

void FrameWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    geometry.frameResized(*event);
}

// Comes into play when the focused child has left the key unaccepted. The click inside dialogKey
// may destroy the frame, so after it only the event is touched.
void FrameWidget::keyPressEvent(QKeyEvent* event) {
    if (frame && IFramePrivate::of(frame)->dialogKey(*event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    // The program decides: the close becomes its close command or the close
    // system command, whose default processing hides the frame.
    event->ignore();
    if (!frame) return;
    // A close command goes out as an ordinary command: if no handler takes it, the frame stays
    // open. Only SC_CLOSE, sent as a system command, falls back to closing the frame.
    IFramePrivate* f = IFramePrivate::of(frame);
    if (f->closeCommand)
        f->deliverFromQt(f->closeCommand, false, ICommandEvent::other);
    else
        f->deliverFromQt(SC_CLOSE, true, ICommandEvent::other);
}

}  // namespace vlx

namespace {

// Reads a size, a dot and a face: "10.Helv" gives size 10 and face HELV, hence the sans serif
// families at 11 points. Without a dot the whole text is tried as the size and the face stays
// SYSTEM. A size that is no number or lies outside 1 to 71 leaves the 8.
QFont dialogFont(const char* spec) {
    int size = 8;
    QString face = QStringLiteral("SYSTEM");
    if (spec && *spec) {
        QString s = QString::fromLatin1(spec);
        int dot = s.indexOf(u'.');
        bool ok = false;
        int n = s.left(dot).toInt(&ok);
        if (ok && n > 0 && n < 72) size = n;
        if (dot >= 0) face = s.mid(dot + 1).toUpper();
    }
    QFont font;
    if (face.contains(QStringLiteral("COUR")))
        font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                          QStringLiteral("Monospace")});
    else if (face.contains(QStringLiteral("TMS")) || face.contains(QStringLiteral("TIMES")))
        font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"),
                          QStringLiteral("Serif")});
    else
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                          QStringLiteral("Sans Serif")});
    // The old system fonts drew larger than their nominal size.
    font.setPointSize(size + 1);
    return font;
}

int px(int units, double unit) {
    return static_cast<int>(std::lround(units * unit));
}

Qt::WindowFlags frameFlags(std::uint32_t style) {
    // CustomizeWindowHint switches off Qt's default decorations, so that only the ones named by
    // the style appear.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (style & res::TitleBar) flags |= Qt::WindowTitleHint;
    if (style & res::SystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & res::MinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    if (style & res::MaximizeButton) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// An entry field with a margin has the template's rectangle for its text:
// the frame and the room the text needs above and below lie around it (as
// far as the client area reaches), so a field one character high shows its
// text whole.
QRect withMargin(const QRect& text, QWidget* field, const QSize& client) {
    // Half the missing height is added on each side, rounded up: a text rectangle 16 high in a
    // field that needs 25 gives (25 - 16 + 1) / 2 = 5, so 26 in all. A rectangle already high
    // enough gets nothing.
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    const int needed = field->sizeHint().height();
    const int dy = std::max(0, (needed - text.height() + 1) / 2);
    const QRect framed = text.adjusted(-frame, -dy, frame, dy);
    return framed.intersected(QRect(QPoint(0, 0), client));
}

}  // namespace

// IFramePrivate

void IFramePrivate::build(const res::DialogTemplate& dt) {
    // The pointer is kept and read again by placeInitially, so the template must outlive the
    // build.
    dialog = &dt;
    FrameWidget* fw = frameWidget;
    fw->setWindowFlags(frameFlags(dt.frameStyle));
    QFont font = dialogFont(dt.font);
    fw->setFont(font);
    QFontMetrics fm(font);
    // A dialog unit is a quarter of the average character width across and an eighth of the font
    // height up. With 7 and 16 pixels that makes 1.75 and 2.0, and 10 units across become 17.5,
    // rounded to 18.
    unitX = fm.averageCharWidth() / 4.0;
    unitY = fm.height() / 8.0;
    if (dt.title && *dt.title) {
        title = IString(dt.title);
        setLiteralTitle(fw, toQt(title));
    } else {
        setLiteralTitle(fw, QString());
    }
    // The furthest right and upper edges of the controls, which the geometry needs before any
    // control is placed. Template y counts upwards, so y + cy is the upper edge. The top stays
    // empty, not 0, when there are no controls.
    int right = 0;
    std::optional<int> top;
    for (const res::ControlTemplate& ct : dt.controls) {
        right = std::max(right, px(ct.x + ct.cx, unitX));
        top = std::max(top.value_or(0), px(ct.y + ct.cy, unitY));
    }
    FrameGeometry& geometry = fw->geometry;
    geometry.startFromTemplate(QSize(px(dt.cx, unitX), px(dt.cy, unitY)),
                               dt.frameStyle & res::TitleBar, right, top,
                               dt.frameStyle & res::DialogBorder);
    QWidget* area = geometry.clientArea();
    std::vector<QWidget*> groupBoxes;
    for (const res::ControlTemplate& ct : dt.controls) {
        QWidget* w = createControl(ct, area);
        if (!w) continue;
        // The edges are rounded, not the sizes, so that neighbours which touch in the template
        // touch in pixels. At 1.75 pixels a unit, x 10 and width 10 run from 18 to 35, a width of
        // 17; rounding the width by itself would give 18 and overlap the next control by a pixel.
        int left = px(ct.x, unitX), right = px(ct.x + ct.cx, unitX);
        int bottom = px(ct.y, unitY), top = px(ct.y + ct.cy, unitY);
        QRect place = geometry.clientPlace({left, bottom, right - left, top - bottom});
        // A control of no width or height in the template still gets one pixel.
        place.setSize(place.size().expandedTo(QSize(1, 1)));
        if (ct.kind == res::ControlKind::EntryField && (ct.style & res::Margin))
            place = withMargin(place, w, area->size());
        w->setGeometry(place);
        nameControl(w, ct.id);
        // Every control of a template is shown: the program hides what it wants hidden.
        w->show();
        if (qobject_cast<QGroupBox*>(w)) groupBoxes.push_back(w);
        if (ct.kind == res::ControlKind::PushButton) {
            // The first push button with the default style wins; later ones are ignored.
            if ((ct.style & res::Default) && !defaultButton) defaultButton = w;
            if (ct.id == DID_CANCEL) cancelButton = w;
        }
        controls.push_back(std::make_unique<TemplateControl>(w));
    }
    // Group boxes frame the controls inside them from behind.
    for (auto it = groupBoxes.rbegin(); it != groupBoxes.rend(); ++it) (*it)->lower();
    keepTitlesClear(groupBoxes);
}

// A group box's title takes a text line from the box's top edge, eight
// dialog units; a control inside that starts higher would be drawn over the
// title's descenders, so it starts below them (and is shorter by as much).
void IFramePrivate::keepTitlesClear(const std::vector<QWidget*>& groupBoxes) {
    // Boxes and controls are siblings in the client area, so their rectangles compare directly.
    // With a box top at 40 and a font 16 high, a control from 50 to 70 moves its top to 56 and
    // keeps its bottom. One that ends above 56 shrinks to a single pixel line at its bottom
    // instead of turning inside out. Controls that reach outside the box are left alone.
    for (QWidget* box : groupBoxes) {
        if (static_cast<QGroupBox*>(box)->title().isEmpty()) continue;
        const QRect outline = box->geometry();
        const int below = outline.top() + box->fontMetrics().height();
        for (const auto& control : controls) {
            QWidget* w = control->widget();
            if (w == box || qobject_cast<QGroupBox*>(w)) continue;
            QRect place = w->geometry();
            if (!outline.contains(place) || place.top() >= below) continue;
            place.setTop(std::min(below, place.bottom()));
            w->setGeometry(place);
        }
    }
}

// Needs the owner and the dialog units, so it runs after setOwner and build. An owner that is not
// visible counts as none, and a frame without a template passes no offset.
void IFramePrivate::placeInitially() {
    QWidget* ownerWidget = self->owner() ? self->owner()->widget() : nullptr;
    std::optional<QPoint> offset;
    if (dialog) offset = QPoint(px(dialog->x, unitX), px(dialog->y, unitY));
    frameWidget->geometry.placeInitially(
        ownerWidget && ownerWidget->isVisible() ? ownerWidget->window() : nullptr, offset,
        dialog && (dialog->frameStyle & res::AlignToPointer));
}

bool IFramePrivate::defaultSystemCommand(int id) {
    switch (id) {
        case SC_CLOSE:
            self->close();
            return true;
        case SC_HELPKEYS:
        case SC_HELPINDEX:
        case SC_HELPEXTENDED:
            helpSystemCommand(self, id);
            return true;
        default:
            return false;
    }
}

// The way in for events that come straight from Qt: running out of memory ends the command at
// handleAtEdge instead of travelling through Qt's event loop, and the command then counts as
// handled. The program's own calls use deliver directly and see the exception themselves.
bool IFramePrivate::deliverFromQt(int commandId, bool system, ICommandEvent::Source source) {
    return handleAtEdge(frameWidget, [&] { return deliver(commandId, system, source); });
}

bool IFramePrivate::deliver(int commandId, bool system, ICommandEvent::Source source) {
    // The token is taken before the handlers run, because one of them may delete the frame and
    // this object with it. If so, the command counts as handled and no member is touched any more.
    std::weak_ptr<bool> alive = IWindowPrivate::aliveToken(self);
    ICommandEvent event(self, commandId, system, source);
    bool handled = IWindowPrivate::dispatch(self, event);
    if (alive.expired()) return true;
    if (!handled && system) handled = defaultSystemCommand(commandId);
    return handled;
}

namespace {

// Enter is the key on the number pad and Newline the main one, which Qt calls Return.
int qtKeyOf(res::VirtualKey key) {
    using res::VirtualKey;
    switch (key) {
        case VirtualKey::Enter:
            return Qt::Key_Enter;
        case VirtualKey::Newline:
            return Qt::Key_Return;
        case VirtualKey::Esc:
            return Qt::Key_Escape;
        case VirtualKey::Tab:
            return Qt::Key_Tab;
        case VirtualKey::Left:
            return Qt::Key_Left;
        case VirtualKey::Right:
            return Qt::Key_Right;
        case VirtualKey::Up:
            return Qt::Key_Up;
        case VirtualKey::Down:
            return Qt::Key_Down;
        case VirtualKey::PageUp:
            return Qt::Key_PageUp;
        case VirtualKey::PageDown:
            return Qt::Key_PageDown;
        case VirtualKey::Home:
            return Qt::Key_Home;
        case VirtualKey::End:
            return Qt::Key_End;
        case VirtualKey::Insert:
            return Qt::Key_Insert;
        case VirtualKey::Delete:
            return Qt::Key_Delete;
        default:
            // Function keys are reached by their distance from F1: F3 gives Key_F1 + 2. This
            // relies on both enumerations listing them in sequence, and a new key of another kind
            // needs a case of its own.
            return Qt::Key_F1 + (static_cast<int>(key) - static_cast<int>(VirtualKey::F1));
    }
}

}  // namespace

// The three modifiers must match exactly: an entry for Ctrl does not answer to Ctrl with Shift.
// Others, such as Qt's keypad mark, are not compared. The command and system arguments are written
// only on a match.
bool IFramePrivate::matchKey(int qtKey, Qt::KeyboardModifiers modifiers, int& command,
                             bool& system) const {
    std::uint32_t mods = 0;
    if (modifiers & Qt::ShiftModifier) mods |= res::Shift;
    if (modifiers & Qt::ControlModifier) mods |= res::Ctrl;
    if (modifiers & Qt::AltModifier) mods |= res::Alt;
    // Qt reports Shift+Tab as a key of its own, while the tables hold Tab with Shift.
    if (qtKey == Qt::Key_Backtab) {
        qtKey = Qt::Key_Tab;
        mods |= res::Shift;
    }
    // Tables are searched from the last one added, so a newer table overrides an older one for the
    // same key.
    for (auto it = accelerators.rbegin(); it != accelerators.rend(); ++it) {
        for (const res::AcceleratorEntry& entry : (*it)->entries) {
            if (qtKeyOf(entry.key) == qtKey && entry.modifiers == mods) {
                command = entry.command;
                system = entry.systemCommand;
                return true;
            }
        }
    }
    return false;
}

bool IFramePrivate::dialogKey(const QKeyEvent& key) {
    // Enter on the number pad carries the keypad modifier, which must not count; any other
    // modifier leaves the key to someone else.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    QPushButton* button = nullptr;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        // Without a default button Enter is not taken here at all, even when a push button has the
        // focus.
        if (!defaultButton) return false;
        // A push button with the focus takes Enter itself, as in the
        // system's dialogs; the default button only stands for the others.
        auto* focused = qobject_cast<QPushButton*>(frameWidget->focusWidget());
        button = focused ? focused : qobject_cast<QPushButton*>(defaultButton.data());
    } else if (key.key() == Qt::Key_Escape) {
        button = qobject_cast<QPushButton*>(cancelButton.data());
    }
    if (!button || !button->isEnabled() || !button->isVisible()) return false;
    // The click runs the program's handlers, which may destroy the frame; nothing of this object
    // is used after it.
    button->click();
    return true;
}

// IFrameWindow

IFrameWindow::IFrameWindow(int id, IWindow* parent, IWindow* owner)
    : IWindow(), f_(std::make_unique<IFramePrivate>()) {
    // The order matters: build and placeInitially use the self pointer, the frame widget and the
    // owner, so these are set first. The desktop as owner is stored as no owner.
    ensureEventFilter();
    f_->self = this;
    f_->frameId = id;
    auto* fw = new FrameWidget(this);
    f_->frameWidget = fw;
    setWidget(fw, true);
    fw->setObjectName(QStringLiteral("frame-%1").arg(id));
    IWindowPrivate::setId(fw, id);
    IWindowPrivate::setOwner(this, owner == desktop() ? nullptr : owner);
    if (const res::DialogTemplate* dt = res::findDialog(id))
        f_->build(*dt);
    else
        fw->geometry.startPlain(QSize(480, 320));
    fw->geometry.started();
    f_->placeInitially();
    allFrames().push_back(this);
}

IFrameWindow::IFrameWindow(int id) : IFrameWindow(id, desktop(), nullptr) {}

IFrameWindow::~IFrameWindow() {
    // A modal run still on the stack must return; showModally then finds its token expired and
    // leaves this object alone.
    if (f_->loop) f_->loop->quit();
    // Events that still reach the widget then find no frame and are dropped or left to Qt.
    if (f_->frameWidget) f_->frameWidget->frame = nullptr;
    forgetFrame(this);
    auto& frames = allFrames();
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
    // A client that lives on keeps its window (it is not the frame's to delete).
    if (f_->client && !f_->clientAlive.expired() && f_->client->widget())
        f_->client->widget()->setParent(nullptr);
}

int IFrameWindow::showModally() {
    FrameWidget* fw = f_->frameWidget;
    // A dismiss that came before the run is used up here: its result is returned and nothing is
    // shown.
    if (f_->pendingDismiss) {
        f_->pendingDismiss = false;
        return f_->result;
    }
    // What may run out of memory is done while the caller can still back
    // out and nothing has been blocked or shown.
    publishContainers(fw);
    // Guarded, since the owner's window may be destroyed while the loop runs.
    QPointer<QWidget> ownerWidget;
    if (IWindow* o = owner()) {
        if (QWidget* w = o->widget()) ownerWidget = w->window();
    }
    // Disabling the owner would grey it out, and with it the very text the
    // dialog is about; its input is blocked instead.
    if (ownerWidget) blockInput(ownerWidget, true);
    f_->modal = true;
    f_->result = 0;
    // Qt applies a change of modality only when a window is shown anew, so a visible frame is
    // hidden first.
    if (fw->isVisible()) fw->hide();
    fw->setWindowModality(Qt::ApplicationModal);
    if (ownerWidget) {
        // Asking for the id makes Qt create the native window; without it there may be no window
        // handle to tie to the owner.
        fw->winId();
        if (fw->windowHandle() && ownerWidget->windowHandle())
            fw->windowHandle()->setTransientParent(ownerWidget->windowHandle());
    }
    QEventLoop loop;
    // Set before show, so that a dismiss from a handler during showing takes the branch for a
    // running loop. The loop lives on this stack, so the pointer has to be cleared before
    // returning.
    f_->loop = &loop;
    std::weak_ptr<bool> alive = IWindowPrivate::aliveToken(this);
    fw->show();
    vlx::raiseWindow(fw);
    fw->activateWindow();
    // A quit sent before exec has no effect on it, so a dismiss during show would leave the loop
    // running for good if the flag were not checked.
    if (!f_->pendingDismiss) loop.exec(QEventLoop::DialogExec);
    // The frame was destroyed inside the loop: only locals may be used now. The owner still has to
    // get its input back, and the result is 0.
    if (alive.expired()) {
        if (ownerWidget) blockInput(ownerWidget, false);
        return 0;
    }
    f_->pendingDismiss = false;
    f_->loop = nullptr;
    f_->modal = false;
    fw->hide();
    fw->setWindowModality(Qt::NonModal);
    if (ownerWidget) {
        blockInput(ownerWidget, false);
        if (ownerWidget->isVisible()) {
            vlx::raiseWindow(ownerWidget);
            ownerWidget->activateWindow();
        }
    }
    return f_->result;
}

// There are three cases: a modal run is ended, a frame shown without one is just hidden, and a
// frame not yet shown remembers the dismissal. The result is stored first, so that showModally can
// return it in each case.
IFrameWindow& IFrameWindow::dismiss(int result) {
    f_->result = result;
    if (f_->loop) {
        f_->pendingDismiss = true;
        f_->loop->quit();
        f_->frameWidget->hide();
    } else if (f_->frameWidget->isVisible()) {
        f_->frameWidget->hide();
    } else {
        // Dismissed before it runs: the coming modal run ends at once.
        f_->pendingDismiss = true;
    }
    return *this;
}

int IFrameWindow::result() const {
    return f_->result;
}
bool IFrameWindow::isModal() const {
    return f_->modal;
}

IFrameWindow& IFrameWindow::setCloseCommand(int commandId) {
    f_->closeCommand = commandId;
    return *this;
}

bool IFrameWindow::sendCommand(int commandId) {
    return f_->deliver(commandId, false, ICommandEvent::other);
}

bool IFrameWindow::sendSystemCommand(int systemCommandId) {
    return f_->deliver(systemCommandId, true, ICommandEvent::other);
}

IFrameWindow& IFrameWindow::setIcon(int iconId) {
    f_->frameWidget->setWindowIcon(QIcon(iconFile(iconId)));
    return *this;
}

// The frame does not own its client. The new one becomes a child of the frame widget and takes the
// place of the built-in client area, which is hidden; passing null brings that area back. The
// previous client is hidden and leaves the layout but stays a child of the frame widget.
IFrameWindow& IFrameWindow::setClient(IWindow* client) {
    FrameWidget* fw = f_->frameWidget;
    if (f_->client && !f_->clientAlive.expired() && f_->client->widget()) {
        fw->column->removeWidget(f_->client->widget());
        f_->client->widget()->hide();
    }
    f_->client = client;
    f_->clientAlive = client ? IWindowPrivate::aliveToken(client) : std::weak_ptr<bool>();
    QWidget* area = fw->geometry.clientArea();
    if (client && client->widget()) {
        QWidget* w = client->widget();
        // Read before the area is hidden, so that the new client starts at that size without
        // waiting for the layout.
        QSize keep = area->size();
        w->setParent(fw);
        area->hide();
        fw->column->addWidget(w, 1);
        w->resize(keep);
        w->show();
    } else {
        area->show();
    }
    return *this;
}

// The token guards against a client destroyed since setClient: the stored pointer is handed out
// only while the token lives.
IWindow* IFrameWindow::client() const {
    return f_->clientAlive.expired() ? nullptr : f_->client;
}

IFrameWindow& IFrameWindow::addToWindowList() {
    return *this;
}

IFrameWindow& IFrameWindow::close() {
    if (f_->modal || f_->loop) {
        // The caller of showModally gets the close command's id as its result, as if that command
        // had dismissed the dialog.
        dismiss(f_->closeCommand);
        return *this;
    }
    // The frame is only hidden and reported as closed; the object lives on and can be shown again.
    f_->frameWidget->hide();
    frameClosed(this);
    return *this;
}

IString IFrameWindow::titleText() const {
    return fromQt(titleOf(f_->frameWidget));
}

ISize IFrameWindow::dialogUnitsToPixels(ISize units) const {
    return {px(units.width, f_->unitX), px(units.height, f_->unitY)};
}

// ITitle

ITitle::ITitle(IFrameWindow* frame, const IString& text) : frame_(frame) {
    // An empty text leaves the title the template gave; setTitleText with an empty text does clear
    // it.
    if (!text.isEmpty()) setTitleText(text);
}

ITitle& ITitle::setTitleText(const IString& text) {
    if (frame_ && frame_->widget()) {
        IFramePrivate::of(frame_)->title = text;
        setLiteralTitle(frame_->widget(), toQt(text));
    }
    return *this;
}

IString ITitle::text() const {
    return frame_ ? frame_->titleText() : IString();
}

// IAccelerator

class IAccelerator::Filter {
  public:
    IFrameWindow* frame;
    // Tells the destructor of IAccelerator whether the frame still exists, since either of the two
    // may go first.
    std::weak_ptr<bool> alive;
    const res::AcceleratorTable* table;
};

IAccelerator::IAccelerator(int tableId, IFrameWindow* frame) {
    const res::AcceleratorTable* table = res::findAccelerators(tableId);
    // Both checks come before the table is added, so a constructor that throws leaves the frame's
    // list as it was.
    if (!table) throw IAccessError("accelerator table " + std::to_string(tableId) + " not found");
    if (!frame) throw IInvalidRequest("accelerator table without a frame");
    filter_ = std::make_unique<Filter>(Filter{frame, IWindowPrivate::aliveToken(frame), table});
    IFramePrivate::of(frame)->accelerators.push_back(table);
}

IAccelerator::~IAccelerator() {
    if (filter_ && !filter_->alive.expired()) {
        auto& tables = IFramePrivate::of(filter_->frame)->accelerators;
        // Searched from the back, so that a table added twice loses only its latest entry. In {A,
        // B, A} the search stops at index 2, and the base of the next reverse position is the
        // forward iterator to that same element, which erase needs.
        auto it = std::find(tables.rbegin(), tables.rend(), filter_->table);
        if (it != tables.rend()) tables.erase(std::next(it).base());
    }
}

bool IDialogCommand(IFrameWindow& dialog, int commandId, int ok, int cancel,
                    const std::function<bool()>& accept) {
    if (commandId == ok) {
        // When accept refuses, the dialog stays open, yet the command counts as handled. An id
        // that is neither ok nor cancel returns false, so the caller can go on with it.
        if (accept()) dialog.dismiss(ok);
        return true;
    }
    if (commandId == cancel) {
        dialog.dismiss(cancel);
        return true;
    }
    return false;
}
