#ifndef TARVELIN_RELIABILITY_TRAPEZOIDALMODULATINGFUNCTION_H
#define TARVELIN_RELIABILITY_TRAPEZOIDALMODULATINGFUNCTION_H

// An envelope that ramps linearly from 0 at t1 to the amplitude at t2,
// holds it to t3 and ramps back to 0 at t4. Times out of order are warned
// about and kept; every piece stays finite, since a ramp is only reached
// when its interval is not empty.

#include "domain/ModulatingFunction.h"

class TrapezoidalModulatingFunction : public ModulatingFunction {
public:
    TrapezoidalModulatingFunction(int tag, Filter *theFilter, double t1, double t2, double t3,
                                  double t4, double amplitude);

    double getAmplitude(double time) override;
    double getMaxAmplitude() override;

private:
    double t1;
    double t2;
    double t3;
    double t4;
    double amplitude;
};

#endif
