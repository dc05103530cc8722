#pragma once

#include <cstdint>

#include "platform/core/istring.h"

// Disguises the texts of a table file: each byte is XORed with the key plus
// its 1-based position (mod 256), so scrambling twice with the same key gives
// the text back, and the key 0 changes nothing.
class StringScrambler {
  public:
    StringScrambler() = default;

    // The scrambled text, as long as the source.
    IString scramble(const IString& source, std::uint8_t key);
    // The content key of a password is the low 8 bits of this sum: twice the
    // first byte plus every other byte once (two blanks for ""). The sum is
    // kept modulo 2^32, so a text of any length gives the same low bits.
    int checksum(const IString& source);

  private:
    IString text;
    // Positions and sums of a text of millions of bytes do not fit an int.
    std::size_t position = 0;
    int current = 0;
};
