// The chart window driven as a user would: keys, the pop-up menu on the
// right button, resizing, and its settings in the profile.

#include "chart/chartwindow.h"

#include <QEvent>
#include <QImage>
#include <QMenu>
#include <QObject>
#include <QPixmap>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/iprofile.h"
#include "platform/window/iapplication.h"
#include "platform/window/windowprivate.h"
#include "tests/chart/chartfixture.h"
#include "tests/support/uitest.h"

namespace {

// Counts the paints of one widget.
class PaintCounter : public QObject {
  public:
    // The counter hooks itself into the widget's events, so paints count from this moment on;
    // earlier ones are not seen.
    explicit PaintCounter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintCounter() override {
        // The widget may be gone before the counter. QPointer turns null when its object is
        // destroyed, and the filter is then left alone.
        if (widget_) widget_->removeEventFilter(this);
    }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // False passes the event on, so the widget still paints as if nobody were watching.
        return false;
    }

  private:
    QPointer<QWidget> widget_;
};

// One field for each chart key; an empty one stands for a key that is not there. Tests fill it by
// position, so the order of the fields must stay: {100, 100, 600, 400, 0, 3, 10} is place, size,
// chart type 0 and the span March to October.
struct Profile {
    std::optional<long> x, y, width, height, type, from, to;
};

// Each test opens the window through run() and compares the shared chart settings, the canvas's
// drawn graphics and the profile, which the window writes on closing. A test that needs stored
// settings calls writeProfile() before run().
class ChartWindowTest : public UiTest, public ChartTable {
  protected:
    // Opens the chart window; `actions` run on it once it shows, `nested`
    // adds the script steps for what they open. Returns the window's result.
    int run(const std::function<void(ChartWindow&, DialogDriver&)>& actions,
            const std::function<void(ModalScript&)>& nested = {}) {
        ModalScript script;
        // The steps are laid down before the window is built, because opening, use and closing all
        // take place within the inner block below. The actions must therefore close the window
        // themselves, by a key or a menu item.
        script.frame(251, [actions](DialogDriver& d) {
            auto* window = dynamic_cast<ChartWindow*>(vlx::frameOf(d.window()));
            // The cast gives null for a window of another class. ASSERT_NE leaves this lambda
            // only, which keeps the actions from running on a null pointer.
            ASSERT_NE(window, nullptr);
            // Lets pending layout and paint events run first, so the actions find a window that
            // has been drawn.
            uitest::processEvents();
            actions(*window, d);
        });
        // The default is an empty std::function, and calling that would throw.
        if (nested) nested(script);
        int result = 0;
        {
            // The inner block destroys the window before the script is finished and before a test
            // reads the profile.
            ChartWindow window(IWindow::desktop());
            result = window.result();
        }
        script.finish();
        return result;
    }
    static void writeProfile(const Profile& p) {
        IProfile profile("KELBA3.INI");
        const std::pair<const char*, std::optional<long>> keys[] = {
            {"ChartWinXPos", p.x},       {"ChartWinYPos", p.y}, {"ChartWinXSize", p.width},
            {"ChartWinYSize", p.height}, {"ChartType", p.type}, {"ChartVon", p.from},
            {"ChartBis", p.to}};
        // An empty field writes nothing and removes nothing: a key already in the file keeps its
        // value.
        for (const auto& [key, value] : keys)
            if (value) profile.addOrReplaceElementWithKey(key, *value, "ClientWin");
    }
    static Profile readProfile() {
        IProfile profile("KELBA3.INI");
        const auto read = [&](const char* key) -> std::optional<long> {
            // A missing key is kept apart from a stored 0, so a comparison such as p.type with 0
            // also proves that the key was written.
            if (!profile.containsKeyName(key, "ClientWin")) return std::nullopt;
            return profile.integerWithKey(key, "ClientWin");
        };
        return {read("ChartWinXPos"),  read("ChartWinYPos"), read("ChartWinXSize"),
                read("ChartWinYSize"), read("ChartType"),    read("ChartVon"),
                read("ChartBis")};
    }
    // Each call opens the pop-up menu once and uses up the next popupMenu step of the script, so
    // the calls in a test's actions and its steps must match in number and order.
    static void rightClick(ChartWindow& w) {
        click(&w.canvas, Qt::RightButton);
        uitest::processEvents();
    }
    // The month labels the canvas shows, left to right.
    static std::vector<std::string> monthLabels(ChartWindow& w) {
        uitest::processEvents();
        std::vector<std::string> out;
        // Month labels are known by their height, 20 below the plot; axis labels stand higher. The
        // list keeps drawing order, which runs from the first month to the last.
        for (const IDrawnGraphic& g : w.canvas.drawnGraphics())
            if (g.kind == IDrawnGraphic::string && g.from.y == w.chartGraphic.plotBottom - 20)
                out.push_back(g.text.toUtf8());
        return out;
    }
    // The pale grey line is drawn by the asset chart only, so its presence tells which chart the
    // canvas shows, apart from title and settings.
    static bool showsZeroLine(ChartWindow& w) {
        uitest::processEvents();
        for (const IDrawnGraphic& g : w.canvas.drawnGraphics())
            if (g.kind == IDrawnGraphic::line && g.attributes.penColor == ChartGraphic::kPaleGrey)
                return true;
        return false;
    }
    static std::string title(ChartWindow& w) { return w.titleText().toUtf8(); }
};

