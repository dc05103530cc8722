// The chart as the list of graphic objects it draws for a table and a canvas
// size: points, colours, widths, line types and texts.

#include "chart/chartgraphic.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "tests/chart/chartfixture.h"
#include "tests/support/uitest.h"

namespace {

using Attributes = IGraphicAttributes;

// The buffer holds '#', six hex digits and the terminating null, eight characters in all. Each
// colour component must therefore lie in 0 to 255, or snprintf would cut the text short.
std::string hex(IColor c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.red, c.green, c.blue);
    return buffer;
}

std::string point(IPoint p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// A line is written as one string so that a failed comparison of two lists shows points, colour,
// width and line type at once. Whatever pen type is not shortDash reads as solid.
std::string line(IPoint from, IPoint to, IColor color, int width, Attributes::PenType type) {
    return "line " + point(from) + " " + point(to) + " " + hex(color) + " w" +
           std::to_string(width) + (type == Attributes::shortDash ? " dash" : " solid");
}

std::string text(const IString& label, IPoint at, IColor color) {
    return "text '" + label.toUtf8() + "' " + point(at) + " " + hex(color);
}

// Turns a recorded graphic into the same wording that line(), text() and grid() give for the
// expected ones, so drawn and expected lists can be compared as strings. The wording has to change
// in both places together: the rectangle's text is also spelled out by hand in grid().
std::string describe(const IDrawnGraphic& g) {
    const Attributes& a = g.attributes;
    switch (g.kind) {
        case IDrawnGraphic::line:
            return line(g.from, g.to, a.penColor, a.penWidth, a.penType);
        case IDrawnGraphic::rectangle:
            return "rect " + point(g.from) + " " + point(g.to) + " pen " + hex(a.penColor) +
                   " fill " + hex(a.fillColor) + " w" + std::to_string(a.penWidth) +
                   (a.fillPattern == Attributes::filled ? " filled" : " hollow") +
                   (a.drawOperation == Attributes::fillAndFrame ? " fill-and-frame" : " other");
        case IDrawnGraphic::string:
            return text(g.text, g.from, a.penColor);
    }
    // Reached for a kind the switch does not name; such a graphic then appears in the list as a
    // text that matches no expectation.
    return "?";
}

// googletest builds a new fixture for each test, so the ChartTable base gives an empty table,
// chart type 0 and the span January to December before each test body. Expected values come from
// layout(), grid() and label(), which reckon the layout apart from the class under test and share
// only its text measuring and its colours.
class ChartGraphicTest : public UiTest, public ChartTable {
  protected:
    // Draws the chart for a canvas of `size` as the chart window sets it up.
    std::vector<IDrawnGraphic> draw(ISize size) {
        // Area and default attributes have to stand before drawOn(). After the call the figures
        // found while drawing, such as axisStep and plotLeft, stay in graphic, which is why tests
        // read them only after a draw.
        graphic.setArea(IRectangle{0, 0, size.width, size.height});
        graphic.setGraphicBundle(IGraphicBundle()
                                     .setPenColor(ChartGraphic::kBlack)
                                     .setFillColor(ChartGraphic::kWhite)
                                     .setFillPattern(Attributes::filled));
        IGraphicContext context(size);
        graphic.drawOn(context);
        return context.takeDrawn();
    }
    std::vector<std::string> drawn(ISize size) {
        std::vector<std::string> out;
        for (const IDrawnGraphic& g : draw(size)) out.push_back(describe(g));
        return out;
    }
    // The lines of one colour, in drawing order.
    std::vector<std::string> linesIn(ISize size, IColor color) {
        // Draws the chart anew and keeps the lines by pen colour alone. Grid lines are black and
        // the zero line pale grey, so asking for green, dark red or blue gives just the curves.
        // Width and line type are not part of the result.
        std::vector<std::string> out;
        for (const IDrawnGraphic& g : draw(size))
            if (g.kind == IDrawnGraphic::line && g.attributes.penColor == color)
                out.push_back(point(g.from) + " " + point(g.to));
        return out;
    }

    // Measured by the chart's own function, so that the expected margins follow the font in use
    // instead of fixed pixel numbers.
    static int width(const char* cp850) { return ChartGraphic::textWidth(IString(cp850)); }
    static int height() { return ChartGraphic::textHeight(IString()); }
    // The month number, 1 to 12, is the index into monthNames itself; the label is the first three
    // characters of the name.
    static IString month(int m) { return IString(monthNames[m]).subString(1, 3); }

    // The plot frame, grid and month labels the layout rules give for the
    // largest month label `widest`, a canvas of `size` and the chart span.
    struct Layout {
        int left, right, bottom, top, monthStep, valueStep, frameRight, frameTop;
    };
    // Reckons with y growing upwards, as the chart does. `months` must be at least 2, because the
    // width is divided by the gaps between months. Both steps are whole pixels, so the frame may
    // end short of the right and top limits: with 12 months, a width of 540 gives steps of 49 and
    // a frame 539 wide.
    static Layout layout(const char* widest, ISize size, int months) {
        Layout l{};
        l.left = width(widest) + 10;
        l.right = size.width - 15;
        l.bottom = height() + 10;
        l.top = size.height - 10;
        l.monthStep = (l.right - l.left) / (months - 1);
        l.valueStep = (l.top - l.bottom) / 8;
        l.frameRight = l.left + (months - 1) * l.monthStep;
        l.frameTop = l.bottom + 8 * l.valueStep;
        return l;
    }
    // Lists the graphics in drawing order: frame, vertical lines, month labels, horizontal lines.
    // The comparisons are by position, so a changed drawing order fails even if the picture would
    // look alike.
    static std::vector<std::string> grid(const Layout& l, int first, int last) {
        using G = ChartGraphic;
        std::vector<std::string> out;
        out.push_back("rect " + point({l.left, l.bottom}) + " " +
                      point({l.frameRight, l.frameTop}) +
                      " pen #000000 fill #ffffff w3 filled fill-and-frame");
        // The first and the last month lie on the frame's own edges and get no line. January to
        // December gives ten lines, January to February none.
        for (int i = 1; i < last - first; ++i) {
            const int x = l.left + i * l.monthStep;
            out.push_back(
                line({x, l.bottom}, {x, l.frameTop}, G::kBlack, 1, Attributes::shortDash));
        }
        for (int m = first; m <= last; ++m) {
            // Half the text width is taken off so that the label is centred on its month's grid
            // line.
            const int x =
                l.left + (m - first) * l.monthStep - ChartGraphic::textWidth(month(m)) / 2;
            // The distance of 20 below the plot also serves other tests, which tell month labels
            // from axis labels by this height alone.
            out.push_back(text(month(m), {x, l.bottom - 20}, G::kDarkBlue));
        }
        // Eight lines for eight axis steps; the last one lies on the frame's top edge, while the
        // bottom edge has none.
        for (int i = 1; i <= 8; ++i) {
            const int y = l.bottom + i * l.valueStep;
            out.push_back(
                line({l.left, y}, {l.frameRight, y}, G::kBlack, 1, Attributes::shortDash));
        }
        return out;
    }
    // The label's own width is subtracted, so the text ends at the plot's left edge whatever its
    // length. A quarter of the text height brings it level with its grid line. `i` counts axis
    // steps from the bottom, 0 to 8.
    static std::string label(const Layout& l, int i, const char* value, IColor color) {
        return text(value, {l.left - width(value), l.bottom + i * l.valueStep - height() / 4},
                    color);
    }

    ChartGraphic graphic;
};

TEST_F(ChartGraphicTest, EmptyTableIncomeExpense) {
    const ISize size{600, 400};
    const Layout l = layout("0.00", size, 12);
    std::vector<std::string> expected = grid(l, 1, 12);
    const char* labels[] = {"0.00",  "10.00", "20.00", "30.00", "40.00",
                            "50.00", "60.00", "70.00", "80.00"};
    // Eight steps need nine labels, the first on the bottom edge: step 10 times 8 gives the top of
    // 80 that is checked below.
    for (int i = 0; i <= 8; ++i)
        expected.push_back(label(l, i, labels[i], ChartGraphic::kDarkBlue));
    // Each line is a mark of no length at January on the bottom edge; no line
    // leaves a point on the bottom edge.
    expected.push_back(line({l.left, l.bottom}, {l.left, l.bottom}, ChartGraphic::kDarkGreen, 5,
                            Attributes::solid));
    expected.push_back(
        line({l.left, l.bottom}, {l.left, l.bottom}, ChartGraphic::kDarkRed, 5, Attributes::solid));
    EXPECT_EQ(drawn(size), expected);
    EXPECT_EQ(graphic.axisStep, 10);
    EXPECT_EQ(graphic.axisTop, 80.0f);
}

TEST_F(ChartGraphicTest, EmptyTableAsset) {
    chartType = 1;
    const ISize size{600, 400};
    const Layout l = layout("0.00", size, 12);
    std::vector<std::string> expected = grid(l, 1, 12);
    const char* labels[] = {"-80.00", "-60.00", "-40.00", "-20.00", "0.00",
                            "20.00",  "40.00",  "60.00",  "80.00"};
    for (int i = 0; i <= 8; ++i) {
        expected.push_back(
            label(l, i, labels[i], i < 4 ? ChartGraphic::kDarkRed : ChartGraphic::kDarkBlue));
        // The asset axis runs from -80 to 80 in steps of 20, so the fifth label is zero. The zero
        // line comes right after that label and before the next, so it has to be added inside this
        // loop.
        if (i == 4)
            expected.push_back(line({l.left, l.bottom + 4 * l.valueStep},
                                    {l.frameRight, l.bottom + 4 * l.valueStep},
                                    ChartGraphic::kPaleGrey, 2, Attributes::shortDash));
    }
    // The three lines flat on the zero line, the balance drawn last.
    const int zero = l.bottom + (l.top - l.bottom) / 2;
    // Zero is half the plot height, not four grid steps, and the two can differ by rounding. A
    // plot 365 high gives 182 for the half but 4 * 45 = 180 for the grid line, so the curves need
    // not lie exactly on the grey line.
    for (IColor color : {ChartGraphic::kDarkGreen, ChartGraphic::kDarkRed, ChartGraphic::kBlue}) {
        // Each curve opens with a mark of no length at its first month, followed by eleven
        // segments. Zero lies in the middle of this plot rather than on its bottom edge, so here
        // an empty month is also left by a line.
        expected.push_back(line({l.left, zero}, {l.left, zero}, color, 5, Attributes::solid));
        for (int m = 2; m <= 12; ++m)
            expected.push_back(line({l.left + (m - 2) * l.monthStep, zero},
                                    {l.left + (m - 1) * l.monthStep, zero}, color, 5,
                                    Attributes::solid));
    }
    EXPECT_EQ(drawn(size), expected);
    EXPECT_EQ(graphic.axisStep, 20);
    EXPECT_EQ(graphic.axisTop, 80.0f);
}

// The worked example's amounts: a largest month of 1234.56 gives the axis
// 0 to 1600, and 800 lies halfway up the plot.
TEST_F(ChartGraphicTest, IncomeAndExpenseLinesOfATable) {
    // Positive amounts count as income and negative ones as expense, so row 1 and rows 2 and 3
    // feed separate curves. March's zero income and April's zero expense put both curves on the
    // bottom edge once.
    putMonths(1, {1234.56f, 800, 0, 400});
    putMonths(2, {-800, -100, -50.5f, 0});
    put(3, 1, -100);  // January's expense: 900
    chartLastMonth = 4;
    const ISize size{500, 300};
    const Layout l = layout("1234.56", size, 4);
    const int h = l.top - l.bottom;
    // Heights are cut to whole pixels, not rounded. With a plot 255 high, 800 of 1600 gives 127.
    const auto y = [&](double amount) { return l.bottom + static_cast<int>(h * amount / 1600); };
    const auto x = [&](int m) { return l.left + (m - 1) * l.monthStep; };
    const std::vector<std::string> income = {
        point({x(1), y(1234.56)}) + " " + point({x(1), y(1234.56)}),
        point({x(1), y(1234.56)}) + " " + point({x(2), y(800)}),
        point({x(2), y(800)}) + " " + point({x(3), l.bottom}),
        // March is on the bottom edge: nothing leaves it.
    };
    EXPECT_EQ(linesIn(size, ChartGraphic::kDarkGreen), income);
    const std::vector<std::string> expense = {
        point({x(1), y(900)}) + " " + point({x(1), y(900)}),
        point({x(1), y(900)}) + " " + point({x(2), y(100)}),
        point({x(2), y(100)}) + " " + point({x(3), y(50.5)}),
        point({x(3), y(50.5)}) + " " + point({x(4), l.bottom}),
    };
    EXPECT_EQ(linesIn(size, ChartGraphic::kDarkRed), expense);
    // The axis top of 1600 divided by eight steps.
    EXPECT_EQ(graphic.axisStep, 200);
    // The left margin is sized by the largest month value's label.
    EXPECT_EQ(graphic.plotLeft, width("1234.56") + 10);
}

// A zero month lies on the bottom edge. The line from January runs down to February, none leads
// from February to March, and the curve starts again at March's height.
TEST_F(ChartGraphicTest, AMonthWithNothingIsReachedButNotLeft) {
    putMonths(1, {100, 0, 100, 0});
    chartLastMonth = 4;
    const ISize size{400, 300};
    const Layout l = layout("100.00", size, 4);
    // A largest month of 100 gives an axis top of 400, so 100 lies a quarter of the way up.
    const int top100 = l.bottom + static_cast<int>((l.top - l.bottom) * 100.0 / 400);
    const auto x = [&](int m) { return l.left + (m - 1) * l.monthStep; };
    EXPECT_EQ(linesIn(size, ChartGraphic::kDarkGreen),
              (std::vector<std::string>{
                  point({x(1), top100}) + " " + point({x(1), top100}),
                  point({x(1), top100}) + " " + point({x(2), l.bottom}),
                  point({x(3), top100}) + " " + point({x(4), l.bottom}),
              }));
}

TEST_F(ChartGraphicTest, BalanceStartsAtTheFirstMonthAndIsDrawnLastInBlue) {
    chartType = 1;
    chartFirstMonth = 2;
    chartLastMonth = 4;
    // Rows 1 and 100 get the same amounts because row 100 holds the month sums. January's 500 lies
    // before the span and must not enter the balance: it runs 300, then 300 - 200 = 100, then 100
    // + 100 = 200.
    putMonths(1, {500, 300, -200, 100});
    putMonths(100, {500, 300, -200, 100});
    const ISize size{400, 300};
    const std::vector<IDrawnGraphic> drawing = draw(size);
    ASSERT_FALSE(drawing.empty());
    const Layout l = layout("300.00", size, 3);
    const int half = (l.top - l.bottom) / 2;
    const int zero = l.bottom + half;
    // Axis -400 to 400 (step 50 doubled); balances 300, 100, 200.
    EXPECT_EQ(graphic.axisStep, 100);
    EXPECT_EQ(graphic.axisTop, 400.0f);
    // The value is turned into percent of the axis first and then into pixels: 300 of 400 is 75
    // percent, so the point lies three quarters of `half` above zero.
    const auto above = [&](double v) {
        return zero + static_cast<int>(half * (v * 100 / 400) / 100);
    };
    // The span starts in February, so month 2 stands at the plot's left edge.
    const auto x = [&](int m) { return l.left + (m - 2) * l.monthStep; };
    EXPECT_EQ(linesIn(size, ChartGraphic::kBlue),
              (std::vector<std::string>{
                  point({x(2), above(300)}) + " " + point({x(2), above(300)}),
                  point({x(2), above(300)}) + " " + point({x(3), above(100)}),
                  point({x(3), above(100)}) + " " + point({x(4), above(200)}),
              }));
    // What is drawn last covers what lies below it, so the balance stays visible where the curves
    // cross.
    EXPECT_EQ(drawing.back().attributes.penColor, ChartGraphic::kBlue);
    EXPECT_EQ(drawing.back().attributes.penWidth, 5);
}

TEST_F(ChartGraphicTest, TwoMonthsHaveNoVerticalGridLineAndLabelsOnTheFrameEdges) {
    chartLastMonth = 2;
    const ISize size{300, 200};
    const Layout l = layout("0.00", size, 2);
    const std::vector<std::string> all = drawn(size);
    const std::vector<std::string> head = grid(l, 1, 2);
    // The range below ends head.size() entries after begin(); a shorter drawing must stop the test
    // here, or it would read past the end.
    ASSERT_GE(all.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + head.size()), head);
    // With no vertical line between them, the two month labels follow the frame directly, at
    // places 1 and 2 of the list.
    EXPECT_EQ(head[1],
              text("Jan", {l.left - width("Jan") / 2, l.bottom - 20}, ChartGraphic::kDarkBlue));
    EXPECT_EQ(head[2], text("Feb", {l.frameRight - width("Feb") / 2, l.bottom - 20},
                            ChartGraphic::kDarkBlue));
}

