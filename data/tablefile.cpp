#include "data/tablefile.h"

#include <array>

#include "platform/core/iexception.h"
#include "platform/core/ifailurelog.h"

namespace {

// The smallest note on file: three empty texts, each a 4-byte length.
constexpr std::size_t kSmallestNote = 12;

// Key 0 leaves a text as it is; skipping the copy keeps large plain tables fast.
void putText(dbstream& stream, StringScrambler& scrambler, const IString& text, std::uint8_t key) {
    if (key == 0)
        stream << text;
    else
        stream << scrambler.scramble(text, key);
}

void getText(dbstream& stream, StringScrambler& scrambler, IString& text, std::uint8_t key) {
    stream >> text;
    if (key != 0) text = scrambler.scramble(text, key);
}

}  // namespace

std::uint8_t PasswordKeySetting(const IProfile& profile) {
    const IString key("PasswordKey");
    const IString application("MainData");
    try {
        if (profile.containsKeyName(key, application)) {
            const long value = profile.integerWithKey(key, application);
            // 0 would store the password plain; other values are no byte.
            if (value >= 1 && value <= 255) return static_cast<std::uint8_t>(value);
        }
    } catch (const IException& failure) {
        // The key is optional: whatever stands in the way, the default holds.
        ILogFailure("PasswordKey lesen", failure);
    }
    return kDefaultPasswordKey;
}

std::uint8_t ContentKey(const TableProtection& protection) {
    if (protection.encrypt != 1) return 0;
    StringScrambler scrambler;
    return static_cast<std::uint8_t>(scrambler.checksum(protection.password) & 0xFF);
}

TableFileReader::TableFileReader(const IString& fileName, std::uint8_t passwordKey) try
    : stream(fileName.c_str(), dbstream::Mode::read) {
    int encrypt = 0;
    int protect = 0;
    int reserved = 0;
    IString password;
    stream >> encrypt >> protect >> password;
    protection_.encrypt = encrypt;
    protection_.protect = protect;
    protection_.password = scrambler.scramble(password, passwordKey);
    // Derived from the password on file, before anyone is asked for it.
    contentKey = ContentKey(protection_);
    stream >> reserved;
    protection_.reserved = reserved;
} catch (const std::exception&) {
    IRaiseAsLayerException("TableFileReader::TableFileReader");
}

void TableFileReader::readRows(RowList& rows, RowNotesList& rowNotes) {
    IAsLayerException("TableFileReader::readRows", [&] {
        rows.removeAll();
        rowNotes.removeAll();
        const IString none;
        // Each month's list gets exactly the room its count asks for, rather
        // than the usual hint of 100: a large year has over a thousand cells.
        const std::array<NoteList, 12> unreserved{
            NoteList(0), NoteList(0), NoteList(0), NoteList(0), NoteList(0), NoteList(0),
            NoteList(0), NoteList(0), NoteList(0), NoteList(0), NoteList(0), NoteList(0)};
        for (int r = 1; r <= kTableRows; ++r) {
            IString name;
            getText(stream, scrambler, name, contentKey);
            std::array<float, 12> months{};
            MonthNotes notes(unreserved);
            for (int m = 0; m < 12; ++m) {
                int count = 0;
                stream >> months[static_cast<std::size_t>(m)] >> count;
                if (count <= 0) continue;
                // A count the rest of the file cannot hold is a broken file;
                // refuse it before reserving room for it.
                if (static_cast<std::size_t>(count) > stream.bytesLeft() / kSmallestNote)
                    throw IInvalidRequest("note count exceeds the file",
                                          "TableFileReader::readRows");
                NoteList& list = notes.month[static_cast<std::size_t>(m)];
                list = NoteList(static_cast<std::size_t>(count));
                for (int k = 0; k < count; ++k) {
                    NoteRecord note(none, none, none);
                    getText(stream, scrambler, note.amount, contentKey);
                    getText(stream, scrambler, note.date, contentKey);
                    getText(stream, scrambler, note.remark, contentKey);
                    list.addAsLast(std::move(note));
                }
            }
            float total = 0.0f;
            stream >> total;
            rows.addAsLast(RowRecord(name, months, total));
            rowNotes.addAsLast(std::move(notes));
        }
    });
}

void TableFileReader::close() {
    stream.close();
}

IFileIdentity WriteTableFile(const IString& fileName, const TableProtection& protection,
                             const RowList& rows, const RowNotesList& rowNotes,
                             std::uint8_t passwordKey) {
    return IAsLayerException("WriteTableFile", [&] {
        dbstream stream(fileName.c_str(), dbstream::Mode::write);
        StringScrambler scrambler;
        const std::uint8_t contentKey = ContentKey(protection);
        stream << int(protection.encrypt) << int(protection.protect)
               << scrambler.scramble(protection.password, passwordKey) << int(protection.reserved);
        for (int r = 1; r <= kTableRows; ++r) {
            const RowRecord& row = rows.elementAtPosition(static_cast<std::size_t>(r));
            const MonthNotes& notes = rowNotes.elementAtPosition(static_cast<std::size_t>(r));
            putText(stream, scrambler, row.name, contentKey);
            for (int m = 1; m <= 12; ++m) {
                const NoteList& list = notes.monthAt(m);
                stream << row.monthAt(m) << static_cast<int>(list.numberOfElements());
                for (const NoteRecord& note : list) {
                    putText(stream, scrambler, note.amount, contentKey);
                    putText(stream, scrambler, note.date, contentKey);
                    putText(stream, scrambler, note.remark, contentKey);
                }
            }
            stream << row.total;
        }
        stream.close();
        return stream.identity();
    });
}
