#ifndef TARVELIN_ANALYSIS_STATICANALYSIS_H
#define TARVELIN_ANALYSIS_STATICANALYSIS_H

// Advances the model through load steps: the static integrator sets each
// step's load factor, the solution algorithm brings the model to equilibrium,
// the integrator commits. The model is rebuilt (groups, numbering, system
// size) at the first step after every change of the Domain.
//
// Results of analyze: 0, or -1 the rebuild failed, -2 the integrator's
// newStep failed, -3 the algorithm failed, -4 the commit failed, -5 the
// sensitivity algorithm failed. After -2 to -5 the Domain is back at its last
// committed state (and after -3 to -5 the integrator too).
//
// initialize, checkDomainChange, setSensitivityAlgorithm and clearAll are
// those of every incremental analysis (IncrementalAnalysis).

#include "analysis/AnalysisBase.h"
#include "analysis/IncrementalAnalysis.h"

class StaticIntegrator;

class StaticAnalysis : public IncrementalAnalysis<AnalysisBase, StaticIntegrator> {
public:
    StaticAnalysis(Domain &theDomain, ConstraintHandler &theHandler, DOF_Numberer &theNumberer,
                   AnalysisModel &theModel, EquiSolnAlgo &theSolnAlgo, LinearSOE &theSOE,
                   StaticIntegrator &theIntegrator);
    ~StaticAnalysis() override;

    int analyze(int numSteps);
    int domainChanged() override;

    // Each deletes the piece it replaces.
    int setAlgorithm(EquiSolnAlgo &theNewAlgorithm);
    int setIntegrator(StaticIntegrator &theNewIntegrator);
    int setLinearSOE(LinearSOE &theNewSOE);
};

#endif
