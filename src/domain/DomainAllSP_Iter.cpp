/*
 * Chains several constraint iterators into one sequence: reset fetches them and the first load
 * pattern, and each call draws from the current source until it gives null, then moves on.
 */
#include "domain/DomainAllSP_Iter.h"

#include "domain/Domain.h"
#include "domain/DomainPatternIter.h"
#include "domain/LoadPattern.h"
#include "domain/SP_Constraint.h"

DomainAllSP_Iter::DomainAllSP_Iter(Domain &domain)
    : theDomain(domain), doneDomainSPs(false), theDomainSPs(nullptr), theLoadPatterns(nullptr),
      currentPattern(nullptr), currentPatternSPs(nullptr) {}

DomainAllSP_Iter::~DomainAllSP_Iter() = default;

void DomainAllSP_Iter::reset() {
    theDomainSPs = &theDomain.getSPs();
    theLoadPatterns = &theDomain.getLoadPatterns();
    // The pattern and its iterator are set or nulled together, so the call operator tests only
    // currentPattern before using currentPatternSPs.
    currentPattern = (*theLoadPatterns)();
    currentPatternSPs = currentPattern != nullptr ? &currentPattern->getSPs() : nullptr;
    doneDomainSPs = false;
}

SP_Constraint *DomainAllSP_Iter::operator()() {
    if (theDomainSPs == nullptr)
        return nullptr; // never reset
    if (!doneDomainSPs) {
        SP_Constraint *theSP = (*theDomainSPs)();
        if (theSP != nullptr)
            return theSP;
        doneDomainSPs = true;
    }
    // Loops so that patterns without constraints are passed over: if the first is empty and the
    // second holds one, a single call goes round twice and returns it.
    while (currentPattern != nullptr) {
        SP_Constraint *theSP = (*currentPatternSPs)();
        if (theSP != nullptr)
            return theSP;
        currentPattern = (*theLoadPatterns)();
        currentPatternSPs = currentPattern != nullptr ? &currentPattern->getSPs() : nullptr;
    }
    return nullptr;
}
