#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TrussTestSupport.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/MemoryChannel.h"
#include "domain/Node.h"
#include "element/truss/Truss.h"
#include "element/truss/fTruss.h"
#include "material/uniaxial/ElasticMaterial.h"

namespace {

fTruss *addFTruss(Domain &domain, int tag, int nd1, int nd2, double A, double E, double rho = 0.0) {
    fTruss *bar = new fTruss(tag, nd1, nd2, A, E, rho);
    EXPECT_TRUE(domain.addElement(bar));
    return bar;
}

} // namespace

// The routine-driven bar must be the ordinary bar: on the symmetric two-bar
// truss (bars 5 long, EA/L = 40) both give the same stiffness, and the same
// resisting forces at the hand displacement (0, -10 / 51.2).
TEST(fTruss, MatchesTheTrussOnTheTwoBarTruss) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    addNode(domain, 2, 2, 6.0, 0.0);
    Node *free = addNode(domain, 3, 2, 3.0, 4.0);
    ElasticMaterial material(1, 100.0, 0.0);
    Truss *truss = new Truss(1, 2, 1, 3, material, 2.0);
    ASSERT_TRUE(domain.addElement(truss));
    fTruss *bar = addFTruss(domain, 2, 1, 3, 2.0, 100.0);
    ASSERT_EQ(bar->getNumDOF(), 4);

    Matrix Kt(truss->getTangentStiff());
    const Matrix &Kf = bar->getTangentStiff();
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR(Kf(i, j), Kt(i, j), 1e-12) << i << " " << j;

    setDisp(*free, {0.0, -0.1953125});
    truss->update();
    bar->update();
    Vector Pt(truss->getResistingForce());
    const Vector &Pf = bar->getResistingForce();
    EXPECT_NEAR(Pf(2), -3.75, 1e-12);
    EXPECT_NEAR(Pf(3), -5.0, 1e-12);
    for (int i = 0; i < 4; i++)
        EXPECT_NEAR(Pf(i), Pt(i), 1e-12) << i;
}

TEST(fTruss, InitialStiffnessIsTheFirstTangent) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    Node *j = addNode(domain, 2, 2, 3.0, 4.0);
    fTruss *bar = addFTruss(domain, 1, 1, 2, 2.0, 100.0);
    Matrix first(bar->getInitialStiff());
    setDisp(*j, {1.0, 1.0});
    EXPECT_NEAR(bar->getInitialStiff()(2, 3), first(2, 3), 0.0);
    EXPECT_NEAR(first(2, 3), 40.0 * 0.48, 1e-12);
}

// rho A L / 2 = 0.5 * 2 * 5 / 2 = 2.5 on each translation: the inertia of
// an acceleration a is 2.5 a, in the forces with inertia only; a ground
// acceleration enters as the element's load, which the resisting force
// subtracts.
TEST(fTruss, LumpedMassInertiaAndLoads) {
    Model domain;
    Node *i = addNode(domain, 1, 2, 0.0, 0.0);
    Node *j = addNode(domain, 2, 2, 3.0, 4.0);
    fTruss *bar = addFTruss(domain, 1, 1, 2, 2.0, 100.0, 0.5);
    const Matrix &M = bar->getMass();
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            EXPECT_EQ(M(r, c), r == c ? 2.5 : 0.0);
    // The bar has no damping.
    const Matrix &C = bar->getDamp();
    for (int r = 0; r < 4; r++)
        EXPECT_EQ(C(r, r), 0.0);

    Vector a(2);
    a(0) = 2.0;
    j->setTrialAccel(a);
    EXPECT_NEAR(bar->getResistingForceIncInertia()(2), 5.0, 1e-12);
    EXPECT_EQ(bar->getResistingForce()(2), 0.0);

    for (Node *node : {i, j}) {
        node->setNumColR(1);
        node->setR(0, 0, 1.0);
    }
    Vector ground(1);
    ground(0) = 2.0;
    EXPECT_EQ(bar->addInertiaLoadToUnbalance(ground), 0);
    EXPECT_NEAR(bar->getResistingForce()(0), 5.0, 1e-12);
    EXPECT_NEAR(bar->getResistingForce()(2), 5.0, 1e-12);
    bar->zeroLoad();
    EXPECT_EQ(bar->getResistingForce()(0), 0.0);
}

