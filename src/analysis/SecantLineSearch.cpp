/*
 * Scales a Newton step by a factor found by repeated secant steps on s, with no need for a change
 * of sign. search() keeps the step, tries factors through tryFactor() while remembering the last
 * two trials, and stores the step at the end. A step already within tolerance returns before
 * anything is kept, and a failed trial returns before storeStep().
 */
#include "analysis/SecantLineSearch.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

SecantLineSearch::SecantLineSearch(double tol, int iterations, double smallest, double largest,
                                   int flag)
    : LineSearchRule(classTags::lineSearch::SecantLineSearch,
                     "WARNING SecantLineSearch::search() -", tol, iterations, smallest, largest,
                     flag) {}

SecantLineSearch::~SecantLineSearch() = default;

int SecantLineSearch::search(double s0, double s, LinearSOE &theSOE,
                             IncrementalIntegrator &theIntegrator) {
    double r0 = ratio(s, s0);
    // Written so that a ratio that is not a number leaves the step alone.
    if (!(r0 > tolerance) || s == s0)
        return 0;
    keepStep(theSOE);
    if (tracing())
        *consoleStream << "Secant Line Search - initial: "
                       << "      eta(0) : " << 1.0 << " , Ratio |s/s0| = " << r0 << "\n";

    // Without a bracket the secant may extrapolate: s0 = 4 and s = 2 give 1 - 2(0 - 1) / (4 - 2) =
    // 2, which maxEta may then cut.
    double etaPrev = 0.0, sPrev = s0;
    double etaJ = 1.0, sJ = s;
    double r = r0;
    int count = 0;
    while (r > tolerance && count < maxIter) {
        count++;
        // sPrev and sJ always differ (see the stops below).
        double eta = etaJ - sJ * (etaPrev - etaJ) / (sPrev - sJ);
        if (eta > maxEta)
            eta = maxEta;
        // The comparison is with the ratio of the full step, not with that of the previous trial.
        // minEta is applied last and so overrides both this return to 1 and maxEta.
        if (r > r0)
            eta = 1.0;
        if (eta < minEta)
            eta = minEta;

        double sj = 0.0;
        int result = tryFactor(eta, sj, theSOE, theIntegrator);
        if (result < 0)
            return result;
        r = ratio(sj, s0);
        traceTrial("Secant Line Search - iteration: ", count, eta, r);

        // A repeated factor would bring nothing new, a zero sj is the root, and sj equal to sJ
        // would make the next divisor zero.
        if (eta == etaJ || sj == 0.0 || sj == sJ)
            break;
        etaPrev = etaJ;
        sPrev = sJ;
        etaJ = eta;
        sJ = sj;
    }
    storeStep(theSOE);
    return 0;
}

void SecantLineSearch::Print(MessageStream &s, int flag) {
    if (flag == 0) {
        s << "SecantLineSearch :: Line Search Tolerance = " << tolerance << "\n";
        s << "                       max num Iterations = " << maxIter << "\n";
        s << "                         max value on eta = " << maxEta << "\n";
    }
}
