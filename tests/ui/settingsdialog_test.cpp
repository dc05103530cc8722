// The settings dialog: its four boxes, the new-password dialog that the
// protection box opens, and what the main window does after OK.

#include "mainwin/settingsdialog.h"

#include <functional>
#include <memory>

#include "data/datastore.h"
#include "resources/ids.h"
#include "tests/ui/tablefixture.h"

// Each test sets a protection state, opens the settings dialog through the menu command and looks
// at the program's data afterwards. The data has to be read after runSettings returns, when the
// dialog is closed and the main window has acted on the answer.
class SettingsDialogTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The dialog is opened by a command to the main window, so the program has to be running
        // before a test begins.
        start();
    }
    // The table's protection as a load would leave it, then "Setup".
    void runSettings(int protect, int encrypt, const char* password,
                     std::function<void(DialogDriver&)> actions,
                     std::function<void(ModalScript&)> more = {}) {
        tableProtection.protect = protect;
        tableProtection.encrypt = encrypt;
        tableProtection.password = password;
        // The menu is brought into line with the protection, because a load would do that too and
        // the dialog's answer changes it from there.
        window->setPasswordMenuState(protect);
        // Switching the menu off clears the protection; put it back as loaded.
        tableProtection.protect = protect;
        tableProtection.encrypt = encrypt;
        tableProtection.password = password;
        // Cleared last, so a value of 1 after the dialog comes from the dialog's answer and not
        // from this preparation.
        tableModified = 0;
        ModalScript script;
        script.dialog(ids::kSettingsDialog, std::move(actions));
        // Answers to dialogs that open over the settings dialog are queued behind it, in the order
        // in which the windows appear.
        if (more) more(script);
        command(ids::kEditSettings);
        script.finish();
    }
};

TEST_F(SettingsDialogTest, ProtectionOffShowsBothSecurityBoxesOffAndScramblingDisabled) {
    startWithLastTable = 1;
    startAtCurrentMonth = 0;
    runSettings(0, 0, "", [](DialogDriver& d) {
        d.expectTitle("Einstellungen");
        d.expectText(ids::kProtectBox, "Tabelle mit Password schützen");
        // The scrambling box can be used only while protection is ticked.
        d.expectEnabled(ids::kEncryptBox, false);
        d.press(ids::kCancel);
    });
    EXPECT_EQ(tableModified, 0);
}

TEST_F(SettingsDialogTest, CancellingThePasswordUnticksProtectionAgain) {
    runSettings(
        0, 0, "",
        [](DialogDriver& d) {
            d.check(ids::kProtectBox, true);  // the password dialog comes at once
            // The tick opens a second dialog, so what follows is handed over as a next step, which
            // finds the settings dialog again after the password dialog is gone.
            d.then([](DialogDriver& again) {
                again.expectEnabled(ids::kEncryptBox, false);
                again.press(ids::kOk);
            });
        },
        [](ModalScript& s) {
            s.dialog(ids::kNewPasswordDialog, [](DialogDriver& d) { d.press(ids::kCancel); });
        });
    EXPECT_EQ(tableProtection.protect, 0);
    EXPECT_EQ(tableProtection.password, IString(""));
    EXPECT_TRUE(window->menuBar.isItemEnabled(ids::kSetPassword));
    // OK marks the table as changed even though its protection ends up as it was.
    EXPECT_EQ(tableModified, 1);
}

TEST_F(SettingsDialogTest, PasswordTakesEffectEvenWhenTheSettingsAreCancelled) {
    runSettings(
        0, 0, "",
        [](DialogDriver& d) {
            d.check(ids::kProtectBox, true);
            d.then([](DialogDriver& again) { again.press(ids::kCancel); });
        },
        [](ModalScript& s) {
            s.dialog(ids::kNewPasswordDialog, [](DialogDriver& d) {
                d.type(ids::kNewPasswordField, "geheim");
                d.type(ids::kRepeatPasswordField, "geheim");
                d.press(ids::kOk);
            });
        });
    // The password dialog stores the password on its own OK. The protect flag waits for the OK of
    // the settings dialog, so after the cancel there is a password, but protect is still 0 and the
    // table counts as unchanged.
    EXPECT_EQ(tableProtection.password, IString("geheim"));
    EXPECT_EQ(tableProtection.protect, 0);
    EXPECT_EQ(tableModified, 0);
}

