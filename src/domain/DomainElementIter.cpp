/*
 * Narrows the storage's generic component iterator to elements; the cast is unchecked, so the
 * storage must hold nothing else, and null marks the end.
 */
#include "domain/DomainElementIter.h"

#include "core/TaggedObjectIter.h"
#include "core/TaggedObjectStorage.h"
#include "domain/Element.h"

DomainElementIter::DomainElementIter(TaggedObjectStorage *theStorage)
    : myIter(theStorage->getComponents()) {}

DomainElementIter::~DomainElementIter() = default;

void DomainElementIter::reset() {
    myIter.reset();
}

Element *DomainElementIter::operator()() {
    TaggedObject *theComponent = myIter();
    return theComponent != nullptr ? static_cast<Element *>(theComponent) : nullptr;
}
