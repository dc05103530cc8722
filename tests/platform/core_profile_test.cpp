#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/iexception.h"
#include "platform/core/ifile.h"
#include "platform/core/iprofile.h"
#include "tests/support/fifoguard.h"
#include "tests/support/numbered.h"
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
    // A header left open spoils its application up to the next header; an
    // open quote spoils its own line only.
    writeFile("KELBA3.INI", std::string("[MainWin\nMainWinXPos=12\n\0\x01garbage\n=\n[[\n", 39) +
                                "[SetupData]\nSortFeld=2\nX=\"open\nSortRichtung=1\n");
    {
        IProfile profile("KELBA3.INI");
        EXPECT_EQ(profile.integerWithKey("SortFeld", "SetupData"), 2);
        EXPECT_EQ(profile.integerWithKey("SortRichtung", "SetupData"), 1);
        EXPECT_THROW(profile.elementWithKey("X", "SetupData"), IAccessError);
        EXPECT_THROW(profile.integerWithKey("MainWinXPos", "MainWin"), IAccessError);
        // The first write replaces the damaged file and must count as written.
        EXPECT_NO_THROW(profile.addOrReplaceElementWithKey("SortRichtung", 0, "SetupData"));
        EXPECT_NO_THROW(profile.addOrReplaceElementWithKey("SortFeld", 0, "SetupData"));
        EXPECT_NO_THROW(profile.commit());
    }
    EXPECT_EQ(readFile("KELBA3.INI"), "[SetupData]\nSortFeld=0\nX=\"open\nSortRichtung=0\n");
    IProfile again("KELBA3.INI");
    EXPECT_EQ(again.integerWithKey("SortRichtung", "SetupData"), 0);
    EXPECT_EQ(again.integerWithKey("SortFeld", "SetupData"), 0);
}

TEST_F(ProfileTest, WriteIntoAPlaceThatCannotTakeAFileRaises) {
    // A directory in the file's place stops root as well.
    std::filesystem::create_directory("KELBA3.INI");
    IProfile profile("KELBA3.INI");
    EXPECT_THROW(profile.integerWithKey("SortFeld", "SetupData"), IAccessError);
    profile.addOrReplaceElementWithKey("SortFeld", 1, "SetupData");
    profile.addOrReplaceElementWithKey("TabellenName", IString("A.TAB"), "MainData");
    EXPECT_THROW(profile.commit(), IAccessError);
    EXPECT_THROW(profile.commit(), IAccessError);  // the writes stay pending
    EXPECT_TRUE(std::filesystem::is_directory("KELBA3.INI"));
}

TEST_F(ProfileTest, IntegerBeyondThirtyTwoBitsIsRefusedOnWriting) {
    if (sizeof(long) <= 4) GTEST_SKIP() << "long holds only 32 bits";
    IProfile profile("KELBA3.INI");
    EXPECT_THROW(profile.addOrReplaceElementWithKey("K", static_cast<long>(INT_MAX) + 1, "A"),
                 IAccessError);
    EXPECT_FALSE(profile.containsKeyName("K", "A"));
}

