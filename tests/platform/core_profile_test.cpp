#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "platform/core/iexception.h"
#include "platform/core/iprofile.h"
#include "tests/support/tempdir.h"

namespace {

class ProfileTest : public TempDirTest {};

}  // namespace

TEST_F(ProfileTest, MissingFileKeyOrApplicationRaisesAndCreatesNothing) {
    IProfile profile("KELBA3.INI");
    EXPECT_FALSE(profile.containsKeyName("SortFeld", "SetupData"));
    EXPECT_THROW(profile.integerWithKey("SortFeld", "SetupData"), IAccessError);
    EXPECT_THROW(profile.elementWithKey("TabellenName", "MainData"), IAccessError);
    EXPECT_FALSE(std::filesystem::exists("KELBA3.INI"));

    profile.addOrReplaceElementWithKey("SortFeld", 1, "SetupData");
    EXPECT_THROW(profile.integerWithKey("SortRichtung", "SetupData"), IAccessError);
    EXPECT_THROW(profile.integerWithKey("SortFeld", "MainWin"), IAccessError);
    EXPECT_FALSE(profile.containsKeyName("", "SetupData"));
    EXPECT_FALSE(profile.containsKeyName("SortFeld", ""));
}

TEST_F(ProfileTest, IntegersAndTextsRoundTripThroughTheFile) {
    const long integers[] = {0, 7, -1, INT_MAX, INT_MIN};
    const IString texts[] = {
        IString("Müller März Größe.TAB"_cp),
        IString("5 \xD5, Miete; 100%"),  // the euro sign and characters INI files treat specially
        IString("  blanks around  "),
        IString("@ByteArray(x)"),
        IString("zwei\r\nZeilen"),
        IString("[MainWin]\nMainWinXPos=1"),
        IString(""),
    };
    {
        IProfile profile("KELBA3.INI");
        int i = 0;
        for (long v : integers)
            profile.addOrReplaceElementWithKey("Int" + IString(i++), v, "SetupData");
        i = 0;
        for (const IString& t : texts)
            profile.addOrReplaceElementWithKey("Text" + IString(i++), t, "MainData");
    }
    IProfile profile("KELBA3.INI");
    int i = 0;
    for (long v : integers) EXPECT_EQ(profile.integerWithKey("Int" + IString(i++), "SetupData"), v);
    i = 0;
    for (const IString& t : texts) {
        EXPECT_TRUE(profile.containsKeyName("Text" + IString(i), "MainData"));
        EXPECT_EQ(profile.elementWithKey("Text" + IString(i++), "MainData"), t);
    }
    EXPECT_EQ(profile.elementWithKey("Int1", "SetupData"), IString("7"));
}

TEST_F(ProfileTest, FileIsPlainIniWithUtf8Texts) {
    {
        IProfile profile("KELBA3.INI");
        profile.addOrReplaceElementWithKey("SortFeld", 7, "SetupData");
        profile.addOrReplaceElementWithKey("TabellenName", IString("März.TAB"_cp), "MainData");
    }
    const std::string file = readFile("KELBA3.INI");
    EXPECT_NE(file.find("[SetupData]\nSortFeld=7\n"), std::string::npos) << file;
    EXPECT_NE(file.find("[MainData]\nTabellenName=M\xC3\xA4rz.TAB\n"), std::string::npos) << file;
}

TEST_F(ProfileTest, ReplacingChangesTheTypeOfTheValue) {
    IProfile profile("KELBA3.INI");
    profile.addOrReplaceElementWithKey("K", 5, "A");
    profile.addOrReplaceElementWithKey("K", IString("fünf"_cp), "A");
    EXPECT_EQ(profile.elementWithKey("K", "A"), IString("fünf"_cp));
    EXPECT_THROW(profile.integerWithKey("K", "A"), IAccessError);
    profile.addOrReplaceElementWithKey("K", 6, "A");
    EXPECT_EQ(profile.integerWithKey("K", "A"), 6);
}

TEST_F(ProfileTest, ValuesThatAreNoIntegerOrNoCodePageTextRaise) {
    writeFile("KELBA3.INI",
              "[A]\n"
              "Word=abc\nTail=12abc\nHuge=99999999999\nBelow=-2147483649\nEmpty=\nHex=0x10\n"
              "List=1,2\nSpaced=  42  \nPlus=+3\n"
              "Japanese=\xE6\x97\xA5\xE6\x9C\xAC\nBroken=\xFF\xFE\n"
              "Variant=@Rect(1 2 3 4)\n");
    IProfile profile("KELBA3.INI");
    for (const char* key :
         {"Word", "Tail", "Huge", "Below", "Empty", "Hex", "List", "Japanese", "Variant"})
        EXPECT_THROW(profile.integerWithKey(key, "A"), IAccessError) << key;
    EXPECT_EQ(profile.integerWithKey("Spaced", "A"), 42);
    EXPECT_EQ(profile.integerWithKey("Plus", "A"), 3);
    for (const char* key : {"Japanese", "Broken", "List", "Variant"})
        EXPECT_THROW(profile.elementWithKey(key, "A"), IAccessError) << key;
    EXPECT_EQ(profile.elementWithKey("Empty", "A"), IString(""));
}

TEST_F(ProfileTest, DamagedFileReadsWhatItCanAndIsRewrittenCleanly) {
    // An open quote runs on to the end of the file.
    writeFile("KELBA3.INI", std::string("[MainWin\nMainWinXPos=12\n\0\x01garbage\n=\n[[\n", 39) +
                                "[SetupData]\nSortFeld=2\nX=\"open\nSortRichtung=1\n");
    {
        IProfile profile("KELBA3.INI");
        EXPECT_EQ(profile.integerWithKey("SortFeld", "SetupData"), 2);
        EXPECT_THROW(profile.integerWithKey("SortRichtung", "SetupData"), IAccessError);
        // The first write replaces the damaged file and must count as written.
        EXPECT_NO_THROW(profile.addOrReplaceElementWithKey("SortRichtung", 1, "SetupData"));
        EXPECT_NO_THROW(profile.addOrReplaceElementWithKey("SortFeld", 0, "SetupData"));
    }
    IProfile again("KELBA3.INI");
    EXPECT_EQ(again.integerWithKey("SortRichtung", "SetupData"), 1);
    EXPECT_EQ(again.integerWithKey("SortFeld", "SetupData"), 0);
}

TEST_F(ProfileTest, WriteIntoAPlaceThatCannotTakeAFileRaises) {
    // A directory in the file's place stops root as well.
    std::filesystem::create_directory("KELBA3.INI");
    IProfile profile("KELBA3.INI");
    EXPECT_THROW(profile.integerWithKey("SortFeld", "SetupData"), IAccessError);
    EXPECT_THROW(profile.addOrReplaceElementWithKey("SortFeld", 1, "SetupData"), IAccessError);
    EXPECT_THROW(profile.addOrReplaceElementWithKey("TabellenName", IString("A.TAB"), "MainData"),
                 IAccessError);
    EXPECT_TRUE(std::filesystem::is_directory("KELBA3.INI"));
}

TEST_F(ProfileTest, IntegerBeyondThirtyTwoBitsIsRefusedOnWriting) {
    if (sizeof(long) <= 4) GTEST_SKIP() << "long holds only 32 bits";
    IProfile profile("KELBA3.INI");
    EXPECT_THROW(profile.addOrReplaceElementWithKey("K", static_cast<long>(INT_MAX) + 1, "A"),
                 IAccessError);
    EXPECT_FALSE(profile.containsKeyName("K", "A"));
}
