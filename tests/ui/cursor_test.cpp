// The grid cursor: keys through the accelerator table, the scroll bars'
// arrows, trough and box, and the mouse. Each case starts from a window and
// a cursor cell and ends in the expected window and cursor; the whole grid
// must then show that window with only the cursor cell marked.

#include <functional>
#include <ostream>

#include "resources/ids.h"
#include "tests/ui/program.h"

namespace {

// A starting point in screen terms: the screen row counts from 1 to 13 and the screen column from
// 1 to 4. The table row is firstRow + screenRow - 1, so {10, 5, 1, 1} is row 14, month 1.
struct Place {
    int firstRow, screenRow, firstMonth, screenColumn;
};

// The result in table terms: row is 1 to 99 and month 1 to 12, not a place on the screen. Mixing
// this up with Place is easy, as both hold four ints.
struct Expected {
    int firstRow, row, firstMonth, month;
};

struct CursorCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    Place from;
    // What is done to the window. It runs inside the test, when the window exists, and not when
    // the table of cases is built.
    std::function<void(ProgramTest&, MainWindow&)> act;
    Expected to;
};

// Shows the case by its name in GoogleTest's output, where the struct would otherwise appear as
// raw bytes.
void PrintTo(const CursorCase& c, std::ostream* out) {
    *out << c.name;
}

auto keys(std::initializer_list<Qt::Key> list) {
    // The keys are copied because the array behind an initializer_list is gone once the case has
    // been built, long before the lambda sends them.
    std::vector<Qt::Key> all(list);
    return [all](ProgramTest&, MainWindow& w) {
        for (Qt::Key k : all) ProgramTest::sendKey(&w, k);
    };
}
// Hands the bar a slider action without the mouse; clickRowBar below goes through the drawn parts
// of the bar instead.
auto rowBar(QAbstractSlider::SliderAction action) {
    return [action](ProgramTest&, MainWindow& w) {
        ProgramTest::scrollAction(w.rowScrollBar, action);
    };
}
auto monthBar(QAbstractSlider::SliderAction action) {
    return [action](ProgramTest&, MainWindow& w) {
        ProgramTest::scrollAction(w.monthScrollBar, action);
    };
}
// The position is the table row to go to. Row 50 in screen row 7 makes the first visible row 50 -
// 6 = 44. For row 98 that would be 92, but the window cannot start below 87; for row 3 it would be
// -3, so it starts at 1.
auto dragRowBox(int position) {
    return
        [position](ProgramTest&, MainWindow& w) { ProgramTest::dragBox(w.rowScrollBar, position); };
}
// The position is the month. In column 3, month 6 makes the first visible month 6 - 2 = 4, and
// month 11 makes it 9, the last possible start.
auto dragMonthBox(int position) {
    return [position](ProgramTest&, MainWindow& w) {
        ProgramTest::dragBox(w.monthScrollBar, position);
    };
}
auto clickCell(int screenRow, int screenColumn) {
    return [=](ProgramTest&, MainWindow& w) {
        // The window stores its cells by column first, so the two indexes are swapped against the
        // order of the parameters.
        ProgramTest::click(w.cells[screenColumn][screenRow].get());
    };
}
auto clickRowBar(QStyle::SubControl part) {
    return [part](ProgramTest&, MainWindow& w) { ProgramTest::clickBarPart(w.rowScrollBar, part); };
}
auto clickMonthBar(QStyle::SubControl part) {
    return
        [part](ProgramTest&, MainWindow& w) { ProgramTest::clickBarPart(w.monthScrollBar, part); };
}

using SA = QAbstractSlider::SliderAction;

