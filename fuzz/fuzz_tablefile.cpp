// Feeds arbitrary bytes to the table file reader: it must raise an IException
// or read 100 rows, never crash, hang or allocate for a length it was not given.
#include <cstdint>
#include <cstdlib>

#include "data/records.h"
#include "data/tablefile.h"
#include "fuzz/fuzz_input.h"
#include "platform/core/iexception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* inputPath = fuzzinput::write("fuzz_tablefile", data, size);
    try {
        TableFileReader reader(IString(inputPath), kDefaultPasswordKey);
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
