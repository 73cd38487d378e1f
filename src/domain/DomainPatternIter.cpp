/*
 * Hands out a storage's components as load patterns, passing on the null that ends the walk; the
 * static_cast relies on the storage holding nothing else.
 */
#include "domain/DomainPatternIter.h"

#include "core/TaggedObjectIter.h"
#include "core/TaggedObjectStorage.h"
#include "domain/LoadPattern.h"

DomainPatternIter::DomainPatternIter(TaggedObjectStorage *theStorage)
    : myIter(theStorage->getComponents()) {}

DomainPatternIter::~DomainPatternIter() = default;

void DomainPatternIter::reset() {
    myIter.reset();
}

LoadPattern *DomainPatternIter::operator()() {
    TaggedObject *theComponent = myIter();
    return theComponent != nullptr ? static_cast<LoadPattern *>(theComponent) : nullptr;
}
