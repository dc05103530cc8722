#include "platform/core/iprofile.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/core/iexception.h"
#include "platform/core/ifile.h"
#include "platform/core/ifilestream.h"

// The text form is the one Qt's QSettings wrote for plain texts and integers,
// so that profiles of earlier builds read the same and a file written here
// reads the same in them:
// - a name (application or key) keeps A-Z, a-z, 0-9, "_", "-" and "."; "/" is
//   written "\", any other character %XX (up to U+00FF) or %UXXXX; the
//   application "General" is written "%General";
// - a value is UTF-8; NUL and the control characters are escaped (\0, \a, \b,
//   \f, \n, \r, \t, \v, \xHH, a hex digit right after such an escape as \xHH
//   too), as are '"' and '\'; a value holding ';', ',' or '=' or beginning or
//   ending with a blank is put in quotes; a text beginning with '@' gets a
//   second '@', a text holding NUL is written @String(...).
// Reading takes a line at a time: "[Name]" starts an application, ';' a
// comment, "Key=Value" a value. A header that is not closed by "]" spoils its
// application up to the next header: its lines are neither read nor written
// back; other lines that are none of these are dropped.

namespace iprofile {

// The file's lines as read: names and values exactly as the file holds them.
struct Entry {
    std::string key;    // escaped
    std::string value;  // quoted and escaped
};
struct Section {
    std::string name;  // escaped; "" for the lines before the first header
    std::vector<Entry> entries;
};
// A write not yet committed.
struct Change {
    std::string application;  // UTF-8
    std::string key;          // UTF-8
    std::string value;        // quoted and escaped
};

}  // namespace iprofile

namespace {

using iprofile::Change;
using iprofile::Entry;
using iprofile::Section;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// The next code point of valid UTF-8 (the layer's own conversions make it).
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = more == 3 ? c & 0x07u : more == 2 ? c & 0x0Fu : more == 1 ? c & 0x1Fu : c;
    for (; more > 0 && i < s.size(); --more)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    return cp;
}

std::string escapedName(std::string_view utf8) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = nextCodePoint(utf8, i);
        if (cp == '/') {
            out += '\\';
        } else if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') ||
                   (cp >= '0' && cp <= '9') || cp == '_' || cp == '-' || cp == '.') {
            out += static_cast<char>(cp);
        } else if (cp <= 0xFF) {
            out += '%';
            out += digits[cp >> 4];
            out += digits[cp & 0xF];
        } else {
            // Beyond the 16 bits of one escape only as a pair, as UTF-16 has it.
            auto unit = [&](char32_t u) {
                out += "%U";
                for (int shift = 12; shift >= 0; shift -= 4) out += digits[(u >> shift) & 0xF];
            };
            if (cp > 0xFFFF) {
                unit(0xD800 + ((cp - 0x10000) >> 10));
                unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                unit(cp);
            }
        }
    }
    return out;
}

std::string escapedApplication(std::string_view utf8) {
    if (utf8 == "General") return "%General";
    return escapedName(utf8);
}

// A name as the file holds it back to UTF-8: %XX, %UXXXX and "\" for "/".
std::string unescapedName(std::string_view raw) {
    if (raw.find_first_of("%\\") == std::string_view::npos) return std::string(raw);
    std::string out;
    char32_t high = 0;  // the first half of a surrogate pair
    for (std::size_t i = 0; i < raw.size();) {
        if (raw[i] == '\\') {
            out += '/';
            ++i;
            continue;
        }
        if (raw[i] == '%') {
            const bool wide = i + 1 < raw.size() && raw[i + 1] == 'U';
            const std::size_t start = i + (wide ? 2 : 1);
            const std::size_t count = wide ? 4 : 2;
            bool ok = start + count <= raw.size();
            char32_t cp = 0;
            for (std::size_t k = 0; ok && k < count; ++k) {
                ok = isHexDigit(raw[start + k]);
                if (ok) cp = cp * 16 + static_cast<char32_t>(hexValue(raw[start + k]));
            }
            if (ok) {
                i = start + count;
                if (cp >= 0xD800 && cp < 0xDC00) {
                    high = cp;
                    continue;
                }
                if (cp >= 0xDC00 && cp < 0xE000 && high)
                    cp = 0x10000 + ((high - 0xD800) << 10) + (cp - 0xDC00);
                high = 0;
                cp850::appendUtf8(out, cp);
                continue;
            }
        }
        out += raw[i++];
    }
    return out;
}

std::string unescapedApplication(std::string_view raw) {
    if (raw.size() == 8 && raw[0] == '%' && unescapedName(raw.substr(1)) == "General")
        return "General";
    return unescapedName(raw);
}

