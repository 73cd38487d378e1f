#ifndef TARVELIN_ANALYSIS_BROYDEN_H
#define TARVELIN_ANALYSIS_BROYDEN_H

// Quasi-Newton iteration with Broyden's rank-one update of the inverse
// tangent, applied as a product over the steps of the cycle. A pair whose
// step and update are nearly orthogonal (|s . z| below 1e-16) ends the sum.

#include "analysis/QuasiNewtonAlgo.h"

class Broyden : public QuasiNewtonAlgo {
public:
    Broyden(ConvergenceTest &theTest, int tangentKind, int maxUpdates);
    ~Broyden() override;

protected:
    bool correct(int j) override;

private:
    Vector work; // steps[i] + updates[i]
};

#endif
