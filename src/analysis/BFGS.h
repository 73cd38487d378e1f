#ifndef TARVELIN_ANALYSIS_BFGS_H
#define TARVELIN_ANALYSIS_BFGS_H

// Quasi-Newton iteration with the rank-two (Broyden-Fletcher-Goldfarb-
// Shanno) update of the inverse tangent, applied as a product over the
// steps and residual changes of the cycle. A pair whose step and residual
// change are not positively aligned (s . y below 1e-16) ends the sum.

#include <vector>

#include "analysis/QuasiNewtonAlgo.h"

class BFGS : public QuasiNewtonAlgo {
public:
    BFGS(ConvergenceTest &theTest, int tangentKind, int maxUpdates);
    ~BFGS() override;

protected:
    bool correct(int j) override;
    void depthReached(int size) override;

private:
    Vector savedRhs;                     // the unbalance the step was solved for
    std::vector<double> updateDotChange; // updates[i] . y_i
    std::vector<double> stepDotChange;   // steps[i] . y_i
};

#endif
