// Choosing the printer: the set-up at start, dialog 22000 "Printer
// Selection" from "~Drucker...", the queue's job settings, and the set-up's
// own rules for requested queues and files.

#include <QDialog>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>

#include "tests/print/print_fixture.h"

using namespace printtest;

namespace {

int ListSelection(DialogDriver& d) {
    auto* list = qobject_cast<QListWidget*>(d.control(22001));
    return list ? list->currentRow() : -2;
}

}  // namespace

class PrinterSetupTest : public PrintTest {
  protected:
    void useQueues(const std::vector<ITestQueue>& queues, const char* defaultQueue) {
        IUseTestSpooler(queues, defaultQueue, spool);
    }
};

// The start sets the printer up on the system's default queue, asking
// nothing; the default queue names it up to its ";".
TEST_F(PrinterSetupTest, StartTakesTheDefaultQueueWithoutADialog) {
    useQueues({{"Erster", ""}, {"Zweiter", ""}}, "Zweiter");
    quietStart();
    const PRINTERSETUP& block = printer.setup();
    EXPECT_EQ(block.queueName.toUtf8(), "Zweiter");
    EXPECT_TRUE(block.openData);
    EXPECT_EQ(block.printToFile, 0);
    EXPECT_EQ(block.openType, OD_QUEUED);
    EXPECT_EQ(block.queueCount, 2);
    EXPECT_EQ(IQueryDefaultQueue().toUtf8(), "Zweiter;");
}

TEST_F(PrinterSetupTest, WithoutADefaultQueueTheFirstIsTaken) {
    useQueues({{"Erster", ""}, {"Zweiter", ""}}, "");
    quietStart();
    EXPECT_EQ(printer.setup().queueName.toUtf8(), "Erster");
    EXPECT_TRUE(printer.setup().openData);
}

// The dialog lists descriptions (the name where there is none), each on one
// line, with the queue in use selected; printing into a file is off and its
// name field disabled, showing PRINTER.OUT.
TEST_F(PrinterSetupTest, DialogShowsTheQueuesAndTheFileChoice) {
    useQueues({{"lp1", "Laser\r\nim Keller"}, {"lp2", ""}, {"lp3", "Tinte"}}, "lp3");
    quietStart();
    printerDialog([](DialogDriver& d) {
        d.expectTitle("Printer Selection");
        EXPECT_EQ(linesOf(d, 22001),
                  (std::vector<std::string>{"Laser  im Keller", "lp2", "Tinte"}));
        EXPECT_EQ(ListSelection(d), 2);
        d.expectText(22004, "~Datei Name");
        d.expectEnabled(22003, false);
        d.expectText(22003, "PRINTER.OUT");
        // The dialog as a picture, to look at.
        EXPECT_TRUE(grabPng(IWindow::fromWidget(d.window()),
                            std::string(PRINT_PICTURE_DIR) + "/dialog-22000-printer.png"));
        // The box switches the field on and off.
        d.check(22004, true);
        d.expectEnabled(22003, true);
        d.check(22004, false);
        d.expectEnabled(22003, false);
        d.press(2);
    });
    EXPECT_EQ(printer.setup().queueName.toUtf8(), "lp3");
}

// OK with "~Datei Name" writes the next jobs into that file, as a PDF; OK
// without it goes back to the queue and forgets the name.
TEST_F(PrinterSetupTest, OkWithDateiNamePrintsIntoTheFile) {
    quietStart();
    printerDialog([](DialogDriver& d) {
        d.check(22004, true);
        d.type(22003, "PRINTER.OUT");
        d.press(1);
    });
    EXPECT_EQ(printer.setup().printToFile, 1);
    EXPECT_EQ(printer.setup().openType, OD_DIRECT);
    printTableWithF4();
    const std::vector<std::string> pages = PageTexts("PRINTER.OUT");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Lines(pages[0])[1], "Tabellendruck des ersten Halbjahres.");

    printerDialog([](DialogDriver& d) {
        d.expectText(22003, "PRINTER.OUT");
        d.check(22004, false);
        d.press(1);
    });
    EXPECT_EQ(printer.setup().printToFile, 0);
    EXPECT_EQ(printer.setup().fileName.toUtf8(), "");
    std::filesystem::remove("PRINTER.OUT");
    printTableWithF4();
    EXPECT_FALSE(std::filesystem::exists("PRINTER.OUT"));
    EXPECT_TRUE(std::filesystem::exists(spool + "/NONAME.TAB.pdf"));
    printerDialog([](DialogDriver& d) {
        d.expectText(22003, "PRINTER.OUT");
        d.expectEnabled(22003, false);
        d.press(2);
    });
}

