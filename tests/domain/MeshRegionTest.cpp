/*
 * Checks how a region derives elements from a node set and nodes from an element set, hands
 * damping factors to those members, prints itself and sends itself. The fixture builds a small
 * model and registers the region with the domain before any set is chosen, because the set calls
 * need a domain; one test uses regions without one to see the refusals. The last test reads the
 * raw messages back from a MemoryChannel instead of receiving them into a second region.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MemoryChannel.h"
#include "StubElement.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/MeshRegion.h"
#include "domain/Node.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

ID ids(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values)
        id(i++) = v;
    return id;
}

// A null set becomes an empty list, so a region that was never filled shows up as a failed
// comparison rather than a crash.
std::vector<int> entries(const ID *id) {
    std::vector<int> result;
    if (id != nullptr)
        for (int i = 0; i < id->Size(); i++)
            result.push_back((*id)(i));
    return result;
}

// Nodes 1 to 4 with unit masses; element 10 on nodes 1 and 2, element 11 on
// nodes 2 and 4, each with a unit mass matrix.
struct RegionTest : ::testing::Test {
    void SetUp() override {
        Matrix unit(1, 1);
        unit(0, 0) = 1.0;
        for (int i = 1; i <= 4; i++) {
            // One dof per node, with the tag doubling as the x coordinate.
            domain.addNode(new Node(i, 1, i));
            domain.getNode(i)->setMass(unit);
        }
        Matrix M(2, 2);
        M(0, 0) = M(1, 1) = 1.0;
        // The zero matrix ahead of M is the stiffness, so damping in these elements can come from
        // the mass factor alone.
        domain.addElement(new StubElement(10, ids({1, 2}), Matrix(2, 2), M));
        domain.addElement(new StubElement(11, ids({2, 4}), Matrix(2, 2), M));
        region = new MeshRegion(5);
        domain.addRegion(*region);
    }
    void TearDown() override { domain.clearAll(); }

    Domain domain;
    MeshRegion *region = nullptr;
};

FEM_ObjectBroker noBroker;

} // namespace

TEST_F(RegionTest, NodeSetTakesTheElementsWhollyInside) {
    ASSERT_EQ(region->setNodes(ids({1, 2, 3})), 0);
    EXPECT_EQ(entries(region->getNodes()), (std::vector<int>{1, 2, 3}));
    // Element 10 has both its nodes in the set; element 11 shares node 2 but needs node 4, so it
    // stays out.
    EXPECT_EQ(entries(region->getElements()), (std::vector<int>{10}));
}

TEST_F(RegionTest, ElementSetTakesTheirNodesInOrder) {
    ASSERT_EQ(region->setElements(ids({11})), 0);
    EXPECT_EQ(entries(region->getElements()), (std::vector<int>{11}));
    EXPECT_EQ(entries(region->getNodes()), (std::vector<int>{2, 4}));
}

TEST_F(RegionTest, UnknownTagsAreLeftOutAndRepeatsStoredOnce) {
    region->setNodes(ids({2, 9, 2, 4}));
    EXPECT_EQ(entries(region->getNodes()), (std::vector<int>{2, 4}));
    EXPECT_EQ(entries(region->getElements()), (std::vector<int>{11}));
    // The new set replaces the old one. Element 12 does not exist and the second 11 is a repeat,
    // which leaves 11 and 10 in the order given. Element 11 brings nodes 2 and 4, then 10 adds
    // only node 1, hence 2, 4, 1.
    region->setElements(ids({11, 12, 10, 11}));
    EXPECT_EQ(entries(region->getElements()), (std::vector<int>{11, 10}));
    EXPECT_EQ(entries(region->getNodes()), (std::vector<int>{2, 4, 1}));
}

TEST_F(RegionTest, DampingReachesOnlyTheRegion) {
    region->setNodes(ids({1, 2}));
    ASSERT_EQ(region->setRayleighDampingFactors(0.1, 0.01, 0.0, 0.0), 0);
    // The mass part gives 0.1 x 1, and the factor 0.01 multiplies a zero stiffness.
    EXPECT_NEAR(domain.getElement(10)->getDamp()(0, 0), 0.1, 1e-12);
    // Element 11 touches the region at node 2 but is not a member, so it must keep zero damping.
    EXPECT_NEAR(domain.getElement(11)->getDamp()(0, 0), 0.0, 1e-12);
    EXPECT_NEAR(domain.getNode(1)->getDamp()(0, 0), 0.1, 1e-12);
    EXPECT_NEAR(domain.getNode(4)->getDamp()(0, 0), 0.0, 1e-12);
}

TEST(MeshRegion, SetsNeedADomain) {
    ConsoleRecorder console;
    MeshRegion region(1);
    EXPECT_EQ(region.setNodes(ids({1})), -1);
    EXPECT_EQ(region.setElements(ids({1})), -1);
    EXPECT_EQ(region.setRayleighDampingFactors(0.1, 0.0, 0.0, 0.0), -1);
    EXPECT_EQ(console.text(), "MeshRegion::setNodes() - no domain yet set\n"
                              "MeshRegion::setElements() - no domain yet set\n"
                              "MeshRegion::setRayleighDampingFactors() - no domain yet set\n");
    // On a region with no sets the getters return null and, despite the word FATAL in the message,
    // the program carries on.
    MeshRegion fresh(2);
    console.clear();
    EXPECT_EQ(fresh.getNodes(), nullptr);
    EXPECT_EQ(fresh.getElements(), nullptr);
    EXPECT_EQ(console.text(), "FATAL::MeshRegion::getNodes(void) - no nodes yet set\n"
                              "FATAL::MeshRegion::getElements(void) - no elements yet set\n");
}

TEST_F(RegionTest, PrintShowsFactorsOnlyWhenOneOfTheFirstThreeIsSet) {
    RecordingStream s;
    region->setElements(ids({10}));
    // Only the fourth factor is nonzero here, and the damping line is left out. The line printed
    // further down names just the first three.
    region->setRayleighDampingFactors(0.0, 0.0, 0.0, 0.5);
    region->Print(s, 0);
    EXPECT_EQ(s.text, "Region: 5\nElements: 10 \nNodes: 1 2 \n");
    s.text.clear();
    region->setRayleighDampingFactors(0.25, 0.0, 0.0, 0.0);
    region->Print(s, 0);
    EXPECT_EQ(s.text, "Region: 5\nElements: 10 \nNodes: 1 2 \nrayleigh damping factors:: "
                      "alphaM: 0.25 betaK: 0 betaK0: 0\n");
}

TEST_F(RegionTest, SendWritesTheCountsAndTheSetsOnce) {
    MemoryChannel channel;
    region->setElements(ids({11}));
    region->setDbTag(8);
    ASSERT_EQ(region->sendSelf(1, channel), 0);
    const std::vector<double> *head = channel.message('I', 6, 8, 1);
    ASSERT_NE(head, nullptr);
    // The region's tag 5 is the second entry. The node set is then found under tag 1, which the
    // channel gave out, and commit tag 0, not under the head's 8 and 1.
    EXPECT_EQ(*head, (std::vector<double>{0, 5, 1, 2, 1, 2}));
    const std::vector<double> *nodes = channel.message('I', 2, 1, 0);
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ(*nodes, (std::vector<double>{2, 4}));
    int sent = channel.totalSends();
    ASSERT_EQ(region->sendSelf(2, channel), 0);
    EXPECT_EQ(channel.totalSends(), sent + 1); // only the head the second time
}
