// Print jobs that cannot be printed: each ends with the box "Drucker
// Fehler", titled "Drucker Job..." with the warning icon, and leaves the table
// and the notes as they were; the cause goes to the log, so a user's report
// can say why.

#include <optional>

#include "notes/noteswindow.h"
#include "platform/window/windowprivate.h"
#include "tests/print/print_fixture.h"

using namespace printtest;

class PrintFaultTest : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        boxes.emplace();
        quietStart();
        fillTable();
        saved = rows;
    }
    // F4 with Yes; the failure box must follow, and the log line with a
    // cause that holds `cause`.
    void printTableExpectingFailure(const std::string& cause) {
        ExpectFailureLogged([this] { printTableWithF4(expectPrinterFailure); }, cause);
        const BoxRecorder::Box box = (*boxes)["Drucker Fehler"];
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_EQ(box.buttons, kOkOnly);
        EXPECT_TRUE(rows == saved) << "the table changed";
        EXPECT_EQ(tableModified, 0);
        // The failed job was closed: the next one can open.
        EXPECT_EQ(printer.fontsInJob(), 0);
    }
    void TearDown() override {
        boxes.reset();
        PrintTest::TearDown();
    }
    std::optional<BoxRecorder> boxes;  // made once the application is
    RowList saved;
};

TEST_F(PrintFaultTest, NoQueueAtAll) {
    IUseTestSpooler({}, "", spool);
    printer.forgetSetup();
    EXPECT_EQ(printer.setupPrinter(nullptr), 0);
    printTableExpectingFailure("no printer is set up");
}

// The queue chosen at start is removed before the job.
TEST_F(PrintFaultTest, QueueThatHasGone) {
    IUseTestSpooler({{"Zweiter", ""}}, "Zweiter", spool);
    printTableExpectingFailure("Testdrucker cannot be opened");
    EXPECT_TRUE(std::filesystem::is_empty(spool));
}

TEST_F(PrintFaultTest, PrintFileThatCannotBeWritten) {
    printInto((dir_ / "kein/Ordner/liste.pdf").string());
    printTableExpectingFailure("cannot write " + (dir_ / "kein/Ordner/liste.pdf").string());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "kein"));
}

// A failure part-way through the job, at a drawing call, at a new page, or
// at the end of the document: none is reported as printed.
TEST_F(PrintFaultTest, FailurePartWayThroughTheJob) {
    struct Case {
        IPrintFault kind;
        int occurrence;
        const char* cause;
    };
    const Case cases[] = {{IPrintFault::output, 1, "an output failed"},
                          {IPrintFault::output, 300, "an output failed"},
                          {IPrintFault::newFrame, 1, "a new page failed"},
                          {IPrintFault::newFrame, 2, "a new page failed"},
                          {IPrintFault::endDocument, 1, "the end of the document failed"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        printInto("teil" + std::to_string(++n) + ".pdf");
        ISetPrintFault(c.kind, c.occurrence);
        printTableExpectingFailure(c.cause);
        ISetPrintFault(c.kind, 0);
    }
    // With the fault gone the same printer prints again.
    printInto("danach.pdf");
    printTableWithF4();
    EXPECT_GE(PageCount("danach.pdf"), 4);
    EXPECT_EQ(printer.lastError().toUtf8(), "");
}

// The notes window shows the same box and keeps the notes.
TEST_F(PrintFaultTest, NotesPrintFailureKeepsTheNotes) {
    MonthNotes entry = rowNotes.elementAtPosition(2);
    entry.monthAt(1).addAsLast(NoteRecord("5.00", "01.01.97", "Kino"));
    rowNotes.replaceAtPosition(2, entry);
    placeCursor(2, 1, 1, 1);
    ISetPrintFault(IPrintFault::output, 3);
    ModalScript script;
    script.frame(700, [](DialogDriver& d) {
        d.press(704);
        d.then([](DialogDriver& again) {
            auto* w = dynamic_cast<NotesWindow*>(vlx::frameOf(again.window()));
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->notesChanged, 0);
            again.press(705);
        });
    });
    script.messageBox("Sind Sie sicher die Notizdatei Drucken zu wollen ?", IMessageBox::yes);
    expectPrinterFailure(script);
    window->sendCommand(1145);
    script.finish();
    EXPECT_EQ((*boxes)["Drucker Fehler"].icon, QMessageBox::Warning);
    EXPECT_EQ(rowNotes.elementAtPosition(2).monthAt(1).numberOfElements(), 1u);
    EXPECT_EQ(tableModified, 0);
}
