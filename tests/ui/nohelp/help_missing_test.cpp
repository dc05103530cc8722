// Without the help library the program says so once while it starts, then
// opens and works; the help commands do no harm.

#include "resources/ids.h"
#include "tests/support/stderrcapture.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/program.h"

namespace {

using HelpMissingTest = ProgramTest;

TEST_F(HelpMissingTest, StartWarnsOnceThenTheWindowWorks) {
    writeQuietStartFiles();
    BoxRecorder boxes;
    ModalScript script;
    // The answer is queued before start(), because the warning comes up while the program is still
    // starting.
    script.messageBox("Datei KELBA3.HLP nicht gefunden !", IMessageBox::enter);
    start();
    script.finish();
    EXPECT_EQ(boxes["Datei KELBA3.HLP nicht gefunden !"].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes["Datei KELBA3.HLP nicht gefunden !"].buttons,
              (std::vector<std::string>{"Eingabe", "Abbruch"}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(title(), "VORELANDIX 0.99.8 [NONAME.TAB]");

    sendKey(window.get(), Qt::Key_Down);
    // The cursor starts in row 1, so one Down must reach row 2; this shows that the keyboard works
    // after the warning.
    EXPECT_EQ(currentRow, 2);
    // No box is scripted for these help requests: the program has to get through all four and
    // still take the entry below.
    window->sendCommand(ids::kHelpContents);
    window->sendCommand(ids::kHelpUsingHelp);
    window->sendSystemCommand(SC_HELPKEYS);
    sendKey(window.get(), Qt::Key_F1);
    uitest::processEvents();

    ModalScript amount;
    amount.dialog(ids::kAmountDialog,
                  [](DialogDriver& d) { d.type(ids::kAmountField, "1,5").press(ids::kOk); });
    sendKey(window.get(), Qt::Key_Return, Qt::ShiftModifier);
    amount.finish();
    // Row 2 is where Down left the cursor, and the typed "1,5" is read with the comma as decimal
    // sign, giving 1.5.
    EXPECT_EQ(window->cellValue(2, 1), 1.5f);
}

// The warning says only that the file was not found; the cause (no file,
// or one that cannot be read) goes to standard error.
TEST_F(HelpMissingTest, TheCauseGoesToStandardError) {
    writeQuietStartFiles();
    StderrCapture captured;
    ModalScript script;
    script.messageBox("Datei KELBA3.HLP nicht gefunden !", IMessageBox::enter);
    start();
    script.finish();
    const std::string written = captured.text();
    EXPECT_NE(written.find("vorelandix: Hilfe laden: help library kelba3.hlp not found\n"),
              std::string::npos)
        << "standard error:\n"
        << written;
}

TEST_F(HelpMissingTest, CancelOnTheWarningAlsoOpensTheWindow) {
    writeQuietStartFiles();
    ModalScript script;
    // The warning has a cancel button too, but cancelling it must not stop the start.
    script.messageBox("Datei KELBA3.HLP nicht gefunden !", IMessageBox::cancel);
    start();
    script.finish();
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
