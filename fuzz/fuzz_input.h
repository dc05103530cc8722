#pragma once

// The readers take file names, so each fuzz input is written to one scratch
// file per process, removed at exit.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzinput {

// A plain array, so it is still there when the exit handler runs.
inline char scratch[64];

inline const char* path(const char* stem) {
    if (!scratch[0]) {
        std::snprintf(scratch, sizeof scratch, "/tmp/%s-XXXXXX", stem);
        const int fd = mkstemp(scratch);
        if (fd < 0) std::abort();
        close(fd);
        std::atexit([] { std::remove(scratch); });
    }
    return scratch;
}

inline const char* write(const char* stem, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path(stem), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return scratch;
}

}  // namespace fuzzinput
