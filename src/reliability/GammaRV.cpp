/*
 * Implements a gamma-distributed random variable held as the shape k and the rate lambda, whether
 * it is built from moments or from parameters. Densities and probabilities come from that pair
 * through the special functions. The two inverses are found by Newton iteration instead of a
 * formula.
 */
#include "reliability/GammaRV.h"

#include <cmath>
#include <limits>

#include "reliability/SpecialFunctions.h"

namespace {
const int gammaClassTag = 4;
}

GammaRV::GammaRV(int tag, double mean, double stdv, double startPt)
    : RandomVariable(tag, gammaClassTag) {
    setFromMoments(mean, stdv);
    startPoint = startPt;
}

GammaRV::GammaRV(int tag, double mean, double stdv) : RandomVariable(tag, gammaClassTag) {
    setFromMoments(mean, stdv);
    // getMean() divides k by lambda, so the start point can be set only after setFromMoments().
    startPoint = getMean();
}

GammaRV::GammaRV(int tag, double parameter1, double parameter2, double, double, double startPt)
    : RandomVariable(tag, gammaClassTag), k(parameter1), lambda(parameter2) {
    startPoint = startPt;
}

GammaRV::GammaRV(int tag, double parameter1, double parameter2, double, double)
    : RandomVariable(tag, gammaClassTag), k(parameter1), lambda(parameter2) {
    startPoint = getMean();
}

void GammaRV::setFromMoments(double mean, double stdv) {
    // Solves mean = k / lambda and stdv = sqrt(k) / lambda: a mean of 10 and a stdv of 2 give k =
    // 25 and lambda = 2.5.
    k = (mean / stdv) * (mean / stdv);
    lambda = mean / (stdv * stdv);
}

double GammaRV::getPDFvalue(double x) const {
    // Returning here also keeps the logarithm of lambda * x below within its domain.
    if (x <= 0.0)
        return 0.0;
    // In logarithms: (lambda x)^(k-1) and Gamma(k) overflow for large k.
    return std::exp(std::log(lambda) + (k - 1.0) * std::log(lambda * x) - lambda * x -
                    SpecialFunctions::logGammaFunction(k));
}

double GammaRV::getCDFvalue(double x) const {
    if (x <= 0.0)
        return 0.0;
    return SpecialFunctions::incompleteGammaFunction(k, lambda * x);
}

double GammaRV::getInverseCDFvalue(double probability) const {
    return inverseByNewton(probability, 0.0, std::numeric_limits<double>::infinity(), "GammaRV");
}

double GammaRV::getComplementaryCDFvalue(double x) const {
    if (x <= 0.0)
        return 1.0;
    // Asking for the upper tail directly avoids subtracting a CDF close to 1 from 1 here, which
    // would lose the digits of a small probability.
    return SpecialFunctions::complementaryIncompleteGammaFunction(k, lambda * x);
}

double GammaRV::getInverseComplementaryCDFvalue(double probability) const {
    return inverseComplementaryByNewton(probability, 0.0, std::numeric_limits<double>::infinity(),
                                        "GammaRV");
}

const char *GammaRV::getType() const {
    return "GAMMA";
}

double GammaRV::getMean() const {
    return k / lambda;
}

double GammaRV::getStdv() const {
    return std::sqrt(k) / lambda;
}

double GammaRV::getPar1() const {
    return k;
}

double GammaRV::getPar2() const {
    return lambda;
}
