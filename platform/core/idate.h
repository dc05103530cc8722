#pragma once

#include "platform/core/istring.h"

// A calendar date held as its Julian day number; day number 0 is the null
// date, the absence of a date. The Julian calendar runs up to 2 September
// 1752, the Gregorian from the next day, 14 September 1752; 3 to 13 September
// 1752 do not exist.
//
// Years count as written, with no year 0: year -1 is the year before year 1
// (1 BC), and the Julian leap rule runs on backwards (1 BC, 5 BC, ... are leap
// years). Years from -4712 to 999999 are valid; earlier ones would reach day
// number 0, the null date.
class IDate {
  public:
    static constexpr int kFirstYear = -4712;
    static constexpr int kLastYear = 999999;

    IDate() = default;  // the null date

    static bool isValid(int month, int day, int year);
    static bool isLeapYear(int year);
    static int daysInMonth(int month, int year);  // 0 for a month outside 1-12

    // The date of day, month and year; the null date when they form no valid date.
    static IDate fromDayMonthYear(int day, int month, int year);
    // Any day number up to that of 31 December 999999; 0 or less gives the null date.
    static IDate fromJulianDayNumber(long julianDayNumber);
    // Today's date in local time.
    static IDate today();

    bool isNull() const { return julianDay_ == 0; }
    long julianDayNumber() const { return julianDay_; }
    // 0 for the null date.
    int dayOfMonth() const;
    int monthOfYear() const;
    int year() const;

    // strftime-like, independent of the C locale: %d day and %m month as two
    // digits, %y the year within its century as two digits, %Y the year in
    // full, %% a percent sign; any other character is copied. The null date
    // gives "".
    IString asString(const IString& format) const;

    friend bool operator==(const IDate&, const IDate&) = default;
    friend auto operator<=>(const IDate&, const IDate&) = default;

  private:
    struct Parts {
        int day = 0, month = 0, year = 0;
    };
    Parts parts() const;

    long julianDay_ = 0;
};
