/*
 * Runs the note commands of a real main window against one prepared cell, which holds 100, and
 * checks the cell, its notes, the modified flag and the title. A test first queues its answers in
 * a ModalScript and then sends the command, since the windows and questions open while the command
 * runs. One road leads through the notes window, whose change of the sum may then be added to the
 * cell; the other goes straight from the entry dialog into the cell. Window and tests share the
 * global table (rows, rowNotes, the cursor and tableModified), so SetUp must bring it to a known
 * state.
 */
#include <QPlainTextEdit>
#include <memory>

#include "data/conversions.h"
#include "data/settings.h"
#include "data/tablefile.h"
#include "mainwin/mainwindow.h"
#include "platform/core/idate.h"
#include "resources/ids.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/notes_fixture.h"

namespace {

// The main window's two note commands, with the table under them.
class NotesCommandsTest : public NotesUiTest {
  protected:
    // The order matters: settings first, then the files, then the window that starts from them,
    // and last the cell under test, because starting the window loads an empty table over whatever
    // was there.
    void SetUp() override {
        NotesUiTest::SetUp();
        // A profile, a template file and a table for the start, so that it
        // shows no notice.
        tableFileName = "NONAME.TAB";
        startWithLastTable = 1;
        startAtCurrentMonth = 0;
        // The start settings are globals and not arguments, so they have to be assigned before
        // this call writes the profile.
        ASSERT_TRUE(SaveMainSettings(40, 40, 600, 400));
        writeFile("KELBA3.TPL", std::string(4, '\0'));
        // Zero bytes throughout give a table with empty names and zero amounts.
        writeFile("NONAME.TAB", std::string(10416, '\0'));
        window = std::make_unique<MainWindow>(ids::kMainWindow);
        window->show();
        uitest::processEvents();
        // The window starts on an empty table at row 1, January; the cell
        // under test is row 3, May.
        RowRecord named = rows.elementAtPosition(kRow);
        // This is a copy of the row; the changes reach the table only with replaceAtPosition()
        // below. The total is set by hand to match May. The sum row is left alone and stays at 0.
        named.name = "Miete";
        named.monthAt(kMonth) = 100.0f;
        named.total = 100.0f;
        rows.replaceAtPosition(kRow, named);
        currentRow = kRow;
        currentMonth = kMonth;
        // Cleared last, and the title redrawn, so that a star in the title or a set flag can only
        // come from the command under test.
        tableModified = 0;
        window->updateTitle();
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down, the reverse of the order in
        // SetUp().
        window.reset();
        NotesUiTest::TearDown();
    }
    static float cellValue() { return rows.elementAtPosition(kRow).monthAt(kMonth); }
    // Row 100 holds the sums of the months. SetUp() puts its 100 into the cell without updating
    // it, so this value shows just what the commands have added.
    static float monthSum() { return rows.elementAtPosition(100).monthAt(kMonth); }

