/*
 * Pins down how dates, numbers and amounts turn into text and back. Conversions that depend on the
 * country take their date order and characters from the settings last handed to
 * SetCountryInfoForTesting; the fixture installs German ones before each of its tests, and a test
 * that needs others calls use() before it converts. The tests for LeadingInteger, AmountFromText,
 * IsAmountText and FormatAmount do without the fixture and install no settings. Nearly all the
 * tests walk a table of cases and stream the text or expected value into the message, since the
 * line number alone would not tell which case failed.
 */
#include "data/conversions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// The fields are the date order, the date separator, the decimal character and the grouping
// character. Order 0 puts the month first, 1 the day and 2 the year, so 3 April 1997 is 04/03/97,
// 03.04.97 and 97-04-03 under the first three settings.
const ICountryInfo kGerman{1, IString("."), IString(","), IString(".")};
const ICountryInfo kAmerican{0, IString("/"), IString("."), IString(",")};
// The grouping character is a blank here, so 1234567.5 becomes "1 234 567,5", and reading such a
// number has to drop blanks inside it too.
const ICountryInfo kIso{2, IString("-"), IString(","), IString(" ")};
const ICountryInfo kFailedQuery{0, IString(""), IString(""), IString("")};

// Runs each test under fixed country settings, German unless it sets others.
class ConversionsTest : public ::testing::Test {
  protected:
    void SetUp() override { use(kGerman); }
    // gtest calls this after a failed test as well, so the cleanup does not depend on a test
    // reaching its last line.
    void TearDown() override { SetCountryInfoForTesting(nullptr); }
    void use(const ICountryInfo& info) { SetCountryInfoForTesting(&info); }
};

// Takes day, month and year in this order whatever country is set, so the expected dates do not
// depend on the settings under test. A default IDate() stands in the tables for a text that yields
// no date.
IDate date(int day, int month, int year) {
    return IDate::fromDayMonthYear(day, month, year);
}

}  // namespace

// Separated fields are cut at the separators; otherwise day and month are two characters each and
// the year is the rest, so "010297" is 01, 02, 97. Years below 70 get 2000 added and 70 to 99 get
// 1900, so 69 becomes 2069 and 70 becomes 1970, while 100 stays as it is. The calendar jumps from
// 2 to 14 September 1752: the 2nd is a date, the 3rd is not. 29 February 1900 is refused because
// the later calendar has no leap day in that year.
TEST_F(ConversionsTest, StringToDateInDayMonthYearOrder) {
    struct Case {
        const char* text;
        IDate expected;
    } cases[] = {
        {"1.2.97", date(1, 2, 1997)},
        {"010297", date(1, 2, 1997)},
        {"1.2.05", date(1, 2, 2005)},
        {"29.2.1900", IDate()},
        {"29.02.00", date(29, 2, 2000)},
        {" 24-12-1996 ", date(24, 12, 1996)},
        {"24/12/1996", date(24, 12, 1996)},
        {"24 12 1996", date(24, 12, 1996)},
        {"24:12_1996", date(24, 12, 1996)},
        {"1..2.1997", IDate()},            // adjacent separators: fixed positions
        {"01.03.", IDate()},               // the last character is not looked at
        {"1.2.1997.5", date(1, 2, 1997)},  // further separators belong to the year
        {"31.12.69", date(31, 12, 2069)},
        {"1.1.70", date(1, 1, 1970)},
        {"1.1.100", date(1, 1, 100)},
        {"1.1.-5", date(1, 1, 1995)},  // negative years get 2000 added as well
        {"1.1.-2000", IDate()},        // which makes year 0
        {"-1.2.97", IDate()},          // a leading separator means fixed positions
        {"3.9.1752", IDate()},
        {"2.9.1752", date(2, 9, 1752)},
        {"1.2.9", IDate()},
        {"01029", IDate()},
        {"", IDate()},
        {"       ", IDate()},
        {"abcdefgh", IDate()},
        // Fields too long for an int saturate instead of overflowing.
        {"1.1.99999999999", IDate()},
        {"1.1.-99999999999", IDate()},
        {"99999999999.1.1997", IDate()},
        {"1.99999999999.1997", IDate()},
        {"99999999999999999999", IDate()},
    };
    for (const auto& c : cases) EXPECT_EQ(StringToDate(c.text), c.expected) << '"' << c.text << '"';
}

