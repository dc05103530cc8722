// Frames from templates, handlers, accelerator keys, closing and modal runs.

#define UITEST_NO_PROGRAM_RESOURCES
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/iexception.h"
#include "platform/window/icontrols.h"
#include "platform/window/idialogs.h"
#include "platform/window/resource.h"
#include "platform/window/windowprivate.h"
#include "tests/support/uitest.h"

namespace {

using namespace res;

constexpr ControlTemplate dialogControls[] = {
    {9001, ControlKind::StaticText, "Name:", 4, 30, 40, 8, Visible | AlignLeft},
    {9002, ControlKind::PushButton, "O~k", 4, 4, 30, 14, Visible | TabStop},
    {9003, ControlKind::EntryField, "", 50, 30, 40, 8, Visible | TabStop | Margin},
    {9004, ControlKind::VerticalScrollBar, "", 92, 4, 6, 40, Visible | TabStop},
    {9005, ControlKind::PushButton, "Abbruch", 40, 4, 30, 14, Visible | TabStop},
};
constexpr ControlTemplate nameControls[] = {
    {9301, ControlKind::EntryField, "", 9, 16, 69, 8, Visible | TabStop | Margin | AutoScroll},
    {405, ControlKind::PushButton, "O~k", 88, 17, 51, 14, Visible | TabStop},
    {607, ControlKind::PushButton, "Abbruch", 88, 2, 51, 14, Visible | TabStop},
};
// A dialog as the system's dialogs are made: a default push button, OK
// (DID_OK), and Cancel (DID_CANCEL), beside another button and a field of
// several lines.
constexpr ControlTemplate defaultButtonControls[] = {
    {9601, ControlKind::ListBox, "", 4, 60, 60, 30, Visible | TabStop | SingleSelect},
    {9602, ControlKind::EntryField, "", 4, 48, 60, 8, Visible | TabStop | Margin},
    {9603, ControlKind::CheckBox, "~Datei", 4, 36, 60, 10, Visible | TabStop | AutoCheck},
    {9604, ControlKind::MultiLineEntryField, "", 70, 36, 40, 54, Visible | TabStop},
    {DID_OK, ControlKind::PushButton, "O~K", 4, 4, 30, 14, Visible | Default | Group | TabStop},
    {9605, ControlKind::PushButton, "~Mehr", 40, 4, 30, 14, Visible | TabStop},
    {DID_CANCEL, ControlKind::PushButton, "Abbruch", 76, 4, 30, 14, Visible | TabStop},
};
constexpr DialogTemplate dialogs[] = {
    {9600, "Standard", 10, 10, 120, 100, DialogBorder | TitleBar, "8.SYSTEM",
     defaultButtonControls},
    {9300, "Neuer Name", 17, 49, 143, 35, DialogBorder | TitleBar | SystemMenu, "8.SYSTEM",
     nameControls},
    {9000, "Probe [*] & Co", 10, 10, 100, 50, DialogBorder | TitleBar | SystemMenu, "8.SYSTEM",
     dialogControls},
    {9100, "Besitzer", 0, 0, 120, 60, DialogBorder | TitleBar | SystemMenu, "8.SYSTEM", {}},
    {9400, "Eigene Umschalt-F10", 10, 10, 100, 50, DialogBorder | TitleBar | SystemMenu, "8.SYSTEM",
     dialogControls},
};
constexpr AcceleratorEntry keys[] = {
    {VirtualKey::Newline, NoModifier, 405}, {VirtualKey::Enter, NoModifier, 406},
    {VirtualKey::Esc, NoModifier, 607},     {VirtualKey::Down, NoModifier, 1003},
    {VirtualKey::Enter, Shift, 1126},       {VirtualKey::F4, Alt, 1125},
    {VirtualKey::F10, NoModifier, 1010},
};
// A table that gives Shift+F10 a command of its own.
constexpr AcceleratorEntry ownShiftF10[] = {{VirtualKey::F10, Shift, 1011}};
constexpr AcceleratorTable tables[] = {{9000, keys}, {9400, ownShiftF10}};
constexpr AcceleratorEntry enterKeys[] = {{VirtualKey::Newline, NoModifier, 405}};
constexpr AcceleratorTable enterTables[] = {{9600, enterKeys}};

// Records commands and system commands; answers with `stop`.
class Recorder : public ICommandHandler {
  public:
    // The log belongs to the caller, so several recorders can write to one list and show the order
    // they ran in. It has to outlive the recorder's use. `stop_` is public because tests switch it
    // between two commands.
    explicit Recorder(std::vector<int>* log, int tag = 0, bool stop = true)
        : stop_(stop), log_(log), tag_(tag) {}
    bool stop_;
    std::vector<int> systemCommands;
    ICommandEvent::Source lastSource = ICommandEvent::other;

  protected:
    bool command(ICommandEvent& e) override {
        // The tag is put in front of the id, so one number tells who saw what: tag 2 and command
        // 77 give 200077. This stays readable as long as ids are below 100000.
        log_->push_back(tag_ * 100000 + e.commandId());
        lastSource = e.source();
        return stop_;
    }
    bool systemCommand(ICommandEvent& e) override {
        systemCommands.push_back(e.commandId());
        return stop_;
    }

