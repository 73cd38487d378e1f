#ifndef TARVELIN_ANALYSIS_CTESTRELATIVEENERGYINCR_H
#define TARVELIN_ANALYSIS_CTESTRELATIVEENERGYINCR_H

// Converged when the energy of the increment (half the absolute product of
// correction and unbalance), divided by that of the first iteration of the
// step, is at most the tolerance. The first test of a step only takes the
// reference and never converges.

#include "analysis/ToleranceTest.h"

class CTestRelativeEnergyIncr : public ToleranceTest {
public:
    CTestRelativeEnergyIncr(double tol, int maxIter, int printFlag);
    ~CTestRelativeEnergyIncr() override;

    ConvergenceTest *getCopy(int iterations) override;

protected:
    double measure(const Vector &x, const Vector &b) const override;
    void printValue(Line line, double ratio, const Vector &x, const Vector &b) const override;

private:
    static const Messages words;
};

#endif
