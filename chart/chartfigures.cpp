/*
 * Turns table amounts into month sums, axis steps and y positions. takeSettings() comes first,
 * since it fills the span and the maxima; one of the two axis setters then derives axisStep and
 * axisTop from them, and only after that do the axis values and the valueToY family give
 * meaningful results. axisTop has two roles: the setters first store the largest month value there
 * as input for niceStep(), then overwrite it with the real top.
 */
#include "chart/chartfigures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/conversions.h"
#include "data/datastore.h"

namespace {

// Must stay in ascending order: niceStep() takes the first entry above its quotient.
constexpr double kSteps[] = {10,    50,    100,   150,   200,   250,   500,   750,
                             1000,  1250,  1500,  2000,  2500,  5000,  7500,  10000,
                             12500, 15000, 20000, 25000, 50000, 75000, 100000};

// Past the list the steps go on as they do from 1000: 1, 1.25, 1.5, 2, 2.5,
// 5 and 7.5 times a power of ten.
constexpr double kDecadeSteps[] = {1.25, 1.5, 2.0, 2.5, 5.0, 7.5, 10.0};

// amount * 100 / axisTop rounded to a float, where a float holds it.
double percentOf(float amount, float axisTop) {
    // Reckoned in double, since amount * 100 can exceed a float. After an axis setter axisTop is
    // at least 80 (eight steps of 10), so the divisor is not zero.
    const double percent = static_cast<double>(amount) * 100.0 / static_cast<double>(axisTop);
    return std::fabs(percent) <= std::numeric_limits<float>::max()
               ? static_cast<double>(static_cast<float>(percent))
               : percent;
}

// extent * f / 100 truncated toward zero; an infinite share is the whole
// extent.
double part(int extent, double f) {
    // Without this, infinity would pass through trunc, and an extent of 0 would give NaN.
    if (std::isinf(f)) return extent;
    return std::trunc(static_cast<double>(extent) * f / 100.0);
}

}  // namespace

bool IsChartSpan(int firstMonth, int lastMonth) {
    return firstMonth >= 1 && lastMonth <= 12 && firstMonth < lastMonth;
}

float ChartFigures::cellAmount(int row, int month) const {
    const RowRecord& record = rows.elementAtPosition(static_cast<std::size_t>(row));
    return month == 13 ? record.total : record.monthAt(month);
}

float ChartFigures::monthIncome(int month) const {
    float sum = 0.0f;
    // Row 100 holds the sums that balance() reads; including it would count amounts twice.
    for (int row = 1; row <= 99; ++row) {
        const float amount = cellAmount(row, month);
        if (amount > 0.0f) sum += amount;
    }
    return sum;
}

float ChartFigures::monthExpense(int month) const {
    float sum = 0.0f;
    for (int row = 1; row <= 99; ++row) {
        const float amount = cellAmount(row, month);
        // Subtracting makes the result positive: -20 and -30 give 50. A NaN fails this comparison
        // as well as the one for income, so it enters neither sum.
        if (amount < 0.0f) sum -= amount;
    }
    return sum;
}

float ChartFigures::highestIncome() const {
    float highest = 0.0f;
    for (int month = firstMonth; month <= lastMonth; ++month)
        if (const float income = monthIncome(month); income > highest) highest = income;
    return highest;
}

float ChartFigures::highestExpense() const {
    float highest = 0.0f;
    for (int month = firstMonth; month <= lastMonth; ++month)
        if (const float expense = monthExpense(month); expense > highest) highest = expense;
    return highest;
}

float ChartFigures::balance(int month) const {
    float sum = 0.0f;
    for (int m = firstMonth; m <= month; ++m) sum += cellAmount(100, m);
    return sum;
}