// Texts as the file holds them, in the form Qt's QSettings wrote and read for
// plain texts, so profiles of earlier builds read the same and the other way
// round. The right-hand sides are what QSettings made of the texts.
TEST_F(ProfileTest, TextsTakeTheQuotingAndEscapesOfEarlierProfiles) {
    struct Case {
        IString text;
        const char* stored;
    };
    const Case cases[] = {
        {IString("  lead"), "\"  lead\""},
        {IString("trail  "), "\"trail  \""},
        {IString(" both "), "\" both \""},
        {IString("a;b"), "\"a;b\""},
        {IString(";start"), "\";start\""},
        {IString("a,b"), "\"a,b\""},
        {IString("a=b"), "\"a=b\""},
        {IString("a\"b"), "a\\\"b"},
        {IString("\"quoted\""), "\\\"quoted\\\""},
        {IString("a\\b"), "a\\\\b"},
        {IString("Müller März €"_cp), "M\xC3\xBCller M\xC3\xA4rz \xE2\x82\xAC"},
        {IString(""), ""},
        {IString("@at"), "@@at"},
        {IString("@@x"), "@@@x"},
        {IString("zwei\r\nZeilen\ttab"), "zwei\\r\\nZeilen\\ttab"},
        {IString("ctl\x01x\x7fy"), "ctl\\x1x\x7fy"},
        {IString("x\x1f"
                 "a"),
         "x\\x1f\\x61"},
        {IString("\x01"
                 "2"),
         "\\x1\\x32"},
        {IString("nul\0"
                 "1z",
                 6),
         "@String(nul\\0\\x31z)"},
        {IString("#hash [x] 100%"), "#hash [x] 100%"},
    };
    {
        IProfile profile("KELBA3.INI");
        int i = 0;
        for (const Case& c : cases)
            profile.addOrReplaceElementWithKey("K" + IString(i++), c.text, "Grp");
    }
    std::string expected = "[Grp]\n";
    int i = 0;
    for (const Case& c : cases) expected += Numbered("K", i++) + "=" + c.stored + "\n";
    EXPECT_EQ(readFile("KELBA3.INI"), expected);

    // The same lines as another program left them, in another order and with
    // the blanks a hand edit leaves around the "=".
    std::string file = "[Grp]\n";
    for (std::size_t k = std::size(cases); k-- > 0;)
        file += Numbered("K", static_cast<long long>(k)) + " = " + cases[k].stored + "\n";
    writeFile("KELBA3.INI", file);
    IProfile profile("KELBA3.INI");
    i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(profile.elementWithKey("K" + IString(i++), "Grp"), c.text);
    }
}

// A profile as an earlier build left it: its form, order and every other
// application stay; a save changes the values it writes and adds what is new.
TEST_F(ProfileTest, ASaveChangesOnlyTheValuesItWrites) {
    const std::string old =
        "[ClientWin]\nNotizWinSplitBar=150\nNotizWinXPos=40\n\n"
        "[MainData]\nTabellenName=\"Haus, Hof.TAB\"\n\n"
        "[MainWin]\nMainWinXPos=100\nMainWinXSize=640\nMainWinYPos=200\nMainWinYSize=480\n\n"
        "[SetupData]\nSortFeld=1\nSortRichtung=0\nStartMitMonat=0\nStartMitTabelle=1\n";
    writeFile("KELBA3.INI", old);
    {
        IProfile profile("KELBA3.INI");
        EXPECT_EQ(profile.elementWithKey("TabellenName", "MainData"), IString("Haus, Hof.TAB"));
        EXPECT_EQ(profile.integerWithKey("MainWinYPos", "MainWin"), 200);
        profile.addOrReplaceElementWithKey("MainWinXPos", 101, "MainWin");
        profile.addOrReplaceElementWithKey("TabellenName", IString("März.TAB"_cp), "MainData");
        profile.addOrReplaceElementWithKey("ChartType", 1, "ChartWin");
        profile.addOrReplaceElementWithKey("SortFeld", 2, "SetupData");
        profile.commit();
    }
    EXPECT_EQ(readFile("KELBA3.INI"),
              "[ClientWin]\nNotizWinSplitBar=150\nNotizWinXPos=40\n\n"
              "[MainData]\nTabellenName=M\xC3\xA4rz.TAB\n\n"
              "[MainWin]\nMainWinXPos=101\nMainWinXSize=640\nMainWinYPos=200\nMainWinYSize=480\n\n"
              "[SetupData]\nSortFeld=2\nSortRichtung=0\nStartMitMonat=0\nStartMitTabelle=1\n\n"
              "[ChartWin]\nChartType=1\n");
}

