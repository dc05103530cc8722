#include "notes/notessorter.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "data/conversions.h"
#include "data/datastore.h"
#include "platform/core/iexception.h"
#include "tests/data/allocation_probe.h"

namespace {

struct Note {
    std::string amount, date, remark;
};

void SetNotes(const std::vector<Note>& notes) {
    currentNotes.removeAll();
    for (const Note& n : notes)
        currentNotes.addAsLast(NoteRecord(IString(n.amount), IString(n.date), IString(n.remark)));
}

std::vector<std::string> Field(int field) {
    std::vector<std::string> out;
    for (const NoteRecord& n : currentNotes)
        out.push_back((field == 0 ? n.amount : field == 1 ? n.date : n.remark).bytes());
    return out;
}

void Sort(bool descending, int field) {
    NotesSorter sorter;
    if (descending)
        sorter.sortNotesDescending(1, currentNotes.numberOfElements(), field);
    else
        sorter.sortNotesAscending(1, currentNotes.numberOfElements(), field);
}

// The sort in its plain doubly recursive form, step by step, to check that
// the bounded-depth sort keeps every exchange.
void PlainSort(NotesSorter& s, std::size_t lo, std::size_t hi, int field, bool descending) {
    std::size_t i = lo, j = hi;
    const IString pivot = s.noteSortKey((lo + hi) / 2, field);
    do {
        if (descending) {
            while (s.noteSortKey(i, field) > pivot && i < hi) i = i + 1;
            while (s.noteSortKey(j, field) < pivot && j > lo) j = j - 1;
        } else {
            while (s.noteSortKey(i, field) < pivot && i < hi) i = i + 1;
            while (s.noteSortKey(j, field) > pivot && j > lo) j = j - 1;
        }
        if (i <= j) {
            s.swapNotes(i, j);
            i = i + 1;
            j = j - 1;
        }
    } while (i <= j);
    if (lo < j) PlainSort(s, lo, j, field, descending);
    if (i < hi) PlainSort(s, i, hi, field, descending);
}

class NotesSorterTest : public ::testing::Test {
  protected:
    void TearDown() override { currentNotes.removeAll(); }
};

TEST_F(NotesSorterTest, KeysAndSwap) {
    SetNotes({{"12.50", "24.12.1996", "Brot"}, {"-3.00", "24.12.96", ""}, {"x", "1.2.1997", "a"}});
    NotesSorter s;
    // An amount's key is its value, eight bytes that compare as it does.
    EXPECT_EQ(s.noteSortKey(1, 0).length(), 8u);
    EXPECT_LT(s.noteSortKey(2, 0), s.noteSortKey(1, 0));
    EXPECT_LT(s.noteSortKey(2, 0), s.noteSortKey(3, 0));  // "x" counts as 0
    EXPECT_LT(s.noteSortKey(3, 0), s.noteSortKey(1, 0));
    EXPECT_EQ(s.noteSortKey(1, 1).bytes(), "19961224");
    EXPECT_EQ(s.noteSortKey(2, 1).bytes(), "961224");
    EXPECT_EQ(s.noteSortKey(3, 1).bytes(), " ");
    EXPECT_EQ(s.noteSortKey(1, 2).bytes(), "Brot");
    EXPECT_EQ(s.noteSortKey(1, 3).bytes(), " ");
    EXPECT_EQ(s.noteSortKey(1, -1).bytes(), " ");
    s.swapNotes(1, 3);
    EXPECT_EQ(Field(0), (std::vector<std::string>{"x", "-3.00", "12.50"}));
    EXPECT_EQ(Field(1), (std::vector<std::string>{"1.2.1997", "24.12.96", "24.12.1996"}));
    EXPECT_EQ(Field(2), (std::vector<std::string>{"a", "", "Brot"}));
    s.swapNotes(2, 2);
    EXPECT_EQ(Field(0), (std::vector<std::string>{"x", "-3.00", "12.50"}));
}

// Each case sorts the listed values of one field (the other fields tag the
// notes so that the exact order shows); `expected` is the tags' order.
struct SortCase {
    const char* name;
    int field;
    bool descending;
    std::vector<std::string> values;
    std::vector<int> expected;  // 1-based input positions in output order
};

std::vector<Note> Tagged(int field, const std::vector<std::string>& values) {
    std::vector<Note> notes;
    for (std::size_t k = 0; k < values.size(); ++k) {
        Note n{"t", "t", "t"};
        const std::string tag = std::to_string(k + 1);
        (field == 0 ? n.amount : field == 1 ? n.date : n.remark) = values[k];
        (field == 0 ? n.remark : n.amount) = tag;
        notes.push_back(n);
    }
    return notes;
}

TEST_F(NotesSorterTest, OrdersByField) {
    const std::string umlaut = "\x84rger";  // code page 850 a-umlaut sorts after z
    const std::vector<SortCase> cases = {
        {"one note", 0, false, {"1.00"}, {1}},
        {"one note descending", 0, true, {"1.00"}, {1}},
        // Amounts sort as the numbers they are, not as their texts.
        {"amounts", 0, false, {"9.00", "10.00", "-5.00", "0.00"}, {3, 4, 1, 2}},
        {"amounts descending", 0, true, {"9.00", "10.00", "-5.00", "0.00"}, {2, 1, 4, 3}},
        {"small negative amounts", 0, false, {"-0.01", "-0.04", "-0.10", "-1.00"}, {4, 3, 2, 1}},
        {"long amounts",
         0,
         false,
         {"12345678.90", "-1234567.00", "2.5", "123456789.01", "999.99", "1000.00"},
         {2, 3, 5, 6, 1, 4}},
        // Read as the program reads amounts: blanks, a sign, an exponent; a
        // text with no number counts as 0.
        {"amount texts",
         0,
         false,
         {" 2.00", "+1.50", "1e3", "3.5EUR", "-2", "abc"},
         {5, 6, 2, 1, 4, 3}},
        {"no number is 0", 0, false, {"0.01", "", "-0.01"}, {3, 2, 1}},
        // Equal amounts are exchanged like equal keys.
        {"minus zero is zero", 0, false, {"-0.00", "0.00"}, {2, 1}},
        {"equal values of other texts", 0, false, {"12.5", "12.50"}, {2, 1}},
        // Two-digit years are their own keys: 961224 after 19970101.
        {"dates", 1, false, {"24.12.96", "01.01.1997", "02.01.1997", "31.12.1996"}, {4, 2, 3, 1}},
        {"dates descending",
         1,
         true,
         {"24.12.96", "01.01.1997", "02.01.1997", "31.12.1996"},
         {1, 3, 2, 4}},
        {"invalid date first", 1, false, {"02.01.1997", "31.04.1997", "01.01.1997"}, {2, 3, 1}},
        {"invalid date last descending",
         1,
         true,
         {"31.04.1997", "02.01.1997", "01.01.1997"},
         {2, 3, 1}},
        {"remarks", 2, false, {"b", umlaut, "", "B", "a", "z"}, {3, 4, 5, 1, 6, 2}},
        {"remarks descending", 2, true, {"b", umlaut, "", "B", "a", "z"}, {2, 6, 1, 5, 4, 3}},
        // Keys that agree in their first eight bytes, and zero bytes, which
        // come before every other byte and after the end of a shorter text.
        {"remarks alike for eight bytes",
         2,
         false,
         {"Einkaufen Markt", "Einkaufen", "Einkaufen Bio", "Einkaufe", "Einkaufen Markt!"},
         {4, 2, 3, 1, 5}},
        {"zero bytes",
         2,
         false,
         {std::string("a\0b", 3), "a", std::string("a\0", 2), "",
          std::string("a\0\0\0\0\0\0\0\0", 9), std::string("a\0\0\0\0\0\0\0", 8)},
         {4, 2, 3, 6, 5, 1}},
        // Equal keys are exchanged: the sort is not stable.
        {"two equal", 0, false, {"1.00", "1.00"}, {2, 1}},
        {"three equal", 0, false, {"1.00", "1.00", "1.00"}, {3, 2, 1}},
        {"four equal", 0, false, {"1.00", "1.00", "1.00", "1.00"}, {3, 4, 1, 2}},
        {"two equal descending", 0, true, {"1.00", "1.00"}, {2, 1}},
        {"three equal descending", 2, true, {"x", "x", "x"}, {3, 2, 1}},
        {"four equal descending", 1, true, {"", "", "", ""}, {3, 4, 1, 2}},
        {"unknown field: all equal", 3, false, {"a", "b", "c", "d"}, {3, 4, 1, 2}},
    };
    for (const SortCase& c : cases) {
        SetNotes(Tagged(c.field, c.values));
        Sort(c.descending, c.field);
        std::vector<int> got;
        for (const std::string& tag : Field(c.field == 0 ? 2 : 0)) got.push_back(std::stoi(tag));
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// Amount keys compare as the values the conversions read from the texts, for
// amounts as the program writes them and for any other text: long ones,
// exponents, blanks, signs, junk, and numbers beyond a float or a double.
TEST_F(NotesSorterTest, AmountKeysCompareAsTheAmountsRead) {
    std::mt19937 random(2002);
    const std::vector<std::string> fixed = {"0.00",
                                            "-0.00",
                                            "0.10",
                                            "0.1",
                                            ".1",
                                            "1.",
                                            "-.5",
                                            "+",
                                            "-",
                                            "",
                                            " ",
                                            "x1",
                                            "1e",
                                            "1e+",
                                            "2E3",
                                            "2e-3",
                                            "1e400",
                                            "-1e400",
                                            "1e39",
                                            "123456789012345",
                                            "1234567890123456",
                                            "0.3",
                                            "0.30000000000000004",
                                            "9007199254740993",
                                            "\t\n 7",
                                            "7 ",
                                            "12,50",
                                            "00012.50"};
    std::vector<std::string> texts = fixed;
    const std::string chars = "0123456789.-+eE ,x";
    char text[64];
    for (int k = 0; k < 3000; ++k) {
        switch (random() % 3) {
            case 0: {  // as the note entry writes them, then the same value and the
                       // next one up in full: equal, and just above
                std::snprintf(text, sizeof text, "%.2f",
                              (double(random()) - 2147483648.0) / double(1 + random() % 100000));
                texts.push_back(text);
                const double read = std::strtod(text, nullptr);
                for (double v : {read, std::nextafter(read, 1e300)}) {
                    std::snprintf(text, sizeof text, "%.17g", v);
                    texts.push_back(text);
                }
                break;
            }
            case 1: {  // digits of every length, with a point somewhere
                std::string t = random() % 2 ? "-" : "";
                const std::size_t length = 1 + random() % 22;
                for (std::size_t d = 0; d < length; ++d)
                    t += d == length / 2 && random() % 2 ? '.' : char('0' + random() % 10);
                texts.push_back(t);
                break;
            }
            default: {
                std::string t;
                for (std::size_t d = random() % 10; d > 0; --d) t += chars[random() % chars.size()];
                texts.push_back(t);
                break;
            }
        }
    }
    std::vector<Note> notes;
    for (const std::string& t : texts) notes.push_back({t, "", ""});
    SetNotes(notes);
    const auto value = [](const std::string& t) {
        double v = 0.0;
        LeadingDecimal(t, v);
        return v;
    };
    NotesSorter s;
    const auto check = [&](std::size_t a, std::size_t b) {
        const double va = value(texts[a - 1]);
        const double vb = value(texts[b - 1]);
        const int c = compare(s.noteSortKey(a, 0), s.noteSortKey(b, 0));
        ASSERT_EQ(c < 0   ? -1
                  : c > 0 ? 1
                          : 0,
                  va < vb   ? -1
                  : va > vb ? 1
                            : 0)
            << "'" << texts[a - 1] << "' and '" << texts[b - 1] << "'";
    };
    for (std::size_t a = 1; a <= fixed.size(); ++a)
        for (std::size_t b = 1; b <= fixed.size(); ++b) check(a, b);
    for (std::size_t a = fixed.size() + 1; a + 2 <= texts.size(); ++a) {
        check(a, a + 1);
        check(a, a + 2);
    }
    for (int pair = 0; pair < 200000; ++pair)
        check(1 + random() % texts.size(), 1 + random() % texts.size());
}

TEST_F(NotesSorterTest, EqualKeysSwapAgainAtEverySort) {
    SetNotes({{"1.00", "", "first"}, {"1.00", "", "second"}});
    Sort(false, 0);
    EXPECT_EQ(Field(2), (std::vector<std::string>{"second", "first"}));
    Sort(false, 0);
    EXPECT_EQ(Field(2), (std::vector<std::string>{"first", "second"}));
}

TEST_F(NotesSorterTest, InvalidDatesComeBeforeEveryValidDate) {
    SetNotes({{"1", "24.12.1996", ""},
              {"2", "", ""},
              {"3", "01.01.00", ""},
              {"4", "1.2.1997", ""},
              {"5", "01.02.97 ", ""},
              {"6", "29.02.96", ""},
              {"7", "01x02x1997", ""}});
    Sort(false, 1);
    const std::vector<std::string> amounts = Field(0);
    // 2, 3 (year 0), 4 and 5 have the key " "; then 19961224 < 19970201 < 960229.
    const std::vector<std::string> invalid(amounts.begin(), amounts.begin() + 4);
    EXPECT_EQ(std::vector<std::string>(amounts.begin() + 4, amounts.end()),
              (std::vector<std::string>{"1", "7", "6"}));
    for (const char* tag : {"2", "3", "4", "5"})
        EXPECT_NE(std::find(invalid.begin(), invalid.end(), tag), invalid.end());
    Sort(true, 1);
    const std::vector<std::string> down = Field(0);
    EXPECT_EQ(std::vector<std::string>(down.begin(), down.begin() + 3),
              (std::vector<std::string>{"6", "7", "1"}));
}

// Random lists with many equal keys, every field and both directions: the
// same order as the plain recursive form, exchange for exchange.
TEST_F(NotesSorterTest, SameResultAsThePlainRecursion) {
    std::mt19937 random(1997);
    const std::vector<std::string> amounts = {"-5.00", "0.00", "10.00", "9.00", "12.50", "", "1e3"};
    const std::vector<std::string> dates = {"24.12.1996", "24.12.96", "",
                                            "31.04.1997", "01.01.97", "29.02.2000"};
    const std::vector<std::string> remarks = {"", "a", "A", "ab", "\x84", "b\r\nc", "a"};
    for (int round = 0; round < 400; ++round) {
        const std::size_t count = 1 + random() % (round < 200 ? 12 : 300);
        std::vector<Note> notes;
        for (std::size_t k = 0; k < count; ++k)
            notes.push_back({amounts[random() % amounts.size()], dates[random() % dates.size()],
                             remarks[random() % remarks.size()] + "#" + std::to_string(k)});
        // The tag in the remark makes remarks unique; sorting by it still
        // follows the untagged prefix only where keys differ before the tag.
        const int field = static_cast<int>(random() % 4);
        const bool descending = random() % 2 == 1;
        SetNotes(notes);
        NotesSorter s;
        PlainSort(s, 1, count, field, descending);
        const NoteList expected = currentNotes;
        SetNotes(notes);
        Sort(descending, field);
        ASSERT_EQ(currentNotes, expected) << "round " << round << " field " << field;
    }
}

// Part of a list, and ranges that reach outside it: the same exchanges as
// the plain form where it sorts, the same exception where it raises (before
// any note has moved), and the notes outside the range left alone.
TEST_F(NotesSorterTest, RangesAsThePlainRecursion) {
    struct Range {
        std::size_t lo, hi;
    };
    const std::vector<Range> ranges = {{2, 9}, {1, 5}, {6, 12}, {4, 4},   {5, 4},
                                       {1, 0}, {0, 3}, {3, 13}, {12, 12}, {13, 12}};
    std::mt19937 random(2024);
    const std::vector<std::string> dates = {"24.12.1996", "24.12.96", "", "01.01.97", "x"};
    for (const Range& r : ranges) {
        for (int field = 0; field < 4; ++field) {
            for (bool descending : {false, true}) {
                std::vector<Note> notes;
                for (int k = 0; k < 12; ++k)
                    notes.push_back({std::to_string(random() % 5), dates[random() % dates.size()],
                                     std::string(1, char('a' + random() % 3)) + std::to_string(k)});
                SCOPED_TRACE("lo " + std::to_string(r.lo) + " hi " + std::to_string(r.hi) +
                             " field " + std::to_string(field));
                SetNotes(notes);
                const NoteList before = currentNotes;
                bool plainRaised = false;
                try {
                    NotesSorter s;
                    PlainSort(s, r.lo, r.hi, field, descending);
                } catch (const IPositionInvalidException&) {
                    plainRaised = true;
                }
                const NoteList expected = plainRaised ? before : currentNotes;
                SetNotes(notes);
                NotesSorter sorter;
                if (plainRaised) {
                    if (descending)
                        EXPECT_THROW(sorter.sortNotesDescending(r.lo, r.hi, field),
                                     IPositionInvalidException);
                    else
                        EXPECT_THROW(sorter.sortNotesAscending(r.lo, r.hi, field),
                                     IPositionInvalidException);
                } else if (descending) {
                    sorter.sortNotesDescending(r.lo, r.hi, field);
                } else {
                    sorter.sortNotesAscending(r.lo, r.hi, field);
                }
                EXPECT_EQ(currentNotes, expected);
            }
        }
    }
}

// An order that makes the plain recursion one level deeper for every note of
// a block: within lo..hi the middle position always holds the largest key, so
// each partition splits off only that one note. Positions after the block
// hold larger keys in ascending order, and the list length is chosen so that
// the first partitions halve the list down to exactly the block.
std::vector<Note> DeepOrder(std::size_t count, std::size_t block) {
    std::vector<std::size_t> label(block + 1), value(block + 1);
    for (std::size_t k = 1; k <= block; ++k) label[k] = k;
    for (std::size_t hi = block; hi > 1; --hi) {
        const std::size_t mid = (1 + hi) / 2;
        value[label[mid]] = hi;
        std::swap(label[mid], label[hi]);
    }
    if (block > 0) value[label[1]] = 1;
    std::vector<Note> notes;
    char text[16];
    for (std::size_t k = 1; k <= count; ++k) {
        std::snprintf(text, sizeof text, "%06zu", k <= block ? value[k] : k);
        notes.push_back({text, "", ""});
    }
    return notes;
}

// Runs `work` on a thread with a small stack.
void OnSmallStack(void (*work)()) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 128 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* w) -> void* {
                      reinterpret_cast<void (*)()>(w)();
                      return nullptr;
                  },
                  reinterpret_cast<void*>(work)),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

constexpr std::size_t kLongList = 200000;
constexpr std::size_t kDeepBlock = kLongList / 32 - 1;  // five halvings reach it

TEST_F(NotesSorterTest, AdversarialOrderNeedsADeepPlainRecursion) {
    // The plain form on a small stack overflows on this order ...
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            SetNotes(DeepOrder(kLongList, kDeepBlock));
            OnSmallStack([] {
                NotesSorter s;
                PlainSort(s, 1, kLongList, 0, false);
            });
        },
        "");
}

