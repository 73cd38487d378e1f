/*
 * Drives a Domain through building, changing, loading, committing, reverting and clearing a model,
 * mostly with small one-DOF nodes and StubElement objects that count the calls they get. An add
 * method that returns true takes the object over, while one that returns false leaves it with the
 * caller; this is why refused objects are often locals. hasDomainChanged turns pending changes
 * into at most one step of the stamp, so a test reads it before the action it wants to judge.
 * Recorders see each commit, and ConsoleRecorder holds the messages that the tests compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "StubElement.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/DomainPatternIter.h"
#include "domain/ElementIter.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/MP_Constraint.h"
#include "domain/MP_ConstraintIter.h"
#include "domain/MeshRegion.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "domain/Recorder.h"
#include "domain/SP_Constraint.h"
#include "domain/SP_ConstraintIter.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"

namespace {

// The length is fixed first because the loop writes by index.
ID ids(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values)
        id(i++) = v;
    return id;
}

// The 2 by 2 matrices fit two nodes with one DOF each. The result is owned by nobody until a
// domain accepts it.
StubElement *bar(int tag, int n1, int n2) {
    return new StubElement(tag, ids({n1, n2}), Matrix(2, 2), Matrix(2, 2));
}

// Remembers every record call it gets and counts its own destruction.
class LogRecorder : public Recorder {
public:
    // Without a deaths pointer the destruction is not counted, which suits tests that look at the
    // log alone.
    explicit LogRecorder(std::vector<std::pair<int, double>> &log, int *deaths = nullptr)
        : log(log), deaths(deaths) {}
    ~LogRecorder() override {
        if (deaths != nullptr)
            ++*deaths;
    }
    int record(int commitTag, double time) override {
        log.emplace_back(commitTag, time);
        return 0;
    }
    int playback(int commitTag) override {
        // The negated tag and the time -1.0 set a playback apart from a record in the same log:
        // playback(3) is logged as (-3, -1.0).
        log.emplace_back(-commitTag, -1.0);
        return 0;
    }
    int restart() override { return 0; }

private:
    std::vector<std::pair<int, double>> &log;
    int *deaths;
};

// Every domain of these tests is emptied at the end: the domain's destructor
// leaves the objects to clearAll.
struct DomainTest : ::testing::Test {
    void TearDown() override { domain.clearAll(); }
    Domain domain;
};

// Neighbours know each other, so an edge appears in two adjacency lists. Keeping only neighbours
// with a higher number yields each edge once, smaller vertex first.
std::vector<std::pair<int, int>> edges(Graph &graph) {
    std::vector<std::pair<int, int>> result;
    for (int v = 0; v < graph.getNumVertex(); v++) {
        Vertex *vertex = graph.getVertexPtr(v);
        const ID &adjacency = vertex->getAdjacency();
        for (int i = 0; i < adjacency.Size(); i++)
            if (adjacency(i) > v)
                result.emplace_back(v, adjacency(i));
    }
    return result;
}

} // namespace

// An element on a node the model lacks could never be analysed: it is
// refused when it is added, untouched, and the model is not marked changed.
TEST_F(DomainTest, AnElementOnAMissingNodeIsRefusedUntouched) {
    domain.addNode(new Node(1, 1, 0.0));
    // This call settles the change made by addNode. An equal stamp at the end then shows that the
    // refusal itself marked nothing.
    int stamp = domain.hasDomainChanged();
    ConsoleRecorder console;
    // A local object: the domain must not keep it, or clearAll would later delete something that
    // was never made with new.
    StubElement dangling(5, ids({1, 2}), Matrix(2, 2), Matrix(2, 2));
    EXPECT_FALSE(domain.addElement(&dangling));
    EXPECT_EQ(console.text(), "Domain::addElement - element 5 names node 2 which is not in the "
                              "model\n");
    // The nodes are checked before setDomain is called, so the refused element has not been
    // touched at all.
    EXPECT_EQ(dangling.numSetDomain, 0);
    EXPECT_EQ(dangling.getDomain(), nullptr);
    EXPECT_EQ(domain.getNumElements(), 0);
    EXPECT_EQ(domain.hasDomainChanged(), stamp);
}

// An element whose setDomain cannot build it on its nodes leaves its domain
// link null: the Domain refuses it, keeps nothing of it, and takes the tag
// again later.
TEST_F(DomainTest, AnElementThatCannotTakeItsNodesIsRefused) {
    domain.addNode(new Node(1, 1, 0.0));
    domain.addNode(new Node(2, 1, 1.0));
    int stamp = domain.hasDomainChanged();
    ConsoleRecorder console;
    StubElement unfit(5, ids({1, 2}), Matrix(2, 2), Matrix(2, 2));
    // Makes the stub behave like an element that finds its nodes unsuitable and leaves its domain
    // link null.
    unfit.unfitNodes = true;
    EXPECT_FALSE(domain.addElement(&unfit));
    EXPECT_EQ(console.text(), "Domain::addElement - element 5 cannot be built on its nodes\n");
    // Unlike the missing-node case, setDomain has run here, since only the element can judge its
    // nodes. The update that normally follows is not reached.
    EXPECT_EQ(unfit.numSetDomain, 1);
    EXPECT_EQ(unfit.numUpdates, 0);
    EXPECT_EQ(domain.getElement(5), nullptr);
    EXPECT_EQ(domain.getNumElements(), 0);
    EXPECT_EQ(domain.hasDomainChanged(), stamp);
    EXPECT_TRUE(domain.addElement(bar(5, 1, 2)));
}

TEST_F(DomainTest, DuplicateElementIsRefusedUntouched) {
    ConsoleRecorder console;
    domain.addNode(new Node(1, 1, 0.0));
    domain.addNode(new Node(2, 1, 1.0));
    ASSERT_TRUE(domain.addElement(bar(5, 1, 2)));
    StubElement duplicate(5, ids({1, 2}), Matrix(2, 2), Matrix(2, 2));
    EXPECT_FALSE(domain.addElement(&duplicate));
    EXPECT_EQ(console.text(), "Domain::addElement - element with tag 5already exists in model\n");
    // The tag is checked before setDomain and update, so the second element stays unused although
    // its nodes exist.
    EXPECT_EQ(duplicate.numSetDomain, 0);
    EXPECT_EQ(duplicate.numUpdates, 0);
    EXPECT_EQ(duplicate.getDomain(), nullptr);

    auto *accepted = static_cast<StubElement *>(domain.getElement(5));
    // A successful addElement calls setDomain and update once each. The refused duplicate has not
    // caused a second round on the accepted element.
    EXPECT_EQ(accepted->numSetDomain, 1);
    EXPECT_EQ(accepted->numUpdates, 1);
    EXPECT_EQ(accepted->getDomain(), &domain);
}

TEST_F(DomainTest, DuplicateNodesAndConstraintsAreRefusedWithTheirMessages) {
    ConsoleRecorder console;
    ASSERT_TRUE(domain.addNode(new Node(3, 2, 0.0, 0.0)));
    // Lies at (1, 1), so the upper x bound would have become 1 if the node had been counted before
    // the tag check.
    Node again(3, 2, 1.0, 1.0);
    EXPECT_FALSE(domain.addNode(&again));
    ASSERT_TRUE(domain.addSP_Constraint(new SP_Constraint(1, 3, 0, 0.0, true)));
    // The DOF differs from that of the accepted constraint; the tag alone makes it a duplicate.
    SP_Constraint sp(1, 3, 1, 0.0, true);
    EXPECT_FALSE(domain.addSP_Constraint(&sp));
    ASSERT_TRUE(domain.addLoadPattern(new LoadPattern(2)));
    LoadPattern pattern(2);
    EXPECT_FALSE(domain.addLoadPattern(&pattern));
    EXPECT_EQ(console.text(),
              "Domain::addNode - node with tag 3already exists in model\n"
              "Domain::addSP_Constraint - cannot add as constraint with tag1already exists in "
              "model\n"
              "Domain::addLoadPattern - cannot add as LoadPattern with tag2already exists in "
              "model\n");
    // The refused node did not widen the bounds.
    EXPECT_EQ(domain.getBounds()(3), 0.0);
}

TEST_F(DomainTest, BoundsWidenFromTheOrigin) {
    domain.addNode(new Node(1, 2, -2.0, 5.0));
    domain.addNode(new Node(2, 2, 3.0, 1.0));
    const Vector &b = domain.getBounds();
    // The order is the lowest x, y, z and then the highest x, y, z. The lowest y is 0, though both
    // nodes have a positive y, because the box starts at the origin.
    double expected[6] = {-2, 0, 0, 3, 5, 0};
    for (int i = 0; i < 6; i++)
        EXPECT_DOUBLE_EQ(b(i), expected[i]) << i;
    domain.addNode(new Node(3, 3, 1.0, 1.0, -4.0));
    EXPECT_DOUBLE_EQ(domain.getBounds()(2), -4.0);
    delete domain.removeNode(1); // removal does not shrink the box
    EXPECT_DOUBLE_EQ(domain.getBounds()(0), -2.0);
}

TEST_F(DomainTest, StampMovesOnceHoweverManyChanges) {
    int stamp = domain.hasDomainChanged();
    domain.addNode(new Node(1, 1, 0.0));
    domain.addNode(new Node(2, 1, 0.0));
    // Two additions before the call make a single step. The next call finds nothing pending and
    // returns the same stamp.
    EXPECT_EQ(domain.hasDomainChanged(), stamp + 1);
    EXPECT_EQ(domain.hasDomainChanged(), stamp + 1);
    // Removing an unknown tag gives a null pointer, which delete accepts.
    delete domain.removeNode(9); // nothing removed, nothing changed
    EXPECT_EQ(domain.hasDomainChanged(), stamp + 1);
    delete domain.removeNode(2);
    EXPECT_EQ(domain.hasDomainChanged(), stamp + 2);
}

TEST_F(DomainTest, ElementGraphJoinsElementsSharingANode) {
    ConsoleRecorder console;
    for (int i = 1; i <= 3; i++)
        domain.addNode(new Node(i, 1, i));
    domain.addElement(bar(10, 1, 2));
    domain.addElement(bar(11, 2, 3));
    Graph &graph = domain.getElementGraph();
    ASSERT_EQ(graph.getNumVertex(), 2);
    // Vertices are numbered from 0, while getRef gives the element tag. Here vertex 0 stands for
    // element 10 and vertex 1 for element 11.
    EXPECT_EQ(graph.getVertexPtr(0)->getRef(), 10);
    EXPECT_EQ(graph.getVertexPtr(1)->getRef(), 11);
    EXPECT_EQ(graph.getNumEdges(), 1);
    EXPECT_EQ(edges(graph), (std::vector<std::pair<int, int>>{{0, 1}}));
    // The message is written while the graph is built: two vertices, highest element tag 11.
    EXPECT_EQ(console.text(), "Domain::buildEleGraph numVertex maxEleNum 2 11\n");

    console.clear();
    // The same graph comes back and no message appears, so an unchanged model does not cause a
    // rebuild.
    EXPECT_EQ(&domain.getElementGraph(), &graph);
    EXPECT_EQ(console.text(), "");
}

TEST_F(DomainTest, ElementGraphWithElementTagsFromOne) {
    ConsoleRecorder console;
    for (int i = 1; i <= 3; i++)
        domain.addNode(new Node(i, 1, i));
    domain.addElement(bar(1, 1, 2));
    domain.addElement(bar(2, 2, 3));
    Graph &graph = domain.getElementGraph();
    EXPECT_EQ(graph.getNumVertex(), 2);
    // The pair holds vertex numbers, not tags: elements 1 and 2 are vertices 0 and 1, joined
    // through node 2.
    EXPECT_EQ(edges(graph), (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST_F(DomainTest, GraphsAreRebuiltAfterAChange) {
    ConsoleRecorder console;
    for (int i = 1; i <= 4; i++)
        domain.addNode(new Node(i, 1, i));
    domain.addElement(bar(1, 1, 2));
    EXPECT_EQ(domain.getElementGraph().getNumVertex(), 1);
    domain.addElement(bar(2, 3, 4));
    // Settles the pending addition before the graph is asked for again; the new graph must count
    // both elements.
    domain.hasDomainChanged();
    Graph &graph = domain.getElementGraph();
    EXPECT_EQ(graph.getNumVertex(), 2);
    EXPECT_EQ(graph.getNumEdges(), 0); // the two bars share no node
}

TEST_F(DomainTest, NodeGraphJoinsNodesOfOneElement) {
    // Nodes tagged far from 0 and in no particular order; a node no element
    // uses stays isolated, and a node tag the domain lacks is passed over.
    domain.addNode(new Node(100005, 1, 0.0));
    domain.addNode(new Node(100001, 1, 1.0));
    domain.addNode(new Node(100003, 1, 2.0));
    domain.addNode(new Node(-7, 1, 3.0));
    domain.addElement(bar(1, 100001, 100003));
    domain.addElement(bar(2, 100003, 100005));
    // The Domain takes no element on a missing node; one whose node goes
    // afterwards leaves the dangling tag.
    domain.addNode(new Node(424242, 1, 4.0));
    // Accepted while node 424242 exists. Removing the node does not remove the element, so bar 3
    // still names it when the graph is built.
    domain.addElement(bar(3, 100003, 424242));
    delete domain.removeNode(424242);
    Graph &graph = domain.getNodeGraph();
    ASSERT_EQ(graph.getNumVertex(), 4);
    std::vector<int> refs;
    for (int v = 0; v < 4; v++)
        refs.push_back(graph.getVertexPtr(v)->getRef());
    // Vertices are numbered in container order.
    int v1 = -1, v3 = -1, v5 = -1, vMinus = -1;
    // The vertices are found by their node tags, so the checks below hold for whatever order the
    // container has.
    for (int v = 0; v < 4; v++) {
        if (refs[v] == 100001)
            v1 = v;
        if (refs[v] == 100003)
            v3 = v;
        if (refs[v] == 100005)
            v5 = v;
        if (refs[v] == -7)
            vMinus = v;
    }
    ASSERT_TRUE(v1 >= 0 && v3 >= 0 && v5 >= 0 && vMinus >= 0);
    // Bars 1 and 2 give one edge each, both at node 100003. Bar 3 gives none because its second
    // node is gone.
    EXPECT_EQ(graph.getNumEdges(), 2);
    EXPECT_GE(graph.getVertexPtr(v3)->getAdjacency().getLocation(v1), 0);
    EXPECT_GE(graph.getVertexPtr(v3)->getAdjacency().getLocation(v5), 0);
    EXPECT_EQ(graph.getVertexPtr(vMinus)->getDegree(), 0);
}

TEST_F(DomainTest, AllSPsComeDomainFirstThenPatternByPattern) {
    domain.addNode(new Node(1, 3, 0.0));
    LoadPattern *p1 = new LoadPattern(1);
    LoadPattern *p2 = new LoadPattern(2);
    // Pattern 2 is added first and also gets its constraint first, so the expected order cannot
    // come from the order of insertion.
    domain.addLoadPattern(p2);
    domain.addLoadPattern(p1);
    // The second argument is the pattern tag. Without it, as in the last two calls, the constraint
    // belongs to the domain itself.
    domain.addSP_Constraint(new SP_Constraint(20, 1, 0, 0.0, true), 2);
    domain.addSP_Constraint(new SP_Constraint(10, 1, 0, 0.0, true), 1);
    domain.addSP_Constraint(new SP_Constraint(11, 1, 1, 0.0, true), 1);
    domain.addSP_Constraint(new SP_Constraint(2, 1, 2, 0.0, true));
    domain.addSP_Constraint(new SP_Constraint(1, 1, 1, 0.0, true));
    std::vector<int> order;
    SP_ConstraintIter &all = domain.getAllSPs();
    SP_Constraint *sp;
    while ((sp = all()) != nullptr)
        order.push_back(sp->getTag());
    // First the domain's own 1 and 2, then 10 and 11 from pattern 1, then 20 from pattern 2;
    // within each group the tags rise.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 10, 11, 20}));
    EXPECT_EQ(domain.getNumSPs(), 2); // the patterns' SPs are not the domain's
    EXPECT_EQ(domain.getSP_Constraint(10), nullptr);
    EXPECT_EQ(p1->getTag(), 1);
}

TEST_F(DomainTest, RemovingAPatternMovesTheStampOnlyWhenItHoldsSPs) {
    domain.addNode(new Node(1, 1, 0.0));
    domain.addLoadPattern(new LoadPattern(1));
    domain.addLoadPattern(new LoadPattern(2));
    // Gives pattern 2 a constraint of its own, the one difference between the two patterns that
    // matters here.
    domain.addSP_Constraint(new SP_Constraint(1, 1, 0, 0.0, true), 2);
    int stamp = domain.hasDomainChanged();

    LoadPattern *plain = domain.removeLoadPattern(1);
    ASSERT_NE(plain, nullptr);
    // A pattern without constraints can go without the model counting as changed.
    EXPECT_EQ(domain.hasDomainChanged(), stamp);
    LoadPattern *withSP = domain.removeLoadPattern(2);
    ASSERT_NE(withSP, nullptr);
    EXPECT_EQ(domain.hasDomainChanged(), stamp + 1);

    // A removed pattern belongs to the test. This one still holds its constraint, so it is emptied
    // before it is deleted.
    withSP->clearAll();
    delete withSP;
    delete plain;
}

TEST_F(DomainTest, CommitRecordsWithTheTagBeforeItMoves) {
    std::vector<std::pair<int, double>> log;
    domain.addRecorder(*new LogRecorder(log));
    domain.setCurrentTime(0.5);
    domain.commit();
    EXPECT_EQ(domain.getCurrentTime(), 0.5);
    domain.applyLoad(0.8);
    domain.commit();
    // The first commit is recorded with tag 0 and the second with 1, so the recorders run before
    // the tag is raised. The times are those current at each commit.
    EXPECT_EQ(log, (std::vector<std::pair<int, double>>{{0, 0.5}, {1, 0.8}}));

    // dT is 0 after a commit: update hands it to the time-step variable.
    domain.update();
    EXPECT_EQ(currentTimeStep, 0.0);
    domain.setCurrentTime(1.0);
    domain.update();
    // The step is the current time minus the committed time: 1.0 - 0.8 = 0.2.
    EXPECT_DOUBLE_EQ(currentTimeStep, 0.2);

    domain.playback(3);
    EXPECT_EQ(log.back(), std::make_pair(-3, -1.0));
}

TEST_F(DomainTest, ClearAllDeletesRecordersAndKeepsTheCommitTag) {
    std::vector<std::pair<int, double>> log;
    int deaths = 0;
    domain.addRecorder(*new LogRecorder(log, &deaths));
    // At x = 5 this node widens the bounds, so the 0.0 checked after clearAll shows that they were
    // reset.
    domain.addNode(new Node(1, 1, 5.0));
    domain.setCurrentTime(2.0);
    domain.commit();
    // After two commits the next tag to be recorded is 2.
    domain.commit();
    domain.hasDomainChanged();
    domain.clearAll();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(domain.getNumNodes(), 0);
    EXPECT_EQ(domain.getCurrentTime(), 0.0);
    EXPECT_EQ(domain.getBounds()(3), 0.0);
    // The stamp starts again from 0 and no change is left pending.
    EXPECT_EQ(domain.hasDomainChanged(), 0);

    domain.addRecorder(*new LogRecorder(log, &deaths));
    domain.commit();
    // The commit tag went through clearAll unchanged: without that, this record would carry 0.
    EXPECT_EQ(log.back().first, 2);
    // removeRecorders also deletes what it removes, which brings the count of destroyed recorders
    // to 2.
    EXPECT_EQ(domain.removeRecorders(), 0);
    EXPECT_EQ(deaths, 2);
}

TEST_F(DomainTest, ApplyLoadUpdateAndRevertDriveTheModel) {
    // One pattern with a linear series (factor 2) loading node 2 by 10.
    domain.addNode(new Node(1, 1, 0.0));
    domain.addNode(new Node(2, 1, 1.0));
    StubElement *element = bar(1, 1, 2);
    domain.addElement(element);
    LoadPattern *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries(2.0));
    domain.addLoadPattern(pattern);
    Vector p(1);
    p(0) = 10.0;
    ASSERT_TRUE(domain.addNodalLoad(new NodalLoad(1, 2, p, false), 1));
    SP_Constraint *moving = new SP_Constraint(1, 1, 0, 0.5, false);
    domain.addSP_Constraint(moving);

    // The series gives 2.0 * 0.25 = 0.5, so node 2 carries 0.5 * 10 = 5. The domain's own
    // constraint takes 0.25 as its factor: 0.5 * 0.25 = 0.125.
    domain.applyLoad(0.25);
    EXPECT_DOUBLE_EQ(domain.getNode(2)->getunbalLoad()(0), 5.0);
    // applyLoad clears the element loads before the new ones are put on, once in each call.
    EXPECT_EQ(element->numZeroLoads, 1);
    // The domain's own SPs take the time as their factor.
    EXPECT_DOUBLE_EQ(moving->getValue(), 0.125);

    Vector u(1);
    u(0) = 0.3;
    domain.getNode(2)->setTrialDisp(u);
    // Makes the element's next update return 2, so that the path of this result up through
    // revertToStart can be followed.
    element->updateResult = 2;
    ConsoleRecorder console;
    // Adding the element has already caused updates, so the check counts from here.
    int updates = element->numUpdates;
    // The failed update is reported but does not stop the reset: time, displacement and loads are
    // still back at the start.
    EXPECT_EQ(domain.revertToStart(), 2);
    EXPECT_EQ(console.text(), "Domain::update - domain failed in update\n");
    EXPECT_EQ(element->numUpdates, updates + 1);
    EXPECT_EQ(domain.getNode(2)->getTrialDisp()(0), 0.0);
    EXPECT_EQ(domain.getCurrentTime(), 0.0);
    EXPECT_DOUBLE_EQ(domain.getNode(2)->getunbalLoad()(0), 0.0); // loads applied at time 0

    // Lets updates succeed again; otherwise revertToLastCommit could not return 0.
    element->updateResult = 0;
    domain.applyLoad(1.0);
    domain.commit();
    // Moves on to time 2.0 without a commit, where the load would be 2.0 * 2.0 * 10 = 40. The
    // revert must undo both this and the trial displacement.
    domain.applyLoad(2.0);
    domain.getNode(2)->setTrialDisp(u);
    EXPECT_EQ(domain.revertToLastCommit(), 0);
    EXPECT_EQ(domain.getCurrentTime(), 1.0);
    // The loads are applied anew at the committed time 1.0: 2.0 * 1.0 * 10 = 20.
    EXPECT_DOUBLE_EQ(domain.getNode(2)->getunbalLoad()(0), 20.0);
    EXPECT_EQ(domain.getNode(2)->getTrialDisp()(0), 0.0);
}

TEST_F(DomainTest, NodalLoadRefusalsKeepTheLoadWithTheCaller) {
    ConsoleRecorder console;
    domain.addNode(new Node(1, 1, 0.0));
    Vector p(1);
    // A local again: after the refusal the load is still the test's own, and it is destroyed at
    // the end of the scope.
    NodalLoad noNode(1, 9, p);
    EXPECT_FALSE(domain.addNodalLoad(&noNode, 1));
    // rfind with position 0 matches only at the start of the text, so the result 0 means that the
    // message begins like this. What follows is not checked.
    EXPECT_EQ(
        console.text().rfind("Domain::addNodalLoad() - no node with tag 9exits in  the model, "
                             "not adding the nodal load",
                             0),
        0u);
    console.clear();
    // Node 1 exists this time, so the missing pattern 4 is the sole reason for the refusal.
    NodalLoad noPattern(1, 1, p);
    EXPECT_FALSE(domain.addNodalLoad(&noPattern, 4));
    EXPECT_EQ(console.text().rfind("Domain::addNodalLoad() - no pattern with tag4in  the model", 0),
              0u);
    // Removing from an unknown pattern yields null for each of the three kinds.
    EXPECT_EQ(domain.removeNodalLoad(1, 4), nullptr);
    EXPECT_EQ(domain.removeSP_Constraint(1, 4), nullptr);
    EXPECT_EQ(domain.removeElementalLoad(1, 4), nullptr);
}

TEST_F(DomainTest, RayleighFactorsReachEveryElementAndNode) {
    domain.addNode(new Node(1, 1, 0.0));
    domain.addNode(new Node(2, 1, 1.0));
    Matrix K(2, 2), M(2, 2);
    K(0, 0) = K(1, 1) = 100.0;
    M(0, 0) = M(1, 1) = 2.0;
    domain.addElement(new StubElement(1, ids({1, 2}), K, M));
    Matrix m(1, 1);
    m(0, 0) = 4.0;
    // The node gets its own mass, 4.0, apart from the element's 2.0, so the two damping results
    // can be told apart.
    domain.getNode(1)->setMass(m);
    EXPECT_EQ(domain.setRayleighDampingFactors(0.1, 0.01, 0.0, 0.0), 0);
    // The first factor scales the mass and the second the stiffness: 0.1 * 2 + 0.01 * 100 = 1.2.
    EXPECT_NEAR(domain.getElement(1)->getDamp()(0, 0), 1.2, 1e-12);
    // A node has mass but no stiffness, so only the first factor acts: 0.1 * 4 = 0.4.
    EXPECT_NEAR(domain.getNode(1)->getDamp()(0, 0), 0.4, 1e-12);
}

TEST_F(DomainTest, EigenvaluesRememberTheirTime) {
    Vector lambda(2);
    lambda(0) = 4.0;
    lambda(1) = 9.0;
    domain.setCurrentTime(3.0);
    domain.setEigenvalues(lambda);
    EXPECT_EQ(domain.getEigenvalues()(1), 9.0);
    // The eigenvalues are stamped with the current time at the moment they are set, here 3.0.
    EXPECT_EQ(domain.getEigenvalueTime(), 3.0);
    Vector three(3);
    // A vector of another length replaces the stored one, so the size may change between calls.
    domain.setEigenvalues(three);
    EXPECT_EQ(domain.getEigenvalues().Size(), 3);
}

TEST(DomainDeathTest, EigenvaluesNeverSetEndTheProcess) {
    // The domain is created inside the statement, so it lives only in the child process that is
    // expected to exit.
    EXPECT_EXIT(
        {
            Domain domain;
            domain.getEigenvalues();
        },
        ::testing::ExitedWithCode(255), "Domain::getEigenvalues - Eigenvalues were never set");
}

TEST_F(DomainTest, RegionsAreKeptInOrderAndFoundByTag) {
    MeshRegion *first = new MeshRegion(3);
    // Has the same tag as the first region on purpose. Unlike nodes and elements, regions are not
    // refused for a repeated tag, and getRegion returns the one added first.
    MeshRegion *second = new MeshRegion(3);
    EXPECT_EQ(domain.addRegion(*first), 0);
    EXPECT_EQ(domain.addRegion(*second), 0);
    EXPECT_EQ(domain.getRegion(3), first);
    EXPECT_EQ(first->getDomain(), &domain);
    EXPECT_EQ(domain.getRegion(4), nullptr);
}

TEST_F(DomainTest, PrintOpensWithTheTimes) {
    RecordingStream s;
    domain.addNode(new Node(1, 1, 0.0));
    domain.Print(s, 1);
    // Only the opening of the output is fixed, up to the first node's tag, so the node's own print
    // format may change.
    EXPECT_EQ(s.text.rfind("Current Domain Information\n\tCurrent Time: 0\ntCommitted Time: 0\n"
                           "\nNODE DATA: NumNodes: 1\n1",
                           0),
              0u);
}

TEST_F(DomainTest, InitializeAsksEveryElementForItsInitialStiffness) {
    domain.addNode(new Node(1, 1, 0.0));
    domain.addNode(new Node(2, 1, 1.0));
    StubElement *a = bar(1, 1, 2);
    // Joins the same nodes in the reverse order. The tag is different, so it counts as an element
    // of its own and must be asked as well.
    StubElement *b = bar(2, 2, 1);
    domain.addElement(a);
    domain.addElement(b);
    EXPECT_EQ(domain.initialize(), 0);
    EXPECT_EQ(a->numInitialStiff, 1);
    EXPECT_EQ(b->numInitialStiff, 1);
}

// A model numbered from 100001 must not make tag lookups scan the container:
// 200,000 nodes are added and each is found again, and removal of the last
// node is still found afterwards.
TEST_F(DomainTest, TwoHundredThousandNodesNumberedFrom100001AreFoundByTag) {
    const int numNodes = 200000;
    const int first = 100001;
    for (int i = 0; i < numNodes; i++)
        ASSERT_TRUE(domain.addNode(new Node(first + i, 1, static_cast<double>(i))));
    for (int i = 0; i < numNodes; i++) {
        Node *node = domain.getNode(first + i);
        // ASSERT stops at the first missing node; otherwise the next line would use a null
        // pointer, and one error could be reported 200,000 times.
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->getTag(), first + i);
    }
    // The tags just below and just above the range must give null, so a lookup may not return a
    // neighbour instead.
    EXPECT_EQ(domain.getNode(first - 1), nullptr);
    EXPECT_EQ(domain.getNode(first + numNodes), nullptr);
    // (A quadratic lookup would take many minutes here and run into the
    // test's time limit.)

    // Iteration still visits every node once.
    int count = 0;
    NodeIter &theNodes = domain.getNodes();
    while (theNodes() != nullptr)
        count++;
    EXPECT_EQ(count, numNodes);
}

namespace {

// An element whose state cannot be committed (a force left outside its
// yield surface, say).
struct UncommittableElement : StubElement {
    using StubElement::StubElement;
    // The base version still runs, so numCommits counts the call; only the result is turned into a
    // failure.
    int commitState() override {
        StubElement::commitState();
        return -1;
    }
};

} // namespace

TEST_F(DomainTest, AnElementThatCannotCommitFailsTheCommitOfAll) {
    domain.addNode(new Node(1, 1, 0.0));
    domain.addNode(new Node(2, 1, 1.0));
    domain.addNode(new Node(3, 1, 2.0));
    StubElement *sound = bar(1, 1, 2);
    auto *failing = new UncommittableElement(2, ids({2, 3}), Matrix(2, 2), Matrix(2, 2));
    ASSERT_TRUE(domain.addElement(sound));
    ASSERT_TRUE(domain.addElement(failing));
    std::vector<std::pair<int, double>> log;
    domain.addRecorder(*new LogRecorder(log));

    // One failing element is enough to make the whole commit return -1, though the other one
    // commits well.
    EXPECT_EQ(domain.commit(), -1);
    // Everything is committed and recorded all the same.
    EXPECT_EQ(sound->numCommits, 1);
    EXPECT_EQ(failing->numCommits, 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, 0);
    domain.commit();
    // The tag moves on after a failed commit too: the first record carries 0 and this one 1.
    EXPECT_EQ(log.back().first, 1);
}
