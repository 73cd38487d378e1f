/*
 * Saves a small model from one Domain into a MemoryChannel and rebuilds it in a second Domain. A
 * successful sendSelf returns the commit tag it was given, and recvSelf returns 0 after asking the
 * broker for blank objects by class tag and filling them from the channel. Both domains share the
 * fixture's channel, so a restore needs an earlier save under the same commit tag. The tests also
 * cover what a repeated save leaves out, which objects survive a second restore, and the results
 * on failure.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "MemoryChannel.h"
#include "StubElement.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/MP_Constraint.h"
#include "domain/MeshRegion.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/Recorder.h"
#include "domain/SP_Constraint.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

ID ids(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values)
        id(i++) = v;
    return id;
}

// Makes a blank object for one class tag of each kind and returns null for any other tag. The
// restore depends on these tags matching the ones the saved objects report.
class TestBroker : public FEM_ObjectBroker {
public:
    Node *getNewNode(int classTag) override { return classTag == 1 ? new Node(1) : nullptr; }
    Element *getNewElement(int classTag) override {
        return classTag == 999 ? new StubElement() : nullptr;
    }
    SP_Constraint *getNewSP(int classTag) override {
        return classTag == 1 ? new SP_Constraint(1) : nullptr;
    }
    MP_Constraint *getNewMP(int classTag) override {
        return classTag == 2 ? new MP_Constraint(0, 2) : nullptr;
    }
    NodalLoad *getNewNodalLoad(int classTag) override {
        return classTag == 1 ? new NodalLoad(1) : nullptr;
    }
    LoadPattern *getPtrLoadPattern(int classTag) override {
        return classTag == 1 ? new LoadPattern() : nullptr;
    }
    TimeSeries *getPtrTimeSeries(int classTag) override {
        return classTag == 1 ? new LinearSeries() : nullptr;
    }
};

// The destructor adds to the caller's counter, which is how a test sees whether a restore deleted
// the recorder. The other methods only report success.
class CountingRecorder : public Recorder {
public:
    explicit CountingRecorder(int &deaths) : deaths(deaths) {}
    ~CountingRecorder() override { ++deaths; }
    int record(int, double) override { return 0; }
    int playback(int) override { return 0; }
    int restart() override { return 0; }

private:
    int &deaths;
};

// Two nodes, one bar, a support, a tie and a pattern loading node 2.
void buildModel(Domain &domain) {
    // The order matters: the domain refuses an element whose nodes it lacks, and a nodal load can
    // be added only when its node and its pattern are already present.
    domain.addNode(new Node(1, 2, 0.0, 0.0));
    domain.addNode(new Node(2, 2, 3.0, 0.0));
    Matrix K(4, 4), M(4, 4);
    K(0, 0) = 5.0;
    M(3, 3) = 2.0;
    domain.addElement(new StubElement(7, ids({1, 2}), K, M));
    domain.addSP_Constraint(new SP_Constraint(1, 1, 0, 0.0, true));
    Matrix C(1, 1);
    C(0, 0) = 1.0;
    domain.addMP_Constraint(new MP_Constraint(4, 1, 2, C, ids({1}), ids({1})));
    LoadPattern *pattern = new LoadPattern(3);
    // The series gives 2.0 times the time, so at time 0.5 the load of 10.0 on node 2 is applied
    // with factor 1.
    pattern->setTimeSeries(new LinearSeries(2.0));
    domain.addLoadPattern(pattern);
    Vector p(2);
    p(0) = 10.0;
    domain.addNodalLoad(new NodalLoad(1, 2, p), 3);
}

struct PersistenceTest : ::testing::Test {
    // Both domains own objects made with new, the restored one through the broker, so both have to
    // be cleared.
    void TearDown() override {
        saved.clearAll();
        restored.clearAll();
    }
    Domain saved, restored;
    MemoryChannel channel;
    TestBroker broker;
};

} // namespace

TEST_F(PersistenceTest, RestoredModelMatchesTheSavedOne) {
    buildModel(saved);
    Vector u(2);
    u(0) = 0.25;
    saved.getNode(2)->setTrialDisp(u);
    // Sets the current time to 1.5. The commit that follows makes this time and the displacement
    // 0.25 the committed state, which is read back after the restore.
    saved.applyLoad(1.5);
    saved.commit();
    ASSERT_EQ(saved.sendSelf(1, channel), 1);
    int stamp = saved.hasDomainChanged();

    int deaths = 0;
    // Added before the restore on purpose, to show that rebuilding the model does not delete
    // recorders as clearAll does.
    restored.addRecorder(*new CountingRecorder(deaths));
    ASSERT_EQ(restored.recvSelf(1, channel, broker), 0);
    // The rebuilt model keeps the recorders defined before the restore.
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(restored.hasDomainChanged(), stamp);
    EXPECT_EQ(restored.getCurrentTime(), 1.5);
    EXPECT_EQ(restored.getNumNodes(), 2);
    EXPECT_EQ(restored.getNumElements(), 1);
    EXPECT_EQ(restored.getNumSPs(), 1);
    EXPECT_EQ(restored.getNumMPs(), 1);
    ASSERT_EQ(restored.getNumLoadPatterns(), 1);
    EXPECT_DOUBLE_EQ(restored.getNode(2)->getDisp()(0), 0.25);
    // Entry 3 is the largest x. Node 2 lies at x = 3, so the bounds follow the restored nodes.
    EXPECT_DOUBLE_EQ(restored.getBounds()(3), 3.0);
    EXPECT_EQ(restored.getElement(7)->getTangentStiff()(0, 0), 5.0);
    EXPECT_EQ(restored.getMP_Constraint(4)->getNodeConstrained(), 2);

    // The restored pattern loads the restored node.
    restored.applyLoad(0.5);
    EXPECT_DOUBLE_EQ(restored.getNode(2)->getunbalLoad()(0), 10.0);
}

TEST_F(PersistenceTest, AnUnchangedModelSendsItsListsOnce) {
    buildModel(saved);
    ASSERT_EQ(saved.sendSelf(1, channel), 1);
    int heads = channel.sends('I', 11);
    int nodeLists = channel.sends('I', 4); // the node pair list is the only four-entry ID
    ASSERT_EQ(saved.sendSelf(2, channel), 2);
    EXPECT_GT(channel.sends('I', 11), heads);
    // The second save sent a new head but no new node list, so the restore of commit 2 below
    // relies on the list written with commit 1.
    EXPECT_EQ(channel.sends('I', 4), nodeLists);
    // Both saves can be restored.
    ASSERT_EQ(restored.recvSelf(2, channel, broker), 0);
    EXPECT_EQ(restored.getNumNodes(), 2);
}

TEST_F(PersistenceTest, SameModelIsRefreshedInPlace) {
    buildModel(saved);
    Vector u(2);
    u(1) = 0.5;
    saved.getNode(1)->setTrialDisp(u);
    saved.commit();
    ASSERT_EQ(saved.sendSelf(1, channel), 1);
    ASSERT_EQ(restored.recvSelf(1, channel, broker), 0);
    // Kept to compare addresses after the second restore: with the same model on both sides,
    // recvSelf refills the existing nodes instead of making new ones.
    Node *node = restored.getNode(1);

    int deaths = 0;
    restored.addRecorder(*new CountingRecorder(deaths));
    u(1) = 0.75;
    saved.getNode(1)->setTrialDisp(u);
    saved.commit();
    ASSERT_EQ(saved.sendSelf(2, channel), 2);
    ASSERT_EQ(restored.recvSelf(2, channel, broker), 0);
    EXPECT_EQ(deaths, 0);                 // recorders kept
    EXPECT_EQ(restored.getNode(1), node); // the same objects
    EXPECT_DOUBLE_EQ(node->getDisp()(1), 0.75);
}

TEST_F(PersistenceTest, EmptyModelSendsOnlyItsHeadAndTime) {
    ASSERT_EQ(saved.sendSelf(0, channel), 0);
    // The two messages are the eleven-entry ID and a one-entry Vector with the time. No lists
    // follow because there is nothing to list.
    EXPECT_EQ(channel.totalSends(), 2);
    const std::vector<double> *head = channel.message('I', 11, 0, 0);
    ASSERT_NE(head, nullptr);
    for (int i = 1; i <= 5; i++)
        EXPECT_EQ((*head)[static_cast<std::size_t>(i)], 0.0);
    EXPECT_NE(channel.message('V', 1, 0, 0), nullptr);
}

TEST_F(PersistenceTest, FailuresAreReported) {
    ConsoleRecorder console;
    MemoryChannel failing;
    failing.failSends = true;
    EXPECT_EQ(saved.sendSelf(0, failing), -1);
    EXPECT_EQ(console.text(), "Domain::send - channel failed to send the initial ID\n");
    console.clear();
    // Nothing has been sent through this channel yet, so the receive already fails at the head.
    EXPECT_EQ(restored.recvSelf(0, channel, broker), -1);
    EXPECT_EQ(console.text(), "Domain::recv - channel failed to recv the initial ID\n");

    buildModel(saved);
    ASSERT_EQ(saved.sendSelf(1, channel), 1);
    FEM_ObjectBroker nothing;
    console.clear();
    // The head and the lists arrive, but the plain base-class broker makes no node. The result -2
    // tells this apart from the -1 of a failed head.
    EXPECT_EQ(restored.recvSelf(1, channel, nothing), -2);
    EXPECT_EQ(console.text(), "Domain::recv - cannot create node with classTag 1\n");
}
