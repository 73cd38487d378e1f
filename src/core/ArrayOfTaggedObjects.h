#ifndef TARVELIN_CORE_ARRAYOFTAGGEDOBJECTS_H
#define TARVELIN_CORE_ARRAYOFTAGGEDOBJECTS_H

// The tagged-object container of the system: an array of pointers in which
// each object sits at the index equal to its tag whenever it can, so that a
// model numbered from 0 or 1 upward is found by one array access. Objects that
// cannot sit at their tag (negative tags, tags beyond the array, an occupied
// slot) go to the first vacant slot, and a hash index from tag to slot keeps
// finding them in constant time however the model is numbered.

#include <unordered_map>

#include "core/TaggedObjectIter.h"
#include "core/TaggedObjectStorage.h"

class ArrayOfTaggedObjects;

// The container's one iterator: objects come out in index order, which is
// tag order while every object sits at its tag.
class ArrayOfTaggedObjectsIter : public TaggedObjectIter {
public:
    explicit ArrayOfTaggedObjectsIter(ArrayOfTaggedObjects &container);

    void reset() override;
    TaggedObject *operator()() override;

private:
    ArrayOfTaggedObjects &container;
    int position;
    int returned;
};

class ArrayOfTaggedObjects : public TaggedObjectStorage {
public:
    explicit ArrayOfTaggedObjects(int size);
    ~ArrayOfTaggedObjects() override;

    ArrayOfTaggedObjects(const ArrayOfTaggedObjects &) = delete;
    ArrayOfTaggedObjects &operator=(const ArrayOfTaggedObjects &) = delete;

    int setSize(int newSize) override;
    bool addComponent(TaggedObject *newComponent) override;
    TaggedObject *removeComponent(int tag) override;
    int getNumComponents() const override { return numStored; }
    TaggedObject *getComponentPtr(int tag) override;
    TaggedObjectIter &getComponents() override;
    TaggedObjectStorage *getEmptyCopy() override;
    void clearAll(bool deleteObjects = true) override;
    void Print(MessageStream &s, int flag = 0) override;

private:
    friend class ArrayOfTaggedObjectsIter;

    int findSlot(int tag) const;
    TaggedObject *takeSlot(int slot);

    int numStored;
    int arrayLength;
    int highestUsed;       // highest occupied index, 0 when empty
    int vacantSearchStart; // every slot below it is occupied
    bool allAtTags;        // every object sits at the index equal to its tag
    TaggedObject **slots;
    ArrayOfTaggedObjectsIter iterator;

    // Tag -> slot of exactly the objects that do not sit at their own tag;
    // empty while allAtTags holds.
    std::unordered_map<int, int> displaced;
};

#endif
