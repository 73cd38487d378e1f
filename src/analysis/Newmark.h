#ifndef TARVELIN_ANALYSIS_NEWMARK_H
#define TARVELIN_ANALYSIS_NEWMARK_H

// The Newmark family of implicit time integrators (gamma, beta). In the
// displacement form each iteration solves for a displacement correction and
// velocity and acceleration follow; in the acceleration form it solves for an
// acceleration correction. Optional Rayleigh factors are handed to the model.
// Newmark(0.5, 0.25) is the average-acceleration rule, the transient default.
//
// The start-of-step response is kept so that a failed step can be undone.

#include "analysis/TransientIntegrator.h"

class Newmark : public TransientIntegrator {
public:
    Newmark(); // blank, for the broker
    Newmark(double gamma, double beta, bool dispFlag = true);
    Newmark(double gamma, double beta, double alphaM, double betaK, double betaKi, double betaKc,
            bool dispFlag = true);
    ~Newmark() override;

    Newmark(const Newmark &) = delete;
    Newmark &operator=(const Newmark &) = delete;

    int newStep(double deltaT) override;
    int update(const Vector &deltaU) override;
    int revertToLastCommit() override;
    int revertToStart() override;
    int domainChanged() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;
    void Print(MessageStream &s, int flag = 0) override;

protected:
    bool getTangentWeights(TangentWeights &weights) const override;

    // The sensitivity form of the integrator reads the step's coefficients
    // and response.
    bool displ;
    double gamma;
    double beta;
    double alphaM, betaK, betaKi, betaKc;
    double c1, c2, c3;
    Vector *Ut, *Utdot, *Utdotdot;
    Vector *U, *Udot, *Udotdot;
};

#endif
