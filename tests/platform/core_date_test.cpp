/*
 * Checks IDate by converting day, month and year to a day number and back, with the Julian
 * calendar up to 2 September 1752 and the Gregorian one from the 14th. Tables pin known day
 * numbers, validity and formatted text, and a walk over consecutive day numbers ties the two
 * conversions together. Negative years are BC and there is no year 0, so -1 is followed by 1. A
 * date that does not exist comes back as the null date.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/core/idate.h"

namespace {

struct Ymd {
    int day, month, year;
};

IDate date(int day, int month, int year) {
    return IDate::fromDayMonthYear(day, month, year);
}

}  // namespace

// The last row gives 366 and not 0 because day 0 is 1 January 4713 BC, and that year is a leap
// year of 366 days.
TEST(IDate, DayNumbersOfKnownDates) {
    struct Case {
        Ymd d;
        long jdn;
    } cases[] = {
        {{1, 1, 2000}, 2451545},   {{1, 1, 1970}, 2440588},
        {{1, 1, 1}, 1721424},      {{31, 12, -1}, 1721423},   // 1 BC runs straight into AD 1
        {{2, 9, 1752}, 2361221},   {{14, 9, 1752}, 2361222},  // the calendar change
        {{15, 10, 1582}, 2299171},                            // still Julian here
        {{1, 1, -4712}, 366},
    };
    for (const auto& c : cases) {
        const IDate d = date(c.d.day, c.d.month, c.d.year);
        EXPECT_EQ(d.julianDayNumber(), c.jdn) << c.d.day << "." << c.d.month << "." << c.d.year;
        EXPECT_EQ(d.dayOfMonth(), c.d.day);
        EXPECT_EQ(d.monthOfYear(), c.d.month);
        EXPECT_EQ(d.year(), c.d.year);
    }
}

// With no year 0, a BC year is a leap year when its number less one divides by 4: -5 gives 4 and
// has a 29 February, -4 gives 3 and has none.
TEST(IDate, ValidityFollowsBothCalendarsAndTheGap) {
    struct Case {
        Ymd d;
        bool valid;
    } cases[] = {
        {{2, 9, 1752}, true},     {{3, 9, 1752}, false},
        {{13, 9, 1752}, false},   {{14, 9, 1752}, true},
        {{29, 2, 1752}, true},    {{29, 2, 1700}, true},  // Julian
        {{29, 2, 100}, true},     {{29, 2, 4}, true},
        {{29, 2, 1500}, true},    {{29, 2, 1753}, false},
        {{29, 2, 1800}, false},   {{29, 2, 1900}, false},  // Gregorian
        {{29, 2, 2000}, true},    {{29, 2, 1756}, true},
        {{29, 2, 1997}, false},   {{29, 2, -1}, true},
        {{29, 2, -5}, true},      {{29, 2, -4}, false},  // 1 BC, 5 BC leap
        {{1, 1, 0}, false},       {{29, 2, 0}, false},
        {{1, 1, -4712}, true},    {{31, 12, -4713}, false},
        {{31, 12, 999999}, true}, {{1, 1, 1000000}, false},
        {{31, 4, 1997}, false},   {{30, 4, 1997}, true},
        {{31, 12, 1997}, true},   {{0, 1, 1997}, false},
        {{32, 1, 1997}, false},   {{1, 0, 1997}, false},
        {{1, 13, 1997}, false},   {{-1, 1, 1997}, false},
    };
    for (const auto& c : cases) {
        // isValid takes the month before the day, while date() takes the day first.
        EXPECT_EQ(IDate::isValid(c.d.month, c.d.day, c.d.year), c.valid)
            << c.d.day << "." << c.d.month << "." << c.d.year;
        EXPECT_EQ(date(c.d.day, c.d.month, c.d.year).isNull(), !c.valid);
    }
}

TEST(IDate, EveryDayNumberRoundTripsAndFollowsItsPredecessor) {
    const long first = date(1, 1, -4712).julianDayNumber();
    const long last = date(31, 12, 3000).julianDayNumber();
    IDate previous = IDate::fromJulianDayNumber(first);
    ASSERT_FALSE(previous.isNull());
    // ASSERT inside the loop stops at the first bad day, where EXPECT could report a wrong
    // calendar rule well over a million times.
    for (long j = first + 1; j <= last; ++j) {
        const IDate d = IDate::fromJulianDayNumber(j);
        const int day = d.dayOfMonth(), month = d.monthOfYear(), year = d.year();
        ASSERT_EQ(date(day, month, year).julianDayNumber(), j)
            << day << "." << month << "." << year;
        const bool nextDay = day == previous.dayOfMonth() + 1 && month == previous.monthOfYear();
        // The remainder turns December into January: 12 % 12 + 1 is 1. The month left behind must
        // also have been used up to its last day, judged by the year of the previous date.
        const bool nextMonth =
            day == 1 && month == previous.monthOfYear() % 12 + 1 &&
            previous.dayOfMonth() == IDate::daysInMonth(previous.monthOfYear(), previous.year());
        const bool gap = j == 2361222;  // 2 September 1752 is followed by the 14th
        ASSERT_TRUE(nextDay || nextMonth || gap) << day << "." << month << "." << year;
        if (month == 1 && day == 1) {
            // From -1 the year goes straight to 1; adding one would give the year 0, which isValid
            // rejects.
            const int expectedYear = previous.year() == -1 ? 1 : previous.year() + 1;
            ASSERT_EQ(year, expectedYear);
        }
        previous = d;
    }
    EXPECT_EQ(IDate::fromJulianDayNumber(2361222), date(14, 9, 1752));
}

TEST(IDate, NullDateAndDayNumbersOutsideTheRange) {
    EXPECT_TRUE(IDate().isNull());
    EXPECT_EQ(IDate().julianDayNumber(), 0);
    EXPECT_EQ(IDate().dayOfMonth(), 0);
    EXPECT_TRUE(IDate::fromJulianDayNumber(0).isNull());
    EXPECT_TRUE(IDate::fromJulianDayNumber(-5).isNull());
    // The upper end is tested from both sides: the last day of kLastYear is a date, the day number
    // after it is null.
    const long last = date(31, 12, IDate::kLastYear).julianDayNumber();
    EXPECT_FALSE(IDate::fromJulianDayNumber(last).isNull());
    EXPECT_TRUE(IDate::fromJulianDayNumber(last + 1).isNull());
    EXPECT_LT(date(1, 2, 1997), date(2, 2, 1997));
}

TEST(IDate, TodayIsTheLocalDate) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const IDate today = IDate::today();
    // The C library counts months from 0 and years from 1900.
    const IDate expected = date(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    // A midnight between the two readings moves today on by one day.
    EXPECT_GE(today.julianDayNumber(), expected.julianDayNumber());
    EXPECT_LE(today.julianDayNumber(), expected.julianDayNumber() + 1);
}

// %Y prints the year with its sign and without padding, %y its last two digits without a sign, so
// year 5 gives "5 05" and -44 gives "-44 44". An unknown code and a lone % at the end are copied
// as they stand, and the null date formats as an empty string.
TEST(IDate, FormatCodes) {
    const IDate d = date(3, 4, 1997);
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"%d.%m.%y", "03.04.97"},
        {"%d.%m.%Y", "03.04.1997"},
        {"%m/%d", "04/03"},
        {"%Y-%m-%d", "1997-04-03"},
        {"100%% %d", "100% 03"},
        {"%q%", "%q%"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(d.asString(c.format), IString(c.expected)) << c.format;
    EXPECT_EQ(date(1, 1, 2005).asString("%y"), IString("05"));
    EXPECT_EQ(date(1, 1, 5).asString("%Y %y"), IString("5 05"));
    EXPECT_EQ(date(15, 3, -44).asString("%d.%m.%Y %y"), IString("15.03.-44 44"));
    EXPECT_EQ(IDate().asString("%d.%m.%Y"), IString(""));
}
