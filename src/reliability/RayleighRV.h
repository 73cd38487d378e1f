#ifndef TARVELIN_RELIABILITY_RAYLEIGHRV_H
#define TARVELIN_RELIABILITY_RAYLEIGHRV_H

// Rayleigh distribution with scale u, starting at 0.

#include "reliability/RandomVariable.h"

class RayleighRV : public RandomVariable {
public:
    // From the parameters (u); the parameters it does not have are
    // passed and ignored.
    RayleighRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4,
               double startPt);
    RayleighRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4);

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
    double u = 0.0;
};

#endif
