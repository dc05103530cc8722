/*
 * Checks the checksum over a text and the scrambling that XORs each byte with the key plus its
 * position. Scrambling is its own inverse, so the same call with the same key restores the text;
 * length and zero bytes have to survive for that to work. The tests cover every key, every byte
 * value and texts long enough to overflow 32-bit sums.
 */
#include "data/scrambler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every byte value, more than once, so positions past 256 are covered.
IString allBytes() {
    std::string s;
    for (int i = 0; i < 600; ++i) s += static_cast<char>(i % 256);
    return IString(std::move(s));
}

}  // namespace

// The sum takes bytes as 0 to 255 and adds the first one again: "abc" is 97 + 97 + 98 + 99 = 391.
// Read as signed chars, 0xFF would count as -1.
TEST(StringScrambler, ChecksumCountsTheFirstByteTwice) {
    struct Case {
        IString text;
        int sum;
    };
    const Case cases[] = {
        {IString("abc"), 391},
        {IString("a"), 194},
        {IString(""), 64},  // two blanks
        {IString("\xFF\x80"), 2 * 255 + 128},
        {IString("\0\0", 2), 0},
        {IString("geheim"), 2 * 'g' + 'e' + 'h' + 'e' + 'i' + 'm'},
    };
    StringScrambler scrambler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.bytes());
        const IString before = c.text;
        EXPECT_EQ(scrambler.checksum(c.text), c.sum);
        EXPECT_EQ(c.text, before);
    }
    // 391 - 256 = 135, the low byte of the sum.
    EXPECT_EQ(scrambler.checksum("abc") & 0xFF, 135);
}

// Key 0 is a special case: the position is not applied either, or the first byte would be XORed
// with 1.
TEST(StringScrambler, KeyZeroChangesNothing) {
    StringScrambler scrambler;
    const IString text = allBytes();
    EXPECT_EQ(scrambler.scramble(text, 0), text);
    EXPECT_EQ(scrambler.scramble(IString(), 0), IString());
}

// Positions count from 1, so with key 1 the first byte meets 2 and the second 3.
TEST(StringScrambler, EachByteIsXoredWithKeyPlusPosition) {
    StringScrambler scrambler;
    // 'a' ^ 2, 'b' ^ 3, 'c' ^ 4
    EXPECT_EQ(scrambler.scramble("abc", 1), IString("\x63\x61\x67"));
    // Bytes above 127 take part as 128..255: 0xE4 ^ 0x02, 0x84 ^ 0x03.
    EXPECT_EQ(scrambler.scramble("\xE4\x84", 1), IString("\xE6\x87"));
    // A byte equal to key + position becomes a zero byte, and stays counted.
    const IString zero = scrambler.scramble("\x02\x03", 1);
    EXPECT_EQ(zero.length(), 2u);
    EXPECT_EQ(zero, IString("\0\0", 2));
    EXPECT_EQ(scrambler.scramble(IString(), 77), IString());
}

// Only the low byte of key plus position is used, so the pattern repeats every 256 positions; with
// key 1, positions 255 and 511 both meet 0.
TEST(StringScrambler, KeyNearTheTopWrapsAtPosition) {
    StringScrambler scrambler;
    const IString out = scrambler.scramble("AB\xF0", 255);
    EXPECT_EQ(out.charAt(1), 'A');      // 255 + 1 = 256: unchanged
    EXPECT_EQ(out.charAt(2), 'B' ^ 1);  // 255 + 2 = 257: XOR 1
    EXPECT_EQ(out.charAt(3), char(0xF0 ^ 2));
    // With key 1 the byte at position 255 keeps its value.
    const IString text = allBytes();
    const IString scrambled = scrambler.scramble(text, 1);
    EXPECT_EQ(scrambled.charAt(255), text.charAt(255));
    EXPECT_EQ(scrambled.charAt(511), text.charAt(511));
    EXPECT_NE(scrambled.charAt(254), text.charAt(254));
}

TEST(StringScrambler, ScramblingTwiceGivesTheTextBackForEveryKey) {
    StringScrambler scrambler;
    const IString text = allBytes();
    // Key 0 is left out because it returns the text unchanged, which the check for a difference
    // below would reject.
    for (int key = 1; key <= 255; ++key) {
        SCOPED_TRACE(key);
        const IString once = scrambler.scramble(text, static_cast<std::uint8_t>(key));
        EXPECT_EQ(once.length(), text.length());
        EXPECT_NE(once, text);
        EXPECT_EQ(scrambler.scramble(once, static_cast<std::uint8_t>(key)), text);
    }
}

TEST(StringScrambler, TextsOfMillionsOfBytesKeepTheirKeyAndPositions) {
    // 255 * (n + 1) passes 2^31 at about 8.4 million bytes of 0xFF.
    struct Case {
        std::size_t length;
        unsigned char byte;
    };
    // The second length is chosen at the 32-bit limit: 255 * 16843009 is 2^32 - 1, and counting
    // the first byte twice takes the sum to 2^32 + 254.
    const Case cases[] = {{9'000'000, 0xFF}, {16'843'009, 0xFF}, {20'000'000, 0x81}};
    StringScrambler scrambler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const IString text(std::string(c.length, static_cast<char>(c.byte)));
        // One more than the length, because the first byte counts twice. The sum is kept in 64
        // bits and both sides are compared modulo 2^32, as the int result may be negative.
        const std::uint64_t sum = std::uint64_t(c.byte) * (c.length + 1);
        EXPECT_EQ(static_cast<std::uint32_t>(scrambler.checksum(text)),
                  static_cast<std::uint32_t>(sum));
        EXPECT_EQ(scrambler.checksum(text) & 0xFF, static_cast<int>(sum & 0xFF));

        const IString once = scrambler.scramble(text, 0x5A);
        ASSERT_EQ(once.length(), c.length);
        // Checks both ends and position 166, where 0x5A + 166 = 256 and the byte must stay as it
        // is.
        for (std::size_t i : {std::size_t(1), std::size_t(256 - 0x5A), c.length - 1, c.length})
            EXPECT_EQ(static_cast<unsigned char>(once.charAt(i)),
                      c.byte ^ static_cast<unsigned char>((0x5A + i) & 0xFF))
                << "position " << i;
        EXPECT_EQ(scrambler.scramble(once, 0x5A), text);
    }
}
