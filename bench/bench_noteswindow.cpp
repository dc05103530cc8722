// F5 on a cell with 1,000, 10,000 and 100,000 notes until the notes window's
// list has been painted, beside a plain QTreeView over a minimal table model
// showing the same texts in a window of the same size, in the same run; and
// the container alone (its objects made, set up as the notes window does it,
// shown in a plain frame of that size), which leaves out the notes window's
// own work (copying, sorting and summing the notes, its buttons). And
// the program's own start-up with a table whose cell holds 10,000 notes (the
// whole process, exec to the first painted main window): opening the notes
// window should take less than starting the program does.
//
// Each clock stops once the first paint of its window is done: the watch
// notes the paint event of the list and stops at the next turn of the event
// loop, after that paint and the rest of its window's have been drawn.
//
// Runs on the offscreen platform in a fresh temporary directory holding the
// profile, an empty template file, the table and the help library. The notes
// are in the order they were typed (unsorted), as a cell's notes are until the
// window has sorted and saved them; the window sorts them by date, the
// default order. Every twentieth remark has two lines.
//
// The machine's speed drifts from minute to minute; for figures to compare,
// run the cases interleaved:
//   bench_noteswindow --benchmark_repetitions=5
//       --benchmark_enable_random_interleaving=true
//       --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/helplibrary.h"
#include "bench/paintwatch.h"
#include "bench/typednotes.h"
#include "data/datastore.h"
#include "data/settings.h"
#include "data/tablefile.h"
#include "mainwin/mainwindow.h"
#include "notes/noteswindow.h"
#include "platform/core/iprofile.h"
#include "platform/window/iapplication.h"
#include "resources/resources.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRow = 1;
constexpr int kMonth = 1;
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr const char* kTableFile = "NOTES.TAB";

std::string selfPath;

void giveCell(std::size_t count) {
    MakeEmptyTable(rows, rowNotes);
    RowRecord named = rows.elementAtPosition(kRow);
    named.name = "Lebensmittel";
    rows.replaceAtPosition(kRow, named);
    MonthNotes entry = rowNotes.elementAtPosition(kRow);
    entry.monthAt(kMonth) = bench::MakeTypedNotes(count, true);
    rowNotes.replaceAtPosition(kRow, entry);
}

// Stops the clock once the first paint of the watched list is done and
// closes its window; the list is ready when both of its panes have painted.
class PaintWatch : public bench::PaintWatch {
  public:
    enum class Target { notesPanes, containerPanes, referenceView };
    Target target = Target::notesPanes;
    QWidget* referenceViewport = nullptr;
    bool leftPainted = false, rightPainted = false;

    void arm(Target t, QWidget* viewport = nullptr) {
        target = t;
        referenceViewport = viewport;
        leftPainted = rightPainted = false;
        rearm();
    }

  protected:
    void painted(QWidget* widget) override {
        if (target == Target::referenceView) {
            if (widget == referenceViewport) stop(nullptr, 0);
            return;
        }
        QObject* view = widget->parent();
        if (!view || widget->objectName() != QLatin1String("qt_scrollarea_viewport")) return;
        if (view->objectName() == QLatin1String("left-pane")) leftPainted = true;
        if (view->objectName() == QLatin1String("right-pane")) rightPainted = true;
        // Esc (705) closes the unchanged notes window without a question, as
        // the user does.
        if (leftPainted && rightPainted)
            stop(target == Target::notesPanes ? widget->window() : nullptr, 705);
    }
};

PaintWatch* watch = nullptr;

void writeWorkingFiles() {
    char pattern[] = "/tmp/vorelandix-bench-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    std::filesystem::current_path(pattern);

    std::ofstream("KELBA3.TPL", std::ios::binary).write("\0\0\0\0", 4);
    giveCell(10000);
    WriteTableFile(kTableFile, TableProtection{}, rows, rowNotes, kDefaultPasswordKey);
    tableFileName = kTableFile;
    startWithLastTable = 1;
    startAtCurrentMonth = 0;
    notesSortField = 1;
    notesSortDescending = 0;
    SaveMainSettings(100, 100, 600, 400);
    IProfile profile("KELBA3.INI");
    profile.addOrReplaceElementWithKey("NotizWinXPos", 80, "ClientWin");
    profile.addOrReplaceElementWithKey("NotizWinYPos", 80, "ClientWin");
    profile.addOrReplaceElementWithKey("NotizWinXSize", kWidth, "ClientWin");
    profile.addOrReplaceElementWithKey("NotizWinYSize", kHeight, "ClientWin");
    profile.addOrReplaceElementWithKey("NotizWinSplitBar", 150, "ClientWin");

    bench::CopyHelpLibrary(selfPath);
}

// The child: the program's start with the table of the working folder, to
// the first paint of its main window.
int runChild() {
    alarm(30);  // a start that stops at a message box must not hang the run
    int argc = 1;
    char* argv[] = {const_cast<char*>("bench_noteswindow"), nullptr};
    IApplication application(argc, argv);
    struct AnyPaint : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) painted = true;
            return false;
        }
    } paint;
    qApp->installEventFilter(&paint);
    LoadProgramResources();
    MainWindow window(250);
    window.setIcon(260);
    window.show();
    while (!paint.painted) QCoreApplication::processEvents(QEventLoop::AllEvents);
    return 0;
}

