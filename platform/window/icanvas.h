#pragma once

// Canvases: client windows that place their child windows or draw. A
// multi-cell canvas is a grid whose rows and columns count from 1; a set
// canvas lines its child windows up in one row (the push buttons of a frame
// without a template); a drawing canvas paints graphic objects.

#include <vector>

#include "platform/window/iwindow.h"

class IMultiCellCanvas : public IWindow {
  public:
    // Rows and columns without a size of their own, and without a window in
    // them, are this many pixels high or wide.
    static constexpr int defaultCellSize = 10;

    IMultiCellCanvas(int id, IWindow* parent, IWindow* owner);
    ~IMultiCellCanvas() override;

    // Places `window` (made with this canvas as its parent) in the cells from
    // (column, row) spanning columnSpan columns and rowSpan rows.
    IMultiCellCanvas& addToCell(IWindow* window, int column, int row, int columnSpan = 1,
                                int rowSpan = 1);
    // A row's height or a column's width in pixels; an expandable one takes
    // its share of the room the canvas has beyond what its cells need.
    IMultiCellCanvas& setRowHeight(int row, int pixels, bool expandable = false);
    IMultiCellCanvas& setColumnWidth(int column, int pixels, bool expandable = false);

  private:
    class Grid;
    Grid* grid() const;
};

class ISetCanvas : public IWindow {
  public:
    ISetCanvas(int id, IWindow* parent, IWindow* owner);
    ~ISetCanvas() override;

    // Room around the row and between its windows, in pixels.
    ISetCanvas& setMargin(int pixels);
    ISetCanvas& setPad(int pixels);
};

class IGList;
struct IDrawnGraphic;

// A canvas that paints a list of graphic objects over its background colour,
// in pixels from its lower-left corner. Each size change reaches its resize
// handlers before the paint that follows it.
class IDrawingCanvas : public IWindow {
  public:
    IDrawingCanvas(int id, IWindow* parent, IWindow* owner);
    ~IDrawingCanvas() override;

    // The list painted from now on (held, not owned); nullptr for none.
    IDrawingCanvas& setGraphicList(IGList* list);
    IGList* graphicList() const;

    // What the most recent paint drew, in drawing order.
    const std::vector<IDrawnGraphic>& drawnGraphics() const;

  private:
    class Widget;
    Widget* canvas() const;
};