std::string escapedValue(std::string_view utf8) {
    std::string text;
    // Appended piece by piece: g++ 12 at -O3 sees a false overlap in
    // "..." + std::string.
    if (utf8.find('\0') != std::string_view::npos) {
        text = "@String(";
        text += utf8;
        text += ')';
    } else {
        if (!utf8.empty() && utf8.front() == '@') text = '@';
        text += utf8;
    }

    static const char digits[] = "0123456789abcdef";
    auto hex = [&](std::string& out, unsigned char c) {
        out += "\\x";
        if (c >= 16) out += digits[c >> 4];
        out += digits[c & 0xF];
    };
    std::string out;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (ch == ';' || ch == ',' || ch == '=') needsQuotes = true;
        if (escapeNextIfDigit && isHexDigit(ch)) {
            hex(out, c);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
            case '\0':
                out += "\\0";
                escapeNextIfDigit = true;
                break;
            case '\a':
                out += "\\a";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\v':
                out += "\\v";
                break;
            case '"':
            case '\\':
                out += '\\';
                out += ch;
                break;
            default:
                if (c <= 0x1F) {
                    hex(out, c);
                    escapeNextIfDigit = true;
                } else {
                    out += ch;
                }
        }
    }
    if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' ')))
        out = '"' + out + '"';
    return out;
}

enum class ValueKind { text, list, typed, malformed };

// A value as the file holds it back to its UTF-8 text. Only the forms above
// count: an unknown escape or an open quote spoils the value, several texts
// separated by ',' make a list, and an "@Type(...)" a typed value; none of
// these is a text or a number of this program's.
ValueKind unescapedValue(std::string_view raw, std::string& text) {
    text.clear();
    std::size_t i = 0;
    bool inQuotes = false;
    bool quoted = false;
    bool list = false;
    std::size_t keep = 0;  // trailing blanks after this length are dropped
    auto skipBlanks = [&] {
        while (i < raw.size() && isBlank(raw[i])) ++i;
    };
    auto endItem = [&] {
        if (!quoted)
            while (text.size() > keep && isBlank(text.back())) text.pop_back();
    };
    skipBlanks();
    while (i < raw.size()) {
        const char ch = raw[i];
        if (ch == '\\') {
            if (++i >= raw.size()) return ValueKind::malformed;
            const char e = raw[i++];
            switch (e) {
                case 'a':
                    text += '\a';
                    break;
                case 'b':
                    text += '\b';
                    break;
                case 'f':
                    text += '\f';
                    break;
                case 'n':
                    text += '\n';
                    break;
                case 'r':
                    text += '\r';
                    break;
                case 't':
                    text += '\t';
                    break;
                case 'v':
                    text += '\v';
                    break;
                case '"':
                case '?':
                case '\'':
                case '\\':
                    text += e;
                    break;
                case 'x': {
                    if (i >= raw.size() || !isHexDigit(raw[i])) return ValueKind::malformed;
                    char32_t cp = 0;
                    while (i < raw.size() && isHexDigit(raw[i])) {
                        cp = cp * 16 + static_cast<char32_t>(hexValue(raw[i++]));
                        if (cp > 0x10FFFF) return ValueKind::malformed;
                    }
                    cp850::appendUtf8(text, cp);
                    break;
                }
                default:
                    if (e < '0' || e > '7') return ValueKind::malformed;
                    char32_t cp = static_cast<char32_t>(e - '0');
                    while (i < raw.size() && raw[i] >= '0' && raw[i] <= '7') {
                        cp = cp * 8 + static_cast<char32_t>(raw[i++] - '0');
                        if (cp > 0x10FFFF) return ValueKind::malformed;
                    }
                    cp850::appendUtf8(text, cp);
            }
            keep = text.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                keep = text.size();
            }
        } else if (ch == ',' && !inQuotes) {
            endItem();
            list = true;
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
            keep = 0;
        } else {
            text += ch;
            ++i;
        }
    }
    if (inQuotes) return ValueKind::malformed;
    endItem();
    if (list) return ValueKind::list;
    if (!text.empty() && text.front() == '@') {
        if (text.size() > 1 && text[1] == '@') {
            text.erase(0, 1);
        } else if (text.size() >= 9 && text.compare(0, 8, "@String(") == 0 && text.back() == ')') {
            text = text.substr(8, text.size() - 9);
        } else if (text.back() == ')') {
            return ValueKind::typed;
        }
    }
    return ValueKind::text;
}

