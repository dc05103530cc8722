#include "data/tablefile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/datastore.h"
#include "platform/core/iexception.h"
#include "tests/data/allocation_probe.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// Differs from kDefaultPasswordKey, so code that ignored its key argument would not match the
// hand-made bytes.
constexpr std::uint8_t kKey = 0x10;  // password key of the hand-made files

// Low byte first whatever the host's own order: 0x12345678 gives 78 56 34 12. The last shift needs
// no mask, since only eight bits are left.
std::string le32(std::uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}
// memcpy takes the bits without reading a float through an integer pointer, which the language
// leaves undefined. 1.0f has the bits 0x3F800000 and gives 00 00 80 3F.
std::string f32(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return le32(bits);
}
// A text is its byte count and then the bytes, without a terminator, so "Xy" takes 4 + 2 = 6
// bytes. A literal passed here ends at its first zero byte.
std::string text(const std::string& bytes) {
    return le32(std::uint32_t(bytes.size())) + bytes;
}
// An empty row block: name "", twelve months of 0.0 and no notes, total 0.0.
std::string emptyRow() {
    // The name's length takes 4 bytes, each month 8 (value and note count) and the total 4: 4 + 12
    // * 8 + 4 = 104.
    return std::string(104, '\0');
}

// A protected, scrambled table put together byte by byte: password "ab",
// row 1 "Xy" with one note in January whose remark scrambles to a zero byte.
std::string handMadeProtectedTable() {
    // Password "ab" with key 0x10: 'a' ^ 0x11, 'b' ^ 0x12.
    std::string f = le32(1) + le32(1) + text("\x70\x70") + le32(0x12345678);
    // Content key: checksum("ab") = 2 * 97 + 98 = 292, low byte 0x24.
    // "Xy": 'X' ^ 0x25, 'y' ^ 0x26.
    f += text("\x7D\x5F");
    // Values, note counts and text lengths stay plain; scrambling touches only the bytes of texts.
    f += f32(1.0f) + le32(1);
    // The position starts again at 1 in each text, so the first byte here meets the same 0x25 as
    // the 'X' of the name.
    f += text("\x14\x08\x12");  // "1.5": '1' ^ 0x25, '.' ^ 0x26, '5' ^ 0x27
    f += text("");
    // The explicit length keeps the zero byte. Written as a literal, the text would come out
    // empty, with length 0 instead of 1.
    f += text(std::string(1, '\0'));  // "%" ^ 0x25
    for (int m = 2; m <= 12; ++m) f += f32(0.0f) + le32(0);
    f += f32(1.0f);
    // Empty rows hold no text bytes, so they look the same in a scrambled file as in a plain one.
    for (int r = 2; r <= 100; ++r) f += emptyRow();
    return f;
}

// A full table: every row named, amounts in every month, notes whose texts
// hold code page bytes, zero bytes and line breaks.
void fillTable(RowList& rows, RowNotesList& rowNotes, int notesPerCell) {
    // Must come first: the loop replaces rows by position and adds none, so the lists need their
    // 100 elements beforehand.
    MakeEmptyTable(rows, rowNotes);
    for (int r = 1; r <= 100; ++r) {
        std::array<float, 12> months{};
        MonthNotes notes;
        for (int m = 1; m <= 12; ++m) {
            months[m - 1] = float(r) * 1.25f - float(m);
            // Counts run from 0 to notesPerCell, which mixes empty and filled cells. With
            // notesPerCell 4, row 1 gets 2 % 5 = 2 notes in January and 5 % 5 = 0 in April.
            const int count = (r + m) % (notesPerCell + 1);
            for (int k = 0; k < count; ++k) {
                // The length 2 keeps the zero byte and the 0xFF behind it; without it the literal
                // would end at once and add nothing.
                const std::string remark =
                    "Einkauf M\x84rz\r\nZeile " + std::to_string(k) + std::string("\0\xFF", 2);
                notes.monthAt(m).addAsLast(NoteRecord(IString(std::to_string(r * m + k) + ".50"),
                                                      "01.03.1997", IString(remark)));
            }
        }
        // The total deliberately disagrees with the months, whose sum is 15r - 78. Row 1 adds up
        // to -63 but stores 7, so a load that recomputed totals would be noticed.
        rows.replaceAtPosition(
            r, RowRecord(IString("Zeile \x81 " + std::to_string(r)), months, float(r) * 7.0f));
        rowNotes.replaceAtPosition(r, notes);
    }
}

}  // namespace

