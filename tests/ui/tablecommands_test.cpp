// The table commands of the main window: the clear commands with their
// questions, recompute (F9), destroy, and the Password menu.

#include <QLineEdit>

#include "data/datastore.h"
#include "resources/ids.h"
#include "tests/ui/tablefixture.h"

namespace fs = std::filesystem;

namespace {

// Rows 1 to 99 with cell (r, m) = r + m / 100 and notes in a few cells;
// totals and sums deliberately out of line, as a loaded file may hold them.
void fillTable() {
    // Positions are 1-based: 1 to 99 are the ordinary rows, 100 is the sums row and is set
    // separately below.
    for (int r = 1; r <= 99; ++r) {
        std::array<float, 12> months;
        // Row 2, March becomes 2.03, row 50, December 50.12. No cell is zero and no two rows share
        // a value, so a cell cleared by mistake, or taken from the wrong row, shows up. The array
        // counts from 0, the months from 1.
        for (int m = 1; m <= 12; ++m) months[m - 1] = static_cast<float>(r) + m / 100.0f;
        rows.replaceAtPosition(
            r, RowRecord(IString(("Zeile " + std::to_string(r)).c_str()), months, -1.0f));
    }
    // All cells are positive, so -1, -2 and -3 can't come out of adding them up. A total that
    // still has one of these values was not recomputed.
    std::array<float, 12> sums;
    sums.fill(-2.0f);
    rows.replaceAtPosition(100, RowRecord("Summen", sums, -3.0f));
    // Row 2 is the cursor row that SetUp() chooses; rows 1 and 50 lie outside it. Clearing the row
    // must leave their notes alone, while clearing the column must empty their March and keep the
    // other eleven months.
    for (int r : {1, 2, 50}) {
        MonthNotes notes;
        for (int m = 1; m <= 12; ++m)
            notes.monthAt(m).addAsLast(NoteRecord("1.00", "01.01.2024", "Notiz"));
        rowNotes.replaceAtPosition(r, notes);
    }
}

// What the recompute must give: single-precision sums, rows in month order,
// months in row order, the grand total over the month sums.
void expectTotalsRecomputed() {
    // Thirteen slots, so that month m is found at sums[m]; slot 0 stays unused.
    std::array<float, 13> sums{};
    for (int r = 1; r <= 99; ++r) {
        const RowRecord& row = rows.elementAtPosition(r);
        // The comparisons are exact, and float addition is not associative: adding the same cells
        // in another order, or in double, can change the last bits. These loops therefore have to
        // add in the very order the recompute uses. Change one and the other must follow.
        float s = 0.0f;
        for (int m = 1; m <= 12; ++m) s = s + row.monthAt(m);
        EXPECT_EQ(row.total, s) << "row " << r;
    }
    for (int m = 1; m <= 12; ++m) {
        float s = 0.0f;
        for (int r = 1; r <= 99; ++r) s = s + rows.elementAtPosition(r).monthAt(m);
        sums[m] = s;
        EXPECT_EQ(rows.elementAtPosition(100).monthAt(m), s) << "month " << m;
    }
    // Adding the 99 row totals instead may round differently, so the grand total is built from
    // sums[1] to sums[12] and not from the totals checked above.
    float g = 0.0f;
    for (int m = 1; m <= 12; ++m) g = g + sums[m];
    EXPECT_EQ(rows.elementAtPosition(100).total, g);
    EXPECT_EQ(rows.elementAtPosition(100).name, IString("Summen"));
}

}  // namespace

// Fixture with a filled table and the cursor on row 2, March. `before` and `notesBefore` keep the
// state from which each command starts, out-of-line totals included. The table is written straight
// into the global lists, which leaves tableModified alone, so a 1 found later comes from the
// command under test.
class TableCommandsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        fillTable();
        currentRow = 2;
        currentMonth = 3;
        // The lists were filled behind the window's back; this brings the grid in line with them
        // before a test compares its texts.
        window->refreshGrid();
        before = rows;
        notesBefore = rowNotes;
    }
    RowList before;
    RowNotesList notesBefore;
};

