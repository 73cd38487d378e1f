/*
 * Implements a Laplace-distributed random variable held as its centre m and its decay rate lambda,
 * whether it is built from moments or from parameters. The density is symmetric about m, so
 * probabilities and their inverses are closed forms written separately for each side.
 */
#include "reliability/LaplaceRV.h"

#include <cmath>

namespace {
const int laplaceClassTag = 6;
}

LaplaceRV::LaplaceRV(int tag, double mean, double stdv, double startPt)
    : RandomVariable(tag, laplaceClassTag) {
    setFromMoments(mean, stdv);
    startPoint = startPt;
}

LaplaceRV::LaplaceRV(int tag, double mean, double stdv) : RandomVariable(tag, laplaceClassTag) {
    setFromMoments(mean, stdv);
    // getMean() returns m, so setFromMoments() has to come first.
    startPoint = getMean();
}

LaplaceRV::LaplaceRV(int tag, double parameter1, double parameter2, double, double, double startPt)
    : RandomVariable(tag, laplaceClassTag), m(parameter1), lambda(parameter2) {
    startPoint = startPt;
}

LaplaceRV::LaplaceRV(int tag, double parameter1, double parameter2, double, double)
    : RandomVariable(tag, laplaceClassTag), m(parameter1), lambda(parameter2) {
    startPoint = getMean();
}

void LaplaceRV::setFromMoments(double mean, double stdv) {
    m = mean;
    // The variance is 2 / lambda^2, so a stdv of 2 gives lambda of about 0.707.
    lambda = std::sqrt(2.0) / stdv;
}

double LaplaceRV::getPDFvalue(double x) const {
    return 0.5 * lambda * std::exp(-lambda * std::fabs(x - m));
}

double LaplaceRV::getCDFvalue(double x) const {
    // The two branches meet at 0.5 for x = m.
    if (x < m)
        return 0.5 * std::exp(-lambda * std::fabs(x - m));
    return 1.0 - 0.5 * std::exp(-lambda * std::fabs(x - m));
}

// Each half of the distribution function inverted on its own.
double LaplaceRV::getInverseCDFvalue(double probability) const {
    // A probability of 0.25 gives m - 0.693 / lambda. At 0.5 the logarithm is 0 and the result is
    // m.
    if (probability < 0.5)
        return m + std::log(2.0 * probability) / lambda;
    return m - std::log(2.0 * (1.0 - probability)) / lambda;
}

double LaplaceRV::getComplementaryCDFvalue(double x) const {
    if (x < m)
        return 1.0 - 0.5 * std::exp(-lambda * std::fabs(x - m));
    // The upper tail is computed without a subtraction from 1, so small probabilities keep their
    // digits.
    return 0.5 * std::exp(-lambda * std::fabs(x - m));
}

double LaplaceRV::getInverseComplementaryCDFvalue(double probability) const {
    // Mirrors the inverse of the CDF about m: an upper-tail probability of 0.1 gives m + 1.609 /
    // lambda.
    if (probability < 0.5)
        return m - std::log(2.0 * probability) / lambda;
    return m + std::log(2.0 * (1.0 - probability)) / lambda;
}

const char *LaplaceRV::getType() const {
    return "LAPLACE";
}

double LaplaceRV::getMean() const {
    return m;
}

double LaplaceRV::getStdv() const {
    return std::sqrt(2.0) / lambda;
}

double LaplaceRV::getPar1() const {
    return m;
}

double LaplaceRV::getPar2() const {
    return lambda;
}
