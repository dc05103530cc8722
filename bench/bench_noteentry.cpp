// "Editieren" in the notes window on a note whose remark is 1 MB long, until
// the note entry dialog has painted its remark field: the remark as words on
// one line, and as words in lines of 80 characters; beside a plain
// QPlainTextEdit of the field's size, wrapping at its width, given the same
// text in a window of its own, in the same run. The road is the user's: the
// notes window shows the note too, and draws itself anew behind the dialog.
//
// A third case is one unbroken run of letters, 256 KB long, where Qt's own
// word wrapping reads the rest of the run again for every line it fills (a
// plain field grows with the square of the run; a megabyte takes minutes).
//
// Each clock stops once the first paint of its field is done: the watch
// notes the paint event of the field's viewport and stops at the next turn
// of the event loop, after the rest of the window has been drawn.
//
// For figures to compare, run the cases interleaved:
//   bench_noteentry --benchmark_repetitions=5
//       --benchmark_enable_random_interleaving=true
//       --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/paintwatch.h"
#include "data/datastore.h"
#include "notes/noteswindow.h"
#include "platform/window/iapplication.h"
#include "platform/window/iframe.h"
#include "resources/ids.h"
#include "resources/resources.h"

namespace {

using Clock = std::chrono::steady_clock;

// The cases: words on one line, words in lines of 80 characters, one run.
enum Text { kOneLine, kLines80, kUnbroken };

// Words and blanks as typed, with CR LF (as remarks hold line breaks) after
// every 80 characters for kLines80; letters only for kUnbroken.
std::string Remark(Text kind) {
    static const char kWords[] = "Einkauf im Supermarkt und Tanken auf dem Heimweg ";
    static const char kLetters[] = "EinkaufimSupermarktundTanken";
    const std::size_t bytes = kind == kUnbroken ? 256 * 1024 : 1024 * 1024;
    const char* const from = kind == kUnbroken ? kLetters : kWords;
    const std::size_t period = kind == kUnbroken ? sizeof kLetters - 1 : sizeof kWords - 1;
    std::string text;
    text.reserve(bytes);
    std::size_t column = 0;
    for (std::size_t k = 0; text.size() < bytes; ++k) {
        if (kind == kLines80 && column == 80) {
            text += "\r\n";
            column = 0;
        }
        text += from[k % period];
        ++column;
    }
    return text;
}

Text Case(const benchmark::State& state) {
    return static_cast<Text>(state.range(0));
}

// Stops the clock once the first paint of a field is done: the watched one,
// or else any in a frame of the program's, whose dialog it then cancels.
class PaintWatch : public bench::PaintWatch {
  public:
    QPlainTextEdit* field = nullptr;

    void arm(QPlainTextEdit* watched) {
        field = watched;
        rearm();
    }

  protected:
    void painted(QWidget* widget) override {
        auto* edit = qobject_cast<QPlainTextEdit*>(widget->parentWidget());
        if (!edit || widget != edit->viewport() || (field && edit != field)) return;
        stop(field ? nullptr : edit->window(), ids::kCancel);
    }
};

PaintWatch* watch = nullptr;

void BM_EditNote(benchmark::State& state) {
    MakeEmptyTable(rows, rowNotes);
    MonthNotes entry = rowNotes.elementAtPosition(1);
    entry.monthAt(1).addAsLast(NoteRecord("12.50", "01.02.24", IString(Remark(Case(state)))));
    rowNotes.replaceAtPosition(1, entry);
    currentRow = 1;
    currentMonth = 1;
    for (auto _ : state) {
        watch->arm(nullptr);
        Clock::time_point start;
        // Once the notes window runs: its note chosen, "Editieren", and,
        // after the dialog, "Schließen" (nothing changed, nothing asked).
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    auto* notes = dynamic_cast<NotesWindow*>(IWindow::fromWidget(w));
                    if (!notes || !w->isVisible()) continue;
                    notes->container.setSelected(notes->container.objectAtPosition(1));
                    start = Clock::now();
                    notes->sendCommand(ids::kEditNote);
                    notes->sendCommand(ids::kCloseNotes);
                }
            },
            Qt::QueuedConnection);
        IRunDialog<NotesWindow>(IWindow::desktop());
        if (!watch->done) {
            state.SkipWithError("the note entry dialog never painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(watch->paintedAt - start).count());
    }
}

// The reference: the remark field's size and wrapping, the text with Qt's
// line breaks, nothing else.
void BM_PlainTextEdit(benchmark::State& state) {
    const std::string bytes = Remark(Case(state));
    QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* edit = new QPlainTextEdit(&window);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        layout->addWidget(edit);
        edit->setPlainText(text);
        window.resize(344, 87);  // the remark field of the dialog
        watch->arm(edit);
        window.show();
        while (!watch->done) QCoreApplication::processEvents(QEventLoop::AllEvents);
        state.SetIterationTime(std::chrono::duration<double>(watch->paintedAt - start).count());
    }
}

void Texts(benchmark::internal::Benchmark* b) {
    b->Arg(kOneLine)->Arg(kLines80)->Arg(kUnbroken);
    b->ArgName("text")->Unit(benchmark::kMillisecond)->UseManualTime();
}

}  // namespace

BENCHMARK(BM_PlainTextEdit)->Apply(Texts);
BENCHMARK(BM_EditNote)->Apply(Texts);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    IApplication application(argc, argv);
    LoadProgramResources();
    PaintWatch paints;
    watch = &paints;
    qApp->installEventFilter(&paints);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
