#pragma once

// A window's place and size in a profile, under four keys of `application`
// named from `prefix`: <prefix>XPos and <prefix>YPos for its lower-left
// corner, <prefix>XSize and <prefix>YSize for its width and height. The
// readers raise the profile's exception for a key that cannot be read, as
// IProfile::integerWithKey does, so the caller's guarded block ends there
// and the caller decides what a failed read leaves.

#include "platform/core/iprofile.h"
#include "platform/window/iwindow.h"

IPoint IReadWindowPosition(const IProfile& profile, const IString& prefix,
                           const IString& application);
ISize IReadWindowSize(const IProfile& profile, const IString& prefix, const IString& application);

// The four keys from the window's position and size, in that order.
void IWriteWindowPlace(IProfile& profile, const IWindow& window, const IString& prefix,
                       const IString& application);