TEST_F(ChartGraphicTest, ALargerCanvasMovesOnlyTheRightAndTopEdges) {
    putMonths(5, {10, 250, -399});
    draw(ISize{400, 300});
    // A copy by value, taken between the two draws; the second draw overwrites the figures in
    // graphic.
    const ChartFigures small = graphic;
    draw(ISize{1200, 900});
    EXPECT_EQ(graphic.plotLeft, small.plotLeft);
    EXPECT_EQ(graphic.plotBottom, small.plotBottom);
    // The limits are the canvas width less 15 and the height less 10: 1200 gives 1185 and 900
    // gives 890, while the smaller canvas gave 385 and 290.
    EXPECT_EQ(graphic.plotRight, 1185);
    EXPECT_EQ(graphic.plotTop, 890);
    EXPECT_EQ(small.plotRight, 385);
    EXPECT_EQ(small.plotTop, 290);
    EXPECT_EQ(graphic.axisStep, small.axisStep);
    EXPECT_EQ(graphic.axisTop, small.axisTop);
}

// The balance of the year: 1100 to 2200 a month, so that the axis
// ends at 4000 and the balance passes it in April. Each segment keeps its
// slope and ends at the frame; the months beyond it draw nothing, instead of
// a line along the frame's edge. The same below the plot for debts.
TEST_F(ChartGraphicTest, ABalanceBeyondTheAxisLeavesThePlotAtItsSlope) {
    chartType = 1;
    const ISize size{600, 400};
    for (float sign : {1.0f, -1.0f}) {
        SCOPED_TRACE(sign > 0 ? "savings" : "debts");
        float amount = 1100;
        // January is 1100 and December 2200, so the balance runs 1100, 2300, 3600, 5000. The
        // second pass overwrites all twelve months of both rows, and nothing of the savings is
        // left among the debts.
        for (int m = 1; m <= 12; ++m, amount += 100) {
            put(1, m, sign * amount);
            put(100, m, sign * amount);
        }
        const std::vector<std::string> blue = linesIn(size, ChartGraphic::kBlue);
        ASSERT_EQ(graphic.axisTop, 4000.0f);
        // The same label sizes the margin for the debts: the width is that of the amount without
        // its minus sign.
        const Layout l = layout("2200.00", size, 12);
        const int half = (l.top - l.bottom) / 2;
        const int zero = l.bottom + half;
        // As the mapping reckons: the share of the axis as a float, the
        // pixels truncated.
        const auto at = [&](double balance) {
            const float f = static_cast<float>(balance * 100.0 / 4000.0);
            return zero + sign * std::trunc(half * static_cast<double>(f) / 100.0);
        };
        const auto y = [&](double balance) { return static_cast<int>(at(balance)); };
        const auto x = [&](int m) { return l.left + (m - 1) * l.monthStep; };
        // From March's 3600 to April's 5000, up to the frame's edge.
        const int edge = sign > 0 ? l.frameTop : l.bottom;
        // The crossing is found by proportion between the two months. 3600 is 90 percent of the
        // axis and 5000 is 125, so the edge is reached after about 10 of 35 parts, two sevenths of
        // a month's width. For debts both differences are negative and the quotient stays
        // positive.
        const int crossing =
            x(3) +
            static_cast<int>(std::lround(l.monthStep * (edge - at(3600)) / (at(5000) - at(3600))));
        EXPECT_EQ(blue, (std::vector<std::string>{
                            point({x(1), y(1100)}) + " " + point({x(1), y(1100)}),
                            point({x(1), y(1100)}) + " " + point({x(2), y(2300)}),
                            point({x(2), y(2300)}) + " " + point({x(3), y(3600)}),
                            point({x(3), y(3600)}) + " " + point({crossing, edge}),
                        }));
        // Guards the reckoning itself: a crossing on either month's line would mean that the edge
        // was not passed between them.
        EXPECT_GT(crossing, x(3));
        EXPECT_LT(crossing, x(4));
    }
}

