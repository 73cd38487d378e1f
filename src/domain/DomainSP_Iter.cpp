/*
 * Casts the components of the given storage to single-point constraints without a type check; the
 * storage's iterator is borrowed by reference, never deleted here.
 */
#include "domain/DomainSP_Iter.h"

#include "core/TaggedObjectIter.h"
#include "core/TaggedObjectStorage.h"
#include "domain/SP_Constraint.h"

DomainSP_Iter::DomainSP_Iter(TaggedObjectStorage *theStorage)
    : myIter(theStorage->getComponents()) {}

DomainSP_Iter::~DomainSP_Iter() = default;

void DomainSP_Iter::reset() {
    myIter.reset();
}

SP_Constraint *DomainSP_Iter::operator()() {
    TaggedObject *theComponent = myIter();
    return theComponent != nullptr ? static_cast<SP_Constraint *>(theComponent) : nullptr;
}
