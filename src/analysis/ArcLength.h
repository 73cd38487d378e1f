#ifndef TARVELIN_ANALYSIS_ARCLENGTH_H
#define TARVELIN_ANALYSIS_ARCLENGTH_H

// Static path following at constant arc length: each step is predicted from
// the reference load's response scaled to the arc length, in the direction
// of the last converged step, and every iterate is kept on the arc
//   deltaUstep . deltaUstep + alpha^2 deltaLambdaStep^2 = arcLength^2
// by solving a quadratic for the load-factor correction. The analysis can
// so pass limit points.

#include "analysis/PathFollowingIntegrator.h"

class ArcLength : public PathFollowingIntegrator {
public:
    ArcLength(double arcLength, double alpha);
    ~ArcLength() override;

    int domainChanged() override;
    int newStep() override;
    int update(const Vector &dU) override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;
    void Print(MessageStream &s, int flag = 0) override;

protected:
    ArcLength(int classTag, const char *name, double arcLength, double alpha);

    // The messages of the class, which ArcLength1 words with its own name.
    struct Words {
        const char *update;
        const char *newStep;
        const char *fatal;
        const char *sendFailure;
        const char *print;
        const char *printArcLength;
        const char *noModel;
    };
    const Words &words() const;

    double arcLength2;
    double alpha2;
    int signLastDeltaLambdaStep;
};

#endif