// The order decides which field is the day: "24.12.96" fails under the American settings because
// 24 would be the month. The separator in the text need not be the country's, as "1.2.97" shows
// there.
TEST_F(ConversionsTest, StringToDateFollowsTheCountrysOrder) {
    use(kAmerican);
    EXPECT_EQ(StringToDate("12/24/96"), date(24, 12, 1996));
    EXPECT_EQ(StringToDate("1.2.97"), date(2, 1, 1997));
    EXPECT_EQ(StringToDate("24.12.96"), IDate());
    use(kIso);
    EXPECT_EQ(StringToDate("96-12-24"), date(24, 12, 1996));
    EXPECT_EQ(StringToDate("961224"), date(24, 12, 1996));
    EXPECT_EQ(StringToDate("1996-12-24"), date(24, 12, 1996));
    // An order outside 0 to 2 is read with the day first. The writing functions treat such an
    // order differently: DateToString gives an empty text and ShortCountryDate puts the month
    // first.
    const ICountryInfo unknownOrder{7, IString("."), IString(","), IString(".")};
    use(unknownOrder);
    EXPECT_EQ(StringToDate("24.12.96"), date(24, 12, 1996));
    use(kFailedQuery);
    EXPECT_EQ(StringToDate("1.2.97"), date(2, 1, 1997));
}

// Day and month are padded to two digits. Without the year its separator goes as well, at
// whichever end it stood: "97-04-03" becomes "04-03", not "-04-03".
TEST_F(ConversionsTest, DateToStringByOrderAndFlags) {
    const IDate d = date(3, 4, 1997);
    struct Case {
        const ICountryInfo* country;
        // Both are used as flags, 0 or 1. omitYear wins over fourDigitYear, so 1 and 1 still give
        // "03.04".
        int omitYear, fourDigitYear;
        const char* expected;
    } cases[] = {
        {&kGerman, 0, 0, "03.04.97"},      {&kGerman, 0, 1, "03.04.1997"},
        {&kGerman, 1, 0, "03.04"},         {&kGerman, 1, 1, "03.04"},
        {&kAmerican, 0, 0, "04/03/97"},    {&kAmerican, 0, 1, "04/03/1997"},
        {&kAmerican, 1, 0, "04/03"},       {&kIso, 0, 0, "97-04-03"},
        {&kIso, 0, 1, "1997-04-03"},       {&kIso, 1, 0, "04-03"},
        {&kFailedQuery, 0, 1, "04031997"},
    };
    for (const auto& c : cases) {
        use(*c.country);
        EXPECT_EQ(DateToString(d, c.omitYear, c.fourDigitYear), IString(c.expected)) << c.expected;
    }
    use(kGerman);
    // 2005 shortened to two digits is 5, which must keep its leading zero.
    EXPECT_EQ(DateToString(date(1, 1, 2005), 0, 0), IString("01.01.05"));
    const ICountryInfo unknownOrder{3, IString("."), IString(","), IString(".")};
    use(unknownOrder);
    EXPECT_EQ(DateToString(d, 0, 0), IString(""));
    // A percent sign as separator has to come out as plain text. If it became part of a printf or
    // strftime format, it would start a conversion there and garble the date.
    const ICountryInfo percent{1, IString("%"), IString(","), IString(".")};
    use(percent);
    EXPECT_EQ(DateToString(d, 0, 0), IString("03%04%97"));
}

TEST_F(ConversionsTest, DateToStringOfTheNullDateIsEmpty) {
    for (int omit : {0, 1})
        for (int four : {0, 1}) EXPECT_EQ(DateToString(IDate(), omit, four), IString(""));
}

