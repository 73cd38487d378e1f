#ifndef TARVELIN_ANALYSIS_LOADCONTROL_H
#define TARVELIN_ANALYSIS_LOADCONTROL_H

// The plain static integrator: each step raises the load factor of every load
// pattern (the Domain's time) by an increment, and each iteration adds the
// solved correction to the trial displacements. The increment adapts to the
// last step: it is scaled by the desired number of iterations over the number
// the last step took, then clamped to [dLambdaMin, dLambdaMax].

#include "analysis/StaticIntegrator.h"

class LoadControl : public StaticIntegrator {
public:
    LoadControl(double dLambda, int numIncr, double minLambda, double maxLambda);
    ~LoadControl() override;

    int newStep() override;
    int update(const Vector &deltaU) override;
    // Back to the increment it was built with: an increment adapted by an
    // earlier run would change the load path of the next one.
    int revertToStart() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    void Print(MessageStream &s, int flag = 0) override;

private:
    double deltaLambda;
    double specNumIncr;
    double numIncrLastStep;
    double dLambdaMin;
    double dLambdaMax;
    double initialDeltaLambda;
};

#endif
