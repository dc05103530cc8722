#pragma once

#include <cstdint>

#include "platform/core/istring.h"

// Deletes the file of this code page 850 name. False (never an exception) when
// the system reports an error: no such file, a folder, no access.
bool IDeleteFile(const IString& fileName);

// What tells one state of a file from another without reading it: the file
// itself (device and inode; a file replaced by renaming is another one), its
// size and its modification time to the nanosecond.
struct IFileIdentity {
    bool known = false;  // false: no such file, or it could not be looked at
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    friend bool operator==(const IFileIdentity&, const IFileIdentity&) = default;
};

// The identity of the file of this code page 850 name as it is now, through
// symbolic links; unknown when there is no regular file of that name (none,
// a folder, a FIFO, a device). Never raises.
IFileIdentity IFileIdentityOf(const IString& fileName);
