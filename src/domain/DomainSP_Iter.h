#ifndef TARVELIN_DOMAIN_DOMAINSP_ITER_H
#define TARVELIN_DOMAIN_DOMAINSP_ITER_H

#include "domain/SP_ConstraintIter.h"

class TaggedObjectStorage;
class TaggedObjectIter;

// Walks the single-point constraints of one container (the Domain's own, or a load pattern's) in
// container order.
class DomainSP_Iter : public SP_ConstraintIter {
public:
    explicit DomainSP_Iter(TaggedObjectStorage *theStorage);
    ~DomainSP_Iter() override;

    SP_Constraint *operator()() override;
    void reset() override;

private:
    TaggedObjectIter &myIter;
};

#endif
