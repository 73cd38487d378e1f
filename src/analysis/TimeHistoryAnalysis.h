#ifndef TARVELIN_ANALYSIS_TIMEHISTORYANALYSIS_H
#define TARVELIN_ANALYSIS_TIMEHISTORYANALYSIS_H

// Base of the analyses that advance the model through time steps.

#include "analysis/AnalysisBase.h"

class TimeHistoryAnalysis : public AnalysisBase {
public:
    explicit TimeHistoryAnalysis(Domain &theDomain);
    ~TimeHistoryAnalysis() override;

    // 0 on success, negative on failure.
    virtual int analyze(int numSteps, double dT) = 0;
};

#endif
