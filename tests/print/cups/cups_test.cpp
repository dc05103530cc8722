// Printing through real CUPS queues, cups-pdf printers that the test set-up
// makes: VorelandixPDF, which other test runs share, and the queue tests' own
// VorelandixLetter (Letter paper by default) and VorelandixReject (made to
// refuse jobs for a while). The program takes the system's default queue at
// start, its job settings start from the queue's defaults and come from Qt's
// page set-up dialog for it, the job comes out of the queue as a PDF file
// named after the job, and a job the queue refuses ends in "Drucker Fehler".
// And the program without any scheduler to ask.

#include <pwd.h>
#include <unistd.h>

#include <QComboBox>
#include <QDialog>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "tests/print/print_fixture.h"

using namespace printtest;

namespace {

constexpr const char* kQueue = "VorelandixPDF";
constexpr const char* kLetterQueue = "VorelandixLetter";
constexpr const char* kRejectQueue = "VorelandixReject";
constexpr const char* kNoServer = "/nonexistent/cups.sock";

// Where cups-pdf puts the jobs of this user.
std::vector<std::filesystem::path> OutputFolders() {
    std::vector<std::filesystem::path> out;
    if (const passwd* user = getpwuid(getuid()))
        out.push_back(std::filesystem::path(user->pw_dir) / "PDF");
    out.push_back("/var/spool/cups-pdf/ANONYMOUS");
    return out;
}

std::filesystem::path FindJob(const std::string& jobName) {
    for (const auto& folder : OutputFolders()) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().filename().string().find(jobName) != std::string::npos &&
                entry.path().extension() == ".pdf")
                return entry.path();
    }
    return {};
}

// The job's PDF, once cups-pdf has written all its pages.
std::filesystem::path WaitForJob(const std::string& job, int pages) {
    // The spooler works on its own time; give it a minute at most.
    std::filesystem::path out;
    for (int i = 0; i < 600 && out.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        out = FindJob(job);
    }
    for (int i = 0; i < 100 && !out.empty() && PageCount(out.string()) < pages; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return out;
}

// The longest straight dark stroke of the first page, across and down, as
// a share of the sheet's width and height. A report's rules and frames run
// across the sheet; printed in landscape on a portrait sheet they run down.
struct Strokes {
    double across = 0, down = 0;
};

Strokes LongestStrokes(const std::filesystem::path& pdf) {
    const std::string base = (std::filesystem::temp_directory_path() / "cups-strokes").string();
    Shell("pdftoppm -r 100 -gray -f 1 -l 1 -singlefile " + Quoted(pdf.string()) + " " +
          Quoted(base));
    std::ifstream in(base + ".pgm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height);
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    std::filesystem::remove(base + ".pgm");
    if (!in || width == 0 || height == 0) return {};
    auto dark = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x] < 200; };
    int across = 0, down = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0, run = 0; x < width; ++x) {
            run = dark(x, y) ? run + 1 : 0;
            across = std::max(across, run);
        }
    for (int x = 0; x < width; ++x)
        for (int y = 0, run = 0; y < height; ++y) {
            run = dark(x, y) ? run + 1 : 0;
            down = std::max(down, run);
        }
    return {static_cast<double>(across) / width, static_cast<double>(down) / height};
}

// A command on one of the tests' own queues, and the command that puts the
// queue back when the test ends, however it ends. made() is false when the
// scheduler did not take the command (the tests do not run as its
// administrator).
class QueueChange {
  public:
    QueueChange(const std::string& command, std::string undo)
        : undo_(std::move(undo)), made_(std::system((command + " >/dev/null 2>&1").c_str()) == 0) {}
    ~QueueChange() { (void)std::system((undo_ + " >/dev/null 2>&1").c_str()); }
    QueueChange(const QueueChange&) = delete;
    QueueChange& operator=(const QueueChange&) = delete;
    bool made() const { return made_; }

  private:
    std::string undo_;
    bool made_;
};

}  // namespace