// Lines as other systems and hand edits leave them.
TEST_F(ProfileTest, CommentsLineEndsAndTheByteOrderMarkAreRead) {
    writeFile("KELBA3.INI",
              "\xEF\xBB\xBF; made elsewhere\r\n[A]\r\nK=1\r\n\r\n  L = 2 ; a note\r\n"
              "M=\"x;y\" ; a note\r\n[B] ; a note\rN=3\n\xEF\xBB\xBFO=4");
    IProfile profile("KELBA3.INI");
    EXPECT_EQ(profile.integerWithKey("K", "A"), 1);
    EXPECT_EQ(profile.integerWithKey("L", "A"), 2);
    EXPECT_EQ(profile.elementWithKey("M", "A"), IString("x;y"));
    EXPECT_EQ(profile.integerWithKey("N", "B"), 3);
    // A mark that begins any line is ignored, as the first line of a
    // rewritten file might be that one.
    EXPECT_EQ(profile.integerWithKey("O", "B"), 4);
}

// The names of applications and keys go through the escapes of earlier
// profiles too; "General" is no application of its own there.
TEST_F(ProfileTest, NamesWithOtherCharactersAreEscaped) {
    {
        IProfile profile("KELBA3.INI");
        profile.addOrReplaceElementWithKey("a b=c", 1, "Other Key");
        profile.addOrReplaceElementWithKey("Größe"_cp, 2, "g%");
        profile.addOrReplaceElementWithKey("x", 3, "General");
        profile.addOrReplaceElementWithKey("€\\y"_cp, 4, "Grp");
    }
    EXPECT_EQ(readFile("KELBA3.INI"),
              "[Other%20Key]\na%20b%3Dc=1\n\n[g%25]\nGr%F6%DFe=2\n\n[%General]\nx=3\n\n"
              "[Grp]\n%U20AC%5Cy=4\n");
    IProfile profile("KELBA3.INI");
    EXPECT_EQ(profile.integerWithKey("a b=c", "Other Key"), 1);
    EXPECT_EQ(profile.integerWithKey("Größe"_cp, "g%"), 2);
    EXPECT_EQ(profile.integerWithKey("x", "General"), 3);
    EXPECT_EQ(profile.integerWithKey("€\\y"_cp, "Grp"), 4);
}

// Values of other types, with counts from the file: nothing of them is ever
// built; they are no text and no number, and a save keeps them as they were.
TEST_F(ProfileTest, TypedValuesAreNeverTurnedIntoAnything) {
    const std::string typed =
        "[MainData]\n"
        "TabellenName=@Variant(\\0\\0\\0\\x7f\\xff\\xff\\xff\\xff\\0\\0\\0\\x3\\x61)\n"
        "Bytes=@ByteArray(\\xff\\xff\\xff\\x7f)\n"
        "Place=@Rect(0 0 2147483647 2147483647)\n"
        "Size=@Size(99999 99999)\n";
    writeFile("KELBA3.INI", typed);
    {
        IProfile profile("KELBA3.INI");
        for (const char* key : {"TabellenName", "Bytes", "Place", "Size"}) {
            SCOPED_TRACE(key);
            EXPECT_TRUE(profile.containsKeyName(key, "MainData"));
            EXPECT_THROW(profile.elementWithKey(key, "MainData"), IAccessError);
            EXPECT_THROW(profile.integerWithKey(key, "MainData"), IAccessError);
        }
        profile.addOrReplaceElementWithKey("SortFeld", 1, "SetupData");
    }
    EXPECT_EQ(readFile("KELBA3.INI"), typed + "\n[SetupData]\nSortFeld=1\n");
}

