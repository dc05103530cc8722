#include "data/datehelper.h"

#include "data/conversions.h"
#include "platform/core/idate.h"

namespace {

IString yearField(const IString& text) {
    return text.subString(7, text.length() == 10 ? 4 : 2);
}

}  // namespace

bool DateHelper::isValidDateText(const IString& text) {
    if (text.length() != 8 && text.length() != 10) return false;
    const int day = LeadingInteger(text.subString(1, 2).view());
    const int month = LeadingInteger(text.subString(4, 2).view());
    const int year = LeadingInteger(yearField(text).view());
    return IDate::isValid(month, day, year);
}

IString DateHelper::sortKey(const IString& text) {
    if (!isValidDateText(text)) return IString(" ");
    return yearField(text) + text.subString(4, 2) + text.subString(1, 2);
}
