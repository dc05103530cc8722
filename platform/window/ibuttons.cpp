// Push buttons (from templates and made in code), check boxes, group boxes.

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "platform/core/iexception.h"
#include "platform/window/controlkinds.h"
#include "platform/window/windowprivate.h"

using namespace vlx;

namespace {

class CheckBox : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;
    bool autoCheck = true;

  protected:
    // A box without the auto-check style leaves its state to the program.
    void nextCheckState() override {
        if (autoCheck) QCheckBox::nextCheckState();
    }
};

// A template's group box has its title on the frame's top line, so the
// controls placed inside its rectangle keep the room their coordinates give
// them (Qt's own box puts the title above the line, a text height lower).
class GroupBox : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics fm = fontMetrics();
        const QString text = title();
        // Drawn here: the style's group frame would add its own title band.
        const QColor window = palette().color(QPalette::Window);
        const QRectF frame =
            QRectF(rect().adjusted(0, text.isEmpty() ? 0 : fm.height() / 2, -1, -1))
                .translated(0.5, 0.5);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(window.darker(isEnabled() ? 140 : 120));
        painter.setBrush(window.darker(104));
        painter.drawRoundedRect(frame, 2, 2);
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (text.isEmpty()) return;
        QString shown = text;
        shown.remove(u'&');
        const int pad = 2;
        const QRect place(fm.averageCharWidth(), 0, fm.horizontalAdvance(shown) + 2 * pad,
                          fm.height());
        // The line is broken for the title; below it the box's own fill stays.
        painter.fillRect(QRect(place.x(), 0, place.width(), fm.height() / 2 + 1), window);
        painter.fillRect(QRect(place.x(), fm.height() / 2 + 1, place.width(), 1),
                         window.darker(104));
        style()->drawItemText(&painter, place, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), text, QPalette::WindowText);
    }
};

// A push button that is never a default button behind the program's back
// (only a template makes one); a click sends its id to its frame as a
// command.
QPushButton* newPushButton(const IString& text, QWidget* parent) {
    auto* button = new QPushButton(mnemonicText(text), parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    QObject::connect(button, &QAbstractButton::clicked, button, [button] {
        IFrameWindow* frame = frameOf(button);
        if (!frame) return;
        int id = button->property(idProperty).toInt();
        IFramePrivate::of(frame)->deliverFromQt(id, false, ICommandEvent::pushButton);
    });
    return button;
}

}  // namespace

QWidget* vlx::createButton(const res::ControlTemplate& ct, QWidget* parent) {
    using res::ControlKind;
    const IString text = textOf(ct);
    const Qt::FocusPolicy focus = focusOf(ct);
    switch (ct.kind) {
        case ControlKind::PushButton: {
            auto* button = newPushButton(text, parent);
            button->setFocusPolicy(focus);
            // The template's default button looks it and takes Enter when it
            // has the focus; the frame gives it Enter from the others.
            button->setDefault((ct.style & res::Default) != 0);
            return button;
        }
        case ControlKind::CheckBox: {
            auto* box = new CheckBox(mnemonicText(text), parent);
            box->autoCheck = (ct.style & res::AutoCheck) != 0;
            box->setFocusPolicy(focus);
            QObject::connect(box, &QAbstractButton::clicked, box,
                             [box] { notifyControl(box, false); });
            return box;
        }
        case ControlKind::GroupBox: {
            auto* box = new GroupBox(mnemonicText(text), parent);
            box->setFocusPolicy(Qt::NoFocus);
            return box;
        }
        default:
            return nullptr;
    }
}

IPushButton::IPushButton(int id, IWindow* parent)
    : IControl(findControlOf<QPushButton>(id, parent, "a push button"), false) {}

namespace {
QWidget* newButton(int id, IWindow* parent, const IString& text) {
    QWidget* host = hostFor(parent, "push button");
    // The place counts from the host's settled height, children moved first.
    const int hostHeight = FrameGeometry::heightCountedFrom(host);
    auto* button = newPushButton(text, host);
    nameControl(button, id);
    button->resize(button->sizeHint());
    button->move(0, hostHeight - button->height());
    button->show();
    return button;
}
}  // namespace

IPushButton::IPushButton(int id, IWindow* parent, const IString& text)
    : IControl(newButton(id, parent, text), true) {}

IPushButton& IPushButton::click() {
    if (auto* b = as<QPushButton>(this)) b->click();
    return *this;
}

ICheckBox::ICheckBox(int id, IWindow* parent)
    : IControl(findControlOf<QCheckBox>(id, parent, "a check box"), false) {}

bool ICheckBox::isSelected() const {
    auto* b = as<QCheckBox>(this);
    return b && b->isChecked();
}

ICheckBox& ICheckBox::select(bool selected) {
    if (auto* b = as<QCheckBox>(this)) b->setChecked(selected);
    return *this;
}

IGroupBox::IGroupBox(int id, IWindow* parent)
    : IControl(findControlOf<QGroupBox>(id, parent, "a group box"), false) {}
