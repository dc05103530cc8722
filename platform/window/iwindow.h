#pragma once

// Windows, controls' common base, geometry, colours, events and handlers.
// Positions are in pixels with the origin at the lower-left corner of the
// parent (of the desktop for frames), y growing upwards.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/istring.h"

class QWidget;
class IHandler;
class IWindowPrivate;

struct IPoint {
    int x = 0, y = 0;
    friend bool operator==(const IPoint&, const IPoint&) = default;
};

struct ISize {
    int width = 0, height = 0;
    friend bool operator==(const ISize&, const ISize&) = default;
};

struct IRectangle {
    int x = 0, y = 0, width = 0, height = 0;  // lower-left corner and size
    friend bool operator==(const IRectangle&, const IRectangle&) = default;
};

struct IColor {
    std::uint8_t red = 0, green = 0, blue = 0;
    static constexpr IColor white() { return {255, 255, 255}; }
    static constexpr IColor black() { return {0, 0, 0}; }
    friend bool operator==(const IColor&, const IColor&) = default;
};

// System command ids (title-bar close and the help items of menus).
enum ISystemCommand : int {
    SC_CLOSE = 0x8004,
    SC_HELPKEYS = 0x8012,      // 32786
    SC_HELPINDEX = 0x8013,     // 32787
    SC_HELPEXTENDED = 0x8014,  // 32788
};

// A window or control. Wraps one widget; windows built from a template own
// their controls, and a control object made "by id" only wraps a control that
// its frame already holds (destroying the wrapper leaves the control).
class IWindow {
  public:
    virtual ~IWindow();
    IWindow(const IWindow&) = delete;
    IWindow& operator=(const IWindow&) = delete;

    static IWindow* desktop();

    int id() const;
    IWindow* parent() const;
    IWindow* owner() const;
    // The control with this id among this window's descendants, or nullptr.
    IWindow* windowWithId(int id) const;

    virtual IWindow& setText(const IString& text);
    virtual IString text() const;

    IWindow& enable(bool enabled = true);
    IWindow& disable() { return enable(false); }
    bool isEnabled() const;
    IWindow& show(bool visible = true);
    IWindow& hide() { return show(false); }
    bool isVisible() const;
    IWindow& setFocus();
    bool hasFocus() const;

    IWindow& setForegroundColor(IColor color);
    IWindow& setBackgroundColor(IColor color);
    IColor foregroundColor() const;
    IColor backgroundColor() const;

    IPoint position() const;  // lower-left corner in the parent's coordinates
    IWindow& moveTo(IPoint position);
    ISize size() const;
    IWindow& sizeTo(ISize size);
    IRectangle rect() const;

    // Stops and restarts drawing (for a batch of changes); refresh redraws.
    IWindow& enableUpdate(bool update = true);
    IWindow& refresh();

    // The layer's own widget; for the layer and the tests only.
    QWidget* widget() const;
    // The IWindow wrapping a widget, if any.
    static IWindow* fromWidget(const QWidget* widget);

  protected:
    // Takes ownership of nothing: `widget` belongs to its Qt parent, or to
    // this object when `ownsWidget` is true.
    IWindow(QWidget* widget, bool ownsWidget);
    IWindow();
    void setWidget(QWidget* widget, bool ownsWidget);

  private:
    friend class IHandler;
    friend class IWindowPrivate;
    std::unique_ptr<IWindowPrivate> d_;
};

class IEvent {
  public:
    explicit IEvent(IWindow* window) : window_(window) {}
    virtual ~IEvent() = default;
    IWindow* window() const { return window_; }  // the window that has the handler
    IWindow* dispatchingWindow() const { return window_; }
    void setResult(long result) { result_ = result; }
    long result() const { return result_; }

  private:
    IWindow* window_;
    long result_ = 0;
};

class ICommandEvent : public IEvent {
  public:
    enum Source { menu, pushButton, accelerator, toolBar, other };
    ICommandEvent(IWindow* window, int commandId, bool systemCommand, Source source)
        : IEvent(window), commandId_(commandId), systemCommand_(systemCommand), source_(source) {}
    int commandId() const { return commandId_; }
    bool isSystemCommand() const { return systemCommand_; }
    Source source() const { return source_; }

  private:
    int commandId_;
    bool systemCommand_;
    Source source_;
};

// A control tells its owner something happened (a check box clicked, a list
// line selected or entered).
class IControlEvent : public IEvent {
  public:
    IControlEvent(IWindow* window, int controlId, IWindow* control)
        : IEvent(window), controlId_(controlId), control_(control) {}
    int controlId() const { return controlId_; }
    IWindow* controlWindow() const { return control_; }

  private:
    int controlId_;
    IWindow* control_;
};

class IScrollEvent : public IEvent {
  public:
    enum Action {
        lineUp,
        lineDown,
        pageUp,
        pageDown,
        lineLeft,
        lineRight,
        pageLeft,
        pageRight,
        scrollBoxTrack,
        scrollBoxPosition,
        endScroll
    };
    IScrollEvent(IWindow* window, IWindow* scrollBar, Action action, int newPosition)
        : IEvent(window), scrollBar_(scrollBar), action_(action), newPosition_(newPosition) {}
    IWindow* scrollBarWindow() const { return scrollBar_; }
    Action action() const { return action_; }
    int newScrollBoxPosition() const { return newPosition_; }

