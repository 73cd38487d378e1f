#ifndef TARVELIN_RELIABILITY_PARETORV_H
#define TARVELIN_RELIABILITY_PARETORV_H

// Pareto distribution with shape k and scale (lower bound) u.

#include "reliability/RandomVariable.h"

class ParetoRV : public RandomVariable {
public:
    // From the parameters (k, u); the parameters it does not have are
    // passed and ignored.
    ParetoRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4,
             double startPt);
    ParetoRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4);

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
    double k = 0.0;
    double u = 0.0;
};

#endif
