#include "data/datehelper.h"

#include <string>
#include <string_view>
#include <utility>

#include "data/conversions.h"
#include "platform/core/idate.h"

namespace {

// A date text is exactly 8 or 10 bytes, so its fields all lie inside it and
// are read in place: the sort builds one key per note.
std::string_view field(std::string_view text, std::size_t start, std::size_t length) {
    return text.substr(start - 1, length);
}

std::string_view yearField(std::string_view text) {
    return field(text, 7, text.size() == 10 ? 4 : 2);
}

bool isDateLength(std::size_t length) {
    return length == 8 || length == 10;
}

}  // namespace

bool DateHelper::isValidDateText(const IString& text) {
    if (!isDateLength(text.length())) return false;
    const int day = LeadingInteger(field(text, 1, 2));
    const int month = LeadingInteger(field(text, 4, 2));
    const int year = LeadingInteger(yearField(text));
    return IDate::isValid(month, day, year);
}

IString DateHelper::sortKey(const IString& text) {
    if (!isValidDateText(text)) return IString(" ");
    const std::string_view year = yearField(text);
    std::string key;
    key.reserve(year.size() + 4);
    key.append(year).append(field(text, 4, 2)).append(field(text, 1, 2));
    return IString(std::move(key));
}
