#pragma once

// Inside of the window layer: the parts of IWindow and IFrameWindow that hold
// Qt objects, the frame widget, and the text conversions at the screen edge.
// Only platform/window/*.cpp and the test support include this.

#include <QColor>
#include <QEventLoop>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/window/framegeometry.h"
#include "platform/window/icontrols.h"
#include "platform/window/iframe.h"
#include "platform/window/resource.h"

class QKeyEvent;
class QMenuBar;
class QPlainTextEdit;
class QToolBar;
class QVBoxLayout;
class IHelpWindow;

namespace vlx {

// Names and properties the tests use to find widgets.
inline constexpr const char* idProperty = "vorelandixId";
inline constexpr const char* titleProperty = "vorelandixTitle";        // the literal title
inline constexpr const char* responseProperty = "vorelandixResponse";  // message-box buttons
inline constexpr const char* commandProperty = "vorelandixCommand";    // menu actions, tool buttons
inline constexpr const char* systemCommandProperty = "vorelandixSystemCommand";

QString toQt(const IString& text);
IString fromQt(const QString& text);  // characters outside the code page are dropped
QColor toQt(IColor color);
IColor fromQt(const QColor& color);
// A resource text with "~" for the mnemonic as Qt's "&" text.
QString mnemonicText(const IString& text);
IString fromMnemonicText(const QString& text);
// Qt treats "[*]" in a window title as a placeholder; this keeps it literal.
QString literalTitle(const QString& title);
void setLiteralTitle(QWidget* window, const QString& title);
QString titleOf(const QWidget* window);

// A multi-line field's text (CR LF as the field's line breaks), wrapped as
// suits it.
void setMultiLineText(QPlainTextEdit* edit, const IString& text);

// True when every character of `text` has a byte in code page 850.
bool fitsCodePage(const QString& text);
// The compiled-in picture of icon resource `id`.
inline QString iconFile(int id) {
    return QStringLiteral(":/icons/%1.png").arg(id);
}
// Brings a window to the front where the platform can (not offscreen).
void raiseWindow(QWidget* window);

class FrameWidget;

// The frame that holds `widget` (its top-level frame widget), or nullptr.
FrameWidget* frameWidgetOf(const QWidget* widget);
IFrameWindow* frameOf(const QWidget* widget);

// Where a control made in code goes: into `parent`'s widget, a frame's into
// its client area. Raises without a parent window (`what` names the control).
QWidget* hostFor(IWindow* parent, const char* what);
// Gives a control its id, and the object name ("ctl-<id>") it is found by.
void nameControl(QWidget* control, int id);

// The edge between Qt and the program's handlers: every event from Qt that
// runs handlers (commands from menus, keys and buttons, a control's
// notices, scrolling, the mouse, pop-up menus, resizing) runs them through
// this. A handler that runs out of memory ends its command here: the raise
// goes no further, since Qt's own frames cannot unwind, the memory the
// command took has been given back on the way, and the notice "Nicht
// genügend Speicher. Der Befehl wurde abgebrochen." is shown over the frame
// of `near`, at once or, inside a paint or a resize, where no nested loop
// may run, from the event loop. True when the handlers took the event, and
// when memory ran out.
enum class EdgeNotice { now, later };
bool handleAtEdge(QWidget* near, const std::function<bool()>& handlers,
                  EdgeNotice notice = EdgeNotice::now);
// That notice, now or from the event loop; one at a time.
void reportOutOfMemory(QWidget* near);
void reportOutOfMemoryLater(QWidget* near);
// Memory kept aside for the notice; the application takes it at its start.
void keepMemoryReserve();
// Raises IOutOfCollectionMemory(`who`) unless room is left beside the
// program's own lists for what Qt and the font libraries take while they lay
// out and paint: those libraries do not survive running out, so a command
// that would leave them too little ends before they are told of its work.
void requireToolkitMargin(const char* who);

// Lines waiting in the containers inside `frame` reach their panes now, so
// that running out of memory for them surfaces in the program's command,
// before the frame is shown, rather than inside Qt's show.
void publishContainers(QWidget* frame);

// Installs the layer's application-wide key and mouse filter once.
void ensureEventFilter();

// A frame whose modal frame runs takes no input (keys, clicks, its
// accelerators) but stays drawn as it is, so the user can still read it.
// Blocks nest; each block is lifted by its own call.
void blockInput(QWidget* window, bool blocked);
bool isInputBlocked(const QWidget* window);

// The layer's own selection and help events, to tell the handler kinds apart.
class SelectionEvent : public IControlEvent {
  public:
    SelectionEvent(IWindow* window, int controlId, IWindow* control, bool enter)
        : IControlEvent(window, controlId, control), isEnter(enter) {}
    bool isEnter;
};

// One phase of an owner-drawn line: drawItem, then highlight or unhighlight.
class DrawItemPhase : public IListBoxDrawItemEvent {
  public:
    enum Phase { draw, highlight, unhighlight };
    DrawItemPhase(IWindow* window, IListBox* box, int index, IRectangle rect, bool selected,
                  IPresentationSpace& space, Phase phase)
        : IListBoxDrawItemEvent(window, box, index, rect, selected, space), phase(phase) {}
    Phase phase;
};

// Every wrapper of a widget, newest first (the program's and the frame's own).
std::vector<IWindow*> wrappersOf(const QWidget* widget);

// How far an event offered for a widget goes: to the windows holding it up
// to its frame, or (a canvas's own resize, which its frame must not take
// for its own) to the widget's wrappers alone.
enum class OfferReach { upToFrame, widgetOnly };

// The one road of the layer's events for a widget (a control's notices, its
// scrolling and owner drawing, the mouse and pop-up menus, a canvas's
// resize): every wrapper of the widget, newest first, then those of each
// window holding it, up to and including its frame. `offer` makes the event
// for one window and dispatches it; the first window whose handlers stop it
// ends the round. True when stopped, and when the widget or a window went
// away meanwhile (nothing may touch them then). Every caller is an event
// from Qt, so the round is the edge of handleAtEdge.
bool offerEvent(QWidget* widget, const std::function<bool(IWindow* window)>& offer,
                OfferReach reach = OfferReach::upToFrame, EdgeNotice notice = EdgeNotice::now);

class KeysHelpEvent : public IEvent {
  public:
    using IEvent::IEvent;
};

// Sends a control's selection or enter notice along offerEvent's road.
bool notifyControl(QWidget* control, bool enter);

// A frame's top-level widget: the menu bar, the tool bars and the client
// area (or the client set with setClient) from top to bottom.
class FrameWidget : public QWidget {
  public:
    explicit FrameWidget(IFrameWindow* owner);
    IFrameWindow* frame;
    FrameGeometry geometry;
    QVBoxLayout* column = nullptr;
    QMenuBar* menuBar = nullptr;
    std::vector<QToolBar*> toolBars;
    void setMenuBar(QMenuBar* bar);
    void addToolBar(QToolBar* bar);
    // Tells the geometry how much room the bars take now.
    void barsChanged();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace vlx

class IWindowPrivate {
  public:
    explicit IWindowPrivate(IWindow* self) : self(self), alive(std::make_shared<bool>(true)) {}
    IWindow* self;
    QPointer<QWidget> widget;
    bool ownsWidget = false;
    IWindow* ownerWindow = nullptr;
    std::vector<IHandler*> handlers;  // in the order of attaching
    std::shared_ptr<bool> alive;