TEST(fTruss, WithoutUsableNodesItAnswersEmptyResults) {
    fTruss alone(1, 1, 2, 2.0, 100.0, 0.0);
    EXPECT_EQ(alone.getNumDOF(), 0);
    EXPECT_EQ(alone.getNumNodes(), 2);
    EXPECT_EQ(alone.getTangentStiff().noRows(), 1);
    EXPECT_EQ(alone.getTangentStiff()(0, 0), 0.0);
    EXPECT_EQ(alone.getResistingForce().Size(), 1);

    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    addNode(domain, 2, 3, 1.0, 0.0);
    ConsoleRecorder console;
    // The Domain refuses a bar on nodes of differing dofs; given the Domain
    // by hand, it stays unattached.
    auto mixed = std::make_unique<fTruss>(1, 1, 2, 2.0, 100.0, 0.0);
    EXPECT_FALSE(domain.addElement(mixed.get()));
    mixed->setDomain(&domain);
    EXPECT_FALSE(mixed->isAttached());
    EXPECT_NE(console.text().find("WARNING fElement::setDomain(Domain *theDomain) - node: 2 does "
                                  "not have correct #DOF "),
              std::string::npos);
    EXPECT_EQ(mixed->getTangentStiff().noRows(), 1);

    console.clear();
    EXPECT_EQ(mixed->addLoad(nullptr, 1.0), -1);
    EXPECT_EQ(console.text(), "fElement::addLoad - load type unknown for truss with tag: 1\n");
    MemoryChannel channel;
    EXPECT_EQ(mixed->sendSelf(0, channel), -1);
}

// The element report of the routine: the element's Print stream and
// standard output both get it.
TEST(fTruss, PrintsTheRoutinesReport) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    Node *j = addNode(domain, 2, 2, 3.0, 4.0);
    fTruss *bar = addFTruss(domain, 9, 1, 2, 2.0, 100.0);
    setDisp(*j, {0.03, 0.04});
    RecordingStream s;
    testing::internal::CaptureStdout();
    bar->Print(s);
    std::string out = testing::internal::GetCapturedStdout();
    const std::string report = "  Element:    9 type: elmt02   iNode:     1 jNode:     2\n"
                               "                Area: 2.000e+00 Youngs Modulus: 1.000e+02 Rho: "
                               "0.000e+00\n"
                               "                strain:  1.00000e-02     axial force:  "
                               "2.00000e+00\n";
    EXPECT_EQ(s.text, "fElement::Print() - can only print to cerr at present\n" + report);
    EXPECT_EQ(out, report);
}

namespace {

// An element of the routine library over many nodes, for the limits of the
// shared arrays.
class ManyNodeElement : public fElement {
public:
    explicit ManyNodeElement(int numNodes) : fElement(1, 0, 2, 3, numNodes, 2, 2, 0, 0) {
        for (int i = 0; i < numNodes; i++)
            externalNodeTags(i) = i + 1;
    }
};

} // namespace

// 32 nodes of 2 dofs fill the routines' 64 element dofs; 33 would overrun
// them and are refused.
TEST(fElement, MoreDofsThanTheSharedArraysHoldAreRefused) {
    Model domain;
    for (int i = 1; i <= 33; i++)
        addNode(domain, i, 2, i, 0.0);
    ManyNodeElement fits(32);
    fits.setDomain(&domain);
    EXPECT_TRUE(fits.isAttached());
    EXPECT_EQ(fits.getNumDOF(), 64);

    ConsoleRecorder console;
    ManyNodeElement tooMany(33);
    tooMany.setDomain(&domain);
    EXPECT_FALSE(tooMany.isAttached());
    EXPECT_EQ(tooMany.getNumDOF(), 0);
    EXPECT_EQ(console.text(), "WARNING fElement::setDomain(Domain *theDomain) - element 1 has 66 "
                              "dofs and 66 coordinates; the element routines hold at most 64 and "
                              "65\n");
    EXPECT_EQ(tooMany.getTangentStiff().noRows(), 1);
}