  private:
    std::vector<int>* log_;
    int tag_;
};

class FrameTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        addDialogs(dialogs);
        addAccelerators(tables);
        addAccelerators(enterTables);
    }
};

TEST_F(FrameTest, TemplateControlsSitAtTheirPixelPlacesCountedFromTheBottom) {
    IFrameWindow frame(9000, IWindow::desktop(), nullptr);
    QWidget* fw = frame.widget();
    QFontMetrics fm(fw->font());
    // A dialog unit is a quarter of the average character width across and an eighth of the font
    // height up. With a font 16 pixels high uy is 2: the template gives 100 - 26 = 74, but the
    // scroll bar needs 88 + 3 = 91, so the client is 91 high. The template's own height wins only
    // when 6 * uy is more than 29.
    const double ux = fm.averageCharWidth() / 4.0, uy = fm.height() / 8.0;
    // The template's height holds the title bar (22) and the borders (2 x 2).
    const int clientH = std::max(static_cast<int>(std::lround(50 * uy)) - 26,
                                 static_cast<int>(std::lround(44 * uy)) + 3);
    EXPECT_EQ(fw->findChild<QWidget*>(QStringLiteral("client"))->height(), clientH);
    struct Case {
        int id, x, y, cx, cy;
    } cases[] = {
        {9001, 4, 30, 40, 8}, {9002, 4, 4, 30, 14}, {9003, 50, 30, 40, 8}, {9004, 92, 4, 6, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QWidget* w = fw->findChild<QWidget*>(QStringLiteral("ctl-%1").arg(c.id));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->property("vorelandixId").toInt(), c.id);
        int left = std::lround(c.x * ux), bottom = std::lround(c.y * uy);
        // Edges are rounded, not sizes, so controls that share an edge in the template share it in
        // pixels. With a font 17 pixels high uy is 2.125: the button at y 4, height 14, runs from
        // 8.5, rounded to 9, up to 38.25, rounded to 38. It is 29 high, where rounding 14 * uy
        // would give 30.
        int top = std::lround((c.y + c.cy) * uy);
        if (c.id == 9003) {
            // An entry field with a margin: the template's place is its text,
            // the frame and the room the text needs lie around it.
            const QRect text(left, clientH - top, std::lround((c.x + c.cx) * ux) - left,
                             top - bottom);
            EXPECT_TRUE(w->geometry().contains(text));
            EXPECT_LE(std::abs(w->geometry().center().y() - text.center().y()), 1);
            EXPECT_GE(w->height(), w->sizeHint().height());
            EXPECT_LE(w->width(), text.width() + 8);
            continue;
        }
        EXPECT_EQ(w->x(), left);
        EXPECT_EQ(w->y(), clientH - top);  // y flipped
        EXPECT_EQ(w->height(), top - bottom);
        IWindow* control = frame.windowWithId(c.id);
        ASSERT_NE(control, nullptr);
        // IWindow counts y upwards from the bottom of the client, while the Qt widget just checked
        // counts downwards from its top. With uy 2 the push button has bottom 8 and top 36, so
        // Qt's y is 91 - 36 = 55 and the position's y is 8.
        EXPECT_EQ(control->position(), (IPoint{left, bottom}));
        EXPECT_EQ(IWindow::fromWidget(w), control);
        EXPECT_EQ(control->parent(), &frame);
    }
    // The text above the button really is above it on the screen.
    EXPECT_LT(frame.windowWithId(9001)->widget()->y(), frame.windowWithId(9002)->widget()->y());
    // A dialog border cannot be resized.
    EXPECT_EQ(fw->minimumSize(), fw->maximumSize());
    EXPECT_EQ(fw->objectName(), QStringLiteral("frame-9000"));
    EXPECT_EQ(frame.id(), 9000);
}

TEST_F(FrameTest, TitlesAreLiteralAndMnemonicsBecomeQtMarks) {
    IFrameWindow frame(9000, IWindow::desktop(), nullptr);
    EXPECT_EQ(frame.titleText(), IString("Probe [*] & Co"));
    // Qt reads [*] in a window title as the place for its mark of a modified document. Setting the
    // modified state shows that a title which happens to hold these characters keeps them.
    frame.widget()->setWindowModified(true);
    EXPECT_EQ(frame.widget()->windowTitle().contains(QStringLiteral("[*]")), true);
    ITitle title(&frame);
    title.setTitleText("VORELANDIX 0.99.8 *[a[*]b.tab]");
    EXPECT_EQ(frame.titleText(), IString("VORELANDIX 0.99.8 *[a[*]b.tab]"));
    IPushButton ok(9002, &frame);
    EXPECT_EQ(static_cast<QPushButton*>(ok.widget())->text(), QStringLiteral("O&k"));
    EXPECT_EQ(ok.text(), IString("O~k"));
    // Here the & is meant as a character. Qt would take a single one as a mnemonic mark, so it is
    // doubled on the button, and text() gives back what was set. In the template text above, ~
    // went the other way and became a mark.
    ok.setText("A & B");
    EXPECT_EQ(static_cast<QPushButton*>(ok.widget())->text(), QStringLiteral("A && B"));
    EXPECT_EQ(ok.text(), IString("A & B"));
    // No default button behind the program's back.
    EXPECT_FALSE(static_cast<QPushButton*>(ok.widget())->autoDefault());
    // Qt makes push buttons in a dialog autoDefault by itself, which would let Enter press them.
    // Here Enter belongs to the accelerator table.
    EXPECT_FALSE(static_cast<QPushButton*>(ok.widget())->isDefault());
}

