/*
 * Builds a search direction as a weighted mix of -u and -gradient, the weights minimising a
 * quadratic over [0, 1], and accepts a step by the decrease which that minimum predicts.
 * computeSearchDirection() stores theta for check(), and setAlpha() supplies the share of it
 * demanded, so both have to run before check().
 */
#include "reliability/PolakHeSearchDirectionAndMeritFunction.h"

#include <algorithm>

#include "core/MessageStream.h"

PolakHeSearchDirectionAndMeritFunction::PolakHeSearchDirectionAndMeritFunction(double passedGamma,
                                                                               double passedDelta)
    : gamma(passedGamma), delta(passedDelta) {}

int PolakHeSearchDirectionAndMeritFunction::setAlpha(double passedAlpha) {
    alpha = passedAlpha;
    return 0;
}

int PolakHeSearchDirectionAndMeritFunction::computeSearchDirection(int stepNumber, const Vector &u,
                                                                   double g,
                                                                   const Vector &gradient) {
    if (stepNumber == 1 && (g > 15.0 || g < 2.0)) {
        *consoleStream << "WARNING: The start value of the limit-state function is outside "
                       << "\n"
                       << " the ideal range for fastest convergence of the Polak-He algorithm. "
                       << "\n";
    }

    const double p = 1.0 / delta;
    const double uu = (u ^ u) * p;
    const double gg = (gradient ^ gradient) * p;
    const double ug = (u ^ gradient) * p;
    const double psi = g > 0.0 ? g : 0.0;

    // This equals |u - gradient|^2 / (2 delta), so for a positive delta only rounding can make it
    // negative.
    const double m = (uu + gg) / 2.0 - ug;
    // The function minimised over the weight o is m o^2 + dd o + l, and theta is minus its
    // minimum.
    const double dd = gamma * psi - (psi - g) + ug - gg;
    const double l = gg / 2.0 + psi - g;

    if (m < 0.0) {
        *consoleStream << "ERROR: PolakHeSearchDirectionAndMeritFunction::computeSearchDirection() "
                       << "\n"
                       << " the quadratic term is negative! "
                       << "\n";
        return -1;
    }

    double o = 0.0, q = 1.0;
    bool inside = false;
    if (m >= 1.0e-9) {
        // With gamma = delta = 1, g = 1, u = (1, 0) and gradient = (-1, 0): m = 2, dd = -1 and l =
        // 0.5, so o = 0.25, q = 0.75, theta = -0.375 and the direction is (0.5, 0).
        o = -dd / (2.0 * m);
        q = 1.0 - o;
        theta = -(o * (dd + m * o) + l);
        inside = o >= 0.0 && o <= 1.0 && q >= 0.0 && q <= 1.0;
    }
    // With m near zero the function is almost a line, and with its vertex outside [0, 1] the
    // minimum lies at an end: l at o = 0 or mPrime at o = 1.
    if (!inside) {
        const double mPrime = m + dd + l;
        if (l < mPrime) {
            theta = -l;
            o = 0.0;
            q = 1.0;
        } else {
            theta = -mPrime;
            o = 1.0;
            q = 0.0;
        }
    }

    searchDirection = u * (-o) - gradient * q;
    return 0;
}

int PolakHeSearchDirectionAndMeritFunction::check(const Vector &u_old, double g_old, const Vector &,
                                                  double stepSize, const Vector &direction,
                                                  double g_new) {
    Vector u_new = u_old + direction * stepSize;
    if (alpha == 0.0) {
        *consoleStream << "ERROR: PolakHeSearchDirectionAndMeritFunction::check()"
                       << "\n"
                       << " the alpha factor is not set! "
                       << "\n";
    }
    const double psi_old = g_old > 0.0 ? g_old : 0.0;
    const double F =
        std::max(0.5 * (u_new ^ u_new) - 0.5 * (u_old ^ u_old) - gamma * psi_old, g_new - psi_old);
    // For a positive delta and a gamma not below zero theta is never positive, so with a positive
    // step and alpha F must fall at least that far.
    return F <= stepSize * theta * alpha ? 0 : -1;
}

double PolakHeSearchDirectionAndMeritFunction::getMeritFunctionValue(const Vector &, double,
                                                                     const Vector &) {
    *consoleStream << "WARNING: PolakHeSearchDirectionAndMeritFunction::getMeritFunctionValue() --"
                   << "\n"
                   << " no explicit merit function value is computed."
                   << "\n";
    return 0.0;
}

int PolakHeSearchDirectionAndMeritFunction::updateMeritParameters(const Vector &, double,
                                                                  const Vector &) {
    *consoleStream << "WARNING: PolakHeSearchDirectionAndMeritFunction::updateMeritParameters() --"
                   << "\n"
                   << " no explicit merit function value is computed."
                   << "\n";
    return 0;
}
