/*
 * Builds the connectivity graph of the groups in its constructor. The groups are listed in model
 * order, their tags are inverted into a table of positions, and the group tags of each element
 * become a clique of vertices through that table. A model without groups gives a warning and an
 * empty graph.
 */
#include "analysis/DOF_GroupGraph.h"

#include <cstddef>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "graph/CliqueAdjacency.h"

DOF_GroupGraph::DOF_GroupGraph(AnalysisModel &theModel)
    : Graph(theModel.getNumDOF_Groups()), myModel(theModel) {
    int numVertex = myModel.getNumDOF_Groups();
    if (numVertex == 0) {
        *consoleStream << "WARNING DOF_GroupGraph::DOF_GroupGraph"
                       << "  - 0 vertices, has the Domain been populated?\n";
        return;
    }

    // The largest tag sizes the inverse table below, so group tags may have gaps and come in any
    // order.
    int maxTag = 0;
    std::vector<int> groupTags;
    groupTags.reserve(numVertex);
    DOF_GrpIter &groups = myModel.getDOFs();
    DOF_Group *dofPtr;
    while ((dofPtr = groups()) != nullptr) {
        groupTags.push_back(dofPtr->getTag());
        if (dofPtr->getTag() > maxTag)
            maxTag = dofPtr->getTag();
    }

    // From group tag to vertex tag; -1 for a tag no group has.
    std::vector<int> vertexOfGroup(static_cast<size_t>(maxTag) + 1, -1);
    // Groups tagged 4, 0 and 7 give a table of 8 entries with 0 at index 4, 1 at index 0, 2 at
    // index 7 and -1 elsewhere.
    for (int count = 0; count < static_cast<int>(groupTags.size()); count++)
        if (groupTags[count] >= 0)
            vertexOfGroup[groupTags[count]] = count;

    // The groups of an element joined as addEdge (p, q) for every p != q
    // would join them, element after element.
    CliqueAdjacency adjacency(CliqueAdjacency::Pairs::Ordered);
    std::vector<int> members;
    auto addCliques = [&]() {
        FE_EleIter &theElements = myModel.getFEs();
        FE_Element *elePtr;
        while ((elePtr = theElements()) != nullptr) {
            const ID &tags = elePtr->getDOF_GroupTags();
            int size = tags.Size();
            members.assign(size, -1);
            // With that table an element joining groups 7 and 4 yields members (2, 0). The range
            // test comes first so that an unknown tag becomes -1 instead of reading outside the
            // table.
            for (int p = 0; p < size; p++) {
                int tag = tags(p);
                members[p] = (tag >= 0 && tag <= maxTag) ? vertexOfGroup[tag] : -1;
            }
            adjacency.addClique(members.data(), size);
        }
    };
    addVerticesOfCliques(
        adjacency, static_cast<int>(groupTags.size()), addCliques,
        [&groupTags](int count) { return groupTags[count]; },
        [](std::size_t made) {
            *consoleStream << "WARNING DOF_GroupGraph::DOF_GroupGraph"
                           << " - Not Enough Memory to create " << made << "th Vertex\n";
        });
}

DOF_GroupGraph::~DOF_GroupGraph() = default;