    std::unique_ptr<MainWindow> window;
};

TEST_F(NotesCommandsTest, SchliessenYesThenTheMainWindowAsksToAddTheChange) {
    ModalScript script;
    // Pressing the new note button opens the entry dialog scripted next; the close button is
    // pressed once that dialog is done.
    script.frame(ids::kNotesWindow,
                 [](DialogDriver& d) { d.press(ids::kNewNote).press(ids::kCloseNotes); });
    script.dialog(ids::kNoteEntryDialog, [](DialogDriver& d) {
        d.expectTitle("Miete/Mai");
        d.type(ids::kNoteAmountField, "12,5").press(ids::kOk);
    });
    script.messageBox("Notiz Datei speichern ?", IMessageBox::yes, "Miete im Monat Mai");
    // Over the main window, whose title the command brings up to date only
    // after the question.
    script.messageBox("Betrag : 12.50 zu der Tabelle addieren ?", IMessageBox::yes,
                      "VORELANDIX 0.99.8 [NONAME.TAB]");
    // F5 is the keyboard's way to the command that other tests send as kShowNotes.
    sendKey(window.get(), Qt::Key_F5);
    script.finish();
    // The new note changes the sum of the notes by 12.50, so the cell goes from 100 to 112.5 and
    // the row's total with it, while the sum row goes from 0 to 12.5.
    EXPECT_EQ(cellValue(), 112.5f);
    EXPECT_EQ(monthSum(), 12.5f);
    EXPECT_EQ(rows.elementAtPosition(kRow).total, 112.5f);
    EXPECT_EQ(cell().numberOfElements(), 1u);
    EXPECT_EQ(window->titleText().bytes(), "VORELANDIX 0.99.8 *[NONAME.TAB]");
}

TEST_F(NotesCommandsTest, NoToTheAddQuestionKeepsTheNotesButNotTheAmount) {
    ModalScript script;
    script.frame(ids::kNotesWindow,
                 [](DialogDriver& d) { d.press(ids::kNewNote).press(ids::kCloseNotes); });
    script.dialog(ids::kNoteEntryDialog,
                  [](DialogDriver& d) { d.type(ids::kNoteAmountField, "4").press(ids::kOk); });
    // The two questions are independent: Yes here stores the note, and No to the next one leaves
    // the cell at 100, so the note's 4.00 is then not contained in the cell.
    script.messageBox("Notiz Datei speichern ?", IMessageBox::yes);
    script.messageBox("Betrag : 4.00 zu der Tabelle addieren ?", IMessageBox::no);
    window->sendCommand(ids::kShowNotes);
    script.finish();
    EXPECT_EQ(cellValue(), 100.0f);
    EXPECT_EQ(cell().numberOfElements(), 1u);
    EXPECT_EQ(tableModified, 1);  // the notes were stored
}

TEST_F(NotesCommandsTest, F10AddsTheChangeWithoutAQuestion) {
    // The note is put into the cell without touching its amount, which stays at 100.
    giveCell({{"-20.00", "", "weg"}});
    ModalScript script;
    script.frame(ids::kNotesWindow, [](DialogDriver& d) {
        NotesWindow& w = notesWindow(d);
        // Deleting works on the selected line, so the line is clicked first.
        clickLine(w, 1);
        d.press(ids::kDeleteNote);
        // F10 stores the notes and adds the change in one go, which is why neither the save
        // question nor the add question is scripted.
        d.key(0, Qt::Key_F10);
    });
    script.messageBox("Löschen des selectierten Eintrag's ?", IMessageBox::yes);
    window->sendCommand(ids::kShowNotes);
    script.finish();
    // Removing a note of -20.00 raises the sum by 20, so 100 becomes 120.
    EXPECT_EQ(cellValue(), 120.0f);
    EXPECT_TRUE(cell().isEmpty());
}

TEST_F(NotesCommandsTest, F10WithoutAChangeAddsZeroAndMarksTheTable) {
    giveCell({{"1.00", "", "a"}});
    ModalScript script;
    // F10 takes the storing path even when nothing was edited: the change is 0, the cell stays at
    // 100, and the table still counts as modified.
    script.frame(ids::kNotesWindow, [](DialogDriver& d) { d.key(0, Qt::Key_F10); });
    window->sendCommand(ids::kShowNotes);
    script.finish();
    EXPECT_EQ(cellValue(), 100.0f);
    EXPECT_EQ(tableModified, 1);
    EXPECT_EQ(window->titleText().bytes(), "VORELANDIX 0.99.8 *[NONAME.TAB]");
}

TEST_F(NotesCommandsTest, ARemarkOnlyEditAsksNothingInTheMainWindow) {
    giveCell({{"5.00", "", "alt"}});
    ModalScript script;
    script.frame(ids::kNotesWindow, [](DialogDriver& d) {
        clickLine(notesWindow(d), 1);
        d.press(ids::kEditNote).press(ids::kCloseNotes);
    });
    script.dialog(ids::kNoteEntryDialog,
                  [](DialogDriver& d) { d.type(ids::kNoteRemarkField, "neu").press(ids::kOk); });
    // The notes have changed, so closing asks to save them; the amount is still 5.00, the sum
    // differs by 0, and the main window has nothing to ask.
    script.messageBox("Notiz Datei speichern ?", IMessageBox::yes);
    window->sendCommand(ids::kShowNotes);
    script.finish();
    EXPECT_EQ(cellValue(), 100.0f);
    EXPECT_EQ(cell().firstElement().remark.bytes(), "neu");
    EXPECT_EQ(window->titleText().bytes(), "VORELANDIX 0.99.8 *[NONAME.TAB]");
}

// The notes window of the cell under the cursor, from the tool bar and from
// the grid's pop-up menu; the second opening shows what the first stored.
TEST_F(NotesCommandsTest, ToolBarAndGridMenuOpenTheNotesWindow) {
    ModalScript script;
    script.frame(ids::kNotesWindow, [](DialogDriver& d) {
        d.expectTitle("Miete im Monat Mai");
        // F10 closes the window here, so the 1.50 is added without a question: 100 becomes 101.5.
        d.press(ids::kNewNote).key(0, Qt::Key_F10);
    });
    script.dialog(ids::kNoteEntryDialog,
                  [](DialogDriver& d) { d.type(ids::kNoteAmountField, "1,5").press(ids::kOk); });
    // The button is picked by its place in the tool bar, so a button inserted before it shifts
    // this index.
    click(window->toolButtons[6]);  // "Notiz"
    script.finish();
    EXPECT_EQ(cellValue(), 101.5f);

    ModalScript again;
    again.popupMenu(ids::kShowNotes);
    again.frame(ids::kNotesWindow, [](DialogDriver& d) {
        // A line reads amount, date, remark with bars between them; the remark is empty, so the
        // text ends in a bar.
        EXPECT_EQ(
            lines(notesWindow(d)),
            (std::vector<std::string>{"1.50|" + ShortCountryDate(IDate::today()).bytes() + "|"}));
        // Nothing was changed this time, so leaving with Esc brings no save question.
        d.key(0, Qt::Key_Escape);
    });
    // The indexes are column, then screen row: this clicks the first month column of row 3, while
    // the notes shown are those of the cell under the cursor.
    click(window->cells[1][kRow].get(), Qt::RightButton);  // the menu leaves the cursor where it is
    again.finish();
}

TEST_F(NotesCommandsTest, EnterAddsTheAmountAndAppendsANoteWithARemark) {
    giveCell({{"1.00", "", "schon da"}});
    ModalScript script;
    script.dialog(ids::kNoteEntryDialog, [](DialogDriver& d) {
        d.expectTitle("Miete/Mai");
        d.type(ids::kNoteAmountField, "2,25").type(ids::kNoteRemarkField, "neu").press(ids::kOk);
    });
    // This command skips the notes window, so a single dialog is all it opens; there is no save
    // question and no add question.
    window->sendCommand(ids::kEnterAmountAndNote);
    script.finish();
    // Only the new amount counts: 100 + 2.25 = 102.25. The 1.00 of the note already there is not
    // added again.
    EXPECT_EQ(cellValue(), 102.25f);
    EXPECT_EQ(amounts(cell()), (std::vector<std::string>{"1.00", "2.25"}));
    EXPECT_EQ(cell().lastElement().remark.bytes(), "neu");
    EXPECT_EQ(tableModified, 1);
}

TEST_F(NotesCommandsTest, DoubleClickOnACellEntersAnAmountAndNoteThere) {
    ModalScript script;
    script.dialog(ids::kNoteEntryDialog, [](DialogDriver& d) {
        d.expectTitle("Miete/Februar");
        d.type(ids::kNoteAmountField, "7")
            .type(ids::kNoteRemarkField, "Doppelklick")
            .press(ids::kOk);
    });
    // The double click moves the cursor from May to February before the dialog opens, as the
    // dialog's title shows.
    doubleClick(window->cells[2][kRow].get());  // screen row 3, second month column
    script.finish();
    EXPECT_EQ(currentMonth, 2);
    // Read directly, because cellValue() looks at May. February was empty, so 0 + 7 = 7.
    EXPECT_EQ(rows.elementAtPosition(kRow).monthAt(2), 7.0f);
    EXPECT_EQ(rowNotes.elementAtPosition(kRow).monthAt(2).firstElement().remark.bytes(),
              "Doppelklick");
}

TEST_F(NotesCommandsTest, EnterWithoutARemarkStoresNoNote) {
    ModalScript script;
    script.dialog(ids::kNoteEntryDialog,
                  [](DialogDriver& d) { d.type(ids::kNoteAmountField, "3").press(ids::kOk); });
    window->sendCommand(ids::kEnterAmountAndNote);
    script.finish();
    // The amount is added all the same, 100 + 3 = 103; just the note depends on the remark. A note
    // made in the notes window is kept without one.
    EXPECT_EQ(cellValue(), 103.0f);
    EXPECT_TRUE(cell().isEmpty());
}

TEST_F(NotesCommandsTest, CancelledEntryChangesNothing) {
    ModalScript script;
    script.dialog(ids::kNoteEntryDialog, [](DialogDriver& d) {
        // Both fields are filled before Esc, so the test would notice if typed values got through.
        d.type(ids::kNoteAmountField, "3").type(ids::kNoteRemarkField, "x").key(0, Qt::Key_Escape);
    });
    window->sendCommand(ids::kEnterAmountAndNote);
    script.finish();
    EXPECT_EQ(cellValue(), 100.0f);
    EXPECT_TRUE(cell().isEmpty());
    EXPECT_EQ(tableModified, 0);
}

// A remark of three lines keeps its CR LF breaks through the table file and
// comes back into the remark field as three lines.
TEST_F(NotesCommandsTest, MultiLineRemarkKeepsItsLinesThroughTheTableFile) {
    ModalScript script;
    script.dialog(ids::kNoteEntryDialog, [](DialogDriver& d) {
        // The field takes plain line feeds; the dialog turns each into CR LF when it stores the
        // remark.
        d.type(ids::kNoteAmountField, "1")
            .type(ids::kNoteRemarkField, "Zeile 1\nZeile 2\nZeile 3")
            .press(ids::kOk);
    });
    window->sendCommand(ids::kEnterAmountAndNote);
    script.finish();
    const std::string remark = "Zeile 1\r\nZeile 2\r\nZeile 3";
    ASSERT_EQ(cell().numberOfElements(), 1u);
    EXPECT_EQ(cell().firstElement().remark.bytes(), remark);

    WriteTableFile("NOTIZ.TAB", tableProtection, rows, rowNotes, kDefaultPasswordKey);
    // The remark has to stand in the file in one piece; a break stored any other way would make
    // this search fail.
    EXPECT_NE(readFile("NOTIZ.TAB").find(std::string(IString::fromUtf8(remark).bytes())),
              std::string::npos);
    RowList readRows;
    RowNotesList readNotes;
    TableFileReader reader("NOTIZ.TAB", kDefaultPasswordKey);
    reader.readRows(readRows, readNotes);
    reader.close();
    // The notes read back replace those in memory, so the checks and the dialog below work on what
    // came from the file.
    rowNotes = readNotes;
    EXPECT_EQ(cell().firstElement().remark.bytes(), remark);

    ModalScript edit;
    edit.frame(ids::kNotesWindow, [](DialogDriver& d) {
        clickLine(notesWindow(d), 1);
        d.press(ids::kEditNote);
        d.press(ids::kCloseNotes);
    });
    edit.dialog(ids::kNoteEntryDialog, [](DialogDriver& d) {
        auto* field = qobject_cast<QPlainTextEdit*>(d.control(ids::kNoteRemarkField));
        ASSERT_NE(field, nullptr);
        // Three blocks mean that a CR LF counts as one break; taken as two, it would give five.
        EXPECT_EQ(field->document()->blockCount(), 3);
        d.press(ids::kOk);
    });
    // OK in the entry dialog counts as an edit even with nothing changed, so the save question
    // still comes. The sum is the same, so no add question follows.
    edit.messageBox("Notiz Datei speichern ?", IMessageBox::yes);
    window->sendCommand(ids::kShowNotes);
    edit.finish();
    EXPECT_EQ(cell().firstElement().remark.bytes(), remark);
}

// No to "Notiz Datei speichern ?" leaves a change of the sum behind in
// notesSumDelta, but the main window neither asks nor adds it.
TEST_F(NotesCommandsTest, NoToTheSaveQuestionAsksNothingMoreAndAddsNothing) {
    // A copy of the notes of all rows, so the comparison at the end also catches a change in some
    // other cell.
    const RowNotesList before = rowNotes;
    ModalScript script;
    script.frame(ids::kNotesWindow,
                 [](DialogDriver& d) { d.press(ids::kNewNote).press(ids::kCloseNotes); });
    script.dialog(ids::kNoteEntryDialog,
                  [](DialogDriver& d) { d.type(ids::kNoteAmountField, "7").press(ids::kOk); });
    script.messageBox("Notiz Datei speichern ?", IMessageBox::no);
    window->sendCommand(ids::kShowNotes);
    script.finish();
    EXPECT_EQ(cellValue(), 100.0f);
    EXPECT_EQ(monthSum(), 0.0f);
    EXPECT_EQ(rowNotes, before);
    EXPECT_EQ(tableModified, 0);
    EXPECT_EQ(window->titleText().bytes(), "VORELANDIX 0.99.8 [NONAME.TAB]");
}

TEST_F(NotesCommandsTest, TheAddQuestionIsAQueryWithJaAndNein) {
    // The recorder is created before the command so that it is there when the boxes open; a box is
    // looked up by its text.
    BoxRecorder boxes;
    // A negative change is shown with its sign and a decimal point, and adding it lowers the cell:
    // 100 - 2.25 = 97.75.
    const char* const question = "Betrag : -2.25 zu der Tabelle addieren ?";
    ModalScript script;
    script.frame(ids::kNotesWindow,
                 [](DialogDriver& d) { d.press(ids::kNewNote).press(ids::kCloseNotes); });
    script.dialog(ids::kNoteEntryDialog,
                  [](DialogDriver& d) { d.type(ids::kNoteAmountField, "-2,25").press(ids::kOk); });
    script.messageBox("Notiz Datei speichern ?", IMessageBox::yes);
    script.messageBox(question, IMessageBox::yes);
    window->sendCommand(ids::kShowNotes);
    script.finish();
    EXPECT_EQ(boxes[question].icon, QMessageBox::Question);
    EXPECT_EQ(boxes[question].buttons, kYesNo);
    EXPECT_EQ(cellValue(), 97.75f);
}

}  // namespace