// The window shows 13 of 99 rows and 4 of 12 months, so the last possible start is row 99 - 13 + 1
// = 87 and month 12 - 4 + 1 = 9. Page Down from the last visible row 92 would start at 93; it
// stops at 87 with the cursor on 99. End from April moves on by 4 months, to a window from May
// with the cursor on August.
const CursorCase kCases[] = {
    // Keys, one step.
    {"DownWithinTheWindow", {1, 1, 1, 1}, keys({Qt::Key_Down}), {1, 2, 1, 1}},
    {"DownOnTheLastScreenRowScrollsOneRow", {1, 13, 1, 1}, keys({Qt::Key_Down}), {2, 14, 1, 1}},
    {"DownOnRow99ChangesNothing", {87, 13, 1, 1}, keys({Qt::Key_Down}), {87, 99, 1, 1}},
    {"UpWithinTheWindow", {10, 5, 1, 1}, keys({Qt::Key_Up}), {10, 13, 1, 1}},
    {"UpOnTheFirstScreenRowScrollsOneRow", {10, 1, 1, 1}, keys({Qt::Key_Up}), {9, 9, 1, 1}},
    {"UpOnRow1ChangesNothing", {1, 1, 1, 1}, keys({Qt::Key_Up}), {1, 1, 1, 1}},
    {"RightWithinTheWindow", {1, 1, 1, 2}, keys({Qt::Key_Right}), {1, 1, 1, 3}},
    {"RightInTheLastColumnScrollsOneMonth", {1, 1, 1, 4}, keys({Qt::Key_Right}), {1, 1, 2, 5}},
    {"RightInDecemberChangesNothing", {1, 1, 9, 4}, keys({Qt::Key_Right}), {1, 1, 9, 12}},
    {"LeftInTheFirstColumnScrollsOneMonth", {1, 1, 5, 1}, keys({Qt::Key_Left}), {1, 1, 4, 4}},
    {"LeftInJanuaryChangesNothing", {1, 1, 1, 1}, keys({Qt::Key_Left}), {1, 1, 1, 1}},
    // Page Down and Page Up: first to the edge, then a whole window.
    {"PageDownGoesToTheLastVisibleRow", {1, 1, 1, 1}, keys({Qt::Key_PageDown}), {1, 13, 1, 1}},
    {"PageDownTwiceShowsRows14To26",
     {1, 1, 1, 1},
     keys({Qt::Key_PageDown, Qt::Key_PageDown}),
     {14, 26, 1, 1}},
    {"PageDownNearTheEndStopsAtRow99", {80, 13, 1, 1}, keys({Qt::Key_PageDown}), {87, 99, 1, 1}},
    {"PageDownOnRow99ChangesNothing", {87, 13, 1, 1}, keys({Qt::Key_PageDown}), {87, 99, 1, 1}},
    {"PageUpFromRow10ShowsRows1To13", {10, 1, 1, 1}, keys({Qt::Key_PageUp}), {1, 1, 1, 1}},
    {"PageUpGoesToTheFirstVisibleRow", {30, 8, 1, 1}, keys({Qt::Key_PageUp}), {30, 30, 1, 1}},
    {"PageUpOnRow1ChangesNothing", {1, 1, 1, 1}, keys({Qt::Key_PageUp}), {1, 1, 1, 1}},
    // End and Home by months.
    {"EndFromAprilShowsMayToAugust", {1, 1, 1, 4}, keys({Qt::Key_End}), {1, 1, 5, 8}},
    {"EndTwiceFromAprilShowsSeptemberToDecember",
     {1, 1, 1, 4},
     keys({Qt::Key_End, Qt::Key_End}),
     {1, 1, 9, 12}},
    {"EndGoesToTheLastVisibleMonth", {1, 1, 1, 1}, keys({Qt::Key_End}), {1, 1, 1, 4}},
    {"HomeFromDecemberGoesToSeptember", {1, 1, 9, 4}, keys({Qt::Key_Home}), {1, 1, 9, 9}},
    {"HomeTwiceFromDecemberShowsMayToAugust",
     {1, 1, 9, 4},
     keys({Qt::Key_Home, Qt::Key_Home}),
     {1, 1, 5, 5}},
    {"HomeThreeTimesFromDecemberShowsJanuary",
     {1, 1, 9, 4},
     keys({Qt::Key_Home, Qt::Key_Home, Qt::Key_Home}),
     {1, 1, 1, 1}},
    {"HomeInJanuaryChangesNothing", {1, 1, 1, 1}, keys({Qt::Key_Home}), {1, 1, 1, 1}},
    // The scroll bars' arrows and trough act as the keys.
    {"RowBarDownArrow", {1, 13, 1, 1}, rowBar(SA::SliderSingleStepAdd), {2, 14, 1, 1}},
    {"RowBarUpArrow", {1, 5, 1, 1}, rowBar(SA::SliderSingleStepSub), {1, 4, 1, 1}},
    {"RowBarBelowTheBox", {1, 1, 1, 1}, rowBar(SA::SliderPageStepAdd), {1, 13, 1, 1}},
    {"RowBarAboveTheBox", {10, 1, 1, 1}, rowBar(SA::SliderPageStepSub), {1, 1, 1, 1}},
    {"MonthBarRightArrow", {1, 1, 1, 4}, monthBar(SA::SliderSingleStepAdd), {1, 1, 2, 5}},
    {"MonthBarLeftArrow", {1, 1, 1, 2}, monthBar(SA::SliderSingleStepSub), {1, 1, 1, 1}},
    {"MonthBarRightOfTheBox", {1, 1, 1, 4}, monthBar(SA::SliderPageStepAdd), {1, 1, 5, 8}},
    {"MonthBarLeftOfTheBox", {1, 1, 9, 4}, monthBar(SA::SliderPageStepSub), {1, 1, 9, 9}},
    {"MouseOnTheRowBarDownArrow",
     {1, 2, 1, 1},
     clickRowBar(QStyle::SC_ScrollBarAddLine),
     {1, 3, 1, 1}},
    {"MouseOnTheRowBarTroughBelowTheBox",
     {1, 1, 1, 1},
     clickRowBar(QStyle::SC_ScrollBarAddPage),
     {1, 13, 1, 1}},
    {"MouseOnTheMonthBarRightArrow",
     {1, 1, 1, 4},
     clickMonthBar(QStyle::SC_ScrollBarAddLine),
     {1, 1, 2, 5}},
    // Dragging the box: a jump puts the row in screen row 7 and the month in
    // column 3 where the table's edges allow.
    {"RowBoxTo50", {1, 1, 1, 1}, dragRowBox(50), {44, 50, 1, 1}},
    {"RowBoxTo98", {1, 1, 1, 1}, dragRowBox(98), {87, 98, 1, 1}},
    {"RowBoxTo3FromRows40To52", {40, 1, 1, 1}, dragRowBox(3), {1, 3, 1, 1}},
    {"RowBoxTo93", {1, 1, 1, 1}, dragRowBox(93), {87, 93, 1, 1}},
    {"RowBoxWithinTheVisibleRowsMovesOnlyTheCursor", {1, 1, 1, 1}, dragRowBox(5), {1, 5, 1, 1}},
    {"RowBoxOnTheCursorRowChangesNothing", {20, 4, 1, 1}, dragRowBox(23), {20, 23, 1, 1}},
    {"MonthBoxTo11", {1, 1, 1, 1}, dragMonthBox(11), {1, 1, 9, 11}},
    {"MonthBoxTo1FromSeptember", {1, 1, 9, 1}, dragMonthBox(1), {1, 1, 1, 1}},
    {"MonthBoxTo6", {1, 1, 1, 1}, dragMonthBox(6), {1, 1, 4, 6}},
    {"MonthBoxWithinTheVisibleMonths", {1, 1, 1, 1}, dragMonthBox(3), {1, 1, 1, 3}},
    // The mouse on the grid.
    {"ClickOnACellMovesTheCursorThere", {20, 1, 3, 1}, clickCell(5, 3), {20, 24, 3, 5}},
    {"ClickOnTheCursorCellChangesNothing", {20, 2, 3, 2}, clickCell(2, 2), {20, 21, 3, 4}},
    {"ClickOnTheLastCell", {87, 1, 9, 1}, clickCell(13, 4), {87, 99, 9, 12}},
    {"ClickOnARowNameDoesNotMoveTheCursor",
     {1, 1, 1, 1},
     [](ProgramTest&, MainWindow& w) { ProgramTest::click(w.rowLabels[5].get()); },
     {1, 1, 1, 1}},
    {"ClickOnATotalDoesNotMoveTheCursor",
     {1, 1, 1, 1},
     [](ProgramTest&, MainWindow& w) { ProgramTest::click(w.rowTotals[5].get()); },
     {1, 1, 1, 1}},
    {"ClickOnAMonthSumDoesNotMoveTheCursor",
     {1, 1, 1, 1},
     [](ProgramTest&, MainWindow& w) { ProgramTest::click(w.columnSums[3].get()); },
     {1, 1, 1, 1}},
};

