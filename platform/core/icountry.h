#pragma once

#include "platform/core/istring.h"

// The country settings the program's conversions follow. Each separator is
// one code page 850 character, or empty when the system's has no counterpart
// in the code page.
struct ICountryInfo {
    int dateFormat = 0;  // 0 month-day-year, 1 day-month-year, 2 year-month-day
    IString dateSeparator;
    IString decimal;
    IString thousandsSeparator;
};

// The settings of the user's locale (QLocale::system(), so LC_ALL, LC_NUMERIC
// and LANG decide), or the ones set for a test.
//
// The date order and separator come from the locale's short date pattern: the
// order of its day, month and year fields, and the first character between the
// first two fields (a direction mark is skipped). Characters map to the code
// page as follows: any Unicode space (no-break and narrow no-break spaces
// included) becomes a blank, a typographic apostrophe becomes "'", and any
// other character the code page lacks leaves the separator empty.
ICountryInfo QueryCountryInfo();

// Makes QueryCountryInfo return a copy of *info; nullptr returns to the
// system's settings.
void SetCountryInfoForTesting(const ICountryInfo* info);