TEST_F(FrameTest, WrappingAMissingOrWrongControlRaises) {
    IFrameWindow frame(9000, IWindow::desktop(), nullptr);
    EXPECT_THROW(IStaticText(4711, &frame), IInvalidRequest);
    // 9001 exists but is a static text, so the kind is checked as well as the id.
    EXPECT_THROW(IEntryField(9001, &frame), IInvalidRequest);
    EXPECT_NO_THROW(IEntryField(9003, &frame));
}

TEST_F(FrameTest, HandlersRunNewestFirstAndTrueStops) {
    IFrameWindow frame(9000, IWindow::desktop(), nullptr);
    std::vector<int> log;
    Recorder first(&log, 1, false), second(&log, 2, true);
    first.handleEventsFor(&frame);
    second.handleEventsFor(&frame);
    IPushButton(9002, &frame).click();
    // The second recorder was added last, runs first and answers true, so the first one sees
    // nothing: 2 * 100000 + 9002.
    EXPECT_EQ(log, (std::vector<int>{209002}));
    EXPECT_EQ(second.lastSource, ICommandEvent::pushButton);
    log.clear();
    second.stop_ = false;
    frame.sendCommand(77);
    // With `stop_` off the command goes on to the older handler, and the shared log shows the
    // order. The first recorder was made with stop off, so it would not hide a handler behind it
    // either.
    EXPECT_EQ(log, (std::vector<int>{200077, 100077}));
    log.clear();
    second.stopHandlingEventsFor(&frame);
    frame.sendCommand(78);
    EXPECT_EQ(log, (std::vector<int>{100078}));
}

TEST_F(FrameTest, AcceleratorsBeatTheFocusedControl) {
    IFrameWindow frame(9000, IWindow::desktop(), nullptr);
    IAccelerator accelerators(9000, &frame);
    std::vector<int> log;
    Recorder recorder(&log);
    recorder.handleEventsFor(&frame);
    frame.show();
    IPushButton cancel(9005, &frame);
    IScrollBar bar(9004, &frame);
    bar.setScrollBarRange(1, 98);
    // The box is put inside its range, not at an end, so a Down key that reached the bar would
    // move it and the check for 5 below would notice.
    bar.moveScrollBoxTo(5);

    cancel.setFocus();
    sendKey(&frame, Qt::Key_Return);  // Newline
    sendKey(&frame, Qt::Key_Enter, Qt::KeypadModifier);
    sendKey(&frame, Qt::Key_Space);  // not in the table: the button's own key
    sendKey(&frame, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    sendKey(&frame, Qt::Key_F4, Qt::AltModifier);
    // The button has the focus throughout, yet four of the five keys are taken by the table. Space
    // is not in it, so it goes on to the button, which sends its own id 9005.
    EXPECT_EQ(log, (std::vector<int>{405, 406, 9005, 1126, 1125}));
    EXPECT_EQ(recorder.lastSource, ICommandEvent::accelerator);

    log.clear();
    bar.setFocus();
    sendKey(&bar, Qt::Key_Down);
    EXPECT_EQ(log, (std::vector<int>{1003}));
    EXPECT_EQ(bar.scrollBoxPosition(), 5);

    log.clear();
    IEntryField field(9003, &frame);
    field.setFocus();
    sendKey(&field, Qt::Key_Escape);
    // Plain letters are not in the table, so they must still reach the field after Esc was taken
    // as 607.
    QTest::keyClicks(field.widget(), "ab");
    EXPECT_EQ(log, (std::vector<int>{607}));
    EXPECT_EQ(field.text(), IString("ab"));
}

// Records the pop-up menu requests a window gets, and answers with `shows`.
class MenuRequests : public IMenuHandler {
  public:
    struct Request {
        IPoint at;
        bool fromKeyboard;
    };
    std::vector<Request> requests;
    bool shows = true;

  protected:
    bool makePopUpMenu(IMenuEvent& e) override {
        requests.push_back({e.mousePosition(), e.isFromKeyboard()});
        return shows;
    }
};

// Counts the menu keys and the platform's menu requests that reach a control
// (and keeps the control's own menu from showing).
class ReachesControl : public QObject {
  public:
    explicit ReachesControl(QWidget* control) { control->installEventFilter(this); }
    int menuKeys = 0, contextMenus = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            menuKeys += key == Qt::Key_Menu || key == Qt::Key_F10;
        }
        if (event->type() != QEvent::ContextMenu) return false;
        ++contextMenus;
        return true;
    }
};

