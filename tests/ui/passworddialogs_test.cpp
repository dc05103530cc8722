// The three password dialogs on their own, with the real widgets: what they
// accept, what they refuse, and that the typed text is never drawn.

#include "mainwin/passworddialogs.h"

#include <QLineEdit>
#include <QPalette>
#include <memory>

#include "data/datastore.h"
#include "resources/ids.h"
#include "tests/support/uitest.h"

namespace {

// The field draws nothing readable: password echo, and the text (the echo
// marks included) in the field's background colour.
void expectHidden(DialogDriver& d, int id) {
    // The cast gives null when the id belongs to another kind of control. The ASSERT then leaves
    // only this helper, so the calling dialog script carries on with its next step.
    auto* field = qobject_cast<QLineEdit*>(d.control(id));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password) << "field " << id;
    EXPECT_EQ(field->palette().color(QPalette::Active, QPalette::Text),
              field->palette().color(QPalette::Active, QPalette::Base))
        << "field " << id;
}

}  // namespace

// Shared base for all the dialog tests. The dialogs hand back what was typed through global
// variables, so the fixture resets these around each test and supplies a visible owner window.
class PasswordDialogTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        owner = std::make_unique<IFrameWindow>(9999, IWindow::desktop(), nullptr);
        owner->show();
        // Tests that expect nothing to be written, such as the cancel test for a new password,
        // compare with these empty values, so a leftover from an earlier test would make them
        // fail.
        enteredPassword = newPassword = newPasswordRepeat = "";
        changeOldPassword = changeNewPassword = changeNewPasswordRepeat = "";
        tableProtection = TableProtection();
    }
    void TearDown() override {
        // The owner goes before the base class cleans up, the reverse of the order in SetUp.
        owner.reset();
        // ChangePasswordTest sets a password here, which must not reach later tests in the same
        // process.
        tableProtection = TableProtection();
        UiTest::TearDown();
    }
    std::unique_ptr<IFrameWindow> owner;
};

TEST_F(PasswordDialogTest, PromptShowsTheGivenTitleHidesTheTextAndTakesAnyText) {
    // The steps are queued before the dialog object exists, because no separate call opens it: the
    // test constructs it, finishes the script and then reads the result.
    ModalScript script;
    script.dialog(ids::kPasswordPromptDialog, [](DialogDriver& d) {
        d.expectTitle("/tmp/eine tabelle.tab");
        d.expectFocus(ids::kPasswordPromptField);
        expectHidden(d, ids::kPasswordPromptField);
        d.type(ids::kPasswordPromptField, "");
        d.press(ids::kOk);
    });
    // A non-empty start value proves that OK writes the empty text. With the "" from SetUp the
    // last check would pass even if nothing were written.
    enteredPassword = "vorher";
    PasswordPromptDialog dialog(owner.get(), "/tmp/eine tabelle.tab");
    script.finish();
    EXPECT_EQ(dialog.result(), ids::kOk);
    EXPECT_EQ(enteredPassword, IString(""));
}

TEST_F(PasswordDialogTest, PromptEndsAsCancelByEscOrTitleBarWithoutWritingTheResult) {
    for (bool fromTitleBar : {false, true}) {
        ModalScript script;
        script.dialog(ids::kPasswordPromptDialog, [fromTitleBar](DialogDriver& d) {
            // Text is typed before cancelling, so a dialog that copied its field on the way out
            // would leave "geheim" instead of "vorher".
            d.type(ids::kPasswordPromptField, "geheim");
            if (fromTitleBar)
                d.window()->close();
            else
                d.key(ids::kPasswordPromptField, Qt::Key_Escape);
        });
        enteredPassword = "vorher";
        PasswordPromptDialog dialog(owner.get(), "T.TAB");
        script.finish();
        EXPECT_EQ(dialog.result(), ids::kCancel) << (fromTitleBar ? "title bar" : "Esc");
        EXPECT_EQ(enteredPassword, IString("vorher"));
    }
}

TEST_F(PasswordDialogTest, PromptTakesTheTextAsTypedOnEnter) {
    ModalScript script;
    script.dialog(ids::kPasswordPromptDialog, [](DialogDriver& d) {
        // The blanks at both ends would be lost if the dialog trimmed its input.
        d.type(ids::kPasswordPromptField, " Gehe im ");
        // Qt reports the Enter of the number pad as Key_Enter and the main one as Key_Return,
        // which the new password test below sends.
        d.key(ids::kPasswordPromptField, Qt::Key_Enter, Qt::KeypadModifier);
    });
    PasswordPromptDialog dialog(owner.get(), "T.TAB");
    script.finish();
    EXPECT_EQ(dialog.result(), ids::kOk);
    EXPECT_EQ(enteredPassword, IString(" Gehe im "));
}

// The new password must be typed twice alike and not be empty; letter case
// and blanks count.
struct NewPasswordCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits or underscores.
    const char* name;
    const char* first;
    const char* second;
    bool accepted;
};
// GoogleTest finds this overload by the argument's type and shows the case name in its output
// instead of the raw bytes of the struct.
inline void PrintTo(const NewPasswordCase& c, std::ostream* out) {
    *out << c.name;
}

class NewPasswordTest : public PasswordDialogTest,
                        public ::testing::WithParamInterface<NewPasswordCase> {};

