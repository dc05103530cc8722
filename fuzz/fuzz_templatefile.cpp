// Feeds arbitrary bytes to the template file reader: it must raise an
// IException or read the templates, never crash, hang or allocate for a length
// it was not given; every template it keeps has 99 items, and what it kept
// writes and reads back the same.
#include <cstdint>
#include <cstdlib>

#include "data/records.h"
#include "data/templatefile.h"
#include "fuzz/fuzz_input.h"
#include "platform/core/iexception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* inputPath = fuzzinput::write("fuzz_templatefile", data, size);
    TemplateList templates;
    try {
        ReadTemplateFile(IString(inputPath), templates);
    } catch (const IException&) {
    }
    for (const TemplateRecord& tpl : templates)
        if (tpl.items.numberOfElements() != static_cast<std::size_t>(kTemplateItems)) std::abort();

    const IString outputPath(fuzzinput::path("fuzz_templatefile", 1));
    WriteTemplateFile(outputPath, templates);
    TemplateList back;
    ReadTemplateFile(outputPath, back);
    if (!(back == templates)) std::abort();
    return 0;
}
