/*
 * Implements both model hooks as steps that do nothing and return 0, so callers go straight on to
 * evaluating g.
 */
#include "reliability/BasicGFunEvaluator.h"

BasicGFunEvaluator::BasicGFunEvaluator(Tcl_Interp *passedTclInterp,
                                       ReliabilityModel *passedReliabilityModel)
    : GFunEvaluator(passedTclInterp, passedReliabilityModel) {}

int BasicGFunEvaluator::runAnalysis(const Vector &) {
    return 0;
}

int BasicGFunEvaluator::setResponseVariables(const char *) {
    return 0;
}
