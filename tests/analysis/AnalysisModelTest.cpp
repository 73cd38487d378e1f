/*
 * Builds small models of nodes and elements with their DOF_Group and FE_Element counterparts, and
 * checks how AnalysisModel stores them, forwards calls to its domain and derives its graphs.
 * SmallModel does the wiring in its constructor. Equation numbers are a separate step:
 * numberInOrder() has to run before the graph of equations is requested, whereas the graph of
 * groups is built without it. Expected degrees and edges follow from which nodes share an element.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestElements.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Graph.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GroupGraph.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "graph/Vertex.h"

namespace {

// A Domain whose commit fails.
class FailingDomain : public ModelDomain {
public:
    // AnalysisModel turns this into -2, which keeps a failed commit apart from the -1 it returns
    // when no domain is linked.
    int commit() override { return -1; }
};

// Nodes 1..n of ndf dofs with DOF_Groups 0..n-1, elements over given node
// pairs with FE_Elements, all in one model. Equation numbers are set by
// hand through the groups.
struct SmallModel {
    // Node tags start at 1 and group tags at 0, so node i belongs to group i - 1 and a group's tag
    // equals its position in the model.
    SmallModel(int n, int ndf, const std::vector<std::pair<int, int>> &pairs) {
        model.setLinks(domain);
        for (int i = 1; i <= n; i++) {
            Node *node = new Node(i, ndf, double(i));
            domain.addNode(node);
            groups.push_back(std::make_unique<DOF_Group>(i - 1, node));
            node->setDOF_Group(groups.back().get());
            model.addDOF_Group(groups.back().get());
        }
        int tag = 1;
        for (auto [a, b] : pairs) {
            // Square over the dofs of both nodes: 4 dofs per node give an 8 by 8 matrix.
            Matrix K(2 * ndf, 2 * ndf);
            auto *ele = new LinearElement(tag++, makeID({a, b}), K);
            domain.addElement(ele);
            elements.push_back(std::make_unique<FE_Element>(ele));
            model.addFE_Element(elements.back().get());
        }
    }
    // This body runs before any member is destroyed. The members then go in reverse order of
    // declaration, so the groups let go of their nodes while the domain still exists.
    ~SmallModel() {
        for (auto &g : groups)
            g->resetNodePtr();
    }

    // Numbers every dof in node order, skipping the listed (node, dof) pairs.
    int numberInOrder(const std::vector<std::pair<int, int>> &fixed = {}) {
        // With two nodes of two dofs and {1,0} and {1,1} fixed, node 1 gets -1 and -1, node 2 gets
        // 0 and 1, and the result is 2.
        int eqn = 0;
        for (auto &g : groups)
            for (int d = 0; d < g->getNumDOF(); d++) {
                bool isFixed = false;
                for (auto [n, fd] : fixed)
                    isFixed |= (n == g->getNodeTag() && fd == d);
                // The counter advances only for a free dof, so the numbers run from 0 without gaps
                // and its final value is the number of equations.
                g->setID(d, isFixed ? -1 : eqn++);
            }
        // Has to follow the loop over the groups, so that the elements set their IDs when all the
        // numbers are in place.
        for (auto &e : elements)
            e->setID();
        model.setNumEqn(eqn);
        return eqn;
    }

    ModelDomain domain;
    AnalysisModel model;
    std::vector<std::unique_ptr<DOF_Group>> groups;
    std::vector<std::unique_ptr<FE_Element>> elements;
};

} // namespace

TEST(AnalysisModel, GrowsPast256ElementsAndKeepsTheirOrder) {
    // No pairs are given, so the model starts without any FE_Element and the count below covers
    // just those added here.
    SmallModel m(2, 1, {});
    Element *ele = new LinearElement(1, makeID({1, 2}), Matrix(2, 2));
    m.domain.addElement(ele);
    std::vector<std::unique_ptr<FE_Element>> many;
    for (int i = 0; i < 257; i++) {
        many.push_back(std::make_unique<FE_Element>(ele));
        ASSERT_TRUE(m.model.addFE_Element(many.back().get()));
    }
    // A null pointer is refused, and the count of 257 below confirms that it was not stored.
    EXPECT_FALSE(m.model.addFE_Element(nullptr));

    FE_EleIter &it = m.model.getFEs();
    int count = 0;
    FE_Element *fe;
    while ((fe = it()) != nullptr) {
        // Stops the test before many[count] could be read past its end if the iterator returned
        // too many elements.
        ASSERT_LT(count, 257);
        EXPECT_EQ(fe, many[count].get());
        count++;
    }
    EXPECT_EQ(count, 257);
}

TEST(AnalysisModel, FindsGroupsByTagDirectlyOrBySearch) {
    SmallModel m(3, 1, {});
    EXPECT_EQ(m.model.getDOF_GroupPtr(0), m.groups[0].get());
    EXPECT_EQ(m.model.getDOF_GroupPtr(2), m.groups[2].get());
    EXPECT_EQ(m.model.getDOF_GroupPtr(3), nullptr);
    EXPECT_EQ(m.model.getDOF_GroupPtr(-1), nullptr);

    // Groups whose tags are not their positions are still found.
    AnalysisModel shuffled;
    // Tag 2 now sits at position 0 and tag 0 at position 1. Using the tag as a position would run
    // past the end for 2 and meet the wrong group for 0, so both lookups need the search.
    shuffled.addDOF_Group(m.groups[2].get());
    shuffled.addDOF_Group(m.groups[0].get());
    EXPECT_EQ(shuffled.getDOF_GroupPtr(0), m.groups[0].get());
    EXPECT_EQ(shuffled.getDOF_GroupPtr(2), m.groups[2].get());
}

TEST(AnalysisModel, ClearAllForgetsEverythingAndTheGraphsAreBuiltAgain) {
    SmallModel m(2, 1, {{1, 2}});
    m.numberInOrder();
    Graph &first = m.model.getDOFGraph();
    // The second request returns the same object, so the graph is kept between calls until
    // clearAll().
    EXPECT_EQ(&m.model.getDOFGraph(), &first);
    EXPECT_EQ(first.getNumVertex(), 2);

    m.model.clearAll();
    EXPECT_EQ(m.model.getNumDOF_Groups(), 0);
    EXPECT_EQ(m.model.getNumEqn(), 0);
    EXPECT_EQ(m.model.getFEs()(), nullptr);
    EXPECT_EQ(m.model.getDOFs()(), nullptr);

    ConsoleRecorder console;
    // With no equations left the graph comes back empty, and the warning shows that it was really
    // built anew.
    EXPECT_EQ(m.model.getDOFGraph().getNumVertex(), 0);
    EXPECT_EQ(console.text(), "WARNING DOF_Graph::DOF_Graph  - 0 equations?\n");
}

TEST(AnalysisModel, ForwardsToTheDomainAndWarnsWithoutOne) {
    FailingDomain failing;
    AnalysisModel model;
    ConsoleRecorder console;
    // Without a domain both calls return -1, and the time reads as 0.0. Each call writes its own
    // warning.
    EXPECT_EQ(model.commitDomain(), -1);
    EXPECT_EQ(model.updateDomain(), -1);
    EXPECT_EQ(model.getCurrentDomainTime(), 0.0);
    EXPECT_EQ(console.text(), "WARNING: AnalysisModel::commitDomain. No Domain linked.\n"
                              "WARNING: AnalysisModel::updateDomain. No Domain linked.\n"
                              "WARNING: AnalysisModel::getCurrentDomainTime. No Domain linked.\n");
    console.clear();

    model.setLinks(failing);
    EXPECT_EQ(model.commitDomain(), -2);
    EXPECT_EQ(console.text(), "WARNING: AnalysisModel::commitDomain - Domain::commit() failed\n");
    model.setCurrentDomainTime(2.5);
    EXPECT_EQ(model.getCurrentDomainTime(), 2.5);
}

TEST(DOF_Graph, EquationsOfTwoElementsSharingTheMiddleNode) {
    SmallModel m(3, 4, {{1, 2}, {2, 3}});
    ASSERT_EQ(m.numberInOrder(), 12);
    Graph &graph = m.model.getDOFGraph();
    ASSERT_EQ(graph.getNumVertex(), 12);
    for (int e = 0; e < 12; e++) {
        Vertex *v = graph.getVertexPtr(e);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->getRef(), e);
        // Equations 4 to 7 belong to the middle node and lie in both elements, so each couples
        // with the 11 others. The rest lie in one element of 8 equations, which leaves 7
        // neighbours.
        EXPECT_EQ(v->getDegree(), (e >= 4 && e < 8) ? 11 : 7) << "equation " << e;
    }
}

TEST(DOF_Graph, DofsWithoutEquationsCoupleNothing) {
    SmallModel m(2, 2, {{1, 2}});
    // Both dofs of node 1 are fixed, which leaves equations 0 and 1 on node 2. They couple with
    // each other and nothing else: one edge, degree 1.
    m.numberInOrder({{1, 0}, {1, 1}});
    Graph &graph = m.model.getDOFGraph();
    ASSERT_EQ(graph.getNumVertex(), 2);
    EXPECT_EQ(graph.getVertexPtr(0)->getDegree(), 1);
    EXPECT_EQ(graph.getNumEdges(), 1);
}

TEST(DOF_GroupGraph, GroupsAreAdjacentWhenAnElementConnectsThem) {
    // The element joins nodes 1 and 3, that is groups 0 and 2, and group 1 stays isolated.
    // Vertices are numbered by group, so no equation numbers are needed.
    SmallModel m(3, 1, {{1, 3}});
    Graph &graph = m.model.getDOFGroupGraph();
    ASSERT_EQ(graph.getNumVertex(), 3);
    EXPECT_EQ(graph.getNumEdges(), 1);
    EXPECT_EQ(graph.getVertexPtr(0)->getAdjacency()(0), 2);
    EXPECT_EQ(graph.getVertexPtr(2)->getAdjacency()(0), 0);
    EXPECT_EQ(graph.getVertexPtr(1)->getDegree(), 0);
    EXPECT_EQ(graph.getVertexPtr(2)->getRef(), 2);
}

TEST(DOF_GroupGraph, AnEmptyModelWarns) {
    AnalysisModel model;
    ConsoleRecorder console;
    EXPECT_EQ(model.getDOFGroupGraph().getNumVertex(), 0);
    EXPECT_EQ(console.text(), "WARNING DOF_GroupGraph::DOF_GroupGraph  - 0 vertices, has the "
                              "Domain been populated?\n");
}