    // Offers the event to the window's handlers, most recently attached first.
    static bool dispatch(IWindow* window, IEvent& event);
    static void setOwner(IWindow* window, IWindow* owner) { window->d_->ownerWindow = owner; }
    static bool hasHandlers(IWindow* window) { return !window->d_->handlers.empty(); }
    static void setId(QWidget* widget, int id);
    static void detachAll(IWindow* window);
    static std::weak_ptr<bool> aliveToken(IWindow* window) { return window->d_->alive; }
};

class IFramePrivate {
  public:
    IFrameWindow* self;
    vlx::FrameWidget* frameWidget = nullptr;
    int frameId = 0;
    const res::DialogTemplate* dialog = nullptr;
    double unitX = 1.5, unitY = 1.75;  // pixels per dialog unit
    bool modal = false;
    bool pendingDismiss = false;
    QEventLoop* loop = nullptr;
    int result = 0;
    int closeCommand = 0;
    IString title;
    IWindow* client = nullptr;
    std::weak_ptr<bool> clientAlive;  // the client may end before the frame
    // Wrappers for the template's controls, so IWindow::fromWidget finds one
    // even where the program wraps none.
    std::vector<std::unique_ptr<IWindow>> controls;
    // Accelerator tables loaded onto this frame, most recent last.
    std::vector<const res::AcceleratorTable*> accelerators;
    // The template's default push button and its push button DID_CANCEL.
    QPointer<QWidget> defaultButton;
    QPointer<QWidget> cancelButton;

    void build(const res::DialogTemplate& dialog);
    void keepTitlesClear(const std::vector<QWidget*>& groupBoxes);
    void placeInitially();
    // Default processing of the help system commands.
    bool defaultSystemCommand(int id);
    // Delivers a command to the frame's handlers; a raise goes to the caller.
    bool deliver(int commandId, bool system, ICommandEvent::Source source);
    // The same for a command from Qt (a menu, a key, a button, the tool bar,
    // the title bar's close), at the edge (handleAtEdge).
    bool deliverFromQt(int commandId, bool system, ICommandEvent::Source source);
    // Matches a key against the frame's accelerator tables.
    bool matchKey(int qtKey, Qt::KeyboardModifiers modifiers, int& command, bool& system) const;
    // Enter and Esc that neither the accelerators nor the focused control
    // took: Enter presses the default push button (or the push button with
    // the focus), Esc the push button DID_CANCEL. True when one was pressed.
    bool dialogKey(const QKeyEvent& key);

    static IFramePrivate* of(IFrameWindow* frame) { return frame->f_.get(); }
};

namespace vlx {
// Every frame window alive, in the order of their making.
std::vector<IFrameWindow*>& allFrames();
// Tells the application that a top-level frame closed (the run may end).
void frameClosed(IFrameWindow* frame);
// The help window associated with a frame (set by IHelpWindow).
void associateHelp(IFrameWindow* frame, IHelpWindow* help);
void dissociateHelp(IHelpWindow* help);
IHelpWindow* helpFor(const IFrameWindow* frame);
// Shows the extended help of the frame that holds `widget`; false when none.
bool showFrameHelp(IFrameWindow* frame);
void helpSystemCommand(IFrameWindow* frame, int systemCommand);
void forgetFrame(IFrameWindow* frame);

// Makes the widget for one template control inside `parent`.
QWidget* createControl(const res::ControlTemplate& control, QWidget* parent);
// A wrapper the frame keeps for each template control.
class TemplateControl : public IWindow {
  public:
    explicit TemplateControl(QWidget* widget) : IWindow(widget, false) {}
};
// The frame of `window` (itself when it is one).
IFrameWindow* frameOfWindow(IWindow* window);
}  // namespace vlx
