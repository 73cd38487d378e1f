/*
 * Keeps pointers to tagged objects in an array that grows on demand, and finds, walks and removes
 * them. Adding, removing and fetching all begin with findSlot, which turns a tag into a slot or
 * -1. The first object that must sit away from its tag clears allAtTags; lookups then compare tags
 * and consult displaced, until clearAll or a re-placing setSize sets the flag again. An add to a
 * full array calls setSize, which may itself call addComponent for the objects it moves. The
 * iterator reads the slots directly.
 */
#include "core/ArrayOfTaggedObjects.h"

#include <climits>
#include <new>

#include "core/MessageStream.h"
#include "core/TaggedObject.h"

ArrayOfTaggedObjectsIter::ArrayOfTaggedObjectsIter(ArrayOfTaggedObjects &container)
    : container(container), position(0), returned(0) {}

void ArrayOfTaggedObjectsIter::reset() {
    position = 0;
    returned = 0;
}

TaggedObject *ArrayOfTaggedObjectsIter::operator()() {
    const ArrayOfTaggedObjects &c = container;
    // The scan ends at most one past highestUsed, where the slot is null or the array ends, so an
    // exhausted walk returns null.
    while (position < c.arrayLength && position <= c.highestUsed && c.slots[position] == nullptr)
        ++position;
    if (position >= c.arrayLength || c.slots[position] == nullptr)
        return nullptr;
    ++returned;
    return c.slots[position++];
}

ArrayOfTaggedObjects::ArrayOfTaggedObjects(int size)
    : numStored(0), arrayLength(0), highestUsed(0), vacantSearchStart(0), allAtTags(true),
      slots(nullptr), iterator(*this) {
    if (size >= 0)
        slots = new (std::nothrow) TaggedObject *[size]();
    if (slots == nullptr) {
        *consoleStream << "ArrayOfTaggedObjects::ArrayOfTaggedObjects - failed to allocate an "
                          "array of size "
                       << size << "\n";
        // An empty array still works: the first add enlarges it.
    } else {
        arrayLength = size;
    }
}

// Frees only the pointer array; objects still stored are left alone, and clearAll(true) is what
// deletes them.
ArrayOfTaggedObjects::~ArrayOfTaggedObjects() {
    delete[] slots;
}

// The slot holding the object with this tag, or -1. An object sitting at its
// own tag is found in the array; every other one through the hash index.
int ArrayOfTaggedObjects::findSlot(int tag) const {
    if (tag >= 0 && tag < arrayLength) {
        const TaggedObject *object = slots[tag];
        // While the flag holds, a filled slot can only contain its own tag, so no getTag call is
        // needed.
        if (allAtTags)
            return object != nullptr ? tag : -1;
        if (object != nullptr && object->getTag() == tag)
            return tag;
    }
    if (displaced.empty())
        return -1;
    auto found = displaced.find(tag);
    return found == displaced.end() ? -1 : found->second;
}

// Empties an occupied slot without deleting the object. If it was the highest one, highestUsed
// steps down to the next filled slot, or to 0.
TaggedObject *ArrayOfTaggedObjects::takeSlot(int slot) {
    TaggedObject *object = slots[slot];
    slots[slot] = nullptr;
    numStored--;
    if (slot == highestUsed)
        while (highestUsed > 0 && slots[highestUsed] == nullptr)
            highestUsed--;
    return object;
}

int ArrayOfTaggedObjects::setSize(int newSize) {
    // Growth doubles numStored, which would stay at 0 for an empty array; the minimum of 2 gets it
    // started.
    if (newSize < 2)
        newSize = 2;
    TaggedObject **newSlots = new (std::nothrow) TaggedObject *[newSize]();
    if (newSlots == nullptr) {
        *consoleStream << "ArrayOfTaggedObjects::setSize - failed to allocate an array of size "
                       << newSize << "\n";
        return -2;
    }

    TaggedObject **oldSlots = slots;
    const int oldLength = arrayLength;
    const int oldHighest = highestUsed;
    int result = 0;

    // Indices do not change in this case, so a plain copy keeps the counters and the empty
    // displaced index valid.
    if (allAtTags && highestUsed < newSize) {
        for (int i = 0; i <= oldHighest && i < oldLength; i++)
            newSlots[i] = oldSlots[i];
        slots = newSlots;
        arrayLength = newSize;
    } else {
        // Place everything again: objects that now fit go to their tags.
        numStored = 0;
        highestUsed = 0;
        vacantSearchStart = 0;
        allAtTags = true;
        displaced.clear();
        slots = newSlots;
        arrayLength = newSize;
        for (int i = 0; i <= oldHighest && i < oldLength; i++) {
            TaggedObject *object = oldSlots[i];
            // When shrinking below the number stored, this add enlarges the array again: five
            // objects squeezed into 2 slots end with 8. The nested call replaces slots, which is
            // why the old array is held in a local.
            if (object != nullptr && !addComponent(object)) {
                *consoleStream << "SERIOUS ERROR: ArrayOfTaggedObjects::setSize() - we have lost "
                                  "a component with tag: "
                               << object->getTag() << "\n";
                result = -3;
            }
        }
    }

    delete[] oldSlots;
    return result;
}