class CupsPrintTest : public PrintingTest {
  protected:
    void SetUp() override {
        PrintingTest::SetUp();
        IUseSystemSpooler();
        // Each test starts the program afresh, without the printer chosen before.
        printer.forgetSetup();
        if (Shell("lpstat -r 2>&1").find("is running") == std::string::npos)
            GTEST_SKIP() << "the CUPS scheduler is not running and could not be started";
        // The queue is the system's default for this run.
        setenv("LPDEST", kQueue, 1);
    }
    void TearDown() override {
        unsetenv("LPDEST");
        PrintingTest::TearDown();
        printer.forgetSetup();
    }
    // F4 and "Ja" on the table named after the job; `more` answers what
    // follows.
    void printTable(const std::string& job, const std::function<void(ModalScript&)>& more = {}) {
        tableFileName = IString((job + ".TAB").c_str());
        printTableWithF4(more);
    }
    // The start on `queue` as the system's default queue.
    void startOn(const char* queue) {
        bool listed = false;
        for (const IPrintQueue& q : IEnumPrintQueues()) listed |= q.name.toUtf8() == queue;
        ASSERT_TRUE(listed) << "the test set-up did not make the queue " << queue;
        setenv("LPDEST", queue, 1);
        quietStart();
        ASSERT_EQ(printer.setup().queueName.toUtf8(), queue);
    }
    // "Drucken" in the notes window of cell (1, 1), which holds one note,
    // answered with "Ja"; `more` answers what follows.
    void printNotes(const std::function<void(ModalScript&)>& more = {}) {
        MonthNotes entry = rowNotes.elementAtPosition(1);
        entry.monthAt(1).removeAll();
        entry.monthAt(1).addAsLast(NoteRecord("5.00", "01.01.97", "Kino"));
        rowNotes.replaceAtPosition(1, entry);
        placeCursor(1, 1, 1, 1);
        PrintNotesOfTheCursorCell(*window, false, more);
    }
    // The table printed into `file` through `queue`, as the set-up's request
    // road sets it; the size of its pages.
    std::string printedPageSize(const char* queue, const std::string& file) {
        IString queueName(queue), fileName(file.c_str());
        EXPECT_EQ(printer.setupPrinter(queueName, fileName, nullptr), 1);
        printTable("Datei");
        return PageSize(file);
    }
    // Dialog 22000 from "~Drucker...": the queue described so, into `file`.
    void chooseQueue(const std::string& description, const std::string& file) {
        printerDialog([&](DialogDriver& d) {
            const std::vector<std::string> lines = linesOf(d, 22001);
            const auto at = std::find(lines.begin(), lines.end(), description);
            ASSERT_NE(at, lines.end()) << description;
            d.selectLine(22001, static_cast<int>(at - lines.begin()));
            d.check(22004, true);
            d.type(22003, file);
            d.press(1);
        });
    }
};

TEST_F(CupsPrintTest, TablePrintComesOutOfTheQueue) {
    bool listed = false;
    for (const IPrintQueue& q : IEnumPrintQueues())
        if (q.name.toUtf8() == kQueue) {
            listed = true;
            EXPECT_EQ(q.comment.toUtf8(), "Vorelandix Test PDF");
        }
    ASSERT_TRUE(listed) << "the test set-up did not make the queue " << kQueue;

    quietStart();
    EXPECT_EQ(printer.setup().queueName.toUtf8(), kQueue);
    EXPECT_EQ(printer.setup().openType, OD_QUEUED);

    const std::string job = "CUPS" + std::to_string(getpid());
    fillTable();
    printTable(job);
    const std::filesystem::path out = WaitForJob(job, 4);
    ASSERT_FALSE(out.empty()) << "no output of job " << job << " from " << kQueue;
    EXPECT_GE(PageCount(out.string()), 4);
    const Strokes strokes = LongestStrokes(out);
    EXPECT_GT(strokes.across, 0.5);
    EXPECT_LT(strokes.down, 0.5);
    const std::string picture = std::string(PRINT_PICTURE_DIR) + "/cups-first";
    Shell("pdftoppm -r 60 -png -f 1 -l 1 -singlefile " + Quoted(out.string()) + " " +
          Quoted(picture));
    EXPECT_TRUE(std::filesystem::exists(picture + ".png"));
    std::filesystem::remove(out);
}