// A month sum far beyond the largest axis: the lines to it and from it are
// all but upright where they cross the plot, not slopes to a point on the
// edge.
TEST_F(ChartGraphicTest, IncomeBeyondTheLargestAxisLeavesThePlotAtItsSlope) {
    // 3e38 is close to the largest float. Beside it January's 1e9 and March's 2e9 hardly count, so
    // both segments cross the plot within less than half a pixel of their own month's line.
    putMonths(1, {1e9f, 3e38f, 2e9f});
    chartLastMonth = 3;
    const ISize size{500, 300};
    const std::vector<std::string> green = linesIn(size, ChartGraphic::kDarkGreen);
    ASSERT_EQ(graphic.axisTop, 8e9f);
    // The margin follows the axis top's label here, not the far longer text of 3e38.
    const Layout l = layout("8000000000.00", size, 3);
    const int h = l.top - l.bottom;
    const auto y = [&](double amount) { return l.bottom + static_cast<int>(h * amount / 8e9); };
    const auto x = [&](int m) { return l.left + (m - 1) * l.monthStep; };
    EXPECT_EQ(green, (std::vector<std::string>{
                         point({x(1), y(1e9)}) + " " + point({x(1), y(1e9)}),
                         point({x(1), y(1e9)}) + " " + point({x(1), l.frameTop}),
                         point({x(3), l.frameTop}) + " " + point({x(3), y(2e9)}),
                     }));
}

