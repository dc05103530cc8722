// Feeds arbitrary bytes to the table file reader: it must raise an IException
// or read 100 rows, never crash, hang or allocate for a length it was not given.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "data/records.h"
#include "data/tablefile.h"
#include "platform/core/iexception.h"

namespace {

// One scratch file per process, removed at exit. A plain array, so it is
// still there when the exit handler runs.
char scratch[64];

const char* inputPath() {
    if (!scratch[0]) {
        std::snprintf(scratch, sizeof scratch, "/tmp/fuzz_tablefile-XXXXXX");
        const int fd = mkstemp(scratch);
        if (fd < 0) std::abort();
        close(fd);
        std::atexit([] { std::remove(scratch); });
    }
    return scratch;
}

void writeInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(inputPath(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeInput(data, size);
    try {
        TableFileReader reader(IString(inputPath()), kDefaultPasswordKey);
        RowList rows;
        RowNotesList notes;
        reader.readRows(rows, notes);
        reader.close();
        if (rows.numberOfElements() != kTableRows || notes.numberOfElements() != kTableRows)
            std::abort();
    } catch (const IException&) {
    }
    return 0;
}
