/*
 * Evaluates the type-2 largest value distribution, whose CDF is exp(-(u / x)^k) for positive x.
 * Fitting to moments first searches for the shape k from the coefficient of variation and then
 * scales u to the mean. The other methods work from u and k alone.
 */
#include "reliability/Type2LargestValueRV.h"

#include <cmath>
#include <limits>

#include "core/MessageStream.h"
#include "reliability/SpecialFunctions.h"

namespace {
const int type2LargestValueClassTag = 15;

// Coefficient of variation of a type-2 largest value distribution of shape
// k; the variance exists only for k > 2.
double type2Cov(double k) {
    // The negated test also sends a NaN shape to the NaN result.
    if (!(k > 2.0))
        return std::numeric_limits<double>::quiet_NaN();
    // The scale u cancels in the ratio of deviation to mean, so the fit has one unknown. For k = 4
    // the value is about 0.425.
    double g1 = SpecialFunctions::gammaFunction(1.0 - 1.0 / k);
    return std::sqrt(SpecialFunctions::gammaFunction(1.0 - 2.0 / k) / (g1 * g1) - 1.0);
}
} // namespace

Type2LargestValueRV::Type2LargestValueRV(int tag, double mean, double stdv, double startPt)
    : RandomVariable(tag, type2LargestValueClassTag) {
    setFromMoments(mean, stdv);
    startPoint = startPt;
}

Type2LargestValueRV::Type2LargestValueRV(int tag, double mean, double stdv)
    : RandomVariable(tag, type2LargestValueClassTag) {
    setFromMoments(mean, stdv);
    startPoint = getMean();
}

Type2LargestValueRV::Type2LargestValueRV(int tag, double parameter1, double parameter2, double,
                                         double, double startPt)
    : RandomVariable(tag, type2LargestValueClassTag), u(parameter1), k(parameter2) {
    startPoint = startPt;
}

Type2LargestValueRV::Type2LargestValueRV(int tag, double parameter1, double parameter2, double,
                                         double)
    : RandomVariable(tag, type2LargestValueClassTag), u(parameter1), k(parameter2) {
    startPoint = getMean();
}

void Type2LargestValueRV::setFromMoments(double mean, double stdv) {
    // A negative return means no shape was found. Both parameters then become NaN, so the mean and
    // the quantiles come out NaN instead of looking like a valid fit.
    if (searchShape(stdv / mean, 1.5, type2Cov, k) < 0) {
        *consoleStream << "Type2LargestValueRV::Type2LargestValueRV() - could not find the shape "
                          "parameter for mean "
                       << mean << " and stdv " << stdv << "\n";
        u = k = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    // The scale that gives the mean exactly.
    u = mean / SpecialFunctions::gammaFunction(1.0 - 1.0 / k);
}

// Density obtained by differentiating getCDFvalue. Its support is x > 0; the guard also keeps a
// zero divisor and a negative base out of pow.
double Type2LargestValueRV::getPDFvalue(double x) const {
    if (x <= 0.0)
        return 0.0;
    return k / u * std::pow(u / x, k + 1.0) * std::exp(-std::pow(u / x, k));
}

double Type2LargestValueRV::getCDFvalue(double x) const {
    if (x <= 0.0)
        return 0.0;
    return std::exp(-std::pow(u / x, k));
}

// Probability 0 gives 0, the edge of the support, and exp(-1), about 0.368, gives u whatever the
// shape.
double Type2LargestValueRV::getInverseCDFvalue(double probability) const {
    return u * std::pow(-std::log(probability), -1.0 / k);
}

// With k = 4 and x = 1e5 u the tail is about 1e-20, which expm1 returns and a subtraction from 1
// would lose.
double Type2LargestValueRV::getComplementaryCDFvalue(double x) const {
    if (x <= 0.0)
        return 1.0;
    return -std::expm1(-std::pow(u / x, k));
}

// Solves getComplementaryCDFvalue for x; log1p keeps a tiny probability from vanishing in 1 -
// probability.
double Type2LargestValueRV::getInverseComplementaryCDFvalue(double probability) const {
    return u * std::pow(-std::log1p(-probability), -1.0 / k);
}

const char *Type2LargestValueRV::getType() const {
    return "TYPE2LARGESTVALUE";
}

// The mean exists only for k > 1. For u = 8.16 and k = 4 it is about 10.
double Type2LargestValueRV::getMean() const {
    return u * SpecialFunctions::gammaFunction(1.0 - 1.0 / k);
}

// Needs k > 2, as type2Cov does; u = 8.16 and k = 4 give about 4.25.
double Type2LargestValueRV::getStdv() const {
    double g1 = SpecialFunctions::gammaFunction(1.0 - 1.0 / k);
    return u * std::sqrt(SpecialFunctions::gammaFunction(1.0 - 2.0 / k) - g1 * g1);
}

double Type2LargestValueRV::getPar1() const {
    return u;
}

double Type2LargestValueRV::getPar2() const {
    return k;
}