// Adds a complete load to the temporary folder fixture. Tests that expect a failure, or that look
// at the header alone, use TableFileReader directly.
class TableFileTest : public TempDirTest {
  protected:
    // The constructor has already taken the header, so protection() is valid before readRows. No
    // password is passed in: the reader uses the one stored in the file, unscrambled with
    // passwordKey.
    void read(const char* name, TableProtection& protection, RowList& rows, RowNotesList& notes,
              std::uint8_t passwordKey = kKey) {
        TableFileReader reader(name, passwordKey);
        protection = reader.protection();
        reader.readRows(rows, notes);
        reader.close();
    }
};

TEST_F(TableFileTest, EmptyTableWithoutPasswordIsAllZeroBytes) {
    RowList rows;
    RowNotesList notes;
    MakeEmptyTable(rows, notes);
    WriteTableFile("NONAME.TAB", TableProtection(), rows, notes, kDefaultPasswordKey);
    // 16 bytes of header and 100 rows of 104 bytes. The key leaves no trace here, because an empty
    // password has no bytes to scramble.
    EXPECT_EQ(readFile("NONAME.TAB"), std::string(10416, '\0'));

    TableProtection protection;
    RowList back;
    RowNotesList backNotes;
    read("NONAME.TAB", protection, back, backNotes);
    EXPECT_EQ(protection, TableProtection());
    EXPECT_EQ(back, rows);
    EXPECT_EQ(backNotes, notes);
}

TEST_F(TableFileTest, ProtectedScrambledTableMatchesTheHandMadeBytes) {
    RowList rows;
    RowNotesList notes;
    MakeEmptyTable(rows, notes);
    std::array<float, 12> months{};
    months[0] = 1.0f;
    rows.replaceAtPosition(1, RowRecord("Xy", months, 1.0f));
    MonthNotes first;
    first.month1().addAsLast(NoteRecord("1.5", "", "%"));
    notes.replaceAtPosition(1, first);
    TableProtection protection;
    protection.encrypt = 1;
    protection.protect = 1;
    protection.password = "ab";
    // Four different bytes, so that a swapped or dropped one shows up in the comparison.
    protection.reserved = 0x12345678;

    // Both directions are compared with the hand-made table. A mistake shared by writer and
    // reader, such as counting positions from 0, would survive a plain round trip but not this.
    WriteTableFile("t.tab", protection, rows, notes, kKey);
    EXPECT_EQ(readFile("t.tab"), handMadeProtectedTable());

    TableFileReader reader("t.tab", kKey);
    EXPECT_EQ(reader.protection(), protection);
    RowList back;
    RowNotesList backNotes;
    reader.readRows(back, backNotes);
    reader.close();
    EXPECT_EQ(back, rows);
    EXPECT_EQ(backNotes, notes);
    // This remark is a single zero byte in the file, so a reader that treated zero as the end of a
    // text would lose it.
    EXPECT_EQ(backNotes.elementAtPosition(1).monthAt(1).firstElement().remark, IString("%"));
}

TEST_F(TableFileTest, PasswordKeyIsFixed) {
    // Tables written by earlier builds must stay readable: the password "ab"
    // is stored as 'a' ^ (0xA5 + 1), 'b' ^ (0xA5 + 2).
    EXPECT_EQ(kDefaultPasswordKey, 0xA5);
    // encrypt stays 0 in this test: the password is scrambled in the header even when the row
    // texts are not.
    RowList rows;
    RowNotesList notes;
    MakeEmptyTable(rows, notes);
    TableProtection protection;
    protection.protect = 1;
    protection.password = "ab";
    WriteTableFile("t.tab", protection, rows, notes, kDefaultPasswordKey);
    // Two flags, the length and two password bytes make 4 + 4 + 4 + 2 = 14. 0x61 ^ 0xA6 = 0xC7 and
    // 0x62 ^ 0xA7 = 0xC5.
    EXPECT_EQ(readFile("t.tab").substr(0, 14), le32(0) + le32(1) + text("\xC7\xC5"));
}

