#include "reliability/FindCurvatures.h"

#include "core/MessageStream.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/ReliabilityModel.h"

int FindCurvatures::firstPrincipalCurvature(ReliabilityModel *theReliabilityModel, double &kappa) {
    int lsf = theReliabilityModel->getActiveLimitStateFunctionTag();
    LimitStateFunction *theLimitStateFunction = theReliabilityModel->getLimitStateFunction(lsf);
    if (theLimitStateFunction == nullptr) {
        *consoleStream << "FindCurvatures::computeCurvatures() - could not find"
                       << "\n"
                       << " limit-state function with tag #" << lsf << "."
                       << "\n";
        return -1;
    }
    const Vector &u = theLimitStateFunction->designPoint_u;
    const Vector &uSecondLast = theLimitStateFunction->secondLast_u;
    const Vector &alpha = theLimitStateFunction->alpha;
    const Vector &alphaSecondLast = theLimitStateFunction->secondLastAlpha;
    const int n = u.Size();
    // A search that converged at its first point has no second-last point.
    if (n == 0 || uSecondLast.Size() != n || alpha.Size() != n || alphaSecondLast.Size() != n) {
        *consoleStream << "FindCurvatures::computeCurvatures() - limit-state function " << lsf
                       << " holds no design point and second-last point of a FORM search."
                       << "\n";
        return -1;
    }
    Vector step = u - uSecondLast;
    double length = step.Norm();
    if (length == 0.0) {
        *consoleStream << "FindCurvatures::computeCurvatures() - the last two points of the "
                          "search of limit-state function "
                       << lsf << " coincide."
                       << "\n";
        return -1;
    }
    // The turn of the unit normal along the step, -(alpha - alpha').step /
    // |step|^2, gives the size and the sign together and is exact for two
    // points on a circle. Reading the sign off alpha'.step instead looks at
    // the normal part of the last step, which after convergence is rounding
    // noise, and mirrors the curvature at random with the start point.
    kappa = -((alpha - alphaSecondLast) ^ step) / (length * length);
    return 0;
}
