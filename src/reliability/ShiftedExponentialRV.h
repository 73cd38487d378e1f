#ifndef TARVELIN_RELIABILITY_SHIFTEDEXPONENTIALRV_H
#define TARVELIN_RELIABILITY_SHIFTEDEXPONENTIALRV_H

// Exponential distribution with rate lambda shifted to start at x0.

#include "reliability/RandomVariable.h"

class ShiftedExponentialRV : public RandomVariable {
public:
    // From the mean and the standard deviation; without a start point the
    // start point is the mean.
    ShiftedExponentialRV(int tag, double mean, double stdv, double startPt);
    ShiftedExponentialRV(int tag, double mean, double stdv);
    // From the parameters (lambda, x0); the parameters it does not have are
    // passed and ignored.
    ShiftedExponentialRV(int tag, double parameter1, double parameter2, double parameter3,
                         double parameter4, double startPt);
    ShiftedExponentialRV(int tag, double parameter1, double parameter2, double parameter3,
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
    double getPar2() const override;

private:
    void setFromMoments(double mean, double stdv);

    double lambda = 0.0;
    double x0 = 0.0;
};

#endif
