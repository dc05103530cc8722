#pragma once

// Whole-program tests under a real X server with a decorating window manager
// (scripts/with-wm.sh gives each test an Xvfb and openbox of its own): the
// program starts and runs as main() runs it, and the window manager's roads
// are taken as a user takes them, by keys and clicks sent to the X server.

#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <string>

#include "resources/ids.h"
#include "tests/ui/program.h"

class WmTest : public ProgramTest {
  protected:
    void SetUp() override {
        if (const char* why = std::getenv("VORELANDIX_NO_X"))
            GTEST_SKIP() << "no X server could be started: " << why;
        if (!std::getenv("VORELANDIX_WM"))
            GTEST_SKIP() << "no X server was started for this test: run it through "
                            "scripts/with-wm.sh (ctest does)";
        if (const char* why = std::getenv("VORELANDIX_NO_WM"))
            FAIL() << "the X server runs, but no window manager: " << why;
        ProgramTest::SetUp();
        ready = true;
        ASSERT_EQ(QGuiApplication::platformName().toStdString(), "xcb");
    }
    void TearDown() override {
        if (ready) ProgramTest::TearDown();
    }

    // main()'s start, up to the message loop; returns once the window manager
    // has framed and shown the window.
    void startProgram() {
        window = std::make_unique<MainWindow>(ids::kMainWindow);
        window->setIcon(ids::kProgramIcon);
        window->addToWindowList();
        window->setFocus();
        window->show();
        ASSERT_TRUE(waitUntilFramed(window.get()));
    }

    // True once `frame` is on the screen inside its decoration.
    static bool waitUntilFramed(IWindow* frame) {
        QWidget* w = frame->widget()->window();
        return waitUntil([w] {
            QWindow* handle = w->windowHandle();
            return handle && handle->isExposed() && handle->frameMargins().top() > 0;
        });
    }

    // True once `frame` stands still on the X server (see waitUntilStill).
    static bool waitUntilSettled(QWidget* frame) {
        ServerPlace seen;
        return waitUntilStill(frame, seen);
    }

    // Handles events until `done` holds; false after half a minute, so that a
    // road that never arrives fails the test instead of hanging it.
    static bool waitUntil(const std::function<bool()>& done) {
        return QTest::qWaitFor(done, 30000);
    }

    // Types `keys` (as xdotool names them) into `window` as the X server
    // delivers them to the focused window: the window is activated, and the
    // keys are sent only once the server has the focus on it (openbox hands
    // the focus over through the program, whose request may still wait in
    // its connection when Qt already counts the window focused). The keys
    // are sent without handling events meanwhile, so a menu or dialog they
    // open is handled after the tool has ended; the caller waits for it.
    // False, the test failed, when a step failed.
    static bool typeOnServer(QWidget* window, const QString& keys) {
        window = window->window();
        QProcess activate;
        activate.start("xdotool", {"windowactivate", "--sync", windowId(window)});
        const bool focused = waitUntil([&] {
            return activate.state() == QProcess::NotRunning && window->windowHandle() &&
                   QGuiApplication::focusWindow() == window->windowHandle() &&
                   focusOnServer() == window->winId();
        });
        EXPECT_TRUE(focused) << "the window never got the focus: "
                             << activate.readAllStandardError().toStdString();
        if (!focused) return false;
        QProcess type;
        type.start("xdotool", {"key", "--clearmodifiers", keys});
        const bool typed = type.waitForFinished(30000) &&
                           type.exitStatus() == QProcess::NormalExit && type.exitCode() == 0;
        EXPECT_TRUE(typed) << "xdotool key " << keys.toStdString() << ": "
                           << type.readAllStandardError().toStdString();
        return typed;
    }
    // The window that has the keyboard focus on the X server, 0 when unknown.
    static quint64 focusOnServer() {
        QProcess focus;
        focus.start("xdotool", {"getwindowfocus"});
        if (!focus.waitForFinished() || focus.exitCode() != 0) return 0;
        return focus.readAllStandardOutput().trimmed().toULongLong();
    }

