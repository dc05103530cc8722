/*
 * Checks how the main settings travel between the program's globals and the profile file.
 * LoadMainSettings either takes every stored value or reports false and sets the defaults, with
 * two exceptions: a complete window position is still used, and the password key is read on its
 * own. Since the settings are globals, the fixture fills them with unusual values before each test
 * and clears them afterwards. Each test works with a profile written by writeProfile or by
 * SaveMainSettings, or with none.
 */
#include "data/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/datastore.h"
#include "data/tablefile.h"
#include "platform/core/iprofile.h"
#include "resources/ids.h"
#include "tests/support/tempdir.h"

namespace {

// Starts every test with settings unlike both the defaults and the stored
// values, so a test sees which of them the load left.
class SettingsTest : public TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        setOthers();
    }
    // 5 is neither a default nor a value in the stored profile. Static and separate from SetUp so
    // that a test with several passes can call it again.
    static void setOthers() {
        tableFileName = "ALT.TAB";
        startWithLastTable = 5;
        startAtCurrentMonth = 5;
        notesSortDescending = 5;
        notesSortField = 5;
        tableProtection = TableProtection{1, 1, IString("geheim"), 9};
    }
    // The globals outlive the test, so they go back to the empty and zero state that other tests
    // expect. The base class comes last, in the reverse order of SetUp.
    void TearDown() override {
        tableFileName = "";
        startWithLastTable = startAtCurrentMonth = notesSortDescending = notesSortField = 0;
        tableProtection = TableProtection{};
        TempDirTest::TearDown();
    }

    // A complete profile as a previous run left it, less the keys named.
    static void writeProfile(std::initializer_list<const char*> without = {}) {
        IProfile profile(names::kProfileFile);
        auto put = [&](const char* key, long value, const char* application) {
            // The keys are compared as string_view, by content; comparing the pointers would
            // compare addresses, and equal literals need not share one.
            for (const char* skip : without)
                if (std::string_view(skip) == key) return;
            profile.addOrReplaceElementWithKey(key, value, application);
        };
        put("MainWinXPos", 120, "MainWin");
        put("MainWinYPos", 80, "MainWin");
        // A negative and a huge window size do not make the load fail: the size keys have to be
        // there, but LoadMainSettings hands no size back.
        put("MainWinXSize", -3, "MainWin");
        put("MainWinYSize", 99999, "MainWin");
        // The table name is a text and put() takes only numbers, so the check against `without` is
        // repeated for it.
        bool withName = true;
        for (const char* skip : without)
            if (std::string_view(skip) == "TabellenName") withName = false;
        if (withName)
            profile.addOrReplaceElementWithKey("TabellenName", IString("Haushalt März.TAB"_cp),
                                               "MainData");
        put("StartMitTabelle", 0, "SetupData");
        put("StartMitMonat", 1, "SetupData");
        put("SortRichtung", 1, "SetupData");
        put("SortFeld", 7, "SetupData");
    }

    // Covers the two protection flags but not the password, which a failed load leaves alone; the
    // test for missing keys checks that itself.
    void expectDefaults() {
        EXPECT_EQ(tableFileName, IString("NONAME.TAB"));
        EXPECT_EQ(startWithLastTable, 1);
        EXPECT_EQ(startAtCurrentMonth, 0);
        EXPECT_EQ(notesSortDescending, 0);
        EXPECT_EQ(notesSortField, 1);
        EXPECT_EQ(tableProtection.encrypt, 0);
        EXPECT_EQ(tableProtection.protect, 0);
    }
};

}  // namespace

TEST_F(SettingsTest, FirstStartWithoutProfileFailsAndTakesTheDefaults) {
    int x = 10, y = 20;
    // Starts as true, so the false below must have been written by the load.
    bool positionRead = true;
    EXPECT_FALSE(LoadMainSettings(x, y, &positionRead));
    EXPECT_FALSE(positionRead);
    EXPECT_EQ(x, 10);  // the window keeps its place
    EXPECT_EQ(y, 20);
    expectDefaults();
    EXPECT_FALSE(std::filesystem::exists(names::kProfileFile));  // written only by a save
}

TEST_F(SettingsTest, CompleteProfileIsReadAsStored) {
    writeProfile();
    int x = 10, y = 20;
    bool positionRead = false;
    EXPECT_TRUE(LoadMainSettings(x, y, &positionRead));
    EXPECT_TRUE(positionRead);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 80);
    EXPECT_EQ(tableFileName, IString("Haushalt März.TAB"_cp));
    EXPECT_EQ(startWithLastTable, 0);
    EXPECT_EQ(startAtCurrentMonth, 1);
    EXPECT_EQ(notesSortDescending, 1);
    EXPECT_EQ(notesSortField, 7);           // no range check
    EXPECT_EQ(tableProtection.encrypt, 1);  // untouched when all keys are read
}

