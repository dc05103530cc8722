#pragma once

#include <cstdint>

#include "platform/core/ifilestream.h"
#include "platform/core/istring.h"

// The binary stream of the table and template files: 32-bit little-endian
// integers and floats, texts as a 32-bit length and their bytes. Every
// operator tests its transfer and raises IInvalidRequest ("!fail()") when it
// failed; a failed stream stays failed, so every later operator raises too.
//
// A reader never creates a file. A writer replaces the file only when it is
// closed after every item went through, so a failed save keeps the old file.
class dbstream : public IFileStream {
  public:
    dbstream(const char* name, Mode mode) : IFileStream(IString(name), mode) {}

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
