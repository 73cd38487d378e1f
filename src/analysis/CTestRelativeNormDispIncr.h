#ifndef TARVELIN_ANALYSIS_CTESTRELATIVENORMDISPINCR_H
#define TARVELIN_ANALYSIS_CTESTRELATIVENORMDISPINCR_H

// Converged when the 2-norm of the correction just applied, divided by that of
// the first correction of the step, is at most the tolerance. The first test
// of a step only takes the reference and never converges.

#include "analysis/ToleranceTest.h"

class CTestRelativeNormDispIncr : public ToleranceTest {
public:
    CTestRelativeNormDispIncr(double tol, int maxIter, int printFlag);
    ~CTestRelativeNormDispIncr() override;

    ConvergenceTest *getCopy(int iterations) override;

protected:
    double measure(const Vector &x, const Vector &b) const override;
    void printValue(Line line, double ratio, const Vector &x, const Vector &b) const override;

private:
    static const Messages words;
};

#endif
