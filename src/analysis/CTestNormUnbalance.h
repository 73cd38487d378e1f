#ifndef TARVELIN_ANALYSIS_CTESTNORMUNBALANCE_H
#define TARVELIN_ANALYSIS_CTESTNORMUNBALANCE_H

// Converged when the 2-norm of the unbalance (the system's B) is at most the
// tolerance.

#include "analysis/ToleranceTest.h"

class CTestNormUnbalance : public ToleranceTest {
public:
    // The object broker's blank test.
    CTestNormUnbalance();
    CTestNormUnbalance(double tol, int maxIter, int printFlag);
    ~CTestNormUnbalance() override;

    ConvergenceTest *getCopy(int iterations) override;

protected:
    double measure(const Vector &x, const Vector &b) const override;
    void printValue(Line line, double norm, const Vector &x, const Vector &b) const override;

private:
    static const Messages words;
};

#endif
