#pragma once

// The chart as one graphic object of the chart window's canvas: the plot
// frame, the grid, the month and value labels and the lines of the chart
// that chartType selects, laid out in `area` at every drawing.

#include "chart/chartfigures.h"
#include "platform/window/igraphics.h"

class ChartGraphic : public IGraphic, public ChartFigures {
  public:
    static constexpr IColor kWhite{255, 255, 255};
    static constexpr IColor kBlack{0, 0, 0};
    static constexpr IColor kDarkBlue{0, 0, 170};
    static constexpr IColor kDarkRed{128, 0, 0};
    static constexpr IColor kDarkGreen{0, 146, 0};
    static constexpr IColor kBlue{0, 0, 255};
    static constexpr IColor kPaleGrey{204, 204, 204};

    explicit ChartGraphic(const IRectangle& area = {});
    ~ChartGraphic() override;

    ChartGraphic& setArea(const IRectangle& area);

    // Lays out and draws the whole chart once.
    void paint(IGraphicContext& context);
    void drawGrid(IGraphicContext& context);
    void drawIncomeExpense(IGraphicContext& context);
    void drawAssetHistory(IGraphicContext& context);

    static int textWidth(const IString& text);
    static int textHeight(const IString& text);

    IRectangle area;

  protected:
    void draw(IGraphicContext& context) override;

  private:
    // One line of the chart: a point per month, joined as the series rule says.
    template <typename MonthToY>
    void drawSeries(IGraphicContext& context, int monthStep, MonthToY&& y);
};