// The argument is rewritten into the form that is then parsed: outer blanks and grouping
// characters go, letters become small and the decimal character becomes a point. "  1.234,50  "
// turns into "1234.50" and gives 1234.5. The German grouping point has to go before the comma
// becomes a point, or the new point would be dropped too and the result would be 123450. Words
// such as "inf", and numbers beyond a double such as "1e999", give 0 but stay in the text.
TEST_F(ConversionsTest, StringToDoubleChangesItsArgument) {
    struct Case {
        const ICountryInfo* country;
        const char* text;
        double expected;
        const char* afterwards;
    } cases[] = {
        {&kGerman, "  1.234,50  ", 1234.5, "1234.50"},
        {&kGerman, "1,5E3", 1500.0, "1.5e3"},
        {&kGerman, "-2,5", -2.5, "-2.5"},
        {&kGerman, "12abc", 12.0, "12abc"},
        {&kGerman, "", 0.0, ""},
        {&kGerman, " \t ", 0.0, ""},
        {&kGerman, "Abc", 0.0, "abc"},
        {&kGerman, "INF", 0.0, "inf"},
        {&kGerman, "nan", 0.0, "nan"},
        {&kGerman, "0x10", 0.0, "0x10"},
        {&kGerman, "1e999", 0.0, "1e999"},
        {&kGerman, "1,5e", 1.5, "1.5e"},
        {&kAmerican, "1,234.5", 1234.5, "1234.5"},
        {&kIso, "1 234,5", 1234.5, "1234.5"},
        // Without country characters nothing is removed or replaced.
        {&kFailedQuery, "1.5", 1.5, "1.5"},
        {&kFailedQuery, "1,5", 1.0, "1,5"},
    };
    for (const auto& c : cases) {
        use(*c.country);
        // A fresh copy for each case, because the call changes it; c.text keeps the original for
        // the message.
        IString text(c.text);
        EXPECT_EQ(StringToDouble(text), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(text, IString(c.afterwards)) << '"' << c.text << '"';
    }
}

// At most 15 significant digits are written, so a third ends after fifteen threes. Groups of three
// are counted from the decimal character leftwards and the sign is no digit: -123 stays "-123" and
// -1234 becomes "-1.234". Numbers in exponent form are not grouped. Zero, negative zero included,
// gives an empty text, so a caller cannot tell it from a missing number.
TEST_F(ConversionsTest, DoubleToStringWithAndWithoutGrouping) {
    struct Case {
        const ICountryInfo* country;
        double value;
        int group;
        const char* expected;
    } cases[] = {
        {&kGerman, 1234.5, 0, "1234,5"},
        {&kGerman, 1234.5, 1, "1.234,5"},
        {&kGerman, -1234567, 1, "-1.234.567"},
        {&kGerman, 123, 1, "123"},
        {&kGerman, -123, 1, "-123"},
        {&kGerman, -1234, 1, "-1.234"},
        {&kGerman, 1e20, 1, "1e+20"},
        {&kGerman, 1.5e-7, 1, "1,5e-07"},
        {&kGerman, 0.0, 1, ""},
        {&kGerman, -0.0, 0, ""},
        {&kGerman, 0.1, 0, "0,1"},
        {&kGerman, 1.0 / 3.0, 0, "0,333333333333333"},
        {&kGerman, 123456789012345.0, 1, "123.456.789.012.345"},
        {&kGerman, 1234567.25, 1, "1.234.567,25"},
        {&kAmerican, 1234567.5, 1, "1,234,567.5"},
        {&kIso, 1234567.5, 1, "1 234 567,5"},
        // A country without a decimal character keeps the point.
        {&kFailedQuery, 1234.5, 0, "1234.5"},
        {&kFailedQuery, 1234.5, 1, "1234.5"},
    };
    for (const auto& c : cases) {
        use(*c.country);
        EXPECT_EQ(DoubleToString(c.value, c.group), IString(c.expected)) << c.expected;
    }
}

// The year always has two digits here, with no flags to change that. Under the unknown order 4 the
// month comes first but the country's own separator stays, hence "12.21.95".
TEST_F(ConversionsTest, ShortCountryDateHasTwoDigitFieldsInTheCountrysOrder) {
    const IDate d = date(21, 12, 1995);
    EXPECT_EQ(ShortCountryDate(d), IString("21.12.95"));
    use(kAmerican);
    EXPECT_EQ(ShortCountryDate(d), IString("12/21/95"));
    EXPECT_EQ(ShortCountryDate(date(5, 1, 2003)), IString("01/05/03"));
    use(kIso);
    EXPECT_EQ(ShortCountryDate(d), IString("95-12-21"));
    const ICountryInfo unknownOrder{4, IString("."), IString(","), IString(".")};
    use(unknownOrder);
    EXPECT_EQ(ShortCountryDate(d), IString("12.21.95"));
    EXPECT_EQ(ShortCountryDate(IDate()), IString(""));
}

// Blanks, one sign and then digits are read, up to the first character that does not fit; a blank
// after the sign already ends the number, so "- 5" is 0. Values beyond an int stop at INT_MAX or
// INT_MIN, where atoi has undefined behaviour. The 30-digit text would overflow 64 bits as well,
// so a wider accumulator alone is not enough.
TEST(LeadingInteger, ReadsLikeAtoiAndSaturates) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12},
        {"  -7x", -7},
        {"+3", 3},
        {"\t\n 5", 5},
        {"", 0},
        {"abc", 0},
        {"- 5", 0},
        {".5", 0},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999", INT_MIN},
        {"123456789012345678901234567890", INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingInteger(c.text), c.expected) << '"' << c.text << '"';
}

