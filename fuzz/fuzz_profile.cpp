// Reads a profile made of the input bytes: every key the program reads, as an
// integer and as a text, then once in a while a write over the damaged file.
// Nothing may crash; a bad value only raises the layer's exception.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/settings.h"
#include "platform/core/iexception.h"
#include "platform/core/iprofile.h"
#include "resources/ids.h"

namespace {

const char* const kKeys[][2] = {
    {"MainWinXPos", "MainWin"},     {"MainWinYPos", "MainWin"},    {"MainWinXSize", "MainWin"},
    {"MainWinYSize", "MainWin"},    {"TabellenName", "MainData"},  {"StartMitTabelle", "SetupData"},
    {"StartMitMonat", "SetupData"}, {"SortRichtung", "SetupData"}, {"SortFeld", "SetupData"},
};

char workDir[] = "/tmp/fuzz-profile-XXXXXX";

void removeWorkDir() {
    if (chdir("/") != 0) return;
    const std::string profile = std::string(workDir) + "/" + names::kProfileFile;
    for (const std::string& name : {profile, profile + ".lock"}) std::remove(name.c_str());
    rmdir(workDir);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!mkdtemp(workDir) || chdir(workDir) != 0) std::abort();
    std::atexit(removeWorkDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static long run = 0;
    std::FILE* file = std::fopen(names::kProfileFile, "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    // The profile keeps a parsed file while its size and time stay the same;
    // a fresh time for every input makes it read each one.
    const timespec times[2] = {{1000000000 + ++run, 0}, {1000000000 + run, 0}};
    utimensat(AT_FDCWD, names::kProfileFile, times, 0);

    IProfile profile(names::kProfileFile);
    for (const auto& key : kKeys) {
        profile.containsKeyName(key[0], key[1]);
        try {
            profile.integerWithKey(key[0], key[1]);
        } catch (const IException&) {
        }
        try {
            profile.elementWithKey(key[0], key[1]);
        } catch (const IException&) {
        }
    }
    int x = 0, y = 0;
    LoadMainSettings(x, y);
    if (size % 16 == 0) {
        try {
            profile.addOrReplaceElementWithKey("SortFeld", 1, "SetupData");
            profile.elementWithKey("SortFeld", "SetupData");
        } catch (const IException&) {
        }
    }
    return 0;
}
