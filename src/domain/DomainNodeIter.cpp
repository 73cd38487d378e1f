/*
 * Forwards to the storage's component iterator, held by reference and so required to outlive this
 * object, and casts each component to Node unchecked.
 */
#include "domain/DomainNodeIter.h"

#include "core/TaggedObjectIter.h"
#include "core/TaggedObjectStorage.h"
#include "domain/Node.h"

DomainNodeIter::DomainNodeIter(TaggedObjectStorage *theStorage)
    : myIter(theStorage->getComponents()) {}

DomainNodeIter::~DomainNodeIter() = default;

void DomainNodeIter::reset() {
    myIter.reset();
}

Node *DomainNodeIter::operator()() {
    TaggedObject *theComponent = myIter();
    return theComponent != nullptr ? static_cast<Node *>(theComponent) : nullptr;
}
