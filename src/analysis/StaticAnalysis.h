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
// The analysis refers to its pieces; they are deleted only by clearAll.

#include "analysis/AnalysisBase.h"

class AnalysisModel;
class ConstraintHandler;
class DOF_Numberer;
class EquiSolnAlgo;
class LinearSOE;
class SensitivityAlgorithm;
class StaticIntegrator;

class StaticAnalysis : public AnalysisBase {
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

    // Rebuilds when the Domain changed, then initialises and commits the
    // integrator: 0, -1 the rebuild failed, -2 the integrator failed.
    int initialize();
    // Only the rebuild of initialize: 0 or -1.
    int checkDomainChange();
    // Deletes the held one; null detaches.
    int setSensitivityAlgorithm(SensitivityAlgorithm *theSensitivityAlgorithm);
    // Deletes every piece; the analysis is deleted right afterwards.
    void clearAll();

private:
    // Puts the Domain back at its last commit, then the integrator.
    void revertStep();
    // The Domain's stamp, when it moved since the last rebuild.
    bool domainStampMoved();

    ConstraintHandler *theConstraintHandler;
    DOF_Numberer *theDOF_Numberer;
    AnalysisModel *theAnalysisModel;
    EquiSolnAlgo *theAlgorithm;
    LinearSOE *theSOE;
    StaticIntegrator *theIntegrator;
    int domainStamp;
    SensitivityAlgorithm *theSensitivityAlgorithm;
};

#endif