// One safe replacement per commit, none before it, no lock file beside it.
TEST_F(ProfileTest, WritesGoToTheFileInOneReplacementAtCommit) {
    writeFile("KELBA3.INI", "[A]\nK=0\n");
    const IFileIdentity before = IFileIdentityOf("KELBA3.INI");
    IProfile profile("KELBA3.INI");
    for (int i = 1; i <= 9; ++i) profile.addOrReplaceElementWithKey("K" + IString(i), i, "A");
    EXPECT_EQ(IFileIdentityOf("KELBA3.INI"), before);
    EXPECT_EQ(profile.integerWithKey("K9", "A"), 9);  // read back before the commit
    profile.commit();
    const IFileIdentity after = IFileIdentityOf("KELBA3.INI");
    EXPECT_NE(after.inode, before.inode);
    profile.commit();  // nothing new: nothing written
    EXPECT_EQ(IFileIdentityOf("KELBA3.INI"), after);
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"KELBA3.INI"});
    EXPECT_EQ(IProfile("KELBA3.INI").integerWithKey("K5", "A"), 5);
}

// Two windows or two running programs: a commit takes the file as it is then.
TEST_F(ProfileTest, ACommitKeepsWhatOthersWroteMeanwhile) {
    IProfile first("KELBA3.INI");
    IProfile second("KELBA3.INI");
    second.addOrReplaceElementWithKey("NotizWinXPos", 40, "ClientWin");
    second.commit();
    first.addOrReplaceElementWithKey("SortFeld", 2, "SetupData");
    first.commit();
    IProfile after("KELBA3.INI");
    EXPECT_EQ(after.integerWithKey("NotizWinXPos", "ClientWin"), 40);
    EXPECT_EQ(after.integerWithKey("SortFeld", "SetupData"), 2);
    EXPECT_EQ(first.integerWithKey("NotizWinXPos", "ClientWin"), 40);
}

// A FIFO, a file too large for a profile: read as empty, without waiting,
// and never replaced, since what it holds was not read.
TEST_F(ProfileTest, AFileThatCannotBeReadIsNeverReplaced) {
    ASSERT_EQ(mkfifo("KELBA3.INI", 0600), 0);
    {
        FifoGuard guard("KELBA3.INI");
        IProfile profile("KELBA3.INI");
        guard.stop();
        EXPECT_FALSE(guard.hung()) << "the profile waited for a writer";
        EXPECT_FALSE(profile.containsKeyName("SortFeld", "SetupData"));
        profile.addOrReplaceElementWithKey("SortFeld", 1, "SetupData");
        EXPECT_THROW(profile.commit(), IAccessError);
    }
    EXPECT_TRUE(std::filesystem::is_fifo("KELBA3.INI"));
    std::filesystem::remove("KELBA3.INI");

    writeFile("KELBA3.INI", "[SetupData]\nSortFeld=3\n");
    std::filesystem::resize_file("KELBA3.INI", IProfile::kSizeLimit + 1);
    {
        IProfile profile("KELBA3.INI");
        EXPECT_FALSE(profile.containsKeyName("SortFeld", "SetupData"));
        profile.addOrReplaceElementWithKey("SortFeld", 1, "SetupData");
        EXPECT_THROW(profile.commit(), IAccessError);
    }
    EXPECT_EQ(std::filesystem::file_size("KELBA3.INI"), IProfile::kSizeLimit + 1);
}

// The writer never makes a profile its reader would refuse: a save that
// would pass the size limit raises and the file stays as it was.
TEST_F(ProfileTest, ASaveThatWouldPassTheSizeLimitIsRefused) {
    {
        IProfile profile("KELBA3.INI");
        profile.addOrReplaceElementWithKey("SortFeld", 1, "SetupData");
        profile.commit();
    }
    const std::string before = readFile("KELBA3.INI");
    {
        IProfile profile("KELBA3.INI");
        profile.addOrReplaceElementWithKey(
            "TabellenName", IString(std::string(IProfile::kSizeLimit, 'a')), "MainData");
        EXPECT_THROW(profile.commit(), IAccessError);
    }
    EXPECT_EQ(readFile("KELBA3.INI"), before);
    EXPECT_EQ(IProfile("KELBA3.INI").integerWithKey("SortFeld", "SetupData"), 1);
}
