#include "analysis/DOF_Graph.h"

#include <algorithm>
#include <new>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "graph/CliqueAdjacency.h"
#include "graph/Vertex.h"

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
    std::vector<Vertex *> made;
    try {
        CliqueAdjacency equations(CliqueAdjacency::Pairs::Unordered);
        std::vector<int> members;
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

        made.reserve(numEqn);
        equations.build(numEqn, [&](int e, const int *neighbours, int count) {
            Vertex *vertexPtr = new (std::nothrow) Vertex(e, e, 0.0, 0);
            if (vertexPtr == nullptr) {
                *consoleStream << "WARNING DOF_Graph::DOF_Graph"
                               << " - Not Enough Memory to create " << e + 1 << "th Vertex\n";
                // As when the vertices come first: no edge at all.
                for (Vertex *vertex : made)
                    vertex->setAdjacency(nullptr, 0);
                return false;
            }
            vertexPtr->setAdjacency(neighbours, count);
            addVertex(vertexPtr, false);
            made.push_back(vertexPtr);
            return true;
        });
        if (static_cast<int>(made.size()) == numEqn)
            setNumEdges(static_cast<int>(equations.edgeCount()));
    } catch (const std::bad_alloc &) {
        // As when a vertex cannot be made: the vertices made so far stay,
        // without edges.
        *consoleStream << "WARNING DOF_Graph::DOF_Graph"
                       << " - Not Enough Memory to create " << made.size() + 1 << "th Vertex\n";
        for (Vertex *vertex : made)
            vertex->setAdjacency(nullptr, 0);
    }
}

DOF_Graph::~DOF_Graph() = default;
