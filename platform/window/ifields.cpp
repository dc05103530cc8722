// Static texts, icons, entry fields and multi-line fields.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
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

// Qt breaks a line inside a word only after looking for the word's end in
// vain, so a word longer than the line is read to its end again for every
// line it fills: a remark of one unbroken megabyte took minutes. A text with
// a run this long without a blank wraps anywhere instead, which breaks that
// run where word wrapping would have and reads each character once; other
// texts wrap at words.
constexpr qsizetype kLongestWord = 1000;

bool hasLongRun(QStringView text) {
    qsizetype run = 0;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == QChar::ParagraphSeparator) {
            run = 0;
        } else if (++run >= kLongestWord) {
            return true;
        }
    }
    return false;
}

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

    // The wrapping for `text`, chosen before the field lays it out.
    void wrapFor(QStringView text) {
        const QTextOption::WrapMode mode = hasLongRun(text)
                                               ? QTextOption::WrapAnywhere
                                               : QTextOption::WrapAtWordBoundaryOrAnywhere;
        if (wordWrapMode() != mode) setWordWrapMode(mode);
    }

  protected:
    void insertFromMimeData(const QMimeData* source) override {
        if (source->hasText() && hasLongRun(source->text())) wrapFor(source->text());
        QPlainTextEdit::insertFromMimeData(source);
    }

  private:
    QString good;
    bool checking = false;
    std::size_t bytes(const QString& text) const {
        return static_cast<std::size_t>(text.size() + text.count(u'\n'));
    }
    void check() {
        if (checking) return;
        QString now = toPlainText();
        if (fitsCodePage(now) && (limit == 0 || bytes(now) <= limit)) {
            good = now;
            wrapFor(good);
            return;
        }
        checking = true;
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
            setMultiLineText(mle, text);
            mle->setLineWrapMode((ct.style & res::WordWrap) ? QPlainTextEdit::WidgetWidth
                                                            : QPlainTextEdit::NoWrap);
            mle->setHorizontalScrollBarPolicy((ct.style & res::HScroll) ? Qt::ScrollBarAsNeeded
                                                                        : Qt::ScrollBarAlwaysOff);
            mle->setVerticalScrollBarPolicy((ct.style & res::VScroll) ? Qt::ScrollBarAsNeeded
                                                                      : Qt::ScrollBarAlwaysOff);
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

void vlx::setMultiLineText(QPlainTextEdit* edit, const IString& text) {
    IString t = text;
    t.change("\r\n", "\n");
    const QString shown = toQt(t);
    if (auto* own = dynamic_cast<MultiLineEdit*>(edit)) own->wrapFor(shown);
    edit->setPlainText(shown);
}

IMultiLineEdit::IMultiLineEdit(int id, IWindow* parent)
    : IControl(findControlOf<QPlainTextEdit>(id, parent, "a multi-line field"), false) {}

IMultiLineEdit& IMultiLineEdit::setLimit(std::size_t limit) {
    // The limit lives in MultiLineEdit, so the cast asks for that class. It has no Q_OBJECT of its
    // own, which rules out qobject_cast; any other kind of widget is left alone.
    if (auto* e = dynamic_cast<MultiLineEdit*>(widget())) e->limit = limit;
    return *this;
}
