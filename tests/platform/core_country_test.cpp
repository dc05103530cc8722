/*
 * Compares what QueryCountryInfo returns with an expectation from the environment, with settings
 * put in place by SetCountryInfoForTesting, and with limits meant to hold in whatever locale the
 * tests run. The installed settings are shared state that later queries see, so the test that
 * installs them also takes them out again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/icountry.h"

// Run once per locale by CTest, with VORELANDIX_EXPECTED_COUNTRY set to
// "order|date separator|decimal|thousands separator"; skipped otherwise.
TEST(CountryFromEnvironment, MatchesTheLocale) {
    const char* expected = std::getenv("VORELANDIX_EXPECTED_COUNTRY");
    if (!expected) GTEST_SKIP() << "no locale expectation given";
    const ICountryInfo info = QueryCountryInfo();
    const std::string actual = std::to_string(info.dateFormat) + "|" + info.dateSeparator.bytes() +
                               "|" + info.decimal.bytes() + "|" + info.thousandsSeparator.bytes();
    EXPECT_EQ(actual, expected) << "LC_ALL="
                                << (std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "");
}

TEST(CountryInfo, TestSettingsReplaceTheSystemsUntilReset) {
    const ICountryInfo system = QueryCountryInfo();
    ICountryInfo custom{2, IString("-"), IString(","), IString("")};
    SetCountryInfoForTesting(&custom);
    custom.dateFormat = 0;  // a copy was taken
    const ICountryInfo seen = QueryCountryInfo();
    EXPECT_EQ(seen.dateFormat, 2);
    EXPECT_EQ(seen.dateSeparator, IString("-"));
    EXPECT_EQ(seen.decimal, IString(","));
    EXPECT_EQ(seen.thousandsSeparator, IString(""));
    // A null pointer removes the override; the next query must then give the four values read
    // before it was installed.
    SetCountryInfoForTesting(nullptr);
    const ICountryInfo back = QueryCountryInfo();
    EXPECT_EQ(back.dateFormat, system.dateFormat);
    EXPECT_EQ(back.dateSeparator, system.dateSeparator);
    EXPECT_EQ(back.decimal, system.decimal);
    EXPECT_EQ(back.thousandsSeparator, system.thousandsSeparator);
}

TEST(CountryInfo, SeparatorsAreSingleCodePageCharacters) {
    const ICountryInfo info = QueryCountryInfo();
    EXPECT_GE(info.dateFormat, 0);
    EXPECT_LE(info.dateFormat, 2);
    // At most one rather than exactly one, since a separator may be empty, as the thousands
    // separator in the test above is.
    EXPECT_LE(info.dateSeparator.length(), 1u);
    EXPECT_LE(info.decimal.length(), 1u);
    EXPECT_LE(info.thousandsSeparator.length(), 1u);
}
