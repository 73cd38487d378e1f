#ifndef TARVELIN_ANALYSIS_ANALYSISMODELDOF_ITER_H
#define TARVELIN_ANALYSIS_ANALYSISMODELDOF_ITER_H

// The iterator over the DOF_Groups an AnalysisModel holds, in the order they
// were added.

#include "analysis/DOF_GrpIter.h"

class AnalysisModel;

class AnalysisModelDOF_Iter : public DOF_GrpIter {
public:
    explicit AnalysisModelDOF_Iter(AnalysisModel &theModel);
    ~AnalysisModelDOF_Iter() override;

    DOF_Group *operator()() override;
    virtual void reset();

private:
    AnalysisModel &myModel;
    int currIndex;
    int numDone;
};

#endif
