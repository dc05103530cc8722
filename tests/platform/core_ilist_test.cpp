/*
 * Pins down the contract of ILinkedSequence: positions count from one, elements are held by value,
 * cursors are tied to their list, and misuse raises exceptions. Most tests take a fresh list from
 * three(), change it, then read it back by position and by count. The resize test watches the
 * address of a text to tell a move from a copy. The last test uses Fragile elements, whose shared
 * flag makes copying fail; it may be set only once the list is filled and must be cleared again
 * afterwards.
 */
#include <gtest/gtest.h>

#include "platform/core/ilist.h"
#include "platform/core/istring.h"

namespace {
// Each call builds a separate list with a, b and c at positions 1 to 3, so a test can hold two
// lists that are equal but not the same object.
ILinkedSequence<IString> three() {
    ILinkedSequence<IString> list(100);
    list.addAsLast("a");
    list.addAsLast("b");
    list.addAsLast("c");
    return list;
}
}  // namespace

TEST(ILinkedSequence, PositionsOutsideTheRangeRaise) {
    auto list = three();
    EXPECT_THROW(list.elementAtPosition(0), IPositionInvalidException);
    EXPECT_THROW(list.elementAtPosition(4), IPositionInvalidException);
    EXPECT_THROW(list.removeAtPosition(4), IPositionInvalidException);
    // With three elements an insertion may go to positions 1 to 4, one more than reading or
    // removing allows, so 5 is the first refused at the upper end.
    EXPECT_THROW(list.addAtPosition(5, "x"), IPositionInvalidException);
    EXPECT_THROW(list.addAtPosition(0, "x"), IPositionInvalidException);
    list.addAtPosition(4, "d");  // count + 1 appends
    EXPECT_EQ(list.elementAtPosition(4), IString("d"));
    ILinkedSequence<IString> empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_THROW(empty.elementAtPosition(1), IPositionInvalidException);
}

TEST(ILinkedSequence, RemovingMovesTheRestForward) {
    auto list = three();
    list.removeAtPosition(1);
    ASSERT_EQ(list.numberOfElements(), 2u);
    EXPECT_EQ(list.elementAtPosition(1), IString("b"));
    EXPECT_EQ(list.elementAtPosition(2), IString("c"));
    list.removeAll();
    EXPECT_TRUE(list.isEmpty());
}

TEST(ILinkedSequence, AddStoresACopyAndTheHintIsNoLimit) {
    ILinkedSequence<IString> list(100);
    IString s("before");
    list.addAsLast(s);
    s = "after";
    EXPECT_EQ(list.elementAtPosition(1), IString("before"));
    // One element is there already, so a hundred more make 101, one beyond the 100 given to the
    // constructor.
    for (int i = 0; i < 100; ++i) list.addAsLast("x");
    EXPECT_EQ(list.numberOfElements(), 101u);
}

TEST(ILinkedSequence, CopiesAreIndependentAndSelfAssignmentKeeps) {
    auto list = three();
    auto copy = list;
    copy.replaceAtPosition(1, "z");
    EXPECT_EQ(list.elementAtPosition(1), IString("a"));
    // The reference makes this a true self-assignment: clearing the target before reading the
    // source would lose all three elements.
    auto& alias = list;
    list = alias;
    EXPECT_EQ(list.numberOfElements(), 3u);
    ILinkedSequence<IString> target;
    // The target starts with an element of its own, so equality afterwards shows that assignment
    // replaces the contents and does not append to them.
    target.addAsLast("old");
    target = list;
    EXPECT_EQ(target, list);
}

TEST(ILinkedSequence, CursorsVisitInOrderAndCheckTheirList) {
    auto list = three();
    IString seen;
    auto cursor = list.newCursor();
    // Stepping on from the last element makes the cursor invalid, which is what ends the loop.
    for (cursor.setToFirst(); cursor.isValid(); cursor.setToNext()) seen += list.elementAt(cursor);
    EXPECT_EQ(seen, IString("abc"));
    EXPECT_THROW(list.elementAt(cursor), ICursorInvalidException);  // ran off the end
    auto other = three();
    auto foreign = other.newCursor();
    foreign.setToFirst();
    // The foreign cursor is valid in its own list, and that list has equal contents, so only a
    // check of which list it belongs to can refuse it.
    EXPECT_THROW(list.replaceAt(foreign, "x"), ICursorInvalidException);
    list.setToPosition(2, cursor);
    list.replaceAt(cursor, "B");
    EXPECT_EQ(list.elementAtPosition(2), IString("B"));
    EXPECT_THROW(list.setToPosition(9, cursor), IPositionInvalidException);
}

