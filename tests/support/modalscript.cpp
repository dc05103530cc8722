/*
 * Answers the modal windows a test provokes while the test itself is blocked in the call that
 * opened them. A timer looks for the popup or modal window on top, tells its kind and matches it
 * first with standing answers, then with the next step of an ordered list. The match is run
 * shortly afterwards, for most kinds through a driver that types, presses and compares. Windows
 * that do not fit are reported as failures and closed, lest the test hang. Scripts may nest, with
 * the newest one answering, and steps left over at the end are failures too.
 */
#include "tests/support/modalscript.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>

#include "platform/window/windowprivate.h"

namespace {

std::string utf8(const QString& s) {
    return s.toStdString();
}

// Turns Qt's mnemonic marks back: "&Ja" becomes "~Ja", while "A && B", an escaped ampersand,
// becomes "A & B".
QString buttonText(const QString& qt) {
    // Shown as the resources write it: "~" for the mnemonic.
    QString out;
    for (qsizetype i = 0; i < qt.size(); ++i) {
        if (qt[i] == u'&') {
            if (i + 1 < qt.size() && qt[i + 1] == u'&') {
                out += u'&';
                ++i;
            } else {
                out += u'~';
            }
        } else {
            out += qt[i];
        }
    }
    return out;
}

// Null is allowed and gives an empty string, as the casts yield null for it. Buttons and group
// boxes come back with "~" for the mnemonic, labels and edit fields as they are.
QString widgetText(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return buttonText(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) return buttonText(g->title());
    if (w && w->isWindow()) return vlx::titleOf(w);
    return QString();
}

// Searches depth first through the submenus. An entry that opens a submenu is not matched itself,
// just what lies in it.
QAction* findAction(QMenu* menu, int id) {
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            if (QAction* inner = findAction(a->menu(), id)) return inner;
        } else if (a->property(vlx::idProperty).isValid() &&
                   a->property(vlx::idProperty).toInt() == id) {
            return a;
        }
    }
    return nullptr;
}

}  // namespace

// DialogDriver

QWidget* DialogDriver::control(int id) const {
    // Earlier actions may have closed the window. Callers get null after a recorded failure and
    // must check for it.
    if (!window_) {
        ADD_FAILURE() << "the window is gone (control " << id << ")";
        return nullptr;
    }
    // findChildren() goes through all levels, so controls inside group boxes are found as well.
    const auto children = window_->findChildren<QWidget*>();
    for (QWidget* w : children) {
        QVariant v = w->property(vlx::idProperty);
        if (v.isValid() && v.toInt() == id) return w;
    }
    ADD_FAILURE() << "no control " << id << " in " << utf8(vlx::titleOf(window_));
    return nullptr;
}

// Replaces the old text and enters the new one character by character, so that handlers of changes
// run for each as they would in typing. A disabled control is reported, but the text still goes
// in.
DialogDriver& DialogDriver::type(int id, const std::string& text) {
    QWidget* w = control(id);
    if (!w) return *this;
    if (!w->isEnabled()) ADD_FAILURE() << "typing into disabled control " << id;
    const QString chars = QString::fromStdString(text);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
        e->del();
        // Taken as UCS-4, so that a character beyond 16 bits goes in whole and not as two
        // surrogate halves. insert() also applies the field's validator and length limit.
        for (char32_t c : chars.toUcs4()) e->insert(QString::fromUcs4(&c, 1));
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setFocus(Qt::OtherFocusReason);
        m->selectAll();
        m->textCursor().removeSelectedText();
        for (char32_t c : chars.toUcs4()) m->insertPlainText(QString::fromUcs4(&c, 1));
    } else {
        ADD_FAILURE() << "control " << id << " takes no typing";
    }
    return *this;
}

// Id 0 stands for the widget with the focus, or for the window itself when none has it.
DialogDriver& DialogDriver::key(int id, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = nullptr;
    if (id) {
        target = control(id);
    } else if (window_) {
        target = window_->focusWidget() ? window_->focusWidget() : window_.data();
    }
    if (target) QTest::keyClick(target, key, modifiers);
    return *this;
}

DialogDriver& DialogDriver::check(int id, bool on) {
    auto* box = qobject_cast<QCheckBox*>(control(id));
    if (!box) {
        ADD_FAILURE() << "control " << id << " is no check box";
        return *this;
    }
    // A click and not setChecked(), so that the handlers of a user's click run; a box already in
    // the wanted state is left alone, as a click would flip it.
    if (box->isChecked() != on) box->click();
    return *this;
}

