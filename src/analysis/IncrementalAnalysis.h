#ifndef TARVELIN_ANALYSIS_INCREMENTALANALYSIS_H
#define TARVELIN_ANALYSIS_INCREMENTALANALYSIS_H

// What the static and the transient analyses share, because they hold the
// same pieces: a constraint handler, a DOF numberer, an AnalysisModel, an
// equilibrium algorithm, a linear system and an integrator (static or
// transient), linked alike at construction, and a sensitivity algorithm. The
// operations that are one and the same for both live here; the analyses keep
// their own stepping, rebuild messages and piece replacement rules.
//
// Base is the root the analysis derives from (AnalysisBase or
// TimeHistoryAnalysis), IntegratorType the kind of integrator it drives.
// The analysis refers to its pieces; they are deleted only by clearAll.

class ConstraintHandler;
class DOF_Numberer;
class AnalysisModel;
class Domain;
class EquiSolnAlgo;
class LinearSOE;
class SensitivityAlgorithmInterface;

template <class Base, class IntegratorType> class IncrementalAnalysis : public Base {
public:
    ~IncrementalAnalysis() override = default;

    // Rebuilds when the Domain changed, then initialises and commits the
    // integrator: 0, -1 the rebuild failed, -2 the integrator failed.
    int initialize();
    // Only the rebuild of initialize: 0 or -1.
    int checkDomainChange();
    // Deletes the held one; null detaches.
    int setSensitivityAlgorithm(SensitivityAlgorithmInterface *theSensitivityAlgorithm);
    SensitivityAlgorithmInterface *getSensitivityAlgorithm() const {
        return theSensitivityAlgorithm;
    }
    // Deletes every piece; the analysis is deleted right afterwards.
    void clearAll();

protected:
    // Stores the pieces and links them: the model to the Domain, the handler
    // to the Domain, model and integrator, the numberer to the model, the
    // integrator to the model and system, the algorithm to all three.
    IncrementalAnalysis(Domain &theDomain, ConstraintHandler &theHandler, DOF_Numberer &theNumberer,
                        AnalysisModel &theModel, EquiSolnAlgo &theSolnAlgo, LinearSOE &theSOE,
                        IntegratorType &theIntegrator);

    // The rebuild with these pieces: 0 or the code of the step that failed
    // (AnalysisBase::rebuildModel); the analysis writes its own message.
    int rebuild();
    // Puts the Domain back at its last commit, then the integrator.
    void revertStep();

    // Keeps the new algorithm, deleting the one it replaces, and links it;
    // then rebuilds when the Domain changed, or else tells the algorithm:
    // 0, -1 the rebuild failed, -2 the algorithm's domainChanged failed.
    int adoptAlgorithm(EquiSolnAlgo &theNewAlgorithm);
    // Keeps the new integrator (what becomes of the one it replaces is the
    // analysis's rule) and links it to the model and system, the handler and
    // the algorithm to it; then rebuilds when the Domain changed, or else
    // tells the integrator: 0, -1 the rebuild failed, -2 the integrator's
    // domainChanged failed.
    int adoptIntegrator(IntegratorType &theNewIntegrator);

    ConstraintHandler *theConstraintHandler;
    DOF_Numberer *theDOF_Numberer;
    AnalysisModel *theAnalysisModel;
    EquiSolnAlgo *theAlgorithm;
    LinearSOE *theSOE;
    IntegratorType *theIntegrator;
    SensitivityAlgorithmInterface *theSensitivityAlgorithm;
};

#endif
