#ifndef TARVELIN_RELIABILITY_BASICGFUNEVALUATOR_H
#define TARVELIN_RELIABILITY_BASICGFUNEVALUATOR_H

// The evaluator for limit-state functions written in the random variables
// alone ({x_1} - {x_2}): there is no structural model to run.

#include "reliability/GFunEvaluator.h"

class BasicGFunEvaluator : public GFunEvaluator {
public:
    BasicGFunEvaluator(Tcl_Interp *passedTclInterp, ReliabilityModel *passedReliabilityModel);

    int runAnalysis(const Vector &x) override;
    int setResponseVariables(const char *expression) override;
};

#endif
