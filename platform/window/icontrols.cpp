/*
 * Builds widgets from template entries and finds them again by id. createControl hands an entry to
 * the maker for its kind, and the IControl constructor wraps whatever findControl returns. Lookup
 * and notifyControl both depend on idProperty being set on the widget.
 */
#include "platform/window/icontrols.h"

#include <QVariant>

#include "platform/window/controlkinds.h"
#include "platform/window/windowprivate.h"

using namespace vlx;

namespace vlx {

bool notifyControl(QWidget* control, bool enter) {
    IWindow* window = IWindow::fromWidget(control);
    int id = control->property(idProperty).toInt();
    // Each target gets its own event, while id and window still name the control it came from.
    return offerEvent(control, [&](IWindow* target) {
        SelectionEvent e(target, id, window, enter);
        return IWindowPrivate::dispatch(target, e);
    });
}

IString textOf(const res::ControlTemplate& control) {
    return control.text ? IString(control.text) : IString();
}

Qt::FocusPolicy focusOf(const res::ControlTemplate& control) {
    return (control.style & res::TabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

QWidget* createControl(const res::ControlTemplate& control, QWidget* parent) {
    using res::ControlKind;
    switch (control.kind) {
        case ControlKind::StaticText:
        case ControlKind::Icon:
        case ControlKind::EntryField:
        case ControlKind::MultiLineEntryField:
            return createField(control, parent);
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
        case ControlKind::GroupBox:
            return createButton(control, parent);
        case ControlKind::ListBox:
            return createListBox(control, parent);
        case ControlKind::VerticalScrollBar:
        case ControlKind::HorizontalScrollBar:
            return createScrollBar(control, parent);
    }
    return nullptr;
}

QWidget* findControl(int id, IWindow* parent) {
    QWidget* top = parent ? parent->widget() : nullptr;
    if (!top) throw IInvalidRequest("control " + std::to_string(id) + " has no parent window");
    // Nested children are searched too; if ids repeat, the first match wins.
    const QList<QWidget*> children = top->findChildren<QWidget*>();
    for (QWidget* child : children) {
        QVariant v = child->property(idProperty);
        // A widget without the property gives an invalid QVariant whose toInt() is 0, so id 0
        // would match it without isValid().
        if (v.isValid() && v.toInt() == id) return child;
    }
    throw IInvalidRequest("no control with id " + std::to_string(id));
}

}  // namespace vlx

// The lookup runs before the base is built; false means the wrapper does not own the widget.
IControl::IControl(int id, IWindow* parent) : IWindow(findControl(id, parent), false) {}