TEST_F(ChartWindowTest, FirstOpeningShowsIncomeAndExpenseOverTheYearAndKeepsAllSevenKeys) {
    putMonths(1, {100, 200, 300});
    // Values other than the defaults are set on purpose: the window has to put 0, 1 and 12 there
    // itself when the profile holds no chart keys.
    chartType = 1;
    chartFirstMonth = 4;
    chartLastMonth = 5;
    IPoint place;
    ISize extent;
    const int result = run([&](ChartWindow& w, DialogDriver& d) {
        d.expectTitle("Einnahmen/Ausgaben");
        EXPECT_EQ(chartType, 0);
        EXPECT_EQ(chartFirstMonth, 1);
        EXPECT_EQ(chartLastMonth, 12);
        EXPECT_EQ(w.client(), &w.canvas);
        EXPECT_EQ(w.canvas.id(), 252);
        EXPECT_EQ(w.canvas.backgroundColor(), ChartGraphic::kPaleGrey);
        // The chart fills the canvas and has been drawn.
        EXPECT_EQ(w.chartGraphic.area,
                  (IRectangle{0, 0, w.canvas.size().width, w.canvas.size().height}));
        EXPECT_EQ(monthLabels(w),
                  (std::vector<std::string>{"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug",
                                            "Sep", "Okt", "Nov", "Dez"}));
        EXPECT_FALSE(showsZeroLine(w));
        const QImage image = w.canvas.widget()->grab().toImage();
        // A pixel in the upper left corner lies in the margin outside the plot, where only the
        // canvas background shows.
        EXPECT_EQ(image.pixelColor(1, 1), QColor(204, 204, 204));
        // Taken just before closing, since the profile must hold the place and size the window had
        // at the end.
        place = w.position();
        extent = w.size();
        d.key(0, Qt::Key_Escape);
    });
    // Esc gives the same result as the menu item Schließen, whose command number is 705.
    EXPECT_EQ(result, 705);
    const Profile p = readProfile();
    EXPECT_EQ(p.x, place.x);
    EXPECT_EQ(p.y, place.y);
    EXPECT_EQ(p.width, extent.width);
    EXPECT_EQ(p.height, extent.height);
    EXPECT_EQ(p.type, 0);
    EXPECT_EQ(p.from, 1);
    EXPECT_EQ(p.to, 12);
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    bool closes;
};

