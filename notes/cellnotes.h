#pragma once

#include "data/records.h"
#include "platform/core/istring.h"

// Copies the notes of one table cell between rowNotes and currentNotes, and
// names the cell for window and dialog titles. A short-lived local of its
// caller; it holds no table data.
class CellNotes {
  public:
    CellNotes() = default;

    // The notes of cell (row, month) where rowNotes keeps them, or null for a
    // month outside 1 to 12 (currentNotes emptied then). A row outside 1 to
    // 100 raises IPositionInvalidException after currentNotes has been
    // emptied.
    static const NoteList* notesOf(int row, int month);

    // currentNotes := the notes of cell (row, month); a month outside 1 to 12
    // gives an empty list. A row outside 1 to 100 raises
    // IPositionInvalidException after currentNotes has been emptied.
    void load(int row, int month);
    // The same, with the notes in the order a sort of currentNotes by `field`
    // would give them afterwards, each note copied once (NotesSorter's
    // sortedCopy).
    void loadSorted(int row, int month, int field, bool descending);
    // The notes of cell (row, month) := currentNotes. Rebuilds the row's entry
    // from its twelve month lists; a bad row or month raises
    // IPositionInvalidException before rowNotes is touched. Leaves
    // tableModified to the caller.
    void store(int row, int month);

    // The row's name, or "?????" when it is empty; kept in rowLabel.
    IString rowText(int row);
    // The month's name, "" for month 0; kept in monthLabel.
    IString monthText(int month);
    // "Miete im Monat März": the notes window's title.
    IString title(int row, int month);
    // "Miete/März": the note entry dialog's title for a new note.
    IString shortTitle(int row, int month);

    IString rowLabel;    // the text built last by rowText
    IString monthLabel;  // the text built last by monthText
};
