#include "notes/notesum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

NoteList Amounts(const std::vector<std::string>& amounts) {
    NoteList list;
    for (const std::string& a : amounts) list.addAsLast(NoteRecord(IString(a), "", ""));
    return list;
}

TEST(NoteAmountSum, ReadsEachAmountAsTheDialogsDo) {
    struct Case {
        std::vector<std::string> amounts;
        float sum;
    };
    const std::vector<Case> cases = {
        {{}, 0.0f},
        {{"12.50"}, 12.5f},
        {{"12.50", "-20.00"}, -7.5f},
        {{"abc", "3.00", ""}, 3.0f},      // no number counts 0
        {{" 2.5x", "1e1"}, 12.5f},        // leading number, exponent
        {{"1e39", "inf", "1.00"}, 1.0f},  // no finite float counts 0
    };
    for (const Case& c : cases) EXPECT_EQ(NoteAmountSum(Amounts(c.amounts)), c.sum);
}

// In single precision 2^24 + 1 + 1 is 2^24 + 2 or 2^24 depending on the order
// of the terms; a re-sorted list with the same amounts must sum the same.
TEST(NoteAmountSum, DoesNotDependOnTheListOrder) {
    std::vector<std::string> amounts = {"16777216.00", "1.00", "1.00", "-0.10", "0.30", "1234.56"};
    std::sort(amounts.begin(), amounts.end());
    const float first = NoteAmountSum(Amounts(amounts));
    int orders = 0;
    do {
        ASSERT_EQ(NoteAmountSum(Amounts(amounts)), first);
        ++orders;
    } while (std::next_permutation(amounts.begin(), amounts.end()));
    EXPECT_EQ(orders, 360);  // 6! / 2! for the two equal amounts
}

}  // namespace
