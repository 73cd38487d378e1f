/*
 * Evaluates a lognormal variable through the standard normal distribution of t = (ln|x| - lambda)
 * / zeta. The constructors reduce moments or parameters to the same three fields, lambda, a
 * non-negative zeta and the sign flag, and the other methods read no other state. For a negative
 * variable the order of the values is reversed, so its lower tail is the upper tail of |X|, and
 * the distribution methods exchange the two.
 */
#include "reliability/LognormalRV.h"

#include <cmath>

#include "core/MessageStream.h"
#include "reliability/NormalRV.h"

namespace {
const int lognormalClassTag = 7;

const NormalRV &standardNormal() {
    static const NormalRV phi(1, 0.0, 1.0, 0.0);
    return phi;
}
} // namespace

LognormalRV::LognormalRV(int tag, double mean, double stdv, double startPt)
    : RandomVariable(tag, lognormalClassTag) {
    setFromMoments(mean, stdv);
    startPoint = startPt;
}

LognormalRV::LognormalRV(int tag, double mean, double stdv)
    : RandomVariable(tag, lognormalClassTag) {
    setFromMoments(mean, stdv);
    // The mean is worked out from lambda and zeta, so these have to be set first.
    startPoint = getMean();
}

LognormalRV::LognormalRV(int tag, double parameter1, double parameter2, double, double,
                         double startPt)
    : RandomVariable(tag, lognormalClassTag) {
    setFromParameters(parameter1, parameter2);
    startPoint = startPt;
}

LognormalRV::LognormalRV(int tag, double parameter1, double parameter2, double, double)
    : RandomVariable(tag, lognormalClassTag) {
    setFromParameters(parameter1, parameter2);
    startPoint = getMean();
}

// Mean 10 and deviation 2 give zeta = sqrt(ln 1.04) = 0.198 and lambda = 2.3026 - 0.0196 = 2.283;
// mean -10 gives the same two with isPositive false. The mean must not be zero, since it is a
// divisor and its logarithm is taken.
void LognormalRV::setFromMoments(double mean, double stdv) {
    isPositive = !(mean < 0.0);
    double c = std::fabs(mean);
    zeta = std::sqrt(std::log((stdv / c) * (stdv / c) + 1.0));
    lambda = std::log(c) - zeta * zeta / 2.0;
}

void LognormalRV::setFromParameters(double lambdaValue, double signedZeta) {
    lambda = lambdaValue;
    isPositive = !(signedZeta < 0.0);
    zeta = std::fabs(signedZeta);
}

double LognormalRV::getPDFvalue(double x) const {
    double a = isPositive ? x : -x;
    // The origin and the side the variable never reaches have density 0 and must not get as far as
    // the logarithm.
    if (a <= 0.0)
        return 0.0;
    double t = (std::log(a) - lambda) / zeta;
    return std::exp(-0.5 * t * t) / (a * std::sqrt(6.28318530717958) * zeta);
}

double LognormalRV::getCDFvalue(double x) const {
    if (isPositive) {
        if (x <= 0.0)
            return 0.0;
        return standardNormal().getCDFvalue((std::log(x) - lambda) / zeta);
    }
    if (x >= 0.0)
        return 1.0;
    // P(X <= x) equals P(|X| >= |x|) on the negative axis, hence the upper tail.
    return standardNormal().getComplementaryCDFvalue((std::log(std::fabs(x)) - lambda) / zeta);
}

double LognormalRV::getInverseCDFvalue(double probability) const {
    if (probability > 1.0 || probability < 0.0) {
        *consoleStream << "Invalid probability value input to inverse CDF function\n";
        return 0.0;
    }
    if (isPositive)
        return std::exp(standardNormal().getInverseCDFvalue(probability) * zeta + lambda);
    return -std::exp(standardNormal().getInverseCDFvalue(1.0 - probability) * zeta + lambda);
}

double LognormalRV::getComplementaryCDFvalue(double x) const {
    if (isPositive) {
        if (x <= 0.0)
            return 1.0;
        return standardNormal().getComplementaryCDFvalue((std::log(x) - lambda) / zeta);
    }
    if (x >= 0.0)
        return 0.0;
    return standardNormal().getComplementaryCDFvalue(-(std::log(std::fabs(x)) - lambda) / zeta);
}

double LognormalRV::getInverseComplementaryCDFvalue(double probability) const {
    if (probability > 1.0 || probability < 0.0) {
        *consoleStream << "Invalid probability value input to inverse CDF function\n";
        return 0.0;
    }
    if (isPositive)
        return std::exp(standardNormal().getInverseComplementaryCDFvalue(probability) * zeta +
                        lambda);
    // P(X > x) is P(|X| < |x|) here, and the lower-tail quantile of a standard normal is minus its
    // upper-tail quantile, which is where the minus sign comes from.
    return -std::exp(lambda - standardNormal().getInverseComplementaryCDFvalue(probability) * zeta);
}

const char *LognormalRV::getType() const {
    return "LOGNORMAL";
}

double LognormalRV::getMean() const {
    double m = std::exp(lambda + zeta * zeta / 2.0);
    return isPositive ? m : -m;
}

double LognormalRV::getStdv() const {
    return std::sqrt(std::exp(zeta * zeta) - 1.0) * std::exp(lambda + zeta * zeta / 2.0);
}

double LognormalRV::getPar1() const {
    return lambda;
}

double LognormalRV::getPar2() const {
    return isPositive ? zeta : -zeta;
}
