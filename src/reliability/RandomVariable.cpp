#include "reliability/RandomVariable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/MessageStream.h"

RandomVariable::RandomVariable(int tag, int classTag)
    : ReliabilityItem(tag, classTag), rvTag(tag) {}

RandomVariable::~RandomVariable() = default;

void RandomVariable::Print(MessageStream & /*s*/, int /*flag*/) {}

double RandomVariable::noSuchParameter() const {
    *consoleStream << "No such parameter in r.v. #" << rvTag << "\n";
    return 0.0;
}

double RandomVariable::getPar1() const {
    return noSuchParameter();
}

double RandomVariable::getPar2() const {
    return noSuchParameter();
}

double RandomVariable::getPar3() const {
    return noSuchParameter();
}

double RandomVariable::getPar4() const {
    return noSuchParameter();
}

double RandomVariable::getStartPt() const {
    return startPoint;
}

double RandomVariable::inverseByNewton(double p, double lower, double upper,
                                       const char *className) const {
    if (!(p >= 0.0 && p <= 1.0)) {
        *consoleStream << "WARNING: Illegal probability value input to " << className
                       << "::getInverseCDFvalue()\n";
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (p == 0.0)
        return lower;
    if (p == 1.0)
        return upper;

    // [lo, hi] always holds the solution; F is evaluated once per step.
    double lo = lower;
    double hi = upper;
    const double stdv = getStdv();
    double x = getMean();
    for (int i = 1; i <= 100; ++i) {
        double F = getCDFvalue(x);
        if (F == p)
            return x;
        if (F < p)
            lo = x;
        else
            hi = x;

        double xNew = x - (F - p) / getPDFvalue(x);
        if (!(xNew > lo && xNew < hi)) {
            // Newton left the bracket (or the density vanished): bisect it,
            // geometrically in the distance from a finite lower bound so that
            // a solution close to a bound with an unbounded density is reached
            // in few steps.
            if (std::isinf(hi)) {
                xNew = x + 2.0 * std::max(stdv, x - lo);
            } else if (std::isfinite(lower)) {
                double tLo = lo - lower;
                double tHi = hi - lower;
                if (tLo <= 0.0)
                    xNew = lower + 0.125 * tHi;
                else if (tHi > 4.0 * tLo)
                    xNew = lower + std::sqrt(tLo * tHi);
                else
                    xNew = 0.5 * (lo + hi);
            } else {
                xNew = 0.5 * (lo + hi);
            }
        }
        if (std::fabs(xNew - x) <= 1e-14 * std::fabs(xNew) || xNew == x)
            return xNew;
        x = xNew;
    }
    *consoleStream << "WARNING: Did not converge to find inverse CDF!\n";
    return 0.0;
}

int RandomVariable::searchShape(double cov, double kStart, double (*g)(double), double &k) {
    // h(k) = cov - g(k) grows with k; a NaN (no such moment) counts as below.
    auto atOrAbove = [&](double kk) { return cov - g(kk) >= 0.0; };
    const int maxCoarseSteps = 100000;

    k = kStart;
    int steps = 0;
    while (!atOrAbove(k)) {
        if (++steps > maxCoarseSteps)
            return -1;
        k += 1.0;
    }
    if (cov - g(k) == 0.0)
        return 0;
    for (steps = 0; atOrAbove(k); ++steps) {
        if (cov - g(k) == 0.0)
            return 0;
        if (steps > 1000)
            return -1;
        k -= 0.1;
    }
    for (steps = 0; !atOrAbove(k); ++steps) {
        if (steps > 1000)
            return -1;
        k += 0.01;
    }

    // The steps leave k within 0.01 above the root; bisect the bracket so that
    // the deviation comes out as given, not merely within a step.
    double below = k - 0.01;
    double above = k;
    for (int i = 0; i < 200 && above - below > 1e-15 * above; ++i) {
        double mid = 0.5 * (below + above);
        if (atOrAbove(mid))
            above = mid;
        else
            below = mid;
    }
    k = above;
    return 0;
}
