// The table file operations of the main window, driven as a user would:
// F2, F3, Alt+F2, the file commands, the file dialog and the password prompt.

#include <sys/stat.h>

#include <QLineEdit>
#include <QListWidget>
#include <fstream>

#include "data/datastore.h"
#include "data/dbstream.h"
#include "resources/ids.h"
#include "tests/support/fifoguard.h"
#include "tests/support/filesizelimit.h"
#include "tests/ui/tablefixture.h"

namespace fs = std::filesystem;
using tabletest::HandTable;
using tabletest::sampleTable;

namespace {

// Expected wording of the message boxes that the tests script in advance; they are kept here
// because several tests wait for the same notice.
const char* const kFormatError = "Fehler im Dateiformat oder Dateizugriff nicht möglich !";
const char* const kSaveError = "Fehler beim speichern der Tabelle.";
const char* const kRefused = "Password Fehler. Tabelle wurde nicht geladen !";
const char* const kWrongAgain = "Es wurde ein falsches Passwort eingegeben. Abfrage wiederholen ?";
const char* const kMustEnter =
    "Zum laden der Tabelle muss ein Password eingegeben werden. Password eingeben ?";

// Takes the key first and the application second, and opens KELBA3.INI relative to the current
// directory, so it reads the settings next to the test's tables. A new profile object per call
// avoids holding one across a save.
std::string profileText(const char* key, const char* application) {
    IProfile profile("KELBA3.INI");
    return profile.elementWithKey(key, application).toUtf8();
}

// Empty means 100 rows and 100 note entries that each equal a default-constructed one. A table
// with no rows at all does not count as empty, and a leftover total or note in a single row is
// enough to fail.
bool isEmptyTable() {
    if (rows.numberOfElements() != 100 || rowNotes.numberOfElements() != 100) return false;
    for (const RowRecord& r : rows)
        if (!(r == RowRecord())) return false;
    // The notes live in a list of their own beside the rows, so a load that cleared the rows but
    // not the notes is caught here.
    for (const MonthNotes& n : rowNotes)
        if (!(n == MonthNotes())) return false;
    return true;
}

// Nothing but the table, the profile and the template file in the folder: a
// failed save leaves no temporary file behind.
void expectNoTemporaryLeftBeside(const std::string& table) {
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_TRUE(entry.path().filename() == table || entry.path().filename() == "KELBA3.INI" ||
                    entry.path().filename() == "KELBA3.TPL")
            << "left behind: " << entry.path();
}

}  // namespace

// Modal dialogs block the key press or command that opens them. Tests therefore queue their
// answers on the script first, then trigger the action, then call finish() before checking results
// or starting a second script.
class TableFileTest : public MainWindowTest {
  protected:
    // F3 and the open dialog answered with `file`.
    void SetUp() override {
        // The base has to run first: it sets up the application that the script depends on.
        MainWindowTest::SetUp();
        scriptHolder = std::make_unique<ModalScript>();
        script = scriptHolder.get();
    }
    void TearDown() override {
        // The script goes before the base takes down what its SetUp built, the reverse of the
        // order of creation.
        scriptHolder.reset();
        MainWindowTest::TearDown();
    }
    // Queues the answer before pressing F3, since the key press does not return until the dialog
    // is answered. An empty name stands for Cancel. finish() is left to the caller, who may have
    // more steps to queue.
    void openWithF3(const std::string& file) {
        script->fileDialog("", file);
        key(Qt::Key_F3);
    }
    // Made once the application exists; a test that starts a second script
    // finishes this one first.
    std::unique_ptr<ModalScript> scriptHolder;
    // Borrowed from scriptHolder for shorter calls; it dangles once TearDown has reset the holder.
    ModalScript* script = nullptr;
};

TEST_F(TableFileTest, SavingANewEmptyTableWritesTenThousandZeroBytes) {
    start();
    EXPECT_EQ(title(), titleFor("NONAME.TAB", false));
    key(Qt::Key_F9);  // recompute marks the table modified
    EXPECT_EQ(title(), titleFor("NONAME.TAB", true));

    key(Qt::Key_F2);

    const std::string bytes = readFile("NONAME.TAB");
    // The size follows from the layout: a 16-byte header plus 100 rows of 104 bytes. A row without
    // texts or notes takes 4 bytes for the name's length, 12 times 8 for a month's value and note
    // count, and 4 for the total, so 16 + 10400 = 10416.
    EXPECT_EQ(bytes, std::string(10416, '\0'));
    EXPECT_EQ(tableModified, 0);
    EXPECT_EQ(title(), titleFor("NONAME.TAB", false));
    // Saving also records the table's name in the profile, which is where the next start finds it.
    EXPECT_EQ(profileText("TabellenName", "MainData"), "NONAME.TAB");
}

