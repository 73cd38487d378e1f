#include "analysis/DOF_GroupGraph.h"

#include <new>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "graph/Vertex.h"

DOF_GroupGraph::DOF_GroupGraph(AnalysisModel &theModel)
    : Graph(theModel.getNumDOF_Groups()), myModel(theModel) {
    int numVertex = myModel.getNumDOF_Groups();
    if (numVertex == 0) {
        *consoleStream << "WARNING DOF_GroupGraph::DOF_GroupGraph"
                       << "  - 0 vertices, has the Domain been populated?\n";
        return;
    }

    int maxTag = 0;
    DOF_GrpIter &groups = myModel.getDOFs();
    DOF_Group *dofPtr;
    while ((dofPtr = groups()) != nullptr)
        if (dofPtr->getTag() > maxTag)
            maxTag = dofPtr->getTag();

    // From group tag to vertex tag; -1 for a tag no group has.
    std::vector<int> vertexOfGroup(static_cast<size_t>(maxTag) + 1, -1);

    DOF_GrpIter &groupsAgain = myModel.getDOFs();
    int count = 0;
    while ((dofPtr = groupsAgain()) != nullptr) {
        int groupTag = dofPtr->getTag();
        Vertex *vertexPtr = new (std::nothrow) Vertex(count, groupTag, 0.0, 0);
        if (vertexPtr == nullptr) {
            *consoleStream << "WARNING DOF_GroupGraph::DOF_GroupGraph"
                           << " - Not Enough Memory to create " << count << "th Vertex\n";
            return;
        }
        addVertex(vertexPtr, false);
        if (groupTag >= 0)
            vertexOfGroup[groupTag] = count;
        count++;
    }

    FE_EleIter &theElements = myModel.getFEs();
    FE_Element *elePtr;
    while ((elePtr = theElements()) != nullptr) {
        const ID &groupTags = elePtr->getDOF_GroupTags();
        int size = groupTags.Size();
        for (int p = 0; p < size; p++) {
            int tagP = groupTags(p);
            int vertexP = (tagP >= 0 && tagP <= maxTag) ? vertexOfGroup[tagP] : -1;
            for (int q = 0; q < size; q++) {
                if (q == p)
                    continue;
                int tagQ = groupTags(q);
                int vertexQ = (tagQ >= 0 && tagQ <= maxTag) ? vertexOfGroup[tagQ] : -1;
                if (vertexP >= 0 && vertexQ >= 0)
                    addEdge(vertexP, vertexQ);
            }
        }
    }
}

DOF_GroupGraph::~DOF_GroupGraph() = default;