// A job into a file needs a name: OK with an empty one is refused and the
// dialog stays open.
TEST_F(PrinterSetupTest, EmptyFileNameIsRefused) {
    quietStart();
    printerDialog(
        [](DialogDriver& d) {
            d.check(22004, true);
            d.type(22003, "   ");
            d.press(1);
            d.then([](DialogDriver& again) {
                again.expectTitle("Printer Selection");
                again.type(22003, "liste.pdf");
                again.press(1);
            });
        },
        [](ModalScript& s) {
            s.messageBox("Bitte einen Datei Namen angeben.", IMessageBox::ok, "Printer Selection");
        });
    EXPECT_EQ(printer.setup().fileName.toUtf8(), "liste.pdf");
}

// Abbruch keeps the queue and the file chosen before.
TEST_F(PrinterSetupTest, AbbruchKeepsThePreviousChoice) {
    quietStart();
    printerDialog([](DialogDriver& d) {
        d.selectLine(22001, 1);
        d.check(22004, true);
        d.type(22003, "vorher.pdf");
        d.press(1);
    });
    printerDialog([](DialogDriver& d) {
        EXPECT_EQ(ListSelection(d), 1);
        d.expectText(22003, "vorher.pdf");
        d.selectLine(22001, 0);
        d.check(22004, false);
        d.press(2);
    });
    EXPECT_EQ(printer.setup().queueName.toUtf8(), "Zweiter");
    EXPECT_EQ(printer.setup().fileName.toUtf8(), "vorher.pdf");
    EXPECT_TRUE(printer.setup().openData);
}

// Another queue: its jobs go there.
TEST_F(PrinterSetupTest, ChosenQueueTakesTheNextJob) {
    quietStart();
    printerDialog([](DialogDriver& d) {
        d.selectLine(22001, 1);
        d.press(1);
    });
    EXPECT_EQ(printer.setup().queueName.toUtf8(), "Zweiter");
    EXPECT_EQ(printer.setup().openRecord.pszLogAddress.toUtf8(), "Zweiter");
    printTableWithF4();
    EXPECT_EQ(PageCount(spool + "/NONAME.TAB.pdf"), 2);
}

// "~Einstellungen..." shows the queue's job settings; what is chosen there
// stays in force for the later jobs, even when the dialog ends with
// Abbruch.
TEST_F(PrinterSetupTest, JobSettingsStayInForce) {
    quietStart();
    printInto("portrait.pdf");
    printTableWithF4();
    EXPECT_EQ(PageSize("portrait.pdf"), "595 x 842");

    printerDialog(
        [](DialogDriver& d) {
            d.check(22004, true);
            d.type(22003, "landscape.pdf");
            d.press(22002);
            d.then([](DialogDriver& again) { again.press(2); });
        },
        [](ModalScript& s) { s.qtDialog("QPageSetupDialog", ChooseLandscape); });
    EXPECT_TRUE(printer.setup().jobProperties->isLandscape());
    printInto("landscape.pdf");
    printTableWithF4();
    EXPECT_EQ(PageSize("landscape.pdf"), "842 x 595");
    // The wider page takes the same reports.
    const std::vector<std::string> pages = PageTexts("landscape.pdf");
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(Lines(pages[0])[1], "Tabellendruck des ersten Halbjahres.");
}