class CursorMoveTest : public ProgramTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorMoveTest, EndsInTheExpectedWindowAndCell) {
    quietStart();
    fillTable();
    const CursorCase& c = GetParam();
    // The cursor is put in place directly, so a case does not depend on other moves working.
    placeCursor(c.from.firstRow, c.from.screenRow, c.from.firstMonth, c.from.screenColumn);
    c.act(*this, *window);
    uitest::processEvents();
    // The four values are the program's own record of window and cursor; the grid check at the end
    // compares what is on the screen with them. A move that updated one without the other fails.
    EXPECT_EQ(firstVisibleRow, c.to.firstRow);
    EXPECT_EQ(currentRow, c.to.row);
    EXPECT_EQ(firstVisibleMonth, c.to.firstMonth);
    EXPECT_EQ(currentMonth, c.to.month);
    expectGridMatchesCursor();
}

// The name function replaces the running index by the case's name, so a single case can be picked
// with a test filter and keeps its name when others are added.
INSTANTIATE_TEST_SUITE_P(Cases, CursorMoveTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using CursorTest = ProgramTest;

TEST_F(CursorTest, MovesNeverChangeTheTableOrItsModifiedFlag) {
    quietStart();
    fillTable();
    const RowList before = rows;
    // The keys scroll as well as move: the row goes 13, 26, then 27 by scrolling, Page Up takes it
    // to 15, the first visible row, and Up scrolls to 14. The month goes 4, 3, 1 and ends at 2.
    for (Qt::Key k : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Down, Qt::Key_Left,
                      Qt::Key_Home, Qt::Key_PageUp, Qt::Key_Up, Qt::Key_Right})
        sendKey(window.get(), k);
    EXPECT_EQ(rows, before);
    EXPECT_EQ(tableModified, 0);
    EXPECT_EQ(title(), "VORELANDIX 0.99.8 [NONAME.TAB]");
}

