#ifndef TARVELIN_ANALYSIS_MINUNBALDISPNORM_H
#define TARVELIN_ANALYSIS_MINUNBALDISPNORM_H

// Static path following that chooses each correction's load-factor part so
// that the displacement correction is smallest (orthogonal to the response
// to the reference load). The first increment of a step adapts to the last
// step's iteration count like LoadControl's, clamped to [dLambda1min,
// dLambda1max]; its direction is that of the last converged step (method 1)
// or turns each time the sign of the tangent's determinant changes between
// converged steps (method 2). The sign comes from the system's count of
// negative pivots; a system that cannot give it fails the step.

#include "analysis/PathFollowingIntegrator.h"

class MinUnbalDispNorm : public PathFollowingIntegrator {
public:
    enum { SignOfLastStep = 1, SignOfDeterminant = 2 };

    MinUnbalDispNorm(double lambda1, int numIncr, double minLambda, double maxLambda,
                     int signFirstStepMethod = SignOfLastStep);
    ~MinUnbalDispNorm() override;

    int domainChanged() override;
    int newStep() override;
    int update(const Vector &dU) override;
    // Also keeps the determinant's sign and the direction of the step.
    int commit() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;
    void Print(MessageStream &s, int flag = 0) override;

    int getSignFirstStepMethod() const { return signFirstStepMethod; }

private:
    double dLambda1LastStep;
    double specNumIncr;
    double numIncrLastStep;
    int signLastDeltaLambdaStep;
    double dLambda1min;
    double dLambda1max;
    double signLastDeterminant;
    int signFirstStepMethod;
    // Method 2: the direction of the steps, turned at every change of the
    // determinant's sign; and both as the last converged step left them.
    int direction;
    int committedDirection;
    double committedSignLastDeterminant;
};

#endif