TEST_F(TableFileTest, PasswordKeySettingIsOptional) {
    struct Case {
        const char* profile;  // nullptr: no KELBA3.INI at all
        std::uint8_t key;
    };
    // Only numbers from 1 to 255 under [MainData] count. Others must fall back to the default and
    // not wrap: cut to one byte, 256 would become 0 and -3 would become 253.
    const Case cases[] = {
        {nullptr, kDefaultPasswordKey},
        {"[MainData]\nTabellenName=NONAME.TAB\n", kDefaultPasswordKey},
        {"[MainData]\nPasswordKey=77\n", 77},
        {"[MainData]\nPasswordKey=255\n", 255},
        {"[MainData]\nPasswordKey=0\n", kDefaultPasswordKey},
        {"[MainData]\nPasswordKey=256\n", kDefaultPasswordKey},
        {"[MainData]\nPasswordKey=-3\n", kDefaultPasswordKey},
        {"[MainData]\nPasswordKey=abc\n", kDefaultPasswordKey},
        {"[SetupData]\nPasswordKey=77\n", kDefaultPasswordKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile ? c.profile : "no profile");
        // Without this, the profile of an earlier case could still be there when a case expects
        // none.
        fs::remove("KELBA3.INI");
        if (c.profile) writeFile("KELBA3.INI", c.profile);
        const IProfile profile("KELBA3.INI");
        EXPECT_EQ(PasswordKeySetting(profile), c.key);
    }
    // Asking for the setting must not create a profile where there was none.
    fs::remove("KELBA3.INI");
    PasswordKeySetting(IProfile("KELBA3.INI"));
    EXPECT_FALSE(fs::exists("KELBA3.INI"));
}

TEST_F(TableFileTest, FullTablesSurviveARoundTrip) {
    struct Case {
        const char* what;
        int encrypt, protect;
        std::string password;
    };
    // Scrambling depends on encrypt being exactly 1; protect has no say in it. An empty password
    // has checksum 0 but still scrambles, because the position is added: the first byte of each
    // text is xored with 1.
    const Case cases[] = {
        {"plain", 0, 0, ""},
        {"protected and scrambled", 1, 1, "geheim"},
        {"scrambled only", 1, 0, "x"},
        {"protected only", 0, 1, "pw"},
        {"scrambled with an empty password", 1, 0, ""},
        {"encrypt other than 1 stores plain", 2, 0, "pw"},
        // Its checksum passes 2^31: the key must still be its low byte.
        {"scrambled with a password of nine million bytes", 1, 1, std::string(9'000'000, '\xFF')},
    };
    RowList rows;
    RowNotesList notes;
    fillTable(rows, notes, 4);
    // The last password sums to 255 * 9,000,000 = 2,295,000,000, past 2^31 = 2,147,483,648. The
    // low byte of that sum, and so the content key, is 0xC0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableProtection protection;
        protection.encrypt = c.encrypt;
        protection.protect = c.protect;
        protection.password = IString(c.password);
        // Negative, so the sign has to survive the four stored bytes too.
        protection.reserved = -7;
        WriteTableFile("year.tab", protection, rows, notes, kKey);

        // Plain texts can be found in the file exactly when they are not scrambled.
        const bool plain = readFile("year.tab").find("Zeile \x81 42") != std::string::npos;
        EXPECT_EQ(plain, c.encrypt != 1);

        TableProtection backProtection;
        RowList back;
        RowNotesList backNotes;
        read("year.tab", backProtection, back, backNotes);
        EXPECT_EQ(backProtection, protection);
        EXPECT_EQ(back, rows);
        EXPECT_EQ(backNotes, notes);
    }
}

