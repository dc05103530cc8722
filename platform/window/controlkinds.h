#pragma once

// Inside of the controls. Each family of controls is made from its template
// and wrapped in a file of its own:
//   ifields.cpp     static texts, icons, entry fields, multi-line fields
//   ibuttons.cpp    push buttons, check boxes, group boxes
//   ilistbox.cpp    list boxes and their owner-drawn lines
//   iscrollbar.cpp  scroll bars
//   icontainer.cpp  the container (made in code, not from templates)
// icontrols.cpp holds what they share, and createControl, which hands each
// template control to its family.

#include <QWidget>
#include <string>

#include "platform/core/iexception.h"
#include "platform/window/iwindow.h"
#include "platform/window/resource.h"

namespace vlx {

// Each makes the widget for a template control of its family.
QWidget* createField(const res::ControlTemplate& control, QWidget* parent);
QWidget* createButton(const res::ControlTemplate& control, QWidget* parent);
QWidget* createListBox(const res::ControlTemplate& control, QWidget* parent);
QWidget* createScrollBar(const res::ControlTemplate& control, QWidget* parent);

// A template control's text, and the focus its style asks for.
IString textOf(const res::ControlTemplate& control);
Qt::FocusPolicy focusOf(const res::ControlTemplate& control);

// The control `id` among the descendants of `parent`; raises IInvalidRequest
// when there is none.
QWidget* findControl(int id, IWindow* parent);

// The same, and raises unless it is a W (`kind` names one for the message).
template <class W>
QWidget* findControlOf(int id, IWindow* parent, const char* kind) {
    QWidget* w = findControl(id, parent);
    if (!qobject_cast<W*>(w))
        throw IInvalidRequest("control " + std::to_string(id) + " is not " + kind);
    return w;
}

// A wrapper's widget as a W, or nullptr.
template <class W>
W* as(const IWindow* window) {
    return qobject_cast<W*>(window->widget());
}

}  // namespace vlx
