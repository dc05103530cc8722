// The chart window from the main window: its four roads in, modal over the
// main window, and its keys kept from the window behind it.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <functional>
#include <vector>

#include "chart/chartwindow.h"
#include "platform/core/iprofile.h"
#include "platform/window/windowprivate.h"
#include "tests/ui/program.h"

namespace {

// Notes the main window's commands and lets them go on to its own handler.
class Watcher : public ICommandHandler {
  public:
    // Command ids in order of arrival, repeats included, so a test can also see that a command
    // came too often.
    std::vector<int> commands;

  protected:
    bool command(ICommandEvent& event) override {
        commands.push_back(event.commandId());
        return false;
    }
};

class ChartCommandTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        quietStart();
        watcher.handleEventsFor(window.get());
    }
    void TearDown() override {
        // Detaches while the window can still be used, before the base class tears down.
        watcher.stopHandlingEventsFor(window.get());
        ProgramTest::TearDown();
    }
    Watcher watcher;
};

struct Road {
    const char* name;
    bool popupMenu;  // the road leads through pop-up menu 5000
    std::function<void()> open;
};

TEST_F(ChartCommandTest, EveryRoadOpensTheChartModallyOverTheMainWindow) {
    // Each road ends in command 1144. The first three send it directly; the right click only opens
    // a menu, from which the script then picks 1144.
    const Road roads[] = {
        {"F7", false, [this] { sendKey(window.get(), Qt::Key_F7); }},
        {"tool bar", false, [this] { click(window->toolButtons[5]); }},
        {"menu bar", false, [this] { menuItem(1144)->trigger(); }},
        {"pop-up menu", true, [this] { click(window->cells[1][1].get(), Qt::RightButton); }},
    };
    for (const Road& road : roads) {
        // A new script for each road, so a step left over from one cannot answer the next.
        ModalScript script;
        // Each flag starts at the opposite of what is expected, so the checks also fail if the
        // chart never opens and the actions below never run.
        bool ownerBlocked = false, ownerGreyed = true, ownedByMain = false;
        // Steps are used in order and the menu opens before the chart, so its step must be queued
        // first.
        if (road.popupMenu) script.popupMenu(1144);
        script.frame(251, [&](DialogDriver& d) {
            d.expectTitle("Einnahmen/Ausgaben");
            IFrameWindow* chart = vlx::frameOf(d.window());
            ownedByMain = chart && chart->owner() == window.get();
            // Modal here means that input is blocked while the main window's widget stays enabled,
            // so both are noted while the chart is open.
            ownerBlocked = vlx::isInputBlocked(window->widget());
            ownerGreyed = !window->widget()->isEnabled();
            d.key(0, Qt::Key_Escape);
        });
        road.open();
        // Gives anything a road merely posted a chance to run before finish() counts the unused
        // steps.
        uitest::processEvents();
        script.finish();
        EXPECT_TRUE(ownedByMain) << road.name;
        EXPECT_TRUE(ownerBlocked) << road.name;
        EXPECT_FALSE(ownerGreyed) << road.name;
        EXPECT_TRUE(window->widget()->isEnabled()) << road.name;
    }
    // One 1144 for each of the four roads, and no other command.
    EXPECT_EQ(watcher.commands, (std::vector<int>{1144, 1144, 1144, 1144}));
    EXPECT_EQ(title(), "VORELANDIX 0.99.8 [NONAME.TAB]");
}

TEST_F(ChartCommandTest, KeysInTheChartWindowNeverReachTheMainWindow) {
    fillTable();
    const RowList before = rows;
    ModalScript script;
    script.frame(251, [](DialogDriver& d) {
        // F7 is among them on purpose: it opened the chart, so a leak to the main window would
        // show up as a second 1144.
        for (Qt::Key key : {Qt::Key_F4, Qt::Key_F7, Qt::Key_F2, Qt::Key_F9, Qt::Key_Down})
            d.key(0, key);
        // The chart must still be there with its title after the five keys; F10 follows only after
        // this check.
        d.expectTitle("Einnahmen/Ausgaben");
        d.key(0, Qt::Key_F10);
    });
    sendKey(window.get(), Qt::Key_F7);
    script.finish();
    EXPECT_EQ(watcher.commands, (std::vector<int>{1144}));
    EXPECT_EQ(rows, before);
    EXPECT_EQ(currentRow, 1);
    EXPECT_EQ(tableModified, 0);
}