TEST_F(TableFileTest, ValuesAndTotalsAreTakenAsStored) {
    RowList rows;
    RowNotesList notes;
    MakeEmptyTable(rows, notes);
    // The months add up to 78 here and to 108 in row 100, yet -1 and 3 must come back. Neither a
    // total that disagrees nor an empty name may make the reader correct or skip a row.
    rows.replaceAtPosition(5, RowRecord("Strom", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, -1.0f));
    rows.replaceAtPosition(100, RowRecord("", {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 3.0f));
    WriteTableFile("t.tab", TableProtection(), rows, notes, kKey);
    TableProtection protection;
    RowList back;
    RowNotesList backNotes;
    read("t.tab", protection, back, backNotes);
    EXPECT_EQ(back.elementAtPosition(5).total, -1.0f);
    EXPECT_EQ(back.elementAtPosition(100).total, 3.0f);
    EXPECT_EQ(back.elementAtPosition(100).monthAt(7), 9.0f);
}

TEST_F(TableFileTest, NoteCountsOfZeroOrLessReadNoNotes) {
    std::string f = le32(0) + le32(0) + text("") + le32(0);
    f += text("Miete");
    // -5 is stored as FB FF FF FF and has to be taken as signed. No note bytes follow it, so a
    // reader that consumed any would misplace March and everything behind it.
    for (int m = 1; m <= 12; ++m) f += f32(float(m)) + le32(m == 2 ? std::uint32_t(-5) : 0);
    f += f32(78.0f);
    for (int r = 2; r <= 100; ++r) f += emptyRow();
    f += "trailing bytes are never read";
    writeFile("t.tab", f);
    TableProtection protection;
    RowList rows;
    RowNotesList notes;
    read("t.tab", protection, rows, notes);
    ASSERT_EQ(rows.numberOfElements(), 100u);
    EXPECT_EQ(rows.firstElement(), RowRecord("Miete", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 78));
    EXPECT_EQ(notes.firstElement(), MonthNotes());
}

TEST_F(TableFileTest, ScrambledButUnprotectedFileUnscramblesWithoutAPassword) {
    std::string f = handMadeProtectedTable();
    // Offset 4 is the low byte of protect, which held 1; its other three bytes are zero already.
    f[4] = 0;  // protect 0, encrypt still 1
    writeFile("t.tab", f);
    TableProtection protection;
    RowList rows;
    RowNotesList notes;
    read("t.tab", protection, rows, notes);
    EXPECT_EQ(protection.protect, 0);
    // The password is still in the header and still yields the content key, which is why the name
    // below comes out readable.
    EXPECT_EQ(protection.password, IString("ab"));
    EXPECT_EQ(rows.firstElement().name, IString("Xy"));
}

TEST_F(TableFileTest, EveryTruncationRaises) {
    const std::string whole = handMadeProtectedTable();
    // The last four bytes are the total of row 100, so even a file one byte short lacks something
    // the reader needs. The full length of 10436 bytes is left out, as it loads.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        writeFile("cut.tab", whole.substr(0, length));
        RowList rows;
        RowNotesList notes;
        bool raised = false;
        // A cut within the first 18 bytes breaks the header and raises in the constructor, a later
        // one in readRows, so both belong inside the try.
        try {
            TableFileReader reader("cut.tab", kKey);
            reader.readRows(rows, notes);
            reader.close();
        } catch (const IException&) {
            raised = true;
        }
        ASSERT_TRUE(raised) << "length " << length;
    }
}

