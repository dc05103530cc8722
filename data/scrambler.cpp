#include "data/scrambler.h"

#include <string>

IString StringScrambler::scramble(const IString& source, std::uint8_t key) {
    if (key == 0) return source;
    std::string bytes(source.view());
    // Locals in the loop: a byte store could alias the members, which would
    // keep them in memory on every byte of every text of a table.
    const int n = static_cast<int>(bytes.size());
    int last = 0;
    for (int i = 1; i <= n; ++i) {
        last =
            static_cast<unsigned char>(bytes[static_cast<std::size_t>(i - 1)]) ^ ((key + i) & 0xFF);
        bytes[static_cast<std::size_t>(i - 1)] = static_cast<char>(last);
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
    int sum = 0;
    for (position = 0; position <= static_cast<int>(text.length()); ++position) {
        current = static_cast<unsigned char>(text[static_cast<std::size_t>(position)]);
        sum += current;
    }
    return sum;
}
