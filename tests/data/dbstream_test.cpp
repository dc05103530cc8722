/*
 * Checks the binary stream that tables are stored in: the exact bytes of each item, reading them
 * back, and what happens when a read, a write or an open fails. Constructing a stream raises
 * nothing even if the file cannot be opened; the first operator raises IInvalidRequest instead and
 * names itself as the location. After a failure the stream stays failed. A writer needs close() to
 * put its file in place: without it the earlier file survives unchanged, so the helper that
 * collects written bytes closes before it reads.
 */
#include "data/dbstream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/iexception.h"
#include "tests/data/allocation_probe.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// Takes ints so that values above 127 can be listed without a cast for each; a braced list of char
// would reject 0xFF as narrowing where char is signed. Zero bytes are kept, as the length is
// counted and not found by a terminator.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// Runs `body` and gives back the exception it raised; fails the test if it
// raised none or something outside the exception family.
IInvalidRequest raisedBy(const std::function<void()>& body) {
    // Only IInvalidRequest is caught. Another exception leaves this function and gtest reports it
    // as a failure of the test.
    try {
        body();
    } catch (const IInvalidRequest& e) {
        return e;
    }
    // ADD_FAILURE records the failure but does not leave the function, so an exception with empty
    // texts is returned and the caller's own checks fail too.
    ADD_FAILURE() << "no IInvalidRequest";
    return IInvalidRequest("", "");
}

}  // namespace

class DbStreamTest : public TempDirTest {
  protected:
    // Gives back the bytes that `body` wrote. The writer is closed and destroyed before the file
    // is read, since its content reaches out.bin only through close().
    std::string written(const std::function<void(dbstream&)>& body) {
        {
            dbstream out("out.bin", dbstream::Mode::write);
            body(out);
            out.close();
        }
        return readFile("out.bin");
    }
};

// An int is four bytes with the lowest first; a float is its IEEE pattern in the same order, so
// 1.0, 0x3F800000, ends in 0x80, 0x3F. A text is its byte count as an int and then the bytes
// without a terminator: the four-letter month name takes 4 + 4 bytes.
TEST_F(DbStreamTest, ItemsAreWrittenLittleEndianWithoutGaps) {
    struct Case {
        const char* what;
        std::function<void(dbstream&)> write;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"int 100", [](dbstream& s) { s << 100; }, bytes({0x64, 0, 0, 0})},
        {"int -1", [](dbstream& s) { s << -1; }, bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"int 0x12345678", [](dbstream& s) { s << 0x12345678; }, bytes({0x78, 0x56, 0x34, 0x12})},
        {"float 1.0", [](dbstream& s) { s << 1.0f; }, bytes({0, 0, 0x80, 0x3F})},
        {"float -2.5", [](dbstream& s) { s << -2.5f; }, bytes({0, 0, 0x20, 0xC0})},
        {"text abc", [](dbstream& s) { s << IString("abc"); },
         bytes({3, 0, 0, 0, 0x61, 0x62, 0x63})},
        {"empty text", [](dbstream& s) { s << IString(); }, bytes({0, 0, 0, 0})},
        {"sequence", [](dbstream& s) { s << 1 << 2.0f << IString("M\x84rz"); },
         bytes({1, 0, 0, 0, 0, 0, 0, 0x40, 4, 0, 0, 0, 'M', 0x84, 'r', 'z'})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(written(c.write), c.expected);
    }
}

TEST_F(DbStreamTest, ItemsReadBackAsWrittenZeroBytesIncluded) {
    // The length is passed explicitly because the text begins with a zero byte, where a plain C
    // string would already end.
    const IString withZeros("\0a\0\xFF\0", 5);
    written(
        [&](dbstream& s) { s << -123456 << 3.25f << withZeros << IString() << IString("x") << 7; });
    dbstream in("out.bin", dbstream::Mode::read);
    int i = 0, j = 0;
    float f = 0;
    IString a, b, c;
    in >> i >> f >> a >> b >> c >> j;
    EXPECT_EQ(i, -123456);
    EXPECT_EQ(f, 3.25f);
    EXPECT_EQ(a, withZeros);
    EXPECT_EQ(a.length(), 5u);
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(c, IString("x"));
    EXPECT_EQ(j, 7);
    // Nothing is left over, so each read took exactly the bytes its write had produced.
    EXPECT_EQ(in.bytesLeft(), 0u);
    in.close();
}

