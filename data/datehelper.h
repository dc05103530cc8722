#pragma once

#include <cstddef>

#include "platform/core/istring.h"

// Checks a note's free date text against the German form DD.MM.YY or
// DD.MM.YYYY (any characters as separators) and gives it a sortable key.
class DateHelper {
  public:
    // True for 8 or 10 characters whose day, month and year fields form a
    // valid date, the year taken as written (so "96" is the year 96).
    static bool isValidDateText(const IString& text);
    // Year, month and day characters as they stand, for a valid date text;
    // otherwise " ", which sorts before every key of digits.
    static IString sortKey(const IString& text);
    // The same key's bytes written to `key` (room for eight: a key is never
    // longer), its length the result; a sort of many notes builds its keys
    // this way without making a text for each.
    static std::size_t writeSortKey(const IString& text, char* key);
};
