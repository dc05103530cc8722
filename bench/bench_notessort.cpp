// links: notes data
//
// The notes sort of 10,000 and 100,000 notes by each field (0 amount, 1 date,
// 2 remark), ascending, beside std::sort of the same keys in the same run.
// The notes sort builds each key anew at every comparison (the date is parsed
// again each time) and exchanges the notes themselves; std::sort works on the
// keys built once. Each iteration starts from the same shuffled list.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "data/datastore.h"
#include "notes/notessorter.h"

namespace {

// Notes as people type them: amounts with two decimals, mostly valid dates
// with two- or four-digit years and a few free texts, remarks of 10 to 40
// bytes.
NoteList makeNotes(std::size_t count) {
    static const char* const words[] = {"Einkauf",
                                        "Supermarkt",
                                        "Tanken",
                                        "B\x84"
                                        "cker",
                                        "Miete",
                                        "Strom",
                                        "Versicherung",
                                        "Geschenk",
                                        "Arzt",
                                        "Apotheke",
                                        "Kino",
                                        "Zeitung"};
    std::mt19937 random(1997);
    NoteList notes(count);
    for (std::size_t n = 0; n < count; ++n) {
        char amount[32];
        std::snprintf(amount, sizeof amount, "%.2f", double(random() % 100000) / 100.0 - 300.0);
        char date[16];
        switch (random() % 10) {
            case 0:
                std::snprintf(date, sizeof date, "Anfang Mai");
                break;
            case 1:
            case 2:
                std::snprintf(date, sizeof date, "%02d.%02d.%02d", int(random() % 28) + 1,
                              int(random() % 12) + 1, int(random() % 100));
                break;
            default:
                std::snprintf(date, sizeof date, "%02d.%02d.%04d", int(random() % 28) + 1,
                              int(random() % 12) + 1, 1990 + int(random() % 20));
                break;
        }
        std::string remark;
        const std::size_t length = 10 + random() % 31;
        while (remark.size() < length) {
            if (!remark.empty()) remark += ' ';
            remark += words[random() % std::size(words)];
        }
        notes.addAsLast(NoteRecord(IString(amount), IString(date), IString(remark)));
    }
    return notes;
}

const NoteList& notesOf(std::size_t count) {
    static const NoteList small = makeNotes(10000);
    static const NoteList large = makeNotes(100000);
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
    b->ArgNames({"field", "notes"})->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_NotesSort)->Apply(Arguments);
BENCHMARK(BM_StdSortOfTheKeys)->Apply(Arguments);

BENCHMARK_MAIN();
