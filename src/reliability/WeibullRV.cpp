/*
 * Evaluates a Weibull distribution from its scale u and shape k. Given a mean and a standard
 * deviation, setFromMoments first searches for the shape, because the ratio of the two depends on
 * k alone, and then takes the scale from the mean. Densities, tails, inverses and moments read u
 * and k, so a start point taken from getMean has to be set after them.
 */
#include "reliability/WeibullRV.h"

#include <cmath>
#include <limits>

#include "core/MessageStream.h"
#include "reliability/SpecialFunctions.h"

namespace {
const int weibullClassTag = 18;

// Coefficient of variation of a Weibull distribution of shape k.
double weibullCov(double k) {
    // The negated test also catches a NaN shape. Shape 1 gives sqrt(2 / 1 - 1) = 1, a deviation
    // equal to the mean.
    if (!(k > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    double g1 = SpecialFunctions::gammaFunction(1.0 + 1.0 / k);
    return std::sqrt(SpecialFunctions::gammaFunction(1.0 + 2.0 / k) / (g1 * g1) - 1.0);
}
} // namespace

WeibullRV::WeibullRV(int tag, double mean, double stdv, double startPt)
    : RandomVariable(tag, weibullClassTag) {
    setFromMoments(mean, stdv);
    startPoint = startPt;
}

WeibullRV::WeibullRV(int tag, double mean, double stdv) : RandomVariable(tag, weibullClassTag) {
    setFromMoments(mean, stdv);
    startPoint = getMean();
}

WeibullRV::WeibullRV(int tag, double parameter1, double parameter2, double, double, double startPt)
    : RandomVariable(tag, weibullClassTag), u(parameter1), k(parameter2) {
    startPoint = startPt;
}

WeibullRV::WeibullRV(int tag, double parameter1, double parameter2, double, double)
    : RandomVariable(tag, weibullClassTag), u(parameter1), k(parameter2) {
    startPoint = getMean();
}

void WeibullRV::setFromMoments(double mean, double stdv) {
    if (searchShape(stdv / mean, 0.0, weibullCov, k) < 0) {
        *consoleStream << "WeibullRV::WeibullRV() - could not find the shape parameter for mean "
                       << mean << " and stdv " << stdv << "\n";
        // With both parameters NaN, values for positive x are NaN too, and so is a start point
        // taken from the mean.
        u = k = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    // The scale that gives the mean exactly.
    u = mean / SpecialFunctions::gammaFunction(1.0 + 1.0 / k);
}

double WeibullRV::getPDFvalue(double x) const {
    // Zero is included because the power below is infinite there for k below 1.
    if (x <= 0.0)
        return 0.0;
    return k / u * std::pow(x / u, k - 1.0) * std::exp(-std::pow(x / u, k));
}

double WeibullRV::getCDFvalue(double x) const {
    if (x <= 0.0)
        return 0.0;
    // expm1 keeps a small lower tail: where (x / u)^k is 1e-20 the result is 1e-20, while 1 -
    // exp(...) would round to 0.
    return -std::expm1(-std::pow(x / u, k));
}

double WeibullRV::getInverseCDFvalue(double probability) const {
    return u * std::pow(-std::log1p(-probability), 1.0 / k);
}

double WeibullRV::getComplementaryCDFvalue(double x) const {
    if (x <= 0.0)
        return 1.0;
    return std::exp(-std::pow(x / u, k));
}

double WeibullRV::getInverseComplementaryCDFvalue(double probability) const {
    // Works on the upper tail directly, so a probability of 1e-30 is not lost in a subtraction
    // from 1; 0 gives infinity.
    return u * std::pow(-std::log(probability), 1.0 / k);
}

const char *WeibullRV::getType() const {
    return "WEIBULL";
}

double WeibullRV::getMean() const {
    return u * SpecialFunctions::gammaFunction(1.0 + 1.0 / k);
}

double WeibullRV::getStdv() const {
    double g1 = SpecialFunctions::gammaFunction(1.0 + 1.0 / k);
    return u * std::sqrt(SpecialFunctions::gammaFunction(1.0 + 2.0 / k) - g1 * g1);
}

double WeibullRV::getPar1() const {
    return u;
}

double WeibullRV::getPar2() const {
    return k;
}
