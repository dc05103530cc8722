#pragma once

#include <string>
#include <string_view>

// A prefix and a number as one text, as "w" + std::to_string(n) would give
// it; built by appending, since g++ 12 at -O3 sees a false overlap
// (-Wrestrict) in "..." + std::string.
inline std::string Numbered(std::string_view prefix, long long n) {
    std::string text(prefix);
    text += std::to_string(n);
    return text;
}
