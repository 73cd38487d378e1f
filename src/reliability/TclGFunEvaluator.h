#ifndef TARVELIN_RELIABILITY_TCLGFUNEVALUATOR_H
#define TARVELIN_RELIABILITY_TCLGFUNEVALUATOR_H

// The evaluator whose analysis is a script of the user's: the model is
// reset, the positioners and the variables x_1 .. x_n are set, and the file
// is sourced. A script that fails is a failed analysis.

#include <string>

#include "reliability/GFunEvaluator.h"

class TclGFunEvaluator : public GFunEvaluator {
public:
    TclGFunEvaluator(Tcl_Interp *passedTclInterp, ReliabilityModel *passedReliabilityModel,
                     const char *passedFileName);

    int runAnalysis(const Vector &x) override;
    int setResponseVariables(const char *expression) override;

private:
    std::string fileName;
};

#endif
