#ifndef TARVELIN_DOMAIN_DOMAINNODEITER_H
#define TARVELIN_DOMAIN_DOMAINNODEITER_H

#include "domain/NodeIter.h"

class TaggedObjectStorage;
class TaggedObjectIter;

// Walks the nodes of the Domain in container order.
class DomainNodeIter : public NodeIter {
public:
    explicit DomainNodeIter(TaggedObjectStorage *theStorage);
    ~DomainNodeIter() override;

    Node *operator()() override;
    void reset() override;

private:
    TaggedObjectIter &myIter;
};

#endif