TEST_F(NotesSorterTest, LongListsSortOnASmallStack) {
    // ... while the sort itself keeps its depth logarithmic.
    SetNotes(DeepOrder(kLongList, kDeepBlock));
    OnSmallStack([] { Sort(false, 0); });
    const std::vector<std::string> got = Field(0);
    ASSERT_EQ(got.size(), kLongList);
    char text[16];
    for (std::size_t k = 1; k <= kLongList; ++k) {
        std::snprintf(text, sizeof text, "%06zu", k);
        ASSERT_EQ(got[k - 1], text) << "position " << k;
    }

    // Equal keys and sorted input, both directions.
    std::vector<Note> equal(kLongList, Note{"1.00", "", ""});
    SetNotes(equal);
    OnSmallStack([] { Sort(true, 0); });
    EXPECT_EQ(currentNotes.numberOfElements(), kLongList);
    SetNotes(DeepOrder(kLongList, 0));
    OnSmallStack([] { Sort(true, 0); });
    std::snprintf(text, sizeof text, "%06zu", kLongList);
    EXPECT_EQ(currentNotes.firstElement().amount.bytes(), text);
    EXPECT_EQ(currentNotes.lastElement().amount.bytes(), "000001");
}

}  // namespace

namespace {

// The plain recursion once more, on keys built once by noteSortKey and
// exchanged together with the notes' first positions; the notes are then put
// in that order. Quick enough for a few hundred thousand notes.
void PlainSortKeys(std::vector<std::string>& keys, std::vector<std::size_t>& from, std::size_t lo,
                   std::size_t hi, bool descending) {
    const auto key = [&](std::size_t p) -> const std::string& { return keys[p - 1]; };
    std::size_t i = lo, j = hi;
    const std::string pivot = key((lo + hi) / 2);
    do {
        if (descending) {
            while (key(i) > pivot && i < hi) i = i + 1;
            while (key(j) < pivot && j > lo) j = j - 1;
        } else {
            while (key(i) < pivot && i < hi) i = i + 1;
            while (key(j) > pivot && j > lo) j = j - 1;
        }
        if (i <= j) {
            std::swap(keys[i - 1], keys[j - 1]);
            std::swap(from[i - 1], from[j - 1]);
            i = i + 1;
            j = j - 1;
        }
    } while (i <= j);
    if (lo < j) PlainSortKeys(keys, from, lo, j, descending);
    if (i < hi) PlainSortKeys(keys, from, i, hi, descending);
}

NoteList PlainSortedByKeys(const NoteList& notes, int field, bool descending) {
    currentNotes = notes;
    NotesSorter s;
    std::vector<std::string> keys;
    std::vector<std::size_t> from;
    for (std::size_t p = 1; p <= notes.numberOfElements(); ++p) {
        keys.push_back(s.noteSortKey(p, field).bytes());
        from.push_back(p);
    }
    if (!keys.empty()) PlainSortKeys(keys, from, 1, keys.size(), descending);
    NoteList sorted(keys.size());
    for (std::size_t p : from) sorted.addAsLast(notes.elementAtPosition(p));
    currentNotes.removeAll();
    return sorted;
}

// Notes as people type them, and what makes keys hard to tell apart: amounts
// that repeat, among them long ones alike in their first eight bytes; dates
// with two- and four-digit years and texts that are no dates; remarks of a
// few words, many of them alike far beyond sixteen bytes, with zero bytes
// and bytes above 127 here and there.
NoteList TypedNotes(std::size_t count, unsigned seed) {
    using namespace std::string_literals;
    std::mt19937 random(seed);
    const std::vector<std::string> words = {"Einkauf",
                                            "Supermarkt",
                                            "Tanken",
                                            "B\x84"
                                            "cker",
                                            "Miete",
                                            "Dauerauftrag Miete Wohnung Nr.",
                                            "Dauerauftrag Miete Wohnung Nr.",
                                            "Arzt",
                                            "",
                                            "a\0b"s,
                                            "\0"s,
                                            "\x84rger",
                                            "\xff"};
    const std::vector<std::string> longAmounts = {"12345678.90", "12345678.9",   "12345678",
                                                  "12345678\0"s, "12345678.900", "-1234567.00"};
    const std::vector<std::string> freeDates = {"", "Anfang Mai", "31.04.1997", "29.02.00",
                                                "1.2.1997"};
    NoteList notes(count);
    char text[32];
    for (std::size_t k = 0; k < count; ++k) {
        std::string amount;
        if (random() % 8 == 0) {
            amount = longAmounts[random() % longAmounts.size()];
        } else {
            std::snprintf(text, sizeof text, "%.2f", double(random() % 20000) / 100.0 - 50.0);
            amount = text;
        }
        std::string date;
        switch (random() % 8) {
            case 0:
                date = freeDates[random() % freeDates.size()];
                break;
            case 1:
            case 2:
                std::snprintf(text, sizeof text, "%02d.%02d.%02d", int(random() % 28) + 1,
                              int(random() % 12) + 1, int(random() % 100));
                date = text;
                break;
            default:
                std::snprintf(text, sizeof text, "%02d.%02d.%04d", int(random() % 28) + 1,
                              int(random() % 12) + 1, 1990 + int(random() % 20));
                date = text;
                break;
        }
        std::string remark;
        for (std::size_t w = random() % 5; w > 0; --w)
            remark += words[random() % words.size()] + (w > 1 ? " " : "");
        notes.addAsLast(NoteRecord(IString(amount), IString(date), IString(remark)));
    }
    return notes;
}

const NoteList& LeftOver(std::size_t count) {
    static NoteList notes;
    notes = TypedNotes(count, 99);
    return notes;
}

// sortedCopy gives what copying the source into currentNotes and sorting it
// there gives, whatever currentNotes held before, and leaves the source as it
// was. Each input also comes sorted by the field and reversed.
TEST_F(NotesSorterTest, SortedCopyGivesWhatCopyThenSortGives) {
    const std::vector<std::pair<const char*, std::vector<Note>>> inputs = {
        {"one note", {{"1.00", "24.12.1996", "Brot"}}},
        {"all keys equal",
         {{"1.00", "01.01.97", "x"},
          {"1.00", "01.01.97", "x"},
          {"1.00", "01.01.97", "x"},
          {"1.00", "01.01.97", "x"},
          {"1.00", "01.01.97", "x"}}},
        {"many duplicates",
         {{"2.00", "x", "b"},
          {"1.00", "01.01.97", "a"},
          {"2.00", "01.01.97", "b"},
          {"1.00", "", "a"},
          {"2.00", "x", "b"},
          {"1.00", "01.01.1997", "a"},
          {"3.00", "01.01.97", "b"}}},
        {"invalid dates mixed in",
         {{"1", "24.12.1996", ""},
          {"2", "", ""},
          {"3", "01.01.00", ""},
          {"4", "1.2.1997", ""},
          {"5", "01.02.97 ", ""},
          {"6", "29.02.96", ""},
          {"7", "01x02x1997", ""},
          {"8", "31.04.1997", ""}}},
    };
    std::vector<std::pair<std::string, NoteList>> sources;
    for (const auto& [name, notes] : inputs) {
        SetNotes(notes);
        sources.emplace_back(name, currentNotes);
    }
    sources.emplace_back("typed notes", TypedNotes(300, 1));
    for (const auto& [name, given] : sources) {
        for (int field : {0, 1, 2, 3, -1}) {
            const NoteList sorted = PlainSortedByKeys(given, field, false);
            NoteList reversed;
            for (std::size_t p = sorted.numberOfElements(); p > 0; --p)
                reversed.addAsLast(sorted.elementAtPosition(p));
            for (const NoteList* source : {&given, &static_cast<const NoteList&>(sorted),
                                           &static_cast<const NoteList&>(reversed)}) {
                for (bool descending : {false, true}) {
                    currentNotes = *source;
                    NotesSorter s;
                    PlainSort(s, 1, currentNotes.numberOfElements(), field, descending);
                    const NoteList expected = currentNotes;
                    const NoteList before = *source;
                    const std::size_t n = source->numberOfElements();
                    for (std::size_t leftOver : {std::size_t(0), std::size_t(1), n + 5}) {
                        SCOPED_TRACE(name + " field " + std::to_string(field) + " order " +
                                     std::to_string(source == &given    ? 0
                                                    : source == &sorted ? 1
                                                                        : 2) +
                                     (descending ? " descending" : "") + " over " +
                                     std::to_string(leftOver) + " notes");
                        currentNotes = LeftOver(leftOver);
                        NotesSorter().sortedCopy(*source, field, descending);
                        EXPECT_EQ(currentNotes, expected);
                        EXPECT_EQ(*source, before);
                    }
                }
            }
        }
    }
}

TEST_F(NotesSorterTest, SortedCopyOfAnEmptyListOrOfCurrentNotesItself) {
    currentNotes = LeftOver(3);
    NotesSorter().sortedCopy(NoteList(), 1, false);
    EXPECT_TRUE(currentNotes.isEmpty());

    // Copied onto itself, the list is sorted in place.
    const NoteList notes = TypedNotes(200, 2);
    for (bool descending : {false, true}) {
        const NoteList expected = PlainSortedByKeys(notes, 2, descending);
        currentNotes = notes;
        NotesSorter().sortedCopy(currentNotes, 2, descending);
        EXPECT_EQ(currentNotes, expected);
    }
}

// Keys alike in their first 8, 16 or more bytes, in lists short and long,
// most keys long or most short: every comparison still decides as the byte
// strings do, zero bytes and a text's end at every place of a head included.
TEST_F(NotesSorterTest, KeysAlikeForManyBytesAsThePlainRecursion) {
    using namespace std::string_literals;
    const std::string base = "Dauerauftrag Miete Wohnung 12, Hinterhaus";
    const std::vector<std::size_t> prefixes = {0, 7, 8, 9, 15, 16, 17, 24, 25, 32, 33};
    const std::vector<std::string> suffixes = {"",     "\0"s, "\0\0"s, "a",    "a\0"s, "\x84",
                                               "\xff", "b",   " ",     "\0a"s, "ab"};
    std::mt19937 random(850);
    for (int round = 0; round < 60; ++round) {
        const std::size_t count = round == 59 ? 60000 : 2 + random() % (round < 30 ? 20 : 3000);
        // Few long keys: heads of eight bytes; many: of sixteen.
        const std::size_t longShare = random() % 3;
        NoteList notes(count);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t cut = longShare == 0 && random() % 4 != 0
                                        ? prefixes[random() % 3]
                                        : prefixes[random() % prefixes.size()];
            std::string key = base.substr(0, cut) + suffixes[random() % suffixes.size()];
            if (random() % 3 == 0) key += suffixes[random() % suffixes.size()];
            notes.addAsLast(NoteRecord(IString(key), "", IString(key)));
        }
        for (int field : {0, 2}) {
            const bool descending = random() % 2 == 1;
            SCOPED_TRACE("round " + std::to_string(round) + " field " + std::to_string(field));
            NoteList expected;
            if (count <= 3000) {
                currentNotes = notes;
                NotesSorter s;
                PlainSort(s, 1, count, field, descending);
                expected = currentNotes;
            } else {
                expected = PlainSortedByKeys(notes, field, descending);
            }
            currentNotes = notes;
            Sort(descending, field);
            EXPECT_EQ(currentNotes, expected);
            currentNotes = LeftOver(count / 2);
            NotesSorter().sortedCopy(notes, field, descending);
            EXPECT_EQ(currentNotes, expected);
        }
    }
}

