#pragma once

#include "platform/core/istring.h"

// Deletes the file of this code page 850 name. False (never an exception) when
// the system reports an error: no such file, a folder, no access.
bool IDeleteFile(const IString& fileName);
