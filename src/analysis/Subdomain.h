#ifndef TARVELIN_ANALYSIS_SUBDOMAIN_H
#define TARVELIN_ANALYSIS_SUBDOMAIN_H

// What a domain decomposition analysis needs of the part of a model it
// condenses: the part's own Domain, the external nodes that join it to the
// rest (their dofs are numbered last and kept in the condensed system), the
// last response of those dofs found by the outer solution, and where to
// register the analysis that serves it. No command builds one.

#include "domain/Domain.h"

class DomainDecompositionAnalysis;
class ID;
class Vector;

class Subdomain : public Domain {
public:
    ~Subdomain() override = default;

    virtual const ID &getExternalNodes() = 0;
    virtual const Vector &getLastExternalSysResponse() = 0;
    virtual void setDomainDecompAnalysis(DomainDecompositionAnalysis &theAnalysis) = 0;
};

#endif