bool ArrayOfTaggedObjects::addComponent(TaggedObject *newComponent) {
    if (newComponent == nullptr)
        return false;
    const int tag = newComponent->getTag();

    if (findSlot(tag) >= 0) {
        *consoleStream << "WARNING ArrayOfTaggedObjects::addComponent() - component"
                       << " with tag already exists, not adding component with tag: " << tag
                       << "\n";
        return false;
    }

    // Only a full array grows; a tag beyond its end does not enlarge it.
    if (numStored == arrayLength) {
        const long wanted = 2L * numStored;
        if (wanted > INT_MAX || setSize(static_cast<int>(wanted)) != 0) {
            *consoleStream << "ArrayOfTaggedObjects::addComponent()- failed to enlarge the array "
                              "with size"
                           << wanted << "\n";
            return false;
        }
    }

    if (tag >= 0 && tag < arrayLength && slots[tag] == nullptr) {
        slots[tag] = newComponent;
        numStored++;
        if (tag > highestUsed)
            highestUsed = tag;
        return true;
    }

    while (vacantSearchStart < arrayLength && slots[vacantSearchStart] != nullptr)
        vacantSearchStart++;
    if (vacantSearchStart == arrayLength) {
        *consoleStream << "ArrayOfTaggedObjects::addComponent() - could not - find a vacant spot "
                          "after enlarging!!\n";
        return false;
    }

    const int slot = vacantSearchStart;
    // With length 4 and tags 0 and 1 stored, tag 100 lands in slot 2. Adding tag 2 then finds its
    // slot taken and goes to slot 3, so displaced holds 100 -> 2 and 2 -> 3.
    displaced.emplace(tag, slot);
    slots[slot] = newComponent;
    numStored++;
    if (slot > highestUsed)
        highestUsed = slot;
    allAtTags = false;
    return true;
}

TaggedObject *ArrayOfTaggedObjects::removeComponent(int tag) {
    const int slot = findSlot(tag);
    if (slot < 0)
        return nullptr;
    if (slot != tag)
        displaced.erase(tag);
    // Every slot below the search start stays occupied, so resuming the
    // search at the freed slot finds the same vacancy a search from 0 would.
    if (slot < vacantSearchStart)
        vacantSearchStart = slot;
    return takeSlot(slot);
}

TaggedObject *ArrayOfTaggedObjects::getComponentPtr(int tag) {
    const int slot = findSlot(tag);
    return slot < 0 ? nullptr : slots[slot];
}

TaggedObjectIter &ArrayOfTaggedObjects::getComponents() {
    // There is one iterator per container, so a second call restarts a walk already under way.
    iterator.reset();
    return iterator;
}

TaggedObjectStorage *ArrayOfTaggedObjects::getEmptyCopy() {
    // The copy gets the same capacity but none of the objects.
    ArrayOfTaggedObjects *copy = new (std::nothrow) ArrayOfTaggedObjects(arrayLength);
    if (copy == nullptr)
        *consoleStream << "ArrayOfTaggedObjects::getEmptyCopy - out of memory\n";
    return copy;
}

// Keeps the array at its current length for reuse; with deleteObjects false the objects are merely
// forgotten.
void ArrayOfTaggedObjects::clearAll(bool deleteObjects) {
    for (int i = 0; i <= highestUsed && i < arrayLength; i++) {
        if (deleteObjects)
            delete slots[i];
        slots[i] = nullptr;
    }
    numStored = 0;
    highestUsed = 0;
    vacantSearchStart = 0;
    allAtTags = true;
    displaced.clear();
}

void ArrayOfTaggedObjects::Print(MessageStream &s, int flag) {
    for (int i = 0; i <= highestUsed && i < arrayLength; i++)
        if (slots[i] != nullptr)
            slots[i]->Print(s, flag);
}
