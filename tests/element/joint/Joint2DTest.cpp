/*
 * Checks a plane joint element made of rotational end springs and a shear panel, and the
 * constraints that tie its centre node to the outer nodes. Joint tests first put the outer nodes
 * in the domain, because constructing the joint looks them up and adds the centre node and links
 * at once. They then set trial displacements on the nodes and call update before reading forces,
 * since the springs take their strains from the nodes there. The link tests build constraints
 * directly on two nodes and inspect the matrix. Messages are compared through a recorder that must
 * exist before the call that writes them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/MP_Constraint.h"
#include "domain/MemoryChannel.h"
#include "domain/Node.h"
#include "domain/ResponseHandle.h"
#include "element/joint/Joint2D.h"
#include "element/joint/MP_Joint2D.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/ElasticPPMaterial.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

// The domain's destructor leaves what it holds to clearAll.
struct Model : Domain {
    ~Model() override { clearAll(); }
};

Node *addNode(Domain &domain, int tag, int ndf, double x, double y) {
    Node *node = new Node(tag, ndf, x, y);
    // The domain owns the node from here on; the returned pointer is only for access. EXPECT is
    // used because the ASSERT macros return without a value and so need a void function.
    EXPECT_TRUE(domain.addNode(node));
    return node;
}

void setDisp(Node &node, std::initializer_list<double> values) {
    // One value per dof in order. A shorter list would leave the remaining dofs at zero, a longer
    // one would run past the vector.
    Vector u(node.getNumDOF());
    int i = 0;
    for (double v : values)
        u(i++) = v;
    node.setTrialDisp(u);
}

// A square panel: I (-1, 0), J (0, -1), K (1, 0), L (0, 1), centre node 5.
void squarePanel(Domain &domain) {
    addNode(domain, 1, 3, -1.0, 0.0);
    addNode(domain, 2, 3, 0.0, -1.0);
    addNode(domain, 3, 3, 1.0, 0.0);
    addNode(domain, 4, 3, 0.0, 1.0);
}

class Joint2DTest : public ::testing::Test {
protected:
    Joint2DTest() : end(10, 1000.0, 0.0), panel(20, 4000.0, 0.0) {}

    Joint2D *withSprings(int tag = 1) {
        // Tag 5 must still be free, because the constructor creates the centre node under it. One
        // end material serves all four springs, so every end has the same stiffness.
        return new Joint2D(tag, 1, 2, 3, 4, 5, &end, &end, &end, &end, &panel, &domain, 0);
    }

    Model domain;
    ElasticMaterial end;
    ElasticMaterial panel;
};

TEST_F(Joint2DTest, AddsItsCentreNodeAndLinksAndTakesThemOutAgain) {
    squarePanel(domain);
    // Three constraints already there: the links take the tags 3 to 6.
    for (int tag = 0; tag < 3; tag++) {
        Matrix C(1, 1);
        C(0, 0) = 1.0;
        ID dof(1);
        ASSERT_TRUE(domain.addMP_Constraint(new MP_Constraint(tag, 1, 2, C, dof, dof)));
    }
    Joint2D *joint = withSprings();
    ASSERT_TRUE(joint->isComplete());
    ASSERT_TRUE(domain.addElement(joint));
    Node *centre = domain.getNode(5);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->getNumDOF(), 4);
    EXPECT_EQ(centre->getCoords()(0), 0.0);
    EXPECT_EQ(centre->getCoords()(1), 0.0);
    // Three constraints from the loop plus one link for each outer node.
    EXPECT_EQ(domain.getNumMPs(), 7);
    for (int tag = 3; tag <= 6; tag++) {
        MP_Constraint *link = domain.getMP_Constraint(tag);
        ASSERT_NE(link, nullptr) << tag;
        EXPECT_EQ(link->getNodeRetained(), 5);
        // Links follow the order of the outer nodes: tag 3 ties node 1, tag 6 ties node 4.
        EXPECT_EQ(link->getNodeConstrained(), tag - 2);
        // Springs at every end: the links tie the translations only.
        EXPECT_EQ(link->getConstrainedDOF().Size(), 2);
    }
    EXPECT_EQ(joint->getNumNodes(), 5);
    // Four outer nodes with 3 dofs and the centre with 4: 4 * 3 + 4 = 16. The centre's dofs are
    // therefore 12 to 15, its two rotations 14 and 15.
    EXPECT_EQ(joint->getNumDOF(), 16);

    // removeElement hands the joint back to the caller, so it is deleted here. Afterwards the
    // centre node and the four links are gone, while the outer nodes and the constraints tagged 0
    // to 2 stay.
    delete domain.removeElement(1);
    EXPECT_EQ(domain.getNode(5), nullptr);
    EXPECT_EQ(domain.getNumMPs(), 3);
    EXPECT_NE(domain.getNode(1), nullptr);
}

// The centre node's tag belongs to a node of the user's: the joint cannot
// hang on it, and deleting the joint leaves that node alone.
TEST_F(Joint2DTest, NeverTakesOutANodeItDidNotMake) {
    squarePanel(domain);
    Node *users = addNode(domain, 5, 4, 7.0, 7.0);
    ConsoleRecorder console;
    Joint2D *joint = withSprings();
    EXPECT_FALSE(joint->isComplete());
    EXPECT_NE(console.text().find("Joint2D::Joint2D - unable to add internal nodeto domain\n"),
              std::string::npos);
    // The joint was never added to the domain, so the test still owns it.
    delete joint;
    EXPECT_EQ(domain.getNode(5), users);
    EXPECT_EQ(domain.getNumMPs(), 0);
}

TEST_F(Joint2DTest, GeometryThatIsNoParallelogramIsRefused) {
    addNode(domain, 1, 3, -1.0, 0.0);
    addNode(domain, 2, 3, 0.0, -1.0);
    addNode(domain, 3, 3, 1.0, 0.0);
    addNode(domain, 4, 3, 0.0, 1.5);
    ConsoleRecorder console;
    std::unique_ptr<Joint2D> joint(withSprings());
    EXPECT_FALSE(joint->isComplete());
    EXPECT_EQ(console.text(),
              "WARNING Joint2D::(): can not construct a paralelogram over external nodes\n");
    EXPECT_EQ(domain.getNode(5), nullptr);

    // Drops the parallelogram message so that the next text starts with what the second joint
    // reports.
    console.clear();
    std::unique_ptr<Joint2D> missing(
        new Joint2D(2, 1, 2, 3, 9, 6, nullptr, nullptr, nullptr, nullptr, &panel, &domain, 0));
    EXPECT_FALSE(missing->isComplete());
    // rfind with position 0 can match only at the very start, so this is a prefix check and
    // whatever follows the first message is ignored.
    EXPECT_EQ(console.text().rfind("WARNING Joint2D::setDomain(): Nd4: 9does not exist in model "
                                   "for element \n",
                                   0),
              0u);
}

// Rotation of I theta1, centre rotations c2, c3: spring 1 strains theta1 -
// c3, the panel c3 - c2; with k = 1000 and 4000 the stiffness rows are the
// springs' and the forces balance at the centre.
TEST_F(Joint2DTest, SpringsConnectTheRotations) {
    squarePanel(domain);
    Joint2D *joint = withSprings();
    ASSERT_TRUE(domain.addElement(joint));
    // Spring 1 turns by 0.125 - 0.025 = 0.1 and carries 1000 * 0.1 = 100. Spring 3 sees 0.025 -
    // 0.025 = 0, and the panel 0.025 - 0, which gives 4000 * 0.025 = 100.
    setDisp(*domain.getNode(1), {0.0, 0.0, 0.125});
    setDisp(*domain.getNode(3), {0.0, 0.0, 0.025});
    setDisp(*domain.getNode(5), {0.0, 0.0, 0.0, 0.025});
    ASSERT_EQ(joint->update(), 0);
    // A reference to storage that getMass overwrites below, so every stiffness check has to come
    // before that call.
    const Matrix &K = joint->getTangentStiff();
    EXPECT_EQ(K(2, 2), 1000.0);
    EXPECT_EQ(K(2, 15), -1000.0);
    // Each centre rotation collects two opposite end springs and the panel; only the panel couples
    // the two rotations, hence the -4000 off the diagonal.
    EXPECT_EQ(K(14, 14), 1000.0 + 1000.0 + 4000.0);
    EXPECT_EQ(K(15, 15), 1000.0 + 1000.0 + 4000.0);
    EXPECT_EQ(K(14, 15), -4000.0);
    const Vector &P = joint->getResistingForce();
    EXPECT_NEAR(P(2), 100.0, 1e-12);
    EXPECT_NEAR(P(8), 0.0, 1e-12);
    EXPECT_NEAR(P(15), 100.0 - 100.0, 1e-12); // panel 4000 * 0.025 less spring 1
    // The panel acts on dof 14 with the opposite sign, and springs 2 and 4 add nothing because
    // neither they nor this rotation have moved.
    EXPECT_NEAR(P(14), -100.0, 1e-12);

    // The shared matrix is the mass too: zeroed.
    const Matrix &M = joint->getMass();
    EXPECT_EQ(&M, &K);
    EXPECT_EQ(M(2, 2), 0.0);

    Information info;
    std::unique_ptr<ResponseHandle> moments(
        joint->setResponse(std::array<const char *, 1>{"moments"}.data(), 1, info));
    ASSERT_NE(moments, nullptr);
    moments->getResponse();
    const Vector &m = moments->getInformation().getData();
    // Entries 0 to 3 belong to the end springs and entry 4 to the panel.
    EXPECT_NEAR(m(0), 100.0, 1e-12);
    EXPECT_NEAR(m(4), 100.0, 1e-12);
    std::unique_ptr<ResponseHandle> size(
        joint->setResponse(std::array<const char *, 1>{"jointSize"}.data(), 1, info));
    size->getResponse();
    EXPECT_DOUBLE_EQ(size->getInformation().getData()(0), 2.0);
}

// Only the panel: every end rigid, the links tie the rotations too, and the
// stiffness has only the panel's terms.
TEST_F(Joint2DTest, ShortFormMakesEveryEndRigid) {
    squarePanel(domain);
    Joint2D *joint =
        new Joint2D(1, 1, 2, 3, 4, 5, nullptr, nullptr, nullptr, nullptr, &panel, &domain, 0);
    ASSERT_TRUE(domain.addElement(joint));
    for (int tag = 0; tag < 4; tag++)
        EXPECT_EQ(domain.getMP_Constraint(tag)->getConstrainedDOF().Size(), 3);
    setDisp(*domain.getNode(5), {0.0, 0.0, 0.0, 0.01});
    joint->update();
    const Matrix &K = joint->getTangentStiff();
    // Without end springs no outer rotation enters the stiffness, so only the 2 by 2 block of dofs
    // 14 and 15 may be filled.
    for (int i = 0; i < 16; i++)
        for (int j = 0; j < 16; j++)
            if (i < 14 || j < 14) {
                EXPECT_EQ(K(i, j), 0.0);
            }
    EXPECT_EQ(K(14, 14), 4000.0);
    EXPECT_EQ(K(15, 14), -4000.0);
}

TEST_F(Joint2DTest, PlasticRotationOfASpringWithoutInitialStiffnessIsZero) {
    squarePanel(domain);
    // Zero stiffness makes an elastic part computed as moment over stiffness 0 / 0. A NaN would
    // fail the exact comparison with 0 below.
    ElasticMaterial slack(30, 0.0, 0.0);
    // Yields at a strain of 0.001, which caps the moment at 1000 * 0.001 = 1 however far the
    // spring turns.
    ElasticPPMaterial yielding(31, 1000.0, 0.001, -0.001, 0.0);
    Joint2D *joint =
        new Joint2D(1, 1, 2, 3, 4, 5, &slack, nullptr, &yielding, nullptr, &panel, &domain, 0);
    ASSERT_TRUE(domain.addElement(joint));
    setDisp(*domain.getNode(3), {0.0, 0.0, 0.004});
    joint->update();
    Information info;
    std::unique_ptr<ResponseHandle> plastic(
        joint->setResponse(std::array<const char *, 1>{"plasticRotation"}.data(), 1, info));
    plastic->getResponse();
    const Vector &r = plastic->getInformation().getData();
    EXPECT_EQ(r(0), 0.0);
    // 0.004 less the elastic 1 / 1000.
    EXPECT_NEAR(r(2), 0.003, 1e-12);
}

// Receiving a spring needs an empty material of the right class to fill. Only class tag 1 is known
// here; any other gives null.
class SpringBroker : public FEM_ObjectBroker {
public:
    UniaxialMaterial *getNewUniaxialMaterial(int classTag) override {
        return classTag == 1 ? new ElasticMaterial() : nullptr;
    }
};

TEST_F(Joint2DTest, SendsItsSpringsAndTags) {
    squarePanel(domain);
    Joint2D *joint =
        new Joint2D(7, 1, 2, 3, 4, 5, &end, nullptr, nullptr, nullptr, &panel, &domain, 0);
    ASSERT_TRUE(domain.addElement(joint));
    MemoryChannel channel;
    joint->setDbTag(channel.newDbTag());
    ASSERT_EQ(joint->sendSelf(1, channel), 0);
    Joint2D blank;
    // The receiver must carry the sender's database tag, since that is how the channel finds the
    // stored data.
    blank.setDbTag(joint->getDbTag());
    SpringBroker broker;
    ASSERT_EQ(blank.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(blank.getTag(), 7);
    EXPECT_EQ(blank.getNodeTags()(4), 5);
    // What was received holds node tags; the nodes themselves come from the domain, which already
    // has centre node 5 from the first joint.
    blank.setDomain(&domain);
    setDisp(*domain.getNode(1), {0.0, 0.0, 0.01});
    ASSERT_EQ(blank.update(), 0);
    // Spring 1 arrived with its stiffness: 1000 * 0.01 = 10. End 2 was sent without a spring, so
    // its rotation has no stiffness.
    EXPECT_NEAR(blank.getResistingForce()(2), 10.0, 1e-12);
    EXPECT_EQ(blank.getTangentStiff()(5, 5), 0.0);
    // Detaches the copy before it is destroyed, as the domain still holds the first joint on the
    // same nodes.
    blank.setDomain(nullptr);
}

TEST(MP_Joint2D, LinkMatrixTurnsWithTheMainRotation) {
    Model domain;
    addNode(domain, 1, 4, 0.0, 0.0);
    addNode(domain, 2, 3, 2.0, 1.0);
    // dX = 2, dY = 1.
    MP_Joint2D free(&domain, 1, 1, 2, 3, 0, 0);
    ASSERT_TRUE(free.isBuilt());
    const Matrix &C = free.getConstraint();
    ASSERT_EQ(C.noRows(), 2);
    ASSERT_EQ(C.noCols(), 3);
    // The rows read ux = cx - dY * r and uy = cy + dX * r, with r the main rotation in the last
    // column.
    EXPECT_EQ(C(0, 0), 1.0);
    EXPECT_EQ(C(0, 2), -1.0);
    EXPECT_EQ(C(1, 1), 1.0);
    EXPECT_EQ(C(1, 2), 2.0);
    EXPECT_EQ(free.getRetainedDOFs()(2), 3);
    EXPECT_FALSE(free.isTimeVarying());
    EXPECT_EQ(free.applyConstraint(1.0), 0);
    EXPECT_EQ(free.getConstraint()(1, 2), 2.0);

    // A rigid end ties the rotation to the other centre rotation.
    MP_Joint2D fixed(&domain, 2, 1, 2, 2, 1, 0);
    const Matrix &F = fixed.getConstraint();
    ASSERT_EQ(F.noRows(), 3);
    EXPECT_EQ(F(0, 2), -1.0);
    EXPECT_EQ(F(1, 2), 2.0);
    // The main rotation is dof 2 here, so the extra row takes the outer node's rotation from dof 3
    // and leaves column 2 at zero.
    EXPECT_EQ(F(2, 3), 1.0);
    EXPECT_EQ(F(2, 2), 0.0);
}

TEST(MP_Joint2D, SecondLargeDisplacementFormKeepsTheLinkLength) {
    Model domain;
    addNode(domain, 1, 4, 0.0, 0.0);
    Node *outer = addNode(domain, 2, 3, 3.0, 4.0);
    MP_Joint2D link(&domain, 1, 1, 2, 2, 0, 2);
    EXPECT_TRUE(link.isTimeVarying());
    // Moves the outer node from (3, 4) to (6, 8), doubling the link length from 5 to 10 without
    // changing its direction.
    setDisp(*outer, {3.0, 4.0, 0.1});
    // Called for its side effect: it rewrites the outer node's trial displacement, pulling the
    // node back along the link to length 5. The rotation is left as set.
    link.getConstraint();
    const Vector &u = outer->getTrialDisp();
    double x = 3.0 + u(0), y = 4.0 + u(1);
    EXPECT_NEAR(std::sqrt(x * x + y * y), 5.0, 1e-12);
    EXPECT_NEAR(x / y, 0.75, 1e-12);
    EXPECT_EQ(u(2), 0.1);
}

TEST(MP_Joint2D, ConstraintsThatCannotBeBuiltSaySo) {
    Model domain;
    addNode(domain, 1, 4, 0.0, 0.0);
    addNode(domain, 2, 3, 0.0, 0.0);
    ConsoleRecorder console;
    MP_Joint2D coincident(&domain, 1, 1, 2, 2, 0, 0);
    EXPECT_EQ(console.text(), "MP_Joint2D::MP_Joint2D - The constraint length is zero\n");
    EXPECT_EQ(coincident.getConstraint()(0, 2), 0.0);

    console.clear();
    MP_Joint2D missing(&domain, 2, 1, 9, 2, 0, 0);
    EXPECT_FALSE(missing.isBuilt());
    EXPECT_EQ(console.text(),
              "MP_Joint2D::MP_Joint2D: nodeConstrained: 9does not exist in model\n");
    console.clear();
    // The two getters must run in this order, because the expected text joins their messages. Both
    // return empty objects when nothing was built.
    EXPECT_EQ(missing.getConstrainedDOF().Size(), 0);
    EXPECT_EQ(missing.getConstraint().noRows(), 0);
    EXPECT_EQ(console.text(), "MP_Joint2D::getConstrainedDOF - no ID was set, was recvSelf() ever "
                              "called? or subclass incorrect?\n"
                              "MP_Joint2D::getConstraint - no Matrix was set\n");
    // Main dof 1 is refused; the links that do get built use 2 or 3.
    MP_Joint2D wrongMain(&domain, 3, 1, 2, 1, 0, 0);
    EXPECT_FALSE(wrongMain.isBuilt());
}

TEST(MP_Joint2D, TravelsThroughTheBroker) {
    Model domain;
    addNode(domain, 1, 4, 0.0, 0.0);
    addNode(domain, 2, 3, 2.0, 1.0);
    MP_Joint2D link(&domain, 4, 1, 2, 3, 1, 1);
    MemoryChannel channel;
    link.setDbTag(channel.newDbTag());
    ASSERT_EQ(link.sendSelf(1, channel), 0);
    MP_Joint2D blank;
    blank.setDbTag(link.getDbTag());
    SpringBroker broker;
    ASSERT_EQ(blank.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(blank.getTag(), 4);
    EXPECT_TRUE(blank.isTimeVarying());
    // The blank link has no domain, so this offset dX = 2 came through the channel. It sits in
    // column 3 because the main rotation is dof 3.
    EXPECT_EQ(blank.getConstraint()(1, 3), 2.0);
    EXPECT_EQ(blank.getConstrainedDOF().Size(), 3);
}

} // namespace