TEST_F(ChartWindowTest, EscAndF10CloseF4AndF7OnlyRedraw) {
    const KeyCase keys[] = {
        {"Esc", Qt::Key_Escape, true},
        {"F10", Qt::Key_F10, true},
        {"F4", Qt::Key_F4, false},
        {"F7", Qt::Key_F7, false},
    };
    for (const KeyCase& c : keys) {
        bool stayed = false;
        int repaints = 0;
        const int result = run([&](ChartWindow& w, DialogDriver& d) {
            // Created after run() has handled the first events, so the paints of opening the
            // window do not count as redraws.
            PaintCounter counter(w.canvas.widget());
            d.key(0, c.key);
            uitest::processEvents();
            stayed = w.isVisible();
            repaints = counter.paints;
            d.expectTitle("Einnahmen/Ausgaben");
            // A window that stayed open still has to be closed, or run() would not come back.
            if (stayed) d.key(0, Qt::Key_Escape);
        });
        EXPECT_EQ(result, 705) << c.name;
        EXPECT_EQ(stayed, !c.closes) << c.name;
        if (!c.closes) {
            // At least one repaint, not exactly one: the window system may add paints of its own.
            EXPECT_GE(repaints, 1) << c.name;
        }
        EXPECT_EQ(chartType, 0) << c.name;
        EXPECT_EQ(chartFirstMonth, 1) << c.name;
        EXPECT_EQ(chartLastMonth, 12) << c.name;
    }
}

