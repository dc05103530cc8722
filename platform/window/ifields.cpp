// Static texts, icons, entry fields and multi-line fields.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>
#include <algorithm>

#include "platform/core/iexception.h"
#include "platform/window/controlkinds.h"
#include "platform/window/windowprivate.h"

using namespace vlx;

namespace {

// Refuses what code page 850 cannot hold, instead of replacing it later.
class CodePageValidator : public QValidator {
  public:
    using QValidator::QValidator;
    // Answers only Acceptable or Invalid, never Intermediate, so the line edit drops an offending
    // keystroke or paste at once and keeps its former text.
    State validate(QString& input, int&) const override {
        return fitsCodePage(input) ? Acceptable : Invalid;
    }
};

// A multi-line field that keeps to the code page and, when set, a limit in
// the program's bytes (a line break counts as CR LF).
class MultiLineEdit : public QPlainTextEdit {
  public:
    explicit MultiLineEdit(QWidget* parent) : QPlainTextEdit(parent) {
        connect(this, &QPlainTextEdit::textChanged, this, [this] { check(); });
    }
    // Read afresh at each text change; assigning it doesn't by itself examine the text already in
    // the field.
    std::size_t limit = 0;  // 0: none

  private:
    // The last text that passed check(), and what the field returns to when a change is refused.
    QString good;
    // Set while check() restores the text, because setPlainText() emits textChanged and would call
    // check() again.
    bool checking = false;
    std::size_t bytes(const QString& text) const {
        // The code page has one byte per character, so only line breaks need an extra one: "a\nb"
        // has 3 characters and counts 4. This holds only for text that fits the code page, which
        // check() tests first.
        return static_cast<std::size_t>(text.size() + text.count(u'\n'));
    }
    void check() {
        if (checking) return;
        QString now = toPlainText();
        if (fitsCodePage(now) && (limit == 0 || bytes(now) <= limit)) {
            good = now;
            return;
        }
        checking = true;
        // Moves the cursor back by the length of the refused insertion. Pasting 3 characters at
        // position 2 of "abcd" leaves the cursor at 5 in a text of 7, and 5 - (7 - 4) gives 2. It
        // has to be computed before setPlainText() resets the cursor.
        int pos = textCursor().position() - static_cast<int>(now.size() - good.size());
        setPlainText(good);
        QTextCursor c = textCursor();
        c.setPosition(std::clamp(pos, 0, static_cast<int>(good.size())));
        setTextCursor(c);
        checking = false;
        QApplication::beep();
    }
};

// Right wins over centre and left is the default. When the style names no vertical position, the
// caller's choice applies: top for static texts, centre for entry fields.
Qt::Alignment alignmentOf(std::uint32_t style, Qt::Alignment vertical) {
    Qt::Alignment a;
    if (style & res::AlignRight)
        a |= Qt::AlignRight;
    else if (style & res::AlignCenter)
        a |= Qt::AlignHCenter;
    else
        a |= Qt::AlignLeft;
    if (style & res::AlignVCenter)
        a |= Qt::AlignVCenter;
    else if (style & res::AlignTop)
        a |= Qt::AlignTop;
    else
        a |= vertical;
    return a;
}

}  // namespace

// Builds the widget for one template entry as a child of `parent`, which then owns it by Qt's
// rules. A null result means the kind is none of those handled here.
QWidget* vlx::createField(const res::ControlTemplate& ct, QWidget* parent) {
    using res::ControlKind;
    const IString text = textOf(ct);
    const Qt::FocusPolicy focus = focusOf(ct);
    switch (ct.kind) {
        case ControlKind::StaticText: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            // Static texts show "~" as the mnemonic mark; there is no key to it.
            IString plain = text;
            plain.remove('~');
            label->setText(toQt(plain));
            label->setAlignment(alignmentOf(ct.style, Qt::AlignTop));
            label->setWordWrap(ct.style & res::WordWrap);
            return label;
        }
        case ControlKind::Icon: {
            auto* label = new QLabel(parent);
            QPixmap pixmap(iconFile(ct.iconId));
            label->setPixmap(pixmap);
            label->setAlignment(Qt::AlignCenter);
            return label;
        }
        case ControlKind::EntryField: {
            auto* edit = new QLineEdit(parent);
            edit->setValidator(new CodePageValidator(edit));
            // The limit until setLimit() changes it. It is set before the text, so a longer
            // template text is cut to 32 characters.
            edit->setMaxLength(32);
            edit->setText(toQt(text));
            edit->setFrame(true);
            edit->setAlignment(alignmentOf(ct.style, Qt::AlignVCenter) & Qt::AlignHorizontal_Mask);
            edit->setFocusPolicy(focus);
            edit->setTextMargins(0, 0, 0, 0);
            return edit;
        }
        case ControlKind::MultiLineEntryField: {
            auto* mle = new MultiLineEdit(parent);
            IString t = text;
            // The field works with bare "\n" internally; MultiLineEdit adds the CR back when it
            // counts bytes.
            t.change("\r\n", "\n");
            mle->setPlainText(toQt(t));
            mle->setLineWrapMode((ct.style & res::WordWrap) ? QPlainTextEdit::WidgetWidth
                                                            : QPlainTextEdit::NoWrap);
            mle->setHorizontalScrollBarPolicy((ct.style & res::HScroll) ? Qt::ScrollBarAsNeeded
                                                                        : Qt::ScrollBarAlwaysOff);
            mle->setVerticalScrollBarPolicy((ct.style & res::VScroll) ? Qt::ScrollBarAsNeeded
                                                                      : Qt::ScrollBarAlwaysOff);
            // Tab moves on to the next control, as in the rest of a dialog, instead of entering a
            // tab character.
            mle->setTabChangesFocus(true);
            mle->setFocusPolicy(focus);
            return mle;
        }
        default:
            return nullptr;
    }
}

IStaticText::IStaticText(int id, IWindow* parent)
    : IControl(findControlOf<QLabel>(id, parent, "a static text"), false) {}

IEntryField::IEntryField(int id, IWindow* parent)
    : IControl(findControlOf<QLineEdit>(id, parent, "an entry field"), false) {}

IEntryField& IEntryField::setLimit(std::size_t limit) {
    // Capped before the cast so that a huge value can't overflow the int: 100000 becomes 32767.
    if (auto* e = as<QLineEdit>(this))
        e->setMaxLength(static_cast<int>(std::min<std::size_t>(limit, 32767)));
    return *this;
}

std::size_t IEntryField::limit() const {
    auto* e = as<QLineEdit>(this);
    // 0 also stands for a field whose widget can't be had.
    return e ? static_cast<std::size_t>(e->maxLength()) : 0;
}

IEntryField& IEntryField::enablePasswordEcho(bool on) {
    if (auto* e = as<QLineEdit>(this)) e->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    return *this;
}

IEntryField& IEntryField::selectAll() {
    if (auto* e = as<QLineEdit>(this)) e->selectAll();
    return *this;
}

IMultiLineEdit::IMultiLineEdit(int id, IWindow* parent)
    : IControl(findControlOf<QPlainTextEdit>(id, parent, "a multi-line field"), false) {}

IMultiLineEdit& IMultiLineEdit::setLimit(std::size_t limit) {
    // The limit lives in MultiLineEdit, so the cast asks for that class. It has no Q_OBJECT of its
    // own, which rules out qobject_cast; any other kind of widget is left alone.
    if (auto* e = dynamic_cast<MultiLineEdit*>(widget())) e->limit = limit;
    return *this;
}
