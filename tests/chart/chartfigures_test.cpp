#include "chart/chartfigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/chart/chartfixture.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class ChartFiguresTest : public ::testing::Test, public ChartTable {
  protected:
    // The figures of the current settings, as a drawing takes them.
    static ChartFigures taken() {
        ChartFigures f;
        f.takeSettings();
        return f;
    }
};

// The largest month sum of the span, and the axis each chart makes of it.
struct AxisCase {
    float largest;
    std::int32_t step;  // income/expense chart
    float top;
    std::int32_t assetStep;
    float assetTop;
};

void PrintTo(const AxisCase& c, std::ostream* out) {
    *out << "largest " << c.largest;
}

class AxisTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisTest, StepAndTopOfBothCharts) {
    const AxisCase& c = GetParam();
    for (bool incomeIsLarger : {true, false}) {
        ChartFigures f;
        f.maxIncome = incomeIsLarger ? c.largest : c.largest / 2;
        f.maxExpense = incomeIsLarger ? c.largest / 3 : c.largest;
        f.setIncomeExpenseAxis();
        EXPECT_EQ(f.axisStep, c.step);
        EXPECT_EQ(f.axisTop, c.top);
        f.setAssetAxis();
        EXPECT_EQ(f.axisStep, c.assetStep);
        EXPECT_EQ(f.axisTop, c.assetTop);
    }
}

// r = largest / 8 must lie below the step: a sum of exactly 8 times a step
// takes the next one.
const AxisCase kAxes[] = {
    {0.0f, 10, 80, 20, 80},
    {79.99f, 10, 80, 20, 80},
    {80.0f, 50, 400, 100, 400},
    {399.99f, 50, 400, 100, 400},
    {400.0f, 100, 800, 200, 800},
    {1234.56f, 200, 1600, 400, 1600},
    {799999.94f, 100000, 800000, 200000, 800000},
    // Beyond the list the steps go on in its pattern.
    {800000.0f, 125000, 1000000, 250000, 1000000},
    {1000000.0f, 150000, 1200000, 300000, 1200000},
    {1200000.0f, 200000, 1600000, 400000, 1600000},
    {1600000.0f, 250000, 2000000, 500000, 2000000},
    {2000000.0f, 500000, 4000000, 1000000, 4000000},
    {4000000.0f, 750000, 6000000, 1500000, 6000000},
    {6000000.0f, 1000000, 8000000, 2000000, 8000000},
    {8000000.0f, 1250000, 10000000, 2500000, 10000000},
    {7.9e9f, 1000000000, 8e9f, 2000000000, 8e9f},
    // The largest step holds whatever is larger; such sums lie beyond the
    // axis and are drawn on its edge.
    {8e9f, 1000000000, 8e9f, 2000000000, 8e9f},
    {3e38f, 1000000000, 8e9f, 2000000000, 8e9f},
    {kInf, 1000000000, 8e9f, 2000000000, 8e9f},
};
INSTANTIATE_TEST_SUITE_P(Largest, AxisTest, ::testing::ValuesIn(kAxes));

// Every threshold from both sides: just below 8 times it gives it, 8 times
// it gives the next.
TEST(NiceStep, EachThresholdIsTakenJustBelowItAndLeftAtIt) {
    const std::vector<double> steps = {
        10,     50,     100,    150,    200,    250,    500,    750,     1000,   1250,  1500,
        2000,   2500,   5000,   7500,   10000,  12500,  15000,  20000,   25000,  50000, 75000,
        100000, 125000, 150000, 200000, 250000, 500000, 750000, 1000000, 1.25e6, 1.5e6, 2e6,
        2.5e6,  5e6,    7.5e6,  1e7,    1.25e7, 1.5e7,  2e7,    2.5e7,   5e7,    7.5e7, 1e8,
        1.25e8, 1.5e8,  2e8,    2.5e8,  5e8,    7.5e8,  1e9};
    ChartFigures f;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const float atStep = static_cast<float>(8 * steps[i]);
        f.axisTop = std::nextafter(atStep, 0.0f);
        EXPECT_EQ(f.niceStep(), steps[i]) << "just below 8 x " << steps[i];
        f.axisTop = atStep;
        EXPECT_EQ(f.niceStep(), i + 1 < steps.size() ? steps[i + 1] : 1e9) << "at 8 x " << steps[i];
    }
}