// Strictly greater, so the top lies above the largest value: 1700 over 8 divisions is 212.5 and
// gives 250, while exactly 100 gives 150.
double ChartFigures::niceStep() const {
    const float r = axisTop / static_cast<float>(valueDivisions);
    for (double step : kSteps)
        if (r < step) return step;
    for (double decade = 100000.0;; decade *= 10.0) {
        for (double factor : kDecadeSteps) {
            const double step = factor * decade;
            // Also ends the loop for an infinite or NaN quotient, which is below no step.
            if (step > kLargestStep) return kLargestStep;
            if (r < step) return step;
        }
    }
}

IString ChartFigures::valueLabel(double value) {
    return FormatAmount(static_cast<float>(value));
}

void ChartFigures::takeSettings() {
    firstMonth = static_cast<std::uint16_t>(chartFirstMonth);
    lastMonth = static_cast<std::uint16_t>(chartLastMonth);
    valueDivisions = kValueDivisions;
    // Gaps between months, not months: January to December gives 11.
    monthDivisions = static_cast<std::uint16_t>(lastMonth - firstMonth);
    // A span outside the year has no months to read.
    const bool span = IsChartSpan(chartFirstMonth, chartLastMonth);
    // highestIncome() and highestExpense() loop over firstMonth to lastMonth, so those must be set
    // by now.
    maxIncome = span ? highestIncome() : 0.0f;
    maxExpense = span ? highestExpense() : 0.0f;
}

void ChartFigures::setIncomeExpenseAxis() {
    axisTop = std::max(maxIncome, maxExpense);
    axisStep = static_cast<std::int32_t>(niceStep());
    // Multiplied in double because eight of the largest steps, 8,000,000,000, overflow 32 bits.
    axisTop = static_cast<float>(static_cast<double>(valueDivisions) * axisStep);
}

// Each half of the plot has only four of the eight divisions, so the step doubles while the top
// stays the same: a maximum of 1700 gives step 500 and top 8 * 500 / 2 = 2000.
void ChartFigures::setAssetAxis() {
    axisTop = std::max(maxIncome, maxExpense);
    axisStep = static_cast<std::int32_t>(2.0 * niceStep());
    axisTop = static_cast<float>(static_cast<double>(valueDivisions) * axisStep / 2.0);
}

double ChartFigures::incomeExpenseAxisValue(int i) const {
    return static_cast<double>(i) * axisStep;
}

double ChartFigures::assetAxisValue(int i) const {
    return static_cast<double>(i) * axisStep - 4.0 * axisStep;
}

float ChartFigures::marginValue() const {
    // Works on a copy, as the setter overwrites axisTop and axisStep.
    ChartFigures axis = *this;
    axis.setIncomeExpenseAxis();  // the asset chart's axis has the same top
    const float largest = std::max(maxIncome, maxExpense);
    return largest <= axis.axisTop ? largest : axis.axisTop;
}

double ChartFigures::valueToY(float amount) const {
    // Written as a negation so that NaN takes this way out along with zero and negative amounts.
    if (!(amount > 0.0f)) return plotBottom;
    // With edges 30 and 430 and a top of 2000, an amount of 500 is 25 percent, 100 pixels, so y is
    // 130.
    return plotBottom + part(plotTop - plotBottom, percentOf(amount, axisTop));
}

double ChartFigures::valueToYAbove(float amount) const {
    const int half = (plotTop - plotBottom) / 2;
    if (!(amount > 0.0f)) return plotBottom + half;
    return plotBottom + half + part(half, percentOf(amount, axisTop));
}

double ChartFigures::valueToYBelow(float amount) const {
    const int half = (plotTop - plotBottom) / 2;
    if (!(amount > 0.0f)) return plotBottom + half;
    // Takes the size of the amount, not its sign: balanceToY() negates a negative balance before
    // calling this.
    return plotBottom + half - part(half, percentOf(amount, axisTop));
}

double ChartFigures::balanceToY(float amount) const {
    return amount < 0.0f ? valueToYBelow(-amount) : valueToYAbove(amount);
}
