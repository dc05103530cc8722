#include "data/datehelper.h"

#include <gtest/gtest.h>

#include <string>

TEST(DateHelper, ValidityAndKeys) {
    struct Case {
        const char* text;
        bool valid;
        const char* key;
    } cases[] = {
        {"29.02.96", true, "960229"},  // year 96, a Julian leap year
        {"29.02.00", false, " "},      // year 0
        {"29.02.1900", false, " "},
        {"29.02.2000", true, "20000229"},
        {"1.2.1997", false, " "},   // characters 4 and 5 read ".1"
        {"01.02.97 ", false, " "},  // 9 characters
        {"01-02-1997", true, "19970201"},
        {"01x02x1997", true, "19970201"},  // separators are not looked at
        {"31.04.1997", false, " "},
        {"24.12.1996", true, "19961224"},
        {"24.12.96", true, "961224"},
        {"29.02.1700", true, "17000229"},  // Julian up to 1752
        {"29.02.1800", false, " "},
        {"02.09.1752", true, "17520902"},
        {"03.09.1752", false, " "},
        {"14.09.1752", true, "17520914"},
        {" 1.02.97", true, "9702 1"},  // strtol skips the blank; the key keeps it
        {"01.02.-1", true, "-10201"},  // the year before year 1
        {"00.01.1997", false, " "},
        {"", false, " "},
        {"abcdefgh", false, " "},
        {"01.02.1997x", false, " "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateHelper::isValidDateText(c.text), c.valid) << '"' << c.text << '"';
        EXPECT_EQ(DateHelper::sortKey(c.text), IString(c.key)) << '"' << c.text << '"';
        char key[8];
        EXPECT_EQ(std::string(key, DateHelper::writeSortKey(c.text, key)), c.key)
            << '"' << c.text << '"';
    }
}

TEST(DateHelper, KeysCompareAsTexts) {
    // Two-digit years sort after four-digit ones; invalid texts first.
    EXPECT_GT(DateHelper::sortKey("24.12.96"), DateHelper::sortKey("01.01.1997"));
    EXPECT_LT(DateHelper::sortKey("31.02.95"), DateHelper::sortKey("01.01.1997"));
    EXPECT_LT(DateHelper::sortKey("01.01.1997"), DateHelper::sortKey("02.01.1997"));
    EXPECT_LT(DateHelper::sortKey("31.12.1996"), DateHelper::sortKey("01.01.1997"));
}
