#ifndef TARVELIN_RELIABILITY_EXPONENTIALRV_H
#define TARVELIN_RELIABILITY_EXPONENTIALRV_H

// Exponential distribution with rate lambda, starting at 0.

#include "reliability/RandomVariable.h"

class ExponentialRV : public RandomVariable {
public:
    // From the mean and the standard deviation; without a start point the
    // start point is the mean.
    ExponentialRV(int tag, double mean, double stdv, double startPt);
    ExponentialRV(int tag, double mean, double stdv);
    // From the parameters (lambda); the parameters it does not have are
    // passed and ignored.
    ExponentialRV(int tag, double parameter1, double parameter2, double parameter3,
                  double parameter4, double startPt);
    ExponentialRV(int tag, double parameter1, double parameter2, double parameter3,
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

    double lambda = 0.0;
};

#endif
