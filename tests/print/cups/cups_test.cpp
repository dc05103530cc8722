// Printing through a real CUPS queue, the cups-pdf printer VorelandixPDF
// that the test set-up makes: the program takes it as the system's default
// queue at start, its job settings come from Qt's page set-up dialog for it,
// and the job comes out of the queue as a PDF file named after the job. And
// the program without any scheduler to ask.

#include <pwd.h>
#include <unistd.h>

#include <QDialog>
#include <QRadioButton>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/print/print_fixture.h"

using namespace printtest;

namespace {

constexpr const char* kQueue = "VorelandixPDF";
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

}  // namespace

class CupsPrintTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        IUseSystemSpooler();
        if (Shell("lpstat -r 2>&1").find("is running") == std::string::npos)
            GTEST_SKIP() << "the CUPS scheduler is not running and could not be started";
        // The queue is the system's default for this run.
        setenv("LPDEST", kQueue, 1);
    }
    void TearDown() override {
        unsetenv("LPDEST");
        ProgramTest::TearDown();
    }
    void printTable(const std::string& job) {
        tableFileName = IString((job + ".TAB").c_str());
        ModalScript script;
        script.messageBox("Sind Sie sicher die Tabelle Drucken zu wollen ?", IMessageBox::yes);
        sendKey(window.get(), Qt::Key_F4);
        script.finish();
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
    ModalScript script;
    script.dialog(22000, [](DialogDriver& d) {
        d.press(22002);
        d.then([](DialogDriver& again) { again.press(1); });
    });
    script.qtDialog("QPageSetupDialog", [](QWidget* dialog) {
        auto* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("landscape"));
        ASSERT_NE(landscape, nullptr);
        landscape->click();
        static_cast<QDialog*>(dialog)->accept();
    });
    window->sendCommand(1157);
    script.finish();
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

// Without a scheduler there is no queue at all: the start sets up nothing,
// and F4 ends with "Drucker Fehler". Runs where the test set-up points the
// process at a scheduler that is not there.
class NoSchedulerTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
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
    ModalScript script;
    script.messageBox("Sind Sie sicher die Tabelle Drucken zu wollen ?", IMessageBox::yes);
    script.messageBox("Drucker Fehler", IMessageBox::ok, "Drucker Job...");
    sendKey(window.get(), Qt::Key_F4);
    script.finish();
    EXPECT_EQ(tableModified, 0);
}
