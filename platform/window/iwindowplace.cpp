/*
 * Stores a window's place in a profile as four integers and reads it back. The keys are the
 * caller's prefix plus a fixed suffix, so one application can hold several windows under different
 * prefixes. The readers only return values; applying them with sizeTo and moveTo is left to the
 * caller.
 */
#include "platform/window/iwindowplace.h"

namespace {

int readInteger(const IProfile& profile, const IString& key, const IString& application) {
    return static_cast<int>(profile.integerWithKey(key, application));
}

}  // namespace

IPoint IReadWindowPosition(const IProfile& profile, const IString& prefix,
                           const IString& application) {
    // The prefix "Main" reads "MainXPos"; the suffixes must match those in IWriteWindowPlace.
    const int x = readInteger(profile, prefix + "XPos", application);
    const int y = readInteger(profile, prefix + "YPos", application);
    return IPoint{x, y};
}

ISize IReadWindowSize(const IProfile& profile, const IString& prefix, const IString& application) {
    const int width = readInteger(profile, prefix + "XSize", application);
    const int height = readInteger(profile, prefix + "YSize", application);
    return ISize{width, height};
}

void IWriteWindowPlace(IProfile& profile, const IWindow& window, const IString& prefix,
                       const IString& application) {
    // Counted from the lower left, as moveTo expects it.
    const IPoint at = window.position();
    const ISize extent = window.size();
    profile.addOrReplaceElementWithKey(prefix + "XPos", at.x, application)
        .addOrReplaceElementWithKey(prefix + "YPos", at.y, application)
        .addOrReplaceElementWithKey(prefix + "XSize", extent.width, application)
        .addOrReplaceElementWithKey(prefix + "YSize", extent.height, application);
}
