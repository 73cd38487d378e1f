/*
 * Pins down how an integer array sizes, grows, copies and prints, whether it owns its storage or
 * is a view of a foreign array. Parentheses access an entry that exists, while square brackets
 * extend the array when the index is past the end and give the new entries the value zero. Size
 * and capacity are separate, and growth inside the capacity keeps the storage. Warnings are caught
 * by a ConsoleRecorder created just before the call that prints them, and constructors that cannot
 * allocate are run as death tests.
 */
#include <gtest/gtest.h>

#include "core/ID.h"
#include "core/RecordingStream.h"

namespace {

// The size is asserted first so that the loop cannot read past the end. A failed assertion leaves
// only this helper; the calling test goes on.
void expectEntries(const ID &id, std::initializer_list<int> expected) {
    ASSERT_EQ(id.Size(), int(expected.size()));
    int i = 0;
    for (int value : expected) {
        EXPECT_EQ(id(i), value) << "entry " << i;
        i++;
    }
}

TEST(ID, ConstructorsSetSizeCapacityAndZeroEntries) {
    ID empty;
    EXPECT_EQ(empty.Size(), 0);
    EXPECT_EQ(empty.Capacity(), 0);
    EXPECT_EQ(empty.getLocation(0), -1);

    ID sized(4);
    EXPECT_EQ(sized.Capacity(), 4);
    expectEntries(sized, {0, 0, 0, 0});

    ID roomy(2, 6);
    EXPECT_EQ(roomy.Capacity(), 6);
    expectEntries(roomy, {0, 0});
}

TEST(ID, WritingPastTheEndOfAnEmptyIdGrowsIt) {
    ID id(0);
    // Twice a capacity of 0 is still 0, so index 5 gets just the six slots it needs.
    id[5] = 7;
    EXPECT_EQ(id.Capacity(), 6);
    expectEntries(id, {0, 0, 0, 0, 0, 7});
}

TEST(ID, GrowthTakesTwiceTheCapacityOrJustEnough) {
    struct Case {
        int index;
        int capacity;
    };
    // The new capacity is the larger of twice the old one and index + 1: from 4, indexes 6 and 7
    // give 8, index 8 gives 9 and index 9 gives 10.
    for (Case c : {Case{9, 10}, Case{6, 8}, Case{7, 8}, Case{8, 9}}) {
        ID id(4);
        for (int i = 0; i < 4; i++)
            id(i) = i + 1;
        id[c.index] = -5;
        EXPECT_EQ(id.Capacity(), c.capacity) << "index " << c.index;
        ASSERT_EQ(id.Size(), c.index + 1);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(id(i), i + 1);
        for (int i = 4; i < c.index; i++)
            EXPECT_EQ(id(i), 0) << "index " << c.index << " entry " << i;
        EXPECT_EQ(id(c.index), -5);
    }
}

TEST(ID, GrowingWithinCapacityKeepsTheArray) {
    // A null array with a size reserves room for five entries but holds none yet.
    ID id(nullptr, 5);
    EXPECT_EQ(id.Size(), 0);
    EXPECT_EQ(id.Capacity(), 5);
    id[0] = 1;
    const int *storage = &id(0);
    id[2] = 3;
    // An unchanged address proves that no new array was allocated; pointers to entries stay valid
    // until the capacity is exceeded.
    EXPECT_EQ(&id(0), storage);
    EXPECT_EQ(id.Capacity(), 5);
    expectEntries(id, {1, 0, 3});
}

TEST(ID, ReadingANewEntryGivesZeroAfterAShrinkingAssignment) {
    // Assignment never gives back capacity, so stale entries lie past the end.
    ID id(4);
    for (int i = 0; i < 4; i++)
        id(i) = 9;
    id = ID(1);
    EXPECT_EQ(id.Capacity(), 4);
    // Extending from one entry to four brings the slots of the old 9s back into range, so they
    // have to be cleared at this moment.
    EXPECT_EQ(id[3], 0);
    expectEntries(id, {0, 0, 0, 0});
}

TEST(ID, ViewWritesThroughUntilItGrows) {
    int foreign[3] = {1, 2, 3};
    ID view(foreign, 3);
    view(1) = 9;
    EXPECT_EQ(foreign[1], 9);

    view[4] = 5; // needs more room: an owned copy, the foreign array is left alone
    // Twice the view's capacity of 3, which is enough for index 4.
    EXPECT_EQ(view.Capacity(), 6);
    expectEntries(view, {1, 9, 3, 0, 5});
    view(0) = 8;
    EXPECT_EQ(foreign[0], 1);
}

TEST(ID, CopyIsOwnedAndKeepsCapacity) {
    int foreign[2] = {4, 5};
    ID view(foreign, 2);
    ID copy(view);
    copy(0) = 0;
    EXPECT_EQ(foreign[0], 4);

    ID roomy(2, 8);
    roomy(1) = 3;
    ID roomyCopy(roomy);
    EXPECT_EQ(roomyCopy.Capacity(), 8);
    expectEntries(roomyCopy, {0, 3});
}

TEST(ID, AssignmentGrowsToTheOtherSizeAndNeverShrinks) {
    ID source(5);
    for (int i = 0; i < 5; i++)
        source(i) = 10 + i;

    ID small(2);
    small = source;
    EXPECT_EQ(small.Capacity(), 5);
    expectEntries(small, {10, 11, 12, 13, 14});

    ID big(3, 10);
    big = source;
    EXPECT_EQ(big.Capacity(), 10);
    expectEntries(big, {10, 11, 12, 13, 14});

    // Self-assignment must not lose the entries.
    big = big;
    expectEntries(big, {10, 11, 12, 13, 14});

    int foreign[6] = {0, 0, 0, 0, 0, 0};
    ID view(foreign, 6);
    view = source; // fits: written into the foreign array
    EXPECT_EQ(foreign[4], 14);
    EXPECT_EQ(view.Size(), 5);
}

TEST(ID, SetDataMakesAViewAndRefusesEmptySizes) {
    int foreign[3] = {7, 8, 9};
    ID id(10);
    EXPECT_EQ(id.setData(foreign, 3), 0);
    expectEntries(id, {7, 8, 9});
    EXPECT_EQ(id.getLocation(9), 2);

    ConsoleRecorder console;
    // The refusal shows only in the message and the zero size: the return value is 0 just as on
    // success.
    EXPECT_EQ(id.setData(foreign, 0), 0);
    EXPECT_EQ(id.Size(), 0);
    EXPECT_EQ(console.text(), "ID::ID(int *, size) - size 0 specified <= 0\n");
}

TEST(ID, GetLocationFindsTheFirstMatch) {
    ID id(4);
    id(0) = 3;
    id(1) = 5;
    id(2) = 5;
    id(3) = -1;
    EXPECT_EQ(id.getLocation(5), 1);
    // A stored -1 is found at index 3, while the -1 below is the answer for a value that is
    // absent.
    EXPECT_EQ(id.getLocation(-1), 3);
    EXPECT_EQ(id.getLocation(0), -1);
}

TEST(ID, NegativeIndexLeavesTheIdAlone) {
    ID id(2);
    id(0) = 1;
    id(1) = 2;
    ConsoleRecorder console;
    // The write has to land somewhere outside the entries, since the operator must return a
    // reference even for a bad index.
    id[-1] = 99;
    EXPECT_FALSE(console.text().empty());
    EXPECT_EQ(id.Capacity(), 2);
    expectEntries(id, {1, 2});
}

TEST(ID, PrintsEveryEntryFollowedByABlank) {
    ID id(3);
    id(0) = 1;
    id(1) = -2;
    id(2) = 30;
    RecordingStream s;
    s << id;
    EXPECT_EQ(s.text, "1 -2 30 \n");
}

// The expected messages are regular expressions, hence the escaped parentheses. The status is 255
// because only the low byte of -1 reaches the parent process.
TEST(IDDeathTest, ConstructorsEndTheProcessWithoutMemory) {
    EXPECT_EXIT(ID(-1), testing::ExitedWithCode(255),
                "ID::ID\\(int\\): ran out of memory with size -1\n");
    EXPECT_EXIT(ID(-1, 4), testing::ExitedWithCode(255),
                "ID::ID\\(int, int\\): ran out of memory with arraySize: 4\n");
    EXPECT_EXIT(ID(nullptr, -3), testing::ExitedWithCode(255),
                "ID::ID\\(int, int\\): ran out of memory with arraySize -3\n");
    // Making a view of negative size does not end the process, as nothing is allocated; the copy,
    // which needs its own storage, does.
    int foreign[1] = {0};
    EXPECT_EXIT(
        {
            ID view(foreign, -2);
            ID copy(view);
        },
        testing::ExitedWithCode(255), "ID::ID\\(ID\\): ran out of memory with arraySize -2\n");
}

} // namespace
