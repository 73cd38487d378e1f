#ifndef TARVELIN_RELIABILITY_TYPE1SMALLESTVALUERV_H
#define TARVELIN_RELIABILITY_TYPE1SMALLESTVALUERV_H

// Type-1 smallest value distribution with location u and scale beta.

#include "reliability/RandomVariable.h"

class Type1SmallestValueRV : public RandomVariable {
public:
    // From the mean and the standard deviation; without a start point the
    // start point is the mean.
    Type1SmallestValueRV(int tag, double mean, double stdv, double startPt);
    Type1SmallestValueRV(int tag, double mean, double stdv);
    // From the parameters (u, beta); the parameters it does not have are
    // passed and ignored.
    Type1SmallestValueRV(int tag, double parameter1, double parameter2, double parameter3,
                         double parameter4, double startPt);
    Type1SmallestValueRV(int tag, double parameter1, double parameter2, double parameter3,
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

    double u = 0.0;
    double beta = 0.0;
};

#endif
