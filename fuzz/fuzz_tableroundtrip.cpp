// Reads a table file made of the input bytes; when it reads, writes it,
// reads the written file back and writes that again: the same protection,
// rows and notes must come back, and the two writes must be the same bytes.
// This reaches the writer and the scrambler in both directions.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/records.h"
#include "data/tablefile.h"
#include "fuzz/fuzz_input.h"
#include "platform/core/iexception.h"

namespace {

struct Table {
    TableProtection protection;
    RowList rows;
    RowNotesList notes;
};

bool read(const char* name, Table& table) {
    try {
        TableFileReader reader(IString(name), kDefaultPasswordKey);
        table.protection = reader.protection();
        reader.readRows(table.rows, table.notes);
        reader.close();
        return true;
    } catch (const IException&) {
        return false;
    }
}

// Amounts by their bits: a file may hold NaNs, which equal nothing.
bool sameRows(const RowList& a, const RowList& b) {
    if (a.numberOfElements() != b.numberOfElements()) return false;
    for (std::size_t r = 1; r <= a.numberOfElements(); ++r) {
        const RowRecord& x = a.elementAtPosition(r);
        const RowRecord& y = b.elementAtPosition(r);
        if (!(x.name == y.name) ||
            std::memcmp(x.month.data(), y.month.data(), sizeof x.month) != 0 ||
            std::memcmp(&x.total, &y.total, sizeof x.total) != 0)
            return false;
    }
    return true;
}

std::string bytesOf(const char* name) {
    std::string out;
    std::FILE* f = std::fopen(name, "rb");
    if (!f) std::abort();
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) out.append(buffer, n);
    std::fclose(f);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* input = fuzzinput::write("fuzz_tableroundtrip", data, size);
    const char* output = fuzzinput::path("fuzz_tableroundtrip", 1);
    Table first;
    if (!read(input, first)) return 0;
    // A table that was read can always be written.
    WriteTableFile(IString(output), first.protection, first.rows, first.notes, kDefaultPasswordKey);
    const std::string written = bytesOf(output);
    Table second;
    if (!read(output, second)) std::abort();
    if (!(second.protection == first.protection) || !sameRows(second.rows, first.rows) ||
        !(second.notes == first.notes))
        std::abort();
    WriteTableFile(IString(output), second.protection, second.rows, second.notes,
                   kDefaultPasswordKey);
    if (bytesOf(output) != written) std::abort();
    return 0;
}
