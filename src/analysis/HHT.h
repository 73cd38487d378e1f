#ifndef TARVELIN_ANALYSIS_HHT_H
#define TARVELIN_ANALYSIS_HHT_H

// The Hilber-Hughes-Taylor alpha method on the displacement form of Newmark.
// During the iterations the model sees alpha-weighted displacements and
// velocities ((1 - alpha) of the start-of-step values plus alpha of the trial
// ones) with the full trial accelerations; the unweighted trial response is
// handed to the model only when the step is committed. Gamma and beta follow
// from alpha unless given; alpha 1 is Newmark's average-acceleration rule.

#include "analysis/TransientIntegrator.h"

class HHT : public TransientIntegrator {
public:
    explicit HHT(double alpha);
    HHT(double alpha, double alphaM, double betaK, double betaKi, double betaKc);
    // Note the order: alpha, then beta, then gamma.
    HHT(double alpha, double beta, double gamma);
    HHT(double alpha, double beta, double gamma, double alphaM, double betaK, double betaKi,
        double betaKc);
    ~HHT() override;

    HHT(const HHT &) = delete;
    HHT &operator=(const HHT &) = delete;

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
    // For HHT1, which weights the stiffness of the tangent with 1.0 instead
    // of alpha and names itself in its messages.
    HHT(int classTag, const char *name, bool weightStiffness, double alpha, double beta,
        double gamma, double alphaM, double betaK, double betaKi, double betaKc);

    bool getTangentWeights(TangentWeights &weights) const override;

    double alpha;
    double gamma;
    double beta;
    double alphaM, betaK, betaKi, betaKc;

private:
    // c2 times the weight of the velocity the damping forces act on.
    double dampingWeight() const;

    const char *name;
    bool weightStiffness;
    double c1, c2, c3;
    Vector *Ut, *Utdot, *Utdotdot;
    Vector *U, *Udot, *Udotdot;
    Vector *Ualpha, *Udotalpha;
};

#endif
