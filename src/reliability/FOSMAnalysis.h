#ifndef TARVELIN_RELIABILITY_FOSMANALYSIS_H
#define TARVELIN_RELIABILITY_FOSMANALYSIS_H

// The mean-value first-order second-moment analysis: every limit-state
// function evaluated once at the means, its gradient there, and the
// covariance of the random variables carried through the linearised
// functions to a mean, a standard deviation and importance measures per
// function and the correlation of every pair of functions.

#include <string>

#include <tcl.h>

#include "reliability/ReliabilityAnalysis.h"

class GFunEvaluator;
class GradGEvaluator;
class ReliabilityModel;

class FOSMAnalysis : public ReliabilityAnalysis {
public:
    FOSMAnalysis(ReliabilityModel *passedReliabilityModel, GFunEvaluator *passedGFunEvaluator,
                 GradGEvaluator *passedGradGEvaluator, Tcl_Interp *passedTclInterp,
                 const char *fileName);

    int analyze() override;

private:
    ReliabilityModel *theReliabilityModel;
    GFunEvaluator *theGFunEvaluator;
    GradGEvaluator *theGradGEvaluator;
    Tcl_Interp *theTclInterp;
    std::string fileName;
};

#endif
