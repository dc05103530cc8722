// Start-up to the first painted main window, beside an empty Qt window shown
// and painted in the same run; and a cursor key (Down without and with
// scrolling) to the repainted grid. Runs on the offscreen platform in a fresh
// temporary directory holding a profile, an empty template file, an empty
// table and the help library, so that start-up shows no notice.
//
// Two start-up figures: the whole process (exec to first paint, the user's
// wait) and the window alone inside a running application. The whole
// process is also measured beside CUPS schedulers of the benchmark's own
// holding 2 and 32 queues, and with no scheduler at all: the start sets the
// printer up on the default queue, and a network that adds every shared
// printer has dozens of queues.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/helplibrary.h"
#include "bench/privatecups.h"
#include "data/datastore.h"
#include "data/settings.h"
#include "mainwin/mainwindow.h"
#include "platform/window/iapplication.h"
#include "resources/ids.h"
#include "resources/resources.h"

namespace {

std::string selfPath;

// Counts paint events anywhere in the application.
class PaintWatch : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

PaintWatch* watch = nullptr;

void waitForPaint() {
    const int before = watch->paints;
    while (watch->paints == before) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void makeWorkingFiles() {
    char pattern[] = "/tmp/vorelandix-bench-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    std::filesystem::current_path(pattern);

    std::ofstream(names::kTemplateFile, std::ios::binary).write("\0\0\0\0", 4);
    // An empty table without password is 10,416 zero bytes.
    std::string table(10416, '\0');
    std::ofstream(names::kDefaultTable, std::ios::binary).write(table.data(), table.size());
    tableFileName = names::kDefaultTable;
    startWithLastTable = 1;
    startAtCurrentMonth = 0;
    notesSortField = 1;
    SaveMainSettings(100, 100, 600, 400);

    bench::CopyHelpLibrary(selfPath);
}

// Child modes: start the application, show one window, wait for its first
// paint, exit.
int runChild(const char* mode) {
    alarm(30);  // a start that stops at a message box must not hang the run
    int argc = 1;
    char* argv[] = {const_cast<char*>("bench_mainwindow"), nullptr};
    IApplication application(argc, argv);
    PaintWatch localWatch;
    watch = &localWatch;
    qApp->installEventFilter(&localWatch);
    if (std::strcmp(mode, "--child-main") == 0) {
        LoadProgramResources();
        MainWindow window(ids::kMainWindow);
        window.setIcon(ids::kProgramIcon);
        window.show();
        waitForPaint();
    } else {
        QWidget window;
        window.resize(600, 400);
        window.show();
        waitForPaint();
    }
    return 0;
}

void runProcess(benchmark::State& state, const char* mode) {
    for (auto _ : state) {
        pid_t pid = fork();
        if (pid == 0) {
            execl(selfPath.c_str(), selfPath.c_str(), mode, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("child failed");
            break;
        }
    }
}

void BM_ProcessStartEmptyWindow(benchmark::State& state) {
    runProcess(state, "--child-empty");
}
void BM_ProcessStartMainWindow(benchmark::State& state) {
    runProcess(state, "--child-main");
}

// The scheduler of the benchmark's own with `queues` queues, started when a
// benchmark first asks for it (each queue is an lpadmin call), so that a run
// that measures none of them starts none; it ends with the program.
const bench::PrivateCups& schedulerWith(int queues) {
    static std::map<int, std::unique_ptr<bench::PrivateCups>> schedulers;
    std::unique_ptr<bench::PrivateCups>& cups = schedulers[queues];
    if (!cups) cups = std::make_unique<bench::PrivateCups>(queues);
    return *cups;
}

// The start beside a scheduler with range(0) queues (0: no scheduler at all).
void BM_ProcessStartMainWindowWithQueues(benchmark::State& state) {
    const int queues = static_cast<int>(state.range(0));
    const bench::PrivateCups* cups = queues == 0 ? nullptr : &schedulerWith(queues);
    if (cups && !cups->ready()) {
        state.SkipWithError(cups->why().c_str());
        return;
    }
    const std::string server = cups ? cups->socket() : "/nonexistent/cups.sock";
    setenv("CUPS_SERVER", server.c_str(), 1);
    runProcess(state, "--child-main");
    unsetenv("CUPS_SERVER");
}

void BM_EmptyWindowShownAndPainted(benchmark::State& state) {
    for (auto _ : state) {
        QWidget window;
        window.resize(600, 400);
        window.show();
        waitForPaint();
    }
}

void BM_MainWindowShownAndPainted(benchmark::State& state) {
    for (auto _ : state) {
        MainWindow window(ids::kMainWindow);
        window.setIcon(ids::kProgramIcon);
        window.show();
        waitForPaint();
    }
}

// A key as the user types it, through the accelerator table.
void pressDown(MainWindow& window) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = window.widget();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    waitForPaint();
}

void placeCursor(MainWindow& window, int row, int screenRow) {
    window.showCursor(false);
    firstVisibleRow = row - screenRow + 1;
    visibleRow = screenRow;
    currentRow = row;
    window.refreshGrid();
    window.showCursor(true);
    waitForPaint();
}

void cursorBenchmark(benchmark::State& state, bool scrolling) {
    MainWindow window(ids::kMainWindow);
    window.show();
    window.setFocus();
    waitForPaint();
    if (scrolling)
        placeCursor(window, 13, 13);
    else
        placeCursor(window, 1, 1);
    for (auto _ : state) {
        pressDown(window);
        const bool atEnd = scrolling ? firstVisibleRow >= 87 : visibleRow >= 13;
        if (atEnd) {
            state.PauseTiming();
            if (scrolling)
                placeCursor(window, 13, 13);
            else
                placeCursor(window, 1, 1);
            state.ResumeTiming();
        }
    }
}

void BM_CursorDown(benchmark::State& state) {
    cursorBenchmark(state, false);
}
void BM_CursorDownScrolling(benchmark::State& state) {
    cursorBenchmark(state, true);
}

// Reference for the key: an empty window told to repaint.
void BM_EmptyWindowRepaint(benchmark::State& state) {
    QWidget window;
    window.resize(600, 400);
    window.show();
    waitForPaint();
    for (auto _ : state) {
        window.update();
        waitForPaint();
    }
}

}  // namespace

BENCHMARK(BM_ProcessStartEmptyWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ProcessStartMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ProcessStartMainWindowWithQueues)
    ->ArgName("queues")
    ->Arg(0)
    ->Arg(2)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_EmptyWindowShownAndPainted)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MainWindowShownAndPainted)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmptyWindowRepaint)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CursorDown)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CursorDownScrolling)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    selfPath = std::filesystem::canonical("/proc/self/exe").string();
    if (argc > 1 && std::strncmp(argv[1], "--child-", 8) == 0) return runChild(argv[1]);

    makeWorkingFiles();
    // The default queue of a start comes from the scheduler's own default.
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    IApplication application(argc, argv);
    LoadProgramResources();
    PaintWatch paintWatch;
    watch = &paintWatch;
    qApp->installEventFilter(&paintWatch);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::filesystem::path folder = std::filesystem::current_path();
    std::filesystem::current_path("/");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
