/*
 * Checks how the notes of one table cell, picked by row and month, reach the global working list
 * currentNotes and go back into the table. Tests mostly write a cell straight into rowNotes, put a
 * stray note into currentNotes so that a call which fails to replace the list shows, make the call
 * and compare. Sorted results are measured in a chain: loadSorted against load followed by
 * NotesSorter, then OpeningNotes against loadSorted. As rows, rowNotes and currentNotes are
 * globals, the fixture refills the table before a test and empties all three after it.
 */
#include "notes/cellnotes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/datastore.h"
#include "notes/notessorter.h"
#include "notes/openingnotes.h"
#include "platform/core/iexception.h"

namespace {

NoteList Notes(std::initializer_list<NoteRecord> notes) {
    NoteList list;
    for (const NoteRecord& n : notes) list.addAsLast(n);
    return list;
}

// A table whose every cell holds one note naming the cell, so any stray
// change elsewhere shows.
class CellNotesTest : public ::testing::Test {
  protected:
    // StoreChangesOnlyThatCell also calls this by hand between its cases, so it has to build the
    // full starting state again without a TearDown in between.
    void SetUp() override {
        MakeEmptyTable(rows, rowNotes);
        for (int r = 1; r <= kTableRows; ++r) {
            MonthNotes notes;
            // Row 7, month 3 gets the amount "7.3". Row and month are joined as text, so 1.1 and
            // 1.10 still name two different cells.
            for (int m = 1; m <= 12; ++m)
                notes.monthAt(m).addAsLast(NoteRecord(
                    IString(std::to_string(r) + "." + std::to_string(m)), "01.01.97", "cell"));
            rowNotes.replaceAtPosition(static_cast<std::size_t>(r), notes);
        }
        // Taken only once the table is full; later comparisons use it as the untouched state.
        before = rowNotes;
        // "9.99" can't be mistaken for a cell's own note, as months end at 12.
        currentNotes = Notes({NoteRecord("9.99", "left", "over")});
    }
    void TearDown() override {
        currentNotes.removeAll();
        rows.removeAll();
        rowNotes.removeAll();
    }
    // Changes a copy of the record and writes it back, so the row's other fields stay as they
    // were. Rows count from 1.
    static void setRowName(int row, const IString& name) {
        RowRecord record = rows.elementAtPosition(static_cast<std::size_t>(row));
        record.name = name;
        rows.replaceAtPosition(static_cast<std::size_t>(row), record);
    }

