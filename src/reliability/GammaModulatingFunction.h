#ifndef TARVELIN_RELIABILITY_GAMMAMODULATINGFUNCTION_H
#define TARVELIN_RELIABILITY_GAMMAMODULATINGFUNCTION_H

// The envelope a t^b exp(-c t), which rises from 0 to its peak
// a (b/c)^b exp(-b) at t = b/c and decays; 0 before the process starts
// (t < 0), where the power of a negative time has no meaning.

#include "domain/ModulatingFunction.h"

class GammaModulatingFunction : public ModulatingFunction {
public:
    GammaModulatingFunction(int tag, Filter *theFilter, double a, double b, double c);

    double getAmplitude(double time) override;
    double getMaxAmplitude() override;

private:
    double a;
    double b;
    double c;
};

#endif
