#ifndef TARVELIN_RELIABILITY_CHISQUARERV_H
#define TARVELIN_RELIABILITY_CHISQUARERV_H

// Chi-square distribution with nu degrees of freedom (mean nu, variance 2 nu);
// its inverse is found by Newton iteration.

#include "reliability/RandomVariable.h"

class ChiSquareRV : public RandomVariable {
public:
    // From the mean and the standard deviation; without a start point the
    // start point is the mean.
    ChiSquareRV(int tag, double mean, double stdv, double startPt);
    ChiSquareRV(int tag, double mean, double stdv);
    // From the parameters (nu); the parameters it does not have are
    // passed and ignored.
    ChiSquareRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4,
                double startPt);
    ChiSquareRV(int tag, double parameter1, double parameter2, double parameter3,
                double parameter4);

    double getPDFvalue(double x) const override;
    double getCDFvalue(double x) const override;
    double getInverseCDFvalue(double probability) const override;
    double getComplementaryCDFvalue(double x) const override;
    double getInverseComplementaryCDFvalue(double probability) const override;
    const char *getType() const override;
    double getMean() const override;
    double getStdv() const override;
    double getPar1() const override;

private:
    void setFromMoments(double mean, double stdv);

    double nu = 0.0;
};

#endif
