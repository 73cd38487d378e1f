#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "domain/ResponseHandle.h"
#include "element/joint/BeamColumnJoint.h"
#include "element/joint/BeamColumnJoint2D.h"
#include "material/uniaxial/ElasticMaterial.h"

namespace {

struct Model : Domain {
    ~Model() override { clearAll(); }
};

void setDisp(Node &node, std::initializer_list<double> values) {
    Vector u(node.getNumDOF());
    int i = 0;
    for (double v : values)
        u(i++) = v;
    node.setTrialDisp(u);
}

// A stress that does not follow the strain at all: nothing can bring the
// joint's internal forces into balance.
class StuckMaterial : public UniaxialMaterial {
public:
    StuckMaterial() : UniaxialMaterial(99, 9999) {}
    int setTrialStrain(double strain, double = 0.0) override {
        trial = strain;
        return 0;
    }
    double getStrain() override { return trial; }
    double getStress() override { return 1.0; }
    double getTangent() override { return 0.0; }
    double getInitialTangent() override { return 0.0; }
    int commitState() override { return 0; }
    int revertToLastCommit() override { return 0; }
    int revertToStart() override { return 0; }
    using UniaxialMaterial::getCopy;
    UniaxialMaterial *getCopy() override { return new StuckMaterial(); }
    int sendSelf(int, ObjectChannel &) override { return -1; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return -1; }
    void Print(MessageStream &, int = 0) override {}

private:
    double trial = 0.0;
};

// A plane joint of width a and height b around the origin: node 1 below,
// 2 right, 3 above, 4 left; every component elastic with stiffness k.
class PlaneJoint : public ::testing::Test {
protected:
    void build(double a, double b, double k = 1.0) {
        const double at[4][2] = {{0, -b / 2}, {a / 2, 0}, {0, b / 2}, {-a / 2, 0}};
        for (int n = 0; n < 4; n++) {
            nodes[n] = new Node(n + 1, 3, at[n][0], at[n][1]);
            ASSERT_TRUE(domain.addNode(nodes[n]));
        }
        ElasticMaterial spring(1, k, 0.0);
        UniaxialMaterial *materials[13];
        for (UniaxialMaterial *&m : materials)
            m = &spring;
        joint = new BeamColumnJoint2D(1, 1, 2, 3, 4, materials);
        ASSERT_TRUE(domain.addElement(joint));
        ASSERT_TRUE(joint->isReady());
    }

