#ifndef TARVELIN_ANALYSIS_ARCLENGTH1_H
#define TARVELIN_ANALYSIS_ARCLENGTH1_H

// Arc-length path following with the linearised constraint: the predictor
// is ArcLength's, and each correction (its load part weighted by alpha^2) is
// orthogonal to the step so far,
//   deltaUstep . (deltaUbar + dLambda deltaUhat)
//       + alpha^2 deltaLambdaStep dLambda = 0.

#include "analysis/ArcLength.h"

class ArcLength1 : public ArcLength {
public:
    ArcLength1(double arcLength, double alpha);
    ~ArcLength1() override;

    int update(const Vector &dU) override;
};

#endif
