#ifndef TARVELIN_ANALYSIS_WILSONTHETA_H
#define TARVELIN_ANALYSIS_WILSONTHETA_H

// The Wilson-theta method: each step is solved over the extended interval
// theta dt, with the loads applied at t + theta dt; the commit interpolates
// the response back to t + dt assuming a linear acceleration over the step,
// puts the model's time back to t + dt and commits. Theta 1 is the linear
// acceleration method. A failed step is undone like any other.

#include "analysis/TransientIntegrator.h"

class WilsonTheta : public TransientIntegrator {
public:
    explicit WilsonTheta(double theta);
    WilsonTheta(double theta, double alphaM, double betaK, double betaKi, double betaKc);
    ~WilsonTheta() override;

    WilsonTheta(const WilsonTheta &) = delete;
    WilsonTheta &operator=(const WilsonTheta &) = delete;

    int newStep(double deltaT) override;
    int update(const Vector &deltaU) override;
    int commit() override;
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
    double theta;
    double deltaT;
    double alphaM, betaK, betaKi, betaKc;
    double c1, c2, c3;
    Vector *Ut, *Utdot, *Utdotdot;
    Vector *U, *Udot, *Udotdot;
};

#endif
