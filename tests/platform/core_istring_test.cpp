/*
 * Checks IString as a string of single bytes with positions from one: access, ordering,
 * replacement, trimming, slices, searches and conversion from and to UTF-8. Access with [] can
 * lengthen the string while charAt leaves it alone, so the order of calls matters wherever a
 * length is checked.
 */
#include <gtest/gtest.h>

#include "platform/core/istring.h"

TEST(IString, PositionsCountFromOneAndZeroGivesTheFirst) {
    IString s("abc");
    EXPECT_EQ(s[1], 'a');
    EXPECT_EQ(s[0], 'a');
    EXPECT_EQ(s[3], 'c');
    EXPECT_EQ(s.charAt(4), ' ');
    EXPECT_EQ(s.length(), 3u);  // charAt does not pad
}

TEST(IString, PositionPastTheEndPadsWithBlanks) {
    IString s("ab");
    // Writing room is made up to the position asked for: two characters and position 5 give three
    // added blanks.
    EXPECT_EQ(s[5], ' ');
    EXPECT_EQ(s, IString("ab   "));
    IString empty;
    EXPECT_EQ(empty[0], ' ');
    EXPECT_EQ(empty.length(), 1u);
}

TEST(IString, CStringStopsAtZeroBytesButCountedBytesKeepThem) {
    const char raw[] = {'a', 0, 'b'};
    // The zero in the middle ends the C string, so reading stops there although none follows the
    // b.
    EXPECT_EQ(IString(raw).length(), 1u);
    IString counted(raw, 3);
    EXPECT_EQ(counted.length(), 3u);
    EXPECT_EQ(counted[2], '\0');
    EXPECT_NE(counted, IString("a"));
}

TEST(IString, OrderingIsUnsignedBytewiseWithPrefixFirst) {
    struct Case {
        IString a, b;
        int expected;
    } cases[] = {
        {"", " ", -1},         {"abc", "abd", -1},    {"ab", "abc", -1},
        {"Z", "a", -1},        {"z", "\x84", -1},  // umlauts (above 127) sort after z
        {"10.00", "9.00", -1}, {"-5.00", "0.00", -1}, {"same", "same", 0},
    };
    // Every pair is compared both ways round, and the result must be exactly -1, 0 or 1. Amounts
    // compare as text: "10.00" comes before "9.00" because '1' is below '9'.
    for (const auto& c : cases) {
        EXPECT_EQ(compare(c.a, c.b), c.expected) << c.a.bytes() << " vs " << c.b.bytes();
        EXPECT_EQ(compare(c.b, c.a), -c.expected);
    }
}

TEST(IString, ChangeReplacesEveryOccurrenceLeftToRight) {
    struct Case {
        const char *text, *pattern, *replacement, *expected;
    } cases[] = {
        {"1,5,0", ",", ".", "1.5.0"}, {"aaa", "aa", "b", "ba"},
        {"abc", "", "x", "abc"},  // an empty pattern changes nothing
        {"abc", "x", "y", "abc"},     {"a.b", ".", "", "ab"},
        {"xx", "x", "xx", "xxxx"},  // inserted text is not scanned again
    };
    for (const auto& c : cases) {
        IString s(c.text);
        // Matches do not overlap: in "aaa" the first two letters become b and the single a left
        // over stays.
        s.change(c.pattern, c.replacement);
        EXPECT_EQ(s, IString(c.expected)) << c.text;
    }
}

TEST(IString, StripLowerCaseAndSubString) {
    IString s("  Hallo \xC4 Welt \t");
    s.strip();
    EXPECT_EQ(s, IString("Hallo \xC4 Welt"));
    s.lowerCase();
    EXPECT_EQ(s, IString("hallo \xC4 welt"));  // only A-Z change
    // The result has the length asked for: from position 2 only b and c exist, so two blanks fill
    // it up to 4.
    EXPECT_EQ(IString("abc").subString(2, 4), IString("bc  "));
    EXPECT_EQ(IString("abc").subString(5, 2), IString("  "));
    EXPECT_EQ(IString("abcdef").subString(3), IString("cdef"));
    EXPECT_EQ(IString("abc").indexOf('c'), 3u);
    // Zero can mean "not found" because no position has that number.
    EXPECT_EQ(IString("abc").indexOf('x'), 0u);
    EXPECT_EQ(IString("a,b.c").indexOfAnyOf("./", 1), 4u);
}

TEST(IString, Cp850LiteralsAndUnicodeRoundTrip) {
    EXPECT_EQ(IString("März"_cp), IString("M\x84rz"));
    EXPECT_EQ(IString("€"_cp), IString("\xD5"));
    EXPECT_EQ(IString("Ändern...ß"_cp).toUtf8(), "Ändern...ß");
    for (int b = 0; b < 256; ++b) {
        char byte = static_cast<char>(b);
        // The counted constructor is needed for byte 0, which would end a C string.
        IString one(&byte, 1);
        bool ok = false;
        EXPECT_EQ(IString::fromUtf8(one.toUtf8(), &ok), one) << b;
        EXPECT_TRUE(ok);
    }
}

TEST(IString, FromUtf8RefusesWhatTheCodePageCannotHold) {
    // Starts as true, so the false below must come from the call. One character without a place in
    // the code page empties the whole result.
    bool ok = true;
    EXPECT_EQ(IString::fromUtf8("Preis in ₽", &ok), IString());
    EXPECT_FALSE(ok);
    EXPECT_EQ(IString::fromUtf8("\xC3", &ok), IString());  // truncated sequence
    EXPECT_FALSE(ok);
    EXPECT_EQ(IString::fromUtf8("5 €", &ok), IString("5 \xD5"));
    EXPECT_TRUE(ok);
}
