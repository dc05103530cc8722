#pragma once

// Whole-program tests under a real X server with a decorating window manager
// (scripts/with-wm.sh gives each test an Xvfb and openbox of its own): the
// program starts and runs as main() runs it, and the window manager's roads
// are taken as a user takes them, by keys and clicks sent to the X server.

#include <QElapsedTimer>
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

    // True once `frame` is framed and has stood still for a moment: the
    // layer puts a frame in its place again once the window manager has
    // framed it, and a click aimed before that lands beside the button.
    static bool waitUntilSettled(QWidget* frame) {
        QRect last;
        QElapsedTimer still;
        return waitUntil([&] {
            QWindow* handle = frame->windowHandle();
            if (!handle || !handle->isExposed() || handle->frameMargins().top() <= 0) return false;
            const QRect now = frame->frameGeometry();
            if (!still.isValid() || now != last) {
                last = now;
                still.start();
                return false;
            }
            return still.elapsed() >= 300;
        });
    }

    // Handles events until `done` holds; false after half a minute, so that a
    // road that never arrives fails the test instead of hanging it.
    static bool waitUntil(const std::function<bool()>& done) {
        return QTest::qWaitFor(done, 30000);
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
    static QString windowId(IWindow* frame) {
        return QString::number(frame->widget()->window()->winId());
    }

    // The whole frame of a top-level window, decoration included, as the X
    // server has it (not as Qt believes it): the window manager's window
    // that holds it, just below the root window. Empty when it cannot be read.
    static QRect frameOnServer(QWidget* window) {
        QString id = QString::number(window->winId());
        for (int level = 0; level < 8; ++level) {
            QProcess info;
            info.start("xwininfo", {"-tree", "-id", id});
            if (!info.waitForFinished() || info.exitCode() != 0) return {};
            const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
            QString parent;
            for (const QString& line : out.split('\n'))
                if (line.trimmed().startsWith("Parent window id:"))
                    parent = line.section(':', 1).trimmed();
            if (parent.isEmpty()) return {};
            if (parent.contains("(the root window)")) return placeOf(id);
            id = parent.section(' ', 0, 0);
        }
        return {};
    }
    // What xwininfo says of a window's place on the screen.
    static QRect placeOf(const QString& id) {
        QProcess info;
        info.start("xwininfo", {"-id", id});
        if (!info.waitForFinished() || info.exitCode() != 0) return {};
        int x = 0, y = 0, width = 0, height = 0;
        for (const QString& line :
             QString::fromLocal8Bit(info.readAllStandardOutput()).split('\n')) {
            const QString field = line.section(':', 0, 0).trimmed();
            const int value = line.section(':', 1).trimmed().toInt();
            if (field == "Absolute upper-left X") x = value;
            if (field == "Absolute upper-left Y") y = value;
            if (field == "Width") width = value;
            if (field == "Height") height = value;
        }
        return QRect(x, y, width, height);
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
