#ifndef TARVELIN_ANALYSIS_NEWMARK1_H
#define TARVELIN_ANALYSIS_NEWMARK1_H

// The predictor-corrector form of the Newmark method: each step starts from
// predicted displacements and velocities with zero acceleration, and every
// corrected displacement redefines acceleration and velocity from the
// predicted values. A failed step is undone by re-reading the committed
// response of the model.

#include "analysis/TransientIntegrator.h"

class Newmark1 : public TransientIntegrator {
public:
    // The flag is accepted for symmetry with Newmark and ignored.
    Newmark1(double gamma, double beta, bool dispFlag = true);
    Newmark1(double gamma, double beta, double alphaM, double betaK, double betaKi, double betaKc);
    ~Newmark1() override;

    Newmark1(const Newmark1 &) = delete;
    Newmark1 &operator=(const Newmark1 &) = delete;

    int newStep(double deltaT) override;
    int update(const Vector &deltaU) override;
    int revertToLastCommit() override;
    // Back to rest: every response vector zero, as the Domain is after its own
    // revertToStart, so that the next step does not start from the old run.
    int revertToStart() override;
    int domainChanged() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;
    void Print(MessageStream &s, int flag = 0) override;

protected:
    bool getTangentWeights(TangentWeights &weights) const override;

private:
    double gamma;
    double beta;
    double alphaM, betaK, betaKi, betaKc;
    double c1, c2, c3, c4;
    Vector *Up, *Updot;
    Vector *U, *Udot, *Udotdot;
};

#endif
