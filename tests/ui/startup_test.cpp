// Start-up: the notices of a first start, the title, the grid as it opens,
// the stored window position, the current month, the templates.

#include <QGuiApplication>
#include <QScreen>
#include <filesystem>

#include "platform/core/idate.h"
#include "platform/core/iprofile.h"
#include "resources/ids.h"
#include "tests/ui/program.h"

namespace {

using StartupTest = ProgramTest;

TEST_F(StartupTest, FirstStartWithoutFilesGivesItsNoticesThenAnEmptyUnmodifiedTable) {
    // The script expects the notices in the order of loading: settings, templates, table. The
    // table comes last because the settings decide whether one is loaded and which.
    ModalScript script;
    script
        .messageBox(
            "Fehler beim laden der Programm Einstellungen. Einstellungen werden neu erzeugt.",
            IMessageBox::ok)
        .messageBox("Fehler beim laden der Vorlagen.", IMessageBox::ok)
        // Start with the last table is on by default; NONAME.TAB is not there.
        .messageBox("Fehler im Dateiformat oder Dateizugriff nicht möglich !", IMessageBox::ok);
    start();
    script.finish();

    EXPECT_EQ(title(), "VORELANDIX 0.99.8 [NONAME.TAB]");
    EXPECT_EQ(tableFileName, IString("NONAME.TAB"));
    EXPECT_EQ(tableModified, 0);
    EXPECT_EQ(startWithLastTable, 1);
    EXPECT_EQ(startAtCurrentMonth, 0);
    EXPECT_EQ(notesSortField, 1);
    // The table has its 100 rows even when no file was read, so the grid can count on them.
    EXPECT_EQ(rows.numberOfElements(), 100u);
    EXPECT_EQ(rowNotes.numberOfElements(), 100u);
    EXPECT_EQ(templates.numberOfElements(), 0u);
    // A failed load leaves no empty file behind.
    EXPECT_FALSE(std::filesystem::exists("NONAME.TAB"));
}

// The first start's notice says the settings are made anew: they are in the
// file at once, so the next start reads them without the notice.
TEST_F(StartupTest, TheFirstStartWritesTheDefaultsSoItsNoticeComesOnce) {
    const char* const tableNotice = "Fehler im Dateiformat oder Dateizugriff nicht möglich !";
    {
        // The script and, further down, the profile each live in a block of their own, so they are
        // gone before the program starts a second time.
        ModalScript script;
        script
            .messageBox(
                "Fehler beim laden der Programm Einstellungen. Einstellungen werden neu erzeugt.",
                IMessageBox::ok)
            .messageBox("Fehler beim laden der Vorlagen.", IMessageBox::ok)
            .messageBox(tableNotice, IMessageBox::ok);
        start();
        script.finish();
    }
    ASSERT_TRUE(std::filesystem::exists(names::kProfileFile));
    {
        IProfile profile(names::kProfileFile);
        // The place where the window was put before it was first shown, and
        // where it is now that it is shown.
        for (const char* key : {"MainWinXPos", "MainWinYPos", "MainWinXSize", "MainWinYSize"})
            EXPECT_NO_THROW(profile.integerWithKey(key, "MainWin")) << key;
        EXPECT_EQ(profile.integerWithKey("MainWinXPos", "MainWin"), window->position().x);
        EXPECT_EQ(profile.integerWithKey("MainWinYPos", "MainWin"), window->position().y);
        EXPECT_EQ(profile.elementWithKey("TabellenName", "MainData"), IString("NONAME.TAB"));
        EXPECT_EQ(profile.integerWithKey("StartMitTabelle", "SetupData"), 1);
        EXPECT_EQ(profile.integerWithKey("StartMitMonat", "SetupData"), 0);
        EXPECT_EQ(profile.integerWithKey("SortRichtung", "SetupData"), 0);
        EXPECT_EQ(profile.integerWithKey("SortFeld", "SetupData"), 1);
    }

    // The program ends without any save; the template file and the table
    // are still missing, the settings are not.
    window.reset();
    // One notice fewer is expected than at the first start: the one about the settings must not
    // come again.
    ModalScript again;
    again.messageBox("Fehler beim laden der Vorlagen.", IMessageBox::ok)
        .messageBox(tableNotice, IMessageBox::ok);
    start();
    again.finish();
}

TEST_F(StartupTest, AProfileThatCannotBeWrittenAtTheFirstStartIsReported) {
    writeQuietStartFiles();
    std::filesystem::remove(names::kProfileFile);
    // A folder under the file's name can be neither read nor written as a file, whatever rights
    // the test runs with. The file has to be removed first, as the name must be free.
    std::filesystem::create_directory(names::kProfileFile);
    ModalScript script;
    // The template file and the table are in place, so their notices do not come, and the two
    // about the settings follow each other.
    script
        .messageBox(
            "Fehler beim laden der Programm Einstellungen. Einstellungen werden neu erzeugt.",
            IMessageBox::ok)
        .messageBox("Fehler beim speichern der Programm Einstellungen.", IMessageBox::ok);
    start();
    script.finish();
    // The failed write is reported but does not keep the program from opening its table.
    EXPECT_EQ(title(), "VORELANDIX 0.99.8 [NONAME.TAB]");
}

TEST_F(StartupTest, OpensOnRowOneJanuaryWithTheGridFilledAndTheCursorMarked) {
    quietStart();
    EXPECT_EQ(title(), "VORELANDIX 0.99.8 [NONAME.TAB]");
    EXPECT_EQ(currentRow, 1);
    EXPECT_EQ(currentMonth, 1);
    EXPECT_EQ(firstVisibleRow, 1);
    EXPECT_EQ(firstVisibleMonth, 1);
    EXPECT_EQ(window->rowScrollBar.low(), 1);
    EXPECT_EQ(window->rowScrollBar.high(), 98);
    EXPECT_EQ(window->monthScrollBar.low(), 1);
    EXPECT_EQ(window->monthScrollBar.high(), 11);
    EXPECT_EQ(window->monthHeaders[1]->text(), IString("Januar"));
    EXPECT_EQ(window->monthHeaders[3]->text(), IString("März"_cp));
    // An amount of zero is written out and not left blank.
    EXPECT_EQ(cell(1, 1).text(), IString("0.00"));
    EXPECT_EQ(window->grandTotalText->text(), IString("0.00"));
    expectGridMatchesCursor();
}

TEST_F(StartupTest, GridShowsAmountsWithTwoDecimalsAndStoredTotalsAsTheyAre) {
    quietStart();
    std::array<float, 12> months{};
    months[0] = -12.5f;
    months[1] = 2500.0f;
    months[2] = 0.1f;
    // The months add up to 2487.60, so 999.00 in the total column can only be the stored number
    // and not one worked out again for display.
    rows.replaceAtPosition(1, RowRecord("Miete", months, 999.0f));  // total out of line
    window->refreshGrid();
    EXPECT_EQ(window->rowLabels[1]->text(), IString("Miete"));
    EXPECT_EQ(cell(1, 1).text(), IString("-12.50"));
    EXPECT_EQ(cell(1, 2).text(), IString("2500.00"));
    // 0.1 has no exact float value, so this also shows that the text is rounded to two places.
    EXPECT_EQ(cell(1, 3).text(), IString("0.10"));
    EXPECT_EQ(cell(1, 4).text(), IString("0.00"));
    EXPECT_EQ(window->rowTotals[1]->text(), IString("999.00"));
    EXPECT_EQ(window->rowLabels[2]->text(), IString(""));
    // Columns 1 to 12 are the months and 13 is the total. Numbers outside that range give zero
    // instead of reading past the row.
    EXPECT_EQ(window->cellValue(1, 0), 0.0f);
    EXPECT_EQ(window->cellValue(1, 14), 0.0f);
    EXPECT_EQ(window->cellValue(1, 13), 999.0f);
    // Notes belong to months, so the total column has none and gives an empty list, as column 0
    // does.
    EXPECT_TRUE(window->cellNotes(1, 0).isEmpty());
    EXPECT_TRUE(window->cellNotes(1, 13).isEmpty());
}

TEST_F(StartupTest, AStoredPositionFarOffTheScreenStillPutsTheWindowOnIt) {
    // Far off to the right and far above, so both directions have to be corrected.
    writeQuietStartFiles(100000, -50000);
    start();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // frameGeometry() includes the title bar and borders, so the test asks for the whole frame on
    // the screen's usable area and not just its contents.
    const QRect frame = window->widget()->window()->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << "frame at " << frame.x() << "," << frame.y() << " "
                                        << frame.width() << "x" << frame.height();
}

TEST_F(StartupTest, AStoredPositionOnTheScreenIsTaken) {
    writeQuietStartFiles(30, 50);
    start();
    EXPECT_EQ(window->position(), (IPoint{30, 50}));
}

TEST_F(StartupTest, StartAtCurrentMonthPutsThatMonthInTheThirdColumnWhereTheYearAllows) {
    // The third argument switches on the start at the current month.
    writeQuietStartFiles(40, 40, 1);
    start();
    const int month = IDate::today().monthOfYear();
    EXPECT_EQ(currentMonth, month);
    // Four months are visible, so the first one can be 9 at most. June gives 4, January is raised
    // from -1 to 1, and December is lowered from 10 to 9.
    EXPECT_EQ(firstVisibleMonth, std::clamp(month - 2, 1, 9));
    // The column follows from the first visible month: month = first + column - 1. June stands in
    // column 3, and December, with 9 first, in column 4.
    EXPECT_EQ(visibleColumn, month == 1 ? 1 : month == 2 ? 2 : month == 12 ? 4 : 3);
    EXPECT_EQ(currentRow, 1);
    expectGridMatchesCursor();
}

TEST_F(StartupTest, ABrokenTemplateFileKeepsTheTemplatesReadBeforeItAndSaysSo) {
    writeQuietStartFiles();
    auto text = [](const std::string& s) {
        // The length takes four bytes with the lowest first. Setting one of them is enough, as the
        // texts here are shorter than 128 characters.
        std::string out(4, '\0');
        out[0] = static_cast<char>(s.size());
        return out + s;
    };
    // The length is given because the text contains zero bytes, at which the plain constructor
    // would stop. The file announces three templates.
    std::string file("\x03\0\0\0", 4);
    for (const char* name : {"Haushalt", "Auto"}) {
        file += text(name);
        // A complete template has 99 item texts, and the empty ones are written too.
        for (int i = 1; i <= 99; ++i) file += text(i == 1 ? "Miete" : "");
    }
    // The third template breaks off after its name and one of its 99 items, so reading fails in
    // the middle of it. The half-read template must not appear in the list.
    file += text("Abgebrochen") + text("Erste");
    writeFile("KELBA3.TPL", file);

    ModalScript script;
    script.messageBox("Fehler beim laden der Vorlagen.", IMessageBox::ok);
    start();
    script.finish();
    ASSERT_EQ(templates.numberOfElements(), 2u);
    EXPECT_EQ(templates.elementAtPosition(2).name, IString("Auto"));
    EXPECT_EQ(templates.elementAtPosition(2).items.elementAtPosition(1).name, IString("Miete"));
}

TEST_F(StartupTest, AProfileWithoutItsLastKeyGivesTheNoticeAndAllDefaults) {
    writeQuietStartFiles();
    {
        IProfile profile(names::kProfileFile);
        // Both values differ from the defaults, so the checks at the end can tell defaults from
        // values that were read before the missing key was noticed.
        profile.addOrReplaceElementWithKey("StartMitTabelle", 0, "SetupData");
        profile.addOrReplaceElementWithKey("TabellenName", "ANDERE.TAB", "MainData");
    }
    // Drop "SortFeld".
    std::string ini = readFile(names::kProfileFile);
    const auto at = ini.find("SortFeld=");
    ASSERT_NE(at, std::string::npos);
    // Removes the whole line with its line end. With the key at 50 and the line end at 60, that is
    // 60 - 50 + 1 = 11 characters.
    ini.erase(at, ini.find('\n', at) - at + 1);
    writeFile(names::kProfileFile, ini);

    ModalScript script;
    script.messageBox(
        "Fehler beim laden der Programm Einstellungen. Einstellungen werden neu erzeugt.",
        IMessageBox::ok);
    start();  // the defaults start with NONAME.TAB, which is there
    script.finish();
    // ANDERE.TAB was stored, so this name shows that one missing key discards the settings that
    // could be read as well.
    EXPECT_EQ(tableFileName, IString("NONAME.TAB"));
    EXPECT_EQ(startWithLastTable, 1);
    EXPECT_EQ(notesSortField, 1);
    // The file holds the defaults now, the missing key among them.
    IProfile profile(names::kProfileFile);
    EXPECT_EQ(profile.integerWithKey("SortFeld", "SetupData"), 1);
    EXPECT_EQ(profile.integerWithKey("StartMitTabelle", "SetupData"), 1);
    EXPECT_EQ(profile.elementWithKey("TabellenName", "MainData"), IString("NONAME.TAB"));
}

}  // namespace
