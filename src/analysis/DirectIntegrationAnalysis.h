#ifndef TARVELIN_ANALYSIS_DIRECTINTEGRATIONANALYSIS_H
#define TARVELIN_ANALYSIS_DIRECTINTEGRATIONANALYSIS_H

// Advances the model in time with a fixed step: each step the transient
// integrator predicts the new state, the solution algorithm iterates to
// equilibrium and the integrator commits. The model is rebuilt (groups,
// numbering, system size) at the first step after every change of the Domain.
//
// Results of analyze: 0 on success, or -1 the rebuild failed, -2 the
// integrator's newStep failed, -3 the algorithm failed, -4 the commit failed,
// -5 the sensitivity algorithm failed. After -2 to -5 the Domain is back at
// its last committed state (and after -3 to -5 the integrator too).
//
// initialize, checkDomainChange, setSensitivityAlgorithm and clearAll are
// those of every incremental analysis (IncrementalAnalysis).

#include "analysis/IncrementalAnalysis.h"
#include "analysis/TimeHistoryAnalysis.h"

class TransientIntegrator;

class DirectIntegrationAnalysis
    : public IncrementalAnalysis<TimeHistoryAnalysis, TransientIntegrator> {
public:
    DirectIntegrationAnalysis(Domain &theDomain, ConstraintHandler &theHandler,
                              DOF_Numberer &theNumberer, AnalysisModel &theModel,
                              EquiSolnAlgo &theSolnAlgo, LinearSOE &theSOE,
                              TransientIntegrator &theIntegrator);
    ~DirectIntegrationAnalysis() override;

    int analyze(int numSteps, double dT) override;
    int domainChanged() override;

    // Deletes the algorithm it replaces: 0, -1 or -2.
    int setAlgorithm(EquiSolnAlgo &theNewAlgorithm);
    // Keeps the integrator it replaces alive (the command layer may still
    // hold it): 0 or -1.
    int setIntegrator(TransientIntegrator &theNewIntegrator);
};

#endif
