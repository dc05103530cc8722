/*
 * Converts between calendar dates and Julian day numbers, and formats dates as text. dayNumber and
 * parts are inverses and change from the Julian to the Gregorian rules at the same day. A date
 * built from day, month and year passes isValid before dayNumber sees it, because the arithmetic
 * itself rejects nothing. Only the day number is stored, so the field accessors and asString work
 * the fields out again through parts.
 */
#include "platform/core/idate.h"

#include <ctime>

namespace {

// Day numbers of the last Julian and the first Gregorian day, 2 and 14
// September 1752.
constexpr long long kLastJulianDay = 2361221;
// One more than the last Julian day although the written date jumps from 2 to 14, so day numbers
// have no gap.
constexpr long long kFirstGregorianDay = 2361222;

// Years without a year 0 become astronomical years (1 BC = 0, 2 BC = -1).
constexpr long long astronomical(int year) {
    return year < 0 ? year + 1LL : year;
}

constexpr bool usesGregorian(int month, int day, int year) {
    if (year != 1752) return year > 1752;
    return month > 9 || (month == 9 && day >= 14);
}

// Fliegel and Van Flandern's formulas, shifted so every valid year keeps the
// divisions on non-negative numbers.
constexpr long long dayNumber(int day, int month, int year) {
    // Counts the year from March, which puts the leap day last: a is 1 for January and February,
    // moving them into the year before, and m runs from 0 for March to 11 for February.
    const long long a = (14 - month) / 12;
    const long long y = astronomical(year) + 4800 - a;
    const long long m = month + 12 * a - 3;
    // (153 * m + 2) / 5 is the number of days before month m: 31 for April (m = 1), 61 for May (m
    // = 2).
    long long jdn = day + (153 * m + 2) / 5 + 365 * y + y / 4;
    if (usesGregorian(month, day, year))
        jdn += -y / 100 + y / 400 - 32045;
    else
        jdn -= 32083;
    return jdn;
}

constexpr long long kLastDay = dayNumber(31, 12, IDate::kLastYear);
static_assert(dayNumber(2, 9, 1752) == kLastJulianDay);
static_assert(dayNumber(14, 9, 1752) == kFirstGregorianDay);
static_assert(dayNumber(1, 1, IDate::kFirstYear) > 0);

void appendTwoDigits(IString& out, long long value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

}  // namespace

bool IDate::isLeapYear(int year) {
    if (year == 0) return false;
    const long long y = astronomical(year);
    if (year <= 1752) return y % 4 == 0;  // Julian
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int IDate::daysInMonth(int month, int year) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Also makes isValid refuse a bad month, since no day from 1 up fits in 0 days.
    if (month < 1 || month > 12) return 0;
    if (month == 2 && isLeapYear(year)) return 29;
    return lengths[month - 1];
}

bool IDate::isValid(int month, int day, int year) {
    if (year == 0 || year < kFirstYear || year > kLastYear) return false;
    if (day < 1 || day > daysInMonth(month, year)) return false;
    return !(year == 1752 && month == 9 && day >= 3 && day <= 13);
}

IDate IDate::fromDayMonthYear(int day, int month, int year) {
    IDate date;
    if (isValid(month, day, year)) date.julianDay_ = static_cast<long>(dayNumber(day, month, year));
    return date;
}

IDate IDate::fromJulianDayNumber(long julianDayNumber) {
    IDate date;
    if (julianDayNumber > 0 && julianDayNumber <= kLastDay) date.julianDay_ = julianDayNumber;
    return date;
}

IDate IDate::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return fromDayMonthYear(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

IDate::Parts IDate::parts() const {
    Parts p;
    if (isNull()) return p;
    const long long j = julianDay_;
    long long b, c;
    if (j >= kFirstGregorianDay) {
        // Worked for 2361222: a = 2393266, b = 65, c = 19190, then d = 52, e = 197 and m = 6,
        // which gives 14 September 1752.
        const long long a = j + 32044;
        b = (4 * a + 3) / 146097;
        c = a - 146097 * b / 4;
    } else {
        b = 0;
        c = j + 32082;
    }
    const long long d = (4 * c + 3) / 1461;
    const long long e = c - 1461 * d / 4;
    const long long m = (5 * e + 2) / 153;
    p.day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
    // m / 10 is 1 just for January and February (m = 10 and 11), which belong to the next calendar
    // year.
    p.month = static_cast<int>(m + 3 - 12 * (m / 10));
    const long long astro = 100 * b + d - 4800 + m / 10;
    p.year = static_cast<int>(astro <= 0 ? astro - 1 : astro);
    return p;
}

int IDate::dayOfMonth() const {
    return parts().day;
}
int IDate::monthOfYear() const {
    return parts().month;
}
int IDate::year() const {
    return parts().year;
}

IString IDate::asString(const IString& format) const {
    if (isNull()) return IString();
    const Parts p = parts();
    IString out;
    const std::string_view f = format.view();
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%' || i + 1 == f.size()) {
            out += f[i];
            continue;
        }
        const char code = f[++i];
        switch (code) {
            case 'd':
                appendTwoDigits(out, p.day);
                break;
            case 'm':
                appendTwoDigits(out, p.month);
                break;
            case 'y':
                // The sign is dropped because appendTwoDigits would turn negative remainders into
                // characters below '0'.
                appendTwoDigits(out, p.year < 0 ? -static_cast<long long>(p.year) : p.year);
                break;
            case 'Y':
                out += IString(p.year);
                break;
            case '%':
                out += '%';
                break;
            default:
                out += '%';
                out += code;
                break;
        }
    }
    return out;
}