// A file put together from the byte layout loads as stored (nothing is
// recomputed) and a save writes it back byte for byte, scrambled or not.
struct RoundTrip {
    const char* name;
    // Independent flags: protect decides whether loading asks for the password, encrypt whether
    // the content is scrambled. The cases below cover all four combinations.
    int encrypt, protect;
    const char* password;  // UTF-8, as typed
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failing case would be printed as raw bytes.
inline void PrintTo(const RoundTrip& c, std::ostream* out) {
    *out << c.name;
}

class TableRoundTripTest : public TableFileTest, public ::testing::WithParamInterface<RoundTrip> {};

// Writes the file before the start, loads it with F3, compares memory, grid and menus with the
// known content, then saves with F2 and compares the bytes on disk.
TEST_P(TableRoundTripTest, HandBuiltFileLoadsAsStoredAndSavesBackTheSameBytes) {
    const RoundTrip& c = GetParam();
    HandTable table = sampleTable();
    table.encrypt = c.encrypt;
    table.protect = c.protect;
    // The case holds the password in UTF-8, but the file stores the bytes IString uses internally.
    // The umlaut in \"G3häim\" makes the difference visible.
    table.password = IString::fromUtf8(c.password).bytes();
    // A value other than zero, with four different bytes, shows that the field survives load and
    // save; a zero would hide a field that was dropped or written in the wrong byte order.
    table.reserved = 0x01020304;
    const std::string original = table.bytes();
    writeFile("HAND.TAB", original);
    start();

    script->fileDialog("", path("HAND.TAB"));
    // Without protection no prompt may appear, even for scrambled content, so none is scripted for
    // those cases.
    if (c.protect != 0)
        script->dialog(ids::kPasswordPromptDialog, [&](DialogDriver& d) {
            d.expectTitle(path("HAND.TAB"));
            d.type(ids::kPasswordPromptField, c.password);
            d.press(ids::kOk);
        });
    key(Qt::Key_F3);
    script->finish();

    EXPECT_EQ(title(), titleFor(path("HAND.TAB"), false));
    EXPECT_EQ(rows.elementAtPosition(1).name, IString("Miete"));
    // 0x84 is the umlaut in the DOS code page. The escape ends before the r because r is no hex
    // digit; a letter from a to f in that place would be taken into the number.
    EXPECT_EQ(rows.elementAtPosition(2).name, IString("Gehalt M\x84rz"));
    EXPECT_EQ(rows.elementAtPosition(2).total, 9999.0f);
    // Row 100 is the sum row: its stored total turns up again below as the grand total, 12345.00.
    EXPECT_EQ(rows.elementAtPosition(100).total, 12345.0f);
    // A reference into the global list, good until the table is next replaced; it is used up
    // before the save.
    const NoteList& notes = rowNotes.elementAtPosition(1).monthAt(1);
    // Stops the test here, because the positions read next must exist.
    ASSERT_EQ(notes.numberOfElements(), 2u);
    EXPECT_EQ(notes.elementAtPosition(1),
              NoteRecord("-750.50", "01.01.2024", IString("Januar\r\nMiete")));
    // The grid shows the file's values and totals as they stand in it.
    EXPECT_EQ(window->rowLabels[1]->text(), IString("Miete"));
    EXPECT_EQ(window->cells[1][1]->text(), IString("-750.50"));
    EXPECT_EQ(window->rowTotals[2]->text(), IString("9999.00"));
    EXPECT_EQ(window->columnSums[1]->text(), IString("100.00"));
    EXPECT_EQ(window->grandTotalText->text(), IString("12345.00"));
    // The two menu items exclude each other: a password can be set on an unprotected table and
    // changed on a protected one.
    EXPECT_EQ(window->menuBar.isItemEnabled(ids::kSetPassword), c.protect == 0);
    EXPECT_EQ(window->menuBar.isItemEnabled(ids::kChangePassword), c.protect != 0);
    EXPECT_EQ(tableProtection.reserved, 0x01020304);

    key(Qt::Key_F2);

    // True for three of the four cases; the else branch is left to encrypt 1 with protect 0.
    if (c.protect != 0 || c.encrypt != 1) {
        EXPECT_EQ(readFile("HAND.TAB"), original);
        EXPECT_EQ(tableProtection.password, IString::fromUtf8(c.password));
    } else {
        // Scrambling without protection is undone on loading: saved plain.
        HandTable plain = table;
        // Starting from a copy keeps the reserved value and all rows, so the expected file differs
        // from the loaded one in the flag, the password and the scrambling that depends on them.
        plain.encrypt = 0;
        plain.password = "";
        EXPECT_EQ(readFile("HAND.TAB"), plain.bytes());
    }
}

// The generator turns each case's name into part of the test name, so names must be unique and
// consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, TableRoundTripTest,
                         ::testing::Values(RoundTrip{"Plain", 0, 0, ""},
                                           RoundTrip{"Protected", 0, 1, "geheim"},
                                           RoundTrip{"ProtectedScrambled", 1, 1, "G3häim"},
                                           RoundTrip{"ScrambledWithoutProtection", 1, 0, "egal"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same year, once made in memory and written by the program, once put
// together by hand: both files load to the same grid and the same data.
TEST_F(TableFileTest, ProgramWrittenAndHandBuiltFilesShowTheSameGrid) {
    // Two ways to the same table: the rows are copied into the program's lists and saved as
    // PROG.TAB, while HAND.TAB comes straight from the byte layout. Loading one after the other
    // then shows whether reader and writer agree with it.
    const HandTable table = sampleTable();
    writeFile("HAND.TAB", table.bytes());
    start();
    for (int r = 1; r <= 100; ++r) {
        // The program's lists count from 1, the hand-built arrays from 0; the same shift applies
        // to the months.
        const tabletest::HandRow& hand = table.rows[static_cast<std::size_t>(r - 1)];
        std::array<float, 12> months;
        MonthNotes notes;
        for (int m = 1; m <= 12; ++m) {
            months[static_cast<std::size_t>(m - 1)] = hand.month[m - 1];
            for (const tabletest::HandNote& n : hand.notes[m - 1])
                notes.monthAt(m).addAsLast(
                    NoteRecord(IString(n.amount), IString(n.date), IString(n.remark)));
        }
        // The total is copied from the hand-built row, not added up from the months, so both files
        // carry the same stored figure.
        rows.replaceAtPosition(r, RowRecord(IString(hand.name), months, hand.total));
        rowNotes.replaceAtPosition(r, notes);
    }
    script->fileDialog("Tabelle speichern unter...", path("PROG.TAB"));
    // Saving under a new name also makes PROG.TAB the current table and leaves it unmodified,
    // which is why the following F3 raises no question about saving.
    key(Qt::Key_F2, Qt::AltModifier);
    EXPECT_EQ(title(), titleFor(path("PROG.TAB"), false));

    openWithF3(path("HAND.TAB"));
    const std::string handGrid = gridTexts();
    // Copies, because the second load overwrites the global lists that they are compared with.
    const RowList handRows = rows;
    const RowNotesList handNotes = rowNotes;
    key(Qt::Key_F9);  // clobber the totals, so the second load has to restore them
    script->fileDialog("", path("PROG.TAB"));
    // F9 marked the table modified, so opening now asks. The question comes after the file has
    // been chosen; No drops the recomputed totals.
    script->messageBox("Tabelle speichern ?", IMessageBox::no);
    key(Qt::Key_F3);
    script->finish();

    EXPECT_EQ(gridTexts(), handGrid);
    EXPECT_TRUE(rows == handRows);
    EXPECT_TRUE(rowNotes == handNotes);
    // Compares the files directly as well: two different files could still load to equal tables.
    EXPECT_EQ(readFile("PROG.TAB"), readFile("HAND.TAB"));
}

// The password prompt comes again and again as the user asks for it; the
// table on screen stays whole while it is shown, and a refused password
// never loads the table.
struct PromptAnswer {
    const char* typed;  // nullptr: Cancel
    bool again;         // the answer to the question that follows a miss
};

struct PasswordCase {
    const char* name;
    // One entry per showing of the prompt, in order. An entry with the right password ends the
    // sequence, so its second value is never used.
    std::vector<PromptAnswer> answers;
    // Whether the table is expected to be loaded in the end; if not, the refusal notice follows
    // the last question.
    bool loads;
};
inline void PrintTo(const PasswordCase& c, std::ostream* out) {
    *out << c.name;
}

class PasswordLoopTest : public TableFileTest,
                         public ::testing::WithParamInterface<PasswordCase> {};

// The script is built from the same rules the program should follow: each miss brings a question,
// Yes brings the prompt back, No brings the refusal. \"falsch\" with Yes, \"\" with Yes, then
// \"geheim\" gives three prompts, two questions and no refusal.
TEST_P(PasswordLoopTest, AsksUntilTheRightPasswordOrTheUserGivesUp) {
    const PasswordCase& c = GetParam();
    HandTable table = sampleTable();
    table.protect = 1;
    table.encrypt = 1;
    table.password = "geheim";
    const std::string original = table.bytes();
    writeFile("SAFE.TAB", original);
    start();
    // The table on screen before the load.
    rows.replaceAtPosition(1, RowRecord("Alt", {}, 0.0f));
    // The row was changed behind the window's back, so the grid has to be redrawn before the
    // prompt's check of the label can find \"Alt\". tableModified stays 0, and so no question
    // about saving is scripted.
    window->refreshGrid();

    script->fileDialog("", path("SAFE.TAB"));
    for (const PromptAnswer& a : c.answers) {
        // The answer is captured by value: the step runs inside the later F3 press, when the loop
        // variable no longer exists. The other captures outlive that call.
        script->dialog(ids::kPasswordPromptDialog, [&, a](DialogDriver& d) {
            // Checked while the prompt is open: the old table must still be complete, since the
            // password has not been accepted yet.
            EXPECT_EQ(rows.numberOfElements(), 100u);
            EXPECT_EQ(rowNotes.numberOfElements(), 100u);
            EXPECT_EQ(window->rowLabels[1]->text(), IString("Alt"));
            auto* field = qobject_cast<QLineEdit*>(d.control(ids::kPasswordPromptField));
            // Leaves just this step, not the whole test; it guards the dereference that follows.
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->echoMode(), QLineEdit::Password);
            // An empty string is not the same as nullptr: it confirms the prompt with nothing
            // typed and counts as a wrong password, whereas nullptr presses Escape.
            if (a.typed) {
                d.type(ids::kPasswordPromptField, a.typed);
                d.key(ids::kPasswordPromptField, Qt::Key_Return);
            } else {
                d.key(ids::kPasswordPromptField, Qt::Key_Escape);
            }
        });
        // The right password is followed by no question, so no further step may be queued. The
        // comparison respects letter case, which makes \"Geheim\" a miss.
        if (a.typed && std::string(a.typed) == "geheim") break;
        // The wording depends on the kind of miss: a wrong password asks whether to try again, a
        // cancelled prompt says that a password is required.
        script->messageBox(a.typed ? kWrongAgain : kMustEnter,
                           a.again ? IMessageBox::yes : IMessageBox::no);
    }
    if (!c.loads) script->messageBox(kRefused, IMessageBox::ok);
    key(Qt::Key_F3);
    script->finish();

    EXPECT_EQ(tableModified, 0);
    if (c.loads) {
        EXPECT_EQ(rows.elementAtPosition(1).name, IString("Miete"));
        EXPECT_EQ(title(), titleFor(path("SAFE.TAB"), false));
        EXPECT_EQ(tableProtection.password, IString("geheim"));
        EXPECT_EQ(tableProtection.protect, 1);
        EXPECT_FALSE(window->menuBar.isItemEnabled(ids::kSetPassword));
        EXPECT_TRUE(window->menuBar.isItemEnabled(ids::kRemovePassword));
    } else {
        // After a refusal the old table is gone too: the result is the empty NONAME.TAB with
        // protection cleared, not a return to \"Alt\".
        EXPECT_TRUE(isEmptyTable());
        EXPECT_EQ(window->rowLabels[1]->text(), IString(""));
        EXPECT_EQ(title(), titleFor("NONAME.TAB", false));
        EXPECT_EQ(tableProtection.password, IString(""));
        EXPECT_EQ(tableProtection.protect, 0);
        EXPECT_TRUE(window->menuBar.isItemEnabled(ids::kSetPassword));
        EXPECT_FALSE(window->menuBar.isItemEnabled(ids::kChangePassword));
    }
    // Holds for both outcomes: neither loading nor refusing may write to the protected file.
    EXPECT_EQ(readFile("SAFE.TAB"), original);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PasswordLoopTest,
    ::testing::Values(
        PasswordCase{"RightAtOnce", {{"geheim", false}}, true},
        PasswordCase{
            "WrongThenAgainThenRight", {{"falsch", true}, {"", true}, {"geheim", false}}, true},
        PasswordCase{"WrongThenGiveUp", {{"falsch", false}}, false},
        PasswordCase{"LetterCaseCounts", {{"Geheim", false}}, false},
        PasswordCase{"CancelThenGiveUp", {{nullptr, false}}, false},
        PasswordCase{"CancelThenAgainThenRight", {{nullptr, true}, {"geheim", false}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableFileTest, ClosingThePromptFromItsTitleBarIsCancel) {
    HandTable table = sampleTable();
    table.protect = 1;
    table.password = "geheim";
    writeFile("SAFE.TAB", table.bytes());
    start();
    script->fileDialog("", path("SAFE.TAB"));
    script->dialog(ids::kPasswordPromptDialog, [](DialogDriver& d) {
        // The right password is typed before closing, to show that the text in the field does not
        // count unless the prompt is confirmed.
        d.type(ids::kPasswordPromptField, "geheim");
        d.window()->close();
    });
    script->messageBox(kMustEnter, IMessageBox::no);
    script->messageBox(kRefused, IMessageBox::ok);
    key(Qt::Key_F3);
    script->finish();
    EXPECT_TRUE(isEmptyTable());
}

// Broken files: the notice, then the empty table, not modified, and the file
// exactly as it was; a missing file is not created.
struct BrokenFile {
    const char* name;
    // A function rather than the bytes themselves, so that the content is built when the case
    // runs.
    std::string (*make)();
};
inline void PrintTo(const BrokenFile& c, std::ostream* out) {
    *out << c.name;
}

std::string truncatedInRows() {
    // An empty table already takes 10416 bytes, so a cut at 3000 lands well inside the rows.
    return sampleTable().bytes().substr(0, 3000);
}
std::string truncatedInHeader() {
    // The password's length occupies bytes 8 to 11, so the file ends after two of its four bytes.
    return sampleTable().bytes().substr(0, 10);
}
std::string emptyFile() {
    return std::string();
}
std::string lastByteMissing() {
    std::string b = sampleTable().bytes();
    // The smallest possible cut: nearly everything can be read, yet the load has to reject the
    // file as a whole.
    b.pop_back();
    return b;
}
std::string hugeNoteCount() {
    // Starts from the default table because its empty password and names keep the offsets fixed.
    // In the sample table the name \"Miete\" would push the count five bytes further on.
    std::string b = HandTable().bytes();
    // The first row's January count: after the 16-byte header, name length and value.
    b[16 + 4 + 4 + 0] = '\xff';
    b[16 + 4 + 4 + 1] = '\xff';
    b[16 + 4 + 4 + 2] = '\xff';
    b[16 + 4 + 4 + 3] = '\x7f';
    return b;
}
std::string negativeTextLength() {
    std::string b = HandTable().bytes();
    b[16] = b[17] = b[18] = b[19] = '\xff';  // the first row name's count: -1
    return b;
}
std::string textLongerThanFile() {
    std::string b = HandTable().bytes();
    // Bytes 8 to 11 become 00 00 01 00, the last being zero already because the password is empty.
    // The claimed length is more than the 10416 bytes of the whole file.
    b[8] = '\x00';
    b[9] = '\x00';
    b[10] = '\x01';  // the password's count: 65,536
    return b;
}

class BrokenFileTest : public TableFileTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenFileTest, LoadGivesTheNoticeAndTheEmptyTableAndLeavesTheFile) {
    const std::string bytes = GetParam().make();
    writeFile("BROKEN.TAB", bytes);
    start();
    rows.replaceAtPosition(1, RowRecord("Alt", {}, 0.0f));
    // Set by hand so that the load has to ask about the old table first. After No, the failed load
    // must still end with the empty, unmodified table rather than with \"Alt\".
    tableModified = 1;

    script->fileDialog("", path("BROKEN.TAB"));
    script->messageBox("Tabelle speichern ?", IMessageBox::no);
    script->messageBox(kFormatError, IMessageBox::ok);
    key(Qt::Key_F3);
    script->finish();

    EXPECT_TRUE(isEmptyTable());
    EXPECT_EQ(window->rowLabels[1]->text(), IString(""));
    EXPECT_EQ(tableModified, 0);
    EXPECT_EQ(title(), titleFor("NONAME.TAB", false));
    EXPECT_EQ(readFile("BROKEN.TAB"), bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileTest,
                         ::testing::Values(BrokenFile{"TruncatedInRows", truncatedInRows},
                                           BrokenFile{"TruncatedInHeader", truncatedInHeader},
                                           BrokenFile{"Empty", emptyFile},
                                           BrokenFile{"LastByteMissing", lastByteMissing},
                                           BrokenFile{"HugeNoteCount", hugeNoteCount},
                                           BrokenFile{"NegativeTextLength", negativeTextLength},
                                           BrokenFile{"TextLongerThanFile", textLongerThanFile}),
                         [](const auto& info) { return std::string(info.param.name); });

// Files someone might send a user, named in the profile as the last table so
// that the start itself meets them: the start gives the notice once, goes on
// with the empty table and leaves the file as it was. Sparse files, so a
// large size costs no disk.
struct HostileFile {
    const char* name;
    // Creates the file itself instead of returning its content, since a sparse file or a FIFO
    // cannot be expressed as a string of bytes.
    void (*make)(const std::string& file);
};
inline void PrintTo(const HostileFile& c, std::ostream* out) {
    *out << c.name;
}

void writeFileAt(const std::string& file, const std::string& bytes) {
    // The stream closes when the function returns, so the bytes are in the file before a caller
    // goes on to resize or rename it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
// Keeps the two flags from a real header and adds a password length of 0x7FFFFFFF. The file is
// then stretched to 16 bytes more than that, so the length does fit the file, unlike in the
// TextLongerThanFile case.
void scrambledWithAPasswordOf2GB(const std::string& file) {
    HandTable t;
    t.encrypt = 1;
    std::string head = t.bytes().substr(0, 8);
    head += std::string("\xff\xff\xff\x7f", 4);
    writeFileAt(file, head);
    // The suffix makes the sum 64 bits wide; in a 32-bit int, 16 + 0x7FFFFFFF would overflow.
    fs::resize_file(file, 16 + 0x7FFFFFFFull);
}
// 10416 zero bytes are a valid empty table, so the beginning looks right and it is the size of
// 2147483648 bytes that gives the file away.
void zerosOf2GB(const std::string& file) {
    writeFileAt(file, "");
    fs::resize_file(file, 2ull << 30);
}
void aTableAboveTheSizeLimit(const std::string& file) {
    writeFileAt(file, sampleTable().bytes());
    // A valid table followed by zeros, exactly one byte above the limit.
    fs::resize_file(file, kFileSizeLimit + 1);
}
void aFifo(const std::string& file) {
    // A failed assertion ends this helper but not the test that called it. The macro also requires
    // a function returning void, which fits the type of make.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
}

class HostileFileTest : public TableFileTest, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileFileTest, StartGivesTheNoticeAndGoesOnWithTheEmptyTable) {
    GetParam().make("HOSTILE.TAB");
    const fs::file_status kind = fs::status("HOSTILE.TAB");
    // A size is defined for regular files; for the FIFO 0 is a placeholder that is not compared
    // later.
    const std::uintmax_t size = fs::is_regular_file(kind) ? fs::file_size("HOSTILE.TAB") : 0;
    writeProfile("HOSTILE.TAB", 1);

    // Queued before start(), because the notice appears while the start is still running.
    script->messageBox(kFormatError, IMessageBox::ok);
    // Opening a FIFO for reading normally waits until a writer appears. The guard covers just the
    // start, and its verdict is read after it has been stopped.
    FifoGuard guard("HOSTILE.TAB");
    start();
    guard.stop();
    script->finish();

    EXPECT_FALSE(guard.hung()) << "the start waited on the file";
    EXPECT_TRUE(isEmptyTable());
    EXPECT_EQ(title(), titleFor("NONAME.TAB", false));
    // The type must be the same as before, so the FIFO may not have been replaced by a regular
    // file.
    EXPECT_EQ(fs::status("HOSTILE.TAB").type(), kind.type());
    if (fs::is_regular_file(kind)) {
        // The size stands in for the content, as comparing two gigabytes would take too long.
        EXPECT_EQ(fs::file_size("HOSTILE.TAB"), size);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileTest,
    ::testing::Values(HostileFile{"ScrambledWithAPasswordOf2GB", scrambledWithAPasswordOf2GB},
                      HostileFile{"ZerosOf2GB", zerosOf2GB},
                      HostileFile{"ATableAboveTheSizeLimit", aTableAboveTheSizeLimit},
                      HostileFile{"AFifo", aFifo}),
    [](const auto& info) { return std::string(info.param.name); });

// The password key comes from the profile once, at start; a load or a save
// does not read the profile again.
TEST_F(TableFileTest, ThePasswordKeyOfTheStartHoldsForEverySave) {
    writeProfile("NONAME.TAB", 0);
    {
        IProfile profile("KELBA3.INI");
        profile.addOrReplaceElementWithKey("PasswordKey", 77, "MainData");
    }
    start();
    {
        IProfile profile("KELBA3.INI");
        profile.addOrReplaceElementWithKey("PasswordKey", 99, "MainData");
    }
    tableProtection.protect = 1;
    tableProtection.password = "ab";
    key(Qt::Key_F9);
    key(Qt::Key_F2);
    const std::string bytes = readFile("NONAME.TAB");
    // Makes sure that the six bytes compared next exist; substr would throw if the file ended
    // before byte 8.
    ASSERT_GE(bytes.size(), 14u);
    // The password is stored as its length, 2, followed by each character XORed with the key plus
    // its position counted from 1: 77 + 1 = 78 and 77 + 2 = 79, giving 0x2f and 0x2d. Had the save
    // picked up 99, the bytes would be 0x05 and 0x07. The explicit length of 4 keeps the zero
    // bytes in the string.
    EXPECT_EQ(bytes.substr(8, 6), std::string("\x02\0\0\0", 4) + char('a' ^ 78) + char('b' ^ 79));
}

// Two programs on one table file: what one saved is not overwritten by the
// other without a word. The file's identity is taken at the load and at every
// save and looked at before the next save.
// The answer to "Trotzdem speichern ?": Enter is No there.
enum class Answer { notAsked, no, yes, enter };

struct ChangedOnDisk {
    const char* name;
    void (*change)(const std::string& file);  // what the other program does
    Answer answer;
    bool written;
};
inline void PrintTo(const ChangedOnDisk& c, std::ostream* out) {
    *out << c.name;
}

const char* const kChangedOnDisk =
    "Die Tabelle wurde inzwischen von einem anderen Programm geändert. Trotzdem speichern ?";

// Another instance of this program saves: a new file under the name.
void savedByAnother(const std::string& file) {
    HandTable other = sampleTable();
    other.rows[0].name = "Von B";
    // Written beside the table and then renamed over it, so the name leads to a different file
    // object and not just to other content.
    writeFileAt(file + ".new", other.bytes());
    fs::rename(file + ".new", file);
}
// Another program writes into the file itself.
void editedInPlace(const std::string& file) {
    // Appending keeps the same file object and changes its size and time, the counterpart to the
    // replacement by rename.
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << "more";
}
// With the file gone there is nothing of anyone else's to overwrite, so the save is expected to
// recreate it without asking.
void removed(const std::string& file) {
    fs::remove(file);
}
void untouched(const std::string&) {}

class ChangedOnDiskTest : public TableFileTest,
                          public ::testing::WithParamInterface<ChangedOnDisk> {};

TEST_P(ChangedOnDiskTest, SaveAsksBeforeItReplacesAFileSomeoneElseWrote) {
    const ChangedOnDisk& c = GetParam();
    writeFile("T.TAB", sampleTable().bytes());
    start();
    openWithF3(path("T.TAB"));
    script->finish();
    key(Qt::Key_F9);
    c.change(path("T.TAB"));
    const std::string onDisk = fs::exists("T.TAB") ? readFile("T.TAB") : "";

    ModalScript save;
    if (c.answer == Answer::enter)
        save.messageBoxEnter(kChangedOnDisk);
    else if (c.answer != Answer::notAsked)
        save.messageBox(kChangedOnDisk,
                        c.answer == Answer::yes ? IMessageBox::yes : IMessageBox::no);
    key(Qt::Key_F2);
    save.finish();

    if (c.written) {
        EXPECT_NE(readFile("T.TAB"), onDisk);
        EXPECT_EQ(tableModified, 0);
        EXPECT_EQ(title(), titleFor(path("T.TAB"), false));
        // Its own save is no change by someone else: the next save asks nothing.
        key(Qt::Key_F9);
        key(Qt::Key_F2);
        EXPECT_EQ(tableModified, 0);
    } else {
        EXPECT_EQ(readFile("T.TAB"), onDisk);
        EXPECT_EQ(tableModified, 1);
        EXPECT_EQ(title(), titleFor(path("T.TAB"), true));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedOnDiskTest,
    ::testing::Values(ChangedOnDisk{"SavedByAnotherNo", savedByAnother, Answer::no, false},
                      ChangedOnDisk{"SavedByAnotherEnter", savedByAnother, Answer::enter, false},
                      ChangedOnDisk{"SavedByAnotherYes", savedByAnother, Answer::yes, true},
                      ChangedOnDisk{"EditedInPlaceNo", editedInPlace, Answer::no, false},
                      ChangedOnDisk{"EditedInPlaceEnter", editedInPlace, Answer::enter, false},
                      ChangedOnDisk{"Removed", removed, Answer::notAsked, true},
                      ChangedOnDisk{"Untouched", untouched, Answer::notAsked, true}),
    [](const auto& info) { return std::string(info.param.name); });

// "Speichern unter" replaces whatever stands under the chosen name without a
// question, as it always did; the table's own file after it is replaced by
// F2 without one too.
TEST_F(TableFileTest, SaveAsTakesANameWithoutAQuestionAndF2ThenAsksNothing) {
    writeFile("T.TAB", sampleTable().bytes());
    writeFile("OTHER.TAB", "someone else's");
    start();
    openWithF3(path("T.TAB"));
    script->fileDialog("", path("OTHER.TAB"));
    key(Qt::Key_F2, Qt::AltModifier);
    script->finish();
    EXPECT_EQ(readFile("OTHER.TAB"), sampleTable().bytes());
    key(Qt::Key_F9);
    key(Qt::Key_F2);
    EXPECT_EQ(tableModified, 0);
}

// A file the table was neither loaded from nor saved to is someone else's:
// the first save under its name asks, Enter keeps the file (and the table's
// mark), Yes replaces it, and from then on the file is the table's own.
enum class Way { failedLoad, newTableUnderAnExistingName, fromTemplate, afterDestroy };

std::string wayName(const ::testing::TestParamInfo<Way>& info);
inline void PrintTo(Way way, std::ostream* out) {
    *out << wayName(::testing::TestParamInfo<Way>(way, 0));
}

class AnotherFileTest : public TableFileTest, public ::testing::WithParamInterface<Way> {
  protected:
    // Gives the table the name of a file it never had; the name it shows.
    std::string reach(Way way) {
        switch (way) {
            case Way::failedLoad:
                writeFile("BROKEN.TAB", "kaputt");
                script->fileDialog("", path("BROKEN.TAB"));
                script->messageBox(kFormatError, IMessageBox::ok);
                key(Qt::Key_F3);
                return "NONAME.TAB";
            case Way::newTableUnderAnExistingName:
                script->fileDialog("Neue Tabelle anlegen...", path("OLD.TAB"));
                command(ids::kNewTable);
                return path("OLD.TAB");
            case Way::fromTemplate:
                script->dialog(ids::kTemplateChoiceDialog, [](DialogDriver& d) {
                    d.selectLine(ids::kTemplateList, 0);
                    d.press(ids::kOk);
                });
                command(ids::kNewTableFromTemplate);
                return "NONAME.TAB";
            case Way::afterDestroy:
                writeFile("T.TAB", sampleTable().bytes());
                openWithF3(path("T.TAB"));
                script->messageBox("Sind Sie sicher, die aktuelle Tabelle vernichten zu wollen ?",
                                   IMessageBox::yes);
                command(ids::kDestroyTable);
                return "NONAME.TAB";
        }
        return {};
    }
};

TEST_P(AnotherFileTest, TheFirstSaveAsksBeforeItReplacesIt) {
    const std::string file =
        GetParam() == Way::newTableUnderAnExistingName ? "OLD.TAB" : "NONAME.TAB";
    const std::string theirs = sampleTable().bytes();
    writeFile(file, theirs);
    writeTemplates({{"Haushalt", "Miete"}});
    start();
    const std::string shown = reach(GetParam());
    script->finish();
    EXPECT_EQ(readFile(file), theirs);
    const std::string question = "Die Datei " + shown + " gibt es schon. Überschreiben ?";

    key(Qt::Key_F9);
    ModalScript first;
    first.messageBoxEnter(question);
    key(Qt::Key_F2);
    first.finish();
    EXPECT_EQ(readFile(file), theirs);
    EXPECT_EQ(title(), titleFor(shown, true));

    ModalScript second;
    second.messageBox(question, IMessageBox::yes);
    key(Qt::Key_F2);
    second.finish();
    EXPECT_NE(readFile(file), theirs);
    EXPECT_EQ(title(), titleFor(shown, false));

    // Now the table's own file: asked once, not at every save.
    key(Qt::Key_F9);
    key(Qt::Key_F2);
    EXPECT_EQ(title(), titleFor(shown, false));
}

std::string wayName(const ::testing::TestParamInfo<Way>& info) {
    switch (info.param) {
        case Way::failedLoad:
            return "AfterAFailedLoad";
        case Way::newTableUnderAnExistingName:
            return "NewTableUnderAnExistingName";
        case Way::fromTemplate:
            return "NewTableFromATemplate";
        case Way::afterDestroy:
            return "AfterTheLoadedFileWasDestroyed";
    }
    return "?";
}

INSTANTIATE_TEST_SUITE_P(Ways, AnotherFileTest,
                         ::testing::Values(Way::failedLoad, Way::newTableUnderAnExistingName,
                                           Way::fromTemplate, Way::afterDestroy),
                         wayName);

TEST_F(TableFileTest, LoadingAMissingFileCreatesNothing) {
    start();
    script->fileDialog("", path("FEHLT.TAB"));
    script->messageBox(kFormatError, IMessageBox::ok);
    key(Qt::Key_F3);
    script->finish();
    EXPECT_FALSE(fs::exists("FEHLT.TAB"));
    EXPECT_TRUE(isEmptyTable());
    EXPECT_EQ(title(), titleFor("NONAME.TAB", false));
}

// Saves that cannot go through: the notice, the table stays marked modified
// (so the exit question about saving still comes), the settings are written
// all the same, and whatever stood under the name is unchanged.
enum class SaveFault { folderDeleted, nameIsFolder };

class SaveFaultTest : public TableFileTest, public ::testing::WithParamInterface<SaveFault> {};

// The fault is introduced after a successful load, so the program holds a valid name that has
// become impossible to write.
TEST_P(SaveFaultTest, FailedSaveKeepsTheStarAndTheSettingsAreWritten) {
    fs::create_directory("sub");
    writeFile("sub/T.TAB", sampleTable().bytes());
    start();
    openWithF3(path("sub/T.TAB"));
    script->finish();
    key(Qt::Key_F9);
    ASSERT_EQ(title(), titleFor(path("sub/T.TAB"), true));
    if (GetParam() == SaveFault::folderDeleted) {
        fs::remove_all("sub");
    } else {
        // The file has to go first, because a folder cannot be created under a name that is in
        // use.
        fs::remove("sub/T.TAB");
        fs::create_directory("sub/T.TAB");
    }

    ModalScript failure;
    // Just the error notice is expected, not the question about changes by another program,
    // although the loaded file is gone in both cases.
    failure.messageBox(kSaveError, IMessageBox::ok);
    key(Qt::Key_F2);
    failure.finish();

    EXPECT_EQ(tableModified, 1);
    EXPECT_EQ(title(), titleFor(path("sub/T.TAB"), true));
    EXPECT_EQ(profileText("TabellenName", "MainData"), path("sub/T.TAB"));
    if (GetParam() == SaveFault::folderDeleted)
        EXPECT_FALSE(fs::exists("sub"));
    else
        EXPECT_TRUE(fs::is_directory("sub/T.TAB") && fs::is_empty("sub/T.TAB"));
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest,
                         ::testing::Values(SaveFault::folderDeleted, SaveFault::nameIsFolder),
                         [](const auto& info) {
                             return info.param == SaveFault::folderDeleted ? "FolderDeleted"
                                                                           : "NameIsFolder";
                         });

// A save that breaks off part-way (the file size limit stands in for a full
// disk, and holds for root as well) keeps the old file byte for byte.
TEST_F(TableFileTest, SaveThatBreaksOffKeepsTheOldFile) {
    const std::string original = sampleTable().bytes();
    writeFile("T.TAB", original);
    start();
    openWithF3(path("T.TAB"));
    script->finish();
    NoteList many;
    for (int i = 0; i < 2000; ++i) many.addAsLast(NoteRecord("1.00", "01.01.2024", "Notiz"));
    MonthNotes notes;
    notes.monthAt(1) = many;
    rowNotes.replaceAtPosition(1, notes);
    tableModified = 1;

    ModalScript failure;
    failure.messageBox(kSaveError, IMessageBox::ok);
    {
        FileSizeLimit limit(
            20000);  // more than the old file and the profile, less than the new file
        key(Qt::Key_F2);
    }
    failure.finish();

    EXPECT_EQ(readFile("T.TAB"), original);
    EXPECT_EQ(tableModified, 1);
    EXPECT_EQ(title(), titleFor(path("T.TAB"), true));
    expectNoTemporaryLeftBeside("T.TAB");
}

// A save is held to the limit a load is: a table just under 16 MiB plus one
// note would not be read back, so the save refuses it with its notice; the
// old file stays and so does the table's mark.
TEST_F(TableFileTest, ASaveThatWouldPassTheSizeLimitKeepsTheOldFileAndTheStar) {
    HandTable table = sampleTable();
    const std::string small = table.bytes();
    const std::size_t room = kFileSizeLimit - small.size() - 12;  // one note's frame
    table.rows[2].notes[0].push_back({"", "", std::string(room, 'n')});
    writeFile("T.TAB", table.bytes());
    ASSERT_EQ(fs::file_size("T.TAB"), kFileSizeLimit);
    start();
    openWithF3(path("T.TAB"));
    script->finish();
    ASSERT_EQ(title(), titleFor(path("T.TAB"), false));
    ASSERT_EQ(window->cellNotes(3, 1).numberOfElements(), 1u);

    // One more note, entered as a user would.
    script->dialog(ids::kNoteEntryDialog, [](DialogDriver& d) {
        d.type(ids::kNoteAmountField, "1").type(ids::kNoteRemarkField, "Brot").press(ids::kOk);
    });
    key(Qt::Key_Return);
    script->messageBox(kSaveError, IMessageBox::ok);
    key(Qt::Key_F2);
    script->finish();

    EXPECT_EQ(window->cellNotes(1, 1).numberOfElements(), 3u);
    EXPECT_EQ(readFile("T.TAB"), table.bytes());
    EXPECT_EQ(tableModified, 1);
    EXPECT_EQ(title(), titleFor(path("T.TAB"), true));
    expectNoTemporaryLeftBeside("T.TAB");
}

// Here the question about saving comes before the file dialog, the other way round from opening
// with F3.
TEST_F(TableFileTest, NewTableSavesTheOldOneOnYesAndTakesTheChosenName) {
    start();
    rows.replaceAtPosition(1, RowRecord("Alt", {}, 0.0f));
    tableModified = 1;

    // Yes saves; Cancel in the file dialog then leaves the saved table current.
    script->messageBox("Aktuelle Tabelle speichern ?", IMessageBox::yes);
    // The empty name cancels. By then the save has already happened and is not undone.
    script->fileDialog("Neue Tabelle anlegen...", "");
    command(ids::kNewTable);
    script->finish();
    EXPECT_TRUE(fs::exists("NONAME.TAB"));
    EXPECT_EQ(rows.elementAtPosition(1).name, IString("Alt"));
    EXPECT_EQ(title(), titleFor("NONAME.TAB", false));

    // Not modified now: no question; OK names the new empty table, no file yet.
    ModalScript second;
    second.fileDialog("Neue Tabelle anlegen...", path("NEU.TAB"));
    command(ids::kNewTable);
    second.finish();
    EXPECT_TRUE(isEmptyTable());
    EXPECT_EQ(title(), titleFor(path("NEU.TAB"), false));
    EXPECT_FALSE(fs::exists("NEU.TAB"));
}

TEST_F(TableFileTest, OpenCancelledAsksNothingAndChangesNothing) {
    start();
    rows.replaceAtPosition(1, RowRecord("Alt", {}, 0.0f));
    tableModified = 1;
    // The question about saving belongs to the step after a file is chosen, so a cancelled dialog
    // must not bring it up even though the table is modified.
    openWithF3("");
    script->finish();
    EXPECT_EQ(rows.elementAtPosition(1).name, IString("Alt"));
    EXPECT_EQ(tableModified, 1);
    EXPECT_FALSE(fs::exists("NONAME.TAB"));
}

TEST_F(TableFileTest, OpenOnAModifiedTableSavesItOnYesUnderItsOwnName) {
    writeFile("HAND.TAB", sampleTable().bytes());
    start();
    rows.replaceAtPosition(1, RowRecord("Alt", {}, 0.0f));
    tableModified = 1;
    script->fileDialog("", path("HAND.TAB"));
    script->messageBox("Tabelle speichern ?", IMessageBox::yes);
    key(Qt::Key_F3);
    script->finish();
    // The first row's name follows the 16-byte header and its own 4-byte length, so \"Alt\" starts
    // at byte 20. It is found in NONAME.TAB, the old table's name, and not in the file being
    // opened.
    EXPECT_EQ(readFile("NONAME.TAB").substr(16 + 4, 3), "Alt");
    EXPECT_EQ(rows.elementAtPosition(1).name, IString("Miete"));
}

TEST_F(TableFileTest, SaveAsReplacesAnExistingFileWithoutAQuestion) {
    writeFile("ALT.TAB", "irgendwas");
    start();
    key(Qt::Key_F9);
    script->fileDialog("Tabelle speichern unter...", path("ALT.TAB"));
    key(Qt::Key_F2, Qt::AltModifier);
    script->finish();
    // Recomputing an empty table leaves it all zeros, so the former text must be gone completely.
    EXPECT_EQ(readFile("ALT.TAB"), std::string(10416, '\0'));
    EXPECT_EQ(title(), titleFor(path("ALT.TAB"), false));
    EXPECT_EQ(profileText("TabellenName", "MainData"), path("ALT.TAB"));
}

TEST_F(TableFileTest, SaveAsCancelledChangesNothing) {
    start();
    key(Qt::Key_F9);
    script->fileDialog("Tabelle speichern unter...", "");
    key(Qt::Key_F2, Qt::AltModifier);
    script->finish();
    EXPECT_EQ(title(), titleFor("NONAME.TAB", true));
    EXPECT_FALSE(fs::exists("NONAME.TAB"));
}

// The template file is read at start; the chosen template names rows 1 to
// 99 of a new empty table.
TEST_F(TableFileTest, NewTableFromTheChosenTemplate) {
    // In each list the first entry is the template's name and the rest name the rows from 1 on.
    // \"Verein\" therefore gives \"Beitrag\", an unnamed second row and \"Kasse\". The file must
    // exist before the start reads it.
    writeTemplates({{"Haushalt", "Miete", "Strom"}, {"Verein", "Beitrag", "", "Kasse"}});
    start();
    ASSERT_EQ(templates.numberOfElements(), 2u);
    tableProtection.protect = 1;
    tableProtection.encrypt = 1;
    tableProtection.password = "geheim";
    // The flags above were set directly, so the menu is switched by hand to the protected state;
    // otherwise the later check that it switched back would prove nothing.
    window->setPasswordMenuState(1);
    // Row 5 lies beyond the three names of the chosen template, so its old name and total show
    // whether the whole table was cleared.
    rows.replaceAtPosition(5, RowRecord("Alt", {}, 7.0f));
    tableModified = 1;

    script->dialog(ids::kTemplateChoiceDialog, [](DialogDriver& d) {
        d.expectTitle("Tabelle neu nach Vorlage...");
        d.expectFocus(ids::kTemplateList);
        auto* list = qobject_cast<QListWidget*>(d.control(ids::kTemplateList));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text().toStdString(), "Haushalt");
        EXPECT_EQ(list->item(1)->text().toStdString(), "Verein");
        // Nothing is preselected, so pressing OK has to lead to the notice rather than to the
        // first template.
        EXPECT_TRUE(list->selectedItems().isEmpty());
        d.press(ids::kOk);  // nothing chosen yet
    });
    script->messageBox("Bitte zuerst einen Eintrag in der Listbox selektieren.", IMessageBox::ok,
                       "Tabelle neu nach Vorlage...");
    script->dialog(ids::kTemplateChoiceDialog, [](DialogDriver& d) {
        d.selectLine(ids::kTemplateList, 1);
        d.press(ids::kOk);
    });
    // Asked after the template is chosen. No discards the old table, which is why no NONAME.TAB
    // may exist at the end.
    script->messageBox("Aktuelle Tabelle speichern ?", IMessageBox::no);
    // The dialog stays open after the notice: the second step drives the same one.
    command(ids::kNewTableFromTemplate);
    script->finish();

    EXPECT_EQ(chosenTemplatePosition, 2);
    EXPECT_EQ(rows.numberOfElements(), 100u);
    EXPECT_EQ(rows.elementAtPosition(1).name, IString("Beitrag"));
    EXPECT_EQ(rows.elementAtPosition(2).name, IString(""));
    EXPECT_EQ(rows.elementAtPosition(3).name, IString("Kasse"));
    EXPECT_EQ(rows.elementAtPosition(5), RowRecord());
    EXPECT_EQ(rows.elementAtPosition(100), RowRecord());
    EXPECT_EQ(window->rowLabels[1]->text(), IString("Beitrag"));
    EXPECT_EQ(title(), titleFor("NONAME.TAB", false));
    EXPECT_EQ(tableProtection.protect, 0);
    EXPECT_EQ(tableProtection.encrypt, 0);
    EXPECT_EQ(tableProtection.password, IString(""));
    EXPECT_TRUE(window->menuBar.isItemEnabled(ids::kSetPassword));
    EXPECT_FALSE(fs::exists("NONAME.TAB"));
}

TEST_F(TableFileTest, TemplateChoiceCancelledChangesNothing) {
    writeTemplates({{"Haushalt", "Miete"}, {"Haushalt", "Strom"}});
    start();
    // A value that two templates cannot produce, so any write to it by the cancelled dialog would
    // show.
    chosenTemplatePosition = 7;
    script->dialog(ids::kTemplateChoiceDialog, [](DialogDriver& d) {
        // Equal names are two lines; the position tells them apart.
        EXPECT_EQ(qobject_cast<QListWidget*>(d.control(ids::kTemplateList))->count(), 2);
        // A line is selected before Escape to show that a selection alone is not taken over.
        d.selectLine(ids::kTemplateList, 0);
        d.key(ids::kTemplateList, Qt::Key_Escape);
    });
    command(ids::kNewTableFromTemplate);
    script->finish();
    EXPECT_EQ(chosenTemplatePosition, 7);
    EXPECT_TRUE(isEmptyTable());
}

TEST_F(TableFileTest, WithoutTemplatesOkOnlyRepeatsTheNoticeAndTheTitleBarCancels) {
    start();
    // Two rounds show that the notice returns to the dialog each time. With an empty list nothing
    // can be selected, so closing the dialog is what ends it.
    for (int i = 0; i < 2; ++i) {
        script->dialog(ids::kTemplateChoiceDialog, [](DialogDriver& d) {
            EXPECT_EQ(qobject_cast<QListWidget*>(d.control(ids::kTemplateList))->count(), 0);
            d.key(ids::kTemplateList, Qt::Key_Return);
        });
        script->messageBox("Bitte zuerst einen Eintrag in der Listbox selektieren.",
                           IMessageBox::ok);
    }
    script->dialog(ids::kTemplateChoiceDialog, [](DialogDriver& d) { d.window()->close(); });
    command(ids::kNewTableFromTemplate);
    script->finish();
    EXPECT_TRUE(isEmptyTable());
    EXPECT_EQ(chosenTemplatePosition, 0);
}

TEST_F(TableFileTest, StartLoadsTheLastTable) {
    writeFile("HAND.TAB", sampleTable().bytes());
    // Names the last table in the profile before the start, which then loads it with no dialog
    // involved.
    writeProfile(path("HAND.TAB"), 1);
    start();
    EXPECT_EQ(rows.elementAtPosition(1).name, IString("Miete"));
    EXPECT_EQ(window->rowLabels[1]->text(), IString("Miete"));
    EXPECT_EQ(title(), titleFor(path("HAND.TAB"), false));
}

TEST_F(TableFileTest, StartWithAProtectedLastTableAsksForItsPassword) {
    HandTable table = sampleTable();
    table.protect = 1;
    table.password = "geheim";
    writeFile("SAFE.TAB", table.bytes());
    writeProfile(path("SAFE.TAB"), 1);
    // The prompt opens from within start(), so its answer has to be waiting beforehand.
    script->dialog(ids::kPasswordPromptDialog, [](DialogDriver& d) {
        d.type(ids::kPasswordPromptField, "geheim");
        d.press(ids::kOk);
    });
    start();
    script->finish();
    EXPECT_EQ(window->rowLabels[1]->text(), IString("Miete"));
    // The start must leave the password menu in the same state as a load with F3.
    EXPECT_FALSE(window->menuBar.isItemEnabled(ids::kSetPassword));
}

TEST_F(TableFileTest, StartWithAMissingLastTableGivesTheEmptyTable) {
    writeProfile(path("WEG.TAB"), 1);
    // The start itself gives the same notice as a failed F3 load, so it is queued first.
    script->messageBox(kFormatError, IMessageBox::ok);
    start();
    script->finish();
    EXPECT_TRUE(isEmptyTable());
    EXPECT_FALSE(fs::exists("WEG.TAB"));
    EXPECT_EQ(title(), titleFor("NONAME.TAB", false));
}
