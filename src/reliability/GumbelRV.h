#ifndef TARVELIN_RELIABILITY_GUMBELRV_H
#define TARVELIN_RELIABILITY_GUMBELRV_H

// Gumbel (type-1 largest value) distribution with location u and scale alpha.

#include "reliability/RandomVariable.h"

class GumbelRV : public RandomVariable {
public:
    // From the mean and the standard deviation; without a start point the
    // start point is the mean.
    GumbelRV(int tag, double mean, double stdv, double startPt);
    GumbelRV(int tag, double mean, double stdv);
    // From the parameters (u, alpha); the parameters it does not have are
    // passed and ignored.
    GumbelRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4,
             double startPt);
    GumbelRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4);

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
    double alpha = 0.0;
};

#endif