// The queue's own job settings in Qt's page set-up dialog for its printer:
// landscape chosen there comes out of the queue turned on the sheet.
TEST_F(CupsPrintTest, JobSettingsOfTheQueueReachItsJobs) {
    quietStart();
    printerDialog(
        [](DialogDriver& d) {
            d.press(22002);
            d.then([](DialogDriver& again) { again.press(1); });
        },
        [](ModalScript& s) { s.qtDialog("QPageSetupDialog", ChooseLandscape); });
    ASSERT_EQ(printer.setup().queueName.toUtf8(), kQueue);
    EXPECT_TRUE(printer.setup().jobProperties->isLandscape());

    const std::string job = "QUER" + std::to_string(getpid());
    printTable(job);
    const std::filesystem::path out = WaitForJob(job, 2);
    ASSERT_FALSE(out.empty()) << "no output of job " << job << " from " << kQueue;
    // The sheet stays as the printer feeds it; the report turns on it.
    const Strokes strokes = LongestStrokes(out);
    EXPECT_GT(strokes.down, 0.5);
    EXPECT_LT(strokes.across, 0.5);
    std::filesystem::remove(out);
}

// A queue that refuses jobs (its owner stopped it with cupsreject): the
// scheduler's refusal is the job's failure, for the table and the notes
// alike, and the log says why. Once the queue accepts again, the next job
// prints.
TEST_F(CupsPrintTest, AJobTheQueueRefusesEndsInDruckerFehler) {
    startOn(kRejectQueue);
    const std::string job = "ABGELEHNT" + std::to_string(getpid());
    fillTable();
    {
        QueueChange refusing(std::string("cupsreject ") + kRejectQueue,
                             std::string("cupsaccept ") + kRejectQueue);
        if (!refusing.made()) GTEST_SKIP() << "the queue " << kRejectQueue << " cannot be stopped";
        ExpectFailureLogged([&] { printTable(job, expectPrinterFailure); },
                            "server-error-not-accepting-jobs");
        printNotes(expectPrinterFailure);
        EXPECT_NE(printer.lastError().toUtf8().find("not-accepting"), std::string::npos);
    }
    const std::string again = "ANGENOMMEN" + std::to_string(getpid());
    printTable(again);
    EXPECT_EQ(printer.lastError().toUtf8(), "");
    const std::filesystem::path out = WaitForJob(again, 4);
    ASSERT_FALSE(out.empty()) << "no output of job " << again << " from " << kRejectQueue;
    EXPECT_GE(PageCount(out.string()), 4);
    EXPECT_TRUE(FindJob(job).empty()) << "the refused job was printed";
    std::filesystem::remove(out);
}

// A queue whose default paper is Letter prints on Letter: its jobs, and a
// print file made through it, without a visit to "~Einstellungen...".
TEST_F(CupsPrintTest, TheQueuesDefaultPaperIsThePaperOfItsJobs) {
    startOn(kLetterQueue);
    EXPECT_FALSE(printer.setup().jobProperties->isLandscape());
    const std::string job = "BRIEF" + std::to_string(getpid());
    printTable(job);
    const std::filesystem::path out = WaitForJob(job, 2);
    ASSERT_FALSE(out.empty()) << "no output of job " << job << " from " << kLetterQueue;
    EXPECT_EQ(PageSize(out.string()), "612 x 792");
    std::filesystem::remove(out);

    EXPECT_EQ(printedPageSize(kLetterQueue, "letter.pdf"), "612 x 792");
}

// A queue chosen in dialog 22000 brings its own defaults, and so does the
// one chosen after it.
TEST_F(CupsPrintTest, AQueueChosenInTheDialogStartsFromItsOwnDefaults) {
    startOn(kQueue);
    chooseQueue("Vorelandix Test Letter", "gewaehlt.pdf");
    EXPECT_EQ(printer.setup().queueName.toUtf8(), kLetterQueue);
    printTable("Brief");
    EXPECT_EQ(PageSize("gewaehlt.pdf"), "612 x 792");
    chooseQueue("Vorelandix Test PDF", "zurueck.pdf");
    printTable("A4");
    EXPECT_EQ(PageSize("zurueck.pdf"), "595 x 842");
}

