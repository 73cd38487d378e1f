#ifndef TARVELIN_DOMAIN_DOMAINELEMENTITER_H
#define TARVELIN_DOMAIN_DOMAINELEMENTITER_H

#include "domain/ElementIter.h"

class TaggedObjectStorage;
class TaggedObjectIter;

// Walks the elements of the Domain in container order.
class DomainElementIter : public ElementIter {
public:
    explicit DomainElementIter(TaggedObjectStorage *theStorage);
    ~DomainElementIter() override;

    Element *operator()() override;
    void reset() override;

private:
    TaggedObjectIter &myIter;
};

#endif
