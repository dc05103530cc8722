#include "chart/chartgraphic.h"

#include <cmath>
#include <optional>
#include <utility>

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
    plotLeft = textWidth(valueLabel(marginValue())) + 10;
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

namespace {

// A point of a chart line before it is clipped: far beyond the plot, its y
// needs more than an int.
struct LinePoint {
    double x, y;
};

// The plot frame's edges, and on which sides of it a point lies.
struct Frame {
    double left, bottom, right, top;
    enum Side { kLeft = 1, kRight = 2, kBelow = 4, kAbove = 8 };
    int sides(LinePoint p) const {
        int out = 0;
        if (p.x < left) out |= kLeft;
        if (p.x > right) out |= kRight;
        if (p.y < bottom) out |= kBelow;
        if (p.y > top) out |= kAbove;
        return out;
    }
};

IPoint pixel(LinePoint p) {
    return IPoint{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

// The part of the line from a to b inside the frame, at the line's own
// slope; nothing when no part of it is inside. Each end outside is moved
// along the line onto the edge it crosses, the crossing reckoned from that
// end, so an end far away loses no precision at the near one.
std::optional<std::pair<IPoint, IPoint>> clipped(LinePoint a, LinePoint b, const Frame& frame) {
    int outA = frame.sides(a);
    int outB = frame.sides(b);
    // Each move puts an end onto one more edge; a corner takes two.
    for (int move = 0; move < 4 && (outA | outB) != 0; ++move) {
        if (outA & outB) return std::nullopt;  // wholly on one side
        const bool first = outA != 0;
        const LinePoint from = first ? a : b;
        const LinePoint to = first ? b : a;
        const int out = first ? outA : outB;
        LinePoint onEdge;
        if (out & (Frame::kAbove | Frame::kBelow)) {
            onEdge.y = out & Frame::kAbove ? frame.top : frame.bottom;
            onEdge.x = from.x + (to.x - from.x) * ((onEdge.y - from.y) / (to.y - from.y));
        } else {
            onEdge.x = out & Frame::kRight ? frame.right : frame.left;
            onEdge.y = from.y + (to.y - from.y) * ((onEdge.x - from.x) / (to.x - from.x));
        }
        (first ? a : b) = onEdge;
        (first ? outA : outB) = frame.sides(onEdge);
    }
    if ((outA | outB) != 0) return std::nullopt;  // only grazes a corner
    return std::pair{pixel(a), pixel(b)};
}

}  // namespace

// The first month gives a mark of no length at its point. No line leaves a
// point on the plot's bottom edge. A line beyond the axis runs at its own
// slope up to the frame and ends there; a line wholly outside the frame is
// not drawn.
template <typename MonthToY>
void ChartGraphic::drawSeries(IGraphicContext& context, int monthStep, MonthToY&& y) {
    const int valueStep = (plotTop - plotBottom) / valueDivisions;
    const Frame frame{static_cast<double>(plotLeft), static_cast<double>(plotBottom),
                      static_cast<double>(plotLeft + monthDivisions * monthStep),
                      static_cast<double>(plotBottom + valueDivisions * valueStep)};
    std::optional<LinePoint> previous;
    for (int m = firstMonth; m <= lastMonth; ++m) {
        const LinePoint current{static_cast<double>(plotLeft + (m - firstMonth) * monthStep), y(m)};
        if (!previous || previous->y != plotBottom) {
            if (const auto line = clipped(previous.value_or(current), current, frame))
                IGLine(line->first, line->second).drawOn(context);
        }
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