TEST_F(ChartFiguresTest, MonthSumsAddInSinglePrecisionInRowOrder) {
    // Twenty-five amounts of 3.20 make less than 80 in single precision, so
    // the axis stays at 80 with the month just under its top.
    for (int r = 1; r <= 25; ++r) put(r, 2, 3.2f);
    // 16777216 + 1 + 1 stays 16777216 when each partial sum is a float.
    put(1, 5, 16777216.0f);
    put(2, 5, 1.0f);
    put(3, 5, 1.0f);
    put(1, 6, -16777216.0f);
    put(2, 6, -1.0f);
    put(3, 6, -1.0f);
    ChartFigures f = taken();
    EXPECT_LT(f.monthIncome(2), 80.0f);
    EXPECT_GT(f.monthIncome(2), 79.99f);
    EXPECT_EQ(f.monthIncome(5), 16777216.0f);
    EXPECT_EQ(f.monthExpense(6), 16777216.0f);
    chartLastMonth = 4;
    f = taken();
    f.setIncomeExpenseAxis();
    EXPECT_EQ(f.axisStep, 10);
    EXPECT_EQ(f.axisTop, 80.0f);
}

struct MonthCase {
    const char* what;
    std::vector<float> amounts;  // rows 1, 2, ... of one month
    float income;
    float expense;
};

class MonthSumTest : public ::testing::TestWithParam<MonthCase>, public ChartTable {};

TEST_P(MonthSumTest, IncomeAndExpenseOfTheMonth) {
    const MonthCase& c = GetParam();
    int row = 1;
    for (float amount : c.amounts) put(row++, 7, amount);
    ChartFigures f;
    EXPECT_EQ(f.monthIncome(7), c.income);
    EXPECT_EQ(f.monthExpense(7), c.expense);
    EXPECT_EQ(f.monthIncome(6), 0.0f);
    EXPECT_EQ(f.monthExpense(8), 0.0f);
}