// Lines of any amounts, huge and infinite month sums among them, lie within
// the frame in both charts, whatever the canvas.
TEST_F(ChartGraphicTest, LinesStayWithinTheFrameForAnyAmountAndSize) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    putMonths(1, {3e38f, 3e38f, 5, -3e38f});
    putMonths(2, {3e38f, -7, 8e9f, -3e38f});  // February's income is infinite
    // The sums row need not match the rows above it: it is filled by hand to bring minus infinity
    // and a NaN into the balance.
    putMonths(100, {3e38f, 3e38f, -kInf, 1e30f, std::numeric_limits<float>::quiet_NaN()});
    for (int type : {0, 1}) {
        chartType = type;
        for (ISize size : {ISize{600, 400}, ISize{1920, 1080}, ISize{120, 90}, ISize{3000, 64}}) {
            SCOPED_TRACE(std::to_string(type) + " " + std::to_string(size.width));
            const std::vector<IDrawnGraphic> drawing = draw(size);
            ASSERT_FALSE(drawing.empty());
            const IDrawnGraphic& frame = drawing.front();
            ASSERT_EQ(frame.kind, IDrawnGraphic::rectangle);
            int lines = 0;
            for (const IDrawnGraphic& g : drawing) {
                if (g.kind != IDrawnGraphic::line || g.attributes.penWidth != 5) continue;
                ++lines;
                for (IPoint p : {g.from, g.to}) {
                    EXPECT_GE(p.y, frame.from.y);
                    EXPECT_LE(p.y, frame.to.y);
                    EXPECT_GE(p.x, frame.from.x);
                    EXPECT_LE(p.x, frame.to.x);
                }
            }
            // Without this count the loop above would also pass if no curve were drawn.
            EXPECT_GT(lines, 0);
        }
    }
    // The last pass drew the asset chart, whose step is twice that of the income chart because its
    // eight steps cover both signs.
    EXPECT_EQ(graphic.axisStep, 2 * ChartFigures::kLargestStep);
}

