#ifndef TARVELIN_ANALYSIS_CTESTNORMDISPINCR_H
#define TARVELIN_ANALYSIS_CTESTNORMDISPINCR_H

// Converged when the 2-norm of the correction just applied (the system's X)
// is at most the tolerance.

#include "analysis/ToleranceTest.h"

class CTestNormDispIncr : public ToleranceTest {
public:
    // The object broker's blank test.
    CTestNormDispIncr();
    CTestNormDispIncr(double tol, int maxIter, int printFlag);
    ~CTestNormDispIncr() override;

    ConvergenceTest *getCopy(int iterations) override;

protected:
    double measure(const Vector &x, const Vector &b) const override;
    void printValue(Line line, double norm, const Vector &x, const Vector &b) const override;
    void printGoingOn(double norm, const Vector &x, const Vector &b) const override;

private:
    static const Messages words;
};

#endif