// The three clear commands: No changes nothing; Yes zeroes the cells, empties
// their notes and recomputes every total and sum.
struct ClearCase {
    const char* name;
    int command;
    const char* question;
    // A plain function pointer is enough, as the lambdas in the case list capture nothing. They
    // have row 2 and month 3 written in, so they must change together with the cursor set in
    // SetUp().
    bool (*cleared)(int row, int month);  // for the cursor at row 2, March
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages; without it the struct would be dumped as raw bytes.
inline void PrintTo(const ClearCase& c, std::ostream* out) {
    *out << c.name;
}

// TableCommandsTest is a plain fixture that the TEST_F tests below share, so the parameter
// interface is mixed in here instead of being part of the base.
class ClearCommandTest : public TableCommandsTest,
                         public ::testing::WithParamInterface<ClearCase> {};

// Both answers run on one table: No must leave it as it was, which makes `before` still the right
// starting point for the Yes that follows. Each script lives in its own block, so the first is
// gone before the second is set up.
TEST_P(ClearCommandTest, NoKeepsTheTableYesClearsAndRecomputes) {
    const ClearCase& c = GetParam();
    {
        ModalScript script;
        // The answer has to be in the script before command() runs, because the question opens and
        // is answered inside that call.
        script.messageBox(c.question, IMessageBox::no);
        command(c.command);
    }
    EXPECT_TRUE(rows == before);
    EXPECT_TRUE(rowNotes == notesBefore);
    EXPECT_EQ(tableModified, 0);

    {
        ModalScript script;
        script.messageBox(c.question, IMessageBox::yes);
        command(c.command);
    }
    for (int r = 1; r <= 99; ++r)
        for (int m = 1; m <= 12; ++m) {
            const bool cleared = c.cleared(r, m);
            // With the row case, cell (2, 5) must be 0 and cell (3, 5) must still be 3.05. ASSERT
            // stops at the first wrong cell, where EXPECT could report up to 1188 of them.
            const float expected = cleared ? 0.0f : before.elementAtPosition(r).monthAt(m);
            ASSERT_EQ(rows.elementAtPosition(r).monthAt(m), expected) << r << "," << m;
            // A cell may be without notes for two reasons: it was cleared, or it had none before.
            // In the column case (50, 3) loses its note, (50, 4) keeps it, and (7, 3) was empty
            // all along.
            ASSERT_EQ(rowNotes.elementAtPosition(r).monthAt(m).isEmpty(),
                      cleared || notesBefore.elementAtPosition(r).monthAt(m).isEmpty())
                << r << "," << m;
        }
    // The expected sums are worked out from the cells as they are now, so this one check serves
    // all three shapes of clearing.
    expectTotalsRecomputed();
    EXPECT_EQ(tableModified, 1);
    EXPECT_EQ(title(), titleFor("NONAME.TAB", true));
    // Column 13 is the total behind the twelve months, and row 100 the sums row; together they
    // name the grand total. The fields must show the new figures without the test calling
    // refreshGrid().
    EXPECT_EQ(window->grandTotalText->text(), window->cellText(100, 13));
    EXPECT_EQ(window->rowTotals[2]->text(), window->cellText(2, 13));
}

// The last argument builds the test names, such as
// Commands/ClearCommandTest.NoKeepsTheTableYesClearsAndRecomputes/Field. A case name must
// therefore be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Commands, ClearCommandTest,
    ::testing::Values(ClearCase{"Field", ids::kClearField,
                                "Sind Sie sicher das aktuelle Feld leeren zu wollen ?",
                                [](int r, int m) { return r == 2 && m == 3; }},
                      ClearCase{"Row", ids::kClearRow,
                                "Sind Sie sicher die aktuelle Zeile leeren zu wollen ?",
                                [](int r, int m) { return r == 2; }},
                      ClearCase{"Column", ids::kClearColumn,
                                "Sind Sie sicher die aktuelle Spalte leeren zu wollen ?",
                                [](int r, int m) { return m == 3; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableCommandsTest, F6ClearsTheFieldUnderTheCursor) {
    ModalScript script;
    script.messageBox("Sind Sie sicher das aktuelle Feld leeren zu wollen ?", IMessageBox::yes);
    key(Qt::Key_F6);
    // No block ends this script before the checks, so it is finished by hand first.
    script.finish();
    EXPECT_EQ(rows.elementAtPosition(currentRow).monthAt(currentMonth), 0.0f);
    EXPECT_TRUE(rowNotes.elementAtPosition(currentRow).monthAt(currentMonth).isEmpty());
}

TEST_F(TableCommandsTest, F9RecomputesAndMarksModifiedEvenWithoutAChange) {
    key(Qt::Key_F9);
    expectTotalsRecomputed();
    EXPECT_EQ(title(), titleFor("NONAME.TAB", true));
    // The first F9 has replaced the out-of-line totals, so the second finds nothing to correct.
    // The flag is put back to 0 in between; otherwise the 1 left by the first key press would
    // satisfy the last check.
    const RowList once = rows;
    tableModified = 0;
    key(Qt::Key_F9);
    EXPECT_TRUE(rows == once);
    EXPECT_EQ(tableModified, 1);
}

TEST_F(TableCommandsTest, ClearTableKeepsNamesFileNameAndPassword) {
    tableFileName = IString(path("T.TAB"));
    tableProtection.protect = 1;
    tableProtection.password = "geheim";
    currentNotes.addAsLast(NoteRecord("1", "2", "3"));
    {
        ModalScript script;
        script.messageBox("Sind Sie sicher, die aktuelle Tabelle leeren zu wollen ?",
                          IMessageBox::yes);
        command(ids::kClearTable);
    }
    // The loop includes row 100: its name stays too, while its sums become 0. The `{}` is a
    // value-initialised month array, that is, twelve zeros.
    for (int r = 1; r <= 100; ++r) {
        EXPECT_EQ(rows.elementAtPosition(r), RowRecord(before.elementAtPosition(r).name, {}, 0.0f))
            << "row " << r;
        EXPECT_EQ(rowNotes.elementAtPosition(r), MonthNotes()) << "row " << r;
    }
    EXPECT_EQ(rows.elementAtPosition(100).name, IString("Summen"));
    EXPECT_TRUE(currentNotes.isEmpty());
    EXPECT_EQ(tableProtection.password, IString("geheim"));
    EXPECT_EQ(title(), titleFor(path("T.TAB"), true));
    EXPECT_EQ(window->cells[1][1]->text(), IString("0.00"));
    EXPECT_EQ(window->rowLabels[1]->text(), IString("Zeile 1"));
}

TEST_F(TableCommandsTest, DestroyDeletesTheFileAndShowsTheEmptyTable) {
    writeFile("T.TAB", "x");
    tableFileName = IString(path("T.TAB"));
    // The table's own file, as after its load.
    tableFileStamp = TableFileStamp{tableFileName, IFileIdentityOf(tableFileName)};
    // The fields are written directly, so the menu has to be told separately. Without
    // setPasswordMenuState(1) the Set item would be enabled from the start, and the last check of
    // this test would prove nothing.
    tableProtection.protect = 1;
    tableProtection.password = "geheim";
    window->setPasswordMenuState(1);
    {
        ModalScript script;
        script.messageBox("Sind Sie sicher, die aktuelle Tabelle vernichten zu wollen ?",
                          IMessageBox::yes);
        command(ids::kDestroyTable);
    }
    EXPECT_FALSE(fs::exists("T.TAB"));
    // A default record has no name either; this is where destroying differs from clearing the
    // table, which keeps the row names.
    EXPECT_EQ(rows.elementAtPosition(1), RowRecord());
    // The grid shows the emptied table at once.
    EXPECT_EQ(window->rowLabels[1]->text(), IString(""));
    EXPECT_EQ(window->cells[1][1]->text(), IString("0.00"));
    EXPECT_EQ(window->grandTotalText->text(), IString("0.00"));
    EXPECT_EQ(title(), titleFor("NONAME.TAB", true));
    EXPECT_EQ(tableProtection.password, IString(""));
    EXPECT_TRUE(window->menuBar.isItemEnabled(ids::kSetPassword));
}

// No file was written here, so the deletion fails after the Yes. The notice comes second in the
// script, and the table must be emptied in spite of it.
TEST_F(TableCommandsTest, DestroyWithoutAFileReportsItAndEmptiesTheTableAllTheSame) {
    {
        ModalScript script;
        script.messageBox("Sind Sie sicher, die aktuelle Tabelle vernichten zu wollen ?",
                          IMessageBox::yes);
        script.messageBox("Tabelle konnte auf Ihrem Datenträger nicht entfernt werden !",
                          IMessageBox::ok);
        command(ids::kDestroyTable);
    }
    EXPECT_EQ(window->rowLabels[1]->text(), IString(""));
    EXPECT_EQ(rows.elementAtPosition(2), RowRecord());
    EXPECT_EQ(tableModified, 1);
}

// A file this table was neither loaded from nor saved to (a NONAME.TAB of
// an earlier year, say) is deleted, and the table emptied, only on a second
// Yes; Enter keeps both as they were.
TEST_F(TableCommandsTest, DestroyAsksBeforeItDeletesAFileThisTableNeverHad) {
    const char* const kNotLoaded = "Die Datei NONAME.TAB wurde nicht geladen. Trotzdem löschen ?";
    // The declining pass has to come first. fillTable() does not reset tableModified, so after the
    // accepting pass the title would still be marked as modified, and the check with `yes` ==
    // false would fail.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        writeFile("NONAME.TAB", "a table of an earlier year");
        fillTable();
        // The accepting pass empties the table, so each pass fills it again and compares with its
        // own copy.
        const auto filled = rows;
        ModalScript script;
        script.messageBox("Sind Sie sicher, die aktuelle Tabelle vernichten zu wollen ?",
                          IMessageBox::yes);
        if (yes)
            script.messageBox(kNotLoaded, IMessageBox::yes);
        else
            script.messageBoxEnter(kNotLoaded);
        command(ids::kDestroyTable);
        script.finish();
        EXPECT_EQ(fs::exists("NONAME.TAB"), !yes);
        if (yes) {
            EXPECT_EQ(rows.elementAtPosition(1), RowRecord());
            EXPECT_EQ(window->rowLabels[1]->text(), IString(""));
        } else {
            EXPECT_TRUE(rows == filled);
        }
        EXPECT_EQ(title(), titleFor("NONAME.TAB", yes));
    }
}

// T.TAB is given no tableFileStamp here, so going on would lead to the question about a file not
// loaded. The script has no answer for that one: the first No must end the command.
TEST_F(TableCommandsTest, DestroyAnsweredNoKeepsEverything) {
    writeFile("T.TAB", "x");
    tableFileName = IString(path("T.TAB"));
    {
        ModalScript script;
        script.messageBox("Sind Sie sicher, die aktuelle Tabelle vernichten zu wollen ?",
                          IMessageBox::no);
        command(ids::kDestroyTable);
    }
    EXPECT_TRUE(fs::exists("T.TAB"));
    EXPECT_TRUE(rows == before);
    EXPECT_EQ(tableModified, 0);
}

// The Password menu: only "Eingeben..." without a password, only "Ändern..."
// and "Löschen..." with one.
TEST_F(TableCommandsTest, PasswordMenuSetChangeRemove) {
    auto expectMenu = [&](bool isProtected) {
        EXPECT_EQ(window->menuBar.isItemEnabled(ids::kSetPassword), !isProtected);
        EXPECT_EQ(window->menuBar.isItemEnabled(ids::kChangePassword), isProtected);
        EXPECT_EQ(window->menuBar.isItemEnabled(ids::kRemovePassword), isProtected);
    };
    expectMenu(false);
    // Set beforehand, so that the check for 0 after the password was entered has a known starting
    // value.
    tableProtection.encrypt = 0;

    {
        ModalScript script;
        script.dialog(ids::kNewPasswordDialog, [](DialogDriver& d) {
            d.expectFocus(ids::kNewPasswordField);
            d.type(ids::kNewPasswordField, "geheim");
            d.type(ids::kRepeatPasswordField, "geheim");
            d.press(ids::kOk);
        });
        script.messageBox("Password wurde eingetragen.", IMessageBox::ok);
        command(ids::kSetPassword);
    }
    expectMenu(true);
    EXPECT_EQ(tableProtection.password, IString("geheim"));
    EXPECT_EQ(tableProtection.protect, 1);
    EXPECT_EQ(tableProtection.encrypt, 0);  // entering a password does not scramble
    EXPECT_EQ(title(), titleFor("NONAME.TAB", true));

    tableModified = 0;
    {
        ModalScript script;
        // A single kChangePassword command runs through all four steps: the wrong old password
        // brings the error box, then the dialog again with its three fields emptied, and only the
        // second attempt changes "geheim" to "neu".
        script.dialog(ids::kChangePasswordDialog, [](DialogDriver& d) {
            d.type(ids::kOldPasswordField, "falsch");
            d.type(ids::kNewPasswordField, "neu");
            d.type(ids::kRepeatPasswordField, "neu");
            d.press(ids::kOk);
        });
        script.messageBox("Fehler bei der Password Eingabe !", IMessageBox::ok);
        script.dialog(ids::kChangePasswordDialog, [](DialogDriver& d) {
            d.expectText(ids::kOldPasswordField, "")
                .expectText(ids::kNewPasswordField, "")
                .expectText(ids::kRepeatPasswordField, "");
            d.type(ids::kOldPasswordField, "geheim");
            d.type(ids::kNewPasswordField, "neu");
            d.type(ids::kRepeatPasswordField, "neu");
            d.press(ids::kOk);
        });
        script.messageBox("Das Password wurde hiermit geändert.", IMessageBox::ok);
        command(ids::kChangePassword);
    }
    EXPECT_EQ(tableProtection.password, IString("neu"));
    EXPECT_EQ(tableModified, 1);
    expectMenu(true);

    // Switched on by hand so that removing the password can be seen to switch it off as well; the
    // No that comes first must leave the password in place.
    tableProtection.encrypt = 1;
    {
        ModalScript script;
        script.messageBox("Sind Sie sicher den Password Schutz aufheben zu wollen ?",
                          IMessageBox::no);
        command(ids::kRemovePassword);
    }
    EXPECT_EQ(tableProtection.password, IString("neu"));
    expectMenu(true);

    tableModified = 0;
    {
        ModalScript script;
        script.messageBox("Sind Sie sicher den Password Schutz aufheben zu wollen ?",
                          IMessageBox::yes);
        command(ids::kRemovePassword);
    }
    expectMenu(false);
    EXPECT_EQ(tableProtection.protect, 0);
    EXPECT_EQ(tableProtection.encrypt, 0);
    EXPECT_EQ(tableProtection.password, IString(""));
    EXPECT_EQ(tableModified, 1);
}

// Both fields hold a matching pair that OK would have accepted, so Cancel alone is what keeps the
// password out. No confirmation box is scripted.
TEST_F(TableCommandsTest, PasswordDialogsCancelledChangeNothing) {
    {
        ModalScript script;
        script.dialog(ids::kNewPasswordDialog, [](DialogDriver& d) {
            d.type(ids::kNewPasswordField, "geheim");
            d.type(ids::kRepeatPasswordField, "geheim");
            d.press(ids::kCancel);
        });
        command(ids::kSetPassword);
    }
    EXPECT_EQ(tableProtection.protect, 0);
    EXPECT_EQ(tableProtection.password, IString(""));
    EXPECT_EQ(tableModified, 0);
    EXPECT_TRUE(window->menuBar.isItemEnabled(ids::kSetPassword));
}

// A password set from the menu, with scrambling from the settings, reaches
// the file at the next save: names no longer stand in it as plain text, and
// loading it asks for the password.
TEST_F(TableCommandsTest, PasswordAndScramblingReachTheFileAtTheNextSave) {
    {
        ModalScript script;
        script.dialog(ids::kNewPasswordDialog, [](DialogDriver& d) {
            d.type(ids::kNewPasswordField, "geheim");
            d.type(ids::kRepeatPasswordField, "geheim");
            d.press(ids::kOk);
        });
        script.messageBox("Password wurde eingetragen.", IMessageBox::ok);
        script.dialog(ids::kSettingsDialog, [](DialogDriver& d) {
            d.expectEnabled(ids::kEncryptBox, true);
            d.check(ids::kEncryptBox, true);
            d.press(ids::kOk);
        });
        script.fileDialog("Tabelle speichern unter...", path("SAFE.TAB"));
        // One script serves three commands, so its steps stand in the order of these calls:
        // password, settings, save. The settings come after the password, since their step expects
        // the scrambling box to be enabled.
        command(ids::kSetPassword);
        command(ids::kEditSettings);
        key(Qt::Key_F2, Qt::AltModifier);
    }
    const std::string bytes = readFile("SAFE.TAB");
    // All 99 row names begin with "Zeile", so a single name left in plain text is enough to fail
    // this.
    EXPECT_EQ(bytes.find("Zeile"), std::string::npos);
    EXPECT_EQ(bytes.find("geheim"), std::string::npos);

    {
        ModalScript script;
        script.fileDialog("", path("SAFE.TAB"));
        script.dialog(ids::kPasswordPromptDialog, [](DialogDriver& d) {
            d.type(ids::kPasswordPromptField, "geheim");
            d.press(ids::kOk);
        });
        key(Qt::Key_F3);
    }
    // The load replaces the lists in memory, so equality with the copies shows that names, amounts
    // and notes came back from the scrambled file unchanged.
    EXPECT_TRUE(rows == before);
    EXPECT_TRUE(rowNotes == notesBefore);
    EXPECT_EQ(tableProtection.encrypt, 1);
}
