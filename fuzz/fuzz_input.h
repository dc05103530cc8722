#pragma once

// The readers take file names, so each fuzz input is written to a scratch
// file of the process, removed at exit; a target that writes files too asks
// for a second one.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzinput {

// Plain arrays, so they are still there when the exit handler runs.
inline char scratch[2][64];

inline const char* path(const char* stem, int slot = 0) {
    char* name = scratch[slot];
    if (!name[0]) {
        std::snprintf(name, sizeof scratch[slot], "/tmp/%s-%d-XXXXXX", stem, slot);
        const int fd = mkstemp(name);
        if (fd < 0) std::abort();
        close(fd);
        static bool registered = false;
        if (!registered) {
            registered = true;
            std::atexit([] {
                for (char* n : scratch)
                    if (n[0]) std::remove(n);
            });
        }
    }
    return name;
}

inline const char* write(const char* stem, const std::uint8_t* data, std::size_t size) {
    const char* name = path(stem);
    std::FILE* f = std::fopen(name, "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return name;
}

}  // namespace fuzzinput
