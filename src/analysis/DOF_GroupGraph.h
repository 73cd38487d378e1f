#ifndef TARVELIN_ANALYSIS_DOF_GROUPGRAPH_H
#define TARVELIN_ANALYSIS_DOF_GROUPGRAPH_H

// The graph of the DOF_Groups of an AnalysisModel: one vertex per group (tag
// its position in the model, ref the group's tag), two groups adjacent when an
// FE_Element connects them. The DOF numberers order the groups from it.

#include "graph/Graph.h"

class AnalysisModel;

class DOF_GroupGraph : public Graph {
public:
    explicit DOF_GroupGraph(AnalysisModel &theModel);
    ~DOF_GroupGraph() override;

private:
    AnalysisModel &myModel;
};

#endif