// Makes the line current and the sole selection, even in a list that allows several.
DialogDriver& DialogDriver::selectLine(int id, int index) {
    auto* list = qobject_cast<QListWidget*>(control(id));
    if (!list || index < 0 || index >= list->count()) {
        ADD_FAILURE() << "list " << id << " has no line " << index;
        return *this;
    }
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    return *this;
}

// Emits the double-click signal directly after selecting, without any mouse event.
DialogDriver& DialogDriver::enterLine(int id, int index) {
    selectLine(id, index);
    auto* list = qobject_cast<QListWidget*>(control(id));
    // selectLine() has already reported a bad index; this test just keeps item() from giving null
    // to the handlers.
    if (list && index >= 0 && index < list->count())
        emit list->itemDoubleClicked(list->item(index));
    return *this;
}

// In a message box the id is a response, looked up among the buttons' properties; in other windows
// it is a control id.
DialogDriver& DialogDriver::press(int id) {
    if (auto* box = qobject_cast<QMessageBox*>(window_.data())) {
        for (QAbstractButton* b : box->buttons()) {
            if (b->property(vlx::responseProperty).toInt() == id) {
                b->click();
                return *this;
            }
        }
        ADD_FAILURE() << "message box \"" << utf8(box->text()) << "\" has no button for response "
                      << id;
        return *this;
    }
    auto* button = qobject_cast<QAbstractButton*>(control(id));
    if (!button) {
        ADD_FAILURE() << "control " << id << " is no button";
        return *this;
    }
    // click() does nothing on a disabled button, so without this the test would fail later and far
    // from the cause.
    if (!button->isEnabled()) {
        ADD_FAILURE() << "button " << id << " is disabled";
        return *this;
    }
    button->click();
    return *this;
}

// Button and group texts are compared in the resources' spelling, so the expected text has "~"
// before the mnemonic.
DialogDriver& DialogDriver::expectText(int id, const std::string& text) {
    if (QWidget* w = control(id)) {
        EXPECT_EQ(utf8(widgetText(w)), text) << "text of control " << id;
    }
    return *this;
}

DialogDriver& DialogDriver::expectTitle(const std::string& text) {
    if (window_) {
        EXPECT_EQ(utf8(vlx::titleOf(window_)), text) << "window title";
    }
    return *this;
}

DialogDriver& DialogDriver::expectEnabled(int id, bool enabled) {
    if (QWidget* w = control(id)) {
        EXPECT_EQ(w->isEnabled(), enabled) << "enabled state of control " << id;
    }
    return *this;
}

DialogDriver& DialogDriver::expectFocus(int id) {
    QWidget* w = control(id);
    if (w && window_) {
        // Asks the window and not the application, so the answer holds even when the window is not
        // the active one.
        QWidget* focus = window_->focusWidget();
        EXPECT_EQ(focus, w) << "focus: expected control " << id << ", have "
                            << (focus ? focus->objectName().toStdString() : std::string("none"));
    }
    return *this;
}

// ModalScript

std::string ModalScript::Step::describe() const {
    switch (kind) {
        case Kind::messageBox:
            return "message box \"" + text + "\"";
        case Kind::frame:
            return "frame " + std::to_string(id);
        case Kind::fileDialog:
            return "file dialog \"" + title + "\"";
        case Kind::popup:
            return "pop-up menu (item " + std::to_string(id) + ")";
        case Kind::qtDialog:
            return "dialog of class " + text;
    }
    return "?";
}

namespace {
// Scripts alive, oldest first; only the newest answers.
std::vector<ModalScript*>& liveScripts() {
    static std::vector<ModalScript*> scripts;
    return scripts;
}
}  // namespace