// One line of the file: where its "=" is (npos for none) and where a comment
// cuts it, outside quotes; a backslash hides the character after it.
void scanLine(std::string_view line, std::size_t& equals, std::size_t& end) {
    equals = std::string_view::npos;
    end = line.size();
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Most bytes are none of the four that matter.
        if (c != '\\' && c != '"' && c != '=' && c != ';') continue;
        if (c == '\\') {
            ++i;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == '=' && !inQuotes && equals == std::string_view::npos) {
            equals = i;
        } else if (c == ';' && !inQuotes) {
            end = i;
            return;
        }
    }
}

std::vector<Section> parse(std::string_view text) {
    std::vector<Section> sections(1);  // the lines before the first header
    bool spoiled = false;
    std::size_t at = 0;
    while (at < text.size()) {
        // Lines end at LF, CR LF or CR alone.
        const void* lf = std::memchr(text.data() + at, '\n', text.size() - at);
        std::size_t stop = lf ? static_cast<const char*>(lf) - text.data() : text.size();
        if (const void* cr = std::memchr(text.data() + at, '\r', stop - at))
            stop = static_cast<const char*>(cr) - text.data();
        std::string_view line = trimmed(text.substr(at, stop - at));
        at = stop + 1;
        // A byte order mark is ignored wherever a line begins, so that a line
        // that becomes the first of a rewritten file reads the same.
        while (line.substr(0, 3) == "\xEF\xBB\xBF") line = trimmed(line.substr(3));
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            const std::string_view rest =
                close == std::string_view::npos ? "" : trimmed(line.substr(close + 1));
            spoiled = close == std::string_view::npos || !(rest.empty() || rest.front() == ';');
            if (!spoiled)
                sections.push_back(Section{std::string(trimmed(line.substr(1, close - 1))), {}});
            continue;
        }
        if (spoiled) continue;
        std::size_t equals = 0;
        std::size_t end = 0;
        scanLine(line, equals, end);
        if (equals == std::string_view::npos || equals > end) continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        if (key.empty()) continue;
        sections.back().entries.push_back(Entry{
            std::string(key), std::string(trimmed(line.substr(equals + 1, end - equals - 1)))});
    }
    return sections;
}

std::string serialize(const std::vector<Section>& sections) {
    std::string out;
    bool first = true;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const Section& section = sections[s];
        if (section.entries.empty()) continue;
        if (s > 0) {
            if (!first) out += '\n';
            out += '[' + section.name + "]\n";
        }
        first = false;
        for (const Entry& entry : section.entries) out += entry.key + '=' + entry.value + '\n';
    }
    return out;
}

bool sameApplication(const Section& section, std::string_view escaped, std::string_view utf8) {
    if (section.name == escaped) return true;
    return section.name.find_first_of("%\\") != std::string::npos &&
           unescapedApplication(section.name) == utf8;
}

bool sameKey(const Entry& entry, std::string_view escaped, std::string_view utf8) {
    if (entry.key == escaped) return true;
    return entry.key.find_first_of("%\\") != std::string::npos && unescapedName(entry.key) == utf8;
}

const std::string* lookUp(const std::vector<Section>& sections, const std::string& application,
                          const std::string& key) {
    const std::string escapedApp = escapedApplication(application);
    const std::string escapedKey = escapedName(key);
    // The last value of a key counts, as it did when the file was read
    // through QSettings; the part before the first header is no application.
    for (std::size_t s = sections.size(); s-- > 1;) {
        if (!sameApplication(sections[s], escapedApp, application)) continue;
        const std::vector<Entry>& entries = sections[s].entries;
        for (std::size_t e = entries.size(); e-- > 0;)
            if (sameKey(entries[e], escapedKey, key)) return &entries[e].value;
    }
    return nullptr;
}

void apply(std::vector<Section>& sections, const std::string& application, const std::string& key,
           const std::string& value) {
    const std::string escapedApp = escapedApplication(application);
    const std::string escapedKey = escapedName(key);
    Section* last = nullptr;
    for (std::size_t s = sections.size(); s-- > 1;) {
        if (!sameApplication(sections[s], escapedApp, application)) continue;
        if (!last) last = &sections[s];
        std::vector<Entry>& entries = sections[s].entries;
        for (std::size_t e = entries.size(); e-- > 0;)
            if (sameKey(entries[e], escapedKey, key)) {
                entries[e].value = value;
                return;
            }
    }
    if (!last) {
        sections.push_back(Section{escapedApp, {}});
        last = &sections.back();
    }
    last->entries.push_back(Entry{escapedKey, value});
}

// The file's text; false when there is a regular file that cannot be read
// (no access, too large). Anything else under the name reads as no file; the
// writer refuses to replace it.
bool readFile(const IString& fileName, std::string& text) {
    text.clear();
    IFileStream in(fileName, IFileStream::Mode::read, IProfile::kSizeLimit);
    if (in.fail()) return !IFileIdentityOf(fileName).known;
    return in.readString(text, in.bytesLeft());
}

