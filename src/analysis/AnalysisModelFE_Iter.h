#ifndef TARVELIN_ANALYSIS_ANALYSISMODELFE_ITER_H
#define TARVELIN_ANALYSIS_ANALYSISMODELFE_ITER_H

// The iterator over the FE_Elements an AnalysisModel holds, in the order they
// were added.

#include "analysis/FE_EleIter.h"

class AnalysisModel;

class AnalysisModelFE_Iter : public FE_EleIter {
public:
    explicit AnalysisModelFE_Iter(AnalysisModel &theModel);
    ~AnalysisModelFE_Iter() override;

    FE_Element *operator()() override;
    virtual void reset();

private:
    AnalysisModel &myModel;
    int currIndex;
    int numDone;
};

#endif
