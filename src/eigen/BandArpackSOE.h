#ifndef TARVELIN_EIGEN_BANDARPACKSOE_H
#define TARVELIN_EIGEN_BANDARPACKSOE_H

// The eigen system of the generalized problem K phi = lambda M phi for the
// band ARPACK solver: it holds A = K - shift M in LAPACK general band storage
// (as BandGenLinSOE does, leading dimension numSuperD + 2 numSubD + 1), and
// M itself in sparse form for the solver's products M x (see AssembledMass;
// the products come from the model when it is incomplete).

#include "equations/AssembledMass.h"
#include "equations/EigenSOE.h"

class AnalysisModel;
class BandArpackSolver;

class BandArpackSOE : public EigenSOE {
public:
    BandArpackSOE(BandArpackSolver &theSolver, AnalysisModel &theModel, double shift = 0.0);
    ~BandArpackSOE() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    int setSize(Graph &theGraph) override;
    int addA(const Matrix &m, const ID &id, double fact = 1.0) override;
    // Adds -shift m to A: the factor given is not used.
    int addM(const Matrix &m, const ID &id, double fact = 1.0) override;
    void zeroA() override;
    void zeroM() override;

    virtual int getNumEqn() const;
    virtual double getShift() const;

private:
    friend class BandArpackSolver;

    int size;
    int numSuperD;
    int numSubD;
    double *A;
    int Asize;
    bool factored;
    double shift;
    AnalysisModel *theModel;
    AssembledMass mass; // M itself, for the products of the iteration
};

#endif