// One missing key discards the values read before it, so no mixture of stored values and defaults
// remains. The window position stands apart but is taken only as a pair: without MainWinYPos, x
// stays 10 although 120 is stored. The protection flags are cleared while the password is kept.
TEST_F(SettingsTest, MissingKeyReplacesEverythingReadBeforeButKeepsThePosition) {
    for (const char* missing :
         {"SortFeld", "StartMitTabelle", "TabellenName", "MainWinYSize", "MainWinYPos"}) {
        // The previous pass left the defaults in the globals, which would make this pass succeed
        // without a load.
        setOthers();
        // writeProfile adds or replaces keys and removes none, so a profile from the last pass
        // would still hold the key that should be missing now.
        std::filesystem::remove(names::kProfileFile);
        writeProfile({missing});
        int x = 10, y = 20;
        bool positionRead = false;
        EXPECT_FALSE(LoadMainSettings(x, y)) << missing;
        // The first load, made without the optional third argument, has already changed these;
        // they are set again so that the second is judged by itself.
        x = 10, y = 20;
        tableProtection = TableProtection{1, 1, IString("geheim"), 9};
        EXPECT_FALSE(LoadMainSettings(x, y, &positionRead)) << missing;
        expectDefaults();
        EXPECT_EQ(tableProtection.password, IString("geheim"));
        const bool positionThere = std::string_view(missing) != "MainWinYPos";
        EXPECT_EQ(positionRead, positionThere) << missing;
        EXPECT_EQ(x, positionThere ? 120 : 10) << missing;
        EXPECT_EQ(y, positionThere ? 80 : 20) << missing;
    }
}

// A key that is there but holds "xy" has the same effect as a missing one: the load fails and all
// the defaults apply.
TEST_F(SettingsTest, ValueThatIsNoIntegerCountsAsMissing) {
    writeProfile();
    std::string file = readFile(names::kProfileFile);
    // One byte longer than the stored "1": a hand edit of the same length
    // within the file system's time stamp tick looks unchanged to the
    // profile's cache of the file, which would then read the old value.
    file.replace(file.find("SortRichtung=1"), 14, "SortRichtung=xy");
    writeFile(names::kProfileFile, file);
    int x = 0, y = 0;
    EXPECT_FALSE(LoadMainSettings(x, y));
    expectDefaults();
}

// Saves, looks at the keys in their sections, then wipes the globals and loads, so a key written
// to the wrong section or under another name would be found.
TEST_F(SettingsTest, SaveWritesAllNineKeysForTheNextStart) {
    tableFileName = IString("Größe.TAB"_cp);
    startWithLastTable = 0;
    startAtCurrentMonth = 1;
    notesSortDescending = 1;
    notesSortField = 7;
    ASSERT_TRUE(SaveMainSettings(30, 40, 640, 480));
    {
        IProfile profile(names::kProfileFile);
        for (const char* key : {"MainWinXPos", "MainWinYPos", "MainWinXSize", "MainWinYSize"})
            EXPECT_TRUE(profile.containsKeyName(key, "MainWin")) << key;
        // The size is read straight from the profile because LoadMainSettings does not return it.
        EXPECT_EQ(profile.integerWithKey("MainWinXSize", "MainWin"), 640);
        EXPECT_EQ(profile.integerWithKey("MainWinYSize", "MainWin"), 480);
        EXPECT_TRUE(profile.containsKeyName("TabellenName", "MainData"));
        for (const char* key : {"StartMitTabelle", "StartMitMonat", "SortRichtung", "SortFeld"})
            EXPECT_TRUE(profile.containsKeyName(key, "SetupData")) << key;
    }
    tableFileName = "";
    // Overwrites what was saved, so the values checked below can only come from the file.
    startWithLastTable = startAtCurrentMonth = notesSortDescending = notesSortField = 5;
    int x = 0, y = 0;
    EXPECT_TRUE(LoadMainSettings(x, y));
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(tableFileName, IString("Größe.TAB"_cp));
    EXPECT_EQ(startWithLastTable, 0);
    EXPECT_EQ(startAtCurrentMonth, 1);
    EXPECT_EQ(notesSortDescending, 1);
    EXPECT_EQ(notesSortField, 7);
}

TEST_F(SettingsTest, SaveReportsAProfileThatCannotBeWritten) {
    // A directory under the profile's name cannot be opened as a file for writing. Saving has to
    // answer with false here, not with an exception, and loading falls back to the defaults.
    std::filesystem::create_directory(names::kProfileFile);
    EXPECT_FALSE(SaveMainSettings(1, 2, 3, 4));
    int x = 0, y = 0;
    EXPECT_FALSE(LoadMainSettings(x, y));
    expectDefaults();
}

// The password key setting is read with the settings at start, whatever else
// the profile lacks.
TEST_F(SettingsTest, ThePasswordKeyIsReadOnceWithTheSettings) {
    struct Case {
        bool complete;
        const char* key;  // nullptr: none in the profile
        std::uint8_t expected;
    };
    // The key is read even if the load as a whole fails, as the second case shows. A stored 0 is
    // treated like a missing key and gives the default.
    const Case cases[] = {
        {true, "77", 77},
        {false, "77", 77},
        {true, nullptr, kDefaultPasswordKey},
        {true, "0", kDefaultPasswordKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "none");
        std::filesystem::remove(names::kProfileFile);
        if (c.complete)
            writeProfile();
        else
            writeProfile({"SortFeld"});
        if (c.key) {
            IProfile profile(names::kProfileFile);
            profile.addOrReplaceElementWithKey("PasswordKey", IString(c.key), "MainData");
        }
        // Set in every pass, or a value left by the previous one could hide a load that does not
        // touch the key.
        tablePasswordKey = 1;
        int x = 0, y = 0;
        EXPECT_EQ(LoadMainSettings(x, y), c.complete);
        EXPECT_EQ(tablePasswordKey, c.expected);
    }
    // TearDown does not reset this global. The checks above are EXPECTs, which go on after a
    // failure, so this line is still reached then; an ASSERT would skip it.
    tablePasswordKey = kDefaultPasswordKey;
}
