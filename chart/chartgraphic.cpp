#include "chart/chartgraphic.h"

#include <algorithm>

#include "data/datastore.h"

ChartGraphic::ChartGraphic(const IRectangle& area) : area(area) {}

ChartGraphic::~ChartGraphic() = default;

ChartGraphic& ChartGraphic::setArea(const IRectangle& newArea) {
    area = newArea;
    return *this;
}

int ChartGraphic::textWidth(const IString& text) {
    return IGString::textWidth(text);
}

int ChartGraphic::textHeight(const IString&) {
    return IGString::maxCharHeight();
}

// One pass: every part sets the colours it draws with, so a second pass for
// the outline of a fill-and-frame context would only draw the same picture
// over itself.
void ChartGraphic::draw(IGraphicContext& context) {
    paint(context);
}

void ChartGraphic::paint(IGraphicContext& context) {
    takeSettings();
    // A span that no window check saw would divide by zero.
    if (!IsChartSpan(chartFirstMonth, chartLastMonth)) return;
    plotLeft = textWidth(valueLabel(std::max(maxIncome, maxExpense))) + 10;
    plotRight = area.width - 15;
    plotBottom = textHeight(IString()) + 10;
    plotTop = area.height - 10;
    // A window too small for its margins has no room for a single pixel
    // between grid lines: nothing is drawn but the background.
    if ((plotRight - plotLeft) / monthDivisions < 1 || (plotTop - plotBottom) / valueDivisions < 1)
        return;
    drawGrid(context);
    if (chartType == 0)
        drawIncomeExpense(context);
    else
        drawAssetHistory(context);
}

void ChartGraphic::drawGrid(IGraphicContext& context) {
    const int monthStep = (plotRight - plotLeft) / monthDivisions;
    const int valueStep = (plotTop - plotBottom) / valueDivisions;
    const int right = plotLeft + monthDivisions * monthStep;
    const int top = plotBottom + valueDivisions * valueStep;

    context.setFillColor(kWhite).setPenColor(kBlack).setPenWidth(3);
    IGRectangle(IPoint{plotLeft, plotBottom}, IPoint{right, top}).drawOn(context);

    context.setPenType(IGraphicAttributes::shortDash).setPenWidth(1);
    for (int i = 1; i <= monthDivisions - 1; ++i) {
        const int x = plotLeft + i * monthStep;
        IGLine(IPoint{x, plotBottom}, IPoint{x, top}).drawOn(context);
    }

    context.setPenColor(kDarkBlue);
    for (int i = 1; i <= monthDivisions + 1; ++i) {
        const IString name = IString(monthNames[firstMonth + i - 1]).subString(1, 3);
        const int x = plotLeft + (i - 1) * monthStep - textWidth(name) / 2;
        IGString(name, IPoint{x, plotBottom - 20}).drawOn(context);
    }

    context.setPenColor(kBlack);
    for (int i = 1; i <= valueDivisions; ++i) {
        const int y = plotBottom + i * valueStep;
        IGLine(IPoint{plotLeft, y}, IPoint{right, y}).drawOn(context);
    }
}

// The previous point starts as (0, 0), and a coordinate of it that is 0 takes
// the current point's, so the first month gives a mark of no length. No line
// leaves a point on the plot's bottom edge.
template <typename MonthToY>
void ChartGraphic::drawSeries(IGraphicContext& context, int monthStep, MonthToY&& y) {
    IPoint previous{0, 0};
    for (int m = firstMonth; m <= lastMonth; ++m) {
        const IPoint current{plotLeft + (m - firstMonth) * monthStep, y(m)};
        IPoint start = previous;
        if (start.x == 0) start.x = current.x;
        if (start.y == 0) start.y = current.y;
        if (previous.y != plotBottom) IGLine(start, current).drawOn(context);
        previous = current;
    }
}

void ChartGraphic::drawIncomeExpense(IGraphicContext& context) {
    setIncomeExpenseAxis();
    const int valueStep = (plotTop - plotBottom) / valueDivisions;
    const int h = textHeight(IString());

    context.setPenColor(kDarkBlue);
    for (int i = 0; i <= valueDivisions; ++i) {
        const IString label = valueLabel(incomeExpenseAxisValue(i));
        const IPoint at{plotLeft - textWidth(label), plotBottom + i * valueStep - h / 4};
        IGString(label, at).drawOn(context);
    }

    const int monthStep = (plotRight - plotLeft) / monthDivisions;
    context.setPenType(IGraphicAttributes::solid).setPenWidth(5);
    context.setPenColor(kDarkGreen);
    drawSeries(context, monthStep, [this](int m) { return valueToY(monthIncome(m)); });
    context.setPenColor(kDarkRed);
    drawSeries(context, monthStep, [this](int m) { return valueToY(monthExpense(m)); });
}

void ChartGraphic::drawAssetHistory(IGraphicContext& context) {
    setAssetAxis();
    context.setPenWidth(2);
    const int h = textHeight(IString());
    const int valueStep = (plotTop - plotBottom) / valueDivisions;
    const int monthStep = (plotRight - plotLeft) / monthDivisions;

    for (int i = 0; i <= valueDivisions; ++i) {
        const double value = assetAxisValue(i);
        const IString label = valueLabel(value);
        context.setPenColor(value < 0 ? kDarkRed : kDarkBlue);
        const IPoint at{plotLeft - textWidth(label), plotBottom + i * valueStep - h / 4};
        IGString(label, at).drawOn(context);
        if (i == 4) {
            // Still dashed from the grid.
            context.setPenColor(kPaleGrey);
            const int y = plotBottom + 4 * valueStep;
            IGLine(IPoint{plotLeft, y}, IPoint{plotLeft + monthDivisions * monthStep, y})
                .drawOn(context);
        }
    }

    context.setPenWidth(5).setPenType(IGraphicAttributes::solid);
    context.setPenColor(kDarkGreen);
    drawSeries(context, monthStep, [this](int m) { return valueToYAbove(monthIncome(m)); });
    context.setPenColor(kDarkRed);
    drawSeries(context, monthStep, [this](int m) { return valueToYBelow(monthExpense(m)); });
    // The balance runs on from month to month rather than being summed anew
    // for each one; the additions are the same, in the same order.
    context.setPenColor(kBlue);
    float runningBalance = 0.0f;
    drawSeries(context, monthStep, [this, &runningBalance](int m) {
        runningBalance += cellAmount(100, m);
        return balanceToY(runningBalance);
    });
}
