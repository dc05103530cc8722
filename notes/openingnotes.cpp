#include "notes/openingnotes.h"

#include <utility>

#include "data/datastore.h"
#include "notes/cellnotes.h"
#include "notes/notessorter.h"

namespace {

// The copy runs while the window is first shown, beside the list measuring
// its lines: it leaves threads for that.
constexpr unsigned kCopyHelpers = 3;

}  // namespace

OpeningNotes::OpeningNotes(int row, int month, int field, bool descending)
    : field_(field), descending_(descending) {
    source_ = CellNotes::notesOf(row, month);
    if (!source_) {
        sorted_ = copied_ = true;
        return;
    }
    count_ = source_->numberOfElements();
    if (count_ > 0) first_ = &source_->firstElement();
    sortWork_.set(sorting_);
    // An empty cell has nothing to hand to another thread.
    if (count_ == 0 || !sortWork_.start()) sort();
}

OpeningNotes::~OpeningNotes() {
    sortWork_.wait();
    copyWork_.wait();
}

// Whatever the work raises is kept for the caller's thread, which raises it
// when it waits.
void OpeningNotes::sort() noexcept {
    try {
        order_ = NotesSorter::sortedOrder(*source_, field_, descending_);
    } catch (...) {
        sortRaised_ = std::current_exception();
    }
}

void OpeningNotes::copy() noexcept {
    try {
        NotesSorter::copyInOrder(*source_, order_, kCopyHelpers);
    } catch (...) {
        copyRaised_ = std::current_exception();
    }
}

void OpeningNotes::waitForOrder() {
    if (sorted_) return;
    sortWork_.wait();
    sorted_ = true;
    if (sortRaised_) {
        currentNotes.removeAll();
        std::rethrow_exception(sortRaised_);
    }
}

void OpeningNotes::startCopy() {
    waitForOrder();
    if (copied_ || copyStarted_) return;
    copyStarted_ = true;
    copyWork_.set(copying_);
    if (!copyWork_.start()) copy();
}

// A copy that failed is made again at the next call.
void OpeningNotes::finish() {
    startCopy();
    if (copied_) return;
    copyWork_.wait();
    if (copyRaised_) {
        copyStarted_ = false;
        std::rethrow_exception(std::exchange(copyRaised_, nullptr));
    }
    copied_ = true;
}