    RowNotesList before;
};

TEST_F(CellNotesTest, LoadCopiesTheCellsNotesInOrder) {
    MonthNotes notes;
    notes.month3() = Notes({NoteRecord("1.00", "a", "x"), NoteRecord("2.00", "b", "y\r\nz")});
    rowNotes.replaceAtPosition(7, notes);
    CellNotes().load(7, 3);
    EXPECT_EQ(currentNotes, notes.month3());
}

// The cell's notes in the order that loading and then sorting gives, by
// each field and in both directions, over whatever currentNotes held; the
// cell keeps its own order.
TEST_F(CellNotesTest, LoadSortedGivesWhatLoadingThenSortingGives) {
    MonthNotes notes;
    // Repeated amounts and remarks make ties, and each field gives another order. Amounts compare
    // as text, so "10.00" comes before "9.00". Dates compare by year first with two-digit years
    // left short: 19961231, 19970101, then 961224; "x" and "" are no dates and come before them.
    notes.month3() = Notes({NoteRecord("9.00", "24.12.96", "Miete"), NoteRecord("10.00", "x", ""),
                            NoteRecord("-5.00", "01.01.1997",
                                       "B\x84"
                                       "cker"),
                            NoteRecord("9.00", "31.12.1996", "Miete"),
                            NoteRecord("0.00", "", "Arzt\r\nRezept")});
    rowNotes.replaceAtPosition(7, notes);
    // The fixture's `before` still has the old row 7, so the unchanged check needs its own
    // snapshot.
    const RowNotesList table = rowNotes;
    // 7 is none of the three fields; both ways must agree there too.
    for (int field : {0, 1, 2, 7}) {
        for (bool descending : {false, true}) {
            // Loaded afresh in each round because the sorter exchanges equal keys: the order of
            // ties depends on the order it starts from.
            CellNotes().load(7, 3);
            NotesSorter sorter;
            if (descending)
                sorter.sortNotesDescending(1, currentNotes.numberOfElements(), field);
            else
                sorter.sortNotesAscending(1, currentNotes.numberOfElements(), field);
            const NoteList expected = currentNotes;
            // Without this the sorted list would still be in place, and a loadSorted that did
            // nothing would pass.
            currentNotes = Notes({NoteRecord("9.99", "left", "over")});
            CellNotes().loadSorted(7, 3, field, descending);
            EXPECT_EQ(currentNotes, expected) << "field " << field << " descending " << descending;
        }
    }
    EXPECT_EQ(rowNotes, table);
}

TEST_F(CellNotesTest, LoadOfAnEmptyCellOrAMonthOutsideTheYearGivesAnEmptyList) {
    MonthNotes empty;
    rowNotes.replaceAtPosition(5, empty);
    // Month 4 goes with the emptied row 5. The other months go with row 6, which is still full, so
    // there the month alone makes the result empty. A bad month raises nothing here, unlike a bad
    // row.
    for (int month : {4, 0, 13, -1}) {
        currentNotes = Notes({NoteRecord("9.99", "left", "over")});
        CellNotes().load(month == 4 ? 5 : 6, month);
        EXPECT_TRUE(currentNotes.isEmpty()) << "month " << month;
        currentNotes = Notes({NoteRecord("9.99", "left", "over")});
        CellNotes().loadSorted(month == 4 ? 5 : 6, month, 1, false);
        EXPECT_TRUE(currentNotes.isEmpty()) << "sorted, month " << month;
    }
}

// Many notes, with repeated amounts, dates and remarks, some of them no date.
NoteList ManyNotes(std::size_t count) {
    NoteList notes(count);
    // A fixed seed gives the same notes for the same count on every run.
    std::uint32_t seed = 12345;
    // Unsigned arithmetic wraps modulo 2^32, which is well defined. The shift drops the lowest
    // bits, which repeat after very few steps in such a generator.
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t r = next();
        const std::string amount = std::to_string(r % 500) + ".00";
        // Days run from 10 to 27, months from 01 to 09 and years from 1990 to 1999, so each date
        // built here exists, even in February. With r = 23 the day is 15 and the month 06; r = 21
        // divides by 7 and gives the text that is no date.
        const std::string date = r % 7 == 0 ? "Anfang Mai"
                                            : std::to_string(10 + r % 18) + ".0" +
                                                  std::to_string(1 + r % 9) + ".19" +
                                                  std::to_string(90 + next() % 10);
        const std::string remark =
            "Einkauf " + std::to_string(next() % 1000) + (k % 20 == 19 ? "\r\nmit Quittung" : "");
        notes.addAsLast(NoteRecord(IString(amount), IString(date), IString(remark)));
    }
    return notes;
}

// What the notes window opens with: the cell's notes in the order loadSorted
// gives, first as the cell's own notes in that order, then as the copy in
// currentNotes; the cell keeps its notes and their order. Large cells are
// worked on by several threads.
TEST_F(CellNotesTest, OpeningNotesGiveWhatLoadSortedGives) {
    for (std::size_t count : {std::size_t{5}, std::size_t{40000}}) {
        MonthNotes notes;
        notes.month3() = ManyNotes(count);
        rowNotes.replaceAtPosition(7, notes);
        const RowNotesList table = rowNotes;
        for (int field : {0, 1, 2}) {
            for (bool descending : {false, true}) {
                SCOPED_TRACE(::testing::Message() << count << " notes, field " << field
                                                  << (descending ? " descending" : ""));
                CellNotes().loadSorted(7, 3, field, descending);
                const NoteList expected = currentNotes;
                currentNotes = Notes({NoteRecord("9.99", "left", "over")});
                OpeningNotes opening(7, 3, field, descending);
                // The count is there at once, before the order is known; inOrder is read only
                // after waitForOrder.
                ASSERT_EQ(opening.count(), count);
                opening.waitForOrder();
                bool alike = true;
                // inOrder counts from 0 and the list from 1, so inOrder(0) meets position 1. The
                // loop stops at the first difference, giving one failure instead of thousands.
                for (std::size_t k = 0; k < count && alike; ++k)
                    alike = opening.inOrder(k) == expected.elementAtPosition(k + 1);
                EXPECT_TRUE(alike);
                opening.startCopy();
                opening.finish();
                EXPECT_EQ(currentNotes, expected);
                opening.finish();  // once there, it stays
                EXPECT_EQ(currentNotes, expected);
            }
        }
        EXPECT_EQ(rowNotes, table);
    }
}

