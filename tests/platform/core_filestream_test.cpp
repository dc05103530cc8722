/*
 * Exercises IFileStream on real files in a temporary folder, one direction per stream. A reader
 * knows the file's size from the start and hands out bytes until a request cannot be met, after
 * which it stays failed. A writer leaves the target untouched until commit puts the new contents
 * in place, so the writer tests check both the old contents and the folder listing for leftovers.
 * The remaining tests cover special files, size limits, reads across the buffer and the identity
 * that tells one state of a file from another.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

namespace {

// Sorted because a directory iterator gives entries in no particular order. Comparing the whole
// list also reveals a temporary file left behind, whatever its name.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

class FileStreamTest : public TempDirTest {};

TEST_F(FileStreamTest, ReaderTakesTheWholeFileAndCountsWhatIsLeft) {
    // The length is passed explicitly because a string built from the bare literal would end at
    // the embedded zero byte.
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
    // A request for nothing succeeds even at the end of the file and must not mark the stream as
    // failed.
    EXPECT_TRUE(in.readBytes(buf, 0));
    EXPECT_FALSE(in.fail());
}

TEST_F(FileStreamTest, ShortReadFailsAndTheStreamStaysFailed) {
    writeFile("in.bin", "abc");
    IFileStream in("in.bin", IFileStream::Mode::read);
    char buf[4];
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
    // The folder is still the sole entry, so opening for reading did not create the missing names.
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"folder"});
}

TEST_F(FileStreamTest, WriterReplacesTheFileOnlyOnCommit) {
    writeFile("out.bin", "old contents that are longer");
    {
        IFileStream out("out.bin", IFileStream::Mode::write);
        ASSERT_FALSE(out.fail());
        ASSERT_TRUE(out.writeBytes("new", 3));
        // Read while the writer is still open: the new bytes must not be visible under the final
        // name before commit. The old text is longer than the new, so overwriting in place would
        // also show up as a leftover tail.
        EXPECT_EQ(readFile("out.bin"), "old contents that are longer");
        out.commit();
        EXPECT_TRUE(out.committed());
        EXPECT_FALSE(out.isOpen());
    }
    EXPECT_EQ(readFile("out.bin"), "new");
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"out.bin"});
}

TEST_F(FileStreamTest, WriterCreatesAMissingFileReadableByOthers) {
    // The umask belongs to the whole process, so it is set to a known value and put back before
    // the checks. With 022 the usual 0666 becomes 0644; a temporary file created as private with
    // 0600 and moved into place unchanged would fail the test.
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
        // Leaving the block destroys the stream without a commit, which must discard the new
        // bytes. The second half expects the same from an explicit close().
        IFileStream out("out.bin", IFileStream::Mode::write);
        out.writeBytes("new", 3);
    }
    EXPECT_EQ(readFile("out.bin"), "old");
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"out.bin"});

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
    ASSERT_TRUE(out.writeBytes(big.data(), big.size()));
    {
        // The limit starts after writeBytes has accepted all 100000 bytes, so the failure first
        // appears in commit. The block ends before the checks so that they run without the limit.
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
        // commit that fails while doing its work.
        EXPECT_THROW(out.commit(), IInvalidRequest);
    }
    EXPECT_EQ(filesIn(dir_), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_directory("folder"));
    // An empty folder shows that no temporary file was left inside the target when the target
    // itself is a folder.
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
    // Write permission has to come back, or out.bin could not be deleted from the folder
    // afterwards.
    fs::permissions("ro", fs::perms::owner_all);
    EXPECT_EQ(readFile("ro/out.bin"), "old");
    EXPECT_EQ(filesIn("ro"), std::vector<std::string>{"out.bin"});

    // A file the user made read-only is not replaced behind its back.
    writeFile("locked.bin", "old");
    // Renaming over a file needs permission on its folder alone, so the system would allow this
    // replacement. The writer has to look at the mode of the file itself and refuse at opening.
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
    EXPECT_FALSE(in.writeBytes("x", 1));
    EXPECT_TRUE(in.fail());
    EXPECT_THROW(in.commit(), IInvalidRequest);

    IFileStream out("g.bin", IFileStream::Mode::write);
    char c;
    // A read on a writer spoils it for good: the commit is refused and g.bin does not come into
    // being.
    EXPECT_FALSE(out.readBytes(&c, 1));
    EXPECT_TRUE(out.fail());
    EXPECT_THROW(out.commit(), IInvalidRequest);
    EXPECT_FALSE(fs::exists("g.bin"));

    IFileStream twice("h.bin", IFileStream::Mode::write);
    twice.writeBytes("x", 1);
    twice.commit();
    EXPECT_THROW(twice.commit(), IInvalidRequest);
    // A write after the commit is refused and leaves the committed contents as they were.
    EXPECT_FALSE(twice.writeBytes("y", 1));
    EXPECT_EQ(readFile("h.bin"), "x");
}

TEST_F(FileStreamTest, CodePageFileNamesMeetTheDiskAsUtf8) {
    const IString name("M\x84rz.bin");  // "März.bin" in code page 850
    {
        IFileStream out(name, IFileStream::Mode::write);
        out.writeBytes("x", 1);
        out.commit();
    }
    // Checking the UTF-8 name on disk matters because a writer and reader that both skipped the
    // conversion would still find each other's file.
    EXPECT_TRUE(fs::exists(u8"März.bin"));
    IFileStream in(name, IFileStream::Mode::read);
    EXPECT_EQ(in.bytesLeft(), 1u);
}

TEST_F(FileStreamTest, ReaderRefusesWhatIsNotARegularFileWithoutWaiting) {
    ASSERT_EQ(mkfifo("pipe.tab", 0600), 0);
    for (const char* name : {"pipe.tab", "/dev/zero", "/dev/null", "."}) {
        SCOPED_TRACE(name);
        // Opening a FIFO for reading normally blocks until another process opens it for writing,
        // so the guard has to be in place before the stream is constructed.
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
    // The limit itself is still accepted and one byte more is not. The size 2^32 + 5 would shrink
    // to 5 if it were cut to 32 bits, and would then slip under the 16 MiB limit.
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
            // Preset to something other than zero, so that the zero expected below must have come
            // from the file; the unwritten part of a sparse file reads as zeros.
            char first = 'x';
            EXPECT_TRUE(in.readBytes(&first, 1));
            EXPECT_EQ(first, '\0');
        }
    }
}

TEST_F(FileStreamTest, ReadsOfEverySizeMeetTheFileAcrossTheBuffer) {
    // A fixed seed gives the same contents on each run, and random bytes make a piece taken from
    // the wrong offset stand out.
    std::mt19937 random(10);
    std::string content(300'000, '\0');
    for (char& c : content) c = static_cast<char>(random());
    writeFile("in.bin", content);
    // Pieces smaller and larger than the buffer, some straddling its end.
    const std::size_t sizes[] = {1, 3, 65'530, 0, 65'536, 5, 70'000, 4, 1, 98'000, 13};
    IFileStream in("in.bin", IFileStream::Mode::read);
    std::size_t at = 0;
    // Rotates through readBytes, takeBytes and readString, so that each one continues where a
    // different one stopped. The eleven sizes add up to 299093, which leaves 907 bytes for the
    // final read.
    int way = 0;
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
            // Old text in the string shows that readString replaces its contents rather than
            // appending to them.
            got = "overwritten";
            ASSERT_TRUE(in.readString(got, n));
        }
        way = (way + 1) % 3;
        EXPECT_EQ(got, content.substr(at, n));
        at += n;
        EXPECT_EQ(in.bytesLeft(), content.size() - at);
    }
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
    // The reader has already counted 199999 bytes as left, but the file now ends at 100. The
    // request for 150000 passes that count and can fail only when the bytes turn out not to be
    // there.
    fs::resize_file("in.bin", 100);
    std::string text;
    EXPECT_FALSE(in.readString(text, 150'000));
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(in.bytesLeft(), 0u);
}

TEST_F(FileStreamTest, WriterNeverPutsAFileInPlaceOfAFifoOrADevice) {
    ASSERT_EQ(mkfifo("pipe.tab", 0600), 0);
    for (const char* name : {"pipe.tab", "/dev/null"}) {
        SCOPED_TRACE(name);
        IFileStream out(name, IFileStream::Mode::write);
        EXPECT_TRUE(out.fail());
        EXPECT_FALSE(out.writeBytes("x", 1));
        EXPECT_THROW(out.commit(), IException);
    }
    // A commit that renamed a new file over the name would have turned the FIFO into a regular
    // file.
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
        // The open stream and the lookup by name must agree, so a caller can later tell whether
        // the file it read is still the one on disk.
        EXPECT_EQ(in.identity(), first);
    }
    EXPECT_EQ(IFileIdentityOf("t.bin"), first);

    IFileStream out("t.bin", IFileStream::Mode::write);
    // Before the commit a writer has no finished file to identify; afterwards it reports the one
    // it put in place.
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
    // Inode and size are both unchanged here, so the identity must hold something more for the two
    // states to differ.
    EXPECT_EQ(changed.inode, saved.inode);
}