TEST_F(TableFileTest, HostileLengthsAndCountsRaiseWithoutAllocating) {
    struct Case {
        const char* what;
        std::string file;
    };
    const std::string header = le32(0) + le32(0) + text("") + le32(0);
    // Ends after January's value, so the next four bytes appended are read as January's note
    // count.
    const std::string row1Start = header + text("Miete") + f32(1.0f);
    // A note takes at least 12 bytes, three empty texts of 4 each. Twenty notes need 240 and the
    // file has 239 left, so the count alone shows that they cannot fit.
    const Case cases[] = {
        {"password length", le32(0) + le32(0) + le32(0x7FFFFFFF) + "abc"},
        {"negative password length", le32(0) + le32(0) + le32(0x80000000) + "abc"},
        {"row name length", header + le32(0x7FFFFFF0) + std::string(64, 'x')},
        {"note count", row1Start + le32(0x7FFFFFFF) + std::string(200, '\0')},
        {"note count just too large", row1Start + le32(20) + std::string(12 * 20 - 1, '\0')},
        {"note text length", row1Start + le32(1) + le32(0x40000000) + std::string(64, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("bad.tab", c.file);
        RowList rows;
        RowNotesList notes;
        // Created after the file is written, so that its figures cover the load and not the
        // preparation.
        AllocationProbe probe;
        EXPECT_THROW(
            {
                TableFileReader reader("bad.tab", kKey);
                reader.readRows(rows, notes);
            },
            IException);
        // Only the ordinary room of one row's note lists, never the bogus size.
        EXPECT_LT(probe.largest(), 64u * 1024);
    }
}

// Files as someone might send them: sparse, so their size costs no disk.
TEST_F(TableFileTest, FilesAboveTheSizeLimitAreRefusedBeforeAnythingIsRead) {
    struct Case {
        const char* what;
        std::string head;
        std::uint64_t size;
    };
    // With a size of 16 + 0x7FFFFFFF this password fits its file exactly: 12 bytes stand before it
    // and 4 after. Comparing the length with the file would find nothing wrong, so the size itself
    // has to be refused.
    const std::string scrambledHuge = le32(1) + le32(0) + le32(0x7FFFFFFF);
    const Case cases[] = {
        // Read whole, its password of 2 GB ran the checksum out of range.
        {"scrambled, password of 2 GB", scrambledHuge, 16 + std::uint64_t(0x7FFFFFFF)},
        {"plain, password of 2 GB", le32(0) + le32(0) + le32(0x7FFFFFFF),
         16 + std::uint64_t(0x7FFFFFFF)},
        {"zeros, 2 GB", "", std::uint64_t(2) << 30},
        {"one byte above the limit", "", kFileSizeLimit + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove("huge.tab");
        writeFile("huge.tab", c.head);
        fs::resize_file("huge.tab", c.size);
        RowList rows;
        RowNotesList notes;
        AllocationProbe probe;
        EXPECT_THROW(
            {
                TableFileReader reader("huge.tab", kKey);
                reader.readRows(rows, notes);
            },
            IException);
        EXPECT_LT(probe.peak(), 64u * 1024);
        EXPECT_EQ(fs::file_size("huge.tab"), c.size);
    }

    // A table padded to the limit itself is still read: bytes after the last
    // row are never looked at.
    RowList rows;
    // The limit is inclusive: kFileSizeLimit loads, one byte more does not.
    RowNotesList notes;
    fillTable(rows, notes, 2);
    WriteTableFile("full.tab", TableProtection(), rows, notes, kKey);
    fs::resize_file("full.tab", kFileSizeLimit);
    TableProtection protection;
    RowList back;
    RowNotesList backNotes;
    read("full.tab", protection, back, backNotes);
    EXPECT_EQ(back, rows);
    EXPECT_EQ(backNotes, notes);
}

// A load holds the table it builds and a small buffer, never the file; the
// table itself is the records' cost: a note takes its three texts, about
// eight times the 12 bytes of a note whose texts are empty.
TEST_F(TableFileTest, ALoadHoldsNoCopyOfTheFile) {
    struct Case {
        const char* what;
        NoteRecord note;
        double tableAtMost;  // memory of the loaded table per byte of file
    };
    // In the file a typed note takes 12 + 7 + 10 + 18 = 47 bytes and an empty one 12. The factors
    // therefore allow about 164 bytes of memory for the first and 102 for the second.
    const Case cases[] = {
        {"notes as people type them", NoteRecord("-123.45", "01.03.1997", "Einkauf Supermarkt"),
         3.5},
        {"empty notes", NoteRecord("", "", ""), 8.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // These lists live in a block of their own, so they are gone before the probe starts.
            RowList rows;
            RowNotesList notes;
            MakeEmptyTable(rows, notes);
            for (int r = 1; r <= kCategoryRows; ++r) {
                MonthNotes cell;
                for (int m = 1; m <= 12; ++m)
                    for (int k = 0; k < 80; ++k) cell.monthAt(m).addAsLast(c.note);
                notes.replaceAtPosition(static_cast<std::size_t>(r), cell);
            }
            WriteTableFile("year.tab", TableProtection(), rows, notes, kKey);
        }
        const double size = static_cast<double>(fs::file_size("year.tab"));
        AllocationProbe probe;
        RowList rows;
        RowNotesList notes;
        {
            // The reader goes out of scope before current() is asked, which leaves the two lists
            // as the only memory counted as the table.
            TableFileReader reader("year.tab", kKey);
            reader.readRows(rows, notes);
            reader.close();
        }
        const double table = static_cast<double>(probe.current());
        // What the load needed at its peak on top of the finished table. A copy of the whole file
        // would make this at least size, eight times what is allowed.
        const double beyond = static_cast<double>(probe.peak()) - table;
        EXPECT_LT(beyond, size / 8) << "peak " << probe.peak() << " for " << size << " bytes";
        EXPECT_LT(table, size * c.tableAtMost);
    }
}

// Memory that runs out, or a standard container that refuses a size, at any
// allocation of a load or a save: the caller sees the layer's exception only,
// and so takes its road of the format notice.
TEST_F(TableFileTest, EveryFailureOnTheWayIsTheLayersException) {
    // A name too long to be held in place needs memory of its own.
    const IString name("the-table-of-the-household.tab");
    writeFile(name.bytes(), handMadeProtectedTable());
    RowList table;
    RowNotesList tableNotes;
    fillTable(table, tableNotes, 1);
    TableProtection protection;
    protection.encrypt = 1;
    protection.password = "geheim";
    // Each step builds its own reader and lists, so it can be repeated from the start. The load
    // runs through all its failures before the save first replaces the file.
    const std::function<void()> steps[] = {
        [&] {
            TableFileReader reader(name, kKey);
            RowList rows;
            RowNotesList notes;
            reader.readRows(rows, notes);
            reader.close();
        },
        [&] { WriteTableFile(name, protection, table, tableNotes, kKey); },
    };
    for (const auto& step : steps) {
        std::size_t total = 0;
        {
            // A first run without failures counts the allocations; the loops below then let each
            // one fail in turn, once for each kind.
            AllocationProbe probe;
            step();
            total = probe.allocations();
        }
        ASSERT_GT(total, 0u);
        for (auto kind :
             {AllocationProbe::Failure::badAlloc, AllocationProbe::Failure::lengthError})
            for (std::size_t i = 0; i < total; ++i) {
                SCOPED_TRACE(i);
                AllocationProbe probe;
                probe.failAt(i, kind);
                bool raised = false;
                // Only IException is caught. A std::bad_alloc or std::length_error that got
                // through would leave the test body and fail it.
                try {
                    step();
                } catch (const IException&) {
                    raised = true;
                }
                // A failure that came must stop the step; one that did not
                // come means the step needed fewer allocations this time.
                EXPECT_EQ(raised, probe.failed());
            }
    }
}

TEST_F(TableFileTest, ReadingAMissingFileRaisesAndCreatesNothing) {
    EXPECT_THROW(TableFileReader("missing.tab", kKey), IException);
    // Opening for reading must not leave an empty file behind.
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(TableFileTest, FailedSaveRaisesAndKeepsTheOldFile) {
    RowList rows;
    RowNotesList notes;
    fillTable(rows, notes, 3);
    const std::string old = "the previous table";
    writeFile("t.tab", old);
    fs::create_directory("folder.tab");

    {
        SCOPED_TRACE("disk full in the middle of the file");
        FileSizeLimit limit(4096);
        EXPECT_THROW(WriteTableFile("t.tab", TableProtection(), rows, notes, kKey), IException);
    }
    {
        SCOPED_TRACE("fewer than 100 rows");
        RowList short_rows = rows;
        short_rows.removeAtPosition(100);
        EXPECT_THROW(WriteTableFile("t.tab", TableProtection(), short_rows, notes, kKey),
                     IException);
    }
    EXPECT_EQ(readFile("t.tab"), old);
    EXPECT_THROW(WriteTableFile("nofolder/t.tab", TableProtection(), rows, notes, kKey),
                 IException);
    EXPECT_THROW(WriteTableFile("folder.tab", TableProtection(), rows, notes, kKey), IException);
    if (geteuid() != 0) {
        SCOPED_TRACE("folder not writable");
        fs::create_directory("ro");
        writeFile("ro/t.tab", old);
        fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_THROW(WriteTableFile("ro/t.tab", TableProtection(), rows, notes, kKey), IException);
        fs::permissions("ro", fs::perms::owner_all);
        EXPECT_EQ(readFile("ro/t.tab"), old);
        fs::remove_all("ro");
    }
    // No temporary file is left behind.
    EXPECT_EQ(filesIn(dir_), (std::vector<std::string>{"folder.tab", "t.tab"}));
    EXPECT_TRUE(fs::is_empty("folder.tab"));
}

TEST_F(TableFileTest, SaveReplacesALongerFileCompletely) {
    RowList rows;
    RowNotesList notes;
    fillTable(rows, notes, 2);
    WriteTableFile("t.tab", TableProtection(), rows, notes, kKey);
    MakeEmptyTable(rows, notes);
    WriteTableFile("t.tab", TableProtection(), rows, notes, kKey);
    // The exact length matters: bytes of the longer table left at the end would not disturb a
    // load, which stops after row 100.
    EXPECT_EQ(readFile("t.tab"), std::string(10416, '\0'));
}

TEST_F(TableFileTest, ReadRowsReplacesWhatTheListsHeld) {
    RowList rows;
    RowNotesList notes;
    MakeEmptyTable(rows, notes);
    WriteTableFile("t.tab", TableProtection(), rows, notes, kKey);
    RowList target;
    RowNotesList targetNotes;
    // The lists start with named rows and notes, so anything readRows added to or left in them
    // would show.
    fillTable(target, targetNotes, 1);
    TableFileReader reader("t.tab", kKey);
    reader.readRows(target, targetNotes);
    EXPECT_EQ(target, rows);
    EXPECT_EQ(targetNotes, notes);
}

// A save is held to the limit a load is: a table whose file would pass it
// is refused before anything is written, so the old file stays, and one that
// just fits is written and read back whole.
TEST_F(TableFileTest, ASaveThatWouldPassTheSizeLimitIsRefusedBeforeAnythingIsWritten) {
    // An empty table of 10,416 bytes, plus one note of three texts: two empty,
    // one remark that takes the file to the limit, or one byte past it.
    const std::size_t emptyTable = 10416;
    const std::size_t noteFrame = 12;
    for (std::size_t extra : {std::size_t(0), std::size_t(1), std::size_t(1000)}) {
        SCOPED_TRACE(extra);
        RowList rows;
        RowNotesList notes;
        MakeEmptyTable(rows, notes);
        MonthNotes cell;
        cell.monthAt(1).addAsLast(NoteRecord(
            "", "", IString(std::string(kFileSizeLimit - emptyTable - noteFrame + extra, 'n'))));
        notes.replaceAtPosition(1, cell);
        writeFile("t.tab", "the previous table");
        if (extra == 0) {
            WriteTableFile("t.tab", TableProtection(), rows, notes, kKey);
            EXPECT_EQ(fs::file_size("t.tab"), kFileSizeLimit);
            TableProtection protection;
            RowList back;
            RowNotesList backNotes;
            read("t.tab", protection, back, backNotes);
            EXPECT_EQ(backNotes, notes);
        } else {
            EXPECT_THROW(WriteTableFile("t.tab", TableProtection(), rows, notes, kKey), IException);
            EXPECT_EQ(readFile("t.tab"), "the previous table");
        }
        EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"t.tab"});
    }
}
