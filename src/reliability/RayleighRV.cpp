/*
 * Evaluates the distribution F(x) = 1 - exp(-(x/u)^2) for x > 0 in closed form, with both inverses
 * solved directly, so no iteration is needed.
 */
#include "reliability/RayleighRV.h"

#include <cmath>

#include "reliability/SpecialFunctions.h"

namespace {
const int rayleighClassTag = 10;
}

RayleighRV::RayleighRV(int tag, double parameter1, double, double, double, double startPt)
    : RandomVariable(tag, rayleighClassTag), u(parameter1) {
    startPoint = startPt;
}

RayleighRV::RayleighRV(int tag, double parameter1, double, double, double)
    : RandomVariable(tag, rayleighClassTag), u(parameter1) {
    // The initialiser list has already set u, which getMean needs.
    startPoint = getMean();
}

double RayleighRV::getPDFvalue(double x) const {
    if (x <= 0.0)
        return 0.0;
    return 2.0 * x / (u * u) * std::exp(-(x / u) * (x / u));
}

double RayleighRV::getCDFvalue(double x) const {
    if (x <= 0.0)
        return 0.0;
    // expm1 keeps small probabilities: at x/u = 1e-9 it gives 1e-18, where 1 - exp(...) would
    // round to 0.
    return -std::expm1(-(x / u) * (x / u));
}

double RayleighRV::getInverseCDFvalue(double probability) const {
    return u * std::sqrt(-std::log1p(-probability));
}

double RayleighRV::getComplementaryCDFvalue(double x) const {
    if (x <= 0.0)
        return 1.0;
    return std::exp(-(x / u) * (x / u));
}

double RayleighRV::getInverseComplementaryCDFvalue(double probability) const {
    // For positive u, a tail of 1e-40 gives about 9.6 u and a probability of 0 gives infinity.
    return u * std::sqrt(-std::log(probability));
}

const char *RayleighRV::getType() const {
    return "RAYLEIGH";
}

double RayleighRV::getMean() const {
    return u * std::sqrt(SpecialFunctions::pi) / 2.0;
}

// 0.8584... is 4 - pi.
double RayleighRV::getStdv() const {
    return u * std::sqrt(0.85840734641021) / 2.0;
}

double RayleighRV::getPar1() const {
    return u;
}