// A keyboard's request for the menu, as X11 sends it after the menu key.
void PlatformMenuRequest(QWidget* focused) {
    QContextMenuEvent request(QContextMenuEvent::Keyboard, focused->rect().center(),
                              focused->mapToGlobal(focused->rect().center()));
    QApplication::sendEvent(focused, &request);
}

// A shown frame with its accelerator table, its commands recorded and its
// pop-up menu requests too.
struct MenuKeyFrame {
    explicit MenuKeyFrame(int id)
        : frame(id, IWindow::desktop(), nullptr), accelerators(id, &frame), recorder(&log) {
        recorder.handleEventsFor(&frame);
        menus.handleEventsFor(&frame);
        frame.show();
    }
    IFrameWindow frame;
    IAccelerator accelerators;
    std::vector<int> log;
    Recorder recorder;
    MenuRequests menus;
};

// Shift+F10 and the menu key ask the window with the focus for a pop-up menu
// at the middle of the focused control, as keys through the window system;
// F10 keeps its command, and other modifiers ask for nothing.
TEST_F(FrameTest, TheMenuKeysAskForAPopUpMenuAtTheFocusedControl) {
    MenuKeyFrame shown(9000);
    IFrameWindow& frame = shown.frame;
    const std::vector<int>& log = shown.log;
    MenuRequests& menus = shown.menus;
    IEntryField field(9003, &frame);
    field.setFocus();
    ReachesControl reached(field.widget());

    windowKey(&frame, Qt::Key_F10, Qt::ShiftModifier);
    windowKey(&frame, Qt::Key_Menu);
    windowKey(&frame, Qt::Key_Menu, Qt::ShiftModifier);
    windowKey(&frame, Qt::Key_F10);
    windowKey(&frame, Qt::Key_F10, Qt::ControlModifier);
    windowKey(&frame, Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
    windowKey(&frame, Qt::Key_Menu, Qt::ControlModifier);
    EXPECT_EQ(log, (std::vector<int>{1010}));
    ASSERT_EQ(menus.requests.size(), 3u);
    // In the frame's coordinates, from its lower-left corner.
    QWidget* w = field.widget();
    const QPoint centre = w->mapTo(frame.widget(), w->rect().center());
    for (const MenuRequests::Request& r : menus.requests) {
        EXPECT_TRUE(r.fromKeyboard);
        EXPECT_EQ(r.at, (IPoint{centre.x(), frame.widget()->height() - 1 - centre.y()}));
    }
    // The keys that showed a menu are taken; the others reach the field.
    EXPECT_EQ(reached.menuKeys, 3);

    // The right button's request is the pointer's.
    click(frame.windowWithId(9001), Qt::RightButton);
    ASSERT_EQ(menus.requests.size(), 4u);
    EXPECT_FALSE(menus.requests.back().fromKeyboard);
}

// The platform's own request that follows the menu key is the key's, and is
// dropped when the key showed a menu; otherwise the control keeps its own.
// A table that names Shift+F10 keeps it, and a window that shows no menu
// leaves the keys to the control.
TEST_F(FrameTest, TheMenuKeysGiveWayToATableAndToAControlsOwnMenu) {
    MenuKeyFrame shown(9000);
    IFrameWindow& frame = shown.frame;
    MenuRequests& menus = shown.menus;
    IEntryField field(9003, &frame);
    field.setFocus();
    ReachesControl reached(field.widget());
    windowKey(&frame, Qt::Key_Menu);
    PlatformMenuRequest(field.widget());
    EXPECT_EQ(menus.requests.size(), 1u);
    EXPECT_EQ(reached.contextMenus, 0);
    PlatformMenuRequest(field.widget());  // no menu key before it
    EXPECT_EQ(reached.contextMenus, 1);
    menus.shows = false;
    windowKey(&frame, Qt::Key_Menu);
    PlatformMenuRequest(field.widget());
    EXPECT_EQ(menus.requests.size(), 2u);
    EXPECT_EQ(reached.menuKeys, 1);
    EXPECT_EQ(reached.contextMenus, 2);

    MenuKeyFrame own(9400);
    windowKey(&own.frame, Qt::Key_F10, Qt::ShiftModifier);
    windowKey(&own.frame, Qt::Key_F10);
    EXPECT_EQ(own.log, (std::vector<int>{1011}));
    EXPECT_TRUE(own.menus.requests.empty());
}

TEST_F(FrameTest, WithoutATableEnterAndEscDoNothing) {
    IFrameWindow frame(9000, IWindow::desktop(), nullptr);
    std::vector<int> log;
    Recorder recorder(&log);
    recorder.handleEventsFor(&frame);
    frame.show();
    IPushButton ok(9002, &frame);
    ok.setFocus();
    // A QDialog would press its default button on Enter and close on Esc. These keys get a meaning
    // here only through an accelerator table, and this frame has none.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) sendKey(&ok, key);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(recorder.systemCommands.empty());
}

// A template's default push button takes the Enter that no accelerator and
// no control takes, from whatever control has the focus; a push button with
// the focus takes Enter itself, and Esc presses the button DID_CANCEL. A
// field of several lines keeps its Enter for a new line.
TEST_F(FrameTest, ATemplatesDefaultButtonTakesEnterAndItsCancelButtonEsc) {
    struct Case {
        const char* name;
        int control;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> commands;
    };
    const Case cases[] = {
        {"Enter in the list", 9601, Qt::Key_Return, Qt::NoModifier, {DID_OK}},
        {"keypad Enter in the field", 9602, Qt::Key_Enter, Qt::KeypadModifier, {DID_OK}},
        {"Enter on the check box", 9603, Qt::Key_Return, Qt::NoModifier, {DID_OK}},
        {"Enter on the default button", DID_OK, Qt::Key_Return, Qt::NoModifier, {DID_OK}},
        {"Enter on another button", 9605, Qt::Key_Return, Qt::NoModifier, {9605}},
        {"Enter on the cancel button", DID_CANCEL, Qt::Key_Return, Qt::NoModifier, {DID_CANCEL}},
        {"Enter in the multi-line field", 9604, Qt::Key_Return, Qt::NoModifier, {}},
        {"Shift+Enter in the field", 9602, Qt::Key_Return, Qt::ShiftModifier, {}},
        {"Esc in the field", 9602, Qt::Key_Escape, Qt::NoModifier, {DID_CANCEL}},
        {"Esc on the default button", DID_OK, Qt::Key_Escape, Qt::NoModifier, {DID_CANCEL}},
    };
    IFrameWindow frame(9600, IWindow::desktop(), nullptr);
    std::vector<int> log;
    Recorder recorder(&log);
    recorder.handleEventsFor(&frame);
    frame.show();
    IListBox list(9601, &frame);
    list.addAsLast("Zeile");
    list.select(0);
    auto* ok = qobject_cast<QPushButton*>(frame.windowWithId(DID_OK)->widget());
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        frame.windowWithId(c.control)->setFocus();
        sendKey(frame.windowWithId(c.control), c.key, c.modifiers);
        EXPECT_EQ(log, c.commands);
    }
    // A disabled default button is not pressed.
    log.clear();
    ok->setEnabled(false);
    frame.windowWithId(9602)->setFocus();
    sendKey(frame.windowWithId(9602), Qt::Key_Return);
    EXPECT_TRUE(log.empty());
    ok->setEnabled(true);

    // The accelerators still come first.
    IAccelerator accelerators(9600, &frame);
    log.clear();
    sendKey(frame.windowWithId(9602), Qt::Key_Return);
    EXPECT_EQ(log, std::vector<int>{405});
}

