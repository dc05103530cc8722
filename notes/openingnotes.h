#pragma once

#include <cstddef>
#include <vector>

#include "data/records.h"
#include "platform/core/iworkers.h"

// The notes of one cell on their way into currentNotes as the notes window
// opens. Their order is worked out beside the caller while it builds the
// window; the lines show the cell's own notes in that order, and the copy
// for currentNotes is made beside the caller while the window is first
// shown. Nothing may read or change currentNotes from startCopy() until
// finish() has returned, nor change the cell's notes while this lives.
class OpeningNotes {
  public:
    // Starts on the order of cell (row, month)'s notes by `field`, as
    // NotesSorter's sort would give it. A month outside the year gives no
    // notes; a row outside the table raises IPositionInvalidException after
    // currentNotes has been emptied, as CellNotes::load does.
    OpeningNotes(int row, int month, int field, bool descending);
    ~OpeningNotes();  // waits for what still runs beside the caller
    OpeningNotes(const OpeningNotes&) = delete;
    OpeningNotes& operator=(const OpeningNotes&) = delete;

    std::size_t count() const { return count_; }
    // Waits for the order; raises IOutOfCollectionMemory when it could not
    // be made.
    void waitForOrder();
    // The cell's note that comes k-th (from 0) in that order; after
    // waitForOrder.
    const NoteRecord& inOrder(std::size_t k) const { return first_[order_[k]]; }
    // currentNotes := the notes in that order, beside the caller.
    void startCopy();
    // Waits until currentNotes holds them; raises IOutOfCollectionMemory,
    // with currentNotes empty, when there was no memory for the copy, which
    // the next call then tries again.
    void finish();

  private:
    struct Sorting {
        OpeningNotes* notes;
        void operator()() const { notes->sort(); }
    };
    struct Copying {
        OpeningNotes* notes;
        void operator()() const { notes->copy(); }
    };
    void sort();
    void copy();

    const NoteList* source_ = nullptr;
    const NoteRecord* first_ = nullptr;  // the source's elements lie in a row
    std::size_t count_ = 0;
    int field_;
    bool descending_;
    std::vector<std::size_t> order_;
    bool sorted_ = false, copyStarted_ = false, copied_ = false;
    Sorting sorting_{this};
    Copying copying_{this};
    IWork sortWork_, copyWork_;
};
