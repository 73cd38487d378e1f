#ifndef TARVELIN_RELIABILITY_SHIFTEDRAYLEIGHRV_H
#define TARVELIN_RELIABILITY_SHIFTEDRAYLEIGHRV_H

// Rayleigh distribution with scale u shifted to start at x0.

#include "reliability/RandomVariable.h"

class ShiftedRayleighRV : public RandomVariable {
public:
    // From the mean and the standard deviation; without a start point the
    // start point is the mean.
    ShiftedRayleighRV(int tag, double mean, double stdv, double startPt);
    ShiftedRayleighRV(int tag, double mean, double stdv);
    // From the parameters (u, x0); the parameters it does not have are
    // passed and ignored.
    ShiftedRayleighRV(int tag, double parameter1, double parameter2, double parameter3,
                      double parameter4, double startPt);
    ShiftedRayleighRV(int tag, double parameter1, double parameter2, double parameter3,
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
    double x0 = 0.0;
};

#endif
