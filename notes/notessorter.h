#pragma once

#include <cstddef>
#include <vector>

#include "data/records.h"
#include "platform/core/istring.h"

// Sorts currentNotes in place by one field, comparing keys as unsigned byte
// strings. A partition sort around the middle position's key: notes with a
// key equal to it are exchanged too, so the sort is not stable (two equal
// keys swap places at every sort).
//
// Field 0 is the amount's value, so that amounts sort as numbers (-5.00,
// 0.00, 9.00, 10.00): the leading decimal number of its text, as the
// program reads amounts, 0 for a text with no number, kept as eight bytes
// that compare as the values do. Field 1 is the date's sortable key (" " for
// a text that is no valid date), 2 the remark; any other field gives every
// note the key " ". Positions count from 1. A sort builds each note's key
// once, however often it is compared; the parts of a long list are sorted by
// several threads at once, to the same result. When memory runs out, a sort
// raises IOutOfCollectionMemory before any note has moved.
class NotesSorter {
  public:
    IString noteSortKey(std::size_t position, int field) const;
    void swapNotes(std::size_t a, std::size_t b);
    void sortNotesAscending(std::size_t lo, std::size_t hi, int field);
    void sortNotesDescending(std::size_t lo, std::size_t hi, int field);

    // currentNotes := the notes of `source` in the order that copying them
    // and then sorting positions 1 to their count would give, but each note
    // is copied once, straight into its sorted place, over the element that
    // stands there (whose texts' room is used again). An empty source empties
    // currentNotes. When memory runs out, currentNotes is left empty and
    // IOutOfCollectionMemory raised; `source` is never changed.
    void sortedCopy(const NoteList& source, int field, bool descending);

    // The order of that sort: the indices (from 0) of the notes of `source`,
    // in their sorted order. Raises IOutOfCollectionMemory when memory runs
    // out.
    static std::vector<std::size_t> sortedOrder(const NoteList& source, int field, bool descending);
    // currentNotes := note order[0] of `source`, note order[1], ..., each
    // copied over the element at its place, in slices on `helpers` threads
    // beside the caller at most. When memory runs out, currentNotes is left
    // empty and IOutOfCollectionMemory raised.
    static constexpr unsigned kAllHelpers = 7;
    static void copyInOrder(const NoteList& source, const std::vector<std::size_t>& order,
                            unsigned helpers = kAllHelpers);

  private:
    void sortRange(std::size_t lo, std::size_t hi, int field, bool descending);
};