// Covers the time when no script is alive: a modal window that then stays open would block the
// test for good. Each script's constructor calls it, but one timer per application is enough.
void ModalScript::installSafetyNet() {
    static QPointer<QTimer> net;
    // The timer belongs to qApp and dies with it; the QPointer then turns null, and the next
    // application gets a new timer.
    if (net || !qApp) return;
    net = new QTimer(qApp);
    net->setInterval(50);
    static QPointer<QWidget> seen;
    static int ticks = 0;
    QObject::connect(net, &QTimer::timeout, [] {
        QWidget* w = QApplication::activePopupWidget();
        if (!w) w = QApplication::activeModalWidget();
        // A living script has its own watch in tick(), so the count starts over.
        if (!liveScripts().empty() || !w || !w->isVisible()) {
            seen = nullptr;
            return;
        }
        // Counts how long the same window has been on top. The first sight sets 0, and the 61st
        // tick after it passes the limit: 61 times 50 ms, about three seconds.
        if (seen != w) {
            seen = w;
            ticks = 0;
        } else if (++ticks > 60) {
            ADD_FAILURE() << "modal script: " << describeWindow(w)
                          << " stayed open without a script; closed";
            seen = nullptr;
            closeWindow(w);
        }
    });
    net->start();
}

ModalScript::ModalScript() {
    // From here on older scripts are silent, until this one is destroyed.
    liveScripts().push_back(this);
    installSafetyNet();
    // Event loops nested by modal windows still serve timers, which is how the script gets its
    // turn while the test waits. The timer has no parent and is deleted in the destructor.
    timer_ = new QTimer;
    timer_->setInterval(5);
    QObject::connect(timer_, &QTimer::timeout, [this] { tick(); });
    timer_->start();
}

ModalScript::~ModalScript() {
    // Reports the steps left over while the script is still whole; after that the timer is
    // stopped.
    finish();
    finished_ = true;
    timer_->stop();
    delete timer_;
    auto& live = liveScripts();
    // Removes this script wherever it stands, so scripts need not end in the reverse order of
    // their making.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

ModalScript::Step ModalScript::messageBoxStep(const std::string& text, int answer) {
    Step s;
    s.kind = Kind::messageBox;
    s.text = text;
    s.answer = answer;
    return s;
}

ModalScript::Step ModalScript::frameStep(int id, std::function<void(DialogDriver&)> actions) {
    Step s;
    s.kind = Kind::frame;
    s.id = id;
    s.actions = std::move(actions);
    return s;
}

// Compares the kind and, for frames, the id. Texts and titles are left to the callers, so a
// message box with the wrong text still uses up its step and is answered, with a failure recorded
// in run().
bool ModalScript::fits(const Step& step, Kind kind, QWidget* w) {
    return step.kind == kind &&
           (kind != Kind::frame || w->property(vlx::idProperty).toInt() == step.id);
}

ModalScript& ModalScript::messageBox(const std::string& text, IMessageBox::Response answer,
                                     std::optional<std::string> title) {
    Step s = messageBoxStep(text, answer);
    // Without a title given, the title of the box is not looked at.
    if (title) {
        s.title = *title;
        s.checkTitle = true;
    }
    steps_.push_back(std::move(s));
    return *this;
}

// Answers with the Enter key instead of a named button, which tests what the default button is.
ModalScript& ModalScript::messageBoxEnter(const std::string& text) {
    steps_.push_back(messageBoxStep(text, kEnterKey));
    return *this;
}

ModalScript& ModalScript::dialog(int id, std::function<void(DialogDriver&)> actions) {
    steps_.push_back(frameStep(id, std::move(actions)));
    return *this;
}

// An empty title is not compared, and an empty file name cancels the dialog.
ModalScript& ModalScript::fileDialog(const std::string& title, const std::string& file) {
    Step s;
    s.kind = Kind::fileDialog;
    s.title = title;
    s.checkTitle = !title.empty();
    s.text = file;
    steps_.push_back(std::move(s));
    return *this;
}

// Meant for the check of popupMenu(), while the menu is open. A null menu or a missing item gives
// false, the same as a disabled item.
bool ModalScript::isItemEnabled(QMenu* menu, int itemId) {
    QAction* action = menu ? findAction(menu, itemId) : nullptr;
    return action && action->isEnabled();
}

// The class is matched with inherits(), so the name of a base class fits too.
ModalScript& ModalScript::qtDialog(const std::string& className,
                                   std::function<void(QWidget*)> actions) {
    Step s;
    s.kind = Kind::qtDialog;
    s.text = className;
    s.widgetActions = std::move(actions);
    steps_.push_back(std::move(s));
    return *this;
}

bool ModalScript::isItemChecked(QMenu* menu, int itemId) {
    QAction* action = menu ? findAction(menu, itemId) : nullptr;
    return action && action->isChecked();
}

// Standing answers are tried before the ordered steps, may serve any number of times and are no
// failure when unused.
ModalScript& ModalScript::wheneverMessageBox(const std::string& text,
                                             IMessageBox::Response answer) {
    standing_.push_back(Standing{messageBoxStep(text, answer)});
    return *this;
}

ModalScript& ModalScript::wheneverDialog(int id, std::function<void(DialogDriver&)> actions) {
    standing_.push_back(Standing{frameStep(id, std::move(actions))});
    return *this;
}

// Counts standing answers alone; boxes answered by an ordered step are not included. If the same
// text was registered more than once, the uses are added up.
std::size_t ModalScript::timesAnswered(const std::string& text) const {
    std::size_t times = 0;
    for (const Standing& s : standing_)
        if (s.step.kind == Kind::messageBox && s.step.text == text) times += s.uses;
    return times;
}

// Item 0 closes the menu without a choice; the check, if given, runs before either.
ModalScript& ModalScript::popupMenu(int itemId, std::function<void(QMenu*)> check) {
    Step s;
    s.kind = Kind::popup;
    s.id = itemId;
    s.menuCheck = std::move(check);
    steps_.push_back(std::move(s));
    return *this;
}

void ModalScript::finish() {
    // Watching goes on: later steps may follow, and a window nobody expects
    // is still closed rather than left to hang the test.
    for (const Step& s : steps_)
        ADD_FAILURE() << "modal script: expected " << s.describe() << ", which never came";
    // Emptied so that the destructor, which calls finish() again, does not report the same steps
    // twice.
    steps_.clear();
}

void ModalScript::fail(const std::string& what) {
    ADD_FAILURE() << "modal script: " << what;
}

std::string ModalScript::describeWindow(QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w))
        return "message box \"" + utf8(box->text()) + "\" titled \"" + utf8(vlx::titleOf(box)) +
               "\"";
    if (qobject_cast<QFileDialog*>(w)) return "file dialog \"" + utf8(vlx::titleOf(w)) + "\"";
    if (qobject_cast<QMenu*>(w)) return "pop-up menu " + utf8(w->objectName());
    if (vlx::frameOf(w))
        return "frame " + std::to_string(w->property(vlx::idProperty).toInt()) + " titled \"" +
               utf8(vlx::titleOf(w)) + "\"";
    return "window " + utf8(w->objectName()) + " titled \"" + utf8(vlx::titleOf(w)) + "\"";
}

