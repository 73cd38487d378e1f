#ifndef TARVELIN_ANALYSIS_CTESTRELATIVENORMUNBALANCE_H
#define TARVELIN_ANALYSIS_CTESTRELATIVENORMUNBALANCE_H

// Converged when the 2-norm of the unbalance, divided by its norm at the start
// of the step, is at most the tolerance (the plain norm when that was zero).

#include "analysis/ToleranceTest.h"

class CTestRelativeNormUnbalance : public ToleranceTest {
public:
    CTestRelativeNormUnbalance(double tol, int maxIter, int printFlag);
    ~CTestRelativeNormUnbalance() override;

    ConvergenceTest *getCopy(int iterations) override;

protected:
    double measure(const Vector &x, const Vector &b) const override;
    void printValue(Line line, double ratio, const Vector &x, const Vector &b) const override;

private:
    static const Messages words;
};

#endif
