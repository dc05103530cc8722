#pragma once

#include <cstdint>

#include "platform/core/ifilestream.h"
#include "platform/core/istring.h"

// The binary stream of the table and template files: 32-bit little-endian
// integers and floats, texts as a 32-bit length and their bytes. Every
// operator tests its transfer and raises IInvalidRequest ("!fail()") when it
// failed; a failed stream stays failed, so every later operator raises too.
//
// A reader never creates a file, and refuses one above kFileSizeLimit before
// reading it. A writer refuses an item that would take the file past that
// limit, so it never writes what a reader refuses, and replaces the file only
// when it is closed after every item went through, so a failed save keeps the
// old file.

// The largest table or template file read: 16 MiB. A household year with
// 100,000 notes, far more than anyone keeps, is about 5.5 MB; a file above
// this is damaged or foreign, and refusing it bounds what a load can take
// (a table holds at most about eight times its file size in memory).
inline constexpr std::size_t kFileSizeLimit = 16 * 1024 * 1024;

class dbstream : public IFileStream {
  public:
    dbstream(const char* name, Mode mode) : IFileStream(IString(name), mode, kFileSizeLimit) {}

    dbstream& operator<<(int value);
    dbstream& operator<<(float value);
    dbstream& operator<<(const IString& text);

    dbstream& operator>>(int& value);
    dbstream& operator>>(float& value);
    dbstream& operator>>(IString& text);

    // A writer commits its file and raises when that fails; a reader just
    // closes. Destroying a writer that was not closed discards what it wrote.
    void close();
};
