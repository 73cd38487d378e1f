/*
 * Implements a Gumbel-distributed random variable held as u and alpha, whether it is built from
 * moments or from parameters. The distribution function and its inverse have closed forms, so
 * nothing is iterated. The upper-tail versions have formulas of their own to stay accurate for
 * small probabilities.
 */
#include "reliability/GumbelRV.h"

#include <cmath>

#include "reliability/SpecialFunctions.h"

namespace {
const int gumbelClassTag = 5;
const double eulerGamma = 0.5772156649;
const double oneOverPi = 0.318309886183791;
} // namespace

GumbelRV::GumbelRV(int tag, double mean, double stdv, double startPt)
    : RandomVariable(tag, gumbelClassTag) {
    setFromMoments(mean, stdv);
    startPoint = startPt;
}

GumbelRV::GumbelRV(int tag, double mean, double stdv) : RandomVariable(tag, gumbelClassTag) {
    setFromMoments(mean, stdv);
    // getMean() reads u and alpha, so setFromMoments() has to come first.
    startPoint = getMean();
}

GumbelRV::GumbelRV(int tag, double parameter1, double parameter2, double, double, double startPt)
    : RandomVariable(tag, gumbelClassTag), u(parameter1), alpha(parameter2) {
    startPoint = startPt;
}

GumbelRV::GumbelRV(int tag, double parameter1, double parameter2, double, double)
    : RandomVariable(tag, gumbelClassTag), u(parameter1), alpha(parameter2) {
    startPoint = getMean();
}

void GumbelRV::setFromMoments(double mean, double stdv) {
    // Inverts the formulas of getStdv() and getMean(): a mean of 0 and a stdv of 1 give alpha of
    // about 1.283 and u of about -0.450.
    alpha = SpecialFunctions::pi / (std::sqrt(6.0) * stdv);
    u = mean - std::sqrt(6.0) * stdv * eulerGamma * oneOverPi;
}

double GumbelRV::getPDFvalue(double x) const {
    // Both exponents are joined in one call. Far below u the inner exponential overflows to
    // infinity and the density becomes 0, where a product of two exponentials would be infinity
    // times zero.
    return alpha * std::exp(-alpha * (x - u) - std::exp(-alpha * (x - u)));
}

double GumbelRV::getCDFvalue(double x) const {
    return std::exp(-std::exp(-alpha * (x - u)));
}

double GumbelRV::getInverseCDFvalue(double probability) const {
    // A probability of exp(-1), about 0.368, gives u itself; 0 and 1 give minus and plus infinity.
    return (alpha * u - std::log(-std::log(probability))) / alpha;
}

double GumbelRV::getComplementaryCDFvalue(double x) const {
    // For alpha * (x - u) = 40 this gives about 4e-18, where 1 minus the CDF would round to 0.
    return -std::expm1(-std::exp(-alpha * (x - u)));
}

double GumbelRV::getInverseComplementaryCDFvalue(double probability) const {
    // log1p keeps a tiny probability that forming 1 - probability would round away.
    return (alpha * u - std::log(-std::log1p(-probability))) / alpha;
}

const char *GumbelRV::getType() const {
    return "GUMBEL";
}

double GumbelRV::getMean() const {
    return eulerGamma / alpha + u;
}

double GumbelRV::getStdv() const {
    return SpecialFunctions::pi / (alpha * std::sqrt(6.0));
}

double GumbelRV::getPar1() const {
    return u;
}

double GumbelRV::getPar2() const {
    return alpha;
}
