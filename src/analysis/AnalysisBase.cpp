#include "analysis/AnalysisBase.h"

AnalysisBase::AnalysisBase(Domain &domain) : theDomain(&domain) {}

AnalysisBase::~AnalysisBase() = default;

Domain *AnalysisBase::getDomainPtr() const {
    return theDomain;
}
