/*
 * Turns typed text into numbers and dates and formats them back. Two scanners do the reading:
 * LeadingInteger takes the date fields, LeadingDecimal the amounts and StringToDouble, and both
 * stop at the first character that does not belong instead of rejecting the text. The amount
 * functions work with "." as the decimal point, while the date functions and the StringToDouble
 * and DoubleToString pair follow the country settings, fetched when needed. No state is kept
 * between calls.
 */
#include "data/conversions.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <system_error>

namespace {

// Compared by hand because isspace and isdigit depend on the C locale and are undefined for
// negative char values, such as an umlaut where char is signed.
bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A separator such as "%" must not read as a format code.
IString escaped(const IString& separator) {
    IString out(separator);
    out.change("%", "%%");
    return out;
}

}  // namespace

int LeadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long magnitude = 0;
    constexpr long long limit = static_cast<long long>(INT_MAX) + 1;
    // Once the magnitude reaches the limit, further digits are skipped but no longer added, so a
    // digit string of any length cannot overflow the long long.
    for (; i < text.size() && isDigit(text[i]); ++i)
        if (magnitude < limit) magnitude = magnitude * 10 + (text[i] - '0');
    if (negative) return magnitude >= limit ? INT_MIN : static_cast<int>(-magnitude);
    return magnitude >= INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

bool LeadingDecimal(std::string_view text, double& value) {
    value = 0.0;
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The number is rebuilt in a form from_chars accepts, with digits on both sides of the point:
    // ".5" becomes "0.50" and "5" becomes "5.0". The sign stays out because from_chars takes no
    // leading "+".
    std::string number;
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits) number += text[i];
    if (number.empty()) number.push_back('0');
    number += '.';
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++digits) number += text[i];
    }
    // Counts only digits that were typed, so "." or "-" alone is refused although zeros have been
    // filled in.
    if (digits == 0) return false;
    number += '0';
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const std::size_t firstDigit = j;
        for (; j < text.size() && isDigit(text[j]); ++j) exponent += text[j];
        // An "e" without digits after it is not part of the number: "3e" and "3e+" both read as 3.
        if (j > firstDigit) number += exponent;
    }
    double parsed = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    if (ec != std::errc() || !std::isfinite(parsed)) return false;
    value = negative ? -parsed : parsed;
    return true;
}

float AmountFromText(const IString& text) {
    double value = 0.0;
    if (!LeadingDecimal(text.view(), value)) return 0.0f;
    // Must be settled before the cast below, since converting a double outside float's range is
    // undefined.
    if (std::fabs(value) > FLT_MAX) {
        // Below half a unit past the largest float the value still rounds to it.
        constexpr double roundsToMax = 0x1p128 - 0x1p103;
        if (std::fabs(value) >= roundsToMax) return 0.0f;
        return value < 0 ? -FLT_MAX : FLT_MAX;
    }
    return static_cast<float>(value);
}

bool IsAmountText(const IString& text) {
    IString trimmed(text);
    if (trimmed.strip().isEmpty()) return true;
    double value = 0.0;
    if (!LeadingDecimal(trimmed.view(), value)) return false;
    // 0 from AmountFromText for a nonzero value is either an underflow (a
    // tiny amount, fine) or a value beyond float (no amount).
    return std::fabs(value) < 1.0 || AmountFromText(trimmed) != 0.0f;
}

IString FormatAmount(double value) {
    // Room for the largest double, which has 309 digits before the point, plus sign, point and two
    // decimals.
    char buffer[400];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (ec != std::errc()) return IString("0.00");
    return IString(buffer, static_cast<std::size_t>(end - buffer));
}

void queryCountryInfo(ICountryInfo& info) {
    info = QueryCountryInfo();
}

