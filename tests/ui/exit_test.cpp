// The roads out: "Programm Ende" (menu, pop-up, Alt+F4) saves the settings,
// offers to save a modified table and then asks the exit question; the
// title bar's close offers to save a modified table and asks the exit
// question. No to the exit question keeps the program running.

#include "platform/core/iprofile.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/program.h"

namespace {

const char* const kExitQuestion = "Soll das Programm wirklich beendet werden ?";
const char* const kSaveQuestion = "Tabelle speichern ?";

class ExitTest : public ProgramTest {
  protected:
    // Modifies the table the way a user would: an amount of 5 in row 1.
    void modify() {
        ModalScript script;
        script.dialog(800, [](DialogDriver& d) { d.type(801, "5").press(405); });
        window->sendCommand(1126);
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
    std::filesystem::remove(kProfileFileName);
    ModalScript script;
    script.messageBox(kExitQuestion, IMessageBox::no);
    window->sendCommand(1125);
    script.finish();
    EXPECT_TRUE(window->isVisible());
    IProfile profile(kProfileFileName);
    for (const char* key : {"MainWinXPos", "MainWinYPos", "MainWinXSize", "MainWinYSize"})
        EXPECT_TRUE(profile.containsKeyName(key, "MainWin")) << key;
    EXPECT_EQ(profile.elementWithKey("TabellenName", "MainData"), IString("NONAME.TAB"));
    for (const char* key : {"StartMitTabelle", "StartMitMonat", "SortRichtung", "SortFeld"})
        EXPECT_TRUE(profile.containsKeyName(key, "SetupData")) << key;
    EXPECT_EQ(profile.integerWithKey("MainWinXPos", "MainWin"), window->position().x);

    ModalScript again;
    again.messageBox(kExitQuestion, IMessageBox::yes);
    window->sendCommand(1125);
    again.finish();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ExitTest, ProgrammEndeOnAModifiedTableSavesItOnYesAndStaysOnNo) {
    quietStart();
    modify();
    ModalScript script;
    script.messageBox(kSaveQuestion, IMessageBox::yes).messageBox(kExitQuestion, IMessageBox::no);
    window->sendCommand(1125);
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

TEST_F(ExitTest, TheCloseSystemCommandAsksOnlyTheExitQuestionAndSavesNothing) {
    quietStart();
    modify();
    std::filesystem::remove(kProfileFileName);
    ModalScript script;
    script.messageBox(kExitQuestion, IMessageBox::yes);
    window->sendSystemCommand(SC_CLOSE);
    script.finish();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(std::filesystem::exists(kProfileFileName));
    EXPECT_EQ(savedJanuaryOfRow1(), 0.0f);
}

// The exit question is a question with the information icon; the save
// question has the query icon; both offer Ja and Nein.
TEST_F(ExitTest, TheExitQuestionCarriesTheInformationIconAndTheSaveQuestionTheQueryIcon) {
    quietStart();
    modify();
    BoxRecorder boxes;
    ModalScript script;
    script.messageBox(kSaveQuestion, IMessageBox::no).messageBox(kExitQuestion, IMessageBox::no);
    window->sendCommand(1125);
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

}  // namespace