TEST_F(ChartCommandTest, TheChartKeepsItsSettingsBesideTheMainWindowsInTheProfile) {
    ModalScript script;
    script.frame(251, [](DialogDriver& d) {
        // The click opens a pop-up menu while this step's actions are still running. The menu is
        // answered by the popupMenu step queued after this frame, and the title is checked once
        // the choice has been made.
        click(IWindow::fromWidget(d.control(252)), Qt::RightButton);
        d.expectTitle("Vermögensverlauf");
        d.key(0, Qt::Key_Escape);
    });
    script.popupMenu(22503);
    sendKey(window.get(), Qt::Key_F7);
    // The second opening makes no choice, so the changed title can only come from what the first
    // one kept.
    script.frame(251, [](DialogDriver& d) {
        d.expectTitle("Vermögensverlauf");
        d.key(0, Qt::Key_Escape);
    });
    sendKey(window.get(), Qt::Key_F7);
    script.finish();
    // The relative name finds the file in the test's own temporary directory.
    IProfile profile("KELBA3.INI");
    EXPECT_EQ(profile.integerWithKey("ChartType", "ClientWin"), 1);
    // No step changes ChartVon or ChartBis, so 1 and 12 are written without the user choosing
    // them.
    EXPECT_EQ(profile.integerWithKey("ChartVon", "ClientWin"), 1);
    EXPECT_EQ(profile.integerWithKey("ChartBis", "ClientWin"), 12);
    EXPECT_TRUE(profile.containsKeyName("ChartWinXSize", "ClientWin"));
    // The main window's own keys are untouched.
    EXPECT_EQ(profile.elementWithKey("TabellenName", "MainData"), IString("NONAME.TAB"));
}

QWidget* shownHelpWindow() {
    // Only a visible window counts, so one that was hidden earlier is not taken for a new one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Vorelandix Online Hilfe"))
            return w;
    return nullptr;
}

TEST_F(ChartCommandTest, F1InTheChartWindowShowsItsHelpPanel) {
    // Stays 0 when no help window is found, which then fails against 1900.
    int panel = 0;
    ModalScript script;
    script.frame(251, [&](DialogDriver& d) {
        d.key(0, Qt::Key_F1);
        uitest::processEvents();
        if (QWidget* help = shownHelpWindow()) {
            panel = help->property("vorelandixPanel").toInt();
            // Hidden again so that it does not stay open beside the chart or turn up in a later
            // search.
            help->hide();
        }
        d.key(0, Qt::Key_Escape);
    });
    sendKey(window.get(), Qt::Key_F7);
    script.finish();
    EXPECT_EQ(panel, 1900);
}

// The title bar's close ends the window like "Schließen", and the settings
// are kept all the same.
TEST_F(ChartCommandTest, TheTitleBarsCloseEndsTheWindowAndKeepsTheSettings) {
    bool closed = false;
    ModalScript script;
    script.frame(251, [&](DialogDriver& d) {
        // Climbs to the top-level widget, since that is the one a title bar belongs to.
        QWidget* frame = d.window()->window();
        // No key or button is used here: the close alone has to end the modal run so that sendKey
        // returns.
        frame->close();
        uitest::processEvents();
        closed = !frame->isVisible();
    });
    sendKey(window.get(), Qt::Key_F7);
    script.finish();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(window->widget()->isEnabled());
    IProfile profile("KELBA3.INI");
    // The same 12 as after Escape, so the settings are also written on this way out.
    EXPECT_EQ(profile.integerWithKey("ChartBis", "ClientWin"), 12);
}

}  // namespace
