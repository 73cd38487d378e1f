#ifndef TARVELIN_RELIABILITY_TYPE3SMALLESTVALUERV_H
#define TARVELIN_RELIABILITY_TYPE3SMALLESTVALUERV_H

// Type-3 smallest value distribution with lower bound eps, scale u and shape k.

#include "reliability/RandomVariable.h"

class Type3SmallestValueRV : public RandomVariable {
public:
    // From the mean and the standard deviation; without a start point the
    // start point is the mean.
    Type3SmallestValueRV(int tag, double mean, double stdv, double startPt);
    Type3SmallestValueRV(int tag, double mean, double stdv);
    // From the parameters (eps, u, k); the parameters it does not have are
    // passed and ignored.
    Type3SmallestValueRV(int tag, double parameter1, double parameter2, double parameter3,
                         double parameter4, double startPt);
    Type3SmallestValueRV(int tag, double parameter1, double parameter2, double parameter3,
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
    double getPar3() const override;

private:
    void setFromMoments(double mean, double stdv);

    double eps = 0.0;
    double u = 0.0;
    double k = 0.0;
};

#endif
