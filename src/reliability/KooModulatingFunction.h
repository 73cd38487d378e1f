#ifndef TARVELIN_RELIABILITY_KOOMODULATINGFUNCTION_H
#define TARVELIN_RELIABILITY_KOOMODULATINGFUNCTION_H

// The envelope of the Koo scheme: 0.04 t^2 up to t1, 1 up to t2, then
// exp(-0.5 (t - 10)). The decay is anchored at t = 10 whatever t2 is, so
// the pieces join continuously only for t1 = 5 and t2 = 10.

#include "domain/ModulatingFunction.h"

class KooModulatingFunction : public ModulatingFunction {
public:
    KooModulatingFunction(int tag, Filter *theFilter, double t1, double t2);

    double getAmplitude(double time) override;
    double getMaxAmplitude() override;

private:
    double t1;
    double t2;
};

#endif
