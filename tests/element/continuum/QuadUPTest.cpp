// The u-p quad on the unit square, where every matrix entry has a closed
// form: bilinear shape functions Na, integrals of Na Nb (1/9 on the
// diagonal, summing to 1), of dNa/dx Nb and of grad Na . grad Nb.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/MemoryChannel.h"
#include "domain/Node.h"
#include "domain/ResponseHandle.h"
#include "element/continuum/FourNodeQuadUP.h"
#include "material/continuum/ElasticIsotropicMaterial.h"
#include "material/continuum/ElasticIsotropicPlaneStrain2D.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

const double K = 2.2e6, kx = 1e-4, ky = 2e-4, rhoF = 1.0, rhoS = 1.8, g = 9.81;

struct UnitSquare {
    Domain domain;
    ElasticIsotropicMaterial soil{1, 1000.0, 0.3, rhoS};
    FourNodeQuadUP *element = nullptr;
    // An element on nodes it cannot use is refused by the Domain and kept
    // here.
    std::unique_ptr<FourNodeQuadUP> refused;

    explicit UnitSquare(int ndf = 3, double thickness = 1.0, double b2 = 0.0,
                        double pressure = 0.0) {
        const double xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int a = 0; a < 4; a++)
            domain.addNode(new Node(a + 1, ndf, xy[a][0], xy[a][1]));
        element = new FourNodeQuadUP(1, 1, 2, 3, 4, soil, "PlaneStrain", thickness, K, rhoF, kx, ky,
                                     0.0, b2, pressure);
        EXPECT_TRUE(element->isComplete());
        if (!domain.addElement(element))
            refused.reset(element);
    }
    ~UnitSquare() { domain.clearAll(); }
};

int p(int a) {
    return 3 * a + 2;
}

TEST(FourNodeQuadUP, CompressibilityIsANegativeConsistentMassOfThePressures) {
    UnitSquare square;
    const Matrix &M = square.element->getMass();
    double sum = 0.0;
    for (int a = 0; a < 4; a++) {
        EXPECT_NEAR(M(p(a), p(a)), -1.0 / (9.0 * K), 1e-22);
        for (int b = 0; b < 4; b++)
            sum += M(p(a), p(b));
    }
    EXPECT_NEAR(sum, -1.0 / K, 1e-20);
    // The solid part is the consistent mass of the point materials' density:
    // rho / 9 on the diagonal, rho in total per direction.
    EXPECT_NEAR(M(0, 0), rhoS / 9.0, 1e-14);
    double solid = 0.0;
    for (int a = 0; a < 4; a++)
        for (int b = 0; b < 4; b++)
            solid += M(3 * a + 1, 3 * b + 1);
    EXPECT_NEAR(solid, rhoS, 1e-13);
}

TEST(FourNodeQuadUP, CouplingAndPermeabilityAreInTheDampingOnly) {
    UnitSquare square;
    Matrix K0(square.element->getTangentStiff());
    for (int a = 0; a < 4; a++)
        for (int j = 0; j < 12; j++) {
            EXPECT_EQ(K0(p(a), j), 0.0);
            EXPECT_EQ(K0(j, p(a)), 0.0);
        }
    EXPECT_GT(K0(0, 0), 0.0);
    const Matrix &C = square.element->getDamp();
    // Row sums of the coupling: minus the integral of dN1/dx = -(1 - y),
    // i.e. +1/2, and of dN1/dy likewise; placed symmetrically.
    double cx = 0.0, cy = 0.0;
    for (int b = 0; b < 4; b++) {
        cx += C(0, p(b));
        cy += C(1, p(b));
        EXPECT_EQ(C(p(b), 0), C(0, p(b)));
    }
    EXPECT_NEAR(cx, 0.5, 1e-14);
    EXPECT_NEAR(cy, 0.5, 1e-14);
    // Permeability: -(kx + ky) / 3 on the diagonal; a uniform pressure
    // makes no flow, so every row sums to zero.
    EXPECT_NEAR(C(p(0), p(0)), -(kx + ky) / 3.0, 1e-18);
    for (int a = 0; a < 4; a++) {
        double row = 0.0;
        for (int b = 0; b < 4; b++)
            row += C(p(a), p(b));
        EXPECT_NEAR(row, 0.0, 1e-18);
    }
    // No Rayleigh factors: the solid block is undamped.
    EXPECT_EQ(C(0, 0), 0.0);
    // Mass-proportional damping reaches the solid block only.
    square.element->setRayleighDampingFactors(0.5, 0.0, 0.0, 0.0);
    const Matrix &D = square.element->getDamp();
    EXPECT_NEAR(D(0, 0), 0.5 * rhoS / 9.0, 1e-14);
    EXPECT_NEAR(D(p(0), p(0)), -(kx + ky) / 3.0, 1e-18);
}

