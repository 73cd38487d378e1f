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

namespace {

bool illegalProbability(double p, const char *className) {
    if (p >= 0.0 && p <= 1.0)
        return false;
    *consoleStream << "WARNING: Illegal probability value input to " << className
                   << "::getInverseCDFvalue()\n";
    return true;
}

} // namespace

double RandomVariable::inverseByNewton(double p, double lower, double upper,
                                       const char *className) const {
    if (illegalProbability(p, className))
        return std::numeric_limits<double>::quiet_NaN();
    if (p == 0.0)
        return lower;
    if (p == 1.0)
        return upper;
    // 1 - p is exact for p above one half.
    return p <= 0.5 ? solveTail(p, false, lower, upper) : solveTail(1.0 - p, true, lower, upper);
}

double RandomVariable::inverseComplementaryByNewton(double p, double lower, double upper,
                                                    const char *className) const {
    if (illegalProbability(p, className))
        return std::numeric_limits<double>::quiet_NaN();
    if (p == 0.0)
        return upper;
    if (p == 1.0)
        return lower;
    return p <= 0.5 ? solveTail(p, true, lower, upper) : solveTail(1.0 - p, false, lower, upper);
}

// The unknown is y, in which the tail probability G rises: x = bound +
// sign e^y when the tail's bound is finite, x = sign y when it is not, with
// sign +1 for the lower tail (G = F) and -1 for the upper one (G = 1 - F).
// Newton's step on h(y) = ln G - ln target is h G / (dG/dy), dG/dy being
// the density times |dx/dy|.
double RandomVariable::solveTail(double target, bool upperTail, double lower, double upper) const {
    const double sign = upperTail ? -1.0 : 1.0;
    const double bound = upperTail ? upper : lower;
    const double far = upperTail ? lower : upper;
    const bool logarithmic = std::isfinite(bound);
    auto xOf = [&](double y) { return logarithmic ? bound + sign * std::exp(y) : sign * y; };
    auto tail = [&](double x) { return upperTail ? getComplementaryCDFvalue(x) : getCDFvalue(x); };

    const double infinity = std::numeric_limits<double>::infinity();
    double yLo = logarithmic ? -infinity : (upperTail ? -upper : lower);
    double yHi = logarithmic ? (std::isfinite(far) ? std::log(std::fabs(far - bound)) : infinity)
                             : (upperTail ? -lower : upper);
    const double mean = getMean();
    double y = logarithmic ? std::log(std::fabs(mean - bound)) : sign * mean;
    // How far a step towards an open end of the bracket goes; it doubles
    // with every such step.
    double widen = logarithmic ? 1.0 : getStdv();
    const double logTarget = std::log(target);

    for (int i = 1; i <= 100; ++i) {
        const double x = xOf(y);
        const double G = tail(x);
        const double h = std::log(G) - logTarget;
        if (h < 0.0)
            yLo = y;
        else if (h > 0.0)
            yHi = y;
        else if (h == 0.0)
            return x;
        else
            break;

        const double slope = getPDFvalue(x) * (logarithmic ? std::exp(y) : 1.0);
        double yNew = y - h * G / slope;
        if (!(yNew > yLo && yNew < yHi)) {
            if (std::isinf(yLo)) {
                yNew = y - widen;
                widen *= 2.0;
            } else if (std::isinf(yHi)) {
                yNew = y + widen;
                widen *= 2.0;
            } else {
                yNew = 0.5 * (yLo + yHi);
            }
        }
        const double xNew = xOf(yNew);
        if (xNew == x || std::fabs(yNew - y) <= 1e-14 * std::max(1.0, std::fabs(y)))
            return xNew;
        y = yNew;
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