// A queue set to landscape by default starts its jobs in landscape.
TEST_F(CupsPrintTest, TheQueuesDefaultOrientationIsTheOrientationOfItsJobs) {
    QueueChange landscape(
        std::string("lpadmin -p ") + kLetterQueue + " -o orientation-requested-default=4",
        std::string("lpadmin -p ") + kLetterQueue + " -R orientation-requested-default");
    if (!landscape.made()) GTEST_SKIP() << "the queue " << kLetterQueue << " cannot be changed";
    startOn(kLetterQueue);
    EXPECT_TRUE(printer.setup().jobProperties->isLandscape());
    EXPECT_EQ(printedPageSize(kLetterQueue, "quer.pdf"), "792 x 612");
}

// "~Einstellungen..." on a queue offers what its jobs print with: the
// queue's paper (Letter here, as the jobs have it) and the orientation; not
// the margins, which the jobs set themselves, nor pages per sheet, since
// every page prints on a sheet of its own.
TEST_F(CupsPrintTest, JobSettingsOfferOnlyWhatPrints) {
    startOn(kLetterQueue);
    printerDialog(
        [](DialogDriver& d) {
            d.press(22002);
            d.then([](DialogDriver& again) { again.press(2); });
        },
        [](ModalScript& s) {
            s.qtDialog("QPageSetupDialog", [](QWidget* dialog) {
                auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                ASSERT_NE(paper, nullptr);
                EXPECT_EQ(paper->currentText().toStdString(), "US Letter");
                ExpectPageSetupShows(dialog, {"pageSizeCombo", "portrait", "landscape"},
                                     {"topMargin", "leftMargin", "pagesPerSheetCombo"});
                EXPECT_TRUE(dialog->grab().save(QString::fromLatin1(PRINT_PICTURE_DIR) +
                                                QStringLiteral("/page-setup-dialog.png")));
                static_cast<QDialog*>(dialog)->reject();
            });
        });
}

// Without a scheduler there is no queue at all: the start sets up nothing,
// and F4 ends with "Drucker Fehler". Runs where the test set-up points the
// process at a scheduler that is not there.
class NoSchedulerTest : public PrintingTest {
  protected:
    void SetUp() override {
        PrintingTest::SetUp();
        const char* server = std::getenv("CUPS_SERVER");
        if (!server || std::string(server) != kNoServer)
            GTEST_SKIP() << "runs with CUPS_SERVER=" << kNoServer << " only";
        IUseSystemSpooler();
    }
};

TEST_F(NoSchedulerTest, NoQueueAndF4EndsWithDruckerFehler) {
    EXPECT_TRUE(IEnumPrintQueues().empty());
    EXPECT_EQ(IQueryDefaultQueue().toUtf8(), "");
    quietStart();
    EXPECT_FALSE(printer.setup().openData);
    EXPECT_EQ(printer.setup().queueCount, 0);
    printTableWithF4(expectPrinterFailure);
    EXPECT_EQ(tableModified, 0);
}

// Nor does it stop a user without a printer from writing a print file:
// "~Drucker..." shows the dialog with an empty list, and the file chosen
// there takes the jobs.
TEST_F(NoSchedulerTest, WithoutAQueueAPrintFileCanStillBeChosen) {
    quietStart();
    printerDialog([](DialogDriver& d) {
        EXPECT_TRUE(linesOf(d, 22001).empty());
        d.expectEnabled(22004, true);
        d.check(22004, true);
        d.type(22003, "ohne-drucker.pdf");
        d.press(1);
    });
    printTableWithF4();
    EXPECT_TRUE(printer.setup().openData);
    EXPECT_EQ(PageCount("ohne-drucker.pdf"), 2);
    EXPECT_EQ(PageSize("ohne-drucker.pdf"), "595 x 842");
}
