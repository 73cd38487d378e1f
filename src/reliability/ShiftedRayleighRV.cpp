/*
 * Evaluates a Rayleigh law that starts at x0, with exp(-t * t) as its upper tail for t = (x - x0)
 * / u. There is no factor 1/2 in the exponent, so u is sqrt(2) times the scale sigma of the more
 * common form. The constructors settle u and x0, and the other methods work from these two alone.
 */
#include "reliability/ShiftedRayleighRV.h"

#include <cmath>

#include "reliability/SpecialFunctions.h"

namespace {
const int shiftedRayleighClassTag = 12;
// Carries the same digits of pi as SpecialFunctions::pi, and serves both directions of the moment
// conversion, so getStdv gives back the stdv passed in, up to rounding.
const double fourMinusPi = 0.85840734641021;
} // namespace

ShiftedRayleighRV::ShiftedRayleighRV(int tag, double mean, double stdv, double startPt)
    : RandomVariable(tag, shiftedRayleighClassTag) {
    setFromMoments(mean, stdv);
    startPoint = startPt;
}

ShiftedRayleighRV::ShiftedRayleighRV(int tag, double mean, double stdv)
    : RandomVariable(tag, shiftedRayleighClassTag) {
    setFromMoments(mean, stdv);
    startPoint = getMean();
}

ShiftedRayleighRV::ShiftedRayleighRV(int tag, double parameter1, double parameter2, double, double,
                                     double startPt)
    : RandomVariable(tag, shiftedRayleighClassTag), u(parameter1), x0(parameter2) {
    startPoint = startPt;
}

ShiftedRayleighRV::ShiftedRayleighRV(int tag, double parameter1, double parameter2, double, double)
    : RandomVariable(tag, shiftedRayleighClassTag), u(parameter1), x0(parameter2) {
    startPoint = getMean();
}

// Inverts the moments below: stdv = u sqrt(4 - pi)/2, mean = u sqrt(pi)/2 + x0.
void ShiftedRayleighRV::setFromMoments(double mean, double stdv) {
    u = 2.0 * stdv / std::sqrt(fourMinusPi);
    x0 = mean - u * std::sqrt(SpecialFunctions::pi) / 2.0;
}

double ShiftedRayleighRV::getPDFvalue(double x) const {
    if (x <= x0)
        return 0.0;
    double t = (x - x0) / u;
    // The derivative of 1 - exp(-t * t) by x; the inner derivative brings in 2 t / u.
    return 2.0 * (x - x0) / (u * u) * std::exp(-t * t);
}

double ShiftedRayleighRV::getCDFvalue(double x) const {
    if (x <= x0)
        return 0.0;
    double t = (x - x0) / u;
    return -std::expm1(-t * t);
}

double ShiftedRayleighRV::getInverseCDFvalue(double probability) const {
    // Solves 1 - exp(-t * t) = probability for the positive root t; log1p stays accurate for tiny
    // probabilities.
    return u * std::sqrt(-std::log1p(-probability)) + x0;
}

double ShiftedRayleighRV::getComplementaryCDFvalue(double x) const {
    if (x <= x0)
        return 1.0;
    double t = (x - x0) / u;
    return std::exp(-t * t);
}

double ShiftedRayleighRV::getInverseComplementaryCDFvalue(double probability) const {
    // With u 2 and x0 1, probability exp(-4) gives t = 2 and returns 5.
    return u * std::sqrt(-std::log(probability)) + x0;
}

const char *ShiftedRayleighRV::getType() const {
    return "SHIFTEDRAYLEIGH";
}

double ShiftedRayleighRV::getMean() const {
    return u * std::sqrt(SpecialFunctions::pi) / 2.0 + x0;
}

double ShiftedRayleighRV::getStdv() const {
    return u * std::sqrt(fourMinusPi) / 2.0;
}

double ShiftedRayleighRV::getPar1() const {
    return u;
}

double ShiftedRayleighRV::getPar2() const {
    return x0;
}