// Two rows of 3e38 make March's income, or expense, infinite: the margin is
// sized by the axis top's label, and every axis label stands whole on the
// canvas.
TEST_F(ChartGraphicTest, AnInfiniteMonthSumLeavesTheAxisLabelsReadable) {
    for (float sign : {1.0f, -1.0f}) {
        put(1, 3, sign * 3e38f);
        put(2, 3, sign * 3e38f);
        for (int type : {0, 1}) {
            chartType = type;
            SCOPED_TRACE(std::to_string(sign) + " chart " + std::to_string(type));
            int labels = 0;
            for (const IDrawnGraphic& g : draw(ISize{600, 400})) {
                // The range of the loop is drawn once before the first pass, so plotBottom already
                // belongs to this drawing.
                if (g.kind != IDrawnGraphic::string || g.from.y == graphic.plotBottom - 20)
                    continue;  // the month labels
                ++labels;
                EXPECT_GE(g.from.x, 0) << g.text.toUtf8();
                // Each axis label has to end exactly at the plot's left edge, so a margin too
                // narrow for the text would show as a negative x above.
                EXPECT_EQ(g.from.x + width(g.text.bytes().c_str()), graphic.plotLeft);
            }
            EXPECT_EQ(labels, 9);
            EXPECT_EQ(graphic.plotLeft, width("8000000000.00") + 10);
        }
    }
}

TEST_F(ChartGraphicTest, NothingIsDrawnWithoutRoomOrWithoutASpan) {
    putMonths(1, {10, 20, 30});
    // The last two sizes fail in one direction only: at height 30 the top limit is 20, and at
    // width 40 the right limit is 25, which leaves no plot beside the labels.
    for (ISize size : {ISize{0, 0}, ISize{10, 10}, ISize{600, 30}, ISize{40, 400}})
        EXPECT_TRUE(draw(size).empty()) << size.width << "x" << size.height;
    // The counter-check: the same table and span do draw on a large enough canvas, so the empty
    // results come from the size.
    EXPECT_FALSE(draw(ISize{600, 400}).empty());
    // A span no chart can show, as a profile might hold it.
    for (auto [first, last] : {std::pair{5, 5}, {7, 3}, {0, 12}, {1, 13}}) {
        chartFirstMonth = first;
        chartLastMonth = last;
        EXPECT_TRUE(draw(ISize{600, 400}).empty()) << first << "-" << last;
    }
}

}  // namespace