    // Starts an X tool (xdotool, wmctrl) on its own; the program goes on
    // handling its events meanwhile, as it would for a user.
    void startTool(const QString& program, const QStringList& arguments) {
        tool.start(program, arguments);
        ASSERT_TRUE(tool.waitForStarted()) << program.toStdString() << " did not start";
    }
    // Waits for the tool to end; true when it ended well.
    bool toolSucceeded() {
        const bool ended = waitUntil([this] { return tool.state() == QProcess::NotRunning; });
        EXPECT_TRUE(ended) << "the X tool never ended";
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        return ended && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

    // The X id of the frame of `frame`, as the X tools take it.
    static QString windowId(IWindow* frame) { return windowId(frame->widget()->window()); }
    static QString windowId(QWidget* window) { return QString::number(window->winId()); }

    // A top-level window as the X server has it, not as Qt believes it: the
    // window manager's window that holds it (the one just below the root
    // window), that frame's place with the decoration, the window's own
    // place, and whether both are mapped and shown. Qt's idea of a frame
    // lags behind the server's on a busy machine, and a click aimed by it
    // lands beside the button.
    struct ServerPlace {
        quint64 frameId = 0;  // 0 when the window has no frame (yet)
        quint64 clientId = 0;
        QRect frame;
        QRect client;
        bool viewable = false;
        // Shown inside a decoration of the window manager's.
        bool framed() const {
            return viewable && frameId != clientId && frame.contains(client) &&
                   frame.top() < client.top();
        }
    };
    static ServerPlace placeOnServer(QWidget* window) {
        ServerPlace place;
        place.clientId = window->winId();
        quint64 id = place.clientId;
        for (int level = 0; level < 8; ++level) {
            const QString tree = xwininfo({"-tree", "-id", hex(id)});
            QString parent;
            for (const QString& line : tree.split('\n'))
                if (line.trimmed().startsWith("Parent window id:"))
                    parent = line.section(':', 1).trimmed();
            if (parent.isEmpty()) return place;
            if (parent.contains("(the root window)")) {
                place.frameId = id;
                bool frameShown = false, clientShown = false;
                place.frame = placeOf(hex(id), &frameShown);
                place.client = placeOf(hex(place.clientId), &clientShown);
                place.viewable = frameShown && clientShown;
                return place;
            }
            id = parent.section(' ', 0, 0).toULongLong(nullptr, 0);
        }
        return place;
    }
    // The whole frame of a top-level window, decoration included, as the X
    // server has it. Empty when it cannot be read.
    static QRect frameOnServer(QWidget* window) {
        const ServerPlace place = placeOnServer(window);
        return place.frameId ? place.frame : QRect();
    }
    // What xwininfo says of a window's place on the screen, and whether it
    // is shown (mapped, and its ancestors too).
    static QRect placeOf(const QString& id, bool* viewable = nullptr) {
        int x = 0, y = 0, width = 0, height = 0;
        if (viewable) *viewable = false;
        for (const QString& line : xwininfo({"-id", id}).split('\n')) {
            const QString field = line.section(':', 0, 0).trimmed();
            const QString value = line.section(':', 1).trimmed();
            if (field == "Absolute upper-left X") x = value.toInt();
            if (field == "Absolute upper-left Y") y = value.toInt();
            if (field == "Width") width = value.toInt();
            if (field == "Height") height = value.toInt();
            if (field == "Map State" && viewable) *viewable = value == "IsViewable";
        }
        return QRect(x, y, width, height);
    }

    // Waits until `window` stands still on the X server: framed and shown by
    // the window manager, and exactly where the program last put it, so no
    // move or resize of Qt's is still on its way (nor the layer's, which
    // places a frame again once it is framed, at its first exposure). `seen`
    // holds the server's word then.
    static bool waitUntilStill(QWidget* window, ServerPlace& seen) {
        return waitUntil([&] {
            QWindow* handle = window->windowHandle();
            if (!handle || !handle->isExposed()) return false;
            seen = placeOnServer(window);
            return seen.framed() && seen.client == handle->geometry();
        });
    }

    // The close button of the title bar, from the server's places: the
    // rightmost button of the bar, as wide as the bar is high (openbox's
    // layout).
    static QPoint closeButtonOf(const ServerPlace& place) {
        const int bar = place.client.top() - place.frame.top();
        return {place.client.right() - bar / 2, place.frame.top() + bar / 2};
    }

    // Moves the pointer to `at`, waits until the X server has the frame of
    // `window` under it there (not a frame that is just going, nor the one
    // beside it), then starts a click of the left button; toolSucceeded()
    // waits for the click. False, the test failed, when the frame never gets
    // under the pointer.
    bool clickOnServer(QWidget* window, QPoint at) {
        startTool("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
        if (!toolSucceeded()) return false;
        quint64 under = 0;
        const bool there = waitUntil([&] {
            const ServerPlace place = placeOnServer(window);
            under = windowUnderPointer(at);
            return under != 0 && (under == place.frameId || under == place.clientId);
        });
        EXPECT_TRUE(there) << "the pointer at " << at.x() << ", " << at.y() << " stands on window "
                           << under << ", not on the frame of " << window->winId();
        if (!there) return false;
        startTool("xdotool", {"click", "1"});
        return true;
    }
    // The top-level window the pointer stands on (xdotool may name the
    // window manager's frame or the window in it), 0 while the pointer is
    // not yet at `at` or on no window.
    static quint64 windowUnderPointer(QPoint at) {
        QProcess where;
        where.start("xdotool", {"getmouselocation", "--shell"});
        if (!where.waitForFinished() || where.exitCode() != 0) return 0;
        int x = -1, y = -1;
        quint64 id = 0;
        for (const QString& line :
             QString::fromLocal8Bit(where.readAllStandardOutput()).split('\n')) {
            if (line.startsWith("X=")) x = line.mid(2).toInt();
            if (line.startsWith("Y=")) y = line.mid(2).toInt();
            if (line.startsWith("WINDOW=")) id = line.mid(7).toULongLong();
        }
        return QPoint(x, y) == at ? id : 0;
    }

    static QString hex(quint64 id) { return "0x" + QString::number(id, 16); }
    // xwininfo's answer, "" when it failed.
    static QString xwininfo(const QStringList& arguments) {
        QProcess info;
        info.start("xwininfo", arguments);
        if (!info.waitForFinished() || info.exitCode() != 0) return {};
        return QString::fromLocal8Bit(info.readAllStandardOutput());
    }
    // The lower-left corner of a rectangle of the screen, counted from the
    // screen's lower-left corner as the program counts.
    static IPoint lowerLeft(const QRect& onScreen) {
        const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
        return {onScreen.x(), screenHeight - (onScreen.y() + onScreen.height())};
    }
    // Waits until the X server has the window's whole frame, decoration
    // included, with its lower-left corner at `corner`; false (and the last
    // place seen in `seen`) when it never gets there.
    static bool waitUntilFrameAt(QWidget* window, IPoint corner, IPoint& seen) {
        return waitUntil([&] {
            seen = lowerLeft(frameOnServer(window));
            return seen == corner;
        });
    }

    // The main loop of main(), until the main window closes; after half a
    // minute the test fails and closes it, rather than hang.
    void runUntilClosed() {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the main window never closed";
            window->close();
        });
        guard.start(30000);
        IApplication::current().run();
    }

    QProcess tool;
    bool ready = false;
};