std::string describe(const IString& key, const IString& application) {
    return application.toUtf8() + "/" + key.toUtf8();
}

// A decimal 32-bit integer, sign allowed, nothing else around it.
bool parseInteger(std::string_view text, long& value) {
    const std::string_view t = trimmed(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        negative = t[i] == '-';
        ++i;
    }
    if (i == t.size()) return false;
    long long magnitude = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        magnitude = magnitude * 10 + (t[i] - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1) return false;
    }
    const long long result = negative ? -magnitude : magnitude;
    if (result > INT_MAX || result < INT_MIN) return false;
    value = static_cast<long>(result);
    return true;
}

}  // namespace

IProfile::IProfile(const IString& fileName) : fileName_(fileName) {
    // What cannot be read is missing; commit() reads the file again and
    // refuses to replace one it cannot read.
    try {
        std::string text;
        if (readFile(fileName_, text)) sections_ = parse(text);
    } catch (const std::exception&) {
        sections_.clear();
    }
    if (sections_.empty()) sections_.resize(1);
}

IProfile::~IProfile() {
    if (pending_.empty()) return;
    try {
        commit();
    } catch (const IException&) {
        // Whoever needs to know calls commit() first.
    }
}

const std::string* IProfile::find(const IString& key, const IString& application) const {
    if (key.isEmpty() || application.isEmpty()) return nullptr;
    return IAsLayerException("IProfile::find",
                             [&] { return lookUp(sections_, application.toUtf8(), key.toUtf8()); });
}

bool IProfile::containsKeyName(const IString& key, const IString& application) const {
    return find(key, application) != nullptr;
}

long IProfile::integerWithKey(const IString& key, const IString& application) const {
    const std::string* raw = find(key, application);
    if (!raw) throw IAccessError("profile key missing", describe(key, application));
    return IAsLayerException("IProfile::integerWithKey", [&] {
        std::string text;
        long value = 0;
        if (unescapedValue(*raw, text) != ValueKind::text || !parseInteger(text, value))
            throw IAccessError("profile value is no integer", describe(key, application));
        return value;
    });
}

IString IProfile::elementWithKey(const IString& key, const IString& application) const {
    const std::string* raw = find(key, application);
    if (!raw) throw IAccessError("profile key missing", describe(key, application));
    return IAsLayerException("IProfile::elementWithKey", [&] {
        std::string text;
        if (unescapedValue(*raw, text) != ValueKind::text)
            throw IAccessError("profile value is no text", describe(key, application));
        bool ok = false;
        IString result = IString::fromUtf8(text, &ok);
        if (!ok)
            throw IAccessError("profile text outside the code page", describe(key, application));
        return result;
    });
}

IProfile& IProfile::addOrReplaceElementWithKey(const IString& key, long value,
                                               const IString& application) {
    if (value > INT_MAX || value < INT_MIN)
        throw IAccessError("profile integer out of range", describe(key, application));
    store(key, application, std::to_string(value));
    return *this;
}

IProfile& IProfile::addOrReplaceElementWithKey(const IString& key, const IString& value,
                                               const IString& application) {
    store(key, application, IAsLayerException("IProfile::addOrReplaceElementWithKey", [&] {
              return escapedValue(value.toUtf8());
          }));
    return *this;
}

void IProfile::store(const IString& key, const IString& application, std::string value) {
    if (key.isEmpty() || application.isEmpty())
        throw IAccessError("profile key or application empty", describe(key, application));
    IAsLayerException("IProfile::store", [&] {
        Change change{application.toUtf8(), key.toUtf8(), std::move(value)};
        apply(sections_, change.application, change.key, change.value);
        pending_.push_back(std::move(change));
    });
}

void IProfile::commit() {
    if (pending_.empty()) return;
    const char* location = "IProfile::commit";
    IAsLayerException(location, [&] {
        // The file as it is now: what others wrote since it was read stays.
        std::string text;
        if (!readFile(fileName_, text))
            throw IAccessError("profile cannot be read, so it is not replaced", location);
        std::vector<Section> sections = parse(text);
        for (const Change& change : pending_)
            apply(sections, change.application, change.key, change.value);
        const std::string bytes = serialize(sections);
        // Never more than the reader takes back.
        IFileStream out(fileName_, IFileStream::Mode::write, kSizeLimit);
        if (!out.writeBytes(bytes.data(), bytes.size()))
            throw IAccessError("profile could not be written", location);
        out.commit();
        sections_ = std::move(sections);
        pending_.clear();
    });
}