TEST(FourNodeQuadUP, BodyForceOfSolidAndFluid) {
    UnitSquare square(3, 1.0, -g);
    ASSERT_EQ(square.element->update(), 0);
    const Vector &P = square.element->getResistingForce();
    for (int a = 0; a < 4; a++) {
        EXPECT_NEAR(P(3 * a), 0.0, 1e-14);
        EXPECT_NEAR(P(3 * a + 1), rhoS * g / 4.0, 1e-12);
    }
    EXPECT_NEAR(P(p(0)), ky * rhoF * g / 2.0, 1e-15);
    EXPECT_NEAR(P(p(1)), ky * rhoF * g / 2.0, 1e-15);
    EXPECT_NEAR(P(p(2)), -ky * rhoF * g / 2.0, 1e-15);
    EXPECT_NEAR(P(p(3)), -ky * rhoF * g / 2.0, 1e-15);
}

TEST(FourNodeQuadUP, SurfacePressureActsOverTheThickness) {
    for (double thickness : {1.0, 2.0}) {
        UnitSquare square(3, thickness, 0.0, 10.0);
        ASSERT_EQ(square.element->update(), 0);
        const Vector &P = square.element->getResistingForce();
        // The edge 1-2 (dx = 1) takes -p t / 2 in y at each end, minus
        // that as a resisting force; the edge 4-1 (dy = -1) likewise in x.
        EXPECT_NEAR(P(1), 0.5 * 10.0 * thickness, 1e-12);
        EXPECT_NEAR(P(0), 0.5 * 10.0 * thickness, 1e-12);
    }
}

TEST(FourNodeQuadUP, NodesWithTwoDofsLeaveItUnattached) {
    ConsoleRecorder console;
    UnitSquare square(2);
    EXPECT_NE(square.refused, nullptr);
    EXPECT_EQ(square.element->update(), -1);
    EXPECT_EQ(square.element->getMass()(0, 0), 0.0);
    EXPECT_EQ(square.element->getResistingForce()(0), 0.0);
    EXPECT_EQ(square.element->getDamp()(p(0), p(0)), 0.0);
}

TEST(FourNodeQuadUP, InertiaUsesTheConsistentMassOnTheSolidDofs) {
    UnitSquare square;
    Vector accel(3);
    accel(0) = 1.0; // a uniform unit acceleration in x, nothing on the pressure
    accel(2) = 5.0;
    Domain &d = square.domain;
    for (int a = 1; a <= 4; a++) {
        d.getNode(a)->setNumColR(3);
        for (int i = 0; i < 3; i++)
            d.getNode(a)->setR(i, i, 1.0);
    }
    square.element->zeroLoad();
    ASSERT_EQ(square.element->addInertiaLoadToUnbalance(accel), 0);
    ASSERT_EQ(square.element->update(), 0);
    const Vector &P = square.element->getResistingForce();
    // The element load is -M a: rho / 4 per node in x, minus as a
    // resisting force; the pressure dofs take nothing.
    for (int a = 0; a < 4; a++) {
        EXPECT_NEAR(P(3 * a), rhoS / 4.0, 1e-13);
        EXPECT_NEAR(P(p(a)), 0.0, 1e-20);
    }
}