  private:
    IWindow* scrollBar_;
    Action action_;
    int newPosition_;
};

class IMouseClickEvent : public IEvent {
  public:
    enum MouseButton { button1, button2, button3 };
    enum MouseAction { down, up, click, doubleClick };
    IMouseClickEvent(IWindow* window, MouseButton button, MouseAction action, IPoint position,
                     IWindow* underPointer)
        : IEvent(window),
          button_(button),
          action_(action),
          position_(position),
          underPointer_(underPointer) {}
    MouseButton mouseButton() const { return button_; }
    MouseAction mouseAction() const { return action_; }
    IPoint mousePosition() const { return position_; }  // in the handler window's coordinates
    // The control under the pointer (the handler window itself when none).
    IWindow* windowUnderPointer() const { return underPointer_; }

  private:
    MouseButton button_;
    MouseAction action_;
    IPoint position_;
    IWindow* underPointer_;
};

// A request for a pop-up menu: the right button's, at the pointer, or the
// keyboard's (Shift+F10, the menu key), at the middle of the control that
// has the focus; a handler that knows a better place for the keyboard's
// (the current item) shows it there.
class IMenuEvent : public IEvent {
  public:
    IMenuEvent(IWindow* window, IPoint mousePosition, bool fromKeyboard = false)
        : IEvent(window), position_(mousePosition), fromKeyboard_(fromKeyboard) {}
    IPoint mousePosition() const { return position_; }  // in the handler window's coordinates
    bool isFromKeyboard() const { return fromKeyboard_; }

  private:
    IPoint position_;
    bool fromKeyboard_;
};

class IResizeEvent : public IEvent {
  public:
    IResizeEvent(IWindow* window, ISize oldSize, ISize newSize)
        : IEvent(window), oldSize_(oldSize), newSize_(newSize) {}
    ISize oldSize() const { return oldSize_; }
    ISize newSize() const { return newSize_; }

  private:
    ISize oldSize_, newSize_;
};

// Handlers attach to windows; the most recently attached sees an event
// first, and a true result stops it. Unhandled events get the layer's default
// processing, which never acts behind the program's back (only the close
// system command closes a frame).
class IHandler {
  public:
    virtual ~IHandler();
    IHandler& handleEventsFor(IWindow* window);
    IHandler& stopHandlingEventsFor(IWindow* window);

  protected:
    IHandler() = default;

  private:
    friend class IWindowPrivate;
    // Each handler kind answers the events it knows; false passes them on.
    virtual bool dispatchHandlerEvent(IEvent& event) = 0;
    std::vector<IWindow*> windows_;
};

class ICommandHandler : public IHandler {
  protected:
    virtual bool command(ICommandEvent& event) { return false; }
    virtual bool systemCommand(ICommandEvent& event) { return false; }

  private:
    bool dispatchHandlerEvent(IEvent& event) override;
};

class ISelectHandler : public IHandler {
  protected:
    virtual bool selected(IControlEvent& event) { return false; }
    virtual bool enter(IControlEvent& event) { return false; }  // double click or Enter on a line

  private:
    bool dispatchHandlerEvent(IEvent& event) override;
};

class IScrollHandler : public IHandler {
  protected:
    virtual bool lineUp(IScrollEvent& event) { return false; }
    virtual bool lineDown(IScrollEvent& event) { return false; }
    virtual bool pageUp(IScrollEvent& event) { return false; }
    virtual bool pageDown(IScrollEvent& event) { return false; }
    virtual bool lineLeft(IScrollEvent& event) { return false; }
    virtual bool lineRight(IScrollEvent& event) { return false; }
    virtual bool pageLeft(IScrollEvent& event) { return false; }
    virtual bool pageRight(IScrollEvent& event) { return false; }
    virtual bool scrollBoxTrack(IScrollEvent& event) { return false; }
    virtual bool scrollBoxPosition(IScrollEvent& event) { return false; }
    virtual bool endScroll(IScrollEvent& event) { return false; }

  private:
    bool dispatchHandlerEvent(IEvent& event) override;
};

class IMouseHandler : public IHandler {
  protected:
    virtual bool mouseClicked(IMouseClickEvent& event) { return false; }

  private:
    bool dispatchHandlerEvent(IEvent& event) override;
};

// Asked for a pop-up menu (right button, Shift+F10 or the menu key).
class IMenuHandler : public IHandler {
  protected:
    virtual bool makePopUpMenu(IMenuEvent& event) { return false; }

  private:
    bool dispatchHandlerEvent(IEvent& event) override;
};

class IResizeHandler : public IHandler {
  protected:
    virtual bool windowResize(IResizeEvent& event) { return false; }

  private:
    bool dispatchHandlerEvent(IEvent& event) override;
};

// Asked by the help window which panel is the keys help.
class IHelpHandler : public IHandler {
  protected:
    virtual bool keysHelp(IEvent& event) { return false; }

  private:
    bool dispatchHandlerEvent(IEvent& event) override;
};