// Enter presses "O~K", the template's default button, from the list, the
// check box and the field alike, and a push button with the focus takes it
// itself; Esc is Abbruch wherever the focus is, keeping the choice before.
TEST_F(PrinterSetupTest, EnterIsOkAndEscIsAbbruch) {
    struct Case {
        const char* name;
        std::function<void(DialogDriver&)> key;
        bool taken;  // the dialog ended as with O~K
    };
    const Case cases[] = {
        {"Enter in the list", [](DialogDriver& d) { d.key(22001, Qt::Key_Return); }, true},
        {"keypad Enter in the list",
         [](DialogDriver& d) { d.key(22001, Qt::Key_Enter, Qt::KeypadModifier); }, true},
        {"Enter on the check box", [](DialogDriver& d) { d.key(22004, Qt::Key_Return); }, true},
        {"Enter in the field", [](DialogDriver& d) { d.key(22003, Qt::Key_Return); }, true},
        {"Enter on a focused O~K", [](DialogDriver& d) { d.key(1, Qt::Key_Return); }, true},
        {"Enter on a focused Abbruch",
         [](DialogDriver& d) {
             d.control(2)->setFocus();
             d.key(0, Qt::Key_Return);
         },
         false},
        {"Esc in the list", [](DialogDriver& d) { d.key(22001, Qt::Key_Escape); }, false},
        {"Esc in the field", [](DialogDriver& d) { d.key(22003, Qt::Key_Escape); }, false},
        {"Esc on O~K", [](DialogDriver& d) { d.key(1, Qt::Key_Escape); }, false},
    };
    quietStart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printer.forgetSetup();
        ASSERT_EQ(printer.setupPrinter(nullptr), 1);
        bool ended = false;
        printerDialog([&](DialogDriver& d) {
            d.expectText(1, "O~K");
            EXPECT_TRUE(qobject_cast<QPushButton*>(d.control(1))->isDefault());
            d.selectLine(22001, 1);
            d.check(22004, true);
            d.type(22003, "taste.pdf");
            c.key(d);
            ended = !d.window()->isVisible();
            // Left open, the test ends it as the user would.
            if (!ended) d.press(2);
        });
        EXPECT_TRUE(ended) << "the key did not end the dialog";
        EXPECT_EQ(printer.setup().queueName.toUtf8(), c.taken ? "Zweiter" : "Testdrucker");
        EXPECT_EQ(printer.setup().printToFile, c.taken ? 1 : 0);
        EXPECT_TRUE(printer.setup().openData);
    }
}

// "~Einstellungen..." offers what the jobs print with, paper and
// orientation; not the margins, which the jobs set themselves.
TEST_F(PrinterSetupTest, JobSettingsOfferPaperAndOrientationOnly) {
    quietStart();
    printerDialog(
        [](DialogDriver& d) {
            d.press(22002);
            d.then([](DialogDriver& again) { again.press(2); });
        },
        [](ModalScript& s) {
            s.qtDialog("QPageSetupDialog", [](QWidget* dialog) {
                ExpectPageSetupShows(dialog, {"pageSizeCombo", "portrait", "landscape"},
                                     {"topMargin"});
                EXPECT_NE(dialog->findChild<QDoubleSpinBox*>(QStringLiteral("topMargin")), nullptr);
                static_cast<QDialog*>(dialog)->reject();
            });
        });
}

// Without any queue the dialog still opens, with an empty list, so that a
// print file can be chosen; such a file needs no queue's driver.
TEST_F(PrinterSetupTest, WithoutAQueueTheDialogStillChoosesAPrintFile) {
    useQueues({}, "");
    quietStart();
    EXPECT_FALSE(printer.setup().openData);
    printerDialog([](DialogDriver& d) {
        EXPECT_TRUE(linesOf(d, 22001).empty());
        d.expectEnabled(22004, true);
        d.expectEnabled(22002, false);
        d.check(22004, true);
        EXPECT_TRUE(grabPng(IWindow::fromWidget(d.window()),
                            std::string(PRINT_PICTURE_DIR) + "/dialog-22000-no-queue.png"));
        d.type(22003, "ohne.pdf");
        d.press(1);
    });
    EXPECT_TRUE(printer.setup().openData);
    EXPECT_EQ(printer.setup().openType, OD_DIRECT);
    printTableWithF4();
    EXPECT_EQ(PageCount("ohne.pdf"), 2);
    EXPECT_EQ(PageSize("ohne.pdf"), "595 x 842");

    // Abbruch keeps the file; without it there is nothing to print on.
    printerDialog([](DialogDriver& d) {
        d.expectText(22003, "ohne.pdf");
        d.press(2);
    });
    EXPECT_TRUE(printer.setup().openData);
    printerDialog([](DialogDriver& d) {
        d.check(22004, false);
        d.press(1);
    });
    EXPECT_FALSE(printer.setup().openData);
    printTableWithF4([](ModalScript& s) { expectPrinterFailure(s); });
}

