#ifndef TARVELIN_RELIABILITY_WEIBULLRV_H
#define TARVELIN_RELIABILITY_WEIBULLRV_H

// Weibull distribution with scale u and shape k.

#include "reliability/RandomVariable.h"

class WeibullRV : public RandomVariable {
public:
    // From the mean and the standard deviation; without a start point the
    // start point is the mean.
    WeibullRV(int tag, double mean, double stdv, double startPt);
    WeibullRV(int tag, double mean, double stdv);
    // From the parameters (u, k); the parameters it does not have are
    // passed and ignored.
    WeibullRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4,
              double startPt);
    WeibullRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4);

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

    double u = 0.0;
    double k = 0.0;
};

#endif
