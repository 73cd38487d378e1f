/*
 * Evaluates an exponential law that starts at x0 and decays at rate lambda. Construction from
 * moments or from parameters ends in the same pair, and densities, probabilities, inverses and
 * moments are closed forms of it. Each tail has its own formula, so neither is found by
 * subtracting the other from 1.
 */
#include "reliability/ShiftedExponentialRV.h"

#include <cmath>

namespace {
const int shiftedExponentialClassTag = 11;
}

ShiftedExponentialRV::ShiftedExponentialRV(int tag, double mean, double stdv, double startPt)
    : RandomVariable(tag, shiftedExponentialClassTag) {
    setFromMoments(mean, stdv);
    startPoint = startPt;
}

ShiftedExponentialRV::ShiftedExponentialRV(int tag, double mean, double stdv)
    : RandomVariable(tag, shiftedExponentialClassTag) {
    setFromMoments(mean, stdv);
    // getMean reads lambda and x0, so the moments must be converted first; until then lambda is 0.
    startPoint = getMean();
}

ShiftedExponentialRV::ShiftedExponentialRV(int tag, double parameter1, double parameter2, double,
                                           double, double startPt)
    : RandomVariable(tag, shiftedExponentialClassTag), lambda(parameter1), x0(parameter2) {
    startPoint = startPt;
}

ShiftedExponentialRV::ShiftedExponentialRV(int tag, double parameter1, double parameter2, double,
                                           double)
    : RandomVariable(tag, shiftedExponentialClassTag), lambda(parameter1), x0(parameter2) {
    startPoint = getMean();
}

void ShiftedExponentialRV::setFromMoments(double mean, double stdv) {
    // The distance from x0 to the mean equals the standard deviation: mean 5 and stdv 2 give
    // lambda 0.5 and x0 3.
    lambda = 1.0 / stdv;
    x0 = mean - stdv;
}

double ShiftedExponentialRV::getPDFvalue(double x) const {
    if (x <= x0)
        return 0.0;
    return lambda * std::exp(-lambda * (x - x0));
}

double ShiftedExponentialRV::getCDFvalue(double x) const {
    if (x <= x0)
        return 0.0;
    // expm1 keeps the digits of a tiny probability just above x0, where 1 - exp would cancel.
    return -std::expm1(-lambda * (x - x0));
}

double ShiftedExponentialRV::getInverseCDFvalue(double probability) const {
    // Probability 0 gives x0; 1 gives infinity.
    return x0 - std::log1p(-probability) / lambda;
}

double ShiftedExponentialRV::getComplementaryCDFvalue(double x) const {
    if (x <= x0)
        return 1.0;
    return std::exp(-lambda * (x - x0));
}

double ShiftedExponentialRV::getInverseComplementaryCDFvalue(double probability) const {
    return x0 - std::log(probability) / lambda;
}

const char *ShiftedExponentialRV::getType() const {
    return "SHIFTEDEXPONENTIAL";
}

double ShiftedExponentialRV::getMean() const {
    return 1.0 / lambda + x0;
}

double ShiftedExponentialRV::getStdv() const {
    return 1.0 / lambda;
}

double ShiftedExponentialRV::getPar1() const {
    return lambda;
}

double ShiftedExponentialRV::getPar2() const {
    return x0;
}
