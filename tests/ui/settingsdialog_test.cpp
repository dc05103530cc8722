// The settings dialog: its four boxes, the new-password dialog that the
// protection box opens, and what the main window does after OK.

#include "mainwin/settingsdialog.h"

#include <functional>
#include <memory>

#include "data/datastore.h"
#include "tests/ui/tablefixture.h"

class SettingsDialogTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
    }
    // The table's protection as a load would leave it, then "Setup".
    void runSettings(int protect, int encrypt, const char* password,
                     std::function<void(DialogDriver&)> actions,
                     std::function<void(ModalScript&)> more = {}) {
        tableProtection.protect = protect;
        tableProtection.encrypt = encrypt;
        tableProtection.password = password;
        window->setPasswordMenuState(protect);
        // Switching the menu off clears the protection; put it back as loaded.
        tableProtection.protect = protect;
        tableProtection.encrypt = encrypt;
        tableProtection.password = password;
        tableModified = 0;
        ModalScript script;
        script.dialog(1300, std::move(actions));
        if (more) more(script);
        command(1156);
        script.finish();
    }
};

TEST_F(SettingsDialogTest, ProtectionOffShowsBothSecurityBoxesOffAndScramblingDisabled) {
    startWithLastTable = 1;
    startAtCurrentMonth = 0;
    runSettings(0, 0, "", [](DialogDriver& d) {
        d.expectTitle("Einstellungen");
        d.expectText(1306, "Tabelle mit Password schützen");
        d.expectEnabled(1309, false);
        d.press(607);
    });
    EXPECT_EQ(tableModified, 0);
}

TEST_F(SettingsDialogTest, CancellingThePasswordUnticksProtectionAgain) {
    runSettings(
        0, 0, "",
        [](DialogDriver& d) {
            d.check(1306, true);  // the password dialog comes at once
            d.then([](DialogDriver& again) {
                again.expectEnabled(1309, false);
                again.press(405);
            });
        },
        [](ModalScript& s) { s.dialog(1900, [](DialogDriver& d) { d.press(607); }); });
    EXPECT_EQ(tableProtection.protect, 0);
    EXPECT_EQ(tableProtection.password, IString(""));
    EXPECT_TRUE(window->menuBar.isItemEnabled(1160));
    EXPECT_EQ(tableModified, 1);
}

TEST_F(SettingsDialogTest, PasswordTakesEffectEvenWhenTheSettingsAreCancelled) {
    runSettings(
        0, 0, "",
        [](DialogDriver& d) {
            d.check(1306, true);
            d.then([](DialogDriver& again) { again.press(607); });
        },
        [](ModalScript& s) {
            s.dialog(1900, [](DialogDriver& d) {
                d.type(1502, "geheim");
                d.type(1503, "geheim");
                d.press(405);
            });
        });
    EXPECT_EQ(tableProtection.password, IString("geheim"));
    EXPECT_EQ(tableProtection.protect, 0);
    EXPECT_EQ(tableModified, 0);
}

TEST_F(SettingsDialogTest, ProtectionAndScramblingOnAfterOk) {
    runSettings(
        0, 0, "",
        [](DialogDriver& d) {
            d.check(1306, true);
            d.then([](DialogDriver& again) {
                again.expectEnabled(1309, true);
                again.check(1309, true);
                again.key(0, Qt::Key_Return);
            });
        },
        [](ModalScript& s) {
            s.dialog(1900, [](DialogDriver& d) {
                d.type(1502, "geheim");
                d.type(1503, "geheim");
                d.press(405);
            });
        });
    EXPECT_EQ(tableProtection.protect, 1);
    EXPECT_EQ(tableProtection.encrypt, 1);
    EXPECT_EQ(tableProtection.password, IString("geheim"));
    EXPECT_FALSE(window->menuBar.isItemEnabled(1160));
    EXPECT_TRUE(window->menuBar.isItemEnabled(1161));
    EXPECT_TRUE(window->menuBar.isItemEnabled(1162));
    EXPECT_EQ(title(), titleFor("NONAME.TAB", true));
}

TEST_F(SettingsDialogTest, UntickingProtectionClearsPasswordAndScrambling) {
    runSettings(1, 1, "geheim", [](DialogDriver& d) {
        d.expectEnabled(1309, true);
        d.check(1306, false);
        d.expectEnabled(1309, false);
        d.press(405);
    });
    EXPECT_EQ(tableProtection.protect, 0);
    EXPECT_EQ(tableProtection.encrypt, 0);
    EXPECT_EQ(tableProtection.password, IString(""));
    EXPECT_TRUE(window->menuBar.isItemEnabled(1160));
}

TEST_F(SettingsDialogTest, ScramblingWithoutProtectionShowsTickedButDisabledAndGoesOnOk) {
    runSettings(0, 1, "", [](DialogDriver& d) {
        d.expectEnabled(1309, false);
        d.press(405);
    });
    EXPECT_EQ(tableProtection.encrypt, 0);
}

// Any nonzero protect asks for the password at loading, so the dialog shows
// the table as protected and OK keeps it so.
TEST_F(SettingsDialogTest, AnyNonzeroProtectShowsAsProtectedAndOkKeepsThePassword) {
    runSettings(2, 0, "geheim", [](DialogDriver& d) {
        d.expectEnabled(1309, true);
        d.press(405);
    });
    EXPECT_NE(tableProtection.protect, 0);
    EXPECT_EQ(tableProtection.password, IString("geheim"));
    EXPECT_TRUE(window->menuBar.isItemEnabled(1161));
}

TEST_F(SettingsDialogTest, StartOptionsChangeOnlyOnOk) {
    for (int answer : {607, 405}) {
        startWithLastTable = 1;
        startAtCurrentMonth = 0;
        runSettings(0, 0, "", [answer](DialogDriver& d) {
            d.check(1301, false);
            d.check(1310, true);
            if (answer == 607)
                d.key(0, Qt::Key_Escape);
            else
                d.press(405);
        });
        EXPECT_EQ(startWithLastTable, answer == 405 ? 0 : 1);
        EXPECT_EQ(startAtCurrentMonth, answer == 405 ? 1 : 0);
    }
}

TEST_F(SettingsDialogTest, ClosingFromTheTitleBarIsCancel) {
    startAtCurrentMonth = 0;
    runSettings(0, 0, "", [](DialogDriver& d) {
        d.check(1310, true);
        d.window()->close();
    });
    EXPECT_EQ(startAtCurrentMonth, 0);
    EXPECT_EQ(tableModified, 0);
}
