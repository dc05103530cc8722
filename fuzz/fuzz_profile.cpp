// Reads a profile made of the input bytes: every key the program reads, as an
// integer and as a text; nothing may crash, and a bad value only raises the
// layer's exception. Then writes a text and an integer made of the input and
// reads the file again: the written values must come back exactly, and every
// other key must read as it did before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "data/tablefile.h"
#include "fuzz/fuzz_input.h"
#include "platform/core/iexception.h"
#include "platform/core/iprofile.h"
#include "resources/ids.h"

namespace {

const char* const kKeys[][2] = {
    {"MainWinXPos", "MainWin"},       {"MainWinYPos", "MainWin"},
    {"MainWinXSize", "MainWin"},      {"MainWinYSize", "MainWin"},
    {"TabellenName", "MainData"},     {"PasswordKey", "MainData"},
    {"StartMitTabelle", "SetupData"}, {"StartMitMonat", "SetupData"},
    {"SortRichtung", "SetupData"},    {"SortFeld", "SetupData"},
    {"NotizWinXPos", "ClientWin"},    {"NotizWinSplitBar", "ClientWin"},
};

// What reading a key gives: whether it is there, its integer, its text.
struct Reading {
    bool present = false;
    std::optional<long> integer;
    std::optional<IString> text;
    friend bool operator==(const Reading&, const Reading&) = default;
};

Reading readKey(const IProfile& profile, const IString& key, const IString& application) {
    Reading r;
    r.present = profile.containsKeyName(key, application);
    try {
        r.integer = profile.integerWithKey(key, application);
    } catch (const IException&) {
    }
    try {
        r.text = profile.elementWithKey(key, application);
    } catch (const IException&) {
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* name = fuzzinput::write("fuzz_profile", data, size);
    std::vector<Reading> before;
    // Any bytes are a code page text; the first ones make the text written.
    const IString text(reinterpret_cast<const char*>(data), size < 40 ? size : 40);
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < size && i < 4; ++i) bits = bits << 8 | data[i];
    const long number = static_cast<std::int32_t>(bits);
    {
        IProfile profile(name);
        for (const auto& key : kKeys) before.push_back(readKey(profile, key[0], key[1]));
        PasswordKeySetting(profile);
        profile.addOrReplaceElementWithKey("TabellenName", text, "MainData");
        profile.addOrReplaceElementWithKey("SortFeld", number, "SetupData");
        // The input is a regular file of at most max_len bytes: it can be replaced.
        profile.commit();
    }
    const IProfile again(name);
    if (!(again.elementWithKey("TabellenName", "MainData") == text)) std::abort();
    if (again.integerWithKey("SortFeld", "SetupData") != number) std::abort();
    for (std::size_t k = 0; k < std::size(kKeys); ++k) {
        const std::string key = kKeys[k][0];
        if (key == "TabellenName" || key == "SortFeld") continue;
        if (!(readKey(again, kKeys[k][0], kKeys[k][1]) == before[k])) std::abort();
    }
    return 0;
}