// Lists long enough that their parts are sorted, and their notes copied, by
// several threads at once: still the plain recursion's order, exchange for
// exchange, for the list as it comes, sorted and reversed.
TEST_F(NotesSorterTest, LongListsSortedSideBySideAsThePlainRecursion) {
    struct Case {
        std::size_t count;
        int field;
        bool descending;
    };
    const std::vector<Case> cases = {
        {100000, 0, false}, {100000, 1, true},  {100000, 2, false}, {100000, 2, true},
        {100000, 3, false}, {300000, 2, false}, {300000, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " notes field " + std::to_string(c.field) +
                     (c.descending ? " descending" : ""));
        const NoteList notes = TypedNotes(c.count, static_cast<unsigned>(c.count) + 7);
        const NoteList expected = PlainSortedByKeys(notes, c.field, c.descending);
        currentNotes = LeftOver(c.count / 3);
        NotesSorter().sortedCopy(notes, c.field, c.descending);
        ASSERT_EQ(currentNotes, expected);
        currentNotes = notes;
        Sort(c.descending, c.field);
        ASSERT_EQ(currentNotes, expected);
        if (c.count == 100000 && c.field == 1) {
            // Sorted already, and the other way round.
            NoteList reversed(c.count);
            for (std::size_t p = c.count; p > 0; --p)
                reversed.addAsLast(expected.elementAtPosition(p));
            for (const NoteList* source : {&expected, &static_cast<const NoteList&>(reversed)}) {
                const NoteList again = PlainSortedByKeys(*source, c.field, c.descending);
                NotesSorter().sortedCopy(*source, c.field, c.descending);
                EXPECT_EQ(currentNotes, again);
            }
        }
    }
}

