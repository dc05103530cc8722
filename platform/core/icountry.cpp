/*
 * Turns the system locale's short date pattern, decimal point and group separator into an
 * ICountryInfo, unless a test has stored a replacement. QueryCountryInfo checks the replacement
 * first and otherwise reads the locale anew on each call. Each separator passes through
 * firstCharacter and then fromCharacter, which cut it to a single code page 850 byte or nothing.
 */
#include "platform/core/icountry.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace {

std::optional<ICountryInfo>& testingInfo() {
    static std::optional<ICountryInfo> info;
    return info;
}

IString fromCharacter(char32_t ch) {
    if (QChar::isSpace(ch)) return IString(" ");
    switch (ch) {
        case 0x2018:
        case 0x2019:
        case 0x02BC:
        case 0x2032:
            return IString("'");
        default:
            break;
    }
    unsigned char byte = 0;
    // Zero is refused before the lookup, so a NUL never becomes a separator.
    if (ch == 0 || !cp850::fromUnicode(ch, byte)) return IString();
    return IString(reinterpret_cast<const char*>(&byte), 1);
}

// The first character of `text` that is not an invisible format mark.
IString firstCharacter(const QString& text) {
    for (char32_t ch : text.toUcs4()) {
        if (QChar::category(ch) == QChar::Other_Format) continue;
        return fromCharacter(ch);
    }
    return IString();
}

bool isField(QChar c) {
    return c == u'd' || c == u'M' || c == u'y';
}

// Order and separator of a date pattern such as "dd.MM.yy" or "yyyy/MM/dd".
void readDatePattern(const QString& pattern, ICountryInfo& info) {
    qsizetype dayAt = -1, monthAt = -1, yearAt = -1;
    QString separator;
    int fieldsSeen = 0;
    QChar lastField;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // Quoted letters are literal text, not fields.
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && isField(c)) {
            // A run of the same letter is one field: in "dd.MM.yy" the second d adds nothing, the
            // dot is collected while fieldsSeen is 1, and the first M ends the collecting.
            if (c != lastField) {
                ++fieldsSeen;
                lastField = c;
            }
            if (c == u'd' && dayAt < 0) dayAt = i;
            if (c == u'M' && monthAt < 0) monthAt = i;
            if (c == u'y' && yearAt < 0) yearAt = i;
            continue;
        }
        if (fieldsSeen == 1) separator += c;
    }
    // A field the pattern lacks has position -1 and counts as coming after any field that is
    // present.
    auto before = [](qsizetype a, qsizetype b) { return a >= 0 && (b < 0 || a < b); };
    if (before(yearAt, monthAt) && before(yearAt, dayAt))
        info.dateFormat = 2;
    else if (before(dayAt, monthAt))
        info.dateFormat = 1;
    else
        info.dateFormat = 0;
    info.dateSeparator = firstCharacter(separator);
}

}  // namespace

ICountryInfo QueryCountryInfo() {
    if (testingInfo()) return *testingInfo();
    const QLocale locale = QLocale::system();
    ICountryInfo info;
    readDatePattern(locale.dateFormat(QLocale::ShortFormat), info);
    info.decimal = firstCharacter(locale.decimalPoint());
    info.thousandsSeparator = firstCharacter(locale.groupSeparator());
    return info;
}

void SetCountryInfoForTesting(const ICountryInfo* info) {
    if (info)
        testingInfo() = *info;
    else
        testingInfo().reset();
}