TEST(FourNodeQuadUP, ResponsesParametersAndPersistence) {
    UnitSquare square;
    FourNodeQuadUP &e = *square.element;
    Information info;
    const char *force[] = {"force"};
    const char *stresses[] = {"stresses"};
    const char *material[] = {"material", "2", "stress"};
    const char *noPoint[] = {"material"};
    std::unique_ptr<ResponseHandle> a(e.setResponse(force, 1, info));
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->getResponse(), 0);
    EXPECT_EQ(a->getInformation().vectorValue->Size(), 12);
    EXPECT_EQ(e.setResponse(stresses, 1, info), nullptr);
    std::unique_ptr<ResponseHandle> b(e.setResponse(material, 3, info));
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(e.setResponse(noPoint, 1, info), nullptr);

    const char *rho[] = {"rho"};
    EXPECT_EQ(e.setParameter(rho, 1, info), 1);
    EXPECT_EQ(info.doubleValue, rhoF);
    EXPECT_EQ(e.setParameter(noPoint, 1, info), -1);

    MemoryChannel channel;
    e.setDbTag(4);
    ASSERT_GE(e.sendSelf(1, channel), 0);
    Information pressure(7.0);
    ASSERT_EQ(e.updateParameter(2, pressure), 0);
    struct Broker : FEM_ObjectBroker {
    } broker;
    ASSERT_GE(e.recvSelf(1, channel, broker), 0);
    ASSERT_EQ(e.update(), 0);
    // The pressure came back as sent (zero): no surface load.
    EXPECT_NEAR(e.getResistingForce()(1), 0.0, 1e-14);
    EXPECT_NEAR(e.getMass()(p(0), p(0)), -1.0 / (9.0 * K), 1e-22);
}

// A blank element, as the broker makes it for a restore into a model that
// does not hold the element, receives the whole element: its fluid, its
// geometry through its nodes and its materials made from their class tags.
TEST(FourNodeQuadUP, BlankElementReceivesTheWholeElement) {
    UnitSquare square(3, 2.0, -g);
    MemoryChannel channel;
    square.element->setDbTag(4);
    ASSERT_GE(square.element->sendSelf(1, channel), 0);
    const Matrix damping(square.element->getDamp());

    struct PlaneStrainBroker : FEM_ObjectBroker {
        NDMaterial *getNewNDMaterial(int) override { return new ElasticIsotropicPlaneStrain2D(); }
    } broker;
    Domain other;
    const double xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int a = 0; a < 4; a++)
        other.addNode(new Node(a + 1, 3, xy[a][0], xy[a][1]));
    auto *blank = new FourNodeQuadUP();
    EXPECT_FALSE(blank->isComplete());
    blank->setDbTag(4);
    ASSERT_GE(blank->recvSelf(1, channel, broker), 0);
    ASSERT_TRUE(blank->isComplete());
    ASSERT_TRUE(other.addElement(blank));
    EXPECT_EQ(blank->getTag(), 1);
    const Matrix &received = blank->getDamp();
    for (int i = 0; i < 12; i++)
        for (int j = 0; j < 12; j++)
            EXPECT_EQ(received(i, j), damping(i, j)) << i << ", " << j;
    // The solid weight over the thickness 2: rho g / 4 x 2 in every y row.
    ASSERT_EQ(blank->update(), 0);
    EXPECT_NEAR(blank->getResistingForce()(1), rhoS * g / 2.0, 1e-12);
    other.clearAll();

    // A broker that cannot make the materials leaves a blank element
    // without them, the receive failed.
    struct EmptyBroker : FEM_ObjectBroker {
    } none;
    ConsoleRecorder console;
    FourNodeQuadUP lost;
    lost.setDbTag(4);
    EXPECT_LT(lost.recvSelf(1, channel, none), 0);
    EXPECT_FALSE(lost.isComplete());
    EXPECT_NE(console.text().find("FourNodeQuadUP::recvSelf() - Broker could not create "
                                  "NDMaterial of class type "),
              std::string::npos);
}

} // namespace