TEST_F(ChartWindowTest, MenuOffersOnlyMonthsThatKeepTheSpanAndChecksTheChosenOnes) {
    // The span March to October leaves months free on both sides, so the limits of both month
    // lists can be seen.
    writeProfile({100, 100, 600, 400, 0, 3, 10});
    std::vector<int> enabledFrom, enabledTo, checked;
    // Each flag starts as the opposite of what is expected below, so a menu that never opened
    // would fail the test.
    bool incomeExpenseEnabled = true, assetEnabled = false, typesChecked = true;
    run(
        [&](ChartWindow& w, DialogDriver& d) {
            rightClick(w);
            // The menu step chooses nothing, so the window is still open and needs its own Esc.
            d.key(0, Qt::Key_Escape);
        },
        [&](ModalScript& s) {
            s.popupMenu(0, [&](QMenu* menu) {
                for (int m = 1; m <= 12; ++m) {
                    // The numbers run in two blocks: 22600 to 22611 are the first months January
                    // to December, 22620 to 22631 the last months.
                    if (ModalScript::isItemEnabled(menu, 22599 + m)) enabledFrom.push_back(m);
                    if (ModalScript::isItemEnabled(menu, 22619 + m)) enabledTo.push_back(m);
                    if (ModalScript::isItemChecked(menu, 22599 + m)) checked.push_back(m);
                    // Both lists share one vector; 100 is added to a last month to tell them
                    // apart. The expected {3, 110} is a span from March to October.
                    if (ModalScript::isItemChecked(menu, 22619 + m)) checked.push_back(100 + m);
                }
                incomeExpenseEnabled = ModalScript::isItemEnabled(menu, 22502);
                assetEnabled = ModalScript::isItemEnabled(menu, 22503);
                typesChecked = ModalScript::isItemChecked(menu, 22502) ||
                               ModalScript::isItemChecked(menu, 22503);
                EXPECT_TRUE(ModalScript::isItemEnabled(menu, 22505));
                EXPECT_TRUE(ModalScript::isItemEnabled(menu, 705));
            });
        });
    // A first month has to lie before October and a last month after March, since a span needs at
    // least two months. A choice from this menu can thus not produce 5-5 or 9-3.
    EXPECT_EQ(enabledFrom, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(enabledTo, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(checked, (std::vector<int>{3, 110}));
    // The chart shown is the greyed one; neither is checked.
    EXPECT_FALSE(incomeExpenseEnabled);
    EXPECT_TRUE(assetEnabled);
    EXPECT_FALSE(typesChecked);
}

TEST_F(ChartWindowTest, MenuChoicesRedrawTheChartUnderItsTitleAndSchliessenCloses) {
    bool assetGreyed = false, incomeExpenseOffered = false;
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> labels;
    std::vector<bool> zeroLines;
    const int result = run(
        [&](ChartWindow& w, DialogDriver&) {
            // Notes title, month labels and zero line after each choice, because the next choice
            // changes the same window again.
            const auto note = [&] {
                titles.push_back(title(w));
                labels.push_back(monthLabels(w));
                zeroLines.push_back(showsZeroLine(w));
            };
            rightClick(w);  // Verlauf...
            note();
            rightClick(w);  // ...von Mai
            note();
            rightClick(w);  // ...bis Juli
            note();
            rightClick(w);  // Ein-Ausgaben
            note();
            rightClick(w);  // Schließen
        },
        [&](ModalScript& s) {
            s.popupMenu(22503);
            // The callback sees the menu before its item is chosen. The asset chart is already
            // shown, so its item is greyed and the other one is offered.
            s.popupMenu(22604, [&](QMenu* menu) {
                assetGreyed = !ModalScript::isItemEnabled(menu, 22503);
                incomeExpenseOffered = ModalScript::isItemEnabled(menu, 22502);
            });
            s.popupMenu(22626);
            s.popupMenu(22502);
            s.popupMenu(705);
        });
    EXPECT_EQ(result, 705);
    EXPECT_TRUE(assetGreyed);
    EXPECT_TRUE(incomeExpenseOffered);
    EXPECT_EQ(titles, (std::vector<std::string>{"Vermögensverlauf", "Vermögensverlauf",
                                                "Vermögensverlauf", "Einnahmen/Ausgaben"}));
    // The entries are read by index below, so a wrong count has to stop the test here.
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].size(), 12u);
    // From May to December are eight months; the choice of July then leaves three. Changing the
    // chart type afterwards keeps that span.
    EXPECT_EQ(labels[1].size(), 8u);
    EXPECT_EQ(labels[1].front(), "Mai");
    EXPECT_EQ(labels[2], (std::vector<std::string>{"Mai", "Jun", "Jul"}));
    EXPECT_EQ(labels[3], labels[2]);
    EXPECT_EQ(zeroLines, (std::vector<bool>{true, true, true, false}));
    // Only the state at closing is stored, not the asset chart shown in between.
    const Profile p = readProfile();
    EXPECT_EQ(p.type, 0);
    EXPECT_EQ(p.from, 5);
    EXPECT_EQ(p.to, 7);
}

