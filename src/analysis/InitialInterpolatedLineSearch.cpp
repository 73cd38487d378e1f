/*
 * Scales a solution step until the ratio of s to s0 falls within the tolerance, the trials run out
 * or the factor stops changing. keepStep comes before the first trial and storeStep after the
 * last; a trial that fails returns its code at once, without storeStep.
 */
#include "analysis/InitialInterpolatedLineSearch.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

InitialInterpolatedLineSearch::InitialInterpolatedLineSearch(double tol, int iterations,
                                                             double smallest, double largest,
                                                             int flag)
    : LineSearchRule(classTags::lineSearch::InitialInterpolatedLineSearch,
                     "WARNInG InitialInterpolatedLineSearch::search() -", tol, iterations, smallest,
                     largest, flag) {}

InitialInterpolatedLineSearch::~InitialInterpolatedLineSearch() = default;

int InitialInterpolatedLineSearch::search(double s0, double s, LinearSOE &theSOE,
                                          IncrementalIntegrator &theIntegrator) {
    double r0 = ratio(s, s0);
    // Written so that a ratio that is not a number leaves the step alone.
    if (!(r0 > tolerance))
        return 0;
    keepStep(theSOE);
    if (tracing())
        *consoleStream << "InitialInterpolated Line Search - initial       "
                       << "    eta : " << 1.0 << " , Ratio |s/s0| = " << r0 << "\n";

    double eta = 1.0;
    double previous = 1.0;
    double r = r0;
    int count = 0;
    while (r > tolerance && count < maxIter) {
        // With eta 1, s0 = -10 and s = 5 the new factor is -10 / -15, about 0.67, the zero of the
        // line through both points.
        eta = eta * s0 / (s0 - s);
        if (eta > maxEta)
            eta = maxEta;
        // A NaN passes the maxEta comparison unnoticed, so it is caught here, before the lower
        // limit is applied.
        if (r > r0 || std::isnan(eta))
            eta = 1.0;
        if (eta < minEta)
            eta = minEta;

        int result = tryFactor(eta, s, theSOE, theIntegrator);
        if (result < 0)
            return result;
        count++;
        r = ratio(s, s0);
        traceTrial("InitialInterpolated Line Search - iteration: ", count, eta, r);

        // An unchanged factor would only repeat the trial, as happens when eta sits at a limit.
        // Since previous starts at 1, a first factor of 1 ends the search after one trial.
        if (eta == previous)
            break;
        previous = eta;
    }
    storeStep(theSOE);
    return 0;
}

void InitialInterpolatedLineSearch::Print(MessageStream &s, int flag) {
    if (flag == 0)
        s << "InitialInterpolatedLineSearch :: Line Search Tolerance = " << tolerance << "\n";
}
