#pragma once

// Controls, wrapped by id inside a frame built from a template (the usual
// case), or made new inside a parent window.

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

// A list box of text lines, positions counted from 0 as the list's own.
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
