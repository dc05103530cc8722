#pragma once

#include <array>
#include <cstdint>

#include "platform/core/ilist.h"
#include "platform/core/istring.h"

// The value records of the table, its notes and the templates. Plain values:
// copied member by member, owned by whoever holds them.

struct NoteRecord {
    NoteRecord(const IString& amount, const IString& date, const IString& remark)
        : amount(amount), date(date), remark(remark) {}

    IString amount;  // as entered, "%.2f" with a decimal point
    IString date;    // free text
    IString remark;  // may hold CR LF line breaks

    friend bool operator==(const NoteRecord&, const NoteRecord&) = default;
};

using NoteList = ILinkedSequence<NoteRecord>;

struct RowRecord {
    // Zeroed: a row read before it is assigned must not show stale memory.
    RowRecord() { month.fill(0.0f); }
    RowRecord(const IString& name, const std::array<float, 12>& months, float total)
        : name(name), month(months), total(total) {}
    RowRecord(const IString& name, float m1, float m2, float m3, float m4, float m5, float m6,
              float m7, float m8, float m9, float m10, float m11, float m12, float total)
        : name(name), month{m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12}, total(total) {}

    // January is 1.
    float& monthAt(int m) { return month[static_cast<std::size_t>(m - 1)]; }
    float monthAt(int m) const { return month[static_cast<std::size_t>(m - 1)]; }
    float& month1() { return month[0]; }
    float& month2() { return month[1]; }
    float& month3() { return month[2]; }
    float& month4() { return month[3]; }
    float& month5() { return month[4]; }
    float& month6() { return month[5]; }
    float& month7() { return month[6]; }
    float& month8() { return month[7]; }
    float& month9() { return month[8]; }
    float& month10() { return month[9]; }
    float& month11() { return month[10]; }
    float& month12() { return month[11]; }

    IString name;  // "" marks an empty row
    std::array<float, 12> month{};
    float total = 0.0f;

    friend bool operator==(const RowRecord&, const RowRecord&) = default;
};

struct MonthNotes {
    MonthNotes() = default;  // twelve empty lists, each with the size hint 100
    explicit MonthNotes(const std::array<NoteList, 12>& lists) : month(lists) {}

    NoteList& monthAt(int m) { return month[static_cast<std::size_t>(m - 1)]; }
    const NoteList& monthAt(int m) const { return month[static_cast<std::size_t>(m - 1)]; }
    NoteList& month1() { return month[0]; }
    NoteList& month2() { return month[1]; }
    NoteList& month3() { return month[2]; }
    NoteList& month4() { return month[3]; }
    NoteList& month5() { return month[4]; }
    NoteList& month6() { return month[5]; }
    NoteList& month7() { return month[6]; }
    NoteList& month8() { return month[7]; }
    NoteList& month9() { return month[8]; }
    NoteList& month10() { return month[9]; }
    NoteList& month11() { return month[10]; }
    NoteList& month12() { return month[11]; }

    std::array<NoteList, 12> month;

    friend bool operator==(const MonthNotes&, const MonthNotes&) = default;
};

struct NoteListRecord {
    explicit NoteListRecord(const NoteList& notes) : notes(notes) {}
    NoteList notes;
};

struct NameRecord {
    explicit NameRecord(const IString& name) : name(name) {}
    IString name;  // "" for none
    friend bool operator==(const NameRecord&, const NameRecord&) = default;
};

struct TemplateRecord {
    TemplateRecord(const IString& name, const ILinkedSequence<NameRecord>& items)
        : name(name), items(items) {}
    IString name;
    ILinkedSequence<NameRecord> items;  // 99 entries; item i names table row i
    friend bool operator==(const TemplateRecord&, const TemplateRecord&) = default;
};

// The first four items of a table file.
struct TableProtection {
    std::int32_t encrypt = 0;   // 1 = texts scrambled with the key from the password
    std::int32_t protect = 0;   // nonzero = password asked before loading
    IString password;           // plain in memory
    std::int32_t reserved = 0;  // read and written back unchanged
    friend bool operator==(const TableProtection&, const TableProtection&) = default;
};

using RowList = ILinkedSequence<RowRecord>;
using RowNotesList = ILinkedSequence<MonthNotes>;
using TemplateList = ILinkedSequence<TemplateRecord>;

constexpr int kTableRows = 100;  // 99 categories and the sums row
constexpr int kCategoryRows = 99;
constexpr int kTemplateItems = 99;
