// The notes sort of 10,000 and 100,000 notes by each field (0 amount, 1 date,
// 2 remark), ascending, beside std::sort of the same keys in the same run:
// the sort in place (keys built, sorted, the notes moved into their order),
// a cell's notes copied into currentNotes and then sorted there, and the same
// result from sortedCopy, which copies each note once, into its sorted place.
// std::sort works on the keys built once, outside the timing. Each iteration
// starts from the same shuffled list.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/typednotes.h"
#include "data/datastore.h"
#include "notes/notessorter.h"

namespace {

const NoteList& notesOf(std::size_t count) {
    static const NoteList small = bench::MakeTypedNotes(10000);
    static const NoteList large = bench::MakeTypedNotes(100000);
    return count == 10000 ? small : large;
}

void BM_NotesSort(benchmark::State& state) {
    const int field = static_cast<int>(state.range(0));
    const NoteList& notes = notesOf(static_cast<std::size_t>(state.range(1)));
    NotesSorter sorter;
    for (auto _ : state) {
        state.PauseTiming();
        currentNotes = notes;
        state.ResumeTiming();
        sorter.sortNotesAscending(1, currentNotes.numberOfElements(), field);
        benchmark::DoNotOptimize(currentNotes.firstElement());
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

// Loading a cell as the notes window did: copy, then sort in place.
void BM_CopyThenSort(benchmark::State& state) {
    const int field = static_cast<int>(state.range(0));
    const NoteList& notes = notesOf(static_cast<std::size_t>(state.range(1)));
    NotesSorter sorter;
    currentNotes = notes;
    for (auto _ : state) {
        currentNotes = notes;
        sorter.sortNotesAscending(1, currentNotes.numberOfElements(), field);
        benchmark::DoNotOptimize(currentNotes.firstElement());
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

// The same result, each note copied once into its sorted place.
void BM_SortedCopy(benchmark::State& state) {
    const int field = static_cast<int>(state.range(0));
    const NoteList& notes = notesOf(static_cast<std::size_t>(state.range(1)));
    NotesSorter sorter;
    currentNotes = notes;
    for (auto _ : state) {
        sorter.sortedCopy(notes, field, false);
        benchmark::DoNotOptimize(currentNotes.firstElement());
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

// The reference: the keys built once, sorted with std::sort.
void BM_StdSortOfTheKeys(benchmark::State& state) {
    const int field = static_cast<int>(state.range(0));
    currentNotes = notesOf(static_cast<std::size_t>(state.range(1)));
    NotesSorter sorter;
    std::vector<IString> keys;
    for (std::size_t p = 1; p <= currentNotes.numberOfElements(); ++p)
        keys.push_back(sorter.noteSortKey(p, field));
    std::vector<IString> work;
    for (auto _ : state) {
        state.PauseTiming();
        work = keys;
        state.ResumeTiming();
        std::sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.front());
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void Arguments(benchmark::internal::Benchmark* b) {
    for (int field : {0, 1, 2})
        for (int count : {10000, 100000}) b->Args({field, count});
    // Timed by the clock on the wall: long lists are sorted by several threads.
    b->ArgNames({"field", "notes"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK(BM_NotesSort)->Apply(Arguments);
BENCHMARK(BM_CopyThenSort)->Apply(Arguments);
BENCHMARK(BM_SortedCopy)->Apply(Arguments);
BENCHMARK(BM_StdSortOfTheKeys)->Apply(Arguments);

BENCHMARK_MAIN();
