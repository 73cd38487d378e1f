/*
 * Evaluates the Pareto distribution in closed form, each tail by its own formula so that small
 * probabilities keep their digits.
 */
#include "reliability/ParetoRV.h"

#include <cmath>

namespace {
const int paretoClassTag = 9;
}

ParetoRV::ParetoRV(int tag, double parameter1, double parameter2, double, double, double startPt)
    : RandomVariable(tag, paretoClassTag), k(parameter1), u(parameter2) {
    startPoint = startPt;
}

ParetoRV::ParetoRV(int tag, double parameter1, double parameter2, double, double)
    : RandomVariable(tag, paretoClassTag), k(parameter1), u(parameter2) {
    // Needs k and u already set, and a k above 1 for the mean to exist.
    startPoint = getMean();
}

double ParetoRV::getPDFvalue(double x) const {
    if (x < u)
        return 0.0;
    return k / u * std::pow(u / x, k + 1.0);
}

double ParetoRV::getCDFvalue(double x) const {
    if (x < u)
        return 0.0;
    // Just above u, 1 - (u/x)^k would cancel; expm1 does not. With k = 2, u = 1 and x = 2 the
    // result is 0.75.
    return -std::expm1(k * std::log(u / x));
}

// Solves 1 - (u/x)^k = p.
double ParetoRV::getInverseCDFvalue(double probability) const {
    return u * std::pow(1.0 - probability, -1.0 / k);
}

double ParetoRV::getComplementaryCDFvalue(double x) const {
    if (x < u)
        return 1.0;
    return std::pow(u / x, k);
}

double ParetoRV::getInverseComplementaryCDFvalue(double probability) const {
    return u * std::pow(probability, -1.0 / k);
}

const char *ParetoRV::getType() const {
    return "PARETO";
}

double ParetoRV::getMean() const {
    return u * k / (k - 1.0);
}

double ParetoRV::getStdv() const {
    // The deviation is finite only for k above 2.
    return std::sqrt(k / (k - 2.0)) * u / (k - 1.0);
}

double ParetoRV::getPar1() const {
    return k;
}

double ParetoRV::getPar2() const {
    return u;
}
