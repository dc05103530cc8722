/*
 * Moves one cell's notes between the shared lists rowNotes and currentNotes. Both loads find the
 * cell through notesOf, while store writes back by rebuilding the row's whole entry. The titles
 * join rowText and monthText, which also leave their results in rowLabel and monthLabel.
 */
#include "notes/cellnotes.h"

#include "data/datastore.h"
#include "notes/notessorter.h"
#include "platform/core/iexception.h"

const NoteList* CellNotes::notesOf(int row, int month) {
    // A negative row turns into a huge unsigned position here, so the upper bound check below
    // catches it too.
    const auto at = static_cast<std::size_t>(row);
    if (month < 1 || month > 12 || at < 1 || at > rowNotes.numberOfElements()) {
        currentNotes.removeAll();
        rowNotes.elementAtPosition(at);  // raises for a row outside the table
        return nullptr;
    }
    // Points into rowNotes itself, so it must not be kept across a store, which replaces the row's
    // entry.
    return &rowNotes.elementAtPosition(at).monthAt(month);
}

void CellNotes::load(int row, int month) {
    // Assigned over the notes loaded last: their texts' room is used again
    // instead of being freed and taken anew for every note.
    if (const NoteList* notes = notesOf(row, month)) currentNotes = *notes;
}

void CellNotes::loadSorted(int row, int month, int field, bool descending) {
    // On null, notesOf has already emptied currentNotes, so nothing is left to do.
    if (const NoteList* notes = notesOf(row, month))
        NotesSorter().sortedCopy(*notes, field, descending);
}

void CellNotes::store(int row, int month) {
    const MonthNotes& entry = rowNotes.elementAtPosition(static_cast<std::size_t>(row));
    ILinkedSequence<NoteListRecord> lists(12);
    for (int m = 1; m <= 12; ++m) lists.addAsLast(NoteListRecord(entry.monthAt(m)));
    // Month 13 raises here, with only the local lists changed.
    lists.replaceAtPosition(static_cast<std::size_t>(month), NoteListRecord(currentNotes));

    std::array<NoteList, 12> months;
    for (int m = 1; m <= 12; ++m)
        months[static_cast<std::size_t>(m - 1)] =
            lists.elementAtPosition(static_cast<std::size_t>(m)).notes;
    rowNotes.replaceAtPosition(static_cast<std::size_t>(row), MonthNotes(months));
}

IString CellNotes::rowText(int row) {
    const RowRecord& record = rows.elementAtPosition(static_cast<std::size_t>(row));
    rowLabel = record.name.isEmpty() ? IString("?????") : record.name;
    return rowLabel;
}

IString CellNotes::monthText(int month) {
    // monthNames has 13 entries; anything else would read past it.
    if (month < 0 || month > 12) throw IPositionInvalidException("CellNotes::monthText");
    monthLabel = IString(monthNames[month]);
    return monthLabel;
}

IString CellNotes::title(int row, int month) {
    return rowText(row) + " im Monat " + monthText(month);
}

IString CellNotes::shortTitle(int row, int month) {
    return rowText(row) + "/" + monthText(month);
}
