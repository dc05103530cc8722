#pragma once

#include <cstdint>

#include "data/dbstream.h"
#include "data/records.h"
#include "data/scrambler.h"
#include "platform/core/iprofile.h"
#include "platform/core/istring.h"

// The table file: the protection record (encrypt, protect, the password
// scrambled with the password key, reserved), then 100 row blocks, each the
// name, twelve months of value, note count and notes (amount, date, remark),
// and the row total. Row names and notes are scrambled with the content key,
// the low byte of the password's checksum when encrypt is exactly 1, else 0.
// Every failure raises an IException.

// The fixed key the password is stored with. Every build that must read the
// same table files uses the same value; the profile may name another one.
constexpr std::uint8_t kDefaultPasswordKey = 0xA5;

// The password key a profile names: "PasswordKey" of application "MainData"
// when it holds a value 1 to 255, else kDefaultPasswordKey. The key is
// optional, so a missing or unusable one gives no notice. The program reads
// it once, with the other settings at start (tablePasswordKey).
std::uint8_t PasswordKeySetting(const IProfile& profile);

// Reads a table file in two steps, so that the password can be asked for
// between them: the constructor opens the file and reads the protection
// record, readRows reads the 100 rows with their notes.
class TableFileReader {
  public:
    // Raises when the file cannot be opened or its protection record is
    // incomplete. A missing file is not created.
    TableFileReader(const IString& fileName, std::uint8_t passwordKey);

    // The protection record as stored, with the password unscrambled.
    const TableProtection& protection() const { return protection_; }

    // Replaces the contents of `rows` and `rowNotes` with the file's 100 rows
    // and their notes, taking every value and total as stored. On a failure
    // it raises and the two lists hold what was read so far, so the caller
    // reads into locals and takes them over only when this returns.
    void readRows(RowList& rows, RowNotesList& rowNotes);

    void close();

    // The file as it was when it was opened, to tell later whether someone
    // changed it.
    const IFileIdentity& identity() const { return stream.identity(); }

  private:
    dbstream stream;
    TableProtection protection_;
    std::uint8_t contentKey = 0;
    StringScrambler scrambler;
};

// The content key of a protection record.
std::uint8_t ContentKey(const TableProtection& protection);

// Writes the table: the first 100 entries of `rows` and `rowNotes`. The file
// is replaced only when every byte is written; on a failure, and for a table
// whose file would pass kFileSizeLimit, it raises and the old file stays as
// it was. The result is the identity of the new file.
IFileIdentity WriteTableFile(const IString& fileName, const TableProtection& protection,
                             const RowList& rows, const RowNotesList& rowNotes,
                             std::uint8_t passwordKey);
