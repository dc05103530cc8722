#pragma once

// Frame windows (from dialog templates or plain), modal runs, title bars,
// accelerator tables, menu bars, pop-up menus and tool bars.

#include <functional>
#include <memory>

#include "platform/window/iwindow.h"

class IFramePrivate;

// The ids of a dialog's OK and Cancel buttons as the system's dialogs know
// them: Esc that no accelerator and no control takes presses a template's
// push button DID_CANCEL, as Enter presses its default push button.
inline constexpr int DID_OK = 1;
inline constexpr int DID_CANCEL = 2;

class IFrameWindow : public IWindow {
  public:
    // Built from the dialog template `id` when there is one (frame and all its
    // controls, dialog units converted from the template font's metrics and y
    // flipped), else as a plain frame with the default decorations. `parent`
    // is the desktop for every frame of this program; `owner` is disabled while
    // the frame runs modally.
    IFrameWindow(int id, IWindow* parent, IWindow* owner);
    explicit IFrameWindow(int id);
    ~IFrameWindow() override;

    // Runs a nested event loop until dismiss(); the owner is disabled
    // meanwhile. Returns the result.
    int showModally();
    // Ends a modal run (or hides a modeless frame) with `result`.
    IFrameWindow& dismiss(int result);
    int result() const;
    bool isModal() const;

    // Closing from the title bar, the system menu or the window manager sends
    // this command to the frame's handlers instead of the close system command
    // (0 = send SC_CLOSE; its default processing closes the frame).
    IFrameWindow& setCloseCommand(int commandId);

    // Delivers a command or system command to the frame's handlers now, as a
    // menu item or key would.
    bool sendCommand(int commandId);
    bool sendSystemCommand(int systemCommandId);

    IFrameWindow& setIcon(int iconId);
    IFrameWindow& setClient(IWindow* client);
    IWindow* client() const;
    IFrameWindow& addToWindowList();
    // Closes the frame at once (no question asked); ends the application's
    // run when it is the main window.
    IFrameWindow& close();

    // The frame's own title text (what a message box without a title shows).
    IString titleText() const;

    // The frame's client-area size converted from dialog units of its font.
    ISize dialogUnitsToPixels(ISize dialogUnits) const;

  private:
    std::unique_ptr<IFramePrivate> f_;
    friend class IFramePrivate;
};

// The commands of a dialog that ends with OK or Cancel: `ok` ends the frame
// with that id once `accept` takes the input (a dialog that refuses it stays
// open), `cancel` ends it at once. Both count as handled, any other id not.
bool IDialogCommand(IFrameWindow& dialog, int commandId, int ok, int cancel,
                    const std::function<bool()>& accept);

// The title bar of a frame; texts are set literally.
class ITitle {
  public:
    explicit ITitle(IFrameWindow* frame, const IString& text = IString());
    ITitle& setTitleText(const IString& text);
    IString text() const;

  private:
    IFrameWindow* frame_;
};

// Loads the accelerator table `id` onto a frame: its keys arrive at the
// frame's handlers as commands, ahead of the focused control.
class IAccelerator {
  public:
    IAccelerator(int tableId, IFrameWindow* frame);
    ~IAccelerator();
    IAccelerator(const IAccelerator&) = delete;
    IAccelerator& operator=(const IAccelerator&) = delete;

  private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};

// The menu bar of a frame, from menu resource `menuId`.
class IMenuBar {
  public:
    IMenuBar(int menuId, IFrameWindow* frame);
    ~IMenuBar();
    IMenuBar& enableItem(int itemId, bool enabled = true);
    IMenuBar& disableItem(int itemId) { return enableItem(itemId, false); }
    bool isItemEnabled(int itemId) const;
    IMenuBar& checkItem(int itemId, bool checked = true);
    bool isItemChecked(int itemId) const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// A pop-up menu from menu resource `menuId`; its commands go to `owner`'s
// handlers. Set the item states before show(), which blocks until the menu
// is closed and then delivers the chosen command.
class IPopUpMenu {
  public:
    IPopUpMenu(int menuId, IWindow* owner);
    ~IPopUpMenu();
    IPopUpMenu& enableItem(int itemId, bool enabled = true);
    IPopUpMenu& disableItem(int itemId) { return enableItem(itemId, false); }
    bool isItemEnabled(int itemId) const;
    IPopUpMenu& checkItem(int itemId, bool checked = true);
    IPopUpMenu& uncheckItem(int itemId) { return checkItem(itemId, false); }
    bool isItemChecked(int itemId) const;
    // `position` in the owner's coordinates.
    void show(IPoint position);

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// A tool bar above a frame's client area; each button shows the bitmap with
// its id and text, and sends its id as a command to the frame.
class IToolBar {
  public:
    IToolBar(int id, IFrameWindow* frame);
    ~IToolBar();
    IToolBar& addButton(int commandId, const IString& text, bool startsGroup = false);
    IWindow* buttonWithId(int commandId) const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