TEST_P(NewPasswordTest, AcceptsOnlyTwoEqualNonEmptyTexts) {
    const NewPasswordCase& c = GetParam();
    ModalScript script;
    script.dialog(ids::kNewPasswordDialog, [&](DialogDriver& d) {
        d.expectFocus(ids::kNewPasswordField);
        expectHidden(d, ids::kNewPasswordField);
        expectHidden(d, ids::kRepeatPasswordField);
        d.type(ids::kNewPasswordField, c.first);
        d.type(ids::kRepeatPasswordField, c.second);
        d.key(ids::kRepeatPasswordField, Qt::Key_Return);
        // An accepted Return ends the dialog, so there are no fields left to look at.
        if (c.accepted) return;
        // Refused: the notice came (answered below), the fields are empty,
        // the focus is back in the first one, and the dialog is still open.
        d.expectText(ids::kNewPasswordField, "")
            .expectText(ids::kRepeatPasswordField, "")
            .expectFocus(ids::kNewPasswordField);
        // After a refusal the dialog stays open until something closes it, which is why refused
        // cases end with the cancel result.
        d.press(ids::kCancel);
    });
    // Queued only for refused cases, since an accepted pair brings no notice.
    if (!c.accepted)
        script.messageBox("Das Passwort muss in beiden Feldern gleich sein !", IMessageBox::ok,
                          "Password...");
    NewPasswordDialog dialog(owner.get());
    script.finish();
    EXPECT_EQ(dialog.result(), c.accepted ? ids::kOk : ids::kCancel);
    // Written at every OK, also at a refused one.
    EXPECT_EQ(newPassword, IString(c.first));
    // In the case LetterCase the two variables hold "geheim" and "Geheim" although the result is
    // cancel: the refused OK wrote them, and neither clearing the fields nor cancelling overwrote
    // them. The result therefore has to be read before the texts are used.
    EXPECT_EQ(newPasswordRepeat, IString(c.second));
}

// BothEmpty is refused for being empty although its texts agree; the other refused cases fail
// because their texts differ.
INSTANTIATE_TEST_SUITE_P(Texts, NewPasswordTest,
                         ::testing::Values(NewPasswordCase{"BothEmpty", "", "", false},
                                           NewPasswordCase{"Equal", "Geheim1", "Geheim1", true},
                                           NewPasswordCase{"LetterCase", "geheim", "Geheim", false},
                                           NewPasswordCase{"TrailingBlank", "geheim", "geheim ",
                                                           false},
                                           NewPasswordCase{"OnlyFirst", "geheim", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PasswordDialogTest, NewPasswordCancelWritesNothing) {
    ModalScript script;
    script.dialog(ids::kNewPasswordDialog, [](DialogDriver& d) {
        // Both texts agree and would be accepted by OK, so only the way of closing keeps them out
        // of the result.
        d.type(ids::kNewPasswordField, "geheim");
        d.type(ids::kRepeatPasswordField, "geheim");
        d.window()->close();
    });
    NewPasswordDialog dialog(owner.get());
    script.finish();
    EXPECT_EQ(dialog.result(), ids::kCancel);
    EXPECT_EQ(newPassword, IString(""));
}

// The old password must be the table's; the new ones must agree (both empty
// passes). The notice does not say which test failed.
struct ChangeCase {
    const char* name;
    const char* oldText;
    const char* first;
    const char* second;
    bool accepted;
};
inline void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class ChangePasswordTest : public PasswordDialogTest,
                           public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangePasswordTest, AcceptsTheRightOldPasswordAndTwoEqualNewOnes) {
    const ChangeCase& c = GetParam();
    // The protection is set before the dialog is built, and "alt" is the old password that the
    // cases are measured against.
    tableProtection.protect = 1;
    tableProtection.password = "alt";
    ModalScript script;
    script.dialog(ids::kChangePasswordDialog, [&](DialogDriver& d) {
        d.expectFocus(ids::kOldPasswordField);
        for (int id : {ids::kOldPasswordField, ids::kNewPasswordField, ids::kRepeatPasswordField})
            expectHidden(d, id);
        d.type(ids::kOldPasswordField, c.oldText);
        d.type(ids::kNewPasswordField, c.first);
        d.type(ids::kRepeatPasswordField, c.second);
        d.press(ids::kOk);
        if (c.accepted) return;
        d.expectText(ids::kOldPasswordField, "")
            .expectText(ids::kNewPasswordField, "")
            .expectText(ids::kRepeatPasswordField, "")
            .expectFocus(ids::kOldPasswordField);
        // Ends the dialog that the refusal left open and gives the cancel result expected below.
        d.key(0, Qt::Key_Escape);
    });
    // WrongOld and NewDiffer both expect this same text.
    if (!c.accepted) script.messageBox("Fehler bei der Password Eingabe !", IMessageBox::ok);
    ChangePasswordDialog dialog(owner.get());
    script.finish();
    EXPECT_EQ(dialog.result(), c.accepted ? ids::kOk : ids::kCancel);
    // Holds for refused cases too: WrongOld leaves "Alt" here after the Escape.
    EXPECT_EQ(changeOldPassword, IString(c.oldText));
    EXPECT_EQ(changeNewPassword, IString(c.first));
    EXPECT_EQ(tableProtection.password, IString("alt"));  // the caller changes it, not the dialog
}

// WrongOld differs from "alt" only in its capital letter, so it also shows that case counts.
// NewDiffer gives the right old password, leaving the unequal new ones as the sole reason for
// refusal.
INSTANTIATE_TEST_SUITE_P(Texts, ChangePasswordTest,
                         ::testing::Values(ChangeCase{"Right", "alt", "neu", "neu", true},
                                           ChangeCase{"RightWithEmptyNew", "alt", "", "", true},
                                           ChangeCase{"WrongOld", "Alt", "neu", "neu", false},
                                           ChangeCase{"NewDiffer", "alt", "neu", "neu2", false}),
                         [](const auto& info) { return std::string(info.param.name); });
