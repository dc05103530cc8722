#pragma once

#include <memory>

#include "chart/chartgraphic.h"
#include "platform/window/icanvas.h"
#include "platform/window/igraphics.h"
#include "platform/window/imodaldialog.h"

class ChartWindow;

// Gives the chart the canvas's new size before the paint that follows.
class ChartResizeHandler : public IResizeHandler {
  public:
    explicit ChartResizeHandler(ChartWindow& window) : window(window) {}
    ~ChartResizeHandler() override;

  protected:
    bool windowResize(IResizeEvent& event) override;

  private:
    ChartWindow& window;
};

// Pop-up menu 5002 on the right button, at the pointer, and on Shift+F10 or
// the menu key, at the plot's upper-left corner: the chart type (the one
// shown greyed), the first and the last month (only those that keep the
// first before the last offered, the chosen ones checked), "Drucken" and
// "Schließen".
class ChartMenuHandler : public IMenuHandler {
  public:
    explicit ChartMenuHandler(ChartWindow& window) : window(window) {}
    ~ChartMenuHandler() override;

    void setItemStates();

  protected:
    bool makePopUpMenu(IMenuEvent& event) override;

  private:
    ChartWindow& window;
    std::unique_ptr<IPopUpMenu> menu;
};

// Frame 251: the chart of the table in memory on a drawing canvas (252).
// Runs modally from its constructor until "Schließen", Esc or F10 (705);
// every other command redraws the chart under a title that names it. The
// chart type, the span of months and the window's place and size come from
// the profile when it opens and go back when it is destroyed. The title bar's
// close is "Schließen".
class ChartWindow : public IModalDialog {
  public:
    explicit ChartWindow(IWindow* owner);
    ~ChartWindow() override;

    bool command(ICommandEvent& event) override;
    void restoreSettings();
    void updateTitle();
    void resizeChart(ISize newSize);

    // The window's parts, in the order they are made after the frame and its
    // accelerator table; the tests reach them.
    IDrawingCanvas canvas;
    ChartGraphic chartGraphic;
    ChartResizeHandler resizeHandler;
    ChartMenuHandler menuHandler;
    ITitle title;

  private:
    void saveSettings();

    // What the canvas paints: the chart alone.
    std::unique_ptr<IGList> graphicList;
};
