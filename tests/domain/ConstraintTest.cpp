/*
 * Checks SP_Constraint and MP_Constraint on their own, including a send and receive through a
 * MemoryChannel, and then the rigid links that create MP_Constraint objects. A link does all its
 * work in its constructor: it looks up its nodes in the Domain and either adds constraints,
 * starting from the given tag, or writes a message and adds nothing. The tests therefore ignore
 * the link object afterwards and look for the result in the domain, by tag or through the
 * iterator. Where messages matter, a ConsoleRecorder is set up before the links are built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemoryChannel.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/MP_Constraint.h"
#include "domain/MP_ConstraintIter.h"
#include "domain/Node.h"
#include "domain/RigidBeam.h"
#include "domain/RigidDiaphragm.h"
#include "domain/RigidRod.h"
#include "domain/SP_Constraint.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

// The ID gets its full length up front because the entries are written by index, not appended:
// ids({0, 1, 5}) has Size() 3 and id(2) equal to 5.
ID ids(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values)
        id(i++) = v;
    return id;
}

// The shape is compared before the entries so that expected is not indexed past its end. A failed
// ASSERT returns from this helper only; the calling test carries on.
void expectMatrix(const Matrix &actual, std::vector<std::vector<double>> expected) {
    ASSERT_EQ(actual.noRows(), static_cast<int>(expected.size()));
    for (int i = 0; i < actual.noRows(); i++) {
        ASSERT_EQ(actual.noCols(), static_cast<int>(expected[i].size()));
        for (int j = 0; j < actual.noCols(); j++)
            EXPECT_NEAR(actual(i, j), expected[i][j], 1e-12) << i << "," << j;
    }
}

// As in expectMatrix, the size check protects the indexing. The index is added to a failure so
// that the differing entry can be found.
void expectIds(const ID &actual, std::vector<int> expected) {
    ASSERT_EQ(actual.Size(), static_cast<int>(expected.size()));
    for (int i = 0; i < actual.Size(); i++)
        EXPECT_EQ(actual(i), expected[i]) << i;
}

// Collects the tags in the order in which the domain's iterator yields them, a null pointer ending
// the walk. Callers compare with an exact list, so the order of iteration is tested as well.
std::vector<int> mpTags(Domain &domain) {
    std::vector<int> tags;
    MP_ConstraintIter &mps = domain.getMPs();
    while (MP_Constraint *mp = mps())
        tags.push_back(mp->getTag());
    return tags;
}

// The nodes and constraints are made with new and handed to the domain, so clearAll has to run
// after each test. Each test gets a fresh fixture, which lets tags be reused from test to test.
struct RigidTest : ::testing::Test {
    void TearDown() override { domain.clearAll(); }
    Domain domain;
};

FEM_ObjectBroker noBroker;

} // namespace

TEST(SP_Constraint, ValueFollowsTheFactorUnlessConstant) {
    SP_Constraint varying(1, 3, 0, 0.5, false);
    // The factor 2.0 turns the reference value 0.5 into 1.0. The constant constraint below gets
    // the same factor and stays at 0.5.
    varying.applyConstraint(2.0);
    EXPECT_DOUBLE_EQ(varying.getValue(), 1.0);
    SP_Constraint constant(1, 3, 0, 0.5, true);
    constant.applyConstraint(2.0);
    EXPECT_DOUBLE_EQ(constant.getValue(), 0.5);
    // Homogeneous means a reference value of zero, whatever the constant flag says.
    SP_Constraint support(2, 3, 1, 0.0, false);
    EXPECT_TRUE(support.isHomogeneous());
    EXPECT_FALSE(varying.isHomogeneous());
    // A constraint that was never given a load pattern tag reports -1.
    EXPECT_EQ(varying.getLoadPatternTag(), -1);
    RecordingStream s;
    varying.Print(s, 0);
    EXPECT_EQ(s.text, "SP_Constraint: 1\t Node: 3 DOF: 0 value: 1\n");
}

TEST(SP_Constraint, RoundTripKeepsEveryField) {
    MemoryChannel channel;
    SP_Constraint sp(4, 7, 2, 0.25, false);
    // The db tag and the commit tag 5 together say where the data lies in the channel, so the
    // receiver is given the same 9 before recvSelf.
    sp.setDbTag(9);
    sp.setLoadPatternTag(3);
    // 0.25 times 4.0 makes the current value 1.0. It differs from the reference value, so swapping
    // the two on the way would show.
    sp.applyConstraint(4.0);
    ASSERT_EQ(sp.sendSelf(5, channel), 0);
    SP_Constraint blank(1);
    blank.setDbTag(9);
    ASSERT_EQ(blank.recvSelf(5, channel, noBroker), 0);
    EXPECT_EQ(blank.getTag(), 4);
    EXPECT_EQ(blank.getNodeTag(), 7);
    EXPECT_EQ(blank.getDOF_Number(), 2);
    EXPECT_EQ(blank.getValue(), 1.0);
    EXPECT_EQ(blank.getLoadPatternTag(), 3);
    blank.applyConstraint(2.0); // the reference value and the flag came back too
    EXPECT_EQ(blank.getValue(), 0.5);
}

TEST(MP_Constraint, MessageCarriesTheShapes) {
    MemoryChannel channel;
    Matrix C(2, 3);
    C(0, 2) = 1.5;
    // The constrained DOFs come before the retained ones: two of them match the 2 rows of C, and
    // the three retained DOFs match its 3 columns.
    MP_Constraint mp(6, 1, 2, C, ids({0, 1}), ids({0, 1, 2}));
    mp.setDbTag(4);
    ASSERT_EQ(mp.sendSelf(1, channel), 0);
    // Fetches the nine-entry ID stored under db tag 4 and commit tag 1. Entries 3 and 4 are the
    // rows and columns of the matrix, 5 and 6 the lengths of the two DOF lists.
    const std::vector<double> *head = channel.message('I', 9, 4, 1);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ((*head)[3], 2);
    EXPECT_EQ((*head)[4], 3);
    EXPECT_EQ((*head)[5], 2);
    EXPECT_EQ((*head)[6], 3);

    // This constraint starts without a matrix or DOF lists, so the shapes must come from the
    // message.
    MP_Constraint blank(0, 2);
    blank.setDbTag(4);
    ASSERT_EQ(blank.recvSelf(1, channel, noBroker), 0);
    EXPECT_EQ(blank.getTag(), 6);
    EXPECT_EQ(blank.getNodeRetained(), 1);
    EXPECT_EQ(blank.getNodeConstrained(), 2);
    expectIds(blank.getRetainedDOFs(), {0, 1, 2});
    EXPECT_EQ(blank.getConstraint()(0, 2), 1.5);
}

TEST(MP_Constraint, EmptyDofListsAreNotSent) {
    MemoryChannel channel;
    MP_Constraint mp(1, 1, 2, Matrix(), ID(), ID());
    ASSERT_EQ(mp.sendSelf(0, channel), 0);
    // Only the head goes out. Its zero lengths record that there are no lists, and as no db tag
    // was set it is found under 0.
    EXPECT_EQ(channel.totalSends(), 1);
    const std::vector<double> *head = channel.message('I', 9, 0, 0);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ((*head)[5], 0);
    EXPECT_EQ((*head)[6], 0);
}

TEST(MP_ConstraintDeathTest, BlankConstraintWithoutDataEndsTheProcess) {
    MP_Constraint blank(0, 2);
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test program; the
    // text is matched against the child's standard error.
    EXPECT_EXIT(blank.getConstraint(), ::testing::ExitedWithCode(255),
                "MP_Constraint::getConstraint - no Matrix was set");
}

TEST_F(RigidTest, RigidBeamIn2dCouplesTheRotation) {
    domain.addNode(new Node(1, 3, 0.0, 0.0));
    domain.addNode(new Node(2, 3, 2.0, 1.0));
    RigidBeam link(domain, 1, 2, 0);
    MP_Constraint *mp = domain.getMP_Constraint(0);
    ASSERT_NE(mp, nullptr);
    EXPECT_EQ(mp->getNodeRetained(), 1);
    EXPECT_EQ(mp->getNodeConstrained(), 2);
    // The offset from node 1 to node 2 is (2, 1). A unit rotation of the retained node moves the
    // constrained one by (-1, 2), which is the last column.
    expectMatrix(mp->getConstraint(), {{1, 0, -1}, {0, 1, 2}, {0, 0, 1}});
    expectIds(mp->getConstrainedDOF(), {0, 1, 2});
}

TEST_F(RigidTest, RigidBeamIn3dIsTheRigidBodyMotion) {
    // u_C = u_R + theta x d with d = (1, 2, 3).
    domain.addNode(new Node(1, 6, 1.0, 1.0, 1.0));
    domain.addNode(new Node(2, 6, 2.0, 3.0, 4.0));
    RigidBeam link(domain, 1, 2, 0);
    MP_Constraint *mp = domain.getMP_Constraint(0);
    ASSERT_NE(mp, nullptr);
    // The x part of theta x d is 3 theta_y - 2 theta_z, hence the 3 and -2 in the first row. The
    // lower rows pass the rotations on unchanged.
    expectMatrix(mp->getConstraint(), {{1, 0, 0, 0, 3, -2},
                                       {0, 1, 0, -3, 0, 1},
                                       {0, 0, 1, 2, -1, 0},
                                       {0, 0, 0, 1, 0, 0},
                                       {0, 0, 0, 0, 1, 0},
                                       {0, 0, 0, 0, 0, 1}});
}

TEST_F(RigidTest, RigidBeamBetweenTranslationalNodesIsTheIdentity) {
    domain.addNode(new Node(1, 3, 0.0, 0.0, 0.0));
    domain.addNode(new Node(2, 3, 1.0, 2.0, 3.0));
    RigidBeam link(domain, 1, 2, 0);
    ASSERT_NE(domain.getMP_Constraint(0), nullptr);
    // Three DOFs in 3d are translations only, so the offset (1, 2, 3) has nothing to multiply. In
    // 2d the same DOF count includes a rotation, so the dimension decides which matrix is built.
    expectMatrix(domain.getMP_Constraint(0)->getConstraint(), {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
}

TEST_F(RigidTest, RigidRodTiesTranslationsOnly) {
    domain.addNode(new Node(1, 6, 0.0, 0.0, 0.0));
    domain.addNode(new Node(2, 6, 5.0, 0.0, 0.0));
    RigidRod rod(domain, 1, 2, 0);
    MP_Constraint *mp = domain.getMP_Constraint(0);
    ASSERT_NE(mp, nullptr);
    // Of the six DOFs only the three translations are tied. The offset of 5 does not show up in
    // the matrix because rotations are left free.
    expectIds(mp->getConstrainedDOF(), {0, 1, 2});
    expectMatrix(mp->getConstraint(), {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
}

TEST_F(RigidTest, LinksRefuseMismatchedOrMissingNodes) {
    ConsoleRecorder console;
    // A node's second argument is its DOF count, and the number of coordinates after it sets its
    // dimension. Each link below breaks one precondition with a chosen pair of these nodes.
    domain.addNode(new Node(1, 2, 0.0, 0.0));
    domain.addNode(new Node(2, 3, 1.0, 0.0));
    domain.addNode(new Node(3, 2, 1.0, 0.0, 0.0));
    domain.addNode(new Node(4, 1, 1.0, 0.0));
    domain.addNode(new Node(5, 1, 2.0, 0.0));
    domain.addNode(new Node(6, 4, 2.0, 0.0));
    domain.addNode(new Node(7, 4, 2.0, 1.0));
    RigidBeam numDof(domain, 1, 2, 0);
    EXPECT_EQ(console.text(), "RigidBeam::RigidBeam - mismatch in numDOF between constrained "
                              "Node 2 and Retained node1\n");
    // Cleared between cases so that each comparison sees one message.
    console.clear();
    RigidRod dimension(domain, 1, 3, 0);
    EXPECT_EQ(console.text(), "RigidRod::RigidRod - mismatch in dimension between constrained "
                              "Node 3 and Retained node 1\n");
    console.clear();
    // One DOF in 2d is less than the two translations a rod has to tie.
    RigidRod tooFewDofs(domain, 4, 5, 0);
    EXPECT_EQ(console.text(),
              "RigidRod::RigidRod - numDOF at nodes 4 and 5must be >= dimension of problem\n");
    console.clear();
    // Nodes 6 and 7 agree with each other, but a beam has no layout for 4 DOFs in 2d.
    RigidBeam invalid(domain, 6, 7, 0);
    EXPECT_EQ(console.text(), "RigidBeam::RigidBeam -  for nodes 6and 7nodes do not have valid "
                              "numDOF for their dimension\n");
    console.clear();
    RigidRod noRetained(domain, 9, 1, 0);
    EXPECT_EQ(console.text(), "RigidRod::RigidRod - retained Node9not in domain\n");
    console.clear();
    RigidBeam noConstrained(domain, 1, 9, 0);
    EXPECT_EQ(console.text(), "RigidBeam::RigidBeam - constrained Node9not in domain\n");
    EXPECT_EQ(domain.getNumMPs(), 0);
}

TEST_F(RigidTest, DiaphragmInTheXyPlane) {
    domain.addNode(new Node(1, 6, 0.0, 0.0, 0.0));
    domain.addNode(new Node(2, 6, 3.0, 4.0, 0.0));
    RigidDiaphragm floor(domain, 1, ids({2}), 2, 0);
    MP_Constraint *mp = domain.getMP_Constraint(0);
    ASSERT_NE(mp, nullptr);
    expectIds(mp->getConstrainedDOF(), {0, 1, 5});
    expectIds(mp->getRetainedDOFs(), {0, 1, 5});
    // Direction 2 is the normal of the xy plane, so the rotation is the one about z, DOF 5. The
    // offset (3, 4) gives -4 in the x row and 3 in the y row.
    expectMatrix(mp->getConstraint(), {{1, 0, -4}, {0, 1, 3}, {0, 0, 1}});
}

TEST_F(RigidTest, DiaphragmsInTheOtherPlanes) {
    domain.addNode(new Node(1, 6, 1.0, 1.0, 1.0));
    domain.addNode(new Node(2, 6, 3.0, 1.0, 5.0)); // in the xz plane of node 1
    domain.addNode(new Node(3, 6, 1.0, 4.0, 6.0)); // in its yz plane
    RigidDiaphragm xz(domain, 1, ids({2}), 1, 10);
    RigidDiaphragm yz(domain, 1, ids({3}), 0, 20);
    ASSERT_NE(domain.getMP_Constraint(10), nullptr);
    ASSERT_NE(domain.getMP_Constraint(20), nullptr);
    expectIds(domain.getMP_Constraint(10)->getConstrainedDOF(), {0, 2, 4});
    // The offset is (2, 0, 4). A rotation about y moves x by +4 and z by -2, so the signs are the
    // reverse of the xy case.
    expectMatrix(domain.getMP_Constraint(10)->getConstraint(), {{1, 0, 4}, {0, 1, -2}, {0, 0, 1}});
    expectIds(domain.getMP_Constraint(20)->getConstrainedDOF(), {1, 2, 3});
    // The offset is (0, 3, 5). A rotation about x moves y by -5 and z by +3.
    expectMatrix(domain.getMP_Constraint(20)->getConstraint(), {{1, 0, -5}, {0, 1, 3}, {0, 0, 1}});
}

TEST_F(RigidTest, DiaphragmSkipsNodesOffThePlaneButNotRoundOff) {
    ConsoleRecorder console;
    domain.addNode(new Node(1, 6, 0.0, 0.0, 0.3));
    domain.addNode(new Node(2, 6, 1.0, 0.0, 0.3));
    domain.addNode(new Node(3, 6, 1.0, 1.0, 0.301));
    domain.addNode(new Node(4, 6, 0.0, 1.0, 3 * 0.1)); // 0.30000000000000004
    domain.addNode(new Node(5, 3, 0.0, 1.0, 0.3));
    RigidDiaphragm floor(domain, 1, ids({2, 3, 4, 5, 6}), 2, 0);
    // A skipped node still uses up its tag: node 2 gets 0, node 3 would have had 1, and node 4
    // gets 2. Node 4 is off the plane by round-off only, while node 3 is off by 0.001.
    EXPECT_EQ(mpTags(domain), (std::vector<int>{0, 2}));
    EXPECT_EQ(console.text(),
              "RigidDiaphragm::RigidDiaphragm - ignoring constrained Node 3, not in xy plane\n"
              "RigidDiaphragm::RigidDiaphragm - ignoring constrained Node 5, not 3d node\n"
              "RigidDiaphragm::RigidDiaphragm - ignoring constrained Node 6 as no node in "
              "domain\n");
}

TEST_F(RigidTest, DiaphragmRefusals) {
    ConsoleRecorder console;
    domain.addNode(new Node(1, 6, 0.0, 0.0, 0.0));
    domain.addNode(new Node(2, 6, 1.0, 0.0, 0.0));
    domain.addNode(new Node(3, 3, 1.0, 0.0, 0.0));
    RigidDiaphragm listed(domain, 1, ids({2, 1}), 2, 0);
    // The valid directions are 0, 1 and 2, one for each coordinate axis.
    RigidDiaphragm badDirection(domain, 1, ids({2}), 3, 0);
    RigidDiaphragm missing(domain, 9, ids({2}), 2, 0);
    RigidDiaphragm notSixDof(domain, 3, ids({2}), 2, 0);
    EXPECT_EQ(domain.getNumMPs(), 0);
    EXPECT_EQ(console.text(),
              "RigidDiaphragm::RigidDiaphragm - retained node1is in constrained node list\n"
              "RigidDiaphragm::RigidDiaphragm - the dirn of perpendicular to constrained "
              "plane3not valid\n"
              "RigidDiaphragm::RigidDiaphragm - retained Node9not in domain\n"
              "RigidDiaphragm::RigidDiaphragm - retained Node3not in 3d space with 6 dof\n");
}

TEST_F(RigidTest, TagsFromCountsNeverMeetAnExistingConstraint) {
    // The commands pass the number of constraints present; after a removal
    // that number names a constraint still in the domain.
    ConsoleRecorder console;
    for (int i = 1; i <= 4; i++)
        domain.addNode(new Node(i, 6, i, 0.0, 0.0));
    RigidRod(domain, 1, 2, domain.getNumMPs());  // tag 0
    RigidBeam(domain, 1, 3, domain.getNumMPs()); // tag 1
    // Removal hands the constraint back to the caller, who must delete it. Tag 1 stays in the
    // domain and the count drops to 1.
    delete domain.removeMP_Constraint(0);
    RigidBeam(domain, 1, 4, domain.getNumMPs()); // the count 1 is taken
    RigidDiaphragm(domain, 1, ids({2, 3}), 1, domain.getNumMPs());
    // The first beam has tag 1. The second asks for 1 and gets 2; the diaphragm asks for 2, which
    // is then taken too, and its two constraints get 3 and 4.
    EXPECT_EQ(mpTags(domain), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(console.text(), "");
}
