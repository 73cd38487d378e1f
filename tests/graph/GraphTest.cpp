/*
 * Pins down how Vertex and Graph store connectivity: which edges and vertices they accept, what
 * they return and print when they refuse, and the order in which vertices are visited. Most tests
 * fill a graph through addVertices, link it with addEdge and read the lists back through
 * adjacencyOf. A ConsoleRecorder collects what is written to consoleStream, so the messages can be
 * compared as text. The last test builds the equation graph of two small elements and checks its
 * degrees and edge count by hand calculation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ID.h"
#include "core/RecordingStream.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"
#include "graph/VertexIter.h"

namespace {

// A graph of vertices 0 .. n-1 (ref equal to tag).
void addVertices(Graph &graph, int n) {
    // The vertices come from new and are not deleted here, as the graph keeps those it accepts.
    // The neighbour check is off, though these vertices have no neighbours yet.
    for (int i = 0; i < n; i++)
        ASSERT_TRUE(graph.addVertex(new Vertex(i, i), false));
}

// Copies the list in its stored order. The tag must be in the graph, because the pointer is used
// without a check.
std::vector<int> adjacencyOf(Graph &graph, int tag) {
    const ID &adjacency = graph.getVertexPtr(tag)->getAdjacency();
    std::vector<int> result;
    for (int i = 0; i < adjacency.Size(); i++)
        result.push_back(adjacency(i));
    return result;
}

TEST(Vertex, AddEdgeIgnoresItselfAndRepeats) {
    Vertex vertex(5, 7, 1.5, 2);
    EXPECT_EQ(vertex.getRef(), 7);
    EXPECT_EQ(vertex.getWeight(), 1.5);
    EXPECT_EQ(vertex.getColor(), 2);
    EXPECT_EQ(vertex.getTmp(), 0);

    // An edge to itself returns 0 like an accepted one, yet the list does not grow. Only a repeat
    // returns 1, so the return value alone does not tell whether a neighbour was added.
    EXPECT_EQ(vertex.addEdge(5), 0);
    EXPECT_EQ(vertex.getDegree(), 0);
    EXPECT_EQ(vertex.addEdge(4), 0);
    EXPECT_EQ(vertex.addEdge(9), 0);
    EXPECT_EQ(vertex.addEdge(4), 1);
    EXPECT_EQ(vertex.getDegree(), 2);
    ASSERT_EQ(vertex.getAdjacency().Size(), 2);
    EXPECT_EQ(vertex.getAdjacency()(0), 4);
    EXPECT_EQ(vertex.getAdjacency()(1), 9);
}

TEST(Vertex, PrintShowsTheFieldsTheFlagAsksFor) {
    Vertex vertex(5, 5, 2.5, 3);
    vertex.addEdge(4);
    vertex.addEdge(6);
    // Flag 1 adds the weight and flag 2 the colour, and 3 = 1 + 2 adds both, the weight first.
    const struct {
        int flag;
        const char *expected;
    } cases[] = {
        {0, "5 5 ADJACENCY: 4 6 \n"},
        {1, "5 5 2.5 ADJACENCY: 4 6 \n"},
        {2, "5 5 3 ADJACENCY: 4 6 \n"},
        {3, "5 5 2.5 3 ADJACENCY: 4 6 \n"},
    };
    for (const auto &c : cases) {
        // Made anew for each case, so the text compared holds one print only.
        ConsoleRecorder console;
        vertex.Print(*consoleStream, c.flag);
        EXPECT_EQ(console.text(), c.expected) << "flag " << c.flag;
    }
}

TEST(Graph, AddVertexRefusesNullUnknownNeighboursAndTakenTags) {
    Graph graph(4);
    ConsoleRecorder console;

    EXPECT_FALSE(graph.addVertex(nullptr));
    EXPECT_EQ(console.text(), "WARNING ArrayGraph::addVertex - attempting to add a NULL vertex*\n");

    ASSERT_TRUE(graph.addVertex(new Vertex(0, 0)));
    // This vertex lives on the stack, which is possible only because the graph refuses it and so
    // does not keep it. Neighbour 0 is present; 3 is the one that is missing.
    Vertex linked(1, 1);
    linked.addEdge(0);
    linked.addEdge(3);
    console.clear();
    EXPECT_FALSE(graph.addVertex(&linked));
    EXPECT_EQ(console.text(),
              "WARNING ArrayGraph::addVertex - vertex with adjacent vertex not in graph\n");
    // Without the check the same vertex is taken.
    Vertex *unchecked = new Vertex(1, 1);
    // The same missing neighbour 3, but this vertex is accepted and therefore has to come from
    // new.
    unchecked->addEdge(3);
    EXPECT_TRUE(graph.addVertex(unchecked, false));

    // Same tag but another ref, so the ref of 0 read back at the end shows that the first vertex
    // was not replaced.
    Vertex duplicate(0, 10);
    console.clear();
    EXPECT_FALSE(graph.addVertex(&duplicate));
    // Searched for instead of compared whole, which leaves room for other text in the recorder.
    EXPECT_NE(console.text().find("WARNING ArrayGraph::addVertex - vertex could not be stored in "
                                  "TaggedObjectStorage object\n"),
              std::string::npos);
    // Vertex 0 and the unchecked vertex 1; the three refusals added nothing.
    EXPECT_EQ(graph.getNumVertex(), 2);
    EXPECT_EQ(graph.getVertexPtr(0)->getRef(), 0);
}

TEST(Graph, AddEdgeLinksBothWaysOnce) {
    Graph graph(8);
    addVertices(graph, 8);

    EXPECT_EQ(graph.addEdge(3, 7), 0);
    // A repeat returns 1 in either direction, and neither the count nor the lists change.
    EXPECT_EQ(graph.addEdge(3, 7), 1);
    EXPECT_EQ(graph.addEdge(7, 3), 1);
    EXPECT_EQ(graph.getNumEdges(), 1);
    EXPECT_EQ(adjacencyOf(graph, 3), std::vector<int>({7}));
    EXPECT_EQ(adjacencyOf(graph, 7), std::vector<int>({3}));

    // An edge from a vertex to itself adds nothing to the adjacency, yet it
    // is counted: an element that ties two dofs to one equation asks for it.
    EXPECT_EQ(graph.addEdge(2, 2), 0);
    EXPECT_EQ(graph.getVertexPtr(2)->getDegree(), 0);
    EXPECT_EQ(graph.getNumEdges(), 2);
}

TEST(Graph, AddEdgeReportsMissingAndOneSidedEdges) {
    Graph graph(4);
    addVertices(graph, 2);
    ConsoleRecorder console;
    // Vertex 9 does not exist, so the edge is refused before it can be one-sided.
    EXPECT_EQ(graph.addEdge(1, 9), -1);
    EXPECT_EQ(console.text(),
              "WARNING Graph::addEdge() - one or both of the vertices 1 9 not in Graph\n");

    // Vertex 3 already lists 0, so 0 accepts 3 but 3 refuses 0.
    Vertex *oneSided = new Vertex(3, 3);
    // Neighbour 0 is already in the graph, so addVertex accepts this vertex with its check on.
    oneSided->addEdge(0);
    ASSERT_TRUE(graph.addVertex(oneSided));
    console.clear();
    EXPECT_EQ(graph.addEdge(0, 3), -2);
    EXPECT_EQ(console.text(),
              "WARNING Graph::addEdge() - 0 has not been added to 3 adjacency - yet vica-versa "
              "ok.\n");
    // An edge that only one end accepted is not counted.
    EXPECT_EQ(graph.getNumEdges(), 0);
}

TEST(Graph, VerticesComeInTagOrderThroughTheOneIterator) {
    Graph graph;
    // Added out of order, and with refs of ten times the tag, so that the walk below shows sorting
    // by tag and not by insertion.
    for (int tag : {4, 0, 2})
        ASSERT_TRUE(graph.addVertex(new Vertex(tag, 10 * tag)));
    EXPECT_EQ(graph.getNumVertex(), 3);

    std::vector<int> tags;
    VertexIter &vertices = graph.getVertices();
    // A null pointer marks the end of the walk.
    Vertex *vertex;
    while ((vertex = vertices()) != nullptr)
        tags.push_back(vertex->getTag());
    EXPECT_EQ(tags, std::vector<int>({0, 2, 4}));

    // getVertices starts the walk again.
    EXPECT_EQ(graph.getVertices()()->getTag(), 0);
    // An unknown tag gives null and no error.
    EXPECT_EQ(graph.getVertexPtr(1), nullptr);
}

TEST(Graph, RemoveVertexHandsItBackOnlyWithoutEdgeRemoval) {
    Graph graph(4);
    addVertices(graph, 3);
    graph.addEdge(0, 1);

    ConsoleRecorder console;
    // By default the edges are to be removed too, which is refused with a message and a null
    // result.
    EXPECT_EQ(graph.removeVertex(1), nullptr);
    EXPECT_EQ(console.text(),
              "Graph::removeVertex(int tag, bool flag = true) - no code to remove edges yet\n");
    // The graph keeps the vertex rather than lose it.
    EXPECT_NE(graph.getVertexPtr(1), nullptr);

    // With false the vertex leaves the graph and belongs to the caller, who deletes it at the end
    // of this test.
    Vertex *removed = graph.removeVertex(1, false);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->getTag(), 1);
    EXPECT_EQ(graph.getNumVertex(), 2);
    // Edges stay: vertex 0 still names 1, and the edge count is unchanged.
    EXPECT_EQ(adjacencyOf(graph, 0), std::vector<int>({1}));
    // Anyone who walks the adjacency after such a removal can therefore meet a tag for which
    // getVertexPtr returns null.
    EXPECT_EQ(graph.getNumEdges(), 1);
    delete removed;
}

TEST(Graph, PrintPrintsEveryVertex) {
    Graph graph(2);
    addVertices(graph, 2);
    graph.addEdge(0, 1);
    ConsoleRecorder console;
    graph.Print(*consoleStream, 0);
    // One line per vertex in tag order, each in the format of Vertex::Print with flag 0.
    EXPECT_EQ(console.text(), "0 0 ADJACENCY: 1 \n1 1 ADJACENCY: 0 \n");
}

// The graph of equations of two two-node elements with 4 dofs per node that
// share the middle node: every pair of an element's equations is an edge.
TEST(Graph, EquationGraphOfTwoElementsSharingANode) {
    Graph graph(12);
    addVertices(graph, 12);
    // Equations 4 to 7 belong to the shared node and appear in both elements.
    const int elements[2][8] = {{0, 1, 2, 3, 4, 5, 6, 7}, {4, 5, 6, 7, 8, 9, 10, 11}};
    for (const auto &eqns : elements)
        for (int j = 0; j < 8; j++)
            for (int k = j + 1; k < 8; k++)
                graph.addEdge(eqns[j], eqns[k]);

    for (int eqn = 0; eqn < 12; eqn++) {
        // A shared equation meets all 11 others, while one at an outer node meets only the 7
        // others of its own element.
        int expected = (eqn >= 4 && eqn < 8) ? 11 : 7;
        EXPECT_EQ(graph.getVertexPtr(eqn)->getDegree(), expected) << "equation " << eqn;
    }
    // 28 pairs per element, the 6 pairs among the shared equations asked twice.
    EXPECT_EQ(graph.getNumEdges(), 28 + 28 - 6);
}

} // namespace
