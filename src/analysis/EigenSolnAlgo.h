#ifndef TARVELIN_ANALYSIS_EIGENSOLNALGO_H
#define TARVELIN_ANALYSIS_EIGENSOLNALGO_H

// Base of the eigen algorithms: they have the eigen integrator form the
// matrices of the problem in the eigen system, have it solved for a number
// of modes, and hand eigenvalues and eigenvectors to the model.

#include "analysis/SolutionAlgorithm.h"

class AnalysisModel;
class EigenIntegrator;
class EigenSOE;
class MessageStream;

class EigenSolnAlgo : public SolutionAlgorithm {
public:
    explicit EigenSolnAlgo(int classTag);
    ~EigenSolnAlgo() override;

    virtual void setLinks(AnalysisModel &theModel, EigenIntegrator &theIntegrator,
                          EigenSOE &theSOE);
    // 0 on success, negative on failure.
    virtual int solveCurrentStep(int numModes) = 0;
    virtual void Print(MessageStream &s, int flag = 0) = 0;

    virtual AnalysisModel *getAnalysisModel() const;
    virtual EigenIntegrator *getEigenIntegrator() const;
    virtual EigenSOE *getEigenSOE() const;

protected:
    // The eigenpairs of the solved system to the model: the nodes get the
    // vectors, the Domain the values. False, with a message naming who and
    // nothing stored, when a value or a shape is not finite.
    bool storeModes(int numModes, const char *who);

private:
    AnalysisModel *theModel;
    EigenIntegrator *theIntegrator;
    EigenSOE *theSOE;
};

#endif
