#include "data/scrambler.h"

#include <string>

IString StringScrambler::scramble(const IString& source, std::uint8_t key) {
    text = source;
    if (key == 0) return text;
    std::string bytes(source.view());
    for (position = 1; position <= static_cast<int>(bytes.size()); ++position) {
        const unsigned char c = static_cast<unsigned char>(bytes[position - 1]);
        current = c ^ ((key + position) & 0xFF);
        bytes[position - 1] = static_cast<char>(current);
    }
    text = IString(std::move(bytes));
    return text;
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
