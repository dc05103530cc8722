#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A counted byte string with 1-based positions. The bytes are code page 850
// (with the euro sign at 0xD5); Unicode is only met at the layer's edges, see
// toUtf8/fromUtf8.
class IString {
  public:
    IString() = default;
    // Takes the bytes up to the first zero byte.
    IString(const char* text);  // NOLINT(google-explicit-constructor)
    // Takes exactly `length` bytes, zero bytes included.
    IString(const char* bytes, std::size_t length);
    explicit IString(std::string bytes) : bytes_(std::move(bytes)) {}
    explicit IString(std::string_view bytes) : bytes_(bytes) {}
    explicit IString(int value);

    std::size_t length() const { return bytes_.size(); }
    std::size_t size() const { return bytes_.size(); }
    bool isEmpty() const { return bytes_.empty(); }

    // Position 0 gives the first byte as well; a position past the end first
    // pads the text with blanks up to it (an empty text becomes one blank).
    char& operator[](std::size_t position);
    // Read-only access with the same rules, without changing the text: a
    // position past the end reads as a blank.
    char charAt(std::size_t position) const;

    const char* data() const { return bytes_.data(); }
    const char* c_str() const { return bytes_.c_str(); }
    const std::string& bytes() const { return bytes_; }
    std::string_view view() const { return bytes_; }
    operator std::string_view() const { return bytes_; }  // NOLINT

    // Byte-wise, unsigned ordering; a prefix sorts before the longer text.
    friend bool operator==(const IString& a, const IString& b) { return a.bytes_ == b.bytes_; }
    friend int compare(const IString& a, const IString& b);
    friend bool operator<(const IString& a, const IString& b) { return compare(a, b) < 0; }
    friend bool operator>(const IString& a, const IString& b) { return compare(a, b) > 0; }
    friend bool operator<=(const IString& a, const IString& b) { return compare(a, b) <= 0; }
    friend bool operator>=(const IString& a, const IString& b) { return compare(a, b) >= 0; }

    IString& operator+=(const IString& other);
    IString& operator+=(const char* other);
    IString& operator+=(char c);
    friend IString operator+(IString a, const IString& b) { return a += b; }
    friend IString operator+(IString a, const char* b) { return a += b; }
    friend IString operator+(const char* a, const IString& b) { return IString(a) += b; }

    // Editing in place; each returns *this.
    IString& strip();  // leading and trailing white space
    IString& stripLeading();
    IString& stripTrailing();
    IString& lowerCase();  // A-Z only, as the original's texts are code page bytes
    // Replaces every occurrence of `pattern`, left to right, without rescanning
    // the inserted text. An empty pattern changes nothing.
    IString& change(std::string_view pattern, std::string_view replacement);
    // Removes every occurrence of the byte c.
    IString& remove(char c);

    // Bytes from `start` (1-based), `length` of them, padded with `pad` where
    // the text is shorter. start 0 counts as 1.
    IString subString(std::size_t start, std::size_t length, char pad = ' ') const;
    IString subString(std::size_t start) const;

    // 1-based positions, 0 when not found. startPos counts from 1.
    std::size_t indexOf(char c, std::size_t startPos = 1) const;
    std::size_t indexOf(std::string_view text, std::size_t startPos = 1) const;
    std::size_t indexOfAnyOf(std::string_view chars, std::size_t startPos = 1) const;

    // Unicode edges. fromUtf8 refuses (ok = false, result "") any character the
    // code page cannot hold, rather than replacing it.
    std::string toUtf8() const;
    static IString fromUtf8(std::string_view utf8, bool* ok = nullptr);

  private:
    std::string bytes_;
};

// Code page 850 with the euro sign at 0xD5.
namespace cp850 {
// Bytes 0x80 to 0xFF; the lower half is ASCII.
inline constexpr char16_t kHighHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x20AC, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

char32_t toUnicode(unsigned char byte);
// The byte for a Unicode character; false when the code page has none.
bool fromUnicode(char32_t ch, unsigned char& byte);
// Appends the UTF-8 bytes of one Unicode character.
void appendUtf8(std::string& out, char32_t ch);

// A UTF-8 string literal turned into code page 850 bytes at compile time; a
// character the code page cannot hold stops the build.
template <std::size_t N>
struct Literal {
    char bytes[N]{};
    consteval Literal(const char (&utf8)[N]) {  // NOLINT(google-explicit-constructor)
        std::size_t out = 0;
        for (std::size_t i = 0; i + 1 < N;) {
            unsigned char c = static_cast<unsigned char>(utf8[i]);
            char32_t cp;
            if (c < 0x80) {
                cp = c;
                i += 1;
            } else if ((c & 0xE0) == 0xC0) {
                cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
                i += 2;
            } else if ((c & 0xF0) == 0xE0) {
                cp = ((c & 0x0Fu) << 12) |
                     ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                     (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
                i += 3;
            } else {
                throw "character outside code page 850";
            }
            bytes[out++] = static_cast<char>(encode(cp));
        }
        bytes[out] = 0;
    }
    static consteval unsigned char encode(char32_t cp) {
        if (cp < 0x80) return static_cast<unsigned char>(cp);

        for (int i = 0; i < 128; ++i)
            if (kHighHalf[i] == cp) return static_cast<unsigned char>(0x80 + i);
        throw "character outside code page 850";
    }
};
}  // namespace cp850

// "März"_cp is the code page 850 C string of the UTF-8 literal.
template <cp850::Literal L>
constexpr const char* operator""_cp() {
    return L.bytes;
}
