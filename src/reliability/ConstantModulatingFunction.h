#ifndef TARVELIN_RELIABILITY_CONSTANTMODULATINGFUNCTION_H
#define TARVELIN_RELIABILITY_CONSTANTMODULATINGFUNCTION_H

// The same amplitude at every time: a stationary process.

#include "domain/ModulatingFunction.h"

class ConstantModulatingFunction : public ModulatingFunction {
public:
    ConstantModulatingFunction(int tag, Filter *theFilter, double amplitude);

    double getAmplitude(double time) override;
    double getMaxAmplitude() override;

private:
    double amplitude;
};

#endif
