#ifndef TARVELIN_ANALYSIS_HSCONSTRAINT_H
#define TARVELIN_ANALYSIS_HSCONSTRAINT_H

// Arc-length path following on the hyperspherical constraint
//   (psi_u^2 / u_ref^2) deltaUstep . deltaUstep
//       + psi_f^2 deltaLambdaStep^2 (phat . phat) = arcLength^2,
// a displacement part weighted by psi_u over a reference displacement u_ref
// and a load part weighted by psi_f. Every iterate is kept on it by the
// root of a quadratic in the load-factor correction; the predictor goes in
// the direction of the last converged step.

#include "analysis/PathFollowingIntegrator.h"

class HSConstraint : public PathFollowingIntegrator {
public:
    HSConstraint(double arcLength, double psi_u = 1.0, double psi_f = 1.0, double u_ref = 1.0);
    ~HSConstraint() override;

    int domainChanged() override;
    int newStep() override;
    int update(const Vector &dU) override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;
    void Print(MessageStream &s, int flag = 0) override;

private:
    double arcLength2;
    double psi_u2;
    double psi_f2;
    double u_ref2;
    int signLastDeltaLambdaStep;
};

#endif
