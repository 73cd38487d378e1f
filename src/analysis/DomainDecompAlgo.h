#ifndef TARVELIN_ANALYSIS_DOMAINDECOMPALGO_H
#define TARVELIN_ANALYSIS_DOMAINDECOMPALGO_H

// The algorithm of a domain decomposition analysis: once the outer solution
// has found the response of a subdomain's external dofs, it hands that to
// the condensing solver, which recovers the interior unknowns, and updates
// the subdomain with the whole solution.

#include "analysis/SolutionAlgorithm.h"

class AnalysisModel;
class IncrementalIntegrator;
class LinearSOE;
class DomainSolver;
class Subdomain;

class DomainDecompAlgo : public SolutionAlgorithm {
public:
    DomainDecompAlgo();
    ~DomainDecompAlgo() override;

    // Nothing to keep: the links are set again by whoever receives it.
    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;
    int domainChanged() override;

    void setLinks(AnalysisModel &theModel, IncrementalIntegrator &theIntegrator, LinearSOE &theSOE,
                  DomainSolver &theSolver, Subdomain &theSubdomain);

    // 0, or -1 when a link is missing or a step of the recovery fails.
    int solveCurrentStep();

private:
    AnalysisModel *theModel;
    IncrementalIntegrator *theIntegrator;
    LinearSOE *theLinearSOE;
    DomainSolver *theSolver;
    Subdomain *theSubdomain;
};

#endif
