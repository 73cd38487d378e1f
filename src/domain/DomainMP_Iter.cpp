/*
 * Presents a storage's tagged objects as multi-point constraints through an unchecked downcast, so
 * the storage given must hold only those; null ends the walk.
 */
#include "domain/DomainMP_Iter.h"

#include "core/TaggedObjectIter.h"
#include "core/TaggedObjectStorage.h"
#include "domain/MP_Constraint.h"

DomainMP_Iter::DomainMP_Iter(TaggedObjectStorage *theStorage)
    : myIter(theStorage->getComponents()) {}

DomainMP_Iter::~DomainMP_Iter() = default;

void DomainMP_Iter::reset() {
    myIter.reset();
}

MP_Constraint *DomainMP_Iter::operator()() {
    TaggedObject *theComponent = myIter();
    return theComponent != nullptr ? static_cast<MP_Constraint *>(theComponent) : nullptr;
}
