#pragma once

#include <cstdint>

#include "platform/core/ilist.h"
#include "platform/window/icontrols.h"

// A list box that draws its lines itself, each line's text split into
// columns at the separator character (TAB). The editors set it up alike:
// setStyle(columnLines), addColumn(0, 25, DT_RIGHT), addColumn(30, 250,
// DT_LEFT), and lines of the form number, blank, TAB, name.
class ColumnListBox : public IListBox, public IListBoxDrawItemHandler {
  public:
    struct Column {
        std::uint16_t x = 0;      // left edge, pixels from the line's left edge
        std::uint16_t width = 0;  // pixels
        std::uint32_t drawFlags = 0;
        std::uint16_t separatorX = 0;  // placed by addColumn
    };

    // The bit-flag form: a style has another when they share a bit in either
    // word.
    struct Style {
        std::uint32_t value = 0;
        std::uint32_t extended = 0;
        bool hasStyle(const Style& other) const {
            return (value & other.value) != 0 || (extended & other.extended) != 0;
        }
    };
    static const Style normal;
    static const Style columnLines;  // a vertical line at each column's separatorX
    static const Style itemLines;    // a line along the bottom of each line
    static const Style classDefaultStyle;

    // Wraps list box `id` of `dialog` and switches it to owner-drawn lines.
    ColumnListBox(int id, IWindow* dialog);
    ~ColumnListBox() override;

    ColumnListBox& setStyle(const Style& newStyle);
    Style currentStyle() const { return style; }
    // Appends a column and places the separator lines: half the gap to the
    // previous column on both sides of it (10 pixels after a first column).
    ColumnListBox& addColumn(std::uint16_t x, std::uint16_t width, std::uint32_t drawFlags);
    ColumnListBox& setHeightMultiplier(std::uint16_t lines);
    const ILinkedSequence<Column>& columnList() const { return columns; }

    static char separatorCharacter() { return separator; }
    static Style defaultStyle() { return classDefaultStyle; }

  protected:
    bool setItemSize(IListBoxSizeEvent& event) override;
    bool drawItem(IListBoxDrawItemEvent& event) override;
    bool highlightItem(IListBoxDrawItemEvent& event) override;
    bool unhighlightItem(IListBoxDrawItemEvent& event) override;

  private:
    static constexpr char separator = '\t';

    void drawInColours(IListBoxDrawItemEvent& event, IColor foreground, IColor background);
    void drawContents(IListBoxDrawItemEvent& event);
    void drawColumns(IPresentationSpace& space, const IRectangle& item, const IString& text);

    ILinkedSequence<Column> columns;
    std::uint16_t heightMultiplier = 1;
    Style style;
};

// The editors' list line of row or item `number`: the number without leading
// zeros, a blank, a TAB and the name.
IString NumberedLine(int number, const IString& name);