// The start asks only for the default queue's settings, however many queues
// there are, and its jobs ask no more; another queue's are looked up when it
// is chosen.
TEST_F(PrinterSetupTest, StartLooksUpOnlyTheDefaultQueuesSettings) {
    std::vector<ITestQueue> queues;
    for (int i = 1; i <= 32; ++i)
        queues.push_back({IString(("lp" + std::to_string(i)).c_str()), ""});
    useQueues(queues, "lp7");
    const long before = IQueueDefaultsLookups();
    quietStart();
    EXPECT_EQ(printer.setup().queueCount, 32);
    EXPECT_EQ(printer.setup().queueName.toUtf8(), "lp7");
    EXPECT_EQ(IQueueDefaultsLookups() - before, 1);
    printTableWithF4();
    printTableWithF4();
    EXPECT_EQ(IQueueDefaultsLookups() - before, 1);
    printerDialog([](DialogDriver& d) {
        d.selectLine(22001, 11);
        d.press(1);
    });
    EXPECT_EQ(printer.setup().queueName.toUtf8(), "lp12");
    EXPECT_EQ(IQueueDefaultsLookups() - before, 2);
}

// The set-up's own rules, without a dialog.
TEST_F(PrinterSetupTest, RequestedQueueAndFileWithoutADialog) {
    quietStart();
    IString queue("Zweiter"), file("anfrage.pdf");
    EXPECT_EQ(printer.setupPrinter(queue, file, nullptr), 1);
    // The buffers return what was set up.
    EXPECT_EQ(queue.toUtf8(), "Zweiter");
    EXPECT_EQ(file.toUtf8(), "anfrage.pdf");
    printTableWithF4();
    EXPECT_EQ(PageCount("anfrage.pdf"), 2);

    // A file without a queue is no request.
    IString none, alone("allein.pdf");
    EXPECT_EQ(printer.setupPrinter(none, alone, nullptr), 1);
    EXPECT_EQ(none.toUtf8(), "Zweiter");

    // A requested queue that does not exist fails the set-up.
    IString gone("Weg"), noFile;
    EXPECT_EQ(printer.setupPrinter(gone, noFile, nullptr), 0);
    EXPECT_FALSE(printer.setup().openData);
}

TEST_F(PrinterSetupTest, NoQueueOrNoAnchorFails) {
    quietStart();
    useQueues({}, "");
    EXPECT_EQ(printer.setupPrinter(nullptr), 0);
    EXPECT_EQ(printer.setup().queueCount, 0);
    EXPECT_FALSE(printer.setup().openData);

    useQueues({{"Erster", ""}}, "Erster");
    printer.setAnchorBlock(nullptr);
    EXPECT_EQ(printer.setupPrinter(nullptr), 0);
    printer.setAnchorBlock(&IApplication::current());
    EXPECT_EQ(printer.setupPrinter(nullptr), 1);
}

// The job settings of a queue that has gone since the list was made cannot
// be shown: the box says so and the dialog stays open.
TEST_F(PrinterSetupTest, JobSettingsOfAQueueThatHasGone) {
    quietStart();
    printerDialog(
        [this](DialogDriver& d) {
            useQueues({{"Zweiter", ""}}, "Zweiter");
            d.press(22002);
            d.then([](DialogDriver& again) {
                again.expectTitle("Printer Selection");
                again.press(2);
            });
        },
        [](ModalScript& s) {
            s.messageBox("DevPostDeviceModes", IMessageBox::ok, "Impostazione stampante");
        });
}
