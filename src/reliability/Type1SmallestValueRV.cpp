/*
 * Evaluates the type-1 smallest value distribution, whose complementary CDF is exp(-exp(beta (x -
 * u))). It mirrors the largest value form, so here the lower tail is the one that needs expm1 and
 * log1p. Constructors set u and beta, from moments or directly, and the other methods derive their
 * results from these two.
 */
#include "reliability/Type1SmallestValueRV.h"

#include <cmath>

#include "reliability/SpecialFunctions.h"

namespace {
const int type1SmallestValueClassTag = 14;
const double eulerGamma = 0.5772156649;
} // namespace

Type1SmallestValueRV::Type1SmallestValueRV(int tag, double mean, double stdv, double startPt)
    : RandomVariable(tag, type1SmallestValueClassTag) {
    setFromMoments(mean, stdv);
    startPoint = startPt;
}

Type1SmallestValueRV::Type1SmallestValueRV(int tag, double mean, double stdv)
    : RandomVariable(tag, type1SmallestValueClassTag) {
    setFromMoments(mean, stdv);
    // Depends on u and beta, which the line above has just set.
    startPoint = getMean();
}

Type1SmallestValueRV::Type1SmallestValueRV(int tag, double parameter1, double parameter2, double,
                                           double, double startPt)
    : RandomVariable(tag, type1SmallestValueClassTag), u(parameter1), beta(parameter2) {
    startPoint = startPt;
}

Type1SmallestValueRV::Type1SmallestValueRV(int tag, double parameter1, double parameter2, double,
                                           double)
    : RandomVariable(tag, type1SmallestValueClassTag), u(parameter1), beta(parameter2) {
    startPoint = getMean();
}

// 0.1837... is Euler's constant over pi.
void Type1SmallestValueRV::setFromMoments(double mean, double stdv) {
    // Mean 10 and stdv 2 give beta of about 0.6413 and u of about 10.9001; u lies above the mean
    // because the long tail is on the left. stdv must be positive.
    beta = SpecialFunctions::pi / (std::sqrt(6.0) * stdv);
    u = mean + std::sqrt(6.0) * stdv * 0.18373345259782026;
}

// Kept as a single exp so that far above u, where the inner exponential overflows, the density
// goes to 0 instead of infinity times 0.
double Type1SmallestValueRV::getPDFvalue(double x) const {
    return beta * std::exp(beta * (x - u) - std::exp(beta * (x - u)));
}

// At beta (x - u) = -40 this gives about 4.2e-18; 1 minus the complementary value would give 0.
double Type1SmallestValueRV::getCDFvalue(double x) const {
    return -std::expm1(-std::exp(beta * (x - u)));
}

double Type1SmallestValueRV::getInverseCDFvalue(double probability) const {
    return (std::log(-std::log1p(-probability)) + u * beta) / beta;
}

double Type1SmallestValueRV::getComplementaryCDFvalue(double x) const {
    return std::exp(-std::exp(beta * (x - u)));
}

// Solves getComplementaryCDFvalue for x. A plain log is enough, since a small probability is
// passed to it directly.
double Type1SmallestValueRV::getInverseComplementaryCDFvalue(double probability) const {
    return (std::log(-std::log(probability)) + u * beta) / beta;
}

const char *Type1SmallestValueRV::getType() const {
    return "TYPE1SMALLESTVALUE";
}

// Undoes the shift in setFromMoments: 10.9001 - 0.5772 / 0.6413 is about 10.
double Type1SmallestValueRV::getMean() const {
    return u - eulerGamma / beta;
}

double Type1SmallestValueRV::getStdv() const {
    return SpecialFunctions::pi / (beta * std::sqrt(6.0));
}

double Type1SmallestValueRV::getPar1() const {
    return u;
}

double Type1SmallestValueRV::getPar2() const {
    return beta;
}