const MonthCase kMonths[] = {
    {"empty", {}, 0, 0},
    {"mixed", {100, -40, 0, 25.5f, -0.5f}, 125.5f, 40.5f},
    {"only expenses", {-10, -20, -30}, 0, 60},
    {"only income", {1, 2, 3}, 6, 0},
    {"zero and negative zero", {0.0f, -0.0f}, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Amounts, MonthSumTest, ::testing::ValuesIn(kMonths), [](const auto& info) {
    std::string name = info.param.what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST_F(ChartFiguresTest, RowNinetyNineCountsAndTheSumsRowNever) {
    put(99, 3, 7.0f);
    put(100, 3, 5000.0f);
    put(100, 4, -5000.0f);
    ChartFigures f;
    EXPECT_EQ(f.monthIncome(3), 7.0f);
    EXPECT_EQ(f.monthExpense(4), 0.0f);
    EXPECT_EQ(f.cellAmount(100, 3), 5000.0f);
}

TEST_F(ChartFiguresTest, CellAmountOfMonthThirteenIsTheRowTotal) {
    RowRecord record = rows.elementAtPosition(4);
    record.total = 12.5f;
    record.monthAt(12) = 3.0f;
    rows.replaceAtPosition(4, record);
    ChartFigures f;
    EXPECT_EQ(f.cellAmount(4, 13), 12.5f);
    EXPECT_EQ(f.cellAmount(4, 12), 3.0f);
}

struct SpanCase {
    int first, last;
    float highestIncome, highestExpense;
    std::uint16_t monthDivisions;
};

class SpanTest : public ::testing::TestWithParam<SpanCase>, public ChartTable {};

// Income 100 x month and expense 50 x (13 - month) in every month.
TEST_P(SpanTest, HighestValuesComeFromTheSpanOnly) {
    const SpanCase& c = GetParam();
    for (int m = 1; m <= 12; ++m) {
        put(1, m, 100.0f * m);
        put(2, m, -50.0f * (13 - m));
    }
    chartFirstMonth = c.first;
    chartLastMonth = c.last;
    const ChartFigures f = [] {
        ChartFigures taken;
        taken.takeSettings();
        return taken;
    }();
    EXPECT_EQ(f.firstMonth, c.first);
    EXPECT_EQ(f.lastMonth, c.last);
    EXPECT_EQ(f.monthDivisions, c.monthDivisions);
    EXPECT_EQ(f.valueDivisions, 8);
    EXPECT_EQ(f.maxIncome, c.highestIncome);
    EXPECT_EQ(f.maxExpense, c.highestExpense);
}

const SpanCase kSpans[] = {
    {1, 12, 1200, 600, 11},
    {1, 2, 200, 600, 1},
    {3, 10, 1000, 500, 7},
    {11, 12, 1200, 100, 1},
};
INSTANTIATE_TEST_SUITE_P(Spans, SpanTest, ::testing::ValuesIn(kSpans));

TEST_F(ChartFiguresTest, ASpanOutsideTheYearReadsNoMonth) {
    putMonths(1, {100, -100, 100});
    for (auto [first, last] : {std::pair{0, 12}, {1, 13}, {-5, 3}, {9, 40}, {6, 6}}) {
        chartFirstMonth = first;
        chartLastMonth = last;
        const ChartFigures f = taken();
        EXPECT_EQ(f.maxIncome, 0.0f) << first << "-" << last;
        EXPECT_EQ(f.maxExpense, 0.0f) << first << "-" << last;
    }
}

TEST_F(ChartFiguresTest, AnEmptySpanHasNoHighestValues) {
    putMonths(1, {100, -100, 100});
    ChartFigures f;
    f.firstMonth = 3;
    f.lastMonth = 2;
    EXPECT_EQ(f.highestIncome(), 0.0f);
    EXPECT_EQ(f.highestExpense(), 0.0f);
}

TEST_F(ChartFiguresTest, BalanceRunsFromTheFirstMonthOverTheSumsRowAsStored) {
    // Row 100 is read as it is, not recomputed from the rows above it.
    putMonths(100, {1000, 16777216.0f, 1, 1, -50});
    putMonths(1, {5, 5, 5, 5, 5, 5});
    chartFirstMonth = 2;
    chartLastMonth = 6;
    const ChartFigures f = taken();
    EXPECT_EQ(f.balance(2), 16777216.0f);
    // Each partial sum is a float: the two ones are lost one at a time.
    EXPECT_EQ(f.balance(4), 16777216.0f);
    EXPECT_EQ(f.balance(5), 16777166.0f);
    EXPECT_EQ(f.balance(6), 16777166.0f);
}

struct LabelCase {
    double value;
    const char* label;
};

TEST(ValueLabel, TwoDecimalsAPointAndNoGrouping) {
    const LabelCase cases[] = {
        {0, "0.00"},
        {250, "250.00"},
        {-1600, "-1600.00"},
        {1234.565, "1234.56"},  // the float of 1234.565 lies below it
        {8e9, "8000000000.00"},
        {-0.001, "-0.00"},
        {1e6, "1000000.00"},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(ChartFigures::valueLabel(c.value).bytes(), c.label) << c.value;
}

// The plot of the worked example: plotBottom 26, plotTop 390, the axis of a
// largest month sum of 1234.56.
struct MappingCase {
    float amount;
    double y, above, below, balance;
};

void PrintTo(const MappingCase& c, std::ostream* out) {
    *out << "amount " << c.amount;
}

class MappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(MappingTest, AmountToY) {
    const MappingCase& c = GetParam();
    ChartFigures f;
    f.plotBottom = 26;
    f.plotTop = 390;
    f.maxIncome = 1234.56f;
    f.setIncomeExpenseAxis();
    ASSERT_EQ(f.axisTop, 1600.0f);
    EXPECT_EQ(f.valueToY(c.amount), c.y);
    f.setAssetAxis();
    ASSERT_EQ(f.axisTop, 1600.0f);
    EXPECT_EQ(f.valueToYAbove(c.amount), c.above);
    EXPECT_EQ(f.valueToYBelow(c.amount), c.below);
    EXPECT_EQ(f.balanceToY(c.amount), c.balance);
}

const MappingCase kMappings[] = {
    {800, 208, 299, 117, 299},
    {-800, 26, 208, 208, 117},
    {0, 26, 208, 208, 208},
    {1600, 390, 390, 26, 390},
    {1599.99f, 389, 389, 27, 389},
    {1, 26, 208, 208, 208},  // 364 x 0.0625 / 100 is 0.2275: truncated
    {5, 27, 208, 208, 208},
    // Beyond the axis: beyond the plot's edges, as far as the amount is.
    {2400, 572, 481, -65, 481},
    {3200, 754, 572, -156, 572},
    {-3200, 26, 208, 208, -156},
    // Infinite: on the edge it points to; no number: on the bottom edge or
    // the zero line.
    {kInf, 390, 390, 26, 390},
    {-kInf, 26, 208, 208, 26},
    {kNaN, 26, 208, 208, 208},
};
INSTANTIATE_TEST_SUITE_P(WorkedExample, MappingTest, ::testing::ValuesIn(kMappings));

// However far beyond the axis an amount lies, its distance from the zero of
// each chart keeps its share of the axis, for the smallest axis and the
// worked example's, up to the largest float.
TEST(Mapping, AHugeAmountLiesAsFarBeyondTheAxisAsItIs) {
    for (float largest : {0.0f, 1234.56f}) {
        ChartFigures f;
        f.plotBottom = 26;
        f.plotTop = 390;
        f.maxIncome = largest;
        f.setIncomeExpenseAxis();
        const double top = f.axisTop;
        for (float amount : {1e6f, 3e20f, 3e38f, std::numeric_limits<float>::max()}) {
            SCOPED_TRACE(std::to_string(amount) + " on an axis to " + std::to_string(top));
            const double share = amount / top;
            EXPECT_NEAR((f.valueToY(amount) - 26) / 364, share, share * 1e-6);
            EXPECT_NEAR((f.valueToYAbove(amount) - 208) / 182, share, share * 1e-6);
            EXPECT_NEAR((208 - f.valueToYBelow(amount)) / 182, share, share * 1e-6);
            EXPECT_EQ(f.balanceToY(-amount), f.valueToYBelow(amount));
            EXPECT_EQ(f.valueToY(amount), std::trunc(f.valueToY(amount)));  // whole pixels
        }
    }
}

struct MarginCase {
    float income, expense, margin;
};

// The left margin is sized by the largest month value's label, or by the
// axis top's where the value lies beyond the axis.
TEST(MarginValue, TheLargestMonthValueOrTheAxisTopBeyondIt) {
    const MarginCase cases[] = {
        {0, 0, 0},           {1234.56f, 10, 1234.56f}, {5, 900, 900},
        {7.9e9f, 0, 7.9e9f}, {8e9f, 0, 8e9f},  // the axis top itself
        {3e38f, 0, 8e9f},    {kInf, 5, 8e9f},          {1, kInf, 8e9f},
    };
    for (const MarginCase& c : cases) {
        ChartFigures f;
        f.maxIncome = c.income;
        f.maxExpense = c.expense;
        EXPECT_EQ(f.marginValue(), c.margin) << c.income << " " << c.expense;
    }
}

TEST(ChartSpan, BothMonthsInTheYearAndTheFirstBeforeTheLast) {
    EXPECT_TRUE(IsChartSpan(1, 12));
    EXPECT_TRUE(IsChartSpan(1, 2));
    EXPECT_TRUE(IsChartSpan(11, 12));
    EXPECT_FALSE(IsChartSpan(5, 5));
    EXPECT_FALSE(IsChartSpan(6, 5));
    EXPECT_FALSE(IsChartSpan(0, 12));
    EXPECT_FALSE(IsChartSpan(1, 13));
    EXPECT_FALSE(IsChartSpan(-3, 4));
}

}  // namespace