struct MenuKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Shift+F10 and the menu key, as the window system delivers them, open the
// pop-up menu at the plot's upper-left corner; its items change the chart's
// type and span as they do from the mouse. Shift+F10 is not F10: the window
// stays.
TEST_F(ChartWindowTest, ShiftF10AndTheMenuKeyOpenThePopUpMenuAtThePlot) {
    const MenuKey keys[] = {
        {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier},
        {"menu key", Qt::Key_Menu, Qt::NoModifier},
    };
    for (const MenuKey& k : keys) {
        // Written anew for each key, because the run before stored the asset chart and the span
        // March to June on closing.
        writeProfile({60, 60, 660, 460, 0, 1, 12});
        // Set by the actions before the first key is sent; notePlace reads it later, when the menu
        // is open.
        ChartWindow* shown = nullptr;
        std::vector<QPoint> menuAt, plotAt;
        std::vector<std::string> titles;
        std::vector<std::string> labels;
        const auto notePlace = [&](QMenu* menu) {
            menuAt.push_back(menu->pos());
            QWidget* canvas = shown->canvas.widget();
            const ChartGraphic& g = shown->chartGraphic;
            // The chart counts y from the bottom and Qt from the top, hence the turn. The plot's
            // top lies 10 below the canvas height, so the row is height - 1 - (height - 10) = 9.
            // The place is reckoned at each opening, since the left margin can change with the
            // chart.
            plotAt.push_back(
                canvas->mapToGlobal(QPoint(g.plotLeft, canvas->height() - 1 - g.plotTop)));
        };
        const int result = run(
            [&](ChartWindow& w, DialogDriver& d) {
                shown = &w;
                // Three presses for the three menu steps below, which pick the asset chart, March
                // and June.
                for (int choice = 0; choice < 3; ++choice) {
                    windowKey(&w, k.key, k.modifiers);
                    uitest::processEvents();
                    titles.push_back(title(w));
                }
                labels = monthLabels(w);
                d.key(0, Qt::Key_Escape);
            },
            [&](ModalScript& s) {
                s.popupMenu(22503, notePlace);  // Verlauf...
                s.popupMenu(22602, notePlace);  // ...von März
                s.popupMenu(22625, notePlace);  // ...bis Juni
            });
        EXPECT_EQ(result, 705) << k.name;
        EXPECT_EQ(titles, (std::vector<std::string>{"Vermögensverlauf", "Vermögensverlauf",
                                                    "Vermögensverlauf"}))
            << k.name;
        EXPECT_EQ(labels, (std::vector<std::string>{"Mär", "Apr", "Mai", "Jun"})) << k.name;
        EXPECT_EQ(chartType, 1) << k.name;
        EXPECT_EQ(chartFirstMonth, 3) << k.name;
        EXPECT_EQ(chartLastMonth, 6) << k.name;
        // Equal lists alone would also hold if both were empty; the count proves that the menu
        // opened three times.
        ASSERT_EQ(menuAt.size(), 3u) << k.name;
        EXPECT_EQ(menuAt, plotAt) << k.name;
    }
}

TEST_F(ChartWindowTest, DruckenBeepsRedrawsAndPrintsNothing) {
    std::vector<std::pair<int, int>> beeps;
    // The listener holds a reference to the local list of beeps, so it has to be taken off again
    // before the test returns.
    IApplication::setBeepListener([&](int hz, int ms) { beeps.emplace_back(hz, ms); });
    int repaints = 0;
    bool stayed = false;
    run(
        [&](ChartWindow& w, DialogDriver& d) {
            // Counting starts before the menu opens, and the repaint is read before F10 closes the
            // window.
            PaintCounter counter(w.canvas.widget());
            rightClick(w);
            uitest::processEvents();
            repaints = counter.paints;
            stayed = w.isVisible();
            d.expectTitle("Einnahmen/Ausgaben");
            d.key(0, Qt::Key_F10);
        },
        [](ModalScript& s) { s.popupMenu(22505); });
    IApplication::setBeepListener(nullptr);
    // Exactly one beep, 1500 Hz for 250 ms; a second one would lengthen the list and fail.
    EXPECT_EQ(beeps, (std::vector<std::pair<int, int>>{{1500, 250}}));
    EXPECT_GE(repaints, 1);
    EXPECT_TRUE(stayed);
    // Nothing else happened: no print file, no change of the chart.
    EXPECT_FALSE(std::filesystem::exists("PRINTER.OUT"));
    EXPECT_EQ(chartType, 0);
}