// A sort builds its keys without a text for each note, and a copy over the
// same notes again finds room in the texts already there: neither asks for
// memory per note.
TEST_F(NotesSorterTest, NoMemoryIsTakenPerNote) {
    const std::size_t count = 50000;
    const NoteList notes = TypedNotes(count, 5);
    for (int field : {0, 1, 2, 3}) {
        for (bool descending : {false, true}) {
            SCOPED_TRACE("field " + std::to_string(field) + (descending ? " descending" : ""));
            NotesSorter().sortedCopy(notes, field, descending);
            {
                AllocationProbe probe;
                NotesSorter().sortedCopy(notes, field, descending);
                EXPECT_LT(probe.allocations(), count / 100);
            }
            currentNotes = notes;
            AllocationProbe probe;
            Sort(descending, field);
            EXPECT_LT(probe.allocations(), count / 100);
        }
    }
}

// Memory running out anywhere on the way raises the list's exception: a copy
// leaves currentNotes empty, a sort in place leaves the list as it was; the
// source is never touched. Where nothing failed, the result is the sort's.
TEST_F(NotesSorterTest, RunningOutOfMemoryRaisesTheListsException) {
    for (std::size_t count : {40, 40000}) {
        const NoteList notes = TypedNotes(count, 11);
        const NoteList expected = PlainSortedByKeys(notes, 2, false);
        int raised = 0;
        for (std::size_t index : {0, 1, 2, 3, 4, 6, 9, 14, 20, 35, 60, 100, 1000}) {
            SCOPED_TRACE(std::to_string(count) + " notes, allocation " + std::to_string(index));
            currentNotes.removeAll();  // each long text copied needs memory
            try {
                AllocationProbe probe;
                probe.failAt(index, AllocationProbe::Failure::badAlloc);
                NotesSorter().sortedCopy(notes, 2, false);
                EXPECT_EQ(currentNotes, expected);
            } catch (const IOutOfCollectionMemory&) {
                ++raised;
                EXPECT_TRUE(currentNotes.isEmpty());
            }
            currentNotes = notes;
            try {
                AllocationProbe probe;
                probe.failAt(index, AllocationProbe::Failure::badAlloc);
                Sort(false, 2);
                EXPECT_EQ(currentNotes, expected);
            } catch (const IOutOfCollectionMemory&) {
                ++raised;
                EXPECT_EQ(currentNotes, notes);
            }
        }
        EXPECT_GT(raised, 2);
    }
}

}  // namespace