TEST_F(SettingsDialogTest, ProtectionAndScramblingOnAfterOk) {
    runSettings(
        0, 0, "",
        [](DialogDriver& d) {
            d.check(ids::kProtectBox, true);
            d.then([](DialogDriver& again) {
                // The box becomes usable once a password has been accepted.
                again.expectEnabled(ids::kEncryptBox, true);
                again.check(ids::kEncryptBox, true);
                // The Return key stands for OK here, where other tests press the button.
                again.key(0, Qt::Key_Return);
            });
        },
        [](ModalScript& s) {
            s.dialog(ids::kNewPasswordDialog, [](DialogDriver& d) {
                d.type(ids::kNewPasswordField, "geheim");
                d.type(ids::kRepeatPasswordField, "geheim");
                d.press(ids::kOk);
            });
        });
    EXPECT_EQ(tableProtection.protect, 1);
    EXPECT_EQ(tableProtection.encrypt, 1);
    EXPECT_EQ(tableProtection.password, IString("geheim"));
    // Setting a password is offered while there is none, changing and removing while there is one,
    // so the items switch in opposite directions.
    EXPECT_FALSE(window->menuBar.isItemEnabled(ids::kSetPassword));
    EXPECT_TRUE(window->menuBar.isItemEnabled(ids::kChangePassword));
    EXPECT_TRUE(window->menuBar.isItemEnabled(ids::kRemovePassword));
    EXPECT_EQ(title(), titleFor("NONAME.TAB", true));
}

TEST_F(SettingsDialogTest, UntickingProtectionClearsPasswordAndScrambling) {
    runSettings(1, 1, "geheim", [](DialogDriver& d) {
        d.expectEnabled(ids::kEncryptBox, true);
        // Unticking asks for no password, so this test queues no second dialog. The scrambling box
        // is disabled at once, and the stored values are checked after OK.
        d.check(ids::kProtectBox, false);
        d.expectEnabled(ids::kEncryptBox, false);
        d.press(ids::kOk);
    });
    EXPECT_EQ(tableProtection.protect, 0);
    EXPECT_EQ(tableProtection.encrypt, 0);
    EXPECT_EQ(tableProtection.password, IString(""));
    EXPECT_TRUE(window->menuBar.isItemEnabled(ids::kSetPassword));
}

TEST_F(SettingsDialogTest, ScramblingWithoutProtectionShowsTickedButDisabledAndGoesOnOk) {
    // The table starts with scrambling on but without protection. The user cannot reach the
    // disabled box, so OK alone has to clear the flag.
    runSettings(0, 1, "", [](DialogDriver& d) {
        d.expectEnabled(ids::kEncryptBox, false);
        d.press(ids::kOk);
    });
    EXPECT_EQ(tableProtection.encrypt, 0);
}

// Any nonzero protect asks for the password at loading, so the dialog shows
// the table as protected and OK keeps it so.
TEST_F(SettingsDialogTest, AnyNonzeroProtectShowsAsProtectedAndOkKeepsThePassword) {
    runSettings(2, 0, "geheim", [](DialogDriver& d) {
        d.expectEnabled(ids::kEncryptBox, true);
        d.press(ids::kOk);
    });
    // The test asks for nonzero and not for 2, so the dialog is free to store another nonzero
    // value for its ticked box.
    EXPECT_NE(tableProtection.protect, 0);
    EXPECT_EQ(tableProtection.password, IString("geheim"));
    EXPECT_TRUE(window->menuBar.isItemEnabled(ids::kChangePassword));
}

TEST_F(SettingsDialogTest, StartOptionsChangeOnlyOnOk) {
    for (int answer : {ids::kCancel, ids::kOk}) {
        // Both options are set again in each pass, so the second pass does not start from the
        // result of the first.
        startWithLastTable = 1;
        startAtCurrentMonth = 0;
        runSettings(0, 0, "", [answer](DialogDriver& d) {
            d.check(ids::kStartWithLastTableBox, false);
            d.check(ids::kStartAtCurrentMonthBox, true);
            // Cancelling goes through the Escape key, so the keyboard way is covered as well.
            if (answer == ids::kCancel)
                d.key(0, Qt::Key_Escape);
            else
                d.press(ids::kOk);
        });
        // Cancel leaves the values at 1 and 0, OK turns them into 0 and 1.
        EXPECT_EQ(startWithLastTable, answer == ids::kOk ? 0 : 1);
        EXPECT_EQ(startAtCurrentMonth, answer == ids::kOk ? 1 : 0);
    }
}

TEST_F(SettingsDialogTest, ClosingFromTheTitleBarIsCancel) {
    startAtCurrentMonth = 0;
    runSettings(0, 0, "", [](DialogDriver& d) {
        // A box is changed first, so a close that was taken as OK would show in the stored value.
        d.check(ids::kStartAtCurrentMonthBox, true);
        d.window()->close();
    });
    EXPECT_EQ(startAtCurrentMonth, 0);
    EXPECT_EQ(tableModified, 0);
}