// Given up before it is finished, the opening waits for its copy: nothing
// is left writing into currentNotes.
TEST_F(CellNotesTest, OpeningNotesGoneBeforeTheirCopyIsFinished) {
    MonthNotes notes;
    notes.month3() = ManyNotes(40000);
    rowNotes.replaceAtPosition(7, notes);
    CellNotes().loadSorted(7, 3, 1, false);
    const NoteList expected = currentNotes;
    for (bool copyStarted : {false, true}) {
        currentNotes = Notes({NoteRecord("9.99", "left", "over")});
        {
            // The inner block ends the opening's life before the checks below, so they see what
            // its destructor leaves behind.
            OpeningNotes opening(7, 3, 1, false);
            if (copyStarted) opening.startCopy();
        }
        // With no copy started, giving up leaves the old list alone; a started copy arrives whole.
        if (copyStarted)
            EXPECT_EQ(currentNotes, expected);
        else
            EXPECT_EQ(currentNotes, Notes({NoteRecord("9.99", "left", "over")}));
    }
}

TEST_F(CellNotesTest, OpeningNotesOfAnEmptyCellOrOutsideTheTable) {
    MonthNotes empty;
    rowNotes.replaceAtPosition(5, empty);
    for (int month : {4, 0, 13}) {
        SCOPED_TRACE(month);
        currentNotes = Notes({NoteRecord("9.99", "left", "over")});
        OpeningNotes opening(month == 4 ? 5 : 6, month, 1, false);
        EXPECT_EQ(opening.count(), 0u);
        // Works without startCopy, and clears the stray note even though there is nothing to copy.
        opening.finish();
        EXPECT_TRUE(currentNotes.isEmpty());
    }
    for (int row : {0, 101}) {
        SCOPED_TRACE(row);
        currentNotes = Notes({NoteRecord("9.99", "left", "over")});
        // The month is valid, so the row alone raises. By then the constructor has already emptied
        // currentNotes.
        EXPECT_THROW(OpeningNotes(row, 3, 1, false), IPositionInvalidException);
        EXPECT_TRUE(currentNotes.isEmpty());
    }
}

TEST_F(CellNotesTest, StoreThenLoadGivesBackTheSameNotes) {
    // A date that doesn't exist, empty texts and a line break must come back unchanged: storing
    // neither checks nor tidies them.
    const NoteList notes =
        Notes({NoteRecord("-3.00", "31.02.95", ""), NoteRecord("12.50", "", "Zeile 1\r\nZeile 2"),
               NoteRecord("0.00", "x", "März"_cp)});
    currentNotes = notes;
    CellNotes cell;
    cell.store(99, 12);
    EXPECT_EQ(currentNotes, notes);  // store leaves the working list alone
    // Emptied so that the notes compared below can only come from the table.
    currentNotes.removeAll();
    cell.load(99, 12);
    EXPECT_EQ(currentNotes, notes);
}

