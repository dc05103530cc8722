#pragma once

// The real main window, started in the test's fresh working directory, and
// what the tests need to drive and read it as a user would.

#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <memory>
#include <string>

#include "data/conversions.h"
#include "data/datastore.h"
#include "data/settings.h"
#include "mainwin/mainwindow.h"
#include "resources/ids.h"
#include "tests/support/uitest.h"

inline void PrintTo(const IString& text, std::ostream* out) {
    *out << '"' << text.toUtf8() << '"';
}

class ProgramTest : public UiTest {
  public:
    // For the tables of cases, whose actions are free functions.
    using UiTest::click;
    using UiTest::doubleClick;
    using UiTest::sendKey;

  protected:
    void TearDown() override {
        window.reset();
        UiTest::TearDown();
    }

    // A profile (start with the table NONAME.TAB), an empty template file and
    // an empty table, so that the start shows no notice.
    void writeQuietStartFiles(int x = 40, int y = 40, int atCurrentMonth = 0) {
        tableFileName = "NONAME.TAB";
        startWithLastTable = 1;
        startAtCurrentMonth = atCurrentMonth;
        notesSortDescending = 0;
        notesSortField = 1;
        ASSERT_TRUE(SaveMainSettings(x, y, 600, 400));
        writeFile("KELBA3.TPL", std::string(4, '\0'));
        writeFile("NONAME.TAB", std::string(10416, '\0'));
    }

    void start() {
        window = std::make_unique<MainWindow>(ids::kMainWindow);
        window->show();
        uitest::processEvents();
    }

    void quietStart() {
        writeQuietStartFiles();
        start();
    }

    // Rows 1 to 99 named "Zeile r", cell (r, m) holding r * 100 + m, totals
    // and sums as the recompute would give them.
    void fillTable() {
        std::array<float, 12> sums{};
        float grand = 0;
        for (int r = 1; r <= 99; ++r) {
            std::array<float, 12> months;
            float total = 0;
            for (int m = 1; m <= 12; ++m) {
                months[m - 1] = static_cast<float>(r * 100 + m);
                total += months[m - 1];
                sums[m - 1] += months[m - 1];
            }
            rows.replaceAtPosition(
                r, RowRecord(("Zeile " + std::to_string(r)).c_str(), months, total));
        }
        for (float s : sums) grand += s;
        rows.replaceAtPosition(100, RowRecord("", sums, grand));
        window->refreshGrid();
    }

    std::string title() const { return window->titleText().toUtf8(); }
    IStaticText& cell(int screenRow, int screenColumn) {
        return *window->cells[screenColumn][screenRow];
    }

    // The menu bar's item that sends `id` (as a command or system command).
    QAction* menuItem(int id) {
        QMenuBar* bar = window->widget()->findChild<QMenuBar*>();
        if (!bar) return nullptr;
        for (QAction* a : bar->findChildren<QAction*>()) {
            if (a->property("vorelandixCommand").toInt() == id ||
                a->property("vorelandixSystemCommand").toInt() == id)
                return a;
        }
        return nullptr;
    }

  public:
    static QScrollBar* bar(IScrollBar& scrollBar) {
        return qobject_cast<QScrollBar*>(scrollBar.widget());
    }
    // The arrows and the trough, as the bar's own buttons act.
    static void scrollAction(IScrollBar& scrollBar, QAbstractSlider::SliderAction action) {
        bar(scrollBar)->triggerAction(action);
    }
    // The box dragged to `position` and released there.
    static void dragBox(IScrollBar& scrollBar, int position) {
        QScrollBar* b = bar(scrollBar);
        b->setSliderDown(true);
        b->setSliderPosition(position);
        b->setSliderDown(false);
    }
    // A real mouse click on a part of the bar (an arrow or the trough).
    static void clickBarPart(IScrollBar& scrollBar, QStyle::SubControl part) {
        QScrollBar* b = bar(scrollBar);
        QStyleOptionSlider option;
        option.initFrom(b);
        option.subControls = QStyle::SC_All;
        option.orientation = b->orientation();
        option.minimum = b->minimum();
        option.maximum = b->maximum();
        option.sliderPosition = b->sliderPosition();
        option.sliderValue = b->value();
        option.singleStep = b->singleStep();
        option.pageStep = b->pageStep();
        option.upsideDown = b->invertedAppearance();
        if (b->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
        QRect r = b->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, b);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, r.center());
    }

  protected:
    // Puts the cursor on a screen cell of a window, as the moves leave it.
    void placeCursor(int firstRow, int screenRow, int firstMonth, int screenColumn) {
        window->showCursor(false);
        firstVisibleRow = firstRow;
        visibleRow = screenRow;
        currentRow = firstRow + screenRow - 1;
        firstVisibleMonth = firstMonth;
        visibleColumn = screenColumn;
        currentMonth = firstMonth + screenColumn - 1;
        window->refreshGrid();
        window->showCursor(true);
    }

    // The grid shows the window of the cursor state, with exactly the cursor
    // cell marked and the scroll boxes on the cursor (within their ranges).
    void expectGridMatchesCursor() {
        EXPECT_EQ(currentRow, firstVisibleRow + visibleRow - 1);
        EXPECT_EQ(currentMonth, firstVisibleMonth + visibleColumn - 1);
        for (int r = 1; r <= 13; ++r) {
            const int row = firstVisibleRow + r - 1;
            EXPECT_EQ(window->rowLabels[r]->text(), rows.elementAtPosition(row).name)
                << "screen row " << r;
            EXPECT_EQ(window->rowTotals[r]->text(), window->cellText(row, 13))
                << "screen row " << r;
            for (int c = 1; c <= 4; ++c) {
                const int month = firstVisibleMonth + c - 1;
                EXPECT_EQ(cell(r, c).text(), window->cellText(row, month)) << r << "," << c;
                const bool cursor = r == visibleRow && c == visibleColumn;
                EXPECT_EQ(cell(r, c).backgroundColor(), cursor ? IColor::black() : IColor::white())
                    << "cell " << r << "," << c;
                EXPECT_EQ(cell(r, c).foregroundColor(), cursor ? IColor::white() : IColor::black())
                    << "cell " << r << "," << c;
            }
        }
        for (int c = 1; c <= 4; ++c) {
            const int month = firstVisibleMonth + c - 1;
            EXPECT_EQ(window->monthHeaders[c]->text(), IString(monthNames[month]));
            EXPECT_EQ(window->columnSums[c]->text(), window->cellText(100, month));
        }
        EXPECT_EQ(window->grandTotalText->text(), window->cellText(100, 13));
        EXPECT_EQ(window->rowScrollBar.scrollBoxPosition(), std::min(currentRow, 98));
        EXPECT_EQ(window->monthScrollBar.scrollBoxPosition(), std::min(currentMonth, 11));
    }

    std::unique_ptr<MainWindow> window;
};
