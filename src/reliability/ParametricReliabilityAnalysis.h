#ifndef TARVELIN_RELIABILITY_PARAMETRICRELIABILITYANALYSIS_H
#define TARVELIN_RELIABILITY_PARAMETRICRELIABILITYANALYSIS_H

// A fragility curve: for every limit-state function, one deterministic
// parameter is swept over an interval and a FORM design-point search runs
// at each value, giving the first-order failure probability (the fragility,
// a distribution function over the parameter) and its derivative with
// respect to the parameter (the estimated density). The parameter is moved
// by the parameter positioner of its number when the model has positioners,
// otherwise it is the interpreter variable par_<number> the expression
// names ({par_2}).

#include <string>

#include <tcl.h>

#include "reliability/ReliabilityAnalysis.h"

class FindDesignPointAlgorithm;
class GradGEvaluator;
class ReliabilityModel;

class ParametricReliabilityAnalysis : public ReliabilityAnalysis {
public:
    // numberOfIntervals of at least 1: the sweep has that many plus one
    // points, from the first bound to the last.
    ParametricReliabilityAnalysis(ReliabilityModel *passedReliabilityModel,
                                  FindDesignPointAlgorithm *passedFindDesignPointAlgorithm,
                                  GradGEvaluator *passedGradGEvaluator, int parameterNumber,
                                  double first, double last, int numberOfIntervals,
                                  const char *fileName, Tcl_Interp *passedTclInterp);

    int analyze() override;

private:
    // Puts the value into the parameter; a parameter that cannot be set is
    // reported and left as it is.
    void setParameter(const char *expression, double value);

    ReliabilityModel *theReliabilityModel;
    FindDesignPointAlgorithm *theFindDesignPointAlgorithm;
    GradGEvaluator *theGradGEvaluator;
    std::string fileName;
    double first;
    double last;
    int parameterNumber;
    int numberOfIntervals;
    Tcl_Interp *theTclInterp;
};

#endif