TEST_F(ChartWindowTest, ResizingRedrawsTheChartInTheNewSize) {
    run([](ChartWindow& w, DialogDriver& d) {
        // Kept to prove that the plot really moved; the checks on the new size alone would not
        // show that it changed.
        const int before = w.chartGraphic.plotRight;
        w.sizeTo(ISize{760, 520});
        uitest::processEvents();
        // The window's size includes more than the canvas, so the expected figures are taken from
        // the canvas, not from 760 by 520.
        const ISize canvas = w.canvas.size();
        EXPECT_EQ(w.chartGraphic.area, (IRectangle{0, 0, canvas.width, canvas.height}));
        EXPECT_EQ(w.chartGraphic.plotRight, canvas.width - 15);
        EXPECT_EQ(w.chartGraphic.plotTop, canvas.height - 10);
        EXPECT_NE(w.chartGraphic.plotRight, before);
        ASSERT_FALSE(w.canvas.drawnGraphics().empty());
        const IDrawnGraphic& frame = w.canvas.drawnGraphics().front();
        EXPECT_EQ(frame.kind, IDrawnGraphic::rectangle);
        EXPECT_LE(frame.to.x, canvas.width - 15);
        // Twelve months have eleven gaps of whole pixels, so the frame can fall short of the limit
        // by the remainder, 0 to 10 pixels.
        EXPECT_GT(frame.to.x, canvas.width - 15 - 11);
        d.key(0, Qt::Key_Escape);
    });
}

TEST_F(ChartWindowTest, NextOpeningRestoresPlaceSizeChartAndSpan) {
    IPoint place;
    ISize extent;
    run(
        [&](ChartWindow& w, DialogDriver& d) {
            w.sizeTo(ISize{530, 370});
            w.moveTo(IPoint{90, 120});
            rightClick(w);
            rightClick(w);
            rightClick(w);
            // Read after the move, the resize and the menu choices, so it is what the closing
            // window stores.
            place = w.position();
            extent = w.size();
            d.key(0, Qt::Key_Escape);
        },
        [](ModalScript& s) { s.popupMenu(22503).popupMenu(22602).popupMenu(22628); });
    // Set back to the defaults, so that the second opening can have the asset chart and the span
    // March to September only from the profile.
    chartType = 0;
    chartFirstMonth = 1;
    chartLastMonth = 12;
    run([&](ChartWindow& w, DialogDriver& d) {
        EXPECT_EQ(w.position(), place);
        EXPECT_EQ(w.size(), extent);
        EXPECT_EQ(chartType, 1);
        EXPECT_EQ(chartFirstMonth, 3);
        EXPECT_EQ(chartLastMonth, 9);
        d.expectTitle("Vermögensverlauf");
        EXPECT_EQ(monthLabels(w).front(), "Mär");
        d.key(0, Qt::Key_Escape);
    });
}

TEST_F(ChartWindowTest, WithoutChartBisThePlaceIsTakenButNotTheSizeOrTheSettings) {
    // The other six keys are present. One missing key is enough to leave size, chart type and span
    // at their defaults, while the place is used all the same.
    writeProfile({150, 160, 900, 700, 1, 4, std::nullopt});
    run([](ChartWindow& w, DialogDriver& d) {
        EXPECT_EQ(w.position(), (IPoint{150, 160}));
        EXPECT_NE(w.size(), (ISize{900, 700}));
        EXPECT_EQ(chartType, 0);
        EXPECT_EQ(chartFirstMonth, 1);
        EXPECT_EQ(chartLastMonth, 12);
        d.expectTitle("Einnahmen/Ausgaben");
        d.key(0, Qt::Key_Escape);
    });
    // Closing writes the full set of keys, so the next opening finds ChartBis.
    EXPECT_EQ(readProfile().to, 12);
}

struct SpanCase {
    long from, to;
    int first, last;
};

