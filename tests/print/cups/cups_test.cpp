// One table print through a real CUPS queue, the cups-pdf printer
// VorelandixPDF that the test set-up makes: the program takes it as the
// system's default queue at start, and the job comes out of the queue as a
// PDF file named after the job.

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/print/print_fixture.h"

using namespace printtest;

namespace {

constexpr const char* kQueue = "VorelandixPDF";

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
    tableFileName = IString((job + ".TAB").c_str());
    fillTable();
    ModalScript script;
    script.messageBox("Sind Sie sicher die Tabelle Drucken zu wollen ?", IMessageBox::yes);
    sendKey(window.get(), Qt::Key_F4);
    script.finish();

    // The spooler works on its own time; give it a minute at most.
    std::filesystem::path out;
    for (int i = 0; i < 600 && out.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        out = FindJob(job);
    }
    ASSERT_FALSE(out.empty()) << "no output of job " << job << " from " << kQueue;
    // cups-pdf writes the file before it is complete: wait for its pages.
    int pages = 0;
    for (int i = 0; i < 100 && pages < 4; ++i) {
        pages = PageCount(out.string());
        if (pages < 4) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_GE(pages, 4);
    const std::string picture = std::string(PRINT_PICTURE_DIR) + "/cups-first";
    Shell("pdftoppm -r 60 -png -f 1 -l 1 -singlefile " + Quoted(out.string()) + " " +
          Quoted(picture));
    EXPECT_TRUE(std::filesystem::exists(picture + ".png"));
    std::filesystem::remove(out);
}