// The longest leading part that forms a decimal number counts: "1.5e2x" is 150, and "1e+" falls
// back to 1 because its exponent has no digits. The comma is no decimal character here. Values a
// float cannot hold give 0, not infinity. 123456789 becomes 123456792 because floats of that size
// lie 8 apart.
TEST(AmountFromText, StrictDecimalGrammar) {
    struct Case {
        const char* text;
        float expected;
    } cases[] = {
        {"12.5", 12.5f},
        {" -3", -3.0f},
        {"12abc", 12.0f},
        {"1.234", 1.234f},
        {"+7", 7.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1.5e2x", 150.0f},
        {"1e", 1.0f},
        {"1e+", 1.0f},
        {"2E-1", 0.2f},
        {"12,5", 12.0f},
        {"1.234.56", 1.234f},
        {"123456789", 123456792.0f},
        {"3.4028235e38", FLT_MAX},
        {"1e38", 1e38f},
        // No number, or none a float can hold.
        {"inf", 0.0f},
        {"-inf", 0.0f},
        {"infinity", 0.0f},
        {"nan", 0.0f},
        {"0x10", 0.0f},
        {"1e39", 0.0f},
        {"-1e39", 0.0f},
        {"1e999999999999", 0.0f},
        {"abc", 0.0f},
        {"", 0.0f},
        {".", 0.0f},
        {"-", 0.0f},
        {"e5", 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountFromText(c.text), c.expected) << '"' << c.text << '"';
}

// Tells a real zero from a refused text, which AmountFromText both reports as 0: "0" and the
// vanishing "1e-50" are taken, "abc" and "1e39" are not. Blank texts pass, and "0x10" passes for
// its leading 0.
TEST(IsAmountText, RefusesOnlyTextsWithoutANumber) {
    struct Case {
        const char* text;
        bool taken;
    } cases[] = {
        {"", true},         {"   ", true},  {"12.5", true}, {"-3", true},    {"12abc", true},
        {"1.234.56", true}, {"0", true},    {"0x10", true}, {"1e-50", true}, {"3.4028235e38", true},
        {"abc", false},     {"inf", false}, {"nan", false}, {"1e39", false}, {"-1e39", false},
        {".", false},       {"-", false},   {"e5", false},  {" x1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsAmountText(c.text), c.taken) << '"' << c.text << '"';
}

// Rounding works on the binary value, not on the digits in the source. 1.005 is stored slightly
// below itself and gives "1.00"; 0.125 is stored exactly, and the tie goes to the even digit,
// "0.12". A negative value that rounds to zero keeps its sign.
TEST(FormatAmount, TwoDecimalsWithAPoint) {
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {-12.5, "-12.50"},
        {0.0, "0.00"},
        {2500.0, "2500.00"},
        {0.1f, "0.10"},
        {static_cast<float>(123456789), "123456792.00"},
        {1.005, "1.00"},
        {0.125, "0.12"},
        {-0.001, "-0.00"},
        {1e20, "100000000000000000000.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatAmount(c.value), IString(c.expected)) << c.expected;
}

TEST(FormatAmount, AgreesWithPrintfInTheCLocale) {
    for (double v :
         {3.14159, -2.675, 99.995, 1234567.891, 0.005, 7.0 / 3.0, 1e-9, 4.35, double{FLT_MAX}}) {
        // FLT_MAX takes 39 digits before the point, so 400 characters are ample; even the largest
        // double, with 309 digits, would fit.
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.2f", v);
        EXPECT_EQ(FormatAmount(v), IString(expected)) << expected;
    }
}