// A span that no chart can show is taken as the whole year; the chart type
// and the size read with it stay.
TEST_F(ChartWindowTest, ASpanFromTheProfileIsChecked) {
    // Each row gives the stored span and then the one expected. 11-12 is the shortest span that is
    // kept; equal, reversed and out-of-range months all end as 1-12. One bad end replaces both:
    // 0-12 and 1-13 do not keep their good half.
    const SpanCase cases[] = {
        {3, 9, 3, 9},   {11, 12, 11, 12}, {5, 5, 1, 12},   {9, 3, 1, 12},
        {0, 12, 1, 12}, {1, 13, 1, 12},   {-2, 40, 1, 12}, {12, 1, 1, 12},
    };
    for (const SpanCase& c : cases) {
        // Type 1 and 620 by 430 differ from a first opening, so the checks below show that a bad
        // span does not throw away the rest.
        writeProfile({100, 100, 620, 430, 1, c.from, c.to});
        run([&](ChartWindow& w, DialogDriver& d) {
            EXPECT_EQ(chartFirstMonth, c.first) << c.from << "-" << c.to;
            EXPECT_EQ(chartLastMonth, c.last) << c.from << "-" << c.to;
            EXPECT_EQ(chartType, 1);
            EXPECT_EQ(w.size(), (ISize{620, 430}));
            // The canvas must follow the checked span as well: 3-9 shows seven labels, a refused
            // span twelve.
            EXPECT_EQ(monthLabels(w).size(), static_cast<std::size_t>(c.last - c.first + 1));
            d.key(0, Qt::Key_Escape);
        });
    }
}

TEST_F(ChartWindowTest, AProfileThatCannotBeWrittenIsIgnoredOnClosing) {
    // A folder where the profile should be: reading finds no keys, writing fails.
    std::filesystem::create_directory("KELBA3.INI");
    const int result = run([](ChartWindow&, DialogDriver& d) {
        EXPECT_EQ(chartFirstMonth, 1);
        d.key(0, Qt::Key_F10);
    });
    // The failed write changes neither the result nor the closing itself.
    EXPECT_EQ(result, 705);
    EXPECT_TRUE(std::filesystem::is_directory("KELBA3.INI"));
}

// A household's half year: a salary, rent and food, a month without pay,
// and the sums row as the recompute gives it.
void fillHalfYear() {
    ChartTable::putMonths(1, {2500, 2500, 0, 2500, 2600, 2500});
    ChartTable::putMonths(2, {-900, -900, -900, -900, -900, -900});
    ChartTable::putMonths(3, {-420.5f, -380, -455, -390, -610, -402});
    ChartTable::putMonths(4, {0, 150, 0, 0, 75, 0});
    for (int m = 1; m <= 6; ++m) {
        float sum = 0;
        // Adds up the four rows as the sums row requires: January is 2500 - 900 - 420.5 + 0 =
        // 1179.5, March without pay 0 - 900 - 455 + 0 = -1355. The amounts have to be in place
        // before this loop.
        for (int r = 1; r <= 4; ++r) sum += rows.elementAtPosition(r).monthAt(m);
        ChartTable::put(100, m, sum);
    }
}

// Both charts as pictures for a look by eye, and checked where a broken
// drawing would show: the canvas background around the plot, the plot white
// inside, the lines in their colours within the plot.
TEST_F(ChartWindowTest, PicturesOfBothCharts) {
    fillHalfYear();
    writeProfile({60, 60, 660, 460, 0, 1, 6});
    run([](ChartWindow& w, DialogDriver& d) {
        // The profile opens the income and expense chart, which gives the first picture. The
        // command at the end of the pass switches to the asset chart for the second, so the order
        // of the names must match.
        for (const char* name : {"chart-income-expense.png", "chart-asset.png"}) {
            uitest::processEvents();
            const QImage image = w.canvas.widget()->grab().toImage();
            EXPECT_TRUE(image.save(QString(CHART_PICTURE_DIR "/") + name)) << name;
            const ChartGraphic& g = w.chartGraphic;
            const int h = image.height();
            EXPECT_EQ(image.pixelColor(image.width() - 3, 3), QColor(204, 204, 204)) << name;
            // Inside the plot, away from the lines: white.
            EXPECT_EQ(image.pixelColor(g.plotLeft + 5, h - 1 - (g.plotBottom + 5)), Qt::white)
                << name;
            int green = 0, red = 0, blue = 0, outside = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Only pixels of exactly these colours count; shades blended at a line's edge
                    // are left out, which is why the limits below are low.
                    const bool line =
                        c == QColor(0, 146, 0) || c == QColor(128, 0, 0) || c == QColor(0, 0, 255);
                    green += c == QColor(0, 146, 0);
                    red += c == QColor(128, 0, 0);
                    blue += c == QColor(0, 0, 255);
                    const int fromBottom = h - 1 - y;
                    // Half a line's width beyond the frame at most (left of
                    // it stand the labels, the negative ones dark red).
                    if (line && x >= g.plotLeft &&
                        (x > g.plotRight + 3 || fromBottom < g.plotBottom - 3 ||
                         fromBottom > g.plotTop + 3))
                        ++outside;
                }
            }
            EXPECT_GT(green, 100) << name;
            EXPECT_GT(red, 100) << name;
            // Blue is the balance, which only the asset chart draws. The comparison asks for blue
            // in that chart and for its absence in the other.
            EXPECT_EQ(blue > 100, chartType != 0) << name;
            EXPECT_EQ(outside, 0) << name;
            w.sendCommand(22503);
        }
        d.key(0, Qt::Key_Escape);
    });
}

}  // namespace

