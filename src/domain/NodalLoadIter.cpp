/*
 * Gives typed access to the iterator obtained from the storage at construction; the cast is
 * unchecked, so the storage must hold nothing but nodal loads.
 */
#include "domain/NodalLoadIter.h"

#include "core/TaggedObjectIter.h"
#include "core/TaggedObjectStorage.h"
#include "domain/NodalLoad.h"

NodalLoadIter::NodalLoadIter(TaggedObjectStorage *theStorage)
    : myIter(theStorage->getComponents()) {}

NodalLoadIter::~NodalLoadIter() = default;

void NodalLoadIter::reset() {
    myIter.reset();
}

NodalLoad *NodalLoadIter::operator()() {
    TaggedObject *theComponent = myIter();
    return theComponent != nullptr ? static_cast<NodalLoad *>(theComponent) : nullptr;
}