TEST_F(FrameTest, CloseFromTheWindowManagerGoesThroughTheHandlers) {
    IFrameWindow frame(9000, IWindow::desktop(), nullptr);
    std::vector<int> log;
    Recorder recorder(&log, 0, true);
    recorder.handleEventsFor(&frame);
    frame.show();
    // A handler that stops the close system command keeps the frame.
    frame.widget()->close();
    EXPECT_EQ(recorder.systemCommands, (std::vector<int>{SC_CLOSE}));
    EXPECT_TRUE(frame.isVisible());
    // Unstopped, the default processing closes it.
    recorder.stop_ = false;
    frame.widget()->close();
    EXPECT_FALSE(frame.isVisible());
    // With a close command the handlers get that command instead, and nothing
    // closes by itself.
    frame.show();
    // `stop_` is still false, so what keeps the frame open below is the close command, not a
    // handler that stops it. The two SC_CLOSE entries from before are cleared next, so that a new
    // one would show.
    frame.setCloseCommand(607);
    recorder.systemCommands.clear();
    frame.widget()->close();
    EXPECT_EQ(log, (std::vector<int>{607}));
    EXPECT_TRUE(recorder.systemCommands.empty());
    EXPECT_TRUE(frame.isVisible());
}

// A dialog in the program's pattern: dismissed with the command that ended it.
class Dialog : public IFrameWindow, public ICommandHandler {
  public:
    explicit Dialog(IWindow* owner)
        : IFrameWindow(9000, desktop(), owner), accelerators(9000, this) {
        handleEventsFor(this);
    }
    // The handler base is destroyed before the frame base. Without this the frame would still list
    // a handler that is already gone while it is being taken down.
    ~Dialog() override { stopHandlingEventsFor(this); }
    IAccelerator accelerators;

  protected:
    bool command(ICommandEvent& e) override {
        // The button and the two accelerator commands end the run with their own id, which
        // showModally() then returns. For other ids false is answered, so they go on to the next
        // handler.
        if (e.commandId() == 9002 || e.commandId() == 405 || e.commandId() == 607) {
            dismiss(e.commandId());
            return true;
        }
        return false;
    }
};

