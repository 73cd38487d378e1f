#ifndef TARVELIN_ANALYSIS_DOF_GRAPH_H
#define TARVELIN_ANALYSIS_DOF_GRAPH_H

// The graph of the equations of an AnalysisModel: one vertex per equation
// (tag and ref the equation number), two equations adjacent when an
// FE_Element couples them. Every system of equations derives its storage
// pattern from it.

#include "graph/Graph.h"

class AnalysisModel;

class DOF_Graph : public Graph {
public:
    explicit DOF_Graph(AnalysisModel &theModel);
    ~DOF_Graph() override;

private:
    AnalysisModel &myModel;
};

#endif
