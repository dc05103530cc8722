// The table print of a full 99-row table and the notes print of a cell with
// 10,000 notes, each into a PDF file, beside a reference measured in the same
// run: a plain QPainter on a QPdfWriter drawing the same strings at the same
// places (taken from the job's own PDF, word by word, in the job's fonts),
// page by page. The reference draws no frames or rules, so the ratio is, if
// anything, unfair to the job.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "data/datastore.h"
#include "platform/print/iprinter.h"
#include "platform/window/iapplication.h"
#include "print/printjob.h"
#include "print/zelprint.h"

namespace {

// Page counts from 1, because WordsOf raises its counter at each page tag before it reads that
// page's words. The size is one of 8, 10, 12 or 14, the keys DrawReference has fonts for.
struct Placed {
    int page;
    double x, baseline;  // points from the top left of the page
    int size;            // points
    QString text;
};

// Returns what the command wrote to standard output. A pipe that can't be opened gives an empty
// string, and the exit status is dropped, so a caller sees a failed command only as short or empty
// output.
std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// The words of a PDF with their places; the size from the box height (the
// job's fonts are 8, 10, 12 and 14 points).
std::vector<Placed> WordsOf(const std::string& pdf) {
    // The quotes keep a name with blanks as one argument, so the name itself must hold no single
    // quote.
    const std::string xml = Shell("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<Placed> out;
    int page = 0;
    std::size_t pos = 0;
    while (true) {
        // Whichever tag comes first in the text decides the step: a page tag raises the page
        // number, a word tag is parsed. Pages without words are counted too, which keeps later
        // page numbers right.
        const std::size_t nextPage = xml.find("<page ", pos);
        const std::size_t nextWord = xml.find("<word ", pos);
        if (nextWord == std::string::npos) break;
        if (nextPage != std::string::npos && nextPage < nextWord) {
            ++page;
            // One character past the tag's start is enough for the next search not to find the
            // same tag again.
            pos = nextPage + 1;
            continue;
        }
        // The 7 is the length of the closing tag, so the substring ends right behind it, as
        // regex_match needs the whole element.
        const std::size_t end = xml.find("</word>", nextWord) + 7;
        const std::string one = xml.substr(nextWord, end - nextWord);
        std::smatch m;
        if (std::regex_match(one, m, word)) {
            const double height = std::stod(m[4]) - std::stod(m[2]);
            // The box is taken as 1.15 times the font size, then snapped to the nearest job size:
            // a height of 11.5 gives 10, and 13.8 gives 12.
            int size = static_cast<int>(std::lround(height / 1.15));
            size = size <= 9 ? 8 : size <= 11 ? 10 : size <= 13 ? 12 : 14;
            // The baseline lies above the box's lower edge by 0.22 of the size: for size 10 and
            // yMax 110 it is 107.8.
            out.push_back({page, std::stod(m[1]), std::stod(m[4]) - 0.22 * size, size,
                           QString::fromStdString(m[5].str())});
        }
        pos = end;
    }
    return out;
}

// Words must come in ascending page order, as WordsOf delivers them, because pages are only ever
// added. An empty list still leaves a document with one blank page.
void DrawReference(const std::vector<Placed>& words, const QString& file) {
    QPdfWriter writer(file);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    // Device dots per point, as a point is 1/72 inch: 36 points become 600 dots. The zero margins
    // above put the painter's origin at the page corner, where the stored places are measured
    // from.
    const double dots = 1200.0 / 72.0;
    std::map<int, QFont> fonts;
    for (int size : {8, 10, 12, 14}) {
        QFont f(size == 8 ? "Times New Roman" : "Helvetica");
        f.setPointSizeF(size);
        f.setBold(size >= 12);
        fonts[size] = f;
    }
    // The writer already starts on page 1. Size 0 matches no word, so the first word sets its
    // font; later ones do so only on a change.
    int page = 1, size = 0;
    for (const Placed& w : words) {
        while (page < w.page) {
            writer.newPage();
            ++page;
        }
        if (w.size != size) {
            painter.setFont(fonts[w.size]);
            size = w.size;
        }
        painter.drawText(QPointF(w.x * dots, w.baseline * dots), w.text);
    }
    painter.end();
}

// Filled by main before the benchmarks run, which then only read them.
std::filesystem::path folder;
std::vector<Placed> tableWords, notesWords;
NoteList manyNotes;

// Points the shared printer at a file in the current folder. The queue name must match the one
// main registers with the test spooler.
void UseFile(const char* name) {
    IString queue("Bench"), file(name);
    if (printer.setupPrinter(queue, file, nullptr) != 1) std::abort();
}

// Rows 1 to 99 get distinct amounts and row 100 the column sums. Row 1 runs from 101.25 to 112.25,
// with a total of 1281.
void FillTable() {
    MakeEmptyTable(rows, rowNotes);
    std::array<float, 12> sums{};
    float grand = 0;
    for (int r = 1; r <= 99; ++r) {
        std::array<float, 12> months;
        float total = 0;
        for (int m = 1; m <= 12; ++m) {
            months[static_cast<std::size_t>(m - 1)] = static_cast<float>(r * 100 + m) + 0.25f;
            total += months[static_cast<std::size_t>(m - 1)];
            sums[static_cast<std::size_t>(m - 1)] += months[static_cast<std::size_t>(m - 1)];
        }
        rows.replaceAtPosition(
            static_cast<std::size_t>(r),
            RowRecord(("Kategorie " + std::to_string(r)).c_str(), months, total));
    }
    for (float s : sums) grand += s;
    rows.replaceAtPosition(100, RowRecord("", sums, grand));
    tableFileName = "HAUSHALT.TAB";
}

// Needs FillTable to have run, since it renames an existing row 3. The current row and month are
// set to that cell for the notes job. A second call would append another 10,000 notes.
void FillNotes() {
    RowRecord row = rows.elementAtPosition(3);
    row.name = "Lebensmittel";
    rows.replaceAtPosition(3, row);
    currentRow = 3;
    currentMonth = 5;
    for (int i = 1; i <= 10000; ++i)
        manyNotes.addAsLast(NoteRecord(IString(std::to_string(i % 97) + ".50"), "01.05.97",
                                       IString("Einkauf Nummer " + std::to_string(i))));
}

void BM_TablePrint(benchmark::State& state) {
    UseFile("table.pdf");
    for (auto _ : state) {
        TablePrintJob job;
        if (job.print() != 1) state.SkipWithError("the table print failed");
    }
}

void BM_TableReference(benchmark::State& state) {
    for (auto _ : state) DrawReference(tableWords, "table-reference.pdf");
}

void BM_NotesPrint(benchmark::State& state) {
    UseFile("notes.pdf");
    for (auto _ : state) {
        NotesPrintJob job;
        if (job.print(manyNotes) != 1) state.SkipWithError("the notes print failed");
    }
}

void BM_NotesReference(benchmark::State& state) {
    for (auto _ : state) DrawReference(notesWords, "notes-reference.pdf");
}

}  // namespace

// Wall-clock time is used, so waiting for the disk or other threads counts as well as processor
// time.
BENCHMARK(BM_TablePrint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableReference)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NotesPrint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NotesReference)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // Has to be set before the application object is created, so that Qt starts without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char pattern[] = "/tmp/vorelandix-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    folder = pattern;
    std::filesystem::current_path(folder);
    IApplication application(argc, argv);

    IUseTestSpooler({{"Bench", ""}}, "Bench", folder.string());
    printer.setAnchorBlock(&application);
    printer.setPageUnits(PU_LOMETRIC);
    FillTable();
    FillNotes();
    // One job of each, for the reference's strings and places.
    UseFile("table.pdf");
    if (TablePrintJob().print() != 1) return 1;
    // The job must have finished its file before its words are read back.
    tableWords = WordsOf("table.pdf");
    UseFile("notes.pdf");
    if (NotesPrintJob().print(manyNotes) != 1) return 1;
    notesWords = WordsOf("notes.pdf");
    std::fprintf(stderr, "reference: %zu words of the table, %zu of the notes\n", tableWords.size(),
                 notesWords.size());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Leaves the temporary folder before it is deleted; the error code keeps a failed removal from
    // throwing.
    std::filesystem::current_path("/");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
