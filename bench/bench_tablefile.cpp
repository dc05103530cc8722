// Load and save of a large year (100 rows, 100,000 notes spread over the
// cells) beside a plain read and a plain write of the same bytes in the same
// temporary folder, in the same run. The plain write syncs like the save does,
// so both pay for the disk. Argument 0: texts stored plain; 1: protected and
// scrambled. The load is also set beside a deep copy of the table in memory,
// which shows what the 300,000 texts cost without any file.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/typednotes.h"
#include "data/datastore.h"
#include "data/records.h"
#include "data/tablefile.h"
#include "platform/core/iexception.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNotes = 100000;

struct Year {
    RowList rows;
    RowNotesList notes;
    std::size_t noteCount = 0;
};

// Category names, amounts of every month, and notes as people type them: an
// amount with two decimals, a date, and a remark of 10 to 40 bytes.
Year makeYear() {
    std::mt19937 random(1997);
    Year year;
    MakeEmptyTable(year.rows, year.notes);
    std::array<MonthNotes, kCategoryRows> cells;
    for (int n = 0; n < kNotes; ++n) {
        const int row = static_cast<int>(random() % kCategoryRows);
        const int month = static_cast<int>(random() % 12) + 1;
        char amount[32];
        std::snprintf(amount, sizeof amount, "%.2f", double(random() % 100000) / 100.0 - 300.0);
        char date[16];
        std::snprintf(date, sizeof date, "%02d.%02d.1997", int(random() % 28) + 1, month);
        const std::string remark = bench::TypedRemark(random, true);
        cells[static_cast<std::size_t>(row)].monthAt(month).addAsLast(
            NoteRecord(amount, date, IString(remark)));
    }
    for (int r = 1; r <= kCategoryRows; ++r) {
        std::array<float, 12> months{};
        for (int m = 0; m < 12; ++m)
            months[static_cast<std::size_t>(m)] = float(r * 10 + m) + 0.25f;
        year.rows.replaceAtPosition(
            static_cast<std::size_t>(r),
            RowRecord(IString("Kategorie " + std::to_string(r)), months, 1.5f));
        year.notes.replaceAtPosition(static_cast<std::size_t>(r),
                                     cells[static_cast<std::size_t>(r - 1)]);
    }
    year.noteCount = kNotes;
    return year;
}

TableProtection protectionFor(int scrambled) {
    TableProtection protection;
    if (scrambled) {
        protection.encrypt = 1;
        protection.protect = 1;
        protection.password = "geheim";
    }
    return protection;
}

class Fixture {
  public:
    Fixture() : year(makeYear()) {
        const fs::path base = fs::temp_directory_path() / "vorelandix-bench-XXXXXX";
        std::string pattern = base.string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        for (int scrambled = 0; scrambled <= 1; ++scrambled) {
            WriteTableFile(IString(tableName(scrambled)), protectionFor(scrambled), year.rows,
                           year.notes, kDefaultPasswordKey);
            std::ifstream in(tableName(scrambled), std::ios::binary);
            bytes[scrambled].assign(std::istreambuf_iterator<char>(in), {});
        }
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::string tableName(int scrambled) const {
        return (folder / (scrambled ? "scrambled.tab" : "plain.tab")).string();
    }
    std::string plainName() const { return (folder / "plain.bin").string(); }

    Year year;
    fs::path folder;
    std::string bytes[2];
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_LoadTable(benchmark::State& state) {
    const int scrambled = static_cast<int>(state.range(0));
    Fixture& f = fixture();
    const IString name(f.tableName(scrambled));
    for (auto _ : state) {
        TableFileReader reader(name, kDefaultPasswordKey);
        RowList rows;
        RowNotesList notes;
        reader.readRows(rows, notes);
        reader.close();
        benchmark::DoNotOptimize(rows);
        benchmark::DoNotOptimize(notes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(f.bytes[scrambled].size()));
}

void BM_PlainRead(benchmark::State& state) {
    const int scrambled = static_cast<int>(state.range(0));
    Fixture& f = fixture();
    const std::string name = f.tableName(scrambled);
    for (auto _ : state) {
        std::ifstream in(name, std::ios::binary);
        in.seekg(0, std::ios::end);
        std::string buffer(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        benchmark::DoNotOptimize(buffer);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(f.bytes[scrambled].size()));
}

// A second reference for the load: a deep copy of the same table in memory,
// the cost of building 300,000 texts into their lists without any file.
void BM_CopyTable(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        RowList rows = f.year.rows;
        RowNotesList notes = f.year.notes;
        benchmark::DoNotOptimize(rows);
        benchmark::DoNotOptimize(notes);
    }
}

void BM_SaveTable(benchmark::State& state) {
    const int scrambled = static_cast<int>(state.range(0));
    Fixture& f = fixture();
    const IString name(f.tableName(scrambled));
    const TableProtection protection = protectionFor(scrambled);
    for (auto _ : state)
        WriteTableFile(name, protection, f.year.rows, f.year.notes, kDefaultPasswordKey);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(f.bytes[scrambled].size()));
}

void BM_PlainWrite(benchmark::State& state) {
    const int scrambled = static_cast<int>(state.range(0));
    Fixture& f = fixture();
    const std::string name = f.plainName();
    const std::string& bytes = f.bytes[scrambled];
    for (auto _ : state) {
        {
            std::ofstream out(name, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        const int fd = ::open(name.c_str(), O_WRONLY);
        if (fd < 0 || ::fsync(fd) != 0) state.SkipWithError("plain write failed");
        ::close(fd);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}

}  // namespace

BENCHMARK(BM_PlainRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
