#include "analysis/DOF_Graph.h"

#include <algorithm>
#include <new>

#include "analysis/AnalysisModel.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "graph/Vertex.h"

DOF_Graph::DOF_Graph(AnalysisModel &theModel)
    : Graph(std::max(theModel.getNumEqn(), 0)), myModel(theModel) {
    int numEqn = myModel.getNumEqn();
    if (numEqn <= 0) {
        *consoleStream << "WARNING DOF_Graph::DOF_Graph"
                       << "  - 0 equations?\n";
        return;
    }

    for (int e = 0; e < numEqn; e++) {
        Vertex *vertexPtr = new (std::nothrow) Vertex(e, e, 0.0, 0);
        if (vertexPtr == nullptr) {
            *consoleStream << "WARNING DOF_Graph::DOF_Graph"
                           << " - Not Enough Memory to create " << e + 1 << "th Vertex\n";
            return;
        }
        addVertex(vertexPtr, false);
    }

    FE_EleIter &theElements = myModel.getFEs();
    FE_Element *elePtr;
    while ((elePtr = theElements()) != nullptr) {
        const ID &id = elePtr->getID();
        int size = id.Size();
        for (int j = 0; j < size; j++) {
            int eqnJ = id(j);
            if (eqnJ < 0)
                continue;
            for (int k = j + 1; k < size; k++) {
                int eqnK = id(k);
                if (eqnK >= 0)
                    addEdge(eqnJ, eqnK);
            }
        }
    }
}

DOF_Graph::~DOF_Graph() = default;
