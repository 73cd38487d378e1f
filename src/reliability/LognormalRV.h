#ifndef TARVELIN_RELIABILITY_LOGNORMALRV_H
#define TARVELIN_RELIABILITY_LOGNORMALRV_H

// Lognormal distribution: ln|X| is normal with mean lambda and deviation zeta.
// A negative variable is the mirror image of a positive one on the negative
// axis; it is asked for with a negative zeta or a negative mean.

#include "reliability/RandomVariable.h"

class LognormalRV : public RandomVariable {
public:
    // From the mean and the standard deviation (a negative mean gives a
    // negative variable); without a start point the start point is the mean.
    LognormalRV(int tag, double mean, double stdv, double startPt);
    LognormalRV(int tag, double mean, double stdv);
    // From the parameters (lambda, zeta; a negative zeta gives a negative
    // variable); the parameters it does not have are passed and ignored.
    LognormalRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4,
                double startPt);
    LognormalRV(int tag, double parameter1, double parameter2, double parameter3,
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
    // zeta with the sign of the variable.
    double getPar2() const override;

private:
    void setFromMoments(double mean, double stdv);
    void setFromParameters(double lambdaValue, double signedZeta);

    double lambda = 0.0;
    double zeta = 0.0;
    bool isPositive = true;
};

#endif
