/*
 * Steps through the components of a storage and hands each one back as an elemental load.
 */
#include "domain/ElementalLoadIter.h"

#include "core/TaggedObjectIter.h"
#include "core/TaggedObjectStorage.h"
#include "domain/ElementalLoad.h"

ElementalLoadIter::ElementalLoadIter(TaggedObjectStorage *theStorage)
    : myIter(theStorage->getComponents()) {}

ElementalLoadIter::~ElementalLoadIter() = default;

void ElementalLoadIter::reset() {
    myIter.reset();
}

ElementalLoad *ElementalLoadIter::operator()() {
    TaggedObject *theComponent = myIter();
    // The cast is unchecked, so the storage must hold nothing but elemental loads.
    return theComponent != nullptr ? static_cast<ElementalLoad *>(theComponent) : nullptr;
}
