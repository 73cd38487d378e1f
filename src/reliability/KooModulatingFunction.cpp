/*
 * Evaluates a three-piece envelope in time: a quadratic rise, a plateau at 1 and an exponential
 * decay.
 */
#include "reliability/KooModulatingFunction.h"

#include <cmath>

#include "core/MessageStream.h"

namespace {
const int kooModulatingFunctionClassTag = 0;
}

KooModulatingFunction::KooModulatingFunction(int tag, Filter *theFilter, double passedT1,
                                             double passedT2)
    : ModulatingFunction(tag, kooModulatingFunctionClassTag, theFilter), t1(passedT1),
      t2(passedT2) {
    // An inconsistent pair is reported but still stored.
    if (t1 > t2)
        *consoleStream << "WARNING: Inconsistent input to Koo Modulating Function"
                       << "\n";
}

double KooModulatingFunction::getAmplitude(double time) {
    if (time < 0.0)
        return 0.0;
    // With t1 = 5 and t2 = 10, time 2.5 gives 0.25 and time 12 gives exp(-1).
    if (time < t1)
        return 0.04 * time * time;
    if (time < t2)
        return 1.0;
    return std::exp(-0.5 * (time - 10.0));
}

double KooModulatingFunction::getMaxAmplitude() {
    return 1.0;
}
