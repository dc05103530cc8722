// Feeds arbitrary bytes to the template file reader: it must raise an
// IException or read the templates, never crash, hang or allocate for a length
// it was not given; every template it keeps has 99 items.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "data/records.h"
#include "data/templatefile.h"
#include "platform/core/iexception.h"

namespace {

// One scratch file per process, removed at exit. A plain array, so it is
// still there when the exit handler runs.
char scratch[64];

const char* inputPath() {
    if (!scratch[0]) {
        std::snprintf(scratch, sizeof scratch, "/tmp/fuzz_templatefile-XXXXXX");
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
    TemplateList templates;
    try {
        ReadTemplateFile(IString(inputPath()), templates);
    } catch (const IException&) {
    }
    for (const TemplateRecord& tpl : templates)
        if (tpl.items.numberOfElements() != static_cast<std::size_t>(kTemplateItems)) std::abort();
    return 0;
}
