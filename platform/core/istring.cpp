/*
 * Text is held as single code page bytes in one std::string, and public positions count from 1, so
 * lookups subtract one on the way in and add one on the way out, which leaves 0 free to mean "not
 * found". The editing methods change the bytes in place and return the object, so calls can be
 * chained. Unicode comes in only through fromUtf8 and leaves through toUtf8; both go character by
 * character through the cp850 functions and their table of the upper 128 bytes.
 */
#include "platform/core/istring.h"

#include <algorithm>
#include <cstring>

namespace {

// The list is fixed and does not depend on the locale. Byte 0xFF, the no-break space of the code
// page, is not in it, so stripping leaves it in place.
bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

namespace cp850 {

// The size of the value decides how many bytes are written, and each byte after the first carries
// six bits.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // The euro sign 0x20AC comes out as E2 82 AC: 0x20AC >> 12 is 2, the middle six bits are
        // 0x02 and the last six are 0x2C.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Byte 0xD5 reads entry 0x55 of the table, which is 0x20AC, the euro sign.
char32_t toUnicode(unsigned char byte) {
    return byte < 0x80 ? char32_t(byte) : char32_t(cp850::kHighHalf[byte - 0x80]);
}

bool fromUnicode(char32_t ch, unsigned char& byte) {
    if (ch < 0x80) {
        byte = static_cast<unsigned char>(ch);
        return true;
    }
    // A plain search from the front; the euro sign is found at i = 85 and gives 0x80 + 85 = 0xD5.
    // When nothing matches, `byte` keeps its old value.
    for (int i = 0; i < 128; ++i) {
        if (cp850::kHighHalf[i] == ch) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

}  // namespace cp850

// A null pointer gives an empty text.
IString::IString(const char* text) : bytes_(text ? text : "") {}

IString::IString(const char* bytes, std::size_t length) : bytes_(bytes, length) {}

IString::IString(int value) : bytes_(std::to_string(value)) {}

// This can lengthen the text even when the caller only reads, so use charAt for reading. The
// reference points into the text's own storage and must not be kept across a change of its length.
char& IString::operator[](std::size_t position) {
    if (position == 0) position = 1;
    if (position > bytes_.size()) bytes_.resize(position, ' ');
    return bytes_[position - 1];
}

char IString::charAt(std::size_t position) const {
    if (position == 0) position = 1;
    return position <= bytes_.size() ? bytes_[position - 1] : ' ';
}

int compare(const IString& a, const IString& b) {
    const std::size_t n = std::min(a.bytes_.size(), b.bytes_.size());
    if (n != 0) {
        int r = std::memcmp(a.bytes_.data(), b.bytes_.data(), n);  // memcmp compares unsigned
        if (r != 0) return r < 0 ? -1 : 1;
    }
    // The shared part is equal here, or one text is empty, so the length decides.
    if (a.bytes_.size() == b.bytes_.size()) return 0;
    return a.bytes_.size() < b.bytes_.size() ? -1 : 1;
}

IString& IString::operator+=(const IString& other) {
    bytes_ += other.bytes_;
    return *this;
}

IString& IString::operator+=(const char* other) {
    if (other) bytes_ += other;
    return *this;
}

IString& IString::operator+=(char c) {
    bytes_ += c;
    return *this;
}

IString& IString::strip() {
    return stripLeading().stripTrailing();
}

IString& IString::stripLeading() {
    std::size_t i = 0;
    while (i < bytes_.size() && isWhite(bytes_[i])) ++i;
    bytes_.erase(0, i);
    return *this;
}

IString& IString::stripTrailing() {
    std::size_t n = bytes_.size();
    while (n > 0 && isWhite(bytes_[n - 1])) --n;
    bytes_.resize(n);
    return *this;
}

IString& IString::lowerCase() {
    for (char& c : bytes_)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return *this;
}

// The result is built apart and the old bytes stay untouched until the end, so both views may
// point into this very text. With "aa" to "b", "aaa" becomes "ba": the hit at 0 moves `from` to 2,
// and the single "a" left is copied as it is.
IString& IString::change(std::string_view pattern, std::string_view replacement) {
    if (pattern.empty()) return *this;
    std::string result;
    std::size_t from = 0;
    for (;;) {
        std::size_t hit = bytes_.find(pattern, from);
        if (hit == std::string::npos) break;
        result.append(bytes_, from, hit - from);
        result.append(replacement);
        from = hit + pattern.size();
    }
    // The pattern is not empty, so `from` is still 0 only if there was no hit.
    if (from == 0) return *this;
    result.append(bytes_, from, std::string::npos);
    bytes_ = std::move(result);
    return *this;
}

IString& IString::remove(char c) {
    bytes_.erase(std::remove(bytes_.begin(), bytes_.end(), c), bytes_.end());
    return *this;
}

// The result has exactly `length` bytes: "abc" from 3 for 3 gives "c" and two pads.
IString IString::subString(std::size_t start, std::size_t length, char pad) const {
    if (start == 0) start = 1;
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        std::size_t p = start + i;  // 1-based
        out += p <= bytes_.size() ? bytes_[p - 1] : pad;
    }
    return IString(std::move(out));
}

IString IString::subString(std::size_t start) const {
    if (start == 0) start = 1;
    if (start > bytes_.size()) return IString();
    return IString(bytes_.substr(start - 1));
}

std::size_t IString::indexOf(char c, std::size_t startPos) const {
    if (startPos == 0) startPos = 1;
    if (startPos > bytes_.size()) return 0;
    std::size_t hit = bytes_.find(c, startPos - 1);
    return hit == std::string::npos ? 0 : hit + 1;
}

std::size_t IString::indexOf(std::string_view text, std::size_t startPos) const {
    if (startPos == 0) startPos = 1;
    // An empty text counts as not found, whereas std::string::find would report a match at once.
    if (startPos > bytes_.size() || text.empty()) return 0;
    std::size_t hit = bytes_.find(text, startPos - 1);
    return hit == std::string::npos ? 0 : hit + 1;
}

std::size_t IString::indexOfAnyOf(std::string_view chars, std::size_t startPos) const {
    if (startPos == 0) startPos = 1;
    if (startPos > bytes_.size() || chars.empty()) return 0;
    std::size_t hit = bytes_.find_first_of(chars, startPos - 1);
    return hit == std::string::npos ? 0 : hit + 1;
}

std::string IString::toUtf8() const {
    std::string out;
    out.reserve(bytes_.size() + bytes_.size() / 4);
    for (char c : bytes_) cp850::appendUtf8(out, cp850::toUnicode(static_cast<unsigned char>(c)));
    return out;
}

// The conversion is all or nothing: the first bad sequence or unmappable character drops what was
// converted so far.
IString IString::fromUtf8(std::string_view utf8, bool* ok) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    auto fail = [&]() {
        if (ok) *ok = false;
        return IString();
    };
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp;
        std::size_t n;
        // The top bits of the first byte give the length n, and the rest start the value. For C3
        // A4 that is 3, then (3 << 6) | 0x24 = 0xE4, which the table stores as byte 0x84.
        if (c < 0x80) {
            cp = c;
            n = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            n = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            n = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            n = 4;
        } else {
            return fail();
        }
        // A sequence cut off by the end of the input is refused before the loop below reads past
        // it.
        if (i + n > utf8.size()) return fail();
        for (std::size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
            if ((cc & 0xC0) != 0x80) return fail();
            cp = (cp << 6) | (cc & 0x3F);
        }
        unsigned char byte;
        if (!cp850::fromUnicode(cp, byte)) return fail();
        out += static_cast<char>(byte);
        i += n;
    }
    if (ok) *ok = true;
    return IString(std::move(out));
}
