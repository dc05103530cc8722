/*
 * Draws the lines of a list box: the size event asks for a line's height and width, the draw event
 * for its contents. Drawing picks the colours by selection, erases the line, then cuts the text at
 * the TABs and hands the pieces to the columns in the order they were added. Separator positions
 * are worked out once, in addColumn, and only read afterwards.
 */
#include "mainwin/columnlistbox.h"

// Each style is one bit, so values can be combined: 6 draws column lines and item lines, 1 alone
// draws neither.
const ColumnListBox::Style ColumnListBox::normal{1, 0};
const ColumnListBox::Style ColumnListBox::columnLines{2, 0};
const ColumnListBox::Style ColumnListBox::itemLines{4, 0};
const ColumnListBox::Style ColumnListBox::classDefaultStyle{1, 0};

namespace {

// Stands for a doubled separator while the text is split, so that two TABs
// show as one TAB inside a column instead of an empty column.
constexpr char kDoubledSeparator = '\x7f';

}  // namespace

// The list measures its lines when it lays them out, so columns added after
// the construction count for every line added after them.
ColumnListBox::ColumnListBox(int id, IWindow* dialog)
    : IListBox(id, dialog), style(classDefaultStyle) {
    enableDrawItem();
    heightMultiplier = 1;
    handleEventsFor(this);
}

ColumnListBox::~ColumnListBox() {
    // The box is its own handler, so it must be detached while its bases still exist.
    stopHandlingEventsFor(this);
}

ColumnListBox& ColumnListBox::setStyle(const Style& newStyle) {
    style = newStyle;
    return *this;
}

// Positions are kept as 16-bit values, as the window system keeps them: a
// negative sum wraps around.
ColumnListBox& ColumnListBox::addColumn(std::uint16_t x, std::uint16_t width,
                                        std::uint32_t drawFlags) {
    Column column{x, width, drawFlags, 0};
    if (!columns.isEmpty()) {
        Column& last = columns.elementAtPositionForUpdate(columns.numberOfElements());
        // Worked in int, so overlapping columns give a negative gap. For columns 0/25 and 30/250
        // the gap is 5 and half is 2: the first separator moves from 35 to 27, the second lands at
        // 282.
        const int gap = static_cast<int>(x) - (static_cast<int>(last.x) + last.width);
        const int half = gap / 2;
        last.separatorX = static_cast<std::uint16_t>(last.x + last.width + half);
        column.separatorX = static_cast<std::uint16_t>(x + width + half);
    } else {
        column.separatorX = static_cast<std::uint16_t>(x + width + 10);
    }
    columns.addAsLast(column);
    return *this;
}

ColumnListBox& ColumnListBox::setHeightMultiplier(std::uint16_t lines) {
    heightMultiplier = lines;
    return *this;
}

bool ColumnListBox::setItemSize(IListBoxSizeEvent& event) {
    const int height = heightMultiplier * event.lineHeight();
    int width = 0;
    if (!columns.isEmpty()) {
        const Column& last = columns.lastElement();
        // The column added last decides, even if another reaches further right. For columns 0/25
        // and 30/250 the width is 282 with column lines, 280 without.
        width = style.hasStyle(columnLines) ? last.separatorX : last.x + last.width;
    }
    event.setItemSize({width, height});
    return true;
}

bool ColumnListBox::drawItem(IListBoxDrawItemEvent& event) {
    if (isSelected(event.itemIndex()))
        highlightItem(event);
    else
        unhighlightItem(event);
    return true;
}

bool ColumnListBox::highlightItem(IListBoxDrawItemEvent& event) {
    drawInColours(event, hiliteForegroundColor(), hiliteBackgroundColor());
    return true;
}

bool ColumnListBox::unhighlightItem(IListBoxDrawItemEvent& event) {
    drawInColours(event, foregroundColor(), backgroundColor());
    return true;
}

void ColumnListBox::drawInColours(IListBoxDrawItemEvent& event, IColor foreground,
                                  IColor background) {
    IPresentationSpace& space = event.presentationSpace();
    const IColor oldBackground = space.backColor();
    const IColor oldForeground = space.color();
    space.setColor(foreground);
    space.setBackColor(background);
    drawContents(event);
    space.setBackColor(oldBackground);
    space.setColor(oldForeground);
}

void ColumnListBox::drawContents(IListBoxDrawItemEvent& event) {
    IPresentationSpace& space = event.presentationSpace();
    const IRectangle item = event.itemRect();
    const IString text = itemText(event.itemIndex());
    // The empty text only serves to erase: it fills the whole line, gaps between columns included,
    // with the current background. It must come before all other drawing, which it would wipe out.
    space.drawText(IString(), item, DT_ERASERECT | DT_TEXTATTRS);
    if (style.hasStyle(itemLines))
        space.drawLine({item.x, item.y}, {item.x + item.width - 1, item.y});
    if (columns.isEmpty())
        space.drawText(text, item, DT_TEXTATTRS);
    else
        drawColumns(space, item, text);
}

// Pieces beyond the last column are not drawn; columns without a piece stay
// empty but keep their separator line. Nothing is clipped beyond what the
// text drawing keeps inside each column's rectangle.
void ColumnListBox::drawColumns(IPresentationSpace& space, const IRectangle& item,
                                const IString& text) {
    const char pair[] = {separator, separator};
    const char one[] = {kDoubledSeparator};
    IString rest = text;
    rest.change(std::string_view(pair, 2), std::string_view(one, 1));
    const int lineHeight = space.lineHeight();
    for (const Column& column : columns) {
        IString piece;
        // Positions count from 1, and 0 means no separator is left. "7 ", TAB, "Rent" gives at =
        // 3, the piece "7 " and the rest "Rent"; the next column takes that rest and leaves later
        // ones empty.
        if (const std::size_t at = rest.indexOf(separator); at != 0) {
            piece = rest.subString(1, at - 1);
            rest = rest.subString(at + 1);
        } else {
            piece = rest;
            rest = IString();
        }
        for (std::size_t i = 1; i <= piece.length(); ++i)
            if (piece[i] == kDoubledSeparator) piece[i] = separator;
        // Without this the blank that NumberedLine puts before the TAB would push a right-aligned
        // number off the column's edge.
        piece.stripTrailing();

        IRectangle cell{item.x + column.x, item.y, column.width, item.height};
        const unsigned flags = column.drawFlags | DT_TEXTATTRS;
        // Wrapped text is drawn line by line: each call returns how many characters it placed, and
        // the cell shrinks by one line for the next. A height of 40 with lines of 16 allows three
        // passes (40, 24, 8). A call that places nothing ends the loop, which would otherwise
        // repeat the same text.
        if ((flags & DT_WORDBREAK) && !(flags & DT_VCENTER)) {
            std::size_t drawn = 0;
            while (drawn < piece.length() && cell.height > 0) {
                const int n = space.drawText(piece.subString(drawn + 1), cell, flags);
                if (n <= 0) break;
                drawn += static_cast<std::size_t>(n);
                cell.height -= lineHeight;
            }
        } else {
            space.drawText(piece, cell, flags);
        }
        if (style.hasStyle(columnLines))
            space.drawLine({item.x + column.separatorX, item.y + item.height - 1},
                           {item.x + column.separatorX, item.y});
    }
}

IString NumberedLine(int number, const IString& name) {
    return IString(number) + " \t" + name;
}
