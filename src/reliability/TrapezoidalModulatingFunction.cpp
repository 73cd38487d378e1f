/*
 * Evaluates a piecewise linear envelope by testing the four times in ascending order, so each
 * branch may assume the earlier ones failed.
 */
#include "reliability/TrapezoidalModulatingFunction.h"

#include "core/MessageStream.h"

namespace {
const int trapezoidalModulatingFunctionClassTag = 0;
}

TrapezoidalModulatingFunction::TrapezoidalModulatingFunction(int tag, Filter *theFilter,
                                                             double passedT1, double passedT2,
                                                             double passedT3, double passedT4,
                                                             double passedAmplitude)
    : ModulatingFunction(tag, trapezoidalModulatingFunctionClassTag, theFilter), t1(passedT1),
      t2(passedT2), t3(passedT3), t4(passedT4), amplitude(passedAmplitude) {
    // Written as a negation so that a NaN time is warned about too.
    if (!(t1 <= t2 && t2 <= t3 && t3 <= t4))
        *consoleStream << "WARNING: Inconsistent input to Trapezoidal Modulating Function"
                       << "\n";
}

double TrapezoidalModulatingFunction::getAmplitude(double time) {
    if (time < t1)
        return 0.0;
    // With t1 = 2, t2 = 4 and amplitude 3, time 3 gives 1.5. If t1 equals t2 this branch is
    // skipped and the envelope jumps straight to the amplitude.
    if (time < t2)
        return amplitude * (time - t1) / (t2 - t1);
    if (time < t3)
        return amplitude;
    if (time < t4)
        return amplitude - amplitude * (time - t3) / (t4 - t3);
    return 0.0;
}

double TrapezoidalModulatingFunction::getMaxAmplitude() {
    return amplitude;
}