TEST_F(FrameTest, ModalRunBlocksTheOwnerAndReturnsTheDismissal) {
    IFrameWindow owner(9100, IWindow::desktop(), nullptr);
    owner.show();
    ModalScript script;
    bool ownerBlocked = false;
    bool dialogIsActiveModal = false;
    // Runs while showModally() is blocking below, as the owner is blocked only then. The findings
    // are kept in variables that start as false, so a callback that is not run fails the test.
    script.dialog(9000, [&](DialogDriver& d) {
        ownerBlocked = vlx::isInputBlocked(owner.widget());
        dialogIsActiveModal = QApplication::activeModalWidget() == d.window();
        d.expectTitle("Probe [*] & Co");
        d.expectFocus(9003);  // set before the frame was shown
        d.type(9003, "Miete");
        d.press(9002);
    });
    script.dialog(9000, [&](DialogDriver& d) { d.key(9003, Qt::Key_Escape); });
    {
        Dialog dialog(&owner);
        IEntryField(9003, &dialog).setFocus();
        EXPECT_EQ(dialog.showModally(), 9002);
        EXPECT_EQ(dialog.result(), 9002);
        // The field can still be read after the dismissal, because the frame is hidden and not
        // destroyed. The same object then runs a second time, and Esc ends it with 607 through the
        // accelerator table.
        EXPECT_EQ(IEntryField(9003, &dialog).text(), IString("Miete"));
        EXPECT_EQ(dialog.showModally(), 607);
    }
    script.finish();
    EXPECT_TRUE(ownerBlocked);
    EXPECT_TRUE(dialogIsActiveModal);
    EXPECT_FALSE(vlx::isInputBlocked(owner.widget()));
}

// While a modal frame runs, its owner stays drawn as it was (not greyed, so
// the user can read what the dialog is about) but takes nothing: no typing,
// no click, no accelerator. Afterwards it takes all of them again.
TEST_F(FrameTest, AModalFramesOwnerIsNotGreyedButTakesNoInput) {
    IFrameWindow owner(9000, IWindow::desktop(), nullptr);
    IAccelerator ownerKeys(9000, &owner);
    std::vector<int> log;
    Recorder recorder(&log);
    recorder.handleEventsFor(&owner);
    IEntryField field(9003, &owner);
    field.setText("Miete");
    owner.show();
    uitest::processEvents();
    // Taken after the events have settled. The modal callback compares a second picture with it,
    // so a change in the drawing of the owner shows up, not just a change of its enabled state.
    const QImage before = owner.widget()->grab().toImage();

    // Used twice: during the modal run it must change nothing, afterwards it must do everything.
    // The double click comes last because it selects the word under it, and typing after that
    // would replace "Miete".
    auto tryEverything = [&] {
        QWidget* entry = field.widget();
        QTest::keyClicks(entry, "xy");
        sendKey(&field, Qt::Key_Down);                 // the owner's accelerator 1003
        sendKey(&field, Qt::Key_F4, Qt::AltModifier);  // and 1125
        click(owner.windowWithId(9002));               // its push button
        QTest::mouseDClick(entry, Qt::LeftButton);
    };
    ModalScript script;
    script.dialog(9000, [&](DialogDriver& d) {
        EXPECT_TRUE(owner.widget()->isEnabled());
        EXPECT_TRUE(field.widget()->isEnabled());
        EXPECT_EQ(owner.widget()->grab().toImage(), before) << "the owner changed its looks";
        tryEverything();
        EXPECT_EQ(field.text(), IString("Miete"));
        // The streamed part is evaluated only when the check fails, that is when the log has an
        // entry, so front() is not called on an empty list.
        EXPECT_TRUE(log.empty()) << "a command reached the owner: " << log.front();
        d.press(9002);
    });
    {
        Dialog dialog(&owner);
        EXPECT_EQ(dialog.showModally(), 9002);
    }
    script.finish();
    // Taken off and put back, the recorder is attached once, so the commands below appear once
    // each.
    recorder.stopHandlingEventsFor(&owner);
    recorder.handleEventsFor(&owner);
    tryEverything();
    // The field held "Miete" and the letters are added at its end. Had the double click got
    // through during the modal run, the word would be selected and the new letters would have
    // replaced it.
    EXPECT_EQ(field.text(), IString("Mietexy"));
    EXPECT_EQ(log, (std::vector<int>{1003, 1125, 9002}));
    recorder.stopHandlingEventsFor(&owner);
}

TEST_F(FrameTest, ClosingAModalFrameFromItsTitleBarDismissesWithTheCloseCommand) {
    ModalScript script;
    script.dialog(9000, [](DialogDriver& d) { d.window()->close(); });
    Dialog dialog(nullptr);
    dialog.setCloseCommand(607);
    // Closing sends 607 as a command, and the dialog's own handler dismisses with it. The plain
    // frame below has neither a close command nor a handler, so its run ends with 0.
    EXPECT_EQ(dialog.showModally(), 607);

    // Without a close command the close system command's default ends it.
    IFrameWindow plain(9000, IWindow::desktop(), nullptr);
    script.dialog(9000, [](DialogDriver& d) { d.window()->close(); });
    EXPECT_EQ(plain.showModally(), 0);
    script.finish();
}

TEST_F(FrameTest, AnUnexpectedModalIsClosedAndReported) {
    IFrameWindow plain(9000, IWindow::desktop(), nullptr);
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // A script without entries: the frame that opens is one it does not expect. It has to
        // close it, or showModally() would not return, and report it. The expectation inside the
        // block is caught by the same reporter, so the count of 1 also covers it.
        ModalScript script;
        EXPECT_EQ(plain.showModally(), 0);
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("frame 9000"),
              std::string::npos);
}

