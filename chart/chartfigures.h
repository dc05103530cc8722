#pragma once

// The numbers behind the two charts, read afresh from the table in memory at
// every drawing: the month sums, the running balance, the value axis with its
// labels, and where an amount lies in the plot. Nothing here draws, and
// nothing is written back to the table.

#include <cstdint>

#include "platform/core/istring.h"

// Whether a first and a last month make a span the charts can show: both 1
// to 12, the first before the last.
bool IsChartSpan(int firstMonth, int lastMonth);

class ChartFigures {
  public:
    static constexpr std::uint16_t kValueDivisions = 8;
    // The axis step stops growing here: the asset chart doubles it, and the
    // doubled step must still fit axisStep. Month sums above eight times this
    // lie beyond the axis, and their lines leave the plot.
    static constexpr std::int32_t kLargestStep = 1'000'000'000;

    // The amount of table row `row` in `month` (1 to 12); month 13 gives the
    // row's total.
    float cellAmount(int row, int month) const;
    // The positive amounts of rows 1 to 99 in the month, and the negated
    // negative ones, summed in single precision in row order.
    float monthIncome(int month) const;
    float monthExpense(int month) const;
    // The largest month income and expense from firstMonth to lastMonth.
    float highestIncome() const;
    float highestExpense() const;
    // The sums row's amounts from firstMonth to `month`, in month order.
    float balance(int month) const;

    // The step between value grid lines for the axisTop it is called with.
    double niceStep() const;
    // An amount as the axis labels show it: "%.2f" of its float value.
    static IString valueLabel(double value);

    // Copies the chart settings of the application state (firstMonth,
    // lastMonth, monthDivisions, valueDivisions) and takes the highest
    // values of that span (maxIncome, maxExpense; 0 for a span outside the
    // year).
    void takeSettings();
    // The value axis of the income/expense chart (0 at the bottom) and of
    // the asset chart (0 in the middle), from maxIncome and maxExpense.
    void setIncomeExpenseAxis();
    void setAssetAxis();
    // The value at value grid line i (0 the bottom one) of each chart.
    double incomeExpenseAxisValue(int i) const;
    double assetAxisValue(int i) const;
    // The value whose label sizes the plot's left margin: the largest month
    // value, or the axis top when that lies beyond the axis (a month sum too
    // large for the largest step, or infinite), whose own label would be no
    // measure of the axis labels.
    float marginValue() const;

    // Where an amount lies, in whole pixels: between plotBottom and plotTop,
    // from the bottom in the income/expense chart and above and below the
    // zero line in the asset chart; beyond those edges for an amount beyond
    // the axis, as far as it is (further than an int reaches, hence a
    // double). An infinite amount lies on the edge it points to, one that is
    // no number on the bottom edge or the zero line.
    double valueToY(float amount) const;
    double valueToYAbove(float amount) const;
    double valueToYBelow(float amount) const;
    double balanceToY(float amount) const;

    // The plot's edges in canvas pixels (plotRight and plotTop: as far as the
    // plot may reach), set by the drawing.
    int plotLeft = 0;
    int plotRight = 0;
    int plotBottom = 0;
    int plotTop = 0;
    std::uint16_t monthDivisions = 0;
    std::uint16_t valueDivisions = kValueDivisions;
    std::uint16_t firstMonth = 1;
    std::uint16_t lastMonth = 12;
    float maxIncome = 0.0f;
    float maxExpense = 0.0f;
    float axisTop = 0.0f;
    std::int32_t axisStep = 0;
};
