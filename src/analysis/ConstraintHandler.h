#ifndef TARVELIN_ANALYSIS_CONSTRAINTHANDLER_H
#define TARVELIN_ANALYSIS_CONSTRAINTHANDLER_H

// Turns the Domain into the analysis's working objects: when an analysis
// rebuilds its view of the model, the handler creates a DOF_Group for every
// node and an FE_Element for every element, puts them into the AnalysisModel
// and expresses the SP and MP constraints in its own way. The handler owns
// everything it creates.

#include "core/TransmittableObject.h"

class AnalysisModel;
class Domain;
class ID;
class Integrator;

class ConstraintHandler : public TransmittableObject {
public:
    explicit ConstraintHandler(int classTag);
    ~ConstraintHandler() override;

    // The number of dofs marked to be numbered last, or a negative code.
    virtual int handle(const ID *nodesNumberedLast = nullptr) = 0;
    virtual void clearAll() = 0;

    void setLinks(Domain &theDomain, AnalysisModel &theModel, Integrator &theIntegrator);

protected:
    // False, after "WARNING <handlerName>::handle() -  setLinks() has not
    // been called\n", when any of the three links is missing.
    bool linksSet(const char *handlerName) const;

    Domain *getDomainPtr() const;
    AnalysisModel *getAnalysisModelPtr() const;
    Integrator *getIntegratorPtr() const;

private:
    Domain *theDomain;
    AnalysisModel *theAnalysisModel;
    Integrator *theIntegrator;
};

#endif
