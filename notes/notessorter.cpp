#include "notes/notessorter.h"

#include <utility>

#include "data/datastore.h"
#include "data/datehelper.h"

IString NotesSorter::noteSortKey(std::size_t position, int field) const {
    const NoteRecord& note = currentNotes.elementAtPosition(position);
    switch (field) {
        case 0:
            return note.amount;
        case 1:
            return DateHelper::sortKey(note.date);
        case 2:
            return note.remark;
        default:
            return IString(" ");
    }
}

void NotesSorter::swapNotes(std::size_t a, std::size_t b) {
    if (a == b) {
        currentNotes.elementAtPosition(a);  // still checks the position
        return;
    }
    NoteRecord& first = currentNotes.elementAtPositionForUpdate(a);
    NoteRecord& second = currentNotes.elementAtPositionForUpdate(b);
    std::swap(first.amount, second.amount);
    std::swap(first.date, second.date);
    std::swap(first.remark, second.remark);
}

void NotesSorter::sortNotesAscending(std::size_t lo, std::size_t hi, int field) {
    sort(lo, hi, field, false);
}

void NotesSorter::sortNotesDescending(std::size_t lo, std::size_t hi, int field) {
    sort(lo, hi, field, true);
}

// Each pass partitions lo..hi exactly as the plain recursive form would
// (pivot the key at (lo + hi) / 2, scans that stop at keys equal to it, then
// lo..j and i..hi). The two parts are disjoint, so the order in which they
// are sorted does not change the result: the smaller one is sorted by a
// recursive call and the larger one by the next pass, which keeps the depth
// below log2 of the count whatever the input.
void NotesSorter::sort(std::size_t lo, std::size_t hi, int field, bool descending) {
    for (;;) {
        std::size_t i = lo;
        std::size_t j = hi;
        const IString pivot = noteSortKey((lo + hi) / 2, field);
        do {
            if (descending) {
                while (noteSortKey(i, field) > pivot && i < hi) ++i;
                while (noteSortKey(j, field) < pivot && j > lo) --j;
            } else {
                while (noteSortKey(i, field) < pivot && i < hi) ++i;
                while (noteSortKey(j, field) > pivot && j > lo) --j;
            }
            if (i <= j) {
                swapNotes(i, j);
                ++i;
                --j;  // may become lo - 1, 0 for lo = 1; then it is only compared
            }
        } while (i <= j);

        const bool left = lo < j;
        const bool right = i < hi;
        if (left && right) {
            if (j - lo < hi - i) {
                sort(lo, j, field, descending);
                lo = i;
            } else {
                sort(i, hi, field, descending);
                hi = j;
            }
        } else if (left) {
            hi = j;
        } else if (right) {
            lo = i;
        } else {
            return;
        }
    }
}
