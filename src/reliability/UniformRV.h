#ifndef TARVELIN_RELIABILITY_UNIFORMRV_H
#define TARVELIN_RELIABILITY_UNIFORMRV_H

// Uniform distribution on [a, b].

#include "reliability/RandomVariable.h"

class UniformRV : public RandomVariable {
public:
    // From the mean and the standard deviation; without a start point the
    // start point is the mean.
    UniformRV(int tag, double mean, double stdv, double startPt);
    UniformRV(int tag, double mean, double stdv);
    // From the parameters (a, b); the parameters it does not have are
    // passed and ignored.
    UniformRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4,
              double startPt);
    UniformRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4);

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

    double a = 0.0;
    double b = 0.0;
};

#endif
