#pragma once

// The help library in the working folder, so that a start in a benchmark
// shows no warning box (which would stop it): the build puts the library
// beside the program or in ../mainwin.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

inline void CopyHelpLibrary(const std::string& selfPath) {
    const std::filesystem::path exe = std::filesystem::canonical(selfPath).parent_path();
    for (const auto& candidate :
         {exe / "kelba3.hlp", exe.parent_path() / "mainwin" / "kelba3.hlp"}) {
        std::error_code ec;
        if (std::filesystem::exists(candidate, ec) &&
            std::filesystem::copy_file(candidate, "kelba3.hlp",
                                       std::filesystem::copy_options::overwrite_existing, ec))
            return;
    }
    std::fprintf(stderr, "kelba3.hlp not found beside the benchmark or in ../mainwin\n");
    std::exit(1);
}

}  // namespace bench
