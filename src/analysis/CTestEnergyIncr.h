#ifndef TARVELIN_ANALYSIS_CTESTENERGYINCR_H
#define TARVELIN_ANALYSIS_CTESTENERGYINCR_H

// Converged when half the absolute product of the correction just applied and
// the unbalance (the energy of the increment) is at most the tolerance.

#include "analysis/ToleranceTest.h"

class CTestEnergyIncr : public ToleranceTest {
public:
    // The object broker's blank test.
    CTestEnergyIncr();
    CTestEnergyIncr(double tol, int maxIter, int printFlag);
    ~CTestEnergyIncr() override;

    ConvergenceTest *getCopy(int iterations) override;

protected:
    double measure(const Vector &x, const Vector &b) const override;
    void printValue(Line line, double product, const Vector &x, const Vector &b) const override;

private:
    static const Messages words;
};

#endif