IDate StringToDate(const IString& text) {
    IString t(text);
    t.strip();
    const std::size_t length = t.length();
    if (length < 6) return IDate();

    static constexpr std::string_view separators = " ,/-.=*_:";
    // Positions count from 1, so 0 means that no separator was found.
    std::size_t first = 0, second = 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (separators.find(t.charAt(i)) == std::string_view::npos) continue;
        if (first == 0) {
            first = i;
        } else {
            second = i;
            break;
        }
    }
    IString a, b, c;
    // Split at the separators only if there are two, the first field is not empty and the middle
    // one is not either. "31.12.96" has them at 3 and 6; "311296" has none and is cut at fixed
    // columns into 31, 12 and 96.
    if (first != 1 && second != 0 && second != first + 1) {
        a = t.subString(1, first - 1);
        b = t.subString(first + 1, second - first - 1);
        c = t.subString(second + 1);
    } else {
        a = t.subString(1, 2);
        b = t.subString(3, 2);
        c = t.subString(5);
    }
    const int fa = LeadingInteger(a.view());
    const int fb = LeadingInteger(b.view());
    const int fc = LeadingInteger(c.view());

    ICountryInfo country;
    queryCountryInfo(country);
    int day, month, year;
    switch (country.dateFormat) {
        case 0:
            month = fa, day = fb, year = fc;
            break;
        case 2:
            year = fa, month = fb, day = fc;
            break;
        default:
            day = fa, month = fb, year = fc;
            break;
    }
    // Years from 100 on are taken as written.
    if (year < 70)
        year += 2000;
    else if (year <= 99)
        year += 1900;
    return IDate::fromDayMonthYear(day, month, year);
}

IString DateToString(const IDate& date, const int omitYear, const int fourDigitYear) {
    if (date.isNull()) return IString();
    ICountryInfo country;
    queryCountryInfo(country);
    const IString s = escaped(country.dateSeparator);
    const IString y(fourDigitYear ? "%Y" : "%y");
    IString full, withoutYear;
    switch (country.dateFormat) {
        case 0:
            full = "%m" + s + "%d" + s + y;
            withoutYear = "%m" + s + "%d";
            break;
        case 1:
            full = "%d" + s + "%m" + s + y;
            withoutYear = "%d" + s + "%m";
            break;
        case 2:
            full = y + s + "%m" + s + "%d";
            withoutYear = "%m" + s + "%d";
            break;
        // Unlike StringToDate and ShortCountryDate, which fall back to an order of their own, an
        // unknown order gives an empty text here.
        default:
            return IString();
    }
    return date.asString(omitYear ? withoutYear : full);
}

double StringToDouble(IString& text) {
    text.lowerCase();
    text.strip();
    if (text.isEmpty()) return 0.0;
    ICountryInfo country;
    queryCountryInfo(country);
    // The thousands separators must go first: "1.234,56" becomes "1234,56" and then "1234.56". The
    // other way round, the new point would be removed as a separator too.
    text.change(country.thousandsSeparator.view(), "");
    text.change(country.decimal.view(), ".");
    double value = 0.0;
    // The result can be ignored, as value is 0 when no number is found.
    LeadingDecimal(text.view(), value);
    return value;
}

IString DoubleToString(const double value, const int groupThousands) {
    if (value == 0.0) return IString();
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    IString text =
        ec == std::errc() ? IString(buffer, static_cast<std::size_t>(end - buffer)) : IString();
    ICountryInfo country;
    queryCountryInfo(country);
    // Without a decimal character of the country the point stays, so the
    // fraction is not glued to the integer digits.
    const IString decimal = country.decimal.isEmpty() ? IString(".") : country.decimal;
    text.change(".", decimal.view());
    if (groupThousands && !country.thousandsSeparator.isEmpty()) {
        // One past the last integer digit: the end of the text, or the decimal character or
        // exponent if one comes earlier.
        std::size_t p = text.length() + 1;
        const std::size_t atDecimal = text.indexOf(decimal.view());
        const std::size_t atExponent = text.indexOf('e');
        if (atDecimal != 0 && atDecimal < p) p = atDecimal;
        if (atExponent != 0 && atExponent < p) p = atExponent;
        // Skips the minus sign, so that "-123" does not get a separator right after it.
        const std::size_t lowest = text.charAt(1) == '-' ? 2 : 1;
        const std::string separator(country.thousandsSeparator.view());
        std::string bytes(text.view());
        // Works from right to left, so an insertion does not shift the places still to come. For
        // "1234567,5" p is 8: separators go in at offsets 4 and 1, giving "1.234.567,5".
        for (std::size_t q = p; q >= lowest + 4; q -= 3) bytes.insert(q - 4, separator);
        text = IString(std::move(bytes));
    }
    return text;
}

IString ShortCountryDate(const IDate& date) {
    if (date.isNull()) return IString();
    ICountryInfo country;
    queryCountryInfo(country);
    const IString s = escaped(country.dateSeparator);
    switch (country.dateFormat) {
        case 1:
            return date.asString("%d" + s + "%m" + s + "%y");
        case 2:
            return date.asString("%y" + s + "%m" + s + "%d");
        default:
            return date.asString("%m" + s + "%d" + s + "%y");
    }
}
