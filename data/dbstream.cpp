#include "data/dbstream.h"

#include <cstring>
#include <string>

#include "platform/core/iexception.h"

namespace {

void check(bool ok, const char* location) {
    if (!ok) throw IInvalidRequest("!fail()", location);
}

// The file format is little-endian whatever the machine; build the bytes
// explicitly rather than rely on the host's order.
void toLittleEndian(std::uint32_t value, unsigned char* bytes) {
    bytes[0] = static_cast<unsigned char>(value);
    bytes[1] = static_cast<unsigned char>(value >> 8);
    bytes[2] = static_cast<unsigned char>(value >> 16);
    bytes[3] = static_cast<unsigned char>(value >> 24);
}

std::uint32_t fromLittleEndian(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

bool writeWord(IFileStream& stream, std::uint32_t value) {
    unsigned char bytes[4];
    toLittleEndian(value, bytes);
    return stream.writeBytes(bytes, 4);
}

bool readWord(IFileStream& stream, std::uint32_t& value) {
    unsigned char bytes[4];
    if (!stream.readBytes(bytes, 4)) return false;
    value = fromLittleEndian(bytes);
    return true;
}

}  // namespace

dbstream& dbstream::operator<<(int value) {
    check(writeWord(*this, static_cast<std::uint32_t>(static_cast<std::int32_t>(value))),
          "dbstream::operator<<(int)");
    return *this;
}

dbstream& dbstream::operator<<(float value) {
    static_assert(sizeof(float) == 4);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    check(writeWord(*this, bits), "dbstream::operator<<(float)");
    return *this;
}

dbstream& dbstream::operator<<(const IString& text) {
    const char* location = "dbstream::operator<<(const IString&)";
    // A text longer than an int32 can count cannot be stored.
    if (text.length() > 0x7FFFFFFFu) setFailed();
    check(writeWord(*this, static_cast<std::uint32_t>(text.length())), location);
    check(writeBytes(text.data(), text.length()), location);
    return *this;
}

dbstream& dbstream::operator>>(int& value) {
    std::uint32_t bits = 0;
    check(readWord(*this, bits), "dbstream::operator>>(int&)");
    value = static_cast<std::int32_t>(bits);
    return *this;
}

dbstream& dbstream::operator>>(float& value) {
    std::uint32_t bits = 0;
    check(readWord(*this, bits), "dbstream::operator>>(float&)");
    std::memcpy(&value, &bits, 4);
    return *this;
}

dbstream& dbstream::operator>>(IString& text) {
    const char* location = "dbstream::operator>>(IString&)";
    std::uint32_t bits = 0;
    check(readWord(*this, bits), location);
    const std::int32_t length = static_cast<std::int32_t>(bits);
    // A negative length, or one longer than what is left, is a broken file:
    // refuse it before anything is allocated for it.
    if (length < 0 || static_cast<std::size_t>(length) > bytesLeft()) setFailed();
    const std::size_t n = length < 0 ? 0 : static_cast<std::size_t>(length);
    // Short texts, nearly all of a table, straight from the stream's buffer;
    // a long one into its own string, so it is never held twice.
    if (n <= 4096) {
        const char* bytes = takeBytes(n);
        check(bytes != nullptr, location);
        text = IString(bytes, n);
    } else {
        std::string bytes;
        check(readString(bytes, n), location);
        text = IString(std::move(bytes));
    }
    return *this;
}

void dbstream::close() {
    if (mode() == Mode::read) {
        IFileStream::close();
        return;
    }
    // A writer that cannot commit (it failed, or was never opened) must not
    // pass for a completed save; closing a committed writer again is harmless.
    if (committed() && !isOpen()) return;
    commit();
}
