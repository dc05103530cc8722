/*
 * Checks the reader and writer of the template file byte by byte, through real files. The helpers
 * build the expected bytes and sample lists, and the tests compare these with what
 * WriteTemplateFile leaves on disk and what ReadTemplateFile adds to a list. The layout is a
 * four-byte count, then for each template a name and 99 items, each stored as a four-byte length
 * and its bytes. The remaining tests damage, cut or enlarge a file, or make allocations fail, and
 * check that the error is an IException, that complete templates are kept and that a failed save
 * leaves the old file.
 */
#include "data/templatefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "data/dbstream.h"
#include "platform/core/iexception.h"
#include "resources/ids.h"
#include "tests/data/allocation_probe.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// Lowest byte first whatever the machine's own byte order, so the expected bytes do not depend on
// the host: le32(400) gives 90 01 00 00 in hex.
std::string le32(std::uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}
// The length counts bytes and no terminator follows, so an empty text is just four zero bytes.
std::string text(const std::string& bytes) {
    return le32(std::uint32_t(bytes.size())) + bytes;
}

// Each third item is empty and the others hold a byte above 127, so both kinds pass through the
// file. Passing fewer items than kTemplateItems gives a template the writer refuses.
TemplateRecord makeTemplate(const std::string& name, int items = kTemplateItems) {
    ILinkedSequence<NameRecord> list;
    for (int i = 1; i <= items; ++i)
        list.addAsLast(
            NameRecord(i % 3 == 0 ? IString() : IString(name + " \x94 " + std::to_string(i))));
    return TemplateRecord(IString(name), list);
}

// Counts up to 9 keep all names equally long, so each template takes the same number of bytes; the
// truncation test relies on this.
TemplateList makeList(int count) {
    TemplateList list;
    for (int i = 1; i <= count; ++i) list.addAsLast(makeTemplate("Vorlage " + std::to_string(i)));
    return list;
}

}  // namespace

// The tests use relative names and count the entries of dir_, so that directory must be the
// current one and start out empty.
class TemplateFileTest : public TempDirTest {};

TEST_F(TemplateFileTest, FileIsTheCountAndPlainTexts) {
    ILinkedSequence<NameRecord> items;
    items.addAsLast(NameRecord("A"));
    for (int i = 2; i <= 99; ++i) items.addAsLast(NameRecord(""));
    TemplateList list;
    list.addAsLast(TemplateRecord("T", items));
    WriteTemplateFile(names::kTemplateFile, list);
    // 4 bytes of count, 5 each for "T" and "A", and 98 empty items of 4 bytes make 406.
    EXPECT_EQ(readFile("KELBA3.TPL"), le32(1) + text("T") + text("A") + std::string(98 * 4, '\0'));

    // k templates with empty names and items take 4 + 400 k bytes.
    ILinkedSequence<NameRecord> empty;
    for (int i = 1; i <= 99; ++i) empty.addAsLast(NameRecord(""));
    TemplateList blanks;
    for (int i = 0; i < 3; ++i) blanks.addAsLast(TemplateRecord("", empty));
    WriteTemplateFile("blank.tpl", blanks);
    EXPECT_EQ(readFile("blank.tpl"), le32(3) + std::string(1200, '\0'));
}

TEST_F(TemplateFileTest, TemplatesSurviveARoundTripAndAreAppended) {
    const TemplateList list = makeList(4);
    WriteTemplateFile(names::kTemplateFile, list);
    TemplateList back;
    back.addAsLast(makeTemplate("already there"));
    ReadTemplateFile(names::kTemplateFile, back);
    ASSERT_EQ(back.numberOfElements(), 5u);
    // Reading appends, so the template already in the list holds position 1; without it only the
    // four from the file remain.
    back.removeAtPosition(1);
    EXPECT_EQ(back, list);
}

TEST_F(TemplateFileTest, CountOfZeroOrLessGivesNoTemplates) {
    // The count is taken as signed: the last two values are -1 and the lowest 32-bit integer.
    for (std::uint32_t count : {0u, std::uint32_t(-1), 0x80000000u}) {
        SCOPED_TRACE(count);
        writeFile("KELBA3.TPL", le32(count) + "anything after is never read");
        TemplateList back;
        EXPECT_NO_THROW(ReadTemplateFile(names::kTemplateFile, back));
        EXPECT_TRUE(back.isEmpty());
    }
}