// Leaves a window as a user backing out would. The message box is tested before QDialog, its base
// class, so that the escape button can give its own response. For a menu all open popups are
// closed, submenus included.
void ModalScript::closeWindow(QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        if (QAbstractButton* esc = box->escapeButton())
            esc->click();
        else
            box->reject();
    } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
        dialog->reject();
    } else if (qobject_cast<QMenu*>(w)) {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    } else if (IFrameWindow* frame = vlx::frameOf(w)) {
        frame->dismiss(0);
    } else {
        w->hide();
    }
}

void ModalScript::tick() {
    // An older script stays quiet while a newer one lives, or both would answer the same window.
    if (finished_ || liveScripts().empty() || liveScripts().back() != this) return;
    // Popups come first, since a menu opened from a dialog lies above it.
    QWidget* w = QApplication::activePopupWidget();
    if (!w) w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) {
        stuck_ = nullptr;
        return;
    }
    // A window being answered is not matched again. If its actions open another window, that one
    // is on top instead and is handled below, so steps can nest.
    if (busy_.count(w)) {
        // Its actions run and nothing newer shows: after a few seconds the
        // test would hang, so give up on it.
        if (stuck_ != w) {
            stuck_ = w;
            stuckTicks_ = 0;
        } else if (++stuckTicks_ > 1000) {
            // Reached after more than 1000 ticks of 5 ms on the same window, a little over five
            // seconds.
            fail(describeWindow(w) + " stayed open while its actions ran; closed");
            stuck_ = nullptr;
            closeWindow(w);
        }
        return;
    }
    stuck_ = nullptr;
    Kind kind;
    if (qobject_cast<QMessageBox*>(w))
        kind = Kind::messageBox;
    else if (qobject_cast<QFileDialog*>(w))
        kind = Kind::fileDialog;
    else if (qobject_cast<QMenu*>(w))
        kind = Kind::popup;
    else if (vlx::frameOf(w))
        kind = Kind::frame;
    else if (!steps_.empty() && steps_.front().kind == Kind::qtDialog &&
             w->inherits(steps_.front().text.c_str()))
        kind = Kind::qtDialog;
    else {
        // A window of no known kind is accepted just when the next step is a qtDialog naming its
        // class.
        fail("unexpected " + describeWindow(w) + "; closed");
        closeWindow(w);
        return;
    }
    for (Standing& s : standing_) {
        if (!fits(s.step, kind, w)) continue;
        // fits() does not compare texts, so without this the first standing message box would
        // answer every box.
        if (kind == Kind::messageBox && utf8(static_cast<QMessageBox*>(w)->text()) != s.step.text)
            continue;
        ++s.uses;
        answer(s.step, w);
        return;
    }
    if (steps_.empty()) {
        fail("unexpected " + describeWindow(w) + " (no steps left); closed");
        closeWindow(w);
        return;
    }
    const Step& next = steps_.front();
    if (!fits(next, kind, w)) {
        // The step is kept, so it can still meet its window later; if that never comes, finish()
        // reports it.
        fail("expected " + next.describe() + ", got " + describeWindow(w) + "; closed");
        closeWindow(w);
        return;
    }
    // Copied first, because pop_front() destroys the element that next refers to.
    Step step = next;
    steps_.pop_front();
    answer(step, w);
}

