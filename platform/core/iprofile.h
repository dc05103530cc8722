#pragma once

#include <memory>

#include "platform/core/istring.h"

class QSettings;
class QVariant;

// An initialisation file in the current directory: values grouped by
// application name and found by key. The file is text: "[Application]"
// headers and "Key=Value" lines, integers in decimal, texts in UTF-8.
//
// Reading a missing application or key, an integer that is not a 32-bit
// decimal integer, or a text the code page cannot hold raises IAccessError.
// Every write is flushed to the file at once and checked; a failed write
// raises IAccessError. A damaged file never crashes: what cannot be read is
// missing.
class IProfile {
  public:
    explicit IProfile(const IString& fileName);
    ~IProfile();
    IProfile(const IProfile&) = delete;
    IProfile& operator=(const IProfile&) = delete;

    long integerWithKey(const IString& key, const IString& application) const;
    IString elementWithKey(const IString& key, const IString& application) const;
    bool containsKeyName(const IString& key, const IString& application) const;

    // Both store the value, replacing an older one of either type.
    IProfile& addOrReplaceElementWithKey(const IString& key, long value,
                                         const IString& application);
    IProfile& addOrReplaceElementWithKey(const IString& key, const IString& value,
                                         const IString& application);

    const IString& name() const { return fileName_; }

  private:
    void write(const IString& key, const QVariant& value, const IString& application);

    IString fileName_;
    std::unique_ptr<QSettings> settings_;
};