TEST_F(TemplateFileTest, BrokenFileKeepsTheTemplatesBeforeTheBreak) {
    WriteTemplateFile(names::kTemplateFile, makeList(5));
    const std::string whole = readFile("KELBA3.TPL");
    // Cut inside the third template: after its name and two items.
    std::size_t cut = 4;
    const TemplateList list = makeList(5);
    for (int t = 1; t <= 2; ++t) {
        const TemplateRecord& tpl = list.elementAtPosition(t);
        cut += 4 + tpl.name.length();
        for (const NameRecord& item : tpl.items) cut += 4 + item.name.length();
    }
    const TemplateRecord& third = list.elementAtPosition(3);
    // The 8 covers the lengths of items one and two, and the final 2 ends the file halfway through
    // the length of item three. For "Vorlage 3" that is 4 + 9 + 8 + 13 + 13 + 2 = 49 bytes into
    // its block.
    cut += 4 + third.name.length() + 8 + third.items.elementAtPosition(1).name.length() +
           third.items.elementAtPosition(2).name.length() + 2;
    writeFile("KELBA3.TPL", whole.substr(0, cut));
    TemplateList back;
    EXPECT_THROW(ReadTemplateFile(names::kTemplateFile, back), IException);
    ASSERT_EQ(back.numberOfElements(), 2u);
    EXPECT_EQ(back.elementAtPosition(1), list.elementAtPosition(1));
    EXPECT_EQ(back.elementAtPosition(2), list.elementAtPosition(2));
}

TEST_F(TemplateFileTest, EveryTruncationRaisesAndKeepsOnlyCompleteTemplates) {
    const TemplateList list = makeList(2);
    WriteTemplateFile(names::kTemplateFile, list);
    const std::string whole = readFile("KELBA3.TPL");
    // With blocks of B bytes the file has 4 + 2B, half of which is 2 + B, so this gives 4 + B.
    // Here B is 1327: 2658 / 2 + 2 = 1331.
    const std::size_t firstEnds = 4 + whole.size() / 2 - 2;  // both blocks are the same size
    for (std::size_t length = 0; length < whole.size(); ++length) {
        writeFile("KELBA3.TPL", whole.substr(0, length));
        TemplateList back;
        ASSERT_THROW(ReadTemplateFile(names::kTemplateFile, back), IException) << length;
        // At exactly firstEnds the first template is whole and is kept, though the read still
        // raises for the second.
        ASSERT_EQ(back.numberOfElements(), length >= firstEnds ? 1u : 0u) << length;
    }
}

TEST_F(TemplateFileTest, HostileLengthRaisesWithoutAllocating) {
    // Both the template count and the first name's length claim far more than the three bytes that
    // follow, so neither may decide how much memory is requested.
    writeFile("KELBA3.TPL", le32(0x7FFFFFFF) + le32(0x7FFFFFFF) + "abc");
    TemplateList back;
    AllocationProbe probe;
    EXPECT_THROW(ReadTemplateFile(names::kTemplateFile, back), IException);
    EXPECT_LT(probe.largest(), 64u * 1024);
    EXPECT_TRUE(back.isEmpty());
}

TEST_F(TemplateFileTest, AFileAboveTheSizeLimitIsRefusedBeforeAnythingIsRead) {
    // Sparse: one template of empty texts, then zeros up to the size.
    writeFile("KELBA3.TPL", le32(1) + std::string(400, '\0'));
    fs::resize_file("KELBA3.TPL", kFileSizeLimit + 1);
    TemplateList back;
    AllocationProbe probe;
    EXPECT_THROW(ReadTemplateFile(names::kTemplateFile, back), IException);
    EXPECT_LT(probe.peak(), 64u * 1024);
    EXPECT_TRUE(back.isEmpty());

    // The same content one byte shorter is accepted: the limit itself is allowed, and the zeros
    // after the last counted template are ignored.
    fs::resize_file("KELBA3.TPL", kFileSizeLimit);
    ReadTemplateFile(names::kTemplateFile, back);
    EXPECT_EQ(back.numberOfElements(), 1u);
}