TEST_F(CellNotesTest, StoreChangesOnlyThatCell) {
    struct Case {
        int row, month;
        NoteList notes;
    };
    const std::vector<Case> cases = {
        {1, 1, Notes({NoteRecord("5.00", "d", "r")})},
        {50, 6, NoteList()},  // an empty list empties the cell
        {100, 12, Notes({NoteRecord("1.00", "", ""), NoteRecord("2.00", "", "")})},
    };
    for (const Case& c : cases) {
        // Without a fresh table, the cell stored by the previous case would differ from `before`.
        // It must come ahead of the next line, as it also overwrites currentNotes.
        SetUp();
        currentNotes = c.notes;
        CellNotes().store(c.row, c.month);
        ASSERT_EQ(rowNotes.numberOfElements(), 100u);
        for (int r = 1; r <= kTableRows; ++r)
            for (int m = 1; m <= 12; ++m) {
                const NoteList& got =
                    rowNotes.elementAtPosition(static_cast<std::size_t>(r)).monthAt(m);
                if (r == c.row && m == c.month)
                    EXPECT_EQ(got, c.notes);
                else
                    EXPECT_EQ(got, before.elementAtPosition(static_cast<std::size_t>(r)).monthAt(m))
                        << "cell " << r << "/" << m << " after storing " << c.row << "/" << c.month;
            }
    }
}

TEST_F(CellNotesTest, BadPositionsRaiseAndLeaveTheStoreAlone) {
    CellNotes cell;
    for (int row : {0, 101}) {
        currentNotes = Notes({NoteRecord("9.99", "left", "over")});
        EXPECT_THROW(cell.load(row, 1), IPositionInvalidException);
        EXPECT_TRUE(currentNotes.isEmpty());  // emptied before the look-up
        currentNotes = Notes({NoteRecord("9.99", "left", "over")});
        EXPECT_THROW(cell.loadSorted(row, 1, 0, true), IPositionInvalidException);
        EXPECT_TRUE(currentNotes.isEmpty());
    }
    currentNotes = Notes({NoteRecord("1.00", "", "")});
    // Just one coordinate is wrong in each pair. Months 0 and 13 raise when storing, whereas
    // loading them gives an empty list.
    const std::vector<std::pair<int, int>> bad = {{0, 1}, {101, 1}, {5, 0}, {5, 13}};
    for (auto [row, month] : bad) {
        EXPECT_THROW(cell.store(row, month), IPositionInvalidException) << row << "/" << month;
        EXPECT_EQ(rowNotes, before);
    }
    EXPECT_THROW(cell.rowText(0), IPositionInvalidException);
    EXPECT_THROW(cell.rowText(101), IPositionInvalidException);
    // Month 0 is not tried here because it gives an empty text instead of raising, as Titles
    // checks.
    EXPECT_THROW(cell.monthText(13), IPositionInvalidException);
}

TEST_F(CellNotesTest, Titles) {
    struct Case {
        const char* name;
        int month;
        const char* title;
        const char* shortTitle;
    };
    const Case cases[] = {
        {"Miete", 3, "Miete im Monat März"_cp, "Miete/März"_cp},
        {"", 3, "????? im Monat März"_cp,
         "?????"
         "/März"_cp},
        {"   ", 1, "    im Monat Januar", "   /Januar"},  // blanks are a name
        {"Gehalt", 12, "Gehalt im Monat Dezember", "Gehalt/Dezember"},
    };
    for (const Case& c : cases) {
        setRowName(8, c.name);
        // A new object for each case, so no label can be left from the one before.
        CellNotes cell;
        EXPECT_EQ(cell.title(8, c.month).bytes(), c.title);
        EXPECT_EQ(cell.shortTitle(8, c.month).bytes(), c.shortTitle);
        EXPECT_EQ(cell.rowLabel.bytes(), IString(c.name).isEmpty() ? "?????" : c.name);
        EXPECT_EQ(cell.monthLabel.bytes(), monthNames[c.month]);
    }
    CellNotes cell;
    // No title has been asked for yet, so the label is still empty.
    EXPECT_TRUE(cell.rowLabel.isEmpty());
    EXPECT_TRUE(cell.monthText(0).isEmpty());
    setRowName(100, "Summe");
    EXPECT_EQ(cell.shortTitle(100, 2).bytes(), "Summe/Februar");
}

}  // namespace
