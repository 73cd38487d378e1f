#include "reliability/BetaRV.h"

#include <cmath>

#include "reliability/SpecialFunctions.h"

namespace {
const int betaClassTag = 1;
const int simpsonIntervals = 200;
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
    startPoint = getMean();
}

double BetaRV::getPDFvalue(double x) const {
    if (x < a || x > b)
        return 0.0;
    return std::pow(x - a, q - 1.0) * std::pow(b - x, r - 1.0) /
           (std::pow(b - a, q + r - 1.0) * SpecialFunctions::betaFunction(q, r));
}

// Simpson's rule over 200 intervals from a to x. For q < 1 the density is
// infinite at a; there the rule runs in w = (x - a)^q, in which the
// integrand (b - a - w^(1/q))^(r-1) / (q C) is finite.
double BetaRV::getCDFvalue(double x) const {
    if (x <= a)
        return 0.0;
    if (x >= b)
        return 1.0;

    if (q >= 1.0) {
        double h = (x - a) / simpsonIntervals;
        double sumOdd = 0.0, sumEven = 0.0;
        for (int i = 1; i < simpsonIntervals; ++i) {
            double f = getPDFvalue(a + i * h);
            if (i % 2 == 1)
                sumOdd += f;
            else
                sumEven += f;
        }
        return (x - a) * 0.0016666666666666666 *
               (getPDFvalue(a) + getPDFvalue(x) + 4.0 * sumOdd + 2.0 * sumEven);
    }

    const double scale = q * std::pow(b - a, q + r - 1.0) * SpecialFunctions::betaFunction(q, r);
    auto integrand = [&](double w) {
        return std::pow(b - a - std::pow(w, 1.0 / q), r - 1.0) / scale;
    };
    double wEnd = std::pow(x - a, q);
    double h = wEnd / simpsonIntervals;
    double sumOdd = 0.0, sumEven = 0.0;
    for (int i = 1; i < simpsonIntervals; ++i) {
        double f = integrand(i * h);
        if (i % 2 == 1)
            sumOdd += f;
        else
            sumEven += f;
    }
    return h / 3.0 * (integrand(0.0) + integrand(wEnd) + 4.0 * sumOdd + 2.0 * sumEven);
}

double BetaRV::getInverseCDFvalue(double probability) const {
    return inverseByNewton(probability, a, b, "BetaRV");
}

const char *BetaRV::getType() const {
    return "BETA";
}

double BetaRV::getMean() const {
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
