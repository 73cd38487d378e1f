/*
 * Computes the beta distribution by mapping x from [a, b] to a fraction of the interval and
 * handing it to the special functions. The two inverses pass the ends a and b to the shared Newton
 * routines as the limits of the support. The four parameters are set at construction and only read
 * afterwards.
 */
#include "reliability/BetaRV.h"

#include <cmath>

#include "reliability/SpecialFunctions.h"

namespace {
const int betaClassTag = 1;
} // namespace

BetaRV::BetaRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4,
               double startPt)
    : RandomVariable(tag, betaClassTag), a(parameter1), b(parameter2), q(parameter3),
      r(parameter4) {
    startPoint = startPt;
}

BetaRV::BetaRV(int tag, double parameter1, double parameter2, double parameter3, double parameter4)
    : RandomVariable(tag, betaClassTag), a(parameter1), b(parameter2), q(parameter3),
      r(parameter4) {
    // The mean needs all four parameters, which the initializer list has already set.
    startPoint = getMean();
}

double BetaRV::getPDFvalue(double x) const {
    if (x < a || x > b)
        return 0.0;
    return std::pow(x - a, q - 1.0) * std::pow(b - x, r - 1.0) /
           (std::pow(b - a, q + r - 1.0) * SpecialFunctions::betaFunction(q, r));
}

// The regularized incomplete beta function of the position in [a, b].
double BetaRV::getCDFvalue(double x) const {
    if (x <= a)
        return 0.0;
    if (x >= b)
        return 1.0;
    // The two tests above leave a < x < b, so the fraction lies between 0 and 1 and b - a is not
    // zero. For [2, 6], x = 3 gives 0.25.
    return SpecialFunctions::incompleteBetaFunction(q, r, (x - a) / (b - a));
}

double BetaRV::getInverseCDFvalue(double probability) const {
    return inverseByNewton(probability, a, b, "BetaRV");
}

double BetaRV::getComplementaryCDFvalue(double x) const {
    if (x <= a)
        return 1.0;
    if (x >= b)
        return 0.0;
    // Swapping the shapes and measuring from b gives the upper tail directly; 1 minus the
    // distribution function would lose the digits of a small tail.
    return SpecialFunctions::incompleteBetaFunction(r, q, (b - x) / (b - a));
}

double BetaRV::getInverseComplementaryCDFvalue(double probability) const {
    return inverseComplementaryByNewton(probability, a, b, "BetaRV");
}

const char *BetaRV::getType() const {
    return "BETA";
}

double BetaRV::getMean() const {
    // The shape q pulls towards b and r towards a: for [0, 10] with q = 2 and r = 3 the mean is 20
    // / 5 = 4, and the deviation below is 2.
    return (a * r + b * q) / (q + r);
}

double BetaRV::getStdv() const {
    return ((b - a) / (q + r)) * std::sqrt(q * r / (q + r + 1.0));
}

double BetaRV::getPar1() const {
    return a;
}

double BetaRV::getPar2() const {
    return b;
}

double BetaRV::getPar3() const {
    return q;
}

double BetaRV::getPar4() const {
    return r;
}
