/*
 * Scales by one fixed amplitude: the argument of getAmplitude() is ignored, and the maximum is
 * that same number, returned with its sign even when it is negative.
 */
#include "reliability/ConstantModulatingFunction.h"

namespace {
const int constantModulatingFunctionClassTag = 0;
}

ConstantModulatingFunction::ConstantModulatingFunction(int tag, Filter *theFilter,
                                                       double passedAmplitude)
    : ModulatingFunction(tag, constantModulatingFunctionClassTag, theFilter),
      amplitude(passedAmplitude) {}

double ConstantModulatingFunction::getAmplitude(double) {
    return amplitude;
}

double ConstantModulatingFunction::getMaxAmplitude() {
    return amplitude;
}
