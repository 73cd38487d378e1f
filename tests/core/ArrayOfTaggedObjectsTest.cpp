/*
 * Exercises a container that stores pointers to tagged objects: an object goes into the slot whose
 * index equals its tag when that slot exists and is free, and otherwise into the first vacant
 * slot. Lookup and removal by tag have to work for both placements. Where an object landed is seen
 * through tagsInOrder, since the iterator walks the slots in index order. The container does not
 * own what it holds unless clearAll(true) is called, so the tests keep the objects in an owner
 * declared ahead of the array, which is therefore destroyed after it. Warnings are checked by
 * capturing standard error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ArrayOfTaggedObjects.h"
#include "core/MessageStream.h"
#include "core/TaggedObject.h"
#include "core/TransmittableObject.h"

namespace {

// A tagged object that prints its tag and counts its destructions.
class Item : public TaggedObject {
public:
    explicit Item(int tag, int *deaths = nullptr) : TaggedObject(tag), deaths(deaths) {}
    ~Item() override {
        if (deaths != nullptr)
            ++*deaths;
    }
    void Print(MessageStream &s, int flag) override {
        s << "item " << getTag() << " " << flag << "\n";
    }

private:
    // Borrowed and may be null. When set, the counter has to outlive the item, because the
    // destructor writes to it.
    int *deaths;
};

// Combines the two bases to show that they keep separate state: the tag used by containers starts
// at 0, the class tag is fixed at 42, and the database tag is left to the base's default. The send
// and receive bodies are there only to make the class concrete.
class Persistent : public TaggedObject, public TransmittableObject {
public:
    Persistent() : TaggedObject(0), TransmittableObject(42) {}
    void Print(MessageStream &s, int) override { s << "persistent " << getTag(); }
    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }
};

// Owns the test objects; the container only holds pointers.
struct Items {
    // The vector holds owners, not items, so when it grows the items stay where they are and the
    // pointers already given to a container remain valid.
    std::vector<std::unique_ptr<Item>> all;
    // Does not check for duplicates: two items with the same tag can exist side by side, which the
    // duplicate test relies on.
    Item *make(int tag) {
        all.push_back(std::make_unique<Item>(tag));
        return all.back().get();
    }
};

// Collects the tags in slot order, stopping at the first null from the iterator. The iterator
// belongs to the storage and is restarted by getComponents, so calling this in the middle of
// another walk over the same container would disturb that walk.
std::vector<int> tagsInOrder(TaggedObjectStorage &storage) {
    std::vector<int> tags;
    TaggedObjectIter &it = storage.getComponents();
    while (TaggedObject *object = it())
        tags.push_back(object->getTag());
    return tags;
}

TEST(TaggedObject, StreamOperatorPrintsWithFlagZero) {
    Item item(4);
    testing::internal::CaptureStderr();
    *consoleStream << item << "after\n";
    // The 0 after the tag is the print flag: the operator has no way to take one, so Print
    // receives zero. The text that follows shows that the operator returns the stream for
    // chaining.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "item 4 0\nafter\n");
}

TEST(TaggedObject, TransmittablePartStartsWithoutDatabaseTag) {
    Persistent p;
    EXPECT_EQ(p.getClassTag(), 42);
    EXPECT_EQ(p.getDbTag(), 0);
    p.setDbTag(9);
    p.setTag(3);
    // Setting one tag must not touch the other: 9 stays the database tag after setTag(3).
    EXPECT_EQ(p.getDbTag(), 9);
    EXPECT_EQ(p.getTag(), 3);
}

TEST(ArrayOfTaggedObjects, ObjectsFitAtTheirTags) {
    Items items;
    ArrayOfTaggedObjects array(4);
    for (int tag : {3, 1, 2})
        ASSERT_TRUE(array.addComponent(items.make(tag)));
    EXPECT_EQ(array.getNumComponents(), 3);
    for (int tag : {1, 2, 3})
        EXPECT_EQ(array.getComponentPtr(tag)->getTag(), tag);
    // Three different misses: 0 is a real slot that is vacant, 5 lies past the four slots, and -1
    // cannot be an index at all.
    EXPECT_EQ(array.getComponentPtr(0), nullptr);
    EXPECT_EQ(array.getComponentPtr(5), nullptr);
    EXPECT_EQ(array.getComponentPtr(-1), nullptr);
    // Index order, which is tag order while everything fits.
    EXPECT_EQ(tagsInOrder(array), (std::vector<int>{1, 2, 3}));
}

TEST(ArrayOfTaggedObjects, TagThatDoesNotFitTakesTheFirstVacantSlot) {
    Items items;
    ArrayOfTaggedObjects array(2);
    ASSERT_TRUE(array.addComponent(items.make(0)));
    ASSERT_TRUE(array.addComponent(items.make(1)));
    // Full: doubling to 4 still leaves 7 outside, so it goes to slot 2.
    ASSERT_TRUE(array.addComponent(items.make(7)));
    EXPECT_EQ(array.getComponentPtr(7)->getTag(), 7);
    // Slot 2 is taken by 7, so 2 lands in slot 3.
    ASSERT_TRUE(array.addComponent(items.make(2)));
    // Slot order, not tag order: 7 sits in slot 2 and 2 in slot 3.
    EXPECT_EQ(tagsInOrder(array), (std::vector<int>{0, 1, 7, 2}));
    EXPECT_EQ(array.getComponentPtr(2)->getTag(), 2);

    // The next add doubles to 8 and places everything again in index order:
    // now 7 and 2 fit at their tags, and 5 goes to its own slot.
    ASSERT_TRUE(array.addComponent(items.make(5)));
    // The walk over the old slots meets 0, 1, 7, 2. With eight slots 7 moves to slot 7, which
    // leaves slot 2 free for tag 2, and 5 then finds slot 5 empty.
    EXPECT_EQ(tagsInOrder(array), (std::vector<int>{0, 1, 2, 5, 7}));
    for (int tag : {0, 1, 2, 5, 7})
        EXPECT_EQ(array.getComponentPtr(tag)->getTag(), tag);
    // Slot 3 held tag 2 before the doubling; placing everything again must leave nothing behind
    // there.
    EXPECT_EQ(array.getComponentPtr(3), nullptr);
    EXPECT_EQ(array.getNumComponents(), 5);
}

TEST(ArrayOfTaggedObjects, DuplicateTagIsRefusedWithAWarning) {
    Items items;
    ArrayOfTaggedObjects array(4);
    // Kept so that the test can tell the original object from a refused one with the same tag.
    Item *first = items.make(3);
    ASSERT_TRUE(array.addComponent(first));
    ASSERT_TRUE(array.addComponent(items.make(-8))); // displaced
    // Tag 3 sits in its own slot while -8 took slot 0, the first vacancy, so a duplicate is tried
    // against both kinds of placement. A search of the tag's own slot alone would miss the second.
    for (int tag : {3, -8}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(array.addComponent(items.make(tag)));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "WARNING ArrayOfTaggedObjects::addComponent() - component with tag already "
                  "exists, not adding component with tag: " +
                      std::to_string(tag) + "\n");
    }
    EXPECT_EQ(array.getNumComponents(), 2);
    EXPECT_EQ(array.getComponentPtr(3), first);
    EXPECT_EQ(tagsInOrder(array), (std::vector<int>{-8, 3}));
    // A null pointer is turned down through the return value, like a duplicate.
    EXPECT_FALSE(array.addComponent(nullptr));
}

TEST(ArrayOfTaggedObjects, RemoveHandsTheObjectBack) {
    Items items;
    ArrayOfTaggedObjects array(8);
    for (int tag : {1, 4, 6})
        array.addComponent(items.make(tag));
    TaggedObject *top = array.removeComponent(6);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getTag(), 6);
    // Null covers each kind of miss: 6 has just been removed, 5 is a vacant slot in range, and 100
    // is beyond the eight slots.
    EXPECT_EQ(array.removeComponent(6), nullptr);
    EXPECT_EQ(array.removeComponent(5), nullptr);
    EXPECT_EQ(array.removeComponent(100), nullptr);
    EXPECT_EQ(array.getNumComponents(), 2);
    // The highest occupied slot is gone, so the walk has to end after 4.
    EXPECT_EQ(tagsInOrder(array), (std::vector<int>{1, 4}));
    EXPECT_EQ(array.removeComponent(4)->getTag(), 4);
    EXPECT_EQ(array.removeComponent(1)->getTag(), 1);
    EXPECT_EQ(array.getNumComponents(), 0);
    EXPECT_EQ(tagsInOrder(array), std::vector<int>{});
    // An emptied container takes new objects again.
    ASSERT_TRUE(array.addComponent(items.make(6)));
    EXPECT_EQ(tagsInOrder(array), std::vector<int>{6});
}

TEST(ArrayOfTaggedObjects, DisplacedObjectsAreFoundRemovedAndTheirSlotsReused) {
    Items items;
    // None of 10, 11 and 12 is an index of a four-slot array, so they fill slots 0, 1 and 2 in the
    // order they arrive.
    ArrayOfTaggedObjects array(4);
    for (int tag : {10, 11, 12})
        ASSERT_TRUE(array.addComponent(items.make(tag)));
    EXPECT_EQ(tagsInOrder(array), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(array.removeComponent(11)->getTag(), 11);
    EXPECT_EQ(array.getComponentPtr(11), nullptr);
    // The freed slot 1 is the first vacancy.
    ASSERT_TRUE(array.addComponent(items.make(13)));
    EXPECT_EQ(tagsInOrder(array), (std::vector<int>{10, 13, 12}));

    // Tag 1 finds its slot taken by 13 and moves on to slot 3; both stay
    // reachable by tag.
    ASSERT_TRUE(array.addComponent(items.make(1)));
    EXPECT_EQ(tagsInOrder(array), (std::vector<int>{10, 13, 12, 1}));
    EXPECT_EQ(array.getComponentPtr(1)->getTag(), 1);
    EXPECT_EQ(array.getComponentPtr(13)->getTag(), 13);
    // Tag 1 lives in slot 3 and slot 1 holds 13. Removal has to compare tags, since clearing the
    // slot at index 1 would drop the wrong object.
    EXPECT_EQ(array.removeComponent(1)->getTag(), 1);
    EXPECT_EQ(array.getComponentPtr(13)->getTag(), 13);
    EXPECT_EQ(array.removeComponent(13)->getTag(), 13);
    EXPECT_EQ(array.getComponentPtr(13), nullptr);
    // Slots 1 and 3 are vacant now; the walk has to skip the gap between 10 and 12.
    EXPECT_EQ(tagsInOrder(array), (std::vector<int>{10, 12}));
}

// A negative size is reported but leaves a usable container that starts without slots and gets
// them on the first add.
TEST(ArrayOfTaggedObjects, NegativeAndEmptySizesStillWork) {
    Items items;
    testing::internal::CaptureStderr();
    ArrayOfTaggedObjects array(-3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ArrayOfTaggedObjects::ArrayOfTaggedObjects - failed to allocate an array of size "
              "-3\n");
    // With no slots yet, lookup and iteration have to give null and an empty walk instead of
    // reading the array.
    EXPECT_EQ(array.getComponentPtr(0), nullptr);
    EXPECT_EQ(tagsInOrder(array), std::vector<int>{});
    ASSERT_TRUE(array.addComponent(items.make(1)));
    ASSERT_TRUE(array.addComponent(items.make(0)));
    EXPECT_EQ(tagsInOrder(array), (std::vector<int>{0, 1}));

    // Doubling 0 gives 0, so growth from an empty array cannot rest on doubling alone. The tag is
    // negative as well, so it has to take a vacant slot in whatever room was made.
    ArrayOfTaggedObjects empty(0);
    ASSERT_TRUE(empty.addComponent(items.make(-2)));
    EXPECT_EQ(empty.getComponentPtr(-2)->getTag(), -2);
}

TEST(ArrayOfTaggedObjects, SetSizeKeepsEveryObject) {
    Items items;
    ArrayOfTaggedObjects array(8);
    EXPECT_EQ(array.setSize(1), 0); // becomes 2
    for (int tag : {1, 0, 5, -1})
        ASSERT_TRUE(array.addComponent(items.make(tag)));
    // In 4 slots: 0 and 1 at their tags, 5 and -1 in the vacancies 2 and 3.
    EXPECT_EQ(tagsInOrder(array), (std::vector<int>{0, 1, 5, -1}));
    // Re-placing in index order: 5 now fits, -1 takes the first vacancy.
    EXPECT_EQ(array.setSize(64), 0);
    EXPECT_EQ(tagsInOrder(array), (std::vector<int>{0, 1, -1, 5}));
    // Shrinking below the count re-adds everything and grows again as needed.
    EXPECT_EQ(array.setSize(2), 0);
    // Only the count and the lookups are checked here, not the slot order: callers may rely on
    // every object being found after a shrink, wherever it ends up.
    EXPECT_EQ(array.getNumComponents(), 4);
    for (int tag : {-1, 0, 1, 5})
        EXPECT_EQ(array.getComponentPtr(tag)->getTag(), tag);
}

TEST(ArrayOfTaggedObjects, ReAddingReportsAComponentItCannotPlace) {
    // A tag changed behind the container's back collides when setSize places
    // the objects again; the loser is reported and no longer held.
    Items items;
    ArrayOfTaggedObjects array(8);
    array.addComponent(items.make(1));
    Item *moved = items.make(5);
    array.addComponent(moved);
    moved->setTag(1);
    testing::internal::CaptureStderr();
    // The object in slot 1 is placed first and keeps tag 1. The one from slot 5 now also says 1,
    // is refused as a duplicate, and turns the result into -3.
    EXPECT_EQ(array.setSize(2), -3);
    std::string err = testing::internal::GetCapturedStderr();
    // The text is searched for, not compared whole, so other warnings printed during the same call
    // do not matter.
    EXPECT_NE(err.find("SERIOUS ERROR: ArrayOfTaggedObjects::setSize() - we have lost a "
                       "component with tag: 1\n"),
              std::string::npos);
    EXPECT_EQ(array.getNumComponents(), 1);
}

TEST(ArrayOfTaggedObjects, ClearAllEmptiesAndOptionallyDeletes) {
    // Declared ahead of kept, whose items still increment it when they are destroyed at the end of
    // the test.
    int deaths = 0;
    std::vector<std::unique_ptr<Item>> kept;
    ArrayOfTaggedObjects array(4);
    for (int tag : {2, 9, -4}) {
        kept.push_back(std::make_unique<Item>(tag, &deaths));
        array.addComponent(kept.back().get());
    }
    // With false the container only forgets its pointers. Tags 9 and -4 were displaced, so the
    // lookups below also show that no record of displaced objects survives.
    array.clearAll(false);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(array.getNumComponents(), 0);
    EXPECT_EQ(array.getComponentPtr(9), nullptr);
    EXPECT_EQ(array.getComponentPtr(-4), nullptr);
    EXPECT_EQ(tagsInOrder(array), std::vector<int>{});
    for (auto &item : kept)
        EXPECT_GE(item->getTag(), -4); // still alive

    // The fit state is back: tags that fit sit at their index again.
    for (int tag : {3, 1, 0})
        array.addComponent(new Item(tag, &deaths));
    EXPECT_EQ(tagsInOrder(array), (std::vector<int>{0, 1, 3}));
    // Deletes the three items made with plain new. Items owned by a unique_ptr must not be in the
    // container at this point, or they would be deleted twice.
    array.clearAll(true);
    // Three, not six: the items in kept were released earlier and are still alive.
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(array.getNumComponents(), 0);
}

TEST(ArrayOfTaggedObjects, PrintAndEmptyCopy) {
    Items items;
    ArrayOfTaggedObjects array(4);
    for (int tag : {3, 1, 20})
        array.addComponent(items.make(tag));
    testing::internal::CaptureStderr();
    array.Print(*consoleStream, 2);
    // Printing follows the slots too: 20 does not fit four slots and takes slot 0, ahead of 1 and
    // 3. The 2 on each line is the flag, passed on to every object.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "item 20 2\nitem 1 2\nitem 3 2\n");

    // The copy has the container's type but none of its objects. The caller owns it, and deleting
    // it leaves the added item to its owner.
    TaggedObjectStorage *copy = array.getEmptyCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getNumComponents(), 0);
    EXPECT_EQ(copy->getComponentPtr(3), nullptr);
    EXPECT_TRUE(copy->addComponent(items.make(3)));
    delete copy;
}

TEST(ArrayOfTaggedObjects, IteratorRestartsOnEveryRequest) {
    Items items;
    ArrayOfTaggedObjects array(4);
    array.addComponent(items.make(3));
    array.addComponent(items.make(1));
    TaggedObjectIter &it = array.getComponents();
    EXPECT_EQ(it()->getTag(), 1);
    // The same iterator object comes back, rewound: the next call gives 1 again, not 3. Two walks
    // over one container therefore cannot be nested.
    EXPECT_EQ(&array.getComponents(), &it);
    EXPECT_EQ(it()->getTag(), 1);
    EXPECT_EQ(it()->getTag(), 3);
    // The end is stable: asking again after the first null gives null, not a restart.
    EXPECT_EQ(it(), nullptr);
    EXPECT_EQ(it(), nullptr);
}

// A model numbered from 100001 never fits its slots; lookups must still be
// constant time, or this test takes minutes instead of milliseconds.
TEST(ArrayOfTaggedObjects, LookupStaysFastForTagsThatNeverFit) {
    const int count = 200000, first = 100001;
    // All items exist before the first address is taken, because a vector that grew later would
    // move them and leave the container with dangling pointers.
    std::vector<Item> objects;
    objects.reserve(count);
    for (int i = 0; i < count; i++)
        objects.emplace_back(first + i);

    ArrayOfTaggedObjects array(256);
    for (int i = 0; i < count; i++)
        ASSERT_TRUE(array.addComponent(&objects[i]));
    ASSERT_EQ(array.getNumComponents(), count);
    for (int i = 0; i < count; i++)
        ASSERT_EQ(array.getComponentPtr(first + i), &objects[i]);
    // The tags just below and just above the stored range, 100000 and 300001.
    EXPECT_EQ(array.getComponentPtr(first - 1), nullptr);
    EXPECT_EQ(array.getComponentPtr(first + count), nullptr);

    int seen = 0;
    TaggedObjectIter &it = array.getComponents();
    while (it() != nullptr)
        seen++;
    EXPECT_EQ(seen, count);

    // Remove every other object, then put them back.
    for (int i = 0; i < count; i += 2)
        ASSERT_EQ(array.removeComponent(first + i), &objects[i]);
    // Even offsets were removed and must miss, while their odd neighbours must still be found.
    for (int i = 0; i < count; i++)
        ASSERT_EQ(array.getComponentPtr(first + i), i % 2 == 0 ? nullptr : &objects[i]);
    for (int i = 0; i < count; i += 2)
        ASSERT_TRUE(array.addComponent(&objects[i]));
    for (int i = 0; i < count; i++)
        ASSERT_EQ(array.getComponentPtr(first + i), &objects[i]);
    // The items are elements of the vector, so the container must not delete them.
    array.clearAll(false);
}

} // namespace
