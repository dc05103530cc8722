#include "notes/openingnotes.h"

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
    // An empty cell has nothing to hand to another thread. Run here or
    // beside, what the work raises comes with its wait.
    if (count_ == 0 || !sortWork_.start()) sortWork_.runHere();
}

// Each IWork waits for its work as it goes, before the order and the source
// it uses go; what the work raised is dropped then.
OpeningNotes::~OpeningNotes() = default;

void OpeningNotes::sort() {
    order_ = NotesSorter::sortedOrder(*source_, field_, descending_);
}

void OpeningNotes::copy() {
    NotesSorter::copyInOrder(*source_, order_, kCopyHelpers);
}

void OpeningNotes::waitForOrder() {
    if (sorted_) return;
    sorted_ = true;
    try {
        sortWork_.wait();
    } catch (...) {
        currentNotes.removeAll();
        throw;
    }
}

void OpeningNotes::startCopy() {
    waitForOrder();
    if (copied_ || copyStarted_) return;
    copyStarted_ = true;
    copyWork_.set(copying_);
    if (!copyWork_.start()) copyWork_.runHere();
}

// A copy that failed is made again at the next call.
void OpeningNotes::finish() {
    startCopy();
    if (copied_) return;
    try {
        copyWork_.wait();
    } catch (...) {
        copyStarted_ = false;
        throw;
    }
    copied_ = true;
}
