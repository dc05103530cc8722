/*
 * Checks the exact line ILogFailure writes to standard error: the program, the activity, the
 * failure's text and, where given, its location in parentheses. A table of LogCase rows drives the
 * parameterized test, while a plain test covers a string cause and two failures in a row.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/iexception.h"
#include "platform/core/ifailurelog.h"
#include "tests/support/stderrcapture.h"

namespace {

struct LogCase {
    const char* name;
    // Held by value as the base type, so the derived part of a row's exception is cut off; text
    // and location must survive in IException.
    IException failure;
    const char* expected;
};

void PrintTo(const LogCase& c, std::ostream* out) {
    *out << c.name;
}

class FailureLogTest : public ::testing::TestWithParam<LogCase> {};

// What a user's report quotes: the program, what it was doing, the
// exception's text and where it was raised, on one line.
TEST_P(FailureLogTest, WritesTheTextAndTheLocationOnOneLine) {
    const LogCase& c = GetParam();
    StderrCapture captured;
    ILogFailure("Tabelle laden", c.failure);
    EXPECT_EQ(captured.text(), c.expected);
}

// The last argument turns the name into the test's suffix, so names must be unique and free of
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Exceptions, FailureLogTest,
    ::testing::Values(
        LogCase{"StreamFailure", IInvalidRequest("!fail()", "dbstream::operator>>(int)"),
                "vorelandix: Tabelle laden: !fail() (dbstream::operator>>(int))\n"},
        LogCase{"PositionOutOfRange", IPositionInvalidException("ILinkedSequence::elementAt"),
                "vorelandix: Tabelle laden: position is not valid (ILinkedSequence::elementAt)\n"},
        LogCase{"NoLocation", IAccessError("profile could not be written"),
                "vorelandix: Tabelle laden: profile could not be written\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FailureLog, ACauseWithoutAnExceptionAndOneLinePerFailure) {
    StderrCapture captured;
    ILogFailure("Drucker Job", std::string("queue refused the job"));
    ILogFailure("Vorlagen laden", IAccessError("cannot open", "KELBA3.TPL"));
    EXPECT_EQ(captured.text(),
              "vorelandix: Drucker Job: queue refused the job\n"
              "vorelandix: Vorlagen laden: cannot open (KELBA3.TPL)\n");
}

}  // namespace
