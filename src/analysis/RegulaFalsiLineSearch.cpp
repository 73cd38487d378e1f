/*
 * Scales a Newton step by a factor found by interpolating s linearly between the two ends of a
 * bracket. search() first sorts out the steps that need no search or offer no bracket, then calls
 * keepStep(), runs its trials through tryFactor(), and closes with storeStep(). The loop ends when
 * the ratio is within tolerance, maxIter is reached or no further progress is possible; a failed
 * trial returns at once.
 */
#include "analysis/RegulaFalsiLineSearch.h"

#include <algorithm>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

RegulaFalsiLineSearch::RegulaFalsiLineSearch(double tol, int iterations, double smallest,
                                             double largest, int flag)
    : LineSearchRule(classTags::lineSearch::RegulaFalsiLineSearch,
                     "WARNING RegulaFalsiLineSearch::search() -", tol, iterations, smallest,
                     largest, flag) {}

RegulaFalsiLineSearch::~RegulaFalsiLineSearch() = default;

int RegulaFalsiLineSearch::search(double s0, double s, LinearSOE &theSOE,
                                  IncrementalIntegrator &theIntegrator) {
    double r0 = ratio(s, s0);
    // Written so that a ratio that is not a number leaves the step alone.
    if (!(r0 > tolerance) || s == s0)
        return 0;
    if (s0 * s > 0.0) {
        // No change of sign between 0 and 1: nothing to bracket.
        *consoleStream << head << "no change of sign of s over the step, the Newton step is kept\n";
        return 0;
    }
    // Comes after the early returns, so a step that is left alone is neither kept nor stored.
    keepStep(theSOE);
    if (tracing())
        *consoleStream << "RegulaFalsi Line Search - initial: "
                       << "      eta(0) : " << 1.0 << " , Ratio |s/s0| = " << r0 << "\n";

    // With s0 = 4 and s = -2 the first factor is 1 - (-2)(0 - 1) / (4 + 2) = 0.667, where the line
    // through both points crosses zero.
    double etaL = 0.0, sL = s0;
    double etaU = 1.0, sU = s;
    double previous = 1.0;
    double r = r0;
    int count = 0;
    while (r > tolerance && count < maxIter) {
        count++;
        // Inside the bracket, as sL and sU differ in sign.
        double falsi = etaU - sU * (etaL - etaU) / (sL - sU);
        double eta = falsi;
        if (eta > maxEta)
            eta = maxEta;
        if (r > r0)
            eta = 1.0;
        if (eta < minEta)
            eta = minEta;
        // The limits and the return to 1 are taken only where they keep
        // the factor inside the bracket.
        if (!(eta > std::min(etaL, etaU) && eta < std::max(etaL, etaU)))
            eta = falsi;

        double sj = 0.0;
        int result = tryFactor(eta, sj, theSOE, theIntegrator);
        // The negative result goes to the caller unchanged, and storeStep() is not reached.
        if (result < 0)
            return result;
        r = ratio(sj, s0);
        traceTrial("RegulaFalsi Line Search - iteration: ", count, eta, r);

        if (eta == previous)
            break;
        // Continuing the example, sj = -1 at 0.667 has the sign of sU, so the upper end moves to
        // 0.667 and the next factor is 0.667 - 0.133 = 0.533.
        if (sU * sj > 0.0) {
            etaU = eta;
            sU = sj;
        } else if (sU * sj == 0.0) {
            break;
        } else {
            etaL = eta;
            sL = sj;
        }
        // Equal values would make the next interpolation divide by zero.
        if (sL == sU)
            break;
        previous = eta;
    }
    storeStep(theSOE);
    return 0;
}

void RegulaFalsiLineSearch::Print(MessageStream &s, int flag) {
    if (flag == 0) {
        s << "RegulaFalsiLineSearch :: Line Search Tolerance = " << tolerance << "\n";
        s << "                         max num Iterations = " << maxIter << "\n";
        s << "                         max value on eta = " << maxEta << "\n";
    }
}
