#ifndef TARVELIN_DOMAIN_DOMAINMP_ITER_H
#define TARVELIN_DOMAIN_DOMAINMP_ITER_H

#include "domain/MP_ConstraintIter.h"

class TaggedObjectStorage;
class TaggedObjectIter;

// Walks the multi-point constraints of the Domain in container order.
class DomainMP_Iter : public MP_ConstraintIter {
public:
    explicit DomainMP_Iter(TaggedObjectStorage *theStorage);
    ~DomainMP_Iter() override;

    MP_Constraint *operator()() override;
    void reset() override;

private:
    TaggedObjectIter &myIter;
};

#endif