void ModalScript::answer(const Step& step, QWidget* w) {
    log_.push_back(describeWindow(w));
    // Marked at once, so that ticks coming before the actions run do not answer the window a
    // second time.
    busy_.insert(w);
    // The guard turns null if the window is destroyed before its turn, and the actions are then
    // skipped. The plain pointer serves as the key in busy_ and is not dereferenced.
    QPointer<QWidget> guard = w;
    QWidget* key = w;
    // Deferred so that tick() returns first and can be called again for windows the actions open.
    QTimer::singleShot(0, [this, step, guard, key] {
        if (guard) run(step, guard);
        // Once released, a window that is still open counts as new, and the next tick matches it
        // with the following step.
        busy_.erase(key);
    });
}

void ModalScript::run(const Step& step, QWidget* w) {
    switch (step.kind) {
        case Kind::messageBox: {
            auto* box = static_cast<QMessageBox*>(w);
            EXPECT_EQ(utf8(box->text()), step.text) << "message box text";
            if (step.checkTitle) {
                EXPECT_EQ(utf8(vlx::titleOf(box)), step.title) << "message box title";
            }
            // Enter goes to the button with the focus, as the key goes: the
            // default one.
            if (step.answer == kEnterKey)
                DialogDriver(w, this).key(0, Qt::Key_Return);
            else
                DialogDriver(w, this).press(step.answer);
            // If the answer did not close the box, for instance because it has no such button, it
            // is closed here; otherwise it would take the next step as well.
            if (box->isVisible() && QApplication::activeModalWidget() == box) closeWindow(box);
            break;
        }
        case Kind::frame: {
            DialogDriver driver(w, this);
            if (step.actions) step.actions(driver);
            break;
        }
        case Kind::qtDialog:
            if (step.widgetActions) step.widgetActions(w);
            break;
        case Kind::fileDialog: {
            auto* dialog = static_cast<QFileDialog*>(w);
            if (step.checkTitle) {
                EXPECT_EQ(utf8(vlx::titleOf(dialog)), step.title) << "file dialog title";
            }
            if (step.text.empty()) {
                dialog->reject();
                break;
            }
            // The name field is found by its object name in Qt's own dialog; a native dialog has
            // no such child.
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!edit) {
                fail("file dialog without a name field");
                dialog->reject();
                break;
            }
            edit->setText(QString::fromStdString(step.text));
            // accept() is protected in QFileDialog but public in QDialog. Being virtual, it still
            // runs the file dialog's version.
            static_cast<QDialog*>(dialog)->accept();
            break;
        }
        case Kind::popup: {
            auto* menu = static_cast<QMenu*>(w);
            if (step.menuCheck) step.menuCheck(menu);
            if (step.id == 0) {
                closeWindow(menu);
                break;
            }
            // Finds items in submenus too, without these having to be opened.
            QAction* action = findAction(menu, step.id);
            if (!action) {
                fail("pop-up menu has no item " + std::to_string(step.id));
            } else if (!action->isEnabled()) {
                fail("pop-up menu item " + std::to_string(step.id) + " is disabled");
            } else {
                action->trigger();
            }
            // Done after a failure as well, since an open menu would keep its caller waiting.
            closeWindow(menu);
            break;
        }
    }
}
