#ifndef TARVELIN_ANALYSIS_EIGENANALYSIS_H
#define TARVELIN_ANALYSIS_EIGENANALYSIS_H

// Computes the lowest modes of the model: the eigen algorithm has the eigen
// integrator assemble K (and M) into the eigen system, has it solved, and
// hands eigenvalues and eigenvectors to the model, which stores the vectors
// in the nodes and the values in the Domain.
//
// Unlike the other analyses it owns its pieces and deletes them with itself
// (the eigen system's solver stays with whoever made it).

#include "analysis/AnalysisBase.h"

class AnalysisModel;
class ConstraintHandler;
class DOF_Numberer;
class EigenIntegrator;
class EigenSOE;
class EigenSolnAlgo;

class EigenAnalysis : public AnalysisBase {
public:
    EigenAnalysis(Domain &theDomain, ConstraintHandler &theHandler, DOF_Numberer &theNumberer,
                  AnalysisModel &theModel, EigenSolnAlgo &theSolnAlgo, EigenSOE &theSOE,
                  EigenIntegrator &theIntegrator);
    ~EigenAnalysis() override;

    // 0; -1 the rebuild failed, -2 the integrator failed, -3 the algorithm failed.
    virtual int analyze(int numModes);
    int domainChanged() override;

    // Not supported: each writes its message and keeps the piece it has.
    virtual int setAlgorithm(EigenSolnAlgo &theAlgorithm);
    virtual int setIntegrator(EigenIntegrator &theIntegrator);
    virtual int setEigenSOE(EigenSOE &theSOE);

private:
    ConstraintHandler *theConstraintHandler;
    DOF_Numberer *theDOF_Numberer;
    AnalysisModel *theAnalysisModel;
    EigenSolnAlgo *theAlgorithm;
    EigenSOE *theEigenSOE;
    EigenIntegrator *theIntegrator;
};

#endif
