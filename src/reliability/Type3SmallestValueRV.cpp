/*
 * Evaluates the type-3 smallest value distribution, a Weibull form shifted to start at eps. Most
 * methods reduce x to t = (x - eps) / (u - eps) and work with t^k. The constructors take eps, u
 * and k directly, or fix eps at 0 and borrow the other two from a Weibull fit.
 */
#include "reliability/Type3SmallestValueRV.h"

#include <cmath>

#include "core/MessageStream.h"
#include "reliability/SpecialFunctions.h"
#include "reliability/WeibullRV.h"

namespace {
const int type3SmallestValueClassTag = 16;
}

Type3SmallestValueRV::Type3SmallestValueRV(int tag, double mean, double stdv, double startPt)
    : RandomVariable(tag, type3SmallestValueClassTag) {
    setFromMoments(mean, stdv);
    startPoint = startPt;
}

Type3SmallestValueRV::Type3SmallestValueRV(int tag, double mean, double stdv)
    : RandomVariable(tag, type3SmallestValueClassTag) {
    setFromMoments(mean, stdv);
    // Must follow the fit, since getMean uses all three parameters.
    startPoint = getMean();
}

Type3SmallestValueRV::Type3SmallestValueRV(int tag, double parameter1, double parameter2,
                                           double parameter3, double, double startPt)
    : RandomVariable(tag, type3SmallestValueClassTag), eps(parameter1), u(parameter2),
      k(parameter3) {
    startPoint = startPt;
}

Type3SmallestValueRV::Type3SmallestValueRV(int tag, double parameter1, double parameter2,
                                           double parameter3, double)
    : RandomVariable(tag, type3SmallestValueClassTag), eps(parameter1), u(parameter2),
      k(parameter3) {
    startPoint = getMean();
}

// Three parameters, two moments: the lower bound is not determined. The
// variable takes the bound 0, where it is the Weibull distribution of that
// mean and deviation, and says so.
void Type3SmallestValueRV::setFromMoments(double mean, double stdv) {
    *consoleStream << "WARNING: This type of random variable is not uniquely defined by mean and "
                      "stdv.\n";
    // A temporary used for its fit alone; its first two parameters are taken over as scale and
    // shape.
    WeibullRV fit(getTag(), mean, stdv);
    eps = 0.0;
    u = fit.getPar1();
    k = fit.getPar2();
}

// u is a position on the x axis, not a width, so u > eps is required. The guard keeps pow from a
// negative base below the bound and from t = 0.
double Type3SmallestValueRV::getPDFvalue(double x) const {
    if (x <= eps)
        return 0.0;
    double t = (x - eps) / (u - eps);
    return k / (u - eps) * std::pow(t, k - 1.0) * std::exp(-std::pow(t, k));
}

double Type3SmallestValueRV::getCDFvalue(double x) const {
    if (x <= eps)
        return 0.0;
    // With eps = 2, u = 6 and k = 2, x = 4 gives t = 0.5 and a probability of about 0.221. At x =
    // u the result is about 0.632 for any positive k.
    double t = (x - eps) / (u - eps);
    return -std::expm1(-std::pow(t, k));
}

double Type3SmallestValueRV::getInverseCDFvalue(double probability) const {
    // Multiplied out, the second term is eps, so this is the bound plus a scaled width;
    // probability 0 returns eps.
    return (u - eps) * (std::pow(-std::log1p(-probability), 1.0 / k) + eps / (u - eps));
}

double Type3SmallestValueRV::getComplementaryCDFvalue(double x) const {
    if (x <= eps)
        return 1.0;
    double t = (x - eps) / (u - eps);
    return std::exp(-std::pow(t, k));
}

// Solves getComplementaryCDFvalue for x; probability 1 returns eps.
double Type3SmallestValueRV::getInverseComplementaryCDFvalue(double probability) const {
    return eps + (u - eps) * std::pow(-std::log(probability), 1.0 / k);
}

const char *Type3SmallestValueRV::getType() const {
    return "TYPE3SMALLESTVALUE";
}

// For eps = 2, u = 6 and k = 2 the mean is about 5.54.
double Type3SmallestValueRV::getMean() const {
    return eps + (u - eps) * SpecialFunctions::gammaFunction(1.0 + 1.0 / k);
}

// The bound enters only through the width u - eps, because a shift does not change the spread; the
// same values give about 1.85.
double Type3SmallestValueRV::getStdv() const {
    double g1 = SpecialFunctions::gammaFunction(1.0 + 1.0 / k);
    return (u - eps) * std::sqrt(SpecialFunctions::gammaFunction(1.0 + 2.0 / k) - g1 * g1);
}

// The first parameter is the bound here, so u and k come second and third, in the order the
// constructors take them.
double Type3SmallestValueRV::getPar1() const {
    return eps;
}

double Type3SmallestValueRV::getPar2() const {
    return u;
}

double Type3SmallestValueRV::getPar3() const {
    return k;
}