TEST_F(CursorTest, ArrowKeysActOnTheGridEvenWithTheFocusOnAScrollBar) {
    quietStart();
    window->rowScrollBar.setFocus();
    // A Qt scroll bar would normally handle arrow keys itself. Here they must reach the grid, and
    // Right must move the month although this bar belongs to the rows.
    sendKey(&window->rowScrollBar, Qt::Key_Down);
    sendKey(&window->rowScrollBar, Qt::Key_Right);
    EXPECT_EQ(currentRow, 2);
    EXPECT_EQ(currentMonth, 2);
    expectGridMatchesCursor();
}

TEST_F(CursorTest, TheWholeTableCanBeWalkedByKeysAndBack) {
    quietStart();
    fillTable();
    // From row 1 to row 99 takes 98 steps and from January to December 11, so 120 and 15 leave
    // some over. The extra keys press against the edge and must change nothing.
    for (int i = 0; i < 120; ++i) sendKey(window.get(), Qt::Key_Down);
    for (int i = 0; i < 15; ++i) sendKey(window.get(), Qt::Key_Right);
    EXPECT_EQ(currentRow, 99);
    EXPECT_EQ(currentMonth, 12);
    expectGridMatchesCursor();
    // The same surplus on the way back tests the upper and left edge.
    for (int i = 0; i < 120; ++i) sendKey(window.get(), Qt::Key_Up);
    for (int i = 0; i < 15; ++i) sendKey(window.get(), Qt::Key_Left);
    EXPECT_EQ(currentRow, 1);
    EXPECT_EQ(currentMonth, 1);
    expectGridMatchesCursor();
}

