#ifndef TARVELIN_DOMAIN_DOMAINALLSP_ITER_H
#define TARVELIN_DOMAIN_DOMAINALLSP_ITER_H

#include "domain/SP_ConstraintIter.h"

class Domain;
class LoadPattern;
class DomainPatternIter;

// Walks the Domain's own single-point constraints, then those of every load
// pattern in container order. It drives the Domain's shared SP and pattern
// iterators, so no other walk of those may run at the same time.
class DomainAllSP_Iter : public SP_ConstraintIter {
public:
    explicit DomainAllSP_Iter(Domain &theDomain);
    ~DomainAllSP_Iter() override;

    SP_Constraint *operator()() override;
    void reset() override;

private:
    Domain &theDomain;
    bool doneDomainSPs;
    SP_ConstraintIter *theDomainSPs;
    DomainPatternIter *theLoadPatterns;
    LoadPattern *currentPattern;
    SP_ConstraintIter *currentPatternSPs;
};

#endif
