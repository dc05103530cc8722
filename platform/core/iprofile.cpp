#include "platform/core/iprofile.h"

#include <QSettings>
#include <QString>
#include <QVariant>
#include <climits>
#include <string>

#include "platform/core/iexception.h"

namespace {

QString toQString(const IString& text) {
    return QString::fromStdString(text.toUtf8());
}

QString pathOf(const IString& key, const IString& application) {
    return toQString(application) + QLatin1Char('/') + toQString(key);
}

std::string describe(const IString& key, const IString& application) {
    return application.toUtf8() + "/" + key.toUtf8();
}

// A decimal 32-bit integer, sign allowed, nothing else around it.
bool parseInteger(const QString& text, long& value) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    if (i == t.size()) return false;
    long long magnitude = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9') return false;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1) return false;
    }
    const long long result = negative ? -magnitude : magnitude;
    if (result > INT_MAX || result < INT_MIN) return false;
    value = static_cast<long>(result);
    return true;
}

}  // namespace

IProfile::IProfile(const IString& fileName)
    : fileName_(fileName),
      settings_(std::make_unique<QSettings>(toQString(fileName), QSettings::IniFormat)) {}

IProfile::~IProfile() = default;

bool IProfile::containsKeyName(const IString& key, const IString& application) const {
    if (key.isEmpty() || application.isEmpty()) return false;
    return settings_->contains(pathOf(key, application));
}

long IProfile::integerWithKey(const IString& key, const IString& application) const {
    if (!containsKeyName(key, application))
        throw IAccessError("profile key missing", describe(key, application));
    const QVariant v = settings_->value(pathOf(key, application));
    long value = 0;
    switch (v.typeId()) {
        case QMetaType::QString:
            if (parseInteger(v.toString(), value)) return value;
            break;
        case QMetaType::Int:
            return v.toInt();
        default:
            break;
    }
    throw IAccessError("profile value is no integer", describe(key, application));
}

IString IProfile::elementWithKey(const IString& key, const IString& application) const {
    if (!containsKeyName(key, application))
        throw IAccessError("profile key missing", describe(key, application));
    const QVariant v = settings_->value(pathOf(key, application));
    // An integer written in this run is still held as one; from the file it
    // reads as its decimal text. A list or an embedded variant is no text
    // this program wrote.
    if (v.typeId() == QMetaType::Int) return IString(v.toInt());
    if (v.typeId() != QMetaType::QString)
        throw IAccessError("profile value is no text", describe(key, application));
    bool ok = false;
    IString text = IString::fromUtf8(v.toString().toStdString(), &ok);
    if (!ok) throw IAccessError("profile text outside the code page", describe(key, application));
    return text;
}

IProfile& IProfile::addOrReplaceElementWithKey(const IString& key, long value,
                                               const IString& application) {
    if (value > INT_MAX || value < INT_MIN)
        throw IAccessError("profile integer out of range", describe(key, application));
    write(key, QVariant(static_cast<int>(value)), application);
    return *this;
}

IProfile& IProfile::addOrReplaceElementWithKey(const IString& key, const IString& value,
                                               const IString& application) {
    write(key, QVariant(toQString(value)), application);
    return *this;
}

void IProfile::write(const IString& key, const QVariant& value, const IString& application) {
    if (key.isEmpty() || application.isEmpty())
        throw IAccessError("profile key or application empty", describe(key, application));
    // QSettings keeps the error of its first read (a damaged or unreadable
    // file) for the object's life, even after the write has replaced the file;
    // a fresh object then tells whether the file could be written.
    const bool damaged = settings_->status() != QSettings::NoError;
    settings_->setValue(pathOf(key, application), value);
    settings_->sync();
    if (damaged) {
        settings_.reset();
        settings_ = std::make_unique<QSettings>(toQString(fileName_), QSettings::IniFormat);
    }
    if (settings_->status() != QSettings::NoError)
        throw IAccessError("profile could not be written", describe(key, application));
}
