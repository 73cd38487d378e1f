/*
 * Looks for a step factor at which s is small enough against s0, its value at factor 0. The factor
 * is first doubled until s changes sign, then the bracket is halved. Trials go through
 * tryFactor(), and a negative result from it ends the search at once with that code. The other
 * exits after keepStep() call storeStep() and return 0.
 */
#include "analysis/BisectionLineSearch.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

BisectionLineSearch::BisectionLineSearch(double tol, int iterations, double smallest,
                                         double largest, int flag)
    : LineSearchRule(classTags::lineSearch::BisectionLineSearch,
                     "WARNING BisectionLineSearch::search() -", tol, iterations, smallest, largest,
                     flag) {}

BisectionLineSearch::~BisectionLineSearch() = default;

int BisectionLineSearch::search(double s0, double s, LinearSOE &theSOE,
                                IncrementalIntegrator &theIntegrator) {
    double r0 = ratio(s, s0);
    // Written so that a ratio that is not a number leaves the step alone.
    if (!(r0 > tolerance) || s == s0)
        return 0;
    keepStep(theSOE);
    if (tracing())
        *consoleStream << "Bisection Line Search - initial: "
                       << "     eta(0) : " << 1.0 << " , Ratio |sj/s0| = " << r0 << "\n";

    // Bracketing: double the factor while s keeps the sign it has at 0.
    double etaU = 1.0;
    double sU = s;
    double r = r0;
    int doublings = 0;
    while (s0 * sU > 0.0 && etaU < maxEta) {
        doublings++;
        etaU *= 2.0;
        // tryFactor() writes the new s into sU, so the loop condition judges the factor just
        // tried.
        int result = tryFactor(etaU, sU, theSOE, theIntegrator);
        if (result < 0)
            return result;
        r = ratio(sU, s0);
        if (r < tolerance) {
            storeStep(theSOE);
            return 0;
        }
        traceTrial("Bisection Line Search - bracketing: ", doublings, etaU, r);
    }

    if (s0 * sU > 0.0) {
        *consoleStream << head << "no change of sign of s up to maxEta, the Newton step is kept\n";
        // A doubled factor may still be applied, so factor 1 is tried again; the s it yields is
        // not needed.
        double ignored = 0.0;
        int result = tryFactor(1.0, ignored, theSOE, theIntegrator);
        if (result < 0)
            return result;
        storeStep(theSOE);
        return 0;
    }

    double etaL = 0.0, sL = s0;
    int count = 0;
    while (r > tolerance && count < maxIter) {
        // If s = -6 + 4 eta, doubling stops at 2 with s = 2; the midpoint 1 gives -2 and becomes
        // the lower end, and the next midpoint 1.5 gives 0.
        double eta = 0.5 * (etaL + etaU);
        // The full step again after a trial that made things worse, when it
        // lies inside the bracket.
        if (r > r0 && etaL < 1.0 && 1.0 < etaU)
            eta = 1.0;

        double sj = 0.0;
        int result = tryFactor(eta, sj, theSOE, theIntegrator);
        if (result < 0)
            return result;
        count++;
        r = ratio(sj, s0);
        traceTrial("Bisection Line Search - iteration: ", count, eta, r);

        // The end whose s has the sign of sj moves to eta, which keeps the change of sign inside
        // the bracket.
        if (sU * sj > 0.0) {
            etaU = eta;
            sU = sj;
        } else if (sU * sj == 0.0) {
            break;
        } else {
            etaL = eta;
            sL = sj;
        }
        if (sL == sU)
            break;
    }
    // Running out of iterations is not an error: the last trial is the one stored.
    storeStep(theSOE);
    return 0;
}

void BisectionLineSearch::Print(MessageStream &s, int flag) {
    if (flag == 0) {
        s << "BisectionLineSearch :: Line Search Tolerance = " << tolerance << "\n";
        s << "                         max num Iterations = " << maxIter << "\n";
        s << "                         max value on eta = " << maxEta << "\n";
    }
}
