// The window manager's roads out of the program: Alt+F4 (which the window
// manager takes for itself), the title bar's close button and the window
// manager's own close. Each asks to save the modified table, then the exit
// question; a Yes ends the program with its settings written, a No ends
// nothing and writes nothing.

#include <filesystem>

#include "platform/core/iprofile.h"
#include "resources/ids.h"
#include "tests/ui/wm/wmtest.h"

namespace {

enum class Road { altF4, closeButton, windowManagerClose };

struct CloseCase {
    const char* name;
    Road road;
    IMessageBox::Response exitAnswer;
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

class CloseRoadTest : public WmTest, public ::testing::WithParamInterface<CloseCase> {
  protected:
    // Starts the road as a user would, through the X server, once the window
    // manager has the frame where the program put it.
    void takeRoad(Road road) {
        QWidget* frame = window->widget()->window();
        const QString id = windowId(frame);
        ServerPlace place;
        ASSERT_TRUE(waitUntilStill(frame, place)) << "the window never stood still in its frame";
        switch (road) {
            case Road::altF4:
                startTool("xdotool",
                          {"windowactivate", "--sync", id, "key", "--clearmodifiers", "alt+F4"});
                break;
            case Road::closeButton:
                ASSERT_TRUE(clickOnServer(frame, closeButtonOf(place)));
                break;
            case Road::windowManagerClose:
                startTool("wmctrl", {"-i", "-c", id});
                break;
        }
    }
};

TEST_P(CloseRoadTest, AsksItsQuestionsAndWritesTheSettingsOnlyWhenTheProgramEnds) {
    const CloseCase c = GetParam();
    writeQuietStartFiles(100, 300);
    startProgram();
    std::filesystem::remove(names::kProfileFile);
    // A change in the settings dialog, which also marks the table modified.
    ModalScript settings;
    settings.dialog(ids::kSettingsDialog, [](DialogDriver& d) {
        d.check(ids::kStartAtCurrentMonthBox, true).press(ids::kOk);
    });
    window->sendCommand(ids::kEditSettings);
    settings.finish();
    ASSERT_EQ(startAtCurrentMonth, 1);

    ModalScript script;
    script.messageBox("Tabelle speichern ?", IMessageBox::no)
        .messageBox("Soll das Programm wirklich beendet werden ?", c.exitAnswer);
    takeRoad(c.road);
    const bool ends = c.exitAnswer == IMessageBox::yes;
    if (ends)
        runUntilClosed();
    else
        EXPECT_TRUE(waitUntil(
            [&] { return script.remaining() == 0 && !QApplication::activeModalWidget(); }));
    script.finish();
    EXPECT_TRUE(toolSucceeded());

    EXPECT_EQ(window->isVisible(), !ends);
    EXPECT_EQ(readFile("NONAME.TAB"), std::string(10416, '\0')) << "the table was saved";
    ASSERT_EQ(std::filesystem::exists(names::kProfileFile), ends);
    if (!ends) return;
    IProfile profile(names::kProfileFile);
    EXPECT_EQ(profile.integerWithKey("StartMitMonat", "SetupData"), 1);
    EXPECT_EQ(profile.elementWithKey("TabellenName", "MainData"), IString("NONAME.TAB"));
    EXPECT_EQ(profile.integerWithKey("MainWinXPos", "MainWin"), window->position().x);
    EXPECT_EQ(profile.integerWithKey("MainWinYPos", "MainWin"), window->position().y);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, CloseRoadTest,
    ::testing::Values(CloseCase{"AltF4Yes", Road::altF4, IMessageBox::yes},
                      CloseCase{"CloseButtonYes", Road::closeButton, IMessageBox::yes},
                      CloseCase{"WindowManagerCloseNo", Road::windowManagerClose, IMessageBox::no}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
