#pragma once

#include <cstddef>

#include "platform/core/istring.h"

// Sorts currentNotes in place by one field, comparing keys as unsigned byte
// strings. A partition sort around the middle position's key: notes with a
// key equal to it are exchanged too, so the sort is not stable (two equal
// keys swap places at every sort).
//
// Field 0 is the amount text as it stands, 1 the date's sortable key (" " for
// a text that is no valid date), 2 the remark; any other field gives every
// note the key " ". Positions count from 1. A sort builds each note's key
// once, however often it is compared.
class NotesSorter {
  public:
    IString noteSortKey(std::size_t position, int field) const;
    void swapNotes(std::size_t a, std::size_t b);
    void sortNotesAscending(std::size_t lo, std::size_t hi, int field);
    void sortNotesDescending(std::size_t lo, std::size_t hi, int field);

  private:
    class Entries;
    void sortRange(std::size_t lo, std::size_t hi, int field, bool descending);
    void sort(Entries& entries, std::size_t lo, std::size_t hi, bool descending);
};
