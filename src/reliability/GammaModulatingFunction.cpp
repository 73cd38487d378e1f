/*
 * Evaluates a gamma-shaped envelope from three constants fixed at construction, with its peak in
 * closed form so that no search over time is needed.
 */
#include "reliability/GammaModulatingFunction.h"

#include <cmath>

namespace {
const int gammaModulatingFunctionClassTag = 0;
}

GammaModulatingFunction::GammaModulatingFunction(int tag, Filter *theFilter, double passedA,
                                                 double passedB, double passedC)
    : ModulatingFunction(tag, gammaModulatingFunctionClassTag, theFilter), a(passedA), b(passedB),
      c(passedC) {}

double GammaModulatingFunction::getAmplitude(double time) {
    if (time < 0.0)
        return 0.0;
    return a * std::pow(time, b) * std::exp(-c * time);
}

double GammaModulatingFunction::getMaxAmplitude() {
    // With a = 1, b = 2 and c = 1 this is 4 exp(-2), about 0.541.
    return a * std::pow(b / c, b) * std::exp(-b);
}
