#include "data/scrambler.h"

#include <string>

IString StringScrambler::scramble(const IString& source, std::uint8_t key) {
    if (key == 0) return source;
    std::string bytes(source.view());
    // Locals in the loop: a byte store could alias the members, which would
    // keep them in memory on every byte of every text of a table.
    // Only the low 8 bits of key + position matter, so unsigned arithmetic
    // gives the same bytes for texts of any length.
    const std::size_t n = bytes.size();
    int last = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        last = static_cast<unsigned char>(bytes[i - 1]) ^ static_cast<int>((key + i) & 0xFF);
        bytes[i - 1] = static_cast<char>(last);
    }
    position = n + 1;
    current = last;
    // The working text is handed out rather than copied: a scrambled table
    // passes every one of its texts through here.
    text = IString(std::move(bytes));
    return std::move(text);
}

int StringScrambler::checksum(const IString& source) {
    // The loop runs from position 0 to the length, and position 0 reads the
    // first byte again; on an empty text it pads the copy to one blank, which
    // lets the loop reach position 1 as well. Table files depend on this sum.
    text = source;
    if (text.isEmpty()) text = " ";
    std::uint32_t sum = 0;
    for (position = 0; position <= text.length(); ++position) {
        current = static_cast<unsigned char>(text.charAt(position));
        sum += static_cast<std::uint32_t>(current);
    }
    // The conversion keeps the low 32 bits, so the key is right for a text
    // of any length.
    return static_cast<int>(sum);
}
