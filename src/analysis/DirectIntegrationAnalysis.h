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
// The analysis refers to its pieces; they are deleted only by clearAll.

#include "analysis/TimeHistoryAnalysis.h"

class AnalysisModel;
class ConstraintHandler;
class DOF_Numberer;
class EquiSolnAlgo;
class LinearSOE;
class SensitivityAlgorithm;
class TransientIntegrator;

class DirectIntegrationAnalysis : public TimeHistoryAnalysis {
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

    // Rebuilds when the Domain changed, then initialises and commits the
    // integrator: 0, -1 the rebuild failed, -2 the integrator failed.
    int initialize();
    // Only the rebuild of initialize: 0 or -1.
    int checkDomainChange();
    // Deletes the held one; null detaches.
    int setSensitivityAlgorithm(SensitivityAlgorithm *theSensitivityAlgorithm);
    // Deletes every piece; the analysis is deleted right afterwards.
    void clearAll();

protected:
    EquiSolnAlgo *getAlgorithm() const { return theAlgorithm; }
    TransientIntegrator *getIntegrator() const { return theIntegrator; }
    // Puts the Domain back at its last commit, then the integrator.
    void revertStep();

private:
    // True (and the stamp stored) when the Domain changed since the last rebuild.
    bool domainStampMoved();

    ConstraintHandler *theConstraintHandler;
    DOF_Numberer *theDOF_Numberer;
    AnalysisModel *theAnalysisModel;
    EquiSolnAlgo *theAlgorithm;
    LinearSOE *theSOE;
    TransientIntegrator *theIntegrator;
    int domainStamp;
    SensitivityAlgorithm *theSensitivityAlgorithm;
};

#endif
