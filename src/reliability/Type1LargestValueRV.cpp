/*
 * Evaluates the type-1 largest value distribution, whose CDF is exp(-exp(-alpha (x - u))). The
 * constructors either fit u and alpha to two moments or take them as given, and the other methods
 * work from that pair. Each tail has its own pair of functions so that small probabilities keep
 * their digits.
 */
#include "reliability/Type1LargestValueRV.h"

#include <cmath>

#include "reliability/SpecialFunctions.h"

namespace {
const int type1LargestValueClassTag = 13;
const double eulerGamma = 0.5772156649;
const double oneOverPi = 0.318309886183791;
} // namespace

Type1LargestValueRV::Type1LargestValueRV(int tag, double mean, double stdv, double startPt)
    : RandomVariable(tag, type1LargestValueClassTag) {
    setFromMoments(mean, stdv);
    startPoint = startPt;
}

Type1LargestValueRV::Type1LargestValueRV(int tag, double mean, double stdv)
    : RandomVariable(tag, type1LargestValueClassTag) {
    setFromMoments(mean, stdv);
    // getMean reads u and alpha, so the fit has to come first.
    startPoint = getMean();
}

Type1LargestValueRV::Type1LargestValueRV(int tag, double parameter1, double parameter2, double,
                                         double, double startPt)
    : RandomVariable(tag, type1LargestValueClassTag), u(parameter1), alpha(parameter2) {
    startPoint = startPt;
}

Type1LargestValueRV::Type1LargestValueRV(int tag, double parameter1, double parameter2, double,
                                         double)
    : RandomVariable(tag, type1LargestValueClassTag), u(parameter1), alpha(parameter2) {
    startPoint = getMean();
}

// Inverts getMean and getStdv: mean 10 and stdv 2 give alpha of about 0.6413 and u of about
// 9.0999. stdv must be positive, as it is a divisor.
void Type1LargestValueRV::setFromMoments(double mean, double stdv) {
    alpha = SpecialFunctions::pi / (std::sqrt(6.0) * stdv);
    u = mean - std::sqrt(6.0) * stdv * eulerGamma * oneOverPi;
}

// Both exponents share one exp: far below u the inner exponential overflows to infinity and the
// density becomes 0, where a product of two exponentials would be infinity times 0.
double Type1LargestValueRV::getPDFvalue(double x) const {
    return alpha * std::exp(-alpha * (x - u) - std::exp(-alpha * (x - u)));
}

double Type1LargestValueRV::getCDFvalue(double x) const {
    return std::exp(-std::exp(-alpha * (x - u)));
}

double Type1LargestValueRV::getInverseCDFvalue(double probability) const {
    return (alpha * u - std::log(-std::log(probability))) / alpha;
}

// expm1 keeps the upper tail: at alpha (x - u) = 40 the result is about 4.2e-18, which 1 minus the
// CDF would round to 0.
double Type1LargestValueRV::getComplementaryCDFvalue(double x) const {
    return -std::expm1(-std::exp(-alpha * (x - u)));
}

// log1p serves the same purpose for the way back, when probability is too small to change 1 -
// probability.
double Type1LargestValueRV::getInverseComplementaryCDFvalue(double probability) const {
    return (alpha * u - std::log(-std::log1p(-probability))) / alpha;
}

const char *Type1LargestValueRV::getType() const {
    return "TYPE1LARGESTVALUE";
}

double Type1LargestValueRV::getMean() const {
    return eulerGamma / alpha + u;
}

double Type1LargestValueRV::getStdv() const {
    return SpecialFunctions::pi / (alpha * std::sqrt(6.0));
}

double Type1LargestValueRV::getPar1() const {
    return u;
}

double Type1LargestValueRV::getPar2() const {
    return alpha;
}
