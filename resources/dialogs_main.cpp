// The main window's dialog template with its grid of static texts and the
// two scroll bars. Coordinates are dialog units from the lower-left corner.

#include "platform/core/istring.h"
#include "resources/ids.h"
#include "resources/tables.h"

namespace resources {
namespace {

using enum res::ControlKind;
using namespace res;

// Amount cells, row totals, month sums and the grand total share this style; right alignment
// brings the last digits of a column under each other. Cells are 53 wide at a step of 56, leaving
// a gap of 3 between columns. The ids used with it come from formulas: GridCell(13, 4) is 101 + 12
// * 4 + 3 = 152, and RowName(1) follows at 153. A fourteenth screen row would therefore run into
// the row names' ids, and the entries below would have to be added by hand, since they don't
// follow kGridRows.
constexpr std::uint32_t cellStyle = Visible | AlignRight;
// Row names and month headers start at the left edge of their rectangle. A name runs from 4 to 73
// and the first amount cell begins at 74, so a wider name field would cover the amounts. The
// headers sit at 166, one row step of 11 above the first row at 155, and share x and width with
// the cells below them. The heading "Gesamt" doesn't use this style; it is centred over the totals
// column.
constexpr std::uint32_t nameStyle = Visible | AlignLeft;

// Each screen row's name, cells and total stand on one line, 11 units below
// the row above.
constexpr ControlTemplate mainWindowControls[] = {
    // Amount cells, four to a screen row, top row first.
    {ids::GridCell(1, 1), StaticText, "", 74, 155, 53, 8, cellStyle},
    {ids::GridCell(1, 2), StaticText, "", 130, 155, 53, 8, cellStyle},
    {ids::GridCell(1, 3), StaticText, "", 186, 155, 53, 8, cellStyle},
    {ids::GridCell(1, 4), StaticText, "", 242, 155, 53, 8, cellStyle},
    {ids::GridCell(2, 1), StaticText, "", 74, 144, 53, 8, cellStyle},
    {ids::GridCell(2, 2), StaticText, "", 130, 144, 53, 8, cellStyle},
    {ids::GridCell(2, 3), StaticText, "", 186, 144, 53, 8, cellStyle},
    {ids::GridCell(2, 4), StaticText, "", 242, 144, 53, 8, cellStyle},
    {ids::GridCell(3, 1), StaticText, "", 74, 133, 53, 8, cellStyle},
    {ids::GridCell(3, 2), StaticText, "", 130, 133, 53, 8, cellStyle},
    {ids::GridCell(3, 3), StaticText, "", 186, 133, 53, 8, cellStyle},
    {ids::GridCell(3, 4), StaticText, "", 242, 133, 53, 8, cellStyle},
    {ids::GridCell(4, 1), StaticText, "", 74, 122, 53, 8, cellStyle},
    {ids::GridCell(4, 2), StaticText, "", 130, 122, 53, 8, cellStyle},
    {ids::GridCell(4, 3), StaticText, "", 186, 122, 53, 8, cellStyle},
    {ids::GridCell(4, 4), StaticText, "", 242, 122, 53, 8, cellStyle},
    {ids::GridCell(5, 1), StaticText, "", 74, 111, 53, 8, cellStyle},
    {ids::GridCell(5, 2), StaticText, "", 130, 111, 53, 8, cellStyle},
    {ids::GridCell(5, 3), StaticText, "", 186, 111, 53, 8, cellStyle},
    {ids::GridCell(5, 4), StaticText, "", 242, 111, 53, 8, cellStyle},
    {ids::GridCell(6, 1), StaticText, "", 74, 100, 53, 8, cellStyle},
    {ids::GridCell(6, 2), StaticText, "", 130, 100, 53, 8, cellStyle},
    {ids::GridCell(6, 3), StaticText, "", 186, 100, 53, 8, cellStyle},
    {ids::GridCell(6, 4), StaticText, "", 242, 100, 53, 8, cellStyle},
    {ids::GridCell(7, 1), StaticText, "", 74, 89, 53, 8, cellStyle},
    {ids::GridCell(7, 2), StaticText, "", 130, 89, 53, 8, cellStyle},
    {ids::GridCell(7, 3), StaticText, "", 186, 89, 53, 8, cellStyle},
    {ids::GridCell(7, 4), StaticText, "", 242, 89, 53, 8, cellStyle},
    {ids::GridCell(8, 1), StaticText, "", 74, 78, 53, 8, cellStyle},
    {ids::GridCell(8, 2), StaticText, "", 130, 78, 53, 8, cellStyle},
    {ids::GridCell(8, 3), StaticText, "", 186, 78, 53, 8, cellStyle},
    {ids::GridCell(8, 4), StaticText, "", 242, 78, 53, 8, cellStyle},
    {ids::GridCell(9, 1), StaticText, "", 74, 67, 53, 8, cellStyle},
    {ids::GridCell(9, 2), StaticText, "", 130, 67, 53, 8, cellStyle},
    {ids::GridCell(9, 3), StaticText, "", 186, 67, 53, 8, cellStyle},
    {ids::GridCell(9, 4), StaticText, "", 242, 67, 53, 8, cellStyle},
    {ids::GridCell(10, 1), StaticText, "", 74, 56, 53, 8, cellStyle},
    {ids::GridCell(10, 2), StaticText, "", 130, 56, 53, 8, cellStyle},
    {ids::GridCell(10, 3), StaticText, "", 186, 56, 53, 8, cellStyle},
    {ids::GridCell(10, 4), StaticText, "", 242, 56, 53, 8, cellStyle},
    {ids::GridCell(11, 1), StaticText, "", 74, 45, 53, 8, cellStyle},
    {ids::GridCell(11, 2), StaticText, "", 130, 45, 53, 8, cellStyle},
    {ids::GridCell(11, 3), StaticText, "", 186, 45, 53, 8, cellStyle},
    {ids::GridCell(11, 4), StaticText, "", 242, 45, 53, 8, cellStyle},
    {ids::GridCell(12, 1), StaticText, "", 74, 34, 53, 8, cellStyle},
    {ids::GridCell(12, 2), StaticText, "", 130, 34, 53, 8, cellStyle},
    {ids::GridCell(12, 3), StaticText, "", 186, 34, 53, 8, cellStyle},
    {ids::GridCell(12, 4), StaticText, "", 242, 34, 53, 8, cellStyle},
    {ids::GridCell(13, 1), StaticText, "", 74, 23, 53, 8, cellStyle},
    {ids::GridCell(13, 2), StaticText, "", 130, 23, 53, 8, cellStyle},
    {ids::GridCell(13, 3), StaticText, "", 186, 23, 53, 8, cellStyle},
    {ids::GridCell(13, 4), StaticText, "", 242, 23, 53, 8, cellStyle},
    // Row names.
    {ids::RowName(1), StaticText, "", 4, 155, 69, 8, nameStyle},
    {ids::RowName(2), StaticText, "", 4, 144, 69, 8, nameStyle},
    {ids::RowName(3), StaticText, "", 4, 133, 69, 8, nameStyle},
    {ids::RowName(4), StaticText, "", 4, 122, 69, 8, nameStyle},
    {ids::RowName(5), StaticText, "", 4, 111, 69, 8, nameStyle},
    {ids::RowName(6), StaticText, "", 4, 100, 69, 8, nameStyle},
    {ids::RowName(7), StaticText, "", 4, 89, 69, 8, nameStyle},
    {ids::RowName(8), StaticText, "", 4, 78, 69, 8, nameStyle},
    {ids::RowName(9), StaticText, "", 4, 67, 69, 8, nameStyle},
    {ids::RowName(10), StaticText, "", 4, 56, 69, 8, nameStyle},
    {ids::RowName(11), StaticText, "", 4, 45, 69, 8, nameStyle},
    {ids::RowName(12), StaticText, "", 4, 34, 69, 8, nameStyle},
    {ids::RowName(13), StaticText, "", 4, 23, 69, 8, nameStyle},
    // Row totals.
    {ids::RowTotal(1), StaticText, "", 301, 155, 54, 8, cellStyle},
    {ids::RowTotal(2), StaticText, "", 301, 144, 54, 8, cellStyle},
    {ids::RowTotal(3), StaticText, "", 301, 133, 54, 8, cellStyle},
    {ids::RowTotal(4), StaticText, "", 301, 122, 54, 8, cellStyle},
    {ids::RowTotal(5), StaticText, "", 301, 111, 54, 8, cellStyle},
    {ids::RowTotal(6), StaticText, "", 301, 100, 54, 8, cellStyle},
    {ids::RowTotal(7), StaticText, "", 301, 89, 54, 8, cellStyle},
    {ids::RowTotal(8), StaticText, "", 301, 78, 54, 8, cellStyle},
    {ids::RowTotal(9), StaticText, "", 301, 67, 54, 8, cellStyle},
    {ids::RowTotal(10), StaticText, "", 301, 56, 54, 8, cellStyle},
    {ids::RowTotal(11), StaticText, "", 301, 45, 54, 8, cellStyle},
    {ids::RowTotal(12), StaticText, "", 301, 34, 54, 8, cellStyle},
    {ids::RowTotal(13), StaticText, "", 301, 23, 54, 8, cellStyle},
    // Month headers.
    {ids::MonthHeader(1), StaticText, "", 74, 166, 53, 8, nameStyle},
    {ids::MonthHeader(2), StaticText, "", 130, 166, 53, 8, nameStyle},
    {ids::MonthHeader(3), StaticText, "", 186, 166, 53, 8, nameStyle},
    {ids::MonthHeader(4), StaticText, "", 242, 166, 53, 8, nameStyle},
    // Month sums and the grand total.
    {ids::MonthSum(1), StaticText, "", 74, 13, 53, 8, cellStyle},
    {ids::MonthSum(2), StaticText, "", 130, 13, 53, 8, cellStyle},
    {ids::MonthSum(3), StaticText, "", 186, 13, 53, 8, cellStyle},
    {ids::MonthSum(4), StaticText, "", 242, 13, 53, 8, cellStyle},
    {ids::kGrandTotal, StaticText, "", 301, 13, 54, 8, cellStyle},
    {ids::kTotalHeading, StaticText, "Gesamt"_cp, 300, 166, 52, 8, Visible | AlignCenter},
    {ids::kRowScrollBar, VerticalScrollBar, "", 360, 11, 8, 153, Visible | TabStop},
    {ids::kMonthScrollBar, HorizontalScrollBar, "", 109, 3, 250, 7, Visible | TabStop},
};

// The frame is sized around its controls. The vertical scroll bar ends at 360 + 8 = 368 of the 370
// units of width. The highest controls, the month headers, end at 166 + 8 = 174 of the 214 units
// of height, which leaves 40 units above them for the title bar, the menu bar and the tool bar. A
// further screen row needs 11 more units, so the frame height and the scroll bar's length have to
// grow with it. The font string gives point size and face name; the other dialog templates pass
// nullptr there.
constexpr DialogTemplate mainDialogs[] = {
    {ids::kMainWindow, "", -5, 2, 370, 214,
     DialogBorder | TitleBar | SystemMenu | MinimizeButton | FrameVisible | AlignToPointer,
     "8.SYSTEM", mainWindowControls},
};

}  // namespace

// The array has internal linkage, so other source files reach the main window's template only
// through this function. The template's id, 250, is also the key of the main window's accelerator
// table and of its entry in the help table. Renumbering it through ids::kMainWindow keeps the
// three in step, while a literal number in one of them would separate the window from its keys or
// its help.
std::span<const res::DialogTemplate> MainDialogs() {
    // The span takes its length from the array, here one template, so a template added to
    // mainDialogs is passed on without a count to maintain. It copies nothing and points at the
    // array itself. That is sound because a constexpr array at namespace scope lives as long as
    // the program, so a caller may keep the span; an array local to this function would be gone on
    // return.
    return mainDialogs;
}

}  // namespace resources
