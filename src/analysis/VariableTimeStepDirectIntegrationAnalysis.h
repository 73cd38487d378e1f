#ifndef TARVELIN_ANALYSIS_VARIABLETIMESTEPDIRECTINTEGRATIONANALYSIS_H
#define TARVELIN_ANALYSIS_VARIABLETIMESTEPDIRECTINTEGRATIONANALYSIS_H

// A transient analysis over a time span whose steps adapt: a failed step is
// undone and retried with a smaller step, and every step is scaled by the
// desired number of iterations over the number the last solve needed, within
// [dtMin, dtMax]. The analysis ends with a failure once a step at or below
// dtMin fails.

#include "analysis/DirectIntegrationAnalysis.h"

class ConvergenceTest;

class VariableTimeStepDirectIntegrationAnalysis : public DirectIntegrationAnalysis {
public:
    VariableTimeStepDirectIntegrationAnalysis(Domain &theDomain, ConstraintHandler &theHandler,
                                              DOF_Numberer &theNumberer, AnalysisModel &theModel,
                                              EquiSolnAlgo &theSolnAlgo, LinearSOE &theSOE,
                                              TransientIntegrator &theIntegrator);
    ~VariableTimeStepDirectIntegrationAnalysis() override;

    using DirectIntegrationAnalysis::analyze;
    // Covers numSteps x dT: 0, or -1 (rebuild), -2, -3 or -4 (the step at
    // the smallest size failed in newStep, the algorithm or the commit).
    int analyze(int numSteps, double dT, double dtMin, double dtMax, int Jd);

protected:
    virtual double determineDt(double dT, double dtMin, double dtMax, int Jd,
                               ConvergenceTest *theTest);
};

#endif
