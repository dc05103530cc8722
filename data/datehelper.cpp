#include "data/datehelper.h"

#include <string_view>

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
    char key[8];
    return IString(key, writeSortKey(text, key));
}

std::size_t DateHelper::writeSortKey(const IString& text, char* key) {
    if (!isValidDateText(text)) {
        key[0] = ' ';
        return 1;
    }
    // Year, month, day: at most eight bytes.
    const std::string_view year = yearField(text);
    year.copy(key, year.size());
    field(text, 4, 2).copy(key + year.size(), 2);
    field(text, 1, 2).copy(key + year.size() + 2, 2);
    return year.size() + 4;
}