TEST(ILinkedSequence, AddingAListToItselfRaises) {
    auto list = three();
    EXPECT_THROW(list.addAllFrom(list), IIdenticalCollectionException);
    auto other = three();
    // Equal contents are no obstacle, only identity is: 3 + 3 gives 6.
    list.addAllFrom(other);
    EXPECT_EQ(list.numberOfElements(), 6u);
}

TEST(ILinkedSequence, AllFailuresBelongToTheExceptionFamily) {
    auto list = three();
    try {
        list.elementAtPosition(7);
        FAIL();
    } catch (const IException& e) {
        EXPECT_NE(e.location().find("elementAtPosition"), std::string::npos);
    }
}

// Resizing keeps the first elements, their texts' room included, and fills
// new places with copies; a list cut to nothing can grow again.
TEST(ILinkedSequence, ResizeKeepsTheFirstElementsAndFillsTheRest) {
    ILinkedSequence<IString> list(1);
    list.addAsLast("a text too long to be kept inside the string itself");
    list.addAsLast("b");
    // A text this long lives on the heap, so its address survives a move of the string, while a
    // copy would get a block of its own.
    const char* room = list.elementAtPosition(1).data();
    list.resize(4, "fill");
    ASSERT_EQ(list.numberOfElements(), 4u);
    EXPECT_EQ(list.elementAtPosition(1).data(), room);  // moved, not copied, when the list grew
    EXPECT_EQ(list.elementAtPosition(2), IString("b"));
    EXPECT_EQ(list.elementAtPosition(3), IString("fill"));
    EXPECT_EQ(list.elementAtPosition(4), IString("fill"));
    list.resize(1, "unused");
    ASSERT_EQ(list.numberOfElements(), 1u);
    EXPECT_EQ(list.elementAtPosition(1).data(), room);
    EXPECT_THROW(list.elementAtPosition(2), IPositionInvalidException);
    list.resize(0, "unused");
    EXPECT_TRUE(list.isEmpty());
    list.resize(2, "x");
    EXPECT_EQ(list.elementAtPosition(2), IString("x"));
}

namespace {
// An element whose copies fail as an exhausted heap would, on demand.
struct Fragile {
    // Shared by all Fragile objects. The declared copy operations suppress the implicit moves, so
    // moving a Fragile copies it and fails as well while this is set.
    static inline bool failCopies = false;
    int value = 0;
    explicit Fragile(int v) : value(v) {}
    Fragile(const Fragile& other) : value(other.value) {
        if (failCopies) throw std::bad_alloc();
    }
    Fragile& operator=(const Fragile& other) {
        // Throwing before the assignment leaves the old value whole.
        if (failCopies) throw std::bad_alloc();
        value = other.value;
        return *this;
    }
};
}  // namespace

// Copying a list makes new elements; running out of memory for them is the
// list's own exception, whichever way the copy is made.
TEST(ILinkedSequence, NoMemoryForCopiedElementsIsTheListsException) {
    ILinkedSequence<Fragile> list(100);
    list.addAsLast(Fragile(1));
    list.addAsLast(Fragile(2));
    Fragile::failCopies = true;
    EXPECT_THROW(ILinkedSequence<Fragile> copy(list), IOutOfCollectionMemory);
    ILinkedSequence<Fragile> target(100);
    EXPECT_THROW(target = list, IOutOfCollectionMemory);
    EXPECT_THROW(list.addAsLast(list.elementAtPosition(1)), IOutOfCollectionMemory);
    EXPECT_THROW(list.addAtPosition(1, list.elementAtPosition(2)), IOutOfCollectionMemory);
    EXPECT_THROW(list.replaceAtPosition(1, list.elementAtPosition(2)), IOutOfCollectionMemory);
    EXPECT_THROW(list.resize(5, list.elementAtPosition(2)), IOutOfCollectionMemory);
    // EXPECT checks carry on after a failure, so this is reached even then and the flag does not
    // leak into later code.
    Fragile::failCopies = false;
    // The refused calls must leave no trace: still two elements, and the first still 1, not the 2
    // that the insertion and the replacement tried to put there.
    EXPECT_EQ(list.numberOfElements(), 2u);
    EXPECT_EQ(list.elementAtPosition(1).value, 1);
}
