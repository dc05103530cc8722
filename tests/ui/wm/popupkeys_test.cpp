// The pop-up menu keys as the X server delivers them: Shift+F10 and the menu
// key open the grid's menu and the chart window's, each once (the platform's
// own request that follows the menu key opens no second menu), and the items
// chosen from them work.

#include <QApplication>

#include "resources/ids.h"
#include "tests/ui/wm/wmtest.h"

namespace {

class PopUpKeysTest : public WmTest {
  protected:
    // Types `keys` into the frame that holds `window`, and waits until the
    // script has no more than `leftAfter` steps left (a step leaves the
    // script as its window comes, so a frame's own step is gone while its
    // actions run).
    void type(QWidget* frame, const QString& keys, ModalScript& script, std::size_t leftAfter) {
        ASSERT_TRUE(waitUntilSettled(frame)) << "the window was never framed";
        ASSERT_TRUE(typeOnServer(frame, keys));
        EXPECT_TRUE(waitUntil([&] { return script.remaining() <= leftAfter; }));
    }
};

TEST_F(PopUpKeysTest, ShiftF10AndTheMenuKeyOpenTheGridsAndTheChartsMenuOnce) {
    writeQuietStartFiles();
    startProgram();
    ModalScript script;
    script.popupMenu(ids::kShowChart);  // "Chart zeichnen", from the grid's menu
    script.frame(251, [&](DialogDriver& d) {
        QWidget* chart = d.window()->window();
        type(chart, "Menu", script, 1);  // Verlauf...
        d.expectTitle("Vermögensverlauf");
        type(chart, "shift+F10", script, 0);  // ...von März
        EXPECT_TRUE(chart->isVisible()) << "Shift+F10 is not F10";
        d.key(0, Qt::Key_Escape);
    });
    script.popupMenu(22503).popupMenu(22602);
    type(window->widget()->window(), "shift+F10", script, 0);
    EXPECT_TRUE(waitUntil([] { return !QApplication::activeModalWidget(); }));
    EXPECT_EQ(chartType, 1);
    EXPECT_EQ(chartFirstMonth, 3);

    // The grid's menu by the menu key; a second menu would find no step.
    script.popupMenu(ids::kRecomputeTotals);
    type(window->widget()->window(), "Menu", script, 0);
    uitest::processEvents();
    script.finish();
    EXPECT_EQ(tableModified, 1);  // the recompute ran
}

}  // namespace
