#pragma once

#include <string_view>

#include "platform/core/icountry.h"
#include "platform/core/idate.h"
#include "platform/core/istring.h"

// Conversions between texts and dates or numbers after the system's country
// settings, queried anew at every call. None raises or shows anything.

// Fills `info` with the country settings.
void queryCountryInfo(ICountryInfo& info);

// A date typed as day, month and year in the country's order, with any of
// " ,/-.=*_:" between the fields or as six digits; two-digit years below 70
// count as 20xx, 70 to 99 as 19xx. The null date when it is no valid date.
IDate StringToDate(const IString& text);

// The date in the country's order and separator, the year as two digits or
// in full, or without the year; "" for the null date.
IString DateToString(const IDate& date, const int omitYear, const int fourDigitYear);

// Lower-cases A-Z in `text`, strips it, removes the thousands separators and
// turns the decimal character into "." (the caller's text keeps these
// changes), then reads the leading number; 0.0 when there is none.
double StringToDouble(IString& text);

// The value with 15 significant digits, the country's decimal character
// (a "." when the country has none) and, when asked, thousands separators;
// "" for 0.
IString DoubleToString(const double value, const int groupThousands);

// Today's date or another as the note entry shows it: day, month and year as
// two digits each in the country's order (an unknown order counts as
// month-day-year), joined by the country's date separator. "" for the null
// date.
IString ShortCountryDate(const IDate& date);

// The leading integer of a text, read like atoi: white space, a sign, then
// digits up to the first other character; 0 without digits. Values beyond
// the range of int saturate at INT_MIN or INT_MAX.
int LeadingInteger(std::string_view text);

// The leading decimal number of a text: white space, a sign, digits, one ".",
// digits and an exponent, up to the first character that does not belong,
// read independently of the C locale. "inf", "nan" and hexadecimal are no
// number. Gives false (and 0) when there is no number or it is beyond the
// range of double.
bool LeadingDecimal(std::string_view text, double& value);

// An amount as the dialogs take it: LeadingDecimal as a 32-bit float; 0 when
// the text holds no number or it is beyond the range of float.
float AmountFromText(const IString& text);

// Whether an amount field's text can be taken: empty or blank (0), or a text
// in which AmountFromText finds a number a 32-bit float can hold. A text with
// no number at all ("abc", "inf", "1e39") is refused with a notice, not
// counted as 0.
bool IsAmountText(const IString& text);

// "%.2f" with a decimal point, whatever the C locale: -12.50, 0.00, 2500.00.
IString FormatAmount(double value);