TEST_F(FrameTest, DialogCommandEndsOnAnAcceptedOkOrOnCancelOnly) {
    IFrameWindow dialog(9000, IWindow::desktop(), nullptr);
    int asked = 0;
    bool take = false;
    auto accept = [&] {
        ++asked;
        return take;
    };
    ModalScript script;
    script.dialog(9000, [&](DialogDriver&) {
        // The arguments are the dialog, the command, the OK id, the Cancel id and the question to
        // ask. True means that the command was one of the two, not that the dialog ended: the
        // refused OK returns true and leaves it open.
        EXPECT_FALSE(IDialogCommand(dialog, 9002, 405, 607, accept));  // not one of the two
        EXPECT_TRUE(IDialogCommand(dialog, 405, 405, 607, accept));    // refused: stays open
        EXPECT_TRUE(dialog.isVisible());
        take = true;
        EXPECT_TRUE(IDialogCommand(dialog, 405, 405, 607, accept));
    });
    EXPECT_EQ(dialog.showModally(), 405);
    // Once for the refused OK and once for the accepted one; the 9002 before them did not ask.
    EXPECT_EQ(asked, 2);
    script.dialog(
        9000, [&](DialogDriver&) { EXPECT_TRUE(IDialogCommand(dialog, 607, 405, 607, accept)); });
    EXPECT_EQ(dialog.showModally(), 607);
    EXPECT_EQ(asked, 2);  // Cancel asks nothing
    script.finish();
}

TEST_F(FrameTest, RunEndsWhenTheMainWindowClosesNotWhenADialogDoes) {
    IFrameWindow mainFrame(9100, IWindow::desktop(), nullptr);
    mainFrame.show();
    ModalScript script;
    script.dialog(9000, [](DialogDriver& d) { d.press(9002); });
    int dialogResult = 0;
    bool runningAfterDialog = false;
    // The timer fires only when run() below processes events, so the dialog runs nested inside the
    // application's run. The lambdas refer to locals of this test, which stay alive because run()
    // does not return before they are done.
    QTimer::singleShot(0, [&] {
        Dialog dialog(&mainFrame);
        dialogResult = dialog.showModally();
        // If the end of the dialog also ended the run, run() would return before these 20 ms are
        // over and `runningAfterDialog` would stay false.
        QTimer::singleShot(20, [&] {
            runningAfterDialog = true;
            mainFrame.sendSystemCommand(SC_CLOSE);
        });
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&] { mainFrame.close(); });
    safety.start(5000);
    IApplication::current().run();
    // The safety timer closes the main window after 5 seconds, so a stuck run ends instead of
    // hanging. A single-shot timer that is still active has not fired, which means the run ended
    // through SC_CLOSE.
    EXPECT_TRUE(safety.isActive()) << "the run did not end with the main window";
    EXPECT_EQ(dialogResult, 9002);
    EXPECT_TRUE(runningAfterDialog);
    EXPECT_FALSE(mainFrame.isVisible());
}

TEST_F(FrameTest, FramesMovedOffTheScreenAreKeptOnIt) {
    IFrameWindow frame(9000, IWindow::desktop(), nullptr);
    frame.moveTo({5000, -3000});  // before the first show, as from the profile
    frame.show();
    QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(avail.contains(frame.widget()->frameGeometry())) << "frame left the screen";
    // No template has the id 9200, so this is a bare frame that can be sized freely, within a
    // least width of 100 and the height of the screen.
    IFrameWindow plain(9200);
    plain.show();
    plain.sizeTo({10, 10});
    EXPECT_GE(plain.size().width, 100);
    plain.sizeTo({100000, 100000});
    EXPECT_LE(plain.size().height, avail.height());
    plain.sizeTo({300, 200});
    plain.moveTo({20, 30});
    // A size and place that fit must come back exactly, so the limits above do not shift ordinary
    // values.
    EXPECT_EQ(plain.position(), (IPoint{20, 30}));
}

// Positions as a profile may hold them, set before the first show: the whole
// frame, decoration included, lands on the screen; a position that keeps it
// there is taken as it is.
struct PlaceCase {
    const char* name;
    IPoint set;
    std::optional<IPoint> kept;  // the place read back, when it is the one set
};

// GoogleTest finds this overload by the type's namespace and prints the case by name instead of
// dumping its bytes.
void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.name;
}

// FrameTest takes no parameter, so the parameter interface is mixed in and the resources from its
// SetUp() are still there.
class FramePlaceTest : public FrameTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(FramePlaceTest, TheWholeFrameLandsOnTheScreen) {
    const PlaceCase c = GetParam();
    IFrameWindow frame(9000, IWindow::desktop(), nullptr);
    frame.moveTo(c.set);
    frame.show();
    uitest::processEvents();
    QWidget* w = frame.widget();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(w->frameGeometry()))
        << "frame at " << w->frameGeometry().x() << ", " << w->frameGeometry().y();
    if (c.kept) {
        EXPECT_EQ(frame.position().x, c.kept->x);
        EXPECT_EQ(frame.position().y, c.kept->y);
    }
    // The lower-left corner counts the whole frame.
    EXPECT_EQ(frame.position().x, w->frameGeometry().x() - screen.x());
    // Position y is the gap below the frame. Both bottoms are the last row inside their rectangle,
    // so the ones cancel out: a screen 800 high from 0 ends at 799, and a frame that ends at 739
    // has y 60.
    EXPECT_EQ(frame.position().y, screen.bottom() - w->frameGeometry().bottom());
}