TEST_F(CursorTest, DoubleClickMovesTheCursorThenOpensTheNoteEntryForThatCell) {
    quietStart();
    fillTable();
    {
        ModalScript script;
        script.dialog(ids::kNoteEntryDialog, [](DialogDriver& d) {
            // The title names the clicked cell and not row 1, January, where the cursor was, so
            // the move has to come before the dialog opens.
            d.expectTitle("Zeile 4/Februar");
            d.press(ids::kCancel);
        });
        doubleClick(window->cells[2][4].get());
        script.finish();
    }
    // Cancel takes back neither the move nor anything else: the cursor stays on the clicked cell
    // and the table is unmodified.
    EXPECT_EQ(currentRow, 4);
    EXPECT_EQ(currentMonth, 2);
    expectGridMatchesCursor();
    EXPECT_EQ(tableModified, 0);

    // On the cursor cell the entry opens too, and its amount goes to that cell.
    const float before = window->cellValue(4, 2);
    {
        ModalScript script;
        script.dialog(ids::kNoteEntryDialog, [](DialogDriver& d) {
            // The comma is taken as the decimal sign in this field too: "2,5" adds 2.5.
            d.type(ids::kNoteAmountField, "2,5").press(ids::kOk);
        });
        // The cursor is already on this cell, so nothing has to move and the dialog must still
        // open.
        doubleClick(window->cells[2][4].get());
        script.finish();
    }
    EXPECT_EQ(window->cellValue(4, 2), before + 2.5f);
    EXPECT_EQ(tableModified, 1);
}

}  // namespace

namespace {

// Sends one wheel event of the given number of notches; a positive number turns away from the
// user, a negative one towards the user.
void wheel(QWidget* target, int steps) {
    const QPoint centre = target->rect().center();
    // Qt counts the wheel in eighths of a degree, and a usual notch of 15 degrees is 120. The
    // pixel distance is left null, so the angle is what the bar has to go by.
    QWheelEvent event(centre, target->mapToGlobal(centre), QPoint(), QPoint(0, 120 * steps),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so the caller can check straight away and the event may live on
    // the stack. A posted event would have to be on the heap.
    QApplication::sendEvent(target, &event);
}

}  // namespace

TEST_F(CursorTest, TheWheelOverAScrollBarMovesTheCursorLineByLine) {
    quietStart();
    // One notch must move one row. Qt's usual setting of three lines for a notch would end on row
    // 4.
    wheel(ProgramTest::bar(window->rowScrollBar), -1);  // towards the user: down
    EXPECT_EQ(currentRow, 2);
    // The box stands at the cursor's row, not at the first visible row, which is still 1 here.
    EXPECT_EQ(ProgramTest::bar(window->rowScrollBar)->sliderPosition(), 2);
    wheel(ProgramTest::bar(window->rowScrollBar), 1);
    EXPECT_EQ(currentRow, 1);
    EXPECT_EQ(ProgramTest::bar(window->rowScrollBar)->sliderPosition(), 1);
    wheel(ProgramTest::bar(window->rowScrollBar), 1);  // at the top: nothing moves
    EXPECT_EQ(currentRow, 1);
    EXPECT_EQ(ProgramTest::bar(window->rowScrollBar)->sliderPosition(), 1);
    expectGridMatchesCursor();
}

TEST_F(CursorTest, TheBarsJumpsToTheirEndsAreNotTheirsToMake) {
    quietStart();
    // This action would send a plain slider to its last value. The cursor and the box both have to
    // stay at 1; a box that moved alone would no longer match the cursor.
    ProgramTest::scrollAction(window->rowScrollBar, QAbstractSlider::SliderToMaximum);
    ProgramTest::scrollAction(window->monthScrollBar, QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(currentRow, 1);
    EXPECT_EQ(currentMonth, 1);
    EXPECT_EQ(ProgramTest::bar(window->rowScrollBar)->sliderPosition(), 1);
    EXPECT_EQ(ProgramTest::bar(window->monthScrollBar)->sliderPosition(), 1);
    // The bar offers no menu of its own; the right button is the window's.
    EXPECT_EQ(ProgramTest::bar(window->rowScrollBar)->contextMenuPolicy(), Qt::NoContextMenu);
}
