// The roads out: "Programm Ende" (menu, pop-up, Alt+F4) saves the settings,
// offers to save a modified table and then asks the exit question; the
// title bar's close offers to save a modified table and asks the exit
// question. No to the exit question keeps the program running; every close
// that goes through leaves the settings written.

#include "platform/core/iprofile.h"
#include "resources/ids.h"
#include "tests/support/filesizelimit.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/program.h"
#include "tests/ui/tablefixture.h"

namespace {

const char* const kExitQuestion = "Soll das Programm wirklich beendet werden ?";
const char* const kSaveQuestion = "Tabelle speichern ?";

class ExitTest : public ProgramTest {
  protected:
    // Modifies the table the way a user would: an amount of 5 in row 1.
    void modify() {
        ModalScript script;
        script.dialog(ids::kAmountDialog,
                      [](DialogDriver& d) { d.type(ids::kAmountField, "5").press(ids::kOk); });
        window->sendCommand(ids::kEnterAmount);
        script.finish();
        ASSERT_EQ(tableModified, 1);
    }
    float savedJanuaryOfRow1() {
        const std::string bytes = readFile("NONAME.TAB");
        if (bytes.size() != 10416) return -1;
        // Header 16 bytes, then row 1: name (length 0), January's value.
        float value;
        std::memcpy(&value, bytes.data() + 16 + 4, sizeof value);
        return value;
    }
    void closeFromTitleBar() {
        window->widget()->window()->close();
        uitest::processEvents();
    }
};

TEST_F(ExitTest, ProgrammEndeOnAnUnmodifiedTableSavesTheSettingsAndAsksOnlyTheExitQuestion) {
    quietStart();
    std::filesystem::remove(names::kProfileFile);
    ModalScript script;
    script.messageBox(kExitQuestion, IMessageBox::no);
    window->sendCommand(ids::kExit);
    script.finish();
    EXPECT_TRUE(window->isVisible());
    IProfile profile(names::kProfileFile);
    for (const char* key : {"MainWinXPos", "MainWinYPos", "MainWinXSize", "MainWinYSize"})
        EXPECT_TRUE(profile.containsKeyName(key, "MainWin")) << key;
    EXPECT_EQ(profile.elementWithKey("TabellenName", "MainData"), IString("NONAME.TAB"));
    for (const char* key : {"StartMitTabelle", "StartMitMonat", "SortRichtung", "SortFeld"})
        EXPECT_TRUE(profile.containsKeyName(key, "SetupData")) << key;
    EXPECT_EQ(profile.integerWithKey("MainWinXPos", "MainWin"), window->position().x);

    ModalScript again;
    again.messageBox(kExitQuestion, IMessageBox::yes);
    window->sendCommand(ids::kExit);
    again.finish();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ExitTest, ProgrammEndeOnAModifiedTableSavesItOnYesAndStaysOnNo) {
    quietStart();
    modify();
    ModalScript script;
    script.messageBox(kSaveQuestion, IMessageBox::yes).messageBox(kExitQuestion, IMessageBox::no);
    window->sendCommand(ids::kExit);
    script.finish();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(savedJanuaryOfRow1(), 5.0f);
    EXPECT_EQ(tableModified, 0);
    EXPECT_EQ(title(), "VORELANDIX 0.99.8 [NONAME.TAB]");
}

TEST_F(ExitTest, ProgrammEndeByAltF4WithoutSavingClosesAndLeavesTheFileAlone) {
    quietStart();
    modify();
    ModalScript script;
    script.messageBox(kSaveQuestion, IMessageBox::no).messageBox(kExitQuestion, IMessageBox::yes);
    sendKey(window.get(), Qt::Key_F4, Qt::AltModifier);
    script.finish();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(savedJanuaryOfRow1(), 0.0f);
    EXPECT_EQ(tableModified, 1);
}

TEST_F(ExitTest, TheTitleBarCloseOfAModifiedTableOffersToSaveItFirst) {
    quietStart();
    modify();
    ModalScript script;
    script.messageBox(kSaveQuestion, IMessageBox::yes).messageBox(kExitQuestion, IMessageBox::yes);
    closeFromTitleBar();
    script.finish();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(savedJanuaryOfRow1(), 5.0f);
}

TEST_F(ExitTest, TheTitleBarCloseWithNoToBothQuestionsKeepsTheChangesOnScreen) {
    quietStart();
    modify();
    ModalScript script;
    script.messageBox(kSaveQuestion, IMessageBox::no).messageBox(kExitQuestion, IMessageBox::no);
    closeFromTitleBar();
    script.finish();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(savedJanuaryOfRow1(), 0.0f);
    EXPECT_EQ(tableModified, 1);
    EXPECT_EQ(title(), "VORELANDIX 0.99.8 *[NONAME.TAB]");
}

TEST_F(ExitTest, TheTitleBarCloseOfAnUnmodifiedTableAsksOnlyTheExitQuestion) {
    quietStart();
    ModalScript script;
    script.messageBox(kExitQuestion, IMessageBox::no);
    closeFromTitleBar();
    script.finish();
    EXPECT_TRUE(window->isVisible());

    ModalScript again;
    again.messageBox(kExitQuestion, IMessageBox::yes);
    closeFromTitleBar();
    again.finish();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ExitTest, TheCloseSystemCommandAsksOnlyTheExitQuestionAndSavesOnlyTheSettings) {
    quietStart();
    modify();
    std::filesystem::remove(names::kProfileFile);
    ModalScript script;
    script.messageBox(kExitQuestion, IMessageBox::yes);
    window->sendSystemCommand(SC_CLOSE);
    script.finish();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(std::filesystem::exists(names::kProfileFile));
    EXPECT_EQ(savedJanuaryOfRow1(), 0.0f);
}

// Each close that ends the program writes the settings as they are then (a
// change from the settings dialog, the window's place); a No to the exit
// question ends nothing and writes nothing.
struct CloseRoad {
    const char* name;
    bool fromTitleBar;  // else the close system command
    IMessageBox::Response answer;
};

void PrintTo(const CloseRoad& road, std::ostream* out) {
    *out << road.name;
}

class ExitRoadTest : public ExitTest, public ::testing::WithParamInterface<CloseRoad> {};

TEST_P(ExitRoadTest, WritesTheSettingsExactlyWhenTheProgramEnds) {
    const CloseRoad road = GetParam();
    quietStart();
    std::filesystem::remove(names::kProfileFile);
    ModalScript settings;
    settings.dialog(ids::kSettingsDialog, [](DialogDriver& d) {
        d.check(ids::kStartAtCurrentMonthBox, true).press(ids::kOk);
    });
    window->sendCommand(ids::kEditSettings);
    settings.finish();
    ASSERT_EQ(startAtCurrentMonth, 1);
    ASSERT_FALSE(std::filesystem::exists(names::kProfileFile));

    ASSERT_EQ(tableModified, 1);  // OK in the settings marks the table

    ModalScript script;
    if (road.fromTitleBar) {
        script.messageBox(kSaveQuestion, IMessageBox::no).messageBox(kExitQuestion, road.answer);
        closeFromTitleBar();
    } else {
        script.messageBox(kExitQuestion, road.answer);
        window->sendSystemCommand(SC_CLOSE);
    }
    script.finish();

    const bool ended = road.answer == IMessageBox::yes;
    EXPECT_EQ(window->isVisible(), !ended);
    ASSERT_EQ(std::filesystem::exists(names::kProfileFile), ended);
    if (!ended) return;
    IProfile profile(names::kProfileFile);
    EXPECT_EQ(profile.integerWithKey("StartMitMonat", "SetupData"), 1);
    EXPECT_EQ(profile.elementWithKey("TabellenName", "MainData"), IString("NONAME.TAB"));
    EXPECT_EQ(profile.integerWithKey("MainWinXPos", "MainWin"), window->position().x);
    EXPECT_EQ(profile.integerWithKey("MainWinYPos", "MainWin"), window->position().y);
}

INSTANTIATE_TEST_SUITE_P(Roads, ExitRoadTest,
                         ::testing::Values(CloseRoad{"TitleBarYes", true, IMessageBox::yes},
                                           CloseRoad{"TitleBarNo", true, IMessageBox::no},
                                           CloseRoad{"SystemCommandYes", false, IMessageBox::yes},
                                           CloseRoad{"SystemCommandNo", false, IMessageBox::no}),
                         [](const auto& info) { return std::string(info.param.name); });

// "Programm Ende" writes the settings before its exit question; the close
// that follows does not write them a second time, so a profile that cannot
// be written is reported once.
TEST_F(ExitTest, ProgrammEndeReportsAProfileThatCannotBeWrittenOnce) {
    quietStart();
    std::filesystem::remove(names::kProfileFile);
    std::filesystem::create_directory(names::kProfileFile);
    ModalScript script;
    script.messageBox("Fehler beim speichern der Programm Einstellungen.", IMessageBox::ok)
        .messageBox(kExitQuestion, IMessageBox::yes);
    window->sendCommand(ids::kExit);
    script.finish();
    EXPECT_FALSE(window->isVisible());
}

// The exit question is a question with the information icon; the save
// question has the query icon; both offer Ja and Nein.
TEST_F(ExitTest, TheExitQuestionCarriesTheInformationIconAndTheSaveQuestionTheQueryIcon) {
    quietStart();
    modify();
    BoxRecorder boxes;
    ModalScript script;
    script.messageBox(kSaveQuestion, IMessageBox::no).messageBox(kExitQuestion, IMessageBox::no);
    window->sendCommand(ids::kExit);
    script.finish();
    EXPECT_EQ(boxes[kExitQuestion].icon, QMessageBox::Information);
    EXPECT_EQ(boxes[kExitQuestion].buttons, kYesNo);
    EXPECT_EQ(boxes[kSaveQuestion].icon, QMessageBox::Question);
    EXPECT_EQ(boxes[kSaveQuestion].buttons, kYesNo);

    BoxRecorder fromTitleBar;
    ModalScript again;
    again.messageBox(kSaveQuestion, IMessageBox::no).messageBox(kExitQuestion, IMessageBox::no);
    closeFromTitleBar();
    again.finish();
    EXPECT_EQ(fromTitleBar[kExitQuestion].icon, QMessageBox::Information);
    EXPECT_EQ(fromTitleBar[kSaveQuestion].icon, QMessageBox::Question);
    EXPECT_EQ(fromTitleBar[kSaveQuestion].buttons, kYesNo);
}

// A save asked for on the way out of the program, or on the way to another
// table, that fails (here a full disk) stops that way: Enter through "Ja" and
// the notice leaves the program running with the table as it was, marked
// modified, and no exit question whose Ja would lose it.
enum class Way { programmEnde, altF4, titleBar, newTable, openTable, fromTemplate };

void PrintTo(Way way, std::ostream* out) {
    *out << static_cast<int>(way);
}

class FailedSaveTest : public ExitTest, public ::testing::WithParamInterface<Way> {};

TEST_P(FailedSaveTest, StopsTheWayThatAskedForIt) {
    const Way way = GetParam();
    writeQuietStartFiles();
    writeFile("KELBA3.TPL", tabletest::templateBytes({{"Haushalt"}}));
    writeFile("OTHER.TAB", std::string(10416, '\0'));
    start();
    ASSERT_EQ(templates.numberOfElements(), 1u);
    modify();

    ModalScript script;
    const bool current = way == Way::newTable || way == Way::fromTemplate;
    if (way == Way::openTable) script.fileDialog("", (dir_ / "OTHER.TAB").string());
    if (way == Way::fromTemplate)
        script.dialog(ids::kTemplateChoiceDialog,
                      [](DialogDriver& d) { d.selectLine(ids::kTemplateList, 0).press(ids::kOk); });
    script.messageBoxEnter(current ? "Aktuelle Tabelle speichern ?" : kSaveQuestion)
        .messageBoxEnter("Fehler beim speichern der Tabelle.");
    {
        FileSizeLimit disk(5000);  // the profile fits, the table does not
        switch (way) {
            case Way::programmEnde:
                window->sendCommand(ids::kExit);
                break;
            case Way::altF4:
                sendKey(window.get(), Qt::Key_F4, Qt::AltModifier);
                break;
            case Way::titleBar:
                closeFromTitleBar();
                break;
            case Way::newTable:
                window->sendCommand(ids::kNewTable);
                break;
            case Way::openTable:
                window->sendCommand(ids::kOpenTable);
                break;
            case Way::fromTemplate:
                window->sendCommand(ids::kNewTableFromTemplate);
                break;
        }
        uitest::processEvents();
    }
    script.finish();

    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(tableModified, 1);
    EXPECT_EQ(title(), "VORELANDIX 0.99.8 *[NONAME.TAB]");
    EXPECT_EQ(rows.elementAtPosition(1).monthAt(1), 5.0f);
    EXPECT_EQ(rows.elementAtPosition(1).name, IString(""));
    EXPECT_EQ(savedJanuaryOfRow1(), 0.0f);
}

// A No to a question of the save itself is no save either: the program
// stays. Here another program wrote the table meanwhile, and Enter keeps its
// work.
TEST_F(ExitTest, ProgrammEndeStaysWhenTheSaveIsDeclined) {
    quietStart();
    modify();
    writeFile("NONAME.TAB.new", std::string(10416, '\0') + "theirs");
    std::filesystem::rename("NONAME.TAB.new", "NONAME.TAB");
    ModalScript script;
    script.messageBox(kSaveQuestion, IMessageBox::yes)
        .messageBoxEnter(
            "Die Tabelle wurde inzwischen von einem anderen Programm geändert. Trotzdem "
            "speichern ?");
    window->sendCommand(ids::kExit);
    script.finish();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(tableModified, 1);
    EXPECT_EQ(readFile("NONAME.TAB"), std::string(10416, '\0') + "theirs");
}

INSTANTIATE_TEST_SUITE_P(Ways, FailedSaveTest,
                         ::testing::Values(Way::programmEnde, Way::altF4, Way::titleBar,
                                           Way::newTable, Way::openTable, Way::fromTemplate),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Way::programmEnde:
                                     return "ProgrammEnde";
                                 case Way::altF4:
                                     return "AltF4";
                                 case Way::titleBar:
                                     return "TitleBar";
                                 case Way::newTable:
                                     return "NewTable";
                                 case Way::openTable:
                                     return "OpenTable";
                                 case Way::fromTemplate:
                                     return "FromTemplate";
                             }
                             return "?";
                         });

}  // namespace