void BM_ProgramStartWith10000Notes(benchmark::State& state) {
    for (auto _ : state) {
        pid_t pid = fork();
        if (pid == 0) {
            execl(selfPath.c_str(), selfPath.c_str(), "--child-start", static_cast<char*>(nullptr));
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

MainWindow* mainWindow = nullptr;

void BM_NotesWindowOpen(benchmark::State& state) {
    giveCell(static_cast<std::size_t>(state.range(0)));
    currentRow = kRow;
    currentMonth = kMonth;
    for (auto _ : state) {
        notesSortField = 1;
        notesSortDescending = 0;
        watch->arm(PaintWatch::Target::notesPanes);
        const Clock::time_point start = Clock::now();
        mainWindow->sendCommand(1145);  // F5
        if (!watch->done) {
            state.SkipWithError("the notes window never painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(watch->paintedAt - start).count());
    }
    state.counters["notes"] = static_cast<double>(state.range(0));
}

void BM_ContainerOpen(benchmark::State& state) {
    giveCell(static_cast<std::size_t>(state.range(0)));
    const NoteList& notes = rowNotes.elementAtPosition(kRow).monthAt(kMonth);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        IFrameWindow frame(700, IWindow::desktop(), nullptr);
        IContainerControl container(708, &frame, &frame);
        std::vector<IContainerObject*> lines;
        for (const NoteRecord& note : notes) lines.push_back(new NoteObject(note));
        container.addObjects(lines);
        container.setBackgroundColor(IColor::white());
        container
            .addColumn(IContainerColumn(&NoteObject::amount)
                           .setHeadingText("Betrag")
                           .justifyData(IContainerColumn::top, IContainerColumn::right)
                           .showSeparators(IContainerColumn::verticalSeparator |
                                           IContainerColumn::horizontalSeparator))
            .addColumn(IContainerColumn(&NoteObject::date)
                           .setHeadingText("Datum")
                           .justifyData(IContainerColumn::top, IContainerColumn::left)
                           .showSeparators(IContainerColumn::verticalSeparator |
                                           IContainerColumn::horizontalSeparator))
            .addColumn(IContainerColumn(&NoteObject::remark)
                           .setHeadingText("Bemerkung")
                           .showSeparators(IContainerColumn::horizontalSeparator))
            .showTitleSeparator()
            .setDetailsViewSplit(2, 150)
            .showDetailsView();
        frame.setClient(&container);
        frame.sizeTo(ISize{kWidth, kHeight});
        watch->arm(PaintWatch::Target::containerPanes);
        frame.show();
        while (!watch->done) QCoreApplication::processEvents(QEventLoop::AllEvents);
        state.SetIterationTime(std::chrono::duration<double>(watch->paintedAt - start).count());
        frame.setClient(nullptr);
    }
    state.counters["notes"] = static_cast<double>(state.range(0));
}

// The reference: a plain tree view over a model that gives the same texts.
class PlainNotesModel : public QAbstractTableModel {
  public:
    explicit PlainNotesModel(const NoteList& notes) : notes(notes) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(notes.numberOfElements());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        const NoteRecord& note = notes.elementAtPosition(static_cast<std::size_t>(index.row()) + 1);
        const IString& text = index.column() == 0   ? note.amount
                              : index.column() == 1 ? note.date
                                                    : note.remark;
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.length()))
            .replace(QLatin1String("\r\n"), QLatin1String("\n"));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const char* const headings[] = {"Betrag", "Datum", "Bemerkung"};
        return QString::fromLatin1(headings[section]);
    }

  private:
    const NoteList& notes;
};

void BM_PlainTreeViewOpen(benchmark::State& state) {
    giveCell(static_cast<std::size_t>(state.range(0)));
    const NoteList& notes = rowNotes.elementAtPosition(kRow).monthAt(kMonth);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* view = new QTreeView(&window);
        layout->addWidget(view);
        PlainNotesModel model(notes);
        view->setModel(&model);
        window.resize(kWidth, kHeight);
        watch->arm(PaintWatch::Target::referenceView, view->viewport());
        window.show();
        while (!watch->done) QCoreApplication::processEvents(QEventLoop::AllEvents);
        state.SetIterationTime(std::chrono::duration<double>(watch->paintedAt - start).count());
        view->setModel(nullptr);
    }
    state.counters["notes"] = static_cast<double>(state.range(0));
}

void Counts(benchmark::internal::Benchmark* b) {
    // An empty cell gives the cost of the window itself.
    b->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000);
    b->ArgName("notes")->Unit(benchmark::kMillisecond)->UseManualTime();
}

}  // namespace

BENCHMARK(BM_ProgramStartWith10000Notes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_PlainTreeViewOpen)->Apply(Counts);
BENCHMARK(BM_ContainerOpen)->Apply(Counts);
BENCHMARK(BM_NotesWindowOpen)->Apply(Counts);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    selfPath = std::filesystem::canonical("/proc/self/exe").string();
    if (argc > 1 && std::strcmp(argv[1], "--child-start") == 0) return runChild();

    writeWorkingFiles();
    IApplication application(argc, argv);
    LoadProgramResources();
    PaintWatch paintWatch;
    watch = &paintWatch;
    qApp->installEventFilter(&paintWatch);
    {
        MainWindow window(250);
        window.show();
        mainWindow = &window;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        mainWindow = nullptr;
    }
    const std::filesystem::path folder = std::filesystem::current_path();
    std::filesystem::current_path("/");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