// Memory that runs out, or a container that refuses a size, at any
// allocation: the caller sees the layer's exception only.
TEST_F(TemplateFileTest, EveryFailureOnTheWayIsTheLayersException) {
    const TemplateList list = makeList(2);
    WriteTemplateFile(names::kTemplateFile, list);
    const std::function<void()> steps[] = {
        [] {
            TemplateList back;
            ReadTemplateFile(names::kTemplateFile, back);
        },
        [&] { WriteTemplateFile(names::kTemplateFile, list); },
    };
    for (const auto& step : steps) {
        std::size_t total = 0;
        {
            // A clean run counts the step's allocations; the scope ends this probe before the
            // failing runs start their own.
            AllocationProbe probe;
            step();
            total = probe.allocations();
        }
        ASSERT_GT(total, 0u);
        for (auto kind :
             {AllocationProbe::Failure::badAlloc, AllocationProbe::Failure::lengthError})
            for (std::size_t i = 0; i < total; ++i) {
                // Placed before the probe so that the trace's own memory does not shift the
                // allocation index.
                SCOPED_TRACE(i);
                AllocationProbe probe;
                probe.failAt(i, kind);
                bool raised = false;
                try {
                    step();
                } catch (const IException&) {
                    raised = true;
                }
                // An exception is due exactly when the probe struck, so a swallowed failure shows
                // up too. Any other exception type escapes the catch and fails the test.
                EXPECT_EQ(raised, probe.failed());
            }
    }
}

TEST_F(TemplateFileTest, MissingFileRaisesAndCreatesNothing) {
    TemplateList back;
    EXPECT_THROW(ReadTemplateFile(names::kTemplateFile, back), IException);
    EXPECT_TRUE(back.isEmpty());
    EXPECT_FALSE(fs::exists("KELBA3.TPL"));
}

TEST_F(TemplateFileTest, SavingFewerTemplatesReplacesTheWholeFile) {
    WriteTemplateFile(names::kTemplateFile, makeList(5));
    const TemplateList two = makeList(2);
    WriteTemplateFile(names::kTemplateFile, two);
    TemplateList back;
    ReadTemplateFile(names::kTemplateFile, back);
    EXPECT_EQ(back, two);
    WriteTemplateFile("two.tpl", two);
    // Reading back cannot reveal leftover bytes, since the reader stops after the counted
    // templates; comparing with a freshly written file does.
    EXPECT_EQ(readFile("KELBA3.TPL"), readFile("two.tpl"));
}

TEST_F(TemplateFileTest, FailedSaveRaisesAndKeepsTheOldFile) {
    WriteTemplateFile(names::kTemplateFile, makeList(1));
    const std::string old = readFile("KELBA3.TPL");

    TemplateList shortList = makeList(2);
    // Two valid templates come before the one with 98 items, so an error found late must still
    // leave the old file untouched.
    shortList.addAsLast(makeTemplate("kurz", 98));
    EXPECT_THROW(WriteTemplateFile(names::kTemplateFile, shortList), IException);
    EXPECT_EQ(readFile("KELBA3.TPL"), old);

    fs::create_directory("folder");
    EXPECT_THROW(WriteTemplateFile("folder", makeList(1)), IException);
    EXPECT_THROW(WriteTemplateFile("nofolder/KELBA3.TPL", makeList(1)), IException);
    // Just the template file and "folder" remain, so failed saves leave no extra files behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

// The template file is held to the limit its reader keeps: a list that would
// pass it is refused and the old file stays, so the next start still reads
// every template; one that just fits is written and read back whole.
TEST_F(TemplateFileTest, ASaveThatWouldPassTheSizeLimitIsRefusedBeforeAnythingIsWritten) {
    // A count, then per template a name and 99 items, each text a 4-byte
    // count and its bytes: one template of empty texts but a long name.
    const std::size_t frame = 4 + 100 * 4;
    for (std::size_t extra : {std::size_t(0), std::size_t(1)}) {
        SCOPED_TRACE(extra);
        WriteTemplateFile(names::kTemplateFile, makeList(3));
        const std::string old = readFile("KELBA3.TPL");
        ILinkedSequence<NameRecord> items;
        for (int i = 1; i <= kTemplateItems; ++i) items.addAsLast(NameRecord(""));
        TemplateList list;
        // With extra 0 the file is 404 + (limit - 404) bytes, exactly the limit; with extra 1 it
        // is one byte over.
        list.addAsLast(
            TemplateRecord(IString(std::string(kFileSizeLimit - frame + extra, 'v')), items));
        if (extra == 0) {
            WriteTemplateFile(names::kTemplateFile, list);
            EXPECT_EQ(fs::file_size("KELBA3.TPL"), kFileSizeLimit);
            TemplateList back;
            ReadTemplateFile(names::kTemplateFile, back);
            EXPECT_EQ(back, list);
        } else {
            EXPECT_THROW(WriteTemplateFile(names::kTemplateFile, list), IException);
            EXPECT_EQ(readFile("KELBA3.TPL"), old);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    }
}
