#ifndef TARVELIN_RELIABILITY_NORMALRV_H
#define TARVELIN_RELIABILITY_NORMALRV_H

// Normal distribution with mean mu and standard deviation sigma. With mean 0
// and deviation 1 it is the Phi and inverse Phi of the reliability analyses.

#include "reliability/RandomVariable.h"

class NormalRV : public RandomVariable {
public:
    // From the mean and the standard deviation; without a start point the
    // start point is the mean.
    NormalRV(int tag, double mean, double stdv, double startPt);
    NormalRV(int tag, double mean, double stdv);
    // From the parameters (mu, sigma); the parameters it does not have are
    // passed and ignored.
    NormalRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4,
             double startPt);
    NormalRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4);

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

    double mu = 0.0;
    double sigma = 0.0;
};

#endif