// The extreme values make a plain sum of place and size overflow an int, so a clamp has to work
// without one. The case names become part of the test names and so must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Profile, FramePlaceTest,
    ::testing::Values(PlaceCase{"OnTheScreen", {40, 60}, IPoint{40, 60}},
                      PlaceCase{"AtTheCorner", {0, 0}, IPoint{0, 0}},
                      PlaceCase{"TitleBarAboveTheTop", {40, 790}, std::nullopt},
                      PlaceCase{"Smallest", {INT_MIN, INT_MIN}, std::nullopt},
                      PlaceCase{"Largest", {INT_MAX, INT_MAX}, std::nullopt},
                      PlaceCase{"LeftAndAbove", {INT_MIN, INT_MAX}, std::nullopt},
                      PlaceCase{"RightAndBelow", {INT_MAX, INT_MIN}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, PlaceAndSizeReadBackAsSetWhetherShownOrNot) {
    IFrameWindow frame(9200);
    frame.sizeTo({620, 400});
    frame.moveTo({40, 60});
    EXPECT_EQ(frame.size(), (ISize{620, 400}));
    EXPECT_EQ(frame.position(), (IPoint{40, 60}));
    frame.show();
    uitest::processEvents();
    EXPECT_EQ(frame.size(), (ISize{620, 400}));
    EXPECT_EQ(frame.position(), (IPoint{40, 60}));
    // Writing back what was read must change nothing. If the title bar or border were counted in
    // one direction and not in the other, the frame would creep a little with each save and
    // restore.
    frame.sizeTo(frame.size());
    frame.moveTo(frame.position());
    EXPECT_EQ(frame.rect(), (IRectangle{40, 60, 620, 400}));
}

TEST_F(FrameTest, ASmallDialogKeepsEveryControlWhole) {
    // Its height holds the title bar, which comes off the client, but never
    // so much that a control is cut off.
    IFrameWindow frame(9300, IWindow::desktop(), nullptr);
    frame.show();
    uitest::processEvents();
    QWidget* client = frame.widget()->findChild<QWidget*>(QStringLiteral("client"));
    for (int id : {9301, 405, 607}) {
        QWidget* w = frame.windowWithId(id)->widget();
        EXPECT_TRUE(client->rect().contains(w->geometry())) << id;
    }
    // Button 405 reaches highest, to 17 + 14 = 31 units. With uy 2 the template leaves 70 - 26 =
    // 44 pixels, too few for its 62, so the client has to grow until 3 pixels are free above it.
    EXPECT_GE(frame.windowWithId(405)->widget()->y(), 3);
    if (const char* keep = std::getenv("VORELANDIX_KEEP_PNG"))
        grabPng(&frame, std::string(keep) + ".dialog.png");
}

// A client window made by the program, as a member of its frame class is.
class Canvas : public IWindow {
  public:
    // The widget starts without a parent; setClient() puts it under the frame.
    Canvas() : IWindow(new QWidget, true) {}
};

TEST_F(FrameTest, AClientThatEndsBeforeItsFrameIsForgotten) {
    {
        IFrameWindow frame(9200);
        {
            Canvas canvas;
            frame.setClient(&canvas);
            EXPECT_EQ(frame.client(), &canvas);
            EXPECT_EQ(canvas.widget()->parentWidget(), frame.widget());
        }
        // The frame outlives its client here and must not keep a pointer to it.
        EXPECT_EQ(frame.client(), nullptr);
    }
    // And one that outlives its frame keeps its window.
    Canvas canvas;
    {
        IFrameWindow frame(9200);
        frame.setClient(&canvas);
    }
    // Qt deletes child widgets with their parent, so the frame has to let go of the client's
    // widget before it is destroyed. The widget is then alive and has no parent.
    ASSERT_NE(canvas.widget(), nullptr);
    EXPECT_EQ(canvas.widget()->parentWidget(), nullptr);
}

TEST_F(FrameTest, TemplateFrameRendersToPng) {
    IFrameWindow frame(9000, IWindow::desktop(), nullptr);
    IStaticText(9001, &frame).setBackgroundColor(IColor::white());
    // The frame has not been shown, so the picture is drawn from the widget and not taken from the
    // screen. Reading the file back checks that it is a valid image of the frame's full size.
    ASSERT_TRUE(grabPng(&frame, "frame.png"));
    QImage image(QStringLiteral("frame.png"));
    EXPECT_EQ(image.size(), frame.widget()->size());
    if (const char* keep = std::getenv("VORELANDIX_KEEP_PNG")) image.save(QString::fromUtf8(keep));
}

}  // namespace
