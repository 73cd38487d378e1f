#include "analysis/DOF_Graph.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "graph/CliqueAdjacency.h"

DOF_Graph::DOF_Graph(AnalysisModel &theModel)
    : Graph(std::max(theModel.getNumEqn(), 0)), myModel(theModel) {
    int numEqn = myModel.getNumEqn();
    if (numEqn <= 0) {
        *consoleStream << "WARNING DOF_Graph::DOF_Graph"
                       << "  - 0 equations?\n";
        return;
    }

    // Every pair of an element's equations is an edge, as addEdge (j, k)
    // for j < k would make it, element after element; an equation number
    // beyond the last equation names no vertex, and addEdge would refuse
    // its pairs with a message.
    CliqueAdjacency equations(CliqueAdjacency::Pairs::Unordered);
    std::vector<int> members;
    auto addCliques = [&]() {
        FE_EleIter &theElements = myModel.getFEs();
        FE_Element *elePtr;
        while ((elePtr = theElements()) != nullptr) {
            const ID &id = elePtr->getID();
            int size = id.Size();
            members.assign(size, -1);
            for (int j = 0; j < size; j++) {
                int eqnJ = id(j);
                if (eqnJ < 0)
                    continue;
                members[j] = eqnJ < numEqn ? eqnJ : -1;
                for (int k = j + 1; k < size; k++) {
                    int eqnK = id(k);
                    if (eqnK >= 0 && (eqnJ >= numEqn || eqnK >= numEqn))
                        *consoleStream << "WARNING Graph::addEdge() - one or both of the vertices "
                                       << eqnJ << " " << eqnK << " not in Graph\n";
                }
            }
            equations.addClique(members.data(), size);
        }
    };
    addVerticesOfCliques(
        equations, numEqn, addCliques, [](int e) { return e; },
        [](std::size_t made) {
            *consoleStream << "WARNING DOF_Graph::DOF_Graph"
                           << " - Not Enough Memory to create " << made + 1 << "th Vertex\n";
        });
}

DOF_Graph::~DOF_Graph() = default;
