#pragma once

// Answers the modal windows a test opens, in order: message boxes, dialogs
// and other modal frames by id, the file dialog and pop-up menus. The real
// code runs; the script only types, checks and presses as a user would.
//
//   ModalScript script;
//   script.messageBox("Tabelle speichern ?", IMessageBox::yes);
//   script.dialog(ids::kNewNameDialog, [](DialogDriver& d) {
//       d.type(ids::kNameField, "Miete").press(ids::kOk);
//   });
//   script.fileDialog("", "/tmp/x/y.tab");
//   script.popupMenu(ids::kEnterAmountAndNote);
//   ... run the code that opens them ...
//   script.finish();  // checks that every step was used (the destructor does too)
//
// Texts are UTF-8. When several scripts live, the newest one answers. A
// window that no step expects (or that does not match the
// next step) is a test failure; it is closed so the test goes on.

#include <QPointer>
#include <QWidget>
#include <Qt>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/window/idialogs.h"

class QMenu;
class QTimer;
class ModalScript;

class DialogDriver {
  public:
    DialogDriver(QWidget* window, ModalScript* script) : window_(window), script_(script) {}

    QWidget* window() const { return window_; }
    // The control with this id (a failure when there is none).
    QWidget* control(int id) const;

    // Replaces the field's text character by character, as typing would (the
    // field's limit and character check apply). Multi-line fields take "\n".
    DialogDriver& type(int id, const std::string& utf8);
    // A key through the frame's accelerator table to control `id` (0: the
    // control with the focus).
    DialogDriver& key(int id, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Clicks the check box when its state differs, so select handlers run.
    DialogDriver& check(int id, bool on);
    DialogDriver& selectLine(int id, int index);
    // A double click on a list line (the list's "enter").
    DialogDriver& enterLine(int id, int index);
    // Clicks the push button `id`; in a message box `id` is the response
    // (IMessageBox::yes and so on).
    DialogDriver& press(int id);

    DialogDriver& expectText(int id, const std::string& utf8);
    DialogDriver& expectTitle(const std::string& utf8);
    DialogDriver& expectEnabled(int id, bool enabled);
    DialogDriver& expectFocus(int id);
    // Runs more actions on the same window (after a nested modal returned).
    DialogDriver& then(const std::function<void(DialogDriver&)>& more) {
        if (window_) more(*this);
        return *this;
    }

  private:
    QPointer<QWidget> window_;
    ModalScript* script_;
};

class ModalScript {
  public:
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // The next modal is a message box with exactly this text (and title,
    // when given); it is answered with the button of `answer`.
    ModalScript& messageBox(const std::string& text, IMessageBox::Response answer,
                            std::optional<std::string> title = std::nullopt);
    // The next modal is a message box with exactly this text, answered with
    // the Enter key, as a user in a hurry would: its default button.
    ModalScript& messageBoxEnter(const std::string& text);
    // The next modal is the frame with this id (from its template or not).
    ModalScript& dialog(int id, std::function<void(DialogDriver&)> actions);
    ModalScript& frame(int id, std::function<void(DialogDriver&)> actions) {
        return dialog(id, std::move(actions));
    }
    // The next modal is the file dialog (title checked unless ""); it chooses
    // `file`, or is cancelled when `file` is "".
    ModalScript& fileDialog(const std::string& title, const std::string& file);
    // The next modal is one of Qt's own dialogs of this class (the layer
    // shows a few, such as the page set-up); `actions` answer it.
    ModalScript& qtDialog(const std::string& className, std::function<void(QWidget*)> actions);
    // The next pop-up menu: chooses the item `itemId` (0 closes the menu).
    // `check`, when given, sees the open menu first (item states and texts;
    // items carry the property "vorelandixId", objectName "item-<id>").
    ModalScript& popupMenu(int itemId, std::function<void(QMenu*)> check = nullptr);
    // The enabled and checked states of a pop-up item, for such checks
    // (false when missing).
    static bool isItemEnabled(QMenu* menu, int itemId);
    static bool isItemChecked(QMenu* menu, int itemId);

    // Answers every modal that matches, whenever it shows and however often
    // (never, too): for what a test cannot foretell, such as the notice
    // that comes only where an injected fault hits. Looked at before the
    // steps in order, and never missed by finish().
    ModalScript& wheneverMessageBox(const std::string& text, IMessageBox::Response answer);
    ModalScript& wheneverDialog(int id, std::function<void(DialogDriver&)> actions);
    // How often the standing answer to the message box `text` was used.
    std::size_t timesAnswered(const std::string& text) const;

    // Fails the test for every step not used (and drops them). The script
    // keeps watching until it is destroyed: steps may be added afterwards.
    void finish();
    std::size_t remaining() const { return steps_.size(); }
    // What was answered, in order (for a failing test's message).
    const std::vector<std::string>& log() const { return log_; }

    void fail(const std::string& what);
    // Closes (and fails) a modal window left open for seconds while no script
    // lives, so a test never hangs; the UI fixture installs it.
    static void installSafetyNet();

  private:
    enum class Kind { messageBox, frame, fileDialog, popup, qtDialog };
    static constexpr int kEnterKey = -1;
    struct Step {
        Kind kind = Kind::frame;
        int id = 0;
        std::string text, title;
        bool checkTitle = false;
        int answer = 0;  // kEnterKey: the Enter key
        std::function<void(DialogDriver&)> actions;
        std::function<void(QMenu*)> menuCheck;
        std::function<void(QWidget*)> widgetActions;
        std::string describe() const;
    };
    // A standing answer and how often it was used.
    struct Standing {
        Step step;
        std::size_t uses = 0;
    };
    static Step messageBoxStep(const std::string& text, int answer);
    static Step frameStep(int id, std::function<void(DialogDriver&)> actions);
    // Whether the modal `window`, of this kind, is the one `step` is for: a
    // frame by its id (a message box's text is checked apart).
    static bool fits(const Step& step, Kind kind, QWidget* window);
    void tick();
    void answer(const Step& step, QWidget* window);
    void run(const Step& step, QWidget* window);
    static std::string describeWindow(QWidget* window);
    static void closeWindow(QWidget* window);

    std::deque<Step> steps_;
    std::vector<Standing> standing_;
    std::vector<std::string> log_;
    QTimer* timer_ = nullptr;
    std::set<QWidget*> busy_;
    bool finished_ = false;
    QPointer<QWidget> stuck_;
    int stuckTicks_ = 0;
};
