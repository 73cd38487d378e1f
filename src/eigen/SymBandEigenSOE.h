#ifndef TARVELIN_EIGEN_SYMBANDEIGENSOE_H
#define TARVELIN_EIGEN_SYMBANDEIGENSOE_H

// The eigen system of the standard problem K phi = lambda phi for LAPACK's
// symmetric band eigen solver: the upper band of K in LAPACK symmetric band
// storage (leading dimension numSuperD + 1). Masses are not used.

#include "eigen/PencilScale.h"
#include "equations/EigenSOE.h"

class AnalysisModel;
class SymBandEigenSolver;

class SymBandEigenSOE : public EigenSOE {
public:
    SymBandEigenSOE(SymBandEigenSolver &theSolver, AnalysisModel &theModel);
    ~SymBandEigenSOE() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    int setSize(Graph &theGraph) override;
    int addA(const Matrix &m, const ID &id, double fact = 1.0) override;
    // The standard problem has no mass: adds nothing.
    int addM(const Matrix &m, const ID &id, double fact = 1.0) override;
    void zeroA() override;
    void zeroM() override;

    virtual int getNumEqn() const;

private:
    friend class SymBandEigenSolver;

    // The equation (the column) of the first entry A holds that is not
    // finite, with that entry in value; -1 when every one is. A pass over
    // A only when what was added says one may not be.
    int nonFiniteEntry(double &value) const;

    int size;
    int numSuperD;
    double *A;
    int Asize;
    bool factored;
    AnalysisModel *theModel;
    LargestEntry added; // what addA added since zeroA
};

#endif
