#ifndef TARVELIN_RELIABILITY_BETARV_H
#define TARVELIN_RELIABILITY_BETARV_H

// Beta distribution on [a, b] with shapes q and r; its distribution function is
// the regularized incomplete beta function, inverted by Newton iteration.

#include "reliability/RandomVariable.h"

class BetaRV : public RandomVariable {
public:
    // From the parameters (a, b, q, r); the parameters it does not have are
    // passed and ignored.
    BetaRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4,
           double startPt);
    BetaRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4);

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
    double getPar4() const override;

private:
    double a = 0.0;
    double b = 0.0;
    double q = 0.0;
    double r = 0.0;
};

#endif
