#pragma once

// Controls, wrapped by id inside a frame built from a template (the usual
// case), or made new inside a parent window. Each family is made and wrapped
// in a file of its own (the map is in controlkinds.h).
//
// One rule for positions, here and in the container: a position outside the
// list (a line or object that is not there, a column past the last) raises
// IPositionInvalidException, as the ordered lists do; nothing is clamped or
// passed over. Only a place to insert at may be the one after the last.

#include "platform/window/iwindow.h"

class IControl : public IWindow {
  protected:
    // Wraps control `id` of `parent`; raises IInvalidRequest when there is none.
    IControl(int id, IWindow* parent);
    IControl(QWidget* made, bool owns) : IWindow(made, owns) {}
};

class IStaticText : public IControl {
  public:
    IStaticText(int id, IWindow* parent);
};

class IGroupBox : public IControl {
  public:
    IGroupBox(int id, IWindow* parent);
};

// A one-line entry field. It refuses characters code page 850 cannot hold,
// and holds at most limit() bytes (32 unless set).
class IEntryField : public IControl {
  public:
    IEntryField(int id, IWindow* parent);
    IEntryField& setLimit(std::size_t limit);
    std::size_t limit() const;
    // Hides the text as a password field does; copying and selecting do not
    // reveal it.
    IEntryField& enablePasswordEcho(bool on = true);
    IEntryField& selectAll();
};

// A multi-line entry field; line breaks are CR LF in the program's texts.
class IMultiLineEdit : public IControl {
  public:
    IMultiLineEdit(int id, IWindow* parent);
    IMultiLineEdit& setLimit(std::size_t limit);
};

class ICheckBox : public IControl {
  public:
    ICheckBox(int id, IWindow* parent);
    bool isSelected() const;
    ICheckBox& select(bool selected = true);
    ICheckBox& deselect() { return select(false); }
};

class IPushButton : public IControl {
  public:
    IPushButton(int id, IWindow* parent);
    // A new button inside `parent` (for frames without a template).
    IPushButton(int id, IWindow* parent, const IString& text);
    // Sends the button's command as a click would.
    IPushButton& click();
};

// A list box of text lines, positions counted from 0 as the list's own;
// addAtPosition(count()) appends.
class IListBox : public IControl {
  public:
    static constexpr int notFound = -1;
    IListBox(int id, IWindow* parent);
    IListBox& addAsLast(const IString& text);
    IListBox& addAtPosition(int index, const IString& text);
    IListBox& setItemText(int index, const IString& text);
    IListBox& remove(int index);
    IListBox& removeAll();
    int count() const;
    IString itemText(int index) const;
    int selection() const;  // notFound when none
    IListBox& select(int index);
    IListBox& deselectAll();
    IListBox& setTop(int index);
    bool isSelected(int index) const;

    // Owner-drawn lines: the list asks its IListBoxDrawItemHandlers (on the
    // list box, then on the windows holding it up to its frame) for each
    // line's size and drawing.
    IListBox& enableDrawItem(bool on = true);
    bool isDrawItem() const;
    // The colours of a selected line (foregroundColor and backgroundColor
    // are those of the others).
    IColor hiliteForegroundColor() const;
    IColor hiliteBackgroundColor() const;
};

// Text-drawing flags of IPresentationSpace::drawText.
enum IDrawTextFlag : unsigned {
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0100,
    DT_RIGHT = 0x0200,
    DT_TOP = 0x0000,
    DT_VCENTER = 0x0400,
    DT_BOTTOM = 0x0800,
    DT_TEXTATTRS = 0x0040,  // the text takes the space's colours (always so here)
    DT_WORDBREAK = 0x4000,  // only whole words that fit on the first line
    DT_ERASERECT = 0x8000,  // fills the rectangle with the background colour first
};

class IPresentationSpacePrivate;

// Drawing for owner-drawn controls, in the control's pixels with the origin
// at its lower-left corner, y up.
class IPresentationSpace {
  public:
    IColor color() const;
    IColor backColor() const;
    IPresentationSpace& setColor(IColor color);
    IPresentationSpace& setBackColor(IColor color);
    // Draws `text` in `rect`, clipped to it, with the IDrawTextFlag flags;
    // returns the number of characters drawn (with DT_WORDBREAK those of the
    // first line, the blanks after it included).
    int drawText(const IString& text, const IRectangle& rect, unsigned flags);
    // A line in the foreground colour, both ends included.
    IPresentationSpace& drawLine(IPoint from, IPoint to);
    // The height of one line of the control's font (with its leading).
    int lineHeight() const;

  private:
    friend class IPresentationSpacePrivate;
    explicit IPresentationSpace(IPresentationSpacePrivate* d) : d_(d) {}
    IPresentationSpacePrivate* d_;
};

// The list box asks for the size of its lines.
class IListBoxSizeEvent : public IEvent {
  public:
    IListBoxSizeEvent(IWindow* window, int lineHeight) : IEvent(window), lineHeight_(lineHeight) {}
    IListBoxSizeEvent& setItemSize(ISize size) {
        size_ = size;
        return *this;
    }
    ISize itemSize() const { return size_; }
    int lineHeight() const { return lineHeight_; }  // of the list box's font

  private:
    int lineHeight_;
    ISize size_{};
};

// One line to draw. The rectangle is in the list box's pixels, lower-left
// origin; the drawing covers it whole, selection state included.
class IListBoxDrawItemEvent : public IEvent {
  public:
    IListBoxDrawItemEvent(IWindow* window, IListBox* listBox, int index, IRectangle rect,
                          bool selected, IPresentationSpace& space)
        : IEvent(window),
          listBox_(listBox),
          index_(index),
          rect_(rect),
          selected_(selected),
          space_(space) {}
    IListBox* listBox() const { return listBox_; }
    int itemIndex() const { return index_; }
    IRectangle itemRect() const { return rect_; }
    bool isSelected() const { return selected_; }
    IPresentationSpace& presentationSpace() const { return space_; }

  private:
    IListBox* listBox_;
    int index_;
    IRectangle rect_;
    bool selected_;
    IPresentationSpace& space_;
};

// Draws the lines of owner-drawn list boxes. drawItem is asked first for
// every line; when it passes, highlightItem or unhighlightItem (by the line's
// selection state); when they pass too, the list draws the line itself.
class IListBoxDrawItemHandler : public IHandler {
  protected:
    virtual bool setItemSize(IListBoxSizeEvent& event) { return false; }
    virtual bool drawItem(IListBoxDrawItemEvent& event) { return false; }
    virtual bool highlightItem(IListBoxDrawItemEvent& event) { return false; }
    virtual bool unhighlightItem(IListBoxDrawItemEvent& event) { return false; }

  private:
    bool dispatchHandlerEvent(IEvent& event) override;
};

class IScrollBar : public IControl {
  public:
    IScrollBar(int id, IWindow* parent);
    IScrollBar& setScrollBarRange(int low, int high);
    int low() const;
    int high() const;
    // Moves the box; a position outside the range is kept within it.
    IScrollBar& moveScrollBoxTo(int position);
    int scrollBoxPosition() const;
};