    Model domain;
    Node *nodes[4] = {};
    BeamColumnJoint2D *joint = nullptr;
    ConsoleRecorder console;
};

// A translation or a small rigid rotation of the whole joint deforms no
// component once the internal dofs follow: no force, and no warning.
TEST_F(PlaneJoint, RigidMotionsGiveNoForce) {
    build(0.6, 0.8, 250.0);
    for (Node *node : nodes)
        setDisp(*node, {0.3, -0.2, 0.0});
    ASSERT_EQ(joint->update(), 0);
    for (int i = 0; i < 12; i++)
        EXPECT_NEAR(joint->getResistingForce()(i), 0.0, 1e-10) << i;

    // u = -theta y, v = theta x, rotation theta at every node.
    const double theta = 0.01;
    for (Node *node : nodes) {
        const Vector &x = node->getCoords();
        setDisp(*node, {-theta * x(1), theta * x(0), theta});
    }
    ASSERT_EQ(joint->update(), 0);
    for (int i = 0; i < 12; i++)
        EXPECT_NEAR(joint->getResistingForce()(i), 0.0, 1e-10) << i;
    EXPECT_EQ(console.text(), "");
}

// a = b = 1, every k = 1, node 3 lifted by delta: the internal dofs settle
// at i1 = i3 = 0, i2 = i4 = delta / 3 (the panel unstrained), so components
// 7 and 8 stretch by 2 delta / 3 and node 3 carries 4 delta / 3, node 1
// -2 delta / 3 and nodes 2 and 4 -delta / 3 each.
TEST_F(PlaneJoint, LiftingOneNodeGivesTheHandForces) {
    build(1.0, 1.0);
    const double delta = 0.3;
    setDisp(*nodes[2], {0.0, delta, 0.0});
    ASSERT_EQ(joint->update(), 0);
    const Vector &R = joint->getResistingForce();
    EXPECT_NEAR(R(7), 4.0 * delta / 3.0, 1e-12);
    EXPECT_NEAR(R(1), -2.0 * delta / 3.0, 1e-12);
    EXPECT_NEAR(R(4), -delta / 3.0, 1e-12);
    EXPECT_NEAR(R(10), -delta / 3.0, 1e-12);
    EXPECT_NEAR(R(8), 0.0, 1e-12);
    EXPECT_NEAR(joint->getTangentStiff()(7, 7), 4.0 / 3.0, 1e-12);
    // The condensed stiffness reproduces the forces of this linear joint.
    Vector u(12);
    u(7) = delta;
    Vector Ku(12);
    Ku.addMatrixVector(0.0, joint->getTangentStiff(), u, 1.0);
    for (int i = 0; i < 12; i++)
        EXPECT_NEAR(Ku(i), R(i), 1e-12) << i;

    Information info;
    std::unique_ptr<ResponseHandle> internal(
        joint->setResponse(std::array<const char *, 1>{"internalDisplacement"}.data(), 1, info));
    internal->getResponse();
    const Vector &q = internal->getInformation().getData();
    EXPECT_NEAR(q(0), 0.0, 1e-12);
    EXPECT_NEAR(q(1), delta / 3.0, 1e-12);
    EXPECT_NEAR(q(3), delta / 3.0, 1e-12);

    std::unique_ptr<ResponseHandle> panel(
        joint->setResponse(std::array<const char *, 2>{"shearPanel", "stress"}.data(), 2, info));
    ASSERT_NE(panel, nullptr);
    panel->getResponse();
    EXPECT_NEAR(panel->getInformation().getData()(0), 0.0, 1e-12);
    EXPECT_EQ(console.text(), "");
}

TEST_F(PlaneJoint, StartsUndeformedAndHasNoMass) {
    build(1.0, 2.0, 10.0);
    Information info;
    std::unique_ptr<ResponseHandle> defo(
        joint->setResponse(std::array<const char *, 1>{"deformation"}.data(), 1, info));
    defo->getResponse();
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(defo->getInformation().getData()(i), 0.0);
    const Matrix &M = joint->getMass();
    for (int i = 0; i < 12; i++)
        EXPECT_EQ(M(i, i), 0.0);
    ASSERT_EQ(joint->update(), 0);
    EXPECT_EQ(joint->getResistingForce().Norm(), 0.0);
}

TEST(BeamColumnJoint, NoWidthOrHeightIsRefused) {
    Model domain;
    const double at[4][2] = {{0, -1}, {1, 0}, {0, 1}, {1, 0}};
    for (int n = 0; n < 4; n++)
        ASSERT_TRUE(domain.addNode(new Node(n + 1, 3, at[n][0], at[n][1])));
    ElasticMaterial spring(1, 1.0, 0.0);
    UniaxialMaterial *materials[13];
    for (UniaxialMaterial *&m : materials)
        m = &spring;
    ConsoleRecorder console;
    BeamColumnJoint2D *joint = new BeamColumnJoint2D(1, 1, 2, 3, 4, materials);
    ASSERT_TRUE(domain.addElement(joint));
    EXPECT_FALSE(joint->isReady());
    // The Domain updates what it is given: the update already fails.
    EXPECT_EQ(console.text(), "ERROR : BeamColumnJoint::setDomain -- length or width not "
                              "correct, division by zero occurs\n"
                              "WARNING : BeamColumnJoint::update() - element 1 has no joint "
                              "geometry\n");
    EXPECT_EQ(joint->update(), -1);
}

TEST(BeamColumnJoint, InternalIterationThatCannotConvergeFailsTheUpdate) {
    Model domain;
    const double at[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int n = 0; n < 4; n++)
        ASSERT_TRUE(domain.addNode(new Node(n + 1, 3, at[n][0], at[n][1])));
    StuckMaterial stuck;
    UniaxialMaterial *materials[13];
    for (UniaxialMaterial *&m : materials)
        m = &stuck;
    BeamColumnJoint2D *joint = new BeamColumnJoint2D(1, 1, 2, 3, 4, materials);
    ASSERT_TRUE(domain.addElement(joint));
    ConsoleRecorder console;
    EXPECT_EQ(joint->update(), -1);
    EXPECT_NE(console.text().find("the internal state determination did not converge"),
              std::string::npos);
}

// The space joint placed in the y-z plane: local u along y (node 4 to 2),
// v along z (node 1 to 3), rotation about x. Lifting node 3 along z gives
// the plane joint's hand forces along z.
TEST(BeamColumnJoint, SpaceJointFollowsItsPlane) {
    Model domain;
    const double at[4][3] = {{0, 0, -0.5}, {0, 0.5, 0}, {0, 0, 0.5}, {0, -0.5, 0}};
    Node *nodes[4];
    for (int n = 0; n < 4; n++) {
        nodes[n] = new Node(n + 1, 6, at[n][0], at[n][1], at[n][2]);
        ASSERT_TRUE(domain.addNode(nodes[n]));
    }
    ElasticMaterial spring(1, 1.0, 0.0);
    UniaxialMaterial *materials[13];
    for (UniaxialMaterial *&m : materials)
        m = &spring;
    BeamColumnJoint *joint = new BeamColumnJoint(1, 1, 2, 3, 4, materials);
    ASSERT_TRUE(domain.addElement(joint));
    ASSERT_TRUE(joint->isReady());
    EXPECT_EQ(joint->getNumDOF(), 24);
    setDisp(*nodes[2], {0, 0, 0.3, 0, 0, 0});
    ASSERT_EQ(joint->update(), 0);
    const Vector &R = joint->getResistingForce();
    EXPECT_NEAR(R(6 * 2 + 2), 0.4, 1e-12);
    EXPECT_NEAR(R(6 * 0 + 2), -0.2, 1e-12);
    EXPECT_NEAR(R(6 * 1 + 2), -0.1, 1e-12);
    EXPECT_NEAR(R(6 * 3 + 2), -0.1, 1e-12);
    for (int n = 0; n < 4; n++) {
        EXPECT_NEAR(R(6 * n), 0.0, 1e-12);
        EXPECT_NEAR(R(6 * n + 1), 0.0, 1e-12);
    }
    // A rotation about the plane's normal (x) at every node, with the
    // matching rigid translations, deforms nothing.
    const double theta = 0.02;
    for (Node *node : nodes) {
        const Vector &x = node->getCoords();
        setDisp(*node, {0, -theta * x(2), theta * x(1), theta, 0, 0});
    }
    ASSERT_EQ(joint->update(), 0);
    EXPECT_NEAR(joint->getResistingForce().Norm(), 0.0, 1e-10);
}

} // namespace
