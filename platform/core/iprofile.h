#pragma once

#include <string>
#include <vector>

#include "platform/core/istring.h"

namespace iprofile {
struct Section;
struct Change;
}  // namespace iprofile

// An initialisation file in the current directory: values grouped by
// application name and found by key. The file is text: "[Application]"
// headers and "Key=Value" lines, integers in decimal, texts in UTF-8, with
// the quoting and escapes of Qt's INI files, so files written before read the
// same. Values are plain texts and numbers; nothing in the file is ever
// turned into anything else.
//
// Reading a missing application or key, an integer that is not a 32-bit
// decimal integer, or a text the code page cannot hold raises IAccessError.
// The file is read once, when the profile is made; what cannot be read is
// missing, so a damaged file never crashes. Only a regular file is read, and
// none larger than kSizeLimit.
//
// Writes are collected and go to the file in one safe replacement (a
// temporary file, synced and renamed over the old one) by commit(); a profile
// that still holds writes makes that replacement when it goes, without a word
// on failure. commit() takes the file as it is then, so keys another program
// or window wrote meanwhile stay, and never replaces a file it cannot read.
class IProfile {
  public:
    static constexpr std::size_t kSizeLimit = 64 * 1024 * 1024;

    explicit IProfile(const IString& fileName);
    ~IProfile();
    IProfile(const IProfile&) = delete;
    IProfile& operator=(const IProfile&) = delete;

    long integerWithKey(const IString& key, const IString& application) const;
    IString elementWithKey(const IString& key, const IString& application) const;
    bool containsKeyName(const IString& key, const IString& application) const;

    // Both store the value, replacing an older one of either type; the file
    // gets it at commit(). An empty key or application raises IAccessError.
    IProfile& addOrReplaceElementWithKey(const IString& key, long value,
                                         const IString& application);
    IProfile& addOrReplaceElementWithKey(const IString& key, const IString& value,
                                         const IString& application);

    // Writes what was stored since the last commit; raises IAccessError when
    // the file cannot be replaced (the old file then stays as it was, and the
    // writes stay pending). Nothing stored, nothing written.
    void commit();

    const IString& name() const { return fileName_; }

  private:
    const std::string* find(const IString& key, const IString& application) const;
    void store(const IString& key, const IString& application, std::string value);

    IString fileName_;
    std::vector<iprofile::Section> sections_;  // the file as read, with the writes
    std::vector<iprofile::Change> pending_;    // the writes not yet committed
};