namespace {

// The balance of 1100 to 2200 a month passes the axis top of 4000 in April:
// the picture shows the blue line leave the plot through the frame's top
// edge and nothing of it along that edge after; below the plot the same for
// debts. Pictures for a look by eye.
TEST_F(ChartWindowTest, PictureOfABalanceBeyondTheAxis) {
    // Written once for both passes: the first run stores the same chart, span and size again when
    // it closes.
    writeProfile({60, 60, 660, 460, 1, 1, 12});
    for (float sign : {1.0f, -1.0f}) {
        float amount = 1100;
        for (int m = 1; m <= 12; ++m, amount += 100) {
            // The month's amount goes into row 1 and into the sums row alike, so that entries and
            // month sums agree.
            put(1, m, sign * amount);
            put(100, m, sign * amount);
        }
        const char* name = sign > 0 ? "chart-balance-above.png" : "chart-balance-below.png";
        run([&](ChartWindow& w, DialogDriver& d) {
            uitest::processEvents();
            const QImage image = w.canvas.widget()->grab().toImage();
            EXPECT_TRUE(image.save(QString(CHART_PICTURE_DIR "/") + name)) << name;
            const ChartGraphic& g = w.chartGraphic;
            ASSERT_EQ(g.axisTop, 4000.0f);
            // Twelve months give eleven gaps. Step and frame top are cut to whole pixels as in the
            // drawing; the frame can end up to 7 pixels below plotTop, and the strip searched for
            // blue has to lie at the frame.
            const int monthStep = (g.plotRight - g.plotLeft) / 11;
            const int frameTop = g.plotBottom + 8 * ((g.plotTop - g.plotBottom) / 8);
            const int edge = sign > 0 ? frameTop : g.plotBottom;
            const auto blueAt = [&](int x, int fromBottom) {
                return image.pixelColor(x, image.height() - 1 - fromBottom) == QColor(0, 0, 255);
            };
            // Blue near the edge between March and April, where the line
            // crosses it; none along the edge from May on.
            int crossing = 0, along = 0;
            for (int x = g.plotLeft + 2 * monthStep; x <= g.plotLeft + 3 * monthStep; ++x)
                for (int dy = -3; dy <= 3; ++dy) crossing += blueAt(x, edge + dy);
            // Starts in May, a whole month after the crossing, and runs to December. The strip is
            // wider here, 6 rows each way, so that a line just inside or outside the edge would be
            // found too.
            for (int x = g.plotLeft + 4 * monthStep; x <= g.plotLeft + 11 * monthStep; ++x)
                for (int dy = -6; dy <= 6; ++dy) along += blueAt(x, edge + dy);
            EXPECT_GT(crossing, 0) << name;
            EXPECT_EQ(along, 0) << name;
            d.key(0, Qt::Key_Escape);
        });
    }
}

}  // namespace
