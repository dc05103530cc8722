/*
 * Exercises IFileStream on real files in a scratch folder. A reader is drained through readBytes,
 * takeBytes or readString while bytesLeft counts down, and a failed read leaves it failed with
 * nothing left. A writer collects bytes, and commit puts a new file in place of the old one;
 * without a commit the old file stays. Many tests therefore compare both the contents and the
 * folder's listing, which would show a temporary file left behind. The later tests cover size
 * limits, permission bits, ownership, long names, leftovers of killed saves and symbolic links.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/core/iexception.h"
#include "platform/core/ifilestream.h"
#include "tests/support/fifoguard.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

class FileStreamTest : public TempDirTest {};

TEST_F(FileStreamTest, ReaderTakesTheWholeFileAndCountsWhatIsLeft) {
    // The length 7 is given because the text holds a zero byte; built from the bare literal, the
    // string would end after "abc".
    writeFile("in.bin", std::string("abc\0def", 7));
    IFileStream in("in.bin", IFileStream::Mode::read);
    ASSERT_FALSE(in.fail());
    EXPECT_EQ(in.bytesLeft(), 7u);
    char buf[4] = {};
    ASSERT_TRUE(in.readBytes(buf, 4));
    EXPECT_EQ(std::string(buf, 4), std::string("abc\0", 4));
    EXPECT_EQ(in.bytesLeft(), 3u);
    const char* rest = in.takeBytes(3);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(std::string(rest, 3), "def");
    EXPECT_EQ(in.bytesLeft(), 0u);
    // Reading nothing at the end of the file succeeds, so an empty field in last place does not
    // fail the stream.
    EXPECT_TRUE(in.readBytes(buf, 0));
    EXPECT_FALSE(in.fail());
}

TEST_F(FileStreamTest, ShortReadFailsAndTheStreamStaysFailed) {
    writeFile("in.bin", "abc");
    IFileStream in("in.bin", IFileStream::Mode::read);
    char buf[4];
    // Four bytes are asked of three: the read is refused as a whole, not cut down to what is
    // there.
    EXPECT_FALSE(in.readBytes(buf, 4));
    EXPECT_TRUE(in.fail());
    // The bytes that were there are no longer offered either.
    EXPECT_FALSE(in.readBytes(buf, 1));
    EXPECT_EQ(in.bytesLeft(), 0u);
}

TEST_F(FileStreamTest, ReaderOfAMissingFileOrAFolderFailsAndCreatesNothing) {
    fs::create_directory("folder");
    for (const char* name : {"missing.bin", "folder", "nofolder/x.bin", ""}) {
        SCOPED_TRACE(name);
        IFileStream in(name, IFileStream::Mode::read);
        EXPECT_TRUE(in.fail());
        char c;
        EXPECT_FALSE(in.readBytes(&c, 1));
    }
    // The listing still holds just the folder, so opening to read made neither "missing.bin" nor
    // "nofolder".
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"folder"});
}

TEST_F(FileStreamTest, WriterReplacesTheFileOnlyOnCommit) {
    // Longer than the new contents on purpose: writing over it in place without cutting it would
    // leave a tail that the last comparison shows.
    writeFile("out.bin", "old contents that are longer");
    {
        IFileStream out("out.bin", IFileStream::Mode::write);
        ASSERT_FALSE(out.fail());
        ASSERT_TRUE(out.writeBytes("new", 3));
        EXPECT_EQ(readFile("out.bin"), "old contents that are longer");
        out.commit();
        EXPECT_TRUE(out.committed());
        EXPECT_FALSE(out.isOpen());
    }
    EXPECT_EQ(readFile("out.bin"), "new");
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"out.bin"});
}

TEST_F(FileStreamTest, WriterCreatesAMissingFileReadableByOthers) {
    // The mode of a new file depends on the process's umask, so it is fixed here: 0666 without 022
    // gives the 0644 expected below. A file left at a private 0600 would fail.
    const mode_t old = umask(022);
    {
        IFileStream out("new.bin", IFileStream::Mode::write);
        out.writeBytes("x", 1);
        out.commit();
    }
    umask(old);
    EXPECT_EQ(readFile("new.bin"), "x");
    struct stat st {};
    ASSERT_EQ(stat("new.bin", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(FileStreamTest, AbandonedWriterLeavesTheOldFileAndNoTemporaryFile) {
    writeFile("out.bin", "old");
    {
        IFileStream out("out.bin", IFileStream::Mode::write);
        out.writeBytes("new", 3);
    }
    EXPECT_EQ(readFile("out.bin"), "old");
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"out.bin"});

    // An explicit close drops the bytes just as the destructor does above. The checks run while
    // the object still exists, so the cleaning up has to come from close itself.
    IFileStream closed("out.bin", IFileStream::Mode::write);
    closed.writeBytes("new", 3);
    closed.close();
    EXPECT_EQ(readFile("out.bin"), "old");
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"out.bin"});
}

TEST_F(FileStreamTest, WriteFailureAtCommitRaisesAndKeepsTheOldFile) {
    writeFile("out.bin", "old");
    IFileStream out("out.bin", IFileStream::Mode::write);
    const std::string big(100000, 'n');
    // The limit is not yet in force and the bytes are only collected, so this succeeds; the
    // failure has to appear when commit writes 100000 bytes against a limit of 1000.
    ASSERT_TRUE(out.writeBytes(big.data(), big.size()));
    {
        // Kept to its own block so that the limit is lifted before the checks below.
        FileSizeLimit limit(1000);
        EXPECT_THROW(out.commit(), IAccessError);
    }
    EXPECT_TRUE(out.fail());
    EXPECT_FALSE(out.committed());
    EXPECT_EQ(readFile("out.bin"), "old");
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"out.bin"});
}

TEST_F(FileStreamTest, WriterThatCannotOpenFailsAndCommitRaises) {
    fs::create_directory("folder");
    for (const char* name : {"nofolder/x.bin", "folder", ""}) {
        SCOPED_TRACE(name);
        IFileStream out(name, IFileStream::Mode::write);
        EXPECT_TRUE(out.fail());
        EXPECT_FALSE(out.writeBytes("x", 1));
        // A stream that had already failed raises IInvalidRequest, unlike the IAccessError of a
        // write that fails during the commit itself.
        EXPECT_THROW(out.commit(), IInvalidRequest);
    }
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_directory("folder"));
    EXPECT_TRUE(fs::is_empty("folder"));
}

TEST_F(FileStreamTest, WriterInAReadOnlyFolderOrOnAReadOnlyFileKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not stop root";
    fs::create_directory("ro");
    writeFile("ro/out.bin", "old");
    // Without write permission on the folder no file can be created or renamed in it, even though
    // out.bin itself is writable.
    fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
    {
        IFileStream out("ro/out.bin", IFileStream::Mode::write);
        out.writeBytes("new", 3);
        EXPECT_THROW(out.commit(), IException);
    }
    // Write permission has to come back, or the file inside could not be deleted with the scratch
    // folder.
    fs::permissions("ro", fs::perms::owner_all);
    EXPECT_EQ(readFile("ro/out.bin"), "old");
    EXPECT_EQ(filesIn("ro"), std::vector<std::string>{"out.bin"});

    // A file the user made read-only is not replaced behind its back.
    writeFile("locked.bin", "old");
    // A rename asks for permission on the folder, not on the file it replaces, so it would succeed
    // here; the writer has to look at the file's own mode and refuse.
    fs::permissions("locked.bin", fs::perms::owner_read);
    {
        IFileStream out("locked.bin", IFileStream::Mode::write);
        EXPECT_TRUE(out.fail());
        EXPECT_THROW(out.commit(), IException);
    }
    fs::permissions("locked.bin", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile("locked.bin"), "old");
}

TEST_F(FileStreamTest, StreamsRefuseTheOtherDirectionAndASecondCommit) {
    writeFile("f.bin", "abcd");
    IFileStream in("f.bin", IFileStream::Mode::read);
    // A call in the wrong direction fails the whole stream, which is why the commits that follow
    // raise.
    EXPECT_FALSE(in.writeBytes("x", 1));
    EXPECT_TRUE(in.fail());
    EXPECT_THROW(in.commit(), IInvalidRequest);

    IFileStream out("g.bin", IFileStream::Mode::write);
    char c;
    EXPECT_FALSE(out.readBytes(&c, 1));
    EXPECT_TRUE(out.fail());
    EXPECT_THROW(out.commit(), IInvalidRequest);
    EXPECT_FALSE(fs::exists("g.bin"));

    IFileStream twice("h.bin", IFileStream::Mode::write);
    twice.writeBytes("x", 1);
    twice.commit();
    // The first commit ends the stream's use: another one raises, a later write is refused, and
    // the file keeps what the first one saved.
    EXPECT_THROW(twice.commit(), IInvalidRequest);
    EXPECT_FALSE(twice.writeBytes("y", 1));
    EXPECT_EQ(readFile("h.bin"), "x");
}

TEST_F(FileStreamTest, CodePageFileNamesMeetTheDiskAsUtf8) {
    // The hex escape ends at "r" because that is no hex digit. A name with a letter from a to f in
    // that place would need the literal split in two.
    const IString name("M\x84rz.bin");  // "März.bin" in code page 850
    {
        IFileStream out(name, IFileStream::Mode::write);
        out.writeBytes("x", 1);
        out.commit();
    }
    EXPECT_TRUE(fs::exists(u8"März.bin"));
    IFileStream in(name, IFileStream::Mode::read);
    EXPECT_EQ(in.bytesLeft(), 1u);
}

TEST_F(FileStreamTest, ReaderRefusesWhatIsNotARegularFileWithoutWaiting) {
    ASSERT_EQ(mkfifo("pipe.tab", 0600), 0);
    // Besides the FIFO, these are a device that never ends, one that is always empty, and a
    // folder; a size or an end of file alone would not tell them all from a regular file.
    for (const char* name : {"pipe.tab", "/dev/zero", "/dev/null", "."}) {
        SCOPED_TRACE(name);
        // Opening a FIFO to read normally blocks until a writer appears, so the guard must exist
        // before the stream is constructed, and is stopped before its verdict is asked.
        FifoGuard guard(name);
        IFileStream in(name, IFileStream::Mode::read);
        guard.stop();
        EXPECT_FALSE(guard.hung()) << "the reader waited for a writer";
        EXPECT_TRUE(in.fail());
        EXPECT_EQ(in.bytesLeft(), 0u);
        char c;
        EXPECT_FALSE(in.readBytes(&c, 1));
    }
    EXPECT_TRUE(fs::is_fifo("pipe.tab"));
}

TEST_F(FileStreamTest, ReaderRefusesAFileAboveItsLimitBeforeReadingIt) {
    // Sparse: a large size costs no disk and, refused, no memory.
    struct Case {
        std::uint64_t size;
        std::uint64_t limit;
        bool opens;
    };
    // The limit is inclusive: 1000 bytes pass a limit of 1000 and 1001 do not. The size 2^32 + 5
    // would become 5 if cut to 32 bits and slip under the 16 MiB limit, so the comparison has to
    // be made in 64 bits.
    const Case cases[] = {
        {1000, 1000, true},
        {1001, 1000, false},
        {0, 0, true},
        {(std::uint64_t(1) << 32) + 5, 16 * 1024 * 1024, false},
        {(std::uint64_t(1) << 32) + 5, IFileStream::kNoSizeLimit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        fs::remove("big.bin");
        writeFile("big.bin", "");
        fs::resize_file("big.bin", c.size);
        IFileStream in("big.bin", IFileStream::Mode::read, c.limit);
        EXPECT_EQ(in.fail(), !c.opens);
        EXPECT_EQ(in.bytesLeft(), c.opens ? c.size : 0u);
        if (c.opens && c.size > 0) {
            // Starts as 'x' so that the zero byte read from the sparse file shows that the buffer
            // was really filled.
            char first = 'x';
            EXPECT_TRUE(in.readBytes(&first, 1));
            EXPECT_EQ(first, '\0');
        }
    }
}

TEST_F(FileStreamTest, ReadsOfEverySizeMeetTheFileAcrossTheBuffer) {
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(10);
    std::string content(300'000, '\0');
    for (char& c : content) c = static_cast<char>(random());
    writeFile("in.bin", content);
    // Pieces smaller and larger than the buffer, some straddling its end.
    const std::size_t sizes[] = {1, 3, 65'530, 0, 65'536, 5, 70'000, 4, 1, 98'000, 13};
    IFileStream in("in.bin", IFileStream::Mode::read);
    std::size_t at = 0;
    int way = 0;
    // The three ways of reading take turns, so the buffer is left in one state by one call and met
    // by another: 1 byte goes through readBytes, 3 through takeBytes, 65530 through readString,
    // then 0 through readBytes again.
    for (std::size_t n : sizes) {
        SCOPED_TRACE(at);
        std::string got;
        if (way == 0) {
            got.resize(n);
            ASSERT_TRUE(in.readBytes(got.data(), n));
        } else if (way == 1) {
            const char* bytes = in.takeBytes(n);
            ASSERT_NE(bytes, nullptr);
            got.assign(bytes, n);
        } else {
            // Filled beforehand so that a readString that appended instead of replacing would be
            // caught.
            got = "overwritten";
            ASSERT_TRUE(in.readString(got, n));
        }
        way = (way + 1) % 3;
        EXPECT_EQ(got, content.substr(at, n));
        at += n;
        EXPECT_EQ(in.bytesLeft(), content.size() - at);
    }
    // The sizes add up to 299093, so 907 of the 300000 bytes are still to come; after them a
    // single byte more must fail.
    std::string rest;
    ASSERT_TRUE(in.readString(rest, in.bytesLeft()));
    EXPECT_EQ(rest, content.substr(at));
    EXPECT_FALSE(in.readString(rest, 1));
    EXPECT_TRUE(in.fail());
}

TEST_F(FileStreamTest, AFileThatShrinksWhileItIsReadFailsTheRead) {
    writeFile("in.bin", std::string(200'000, 'a'));
    IFileStream in("in.bin", IFileStream::Mode::read);
    char c;
    ASSERT_TRUE(in.readBytes(&c, 1));
    // The reader counted 200000 bytes when it opened, so 150000 still look available. The failure
    // has to come from the file running short, not from the count.
    fs::resize_file("in.bin", 100);
    std::string text;
    EXPECT_FALSE(in.readString(text, 150'000));
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(in.bytesLeft(), 0u);
}

TEST_F(FileStreamTest, WriterNeverPutsAFileInPlaceOfAFifoOrADevice) {
    ASSERT_EQ(mkfifo("pipe.tab", 0600), 0);
    // Renaming a file over either name would replace the node itself, and as root that would turn
    // /dev/null into a regular file for the whole system.
    for (const char* name : {"pipe.tab", "/dev/null"}) {
        SCOPED_TRACE(name);
        IFileStream out(name, IFileStream::Mode::write);
        EXPECT_TRUE(out.fail());
        EXPECT_FALSE(out.writeBytes("x", 1));
        EXPECT_THROW(out.commit(), IException);
    }
    EXPECT_TRUE(fs::is_fifo("pipe.tab"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"pipe.tab"});
}

TEST_F(FileStreamTest, IdentityTellsOneStateOfAFileFromAnother) {
    EXPECT_FALSE(IFileIdentityOf("t.bin").known);
    fs::create_directory("folder");
    EXPECT_FALSE(IFileIdentityOf("folder").known);
    writeFile("t.bin", "first");
    const IFileIdentity first = IFileIdentityOf("t.bin");
    ASSERT_TRUE(first.known);
    EXPECT_EQ(first.size, 5u);
    {
        IFileStream in("t.bin", IFileStream::Mode::read);
        EXPECT_EQ(in.identity(), first);
    }
    EXPECT_EQ(IFileIdentityOf("t.bin"), first);

    IFileStream out("t.bin", IFileStream::Mode::write);
    // A writer has no identity until commit has put its file in place; afterwards it reports that
    // of the saved file.
    EXPECT_FALSE(out.identity().known);
    out.writeBytes("first", 5);
    out.commit();
    // The same bytes, but another file: a save replaces the file.
    const IFileIdentity saved = IFileIdentityOf("t.bin");
    EXPECT_EQ(out.identity(), saved);
    EXPECT_NE(saved, first);

    // Changed in place by another program, to the same size.
    writeFile("t.bin", "other");
    const IFileIdentity changed = IFileIdentityOf("t.bin");
    EXPECT_NE(changed, saved);
    // The same inode shows that the file was rewritten in place, and the size is still 5, so
    // neither of these alone would reveal the change.
    EXPECT_EQ(changed.inode, saved.inode);
}

// A writer is held to the limit its reader is: what would pass it is
// refused while it is collected, so nothing reaches the disk.
TEST_F(FileStreamTest, WriterRefusesToGoPastItsLimitBeforeAnythingIsWritten) {
    writeFile("out.bin", "old");
    const std::string full(1000, 'f');
    {
        IFileStream out("out.bin", IFileStream::Mode::write, 1000);
        ASSERT_TRUE(out.writeBytes(full.data(), 999));
        // 999 + 1 bytes reach the limit of 1000 exactly, which is still allowed.
        ASSERT_TRUE(out.writeBytes("x", 1));
        out.commit();
    }
    EXPECT_EQ(readFile("out.bin"), full.substr(0, 999) + "x");
    IFileStream in("out.bin", IFileStream::Mode::read, 1000);
    EXPECT_FALSE(in.fail());

    // With 1001 the first write is already too much. With 600 the first passes and the second is
    // refused at 1200, so the limit applies to the sum and not to one call.
    for (std::size_t first : {std::size_t(1001), std::size_t(600)}) {
        SCOPED_TRACE(first);
        writeFile("out.bin", "old");
        const std::string big(first, 'b');
        IFileStream out("out.bin", IFileStream::Mode::write, 1000);
        bool ok = out.writeBytes(big.data(), big.size());
        if (ok) ok = out.writeBytes(big.data(), big.size());
        EXPECT_FALSE(ok);
        EXPECT_TRUE(out.fail());
        EXPECT_THROW(out.commit(), IInvalidRequest);
        EXPECT_EQ(readFile("out.bin"), "old");
        EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"out.bin"});
    }
}

// A save replaces the bytes, not who may read them: the replaced file's
// permission bits come back, read-only ones too where the writer may replace
// such a file at all (root; others are refused, see above).
TEST_F(FileStreamTest, WriterKeepsTheReplacedFilesPermissionBits) {
    // Under this umask a file created with 0666 would end up as 0644, so that row passes only if
    // the old bits are set explicitly.
    const mode_t old = umask(022);
    for (mode_t mode : {0644, 0600, 0640, 0666, 0604, 0444, 0400}) {
        SCOPED_TRACE(mode);
        const bool writable = geteuid() == 0 || (mode & 0200) != 0;
        // Removed first because the round before may have left a read-only file, which writeFile
        // could not open for writing unless run as root.
        fs::remove("t.bin");
        writeFile("t.bin", "old");
        ASSERT_EQ(chmod("t.bin", mode), 0);
        {
            IFileStream out("t.bin", IFileStream::Mode::write);
            // The result is not checked: where the file is read-only and the user is not root, the
            // stream has already failed and the write is refused.
            out.writeBytes("new", 3);
            if (writable)
                out.commit();
            else
                EXPECT_THROW(out.commit(), IException);
        }
        struct stat st {};
        ASSERT_EQ(stat("t.bin", &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(readFile("t.bin"), writable ? "new" : "old");
    }
    umask(old);
}

// Run as root, a save of another user's file leaves it that user's.
TEST_F(FileStreamTest, WriterAsRootKeepsTheOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const passwd* user = getpwnam("vorelandix-test");
    if (!user) GTEST_SKIP() << "no user vorelandix-test (scripts/test.sh makes it)";
    writeFile("theirs.bin", "old");
    ASSERT_EQ(chown("theirs.bin", user->pw_uid, user->pw_gid), 0);
    // A file newly made by root belongs to root, and with 0600 the user could no longer open it;
    // the owner has to be carried over together with the bits.
    ASSERT_EQ(chmod("theirs.bin", 0600), 0);
    {
        IFileStream out("theirs.bin", IFileStream::Mode::write);
        out.writeBytes("new", 3);
        out.commit();
    }
    struct stat st {};
    ASSERT_EQ(stat("theirs.bin", &st), 0);
    EXPECT_EQ(st.st_uid, user->pw_uid);
    EXPECT_EQ(st.st_gid, user->pw_gid);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(readFile("theirs.bin"), "new");
}

namespace {

// Takes the name in UTF-8, as the disk has it. A failed ASSERT returns from this helper only, so
// callers go on and check the file's contents themselves.
void saveBytes(const std::string& name, const std::string& bytes) {
    IFileStream out(IString::fromUtf8(name), IFileStream::Mode::write);
    ASSERT_FALSE(out.fail());
    ASSERT_TRUE(out.writeBytes(bytes.data(), bytes.size()));
    out.commit();
}

// _exit may be called from a signal handler and runs no destructors, so the stream gets no chance
// to clean up. The status 99 tells this end from the 0 of a finished save.
void exitAtOnce(int) {
    _exit(99);
}

// A save killed part-way through writing its temporary file, as by a kill
// or a crash: it stops inside a write, and nothing of it cleans up.
void saveKilledPartWay(const std::string& name) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. Of the 1000 bytes, 100 fit; a write that starts at the limit
    // then raises SIGXFSZ, whose handler ends the process.
    limit.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, exitAtOnce);
    IFileStream out(IString::fromUtf8(name), IFileStream::Mode::write);
    const std::string bytes(1000, 'k');
    out.writeBytes(bytes.data(), bytes.size());
    out.commit();
    _exit(0);  // not reached: the commit's writes pass the limit
}

}  // namespace

// Names up to the folder's limit of 255 bytes: the temporary name stays
// within that limit too, save after save, ASCII or not.
TEST_F(FileStreamTest, NamesUpToTheFoldersLimitAreSavedAgainAndAgain) {
    const std::string umlaut = "\xC3\xA4";  // "ä", two bytes
    std::vector<std::string> names;
    // These lengths lie around the point where a longer temporary name stops fitting: 249 + 6
    // characters make 255, while 250 + 6 would be one too many.
    for (std::size_t length : {230u, 238u, 240u, 249u, 250u, 254u, 255u})
        names.push_back(std::string(length - 4, 'a') + ".tab");
    // One byte, 125 two-byte umlauts and ".tab" make 1 + 250 + 4 = 255 bytes. The leading "x" puts
    // each umlaut at an odd offset, so a name cut at an even one would split a character.
    names.push_back(std::string(1, 'x') + [&] {
        std::string s;
        while (s.size() + umlaut.size() <= 250) s += umlaut;
        return s;
    }() + ".tab");
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        // The second and third save meet an existing file, and would also meet whatever an earlier
        // save had left.
        for (int save = 1; save <= 3; ++save) {
            SCOPED_TRACE(save);
            saveBytes(name, "save " + std::to_string(save));
            EXPECT_EQ(readFile(name), "save " + std::to_string(save));
        }
        EXPECT_EQ(filesIn(dir_), std::vector<std::string>{name});
        fs::remove(name);
    }
}

// The name a save gives its temporary file just before the rename, as the
// folder sees it.
std::string temporaryNameOfASave(const std::string& name) {
    // Non-blocking, so that the read below returns at once if no event came; n is then -1, the
    // loop is skipped and the caller gets an empty name.
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    EXPECT_GE(watch, 0);
    // Must be in place before the save starts. Both events can carry the temporary name: one when
    // it appears in the folder, the other when it is renamed away.
    inotify_add_watch(watch, ".", IN_CREATE | IN_MOVED_FROM);
    saveBytes(name, "seen");
    // Aligned because the bytes are read as inotify_event structures.
    alignas(inotify_event) char events[64 * 1024];
    const ssize_t n = read(watch, events, sizeof events);
    close(watch);
    for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->len && event->name != name) return event->name;
        // Events vary in length: len counts the name with its padding, so header plus len leads to
        // the next one.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    return {};
}

// A save killed while it writes leaves nothing behind; one killed between
// naming its temporary and the rename leaves the temporary, and the next save
// of the same file removes it, short name or long. Another file's leftovers,
// a save still running (it holds its temporary locked) and files that only
// look alike stay.
TEST_F(FileStreamTest, TheNextSaveRemovesWhatAKilledSaveOfTheSameFileLeft) {
    for (const std::string& name : {std::string("T.TAB"), std::string(251, 'L') + ".tab"}) {
        SCOPED_TRACE(name.size());
        // The long name starts in an empty folder, so nothing from the short name's round turns up
        // in its listings.
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        writeFile(name, "old");
        // The statement runs in a child process, so its file size limit, signal handler and exit
        // do not touch this one.
        EXPECT_EXIT(saveKilledPartWay(name), ::testing::ExitedWithCode(99), "");
        EXPECT_EQ(filesIn(dir_), std::vector<std::string>{name});
        EXPECT_EQ(readFile(name), "old");

        const std::string seen = temporaryNameOfASave(name);
        ASSERT_GT(seen.size(), 6u);
        EXPECT_LE(seen.size(), 255u);
        // The last six characters are what changes between saves. The rest is taken from a real
        // save because a long name cannot appear in it whole: 255 bytes leave no room for six
        // more.
        const std::string stem = seen.substr(0, seen.size() - 6);
        // Left by a save killed before its rename, and held by one running.
        const std::string stale = stem + "Stale1";
        const std::string running = stem + "run900";
        writeFile(stale, "part of a table");
        writeFile(running, "part of a table");
        const int held = open(running.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        // The lock belongs to this open of the file, so a save that opens it again is refused the
        // lock even though it runs in the same process.
        ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
        // Alike, but not this file's leftovers: another file's, one letter
        // more or less, the old style of a temporary, a folder.
        std::vector<std::string> alike;
        // The last entry has six characters after the stem like a real temporary, but one is a
        // hyphen. For the long name, entries above 255 bytes are dropped since the folder could
        // not hold them.
        for (const std::string& f : {"U" + stale.substr(1), stale + "x", stem + "Stale",
                                     name + ".Stale1", name + ".backup", stem + "Stal-1"})
            if (f.size() <= 255) alike.push_back(f);
        for (const std::string& f : alike) writeFile(f, "keep");
        // "folder" has six letters too, so the name alone would match; it must stay because it is
        // not a file.
        const std::string folder = stem + "folder";
        fs::create_directory(folder);

        saveBytes(name, "new");
        EXPECT_EQ(readFile(name), "new");
        EXPECT_FALSE(fs::exists(stale));
        EXPECT_TRUE(fs::exists(running));
        for (const std::string& f : alike) EXPECT_EQ(readFile(f), "keep") << f;
        EXPECT_TRUE(fs::is_directory(folder));
        // Closing the only descriptor releases the lock, which makes the file a leftover for the
        // next save to remove.
        close(held);

        // Once no save holds it, it is a leftover like the first.
        saveBytes(name, "newer");
        EXPECT_FALSE(fs::exists(running));
        for (const std::string& f : alike) EXPECT_TRUE(fs::exists(f)) << f;
    }
}

// A save through a symbolic link replaces the file it points to; the link
// stays a link.
TEST_F(FileStreamTest, WriterThroughALinkReplacesTheFileItPointsTo) {
    fs::create_directory("real");
    writeFile("real/t.tab", "old");
    ASSERT_EQ(chmod("real/t.tab", 0640), 0);
    fs::create_symlink("real/t.tab", "relative.tab");
    // Points to the first link, not to the file, so this save has to follow two links in a row.
    fs::create_symlink(dir_ / "relative.tab", "absolute.tab");
    for (const char* link : {"relative.tab", "absolute.tab"}) {
        SCOPED_TRACE(link);
        // The link's own name serves as the contents, so the second round cannot pass on the bytes
        // of the first.
        saveBytes(link, link);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(readFile("real/t.tab"), link);
        struct stat st {};
        ASSERT_EQ(stat("real/t.tab", &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
    // The temporary must be gone from the target's folder as well, not just from the folder with
    // the links.
    EXPECT_EQ(filesIn("real"), std::vector<std::string>{"t.tab"});
}
