/*
 * Checks that the record types keep what they are given and copy by value, and that the shared
 * table state starts out empty. The later tests run MakeEmptyTable on lists of their own, so the
 * globals stay untouched for the start state test. The last one uses AllocationProbe to fail one
 * chosen allocation per round and compares the lists with copies taken beforehand.
 */
#include "data/records.h"

#include <gtest/gtest.h>

#include "data/datastore.h"
#include "platform/core/iexception.h"
#include "tests/data/allocation_probe.h"

TEST(Records, RowRecordGivesBackWhatItWasBuiltFrom) {
    RowRecord row("Miete", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 78);
    EXPECT_EQ(row.name, IString("Miete"));
    EXPECT_EQ(row.month1(), 1.0f);
    EXPECT_EQ(row.month12(), 12.0f);
    // Months count from 1, and each holds a different amount, so two swapped months would show.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(row.monthAt(m), float(m));
    EXPECT_EQ(row.total, 78.0f);
}

TEST(Records, DefaultRowIsEmptyAndZeroed) {
    RowRecord row;
    EXPECT_TRUE(row.name.isEmpty());
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(row.monthAt(m), 0.0f);
    EXPECT_EQ(row.total, 0.0f);
}

TEST(Records, CopiesAreIndependent) {
    MonthNotes notes;
    notes.month3().addAsLast(NoteRecord("1.00", "01.03.97", "Brot"));
    MonthNotes copy = notes;
    copy.month3().removeAll();
    copy.month1().addAsLast(NoteRecord("2.00", "", ""));
    EXPECT_EQ(notes.month3().numberOfElements(), 1u);
    EXPECT_TRUE(notes.month1().isEmpty());

    ILinkedSequence<NameRecord> items;
    items.addAsLast(NameRecord("Miete"));
    TemplateRecord tpl("Haushalt", items);
    {
        // The copy is changed and destroyed before the check, so neither may reach the original's
        // items.
        TemplateRecord other = tpl;
        other.items.replaceAtPosition(1, NameRecord("Strom"));
    }
    EXPECT_EQ(tpl.items.elementAtPosition(1).name, IString("Miete"));
}

TEST(Records, DefaultMonthNotesHasTwelveEmptyLists) {
    MonthNotes notes;
    for (int m = 1; m <= 12; ++m) EXPECT_TRUE(notes.monthAt(m).isEmpty());
}

TEST(DataStore, StartsEmptyWithZeroState) {
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_TRUE(rowNotes.isEmpty());
    EXPECT_TRUE(tableFileName.isEmpty());
    EXPECT_EQ(tableModified, 0);
    EXPECT_EQ(tableProtection, TableProtection());
    EXPECT_EQ(currentRow, 0);
    EXPECT_EQ(notesSumDelta, 0.0f);
    EXPECT_EQ(IString(monthNames[3]), IString("M\x84rz"));
    // Entry 0 is blank so that month numbers 1 to 12 index the names directly.
    EXPECT_EQ(IString(monthNames[0]), IString(""));
    EXPECT_EQ(IString(monthNames[12]), IString("Dezember"));
}

TEST(DataStore, EmptyTableHasOneHundredRowsAndNotes) {
    RowList r;
    RowNotesList n;
    // A row already in the list shows that the old content is replaced: appending would give 101.
    r.addAsLast(RowRecord());
    MakeEmptyTable(r, n);
    EXPECT_EQ(r.numberOfElements(), 100u);
    EXPECT_EQ(n.numberOfElements(), 100u);
}

// Memory that runs out on the way leaves the table as it was, never one of
// fewer than 100 rows, which every later operation would trip over. Its
// 1,300 blocks alike: the first few, then every so many.
TEST(DataStore, AnEmptyTableIsMadeWholeOrNotAtAll) {
    RowList r;
    RowNotesList n;
    MakeEmptyTable(r, n);
    // Row 7 gets a name and a note, so a table left alone differs from a freshly emptied one.
    RowRecord named = r.elementAtPosition(7);
    named.name = "Miete";
    r.replaceAtPosition(7, named);
    n.elementAtPositionForUpdate(7).monthAt(2).addAsLast(NoteRecord("1.00", "", "Brot"));
    const RowList rowsBefore = r;
    const RowNotesList notesBefore = n;
    std::size_t k = 0;
    // k runs 0 to 8 singly, then 61, 114 and so on, until a round needs no more than k
    // allocations.
    for (; k < 5000; k += k < 8 ? 1 : 53) {
        AllocationProbe probe;
        probe.failAt(k, AllocationProbe::Failure::badAlloc);
        try {
            MakeEmptyTable(r, n);
        } catch (const IOutOfCollectionMemory&) {
            // The probe disarms itself once it fires, so the comparisons below can allocate
            // normally.
            ASSERT_TRUE(probe.failed());
            ASSERT_TRUE(r == rowsBefore) << "allocation " << k;
            ASSERT_TRUE(n == notesBefore) << "allocation " << k;
            continue;
        }
        // A normal return with the failure fired would mean it had been swallowed.
        EXPECT_FALSE(probe.failed());
        break;
    }
    EXPECT_LT(k, 5000u);
    EXPECT_EQ(r.elementAtPosition(7).name, IString(""));
    EXPECT_EQ(n.elementAtPosition(7).monthAt(2).numberOfElements(), 0u);
}