// The text of the exception is the same for every cause; only the location tells which operator
// failed. A length of 0xFFFFFFFF is -1 as an int and is refused like a length with too few bytes
// behind it.
TEST_F(DbStreamTest, FailedReadsRaiseWithTheOperatorAsLocation) {
    struct Case {
        const char* what;
        std::string file;
        std::function<void(dbstream&)> read;
        const char* location;
    };
    const std::vector<Case> cases = {
        {"int from 3 bytes", bytes({1, 2, 3}),
         [](dbstream& s) {
             int v;
             s >> v;
         },
         "dbstream::operator>>(int&)"},
        {"float from nothing", "",
         [](dbstream& s) {
             float v;
             s >> v;
         },
         "dbstream::operator>>(float&)"},
        {"text length cut", bytes({5, 0}),
         [](dbstream& s) {
             IString v;
             s >> v;
         },
         "dbstream::operator>>(IString&)"},
        {"text bytes cut", bytes({5, 0, 0, 0, 'a', 'b'}),
         [](dbstream& s) {
             IString v;
             s >> v;
         },
         "dbstream::operator>>(IString&)"},
        {"negative length", bytes({0xFF, 0xFF, 0xFF, 0xFF, 'a'}),
         [](dbstream& s) {
             IString v;
             s >> v;
         },
         "dbstream::operator>>(IString&)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("in.bin", c.file);
        dbstream in("in.bin", dbstream::Mode::read);
        const IInvalidRequest e = raisedBy([&] { c.read(in); });
        EXPECT_EQ(e.text(), "!fail()");
        EXPECT_EQ(e.location(), c.location);
        // The failed state outlives the exception, so a caller that caught it can still ask the
        // stream.
        EXPECT_TRUE(in.fail());
    }
}

TEST_F(DbStreamTest, OnceFailedEveryLaterOperatorRaises) {
    // 9 bytes announced, 8 there: the text fails, and the stream stays failed
    // although the bytes would make two ints.
    writeFile("in.bin", bytes({9, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}));
    dbstream in("in.bin", dbstream::Mode::read);
    // The starting values differ from anything the file could deliver, so the checks below show
    // that a failing operator leaves its target alone.
    IString text("before");
    int i = 42;
    float f = 1.5f;
    EXPECT_THROW(in >> text, IInvalidRequest);
    EXPECT_THROW(in >> i, IInvalidRequest);
    EXPECT_THROW(in >> f, IInvalidRequest);
    EXPECT_THROW(in >> text, IInvalidRequest);
    EXPECT_EQ(text, IString("before"));
    EXPECT_EQ(i, 42);
    EXPECT_EQ(f, 1.5f);

    // What was read before a failure stays in the caller's variables.
    writeFile("in2.bin", bytes({1, 0, 0, 0}));
    dbstream in2("in2.bin", dbstream::Mode::read);
    int first = 0;
    in2 >> first;
    EXPECT_THROW(in2 >> first, IInvalidRequest);
    EXPECT_EQ(first, 1);
}

// The file announces 0x7FFFFFFF bytes, about 2 GB, and holds 3. The length has to be compared with
// the bytes left before the text is sized.
TEST_F(DbStreamTest, ATextLengthLongerThanTheFileIsRefusedWithoutAllocating) {
    writeFile("in.bin", bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b', 'c'}));
    dbstream in("in.bin", dbstream::Mode::read);
    IString text("kept");
    {
        // The two probes have separate scopes so that the 100000 bytes of this sample do not count
        // in the second measurement.
        AllocationProbe probe;
        const std::string sample(100000, 'x');  // the probe does see allocations
        EXPECT_GE(probe.largest(), sample.size());
    }
    {
        AllocationProbe probe;
        EXPECT_THROW(in >> text, IInvalidRequest);
        // The limit is not zero because raising the exception allocates a little for its own
        // texts.
        EXPECT_LT(probe.largest(), 4096u);
    }
    EXPECT_EQ(text, IString("kept"));
}

// Opening a missing file for reading is noticed at the first operator, and neither that nor
// close() leaves a file behind.
TEST_F(DbStreamTest, ReadingAMissingFileRaisesAndCreatesNothing) {
    dbstream in("missing.bin", dbstream::Mode::read);
    int v;
    const IInvalidRequest e = raisedBy([&] { in >> v; });
    EXPECT_EQ(e.location(), "dbstream::operator>>(int&)");
    in.close();
    EXPECT_FALSE(fs::exists("missing.bin"));
    EXPECT_TRUE(fs::is_empty(dir_));
}

// The constructor stays silent although the folder is missing, so each case uses a new stream and
// checks that its operator is the first to raise.
TEST_F(DbStreamTest, WriterThatCannotOpenRaisesAtTheFirstOperator) {
    struct Case {
        const char* what;
        std::function<void(dbstream&)> write;
        const char* location;
    };
    const std::vector<Case> cases = {
        {"int", [](dbstream& s) { s << 1; }, "dbstream::operator<<(int)"},
        {"float", [](dbstream& s) { s << 1.0f; }, "dbstream::operator<<(float)"},
        {"text", [](dbstream& s) { s << IString("a"); }, "dbstream::operator<<(const IString&)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dbstream out("nofolder/out.bin", dbstream::Mode::write);
        const IInvalidRequest e = raisedBy([&] { c.write(out); });
        EXPECT_EQ(e.text(), "!fail()");
        EXPECT_EQ(e.location(), c.location);
        EXPECT_THROW(out.close(), IException);  // never passes for a save
    }
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(DbStreamTest, OnlyAClosedWriterReplacesTheFile) {
    writeFile("out.bin", "an older and longer file");
    {
        // The two ints written here must not touch the old content: leaving the scope without
        // close() throws them away.
        dbstream out("out.bin", dbstream::Mode::write);
        out << 1 << 2;
        // destroyed without close, as when an exception unwinds a save
    }
    EXPECT_EQ(readFile("out.bin"), "an older and longer file");
    {
        dbstream out("out.bin", dbstream::Mode::write);
        out << 1;
        out.close();
        out.close();  // a second close of a committed writer is harmless
    }
    // Nothing of the older, longer file remains.
    EXPECT_EQ(readFile("out.bin"), bytes({1, 0, 0, 0}));
    // One entry means that neither the abandoned nor the committed writer left a second file in
    // the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A reader has nothing to commit, so its close() is quiet even if the file was never there, unlike
// that of a writer that could not open.
TEST_F(DbStreamTest, ClosingAReaderRaisesNothing) {
    writeFile("in.bin", bytes({1, 0, 0, 0}));
    dbstream in("in.bin", dbstream::Mode::read);
    EXPECT_NO_THROW(in.close());
    dbstream missing("missing.bin", dbstream::Mode::read);
    EXPECT_NO_THROW(missing.close());
    int v;
    // The file still has four unread bytes, but a closed reader refuses them.
    EXPECT_THROW(in >> v, IInvalidRequest);
}
