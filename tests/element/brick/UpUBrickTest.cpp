#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "LineCounter.h"
#include "core/ID.h"
#include "core/RecordingStream.h"
#include "domain/BrickSelfWeight.h"
#include "domain/MemoryChannel.h"
#include "element/brick/BrickShapeFunctions.h"
#include "element/brick/EightNodeBrick_u_p_U.h"
#include "element/brick/TwentyNodeBrick_u_p_U.h"
#include "element/continuum/ContinuumModel.h"
#include "material/continuum/ElasticIsotropic3D.h"
#include "persistence/FEM_ObjectBroker.h"

using namespace brick_shape;

namespace {

// Porosity, alpha, densities, permeabilities and bulk moduli of the tests.
struct Mixture {
    double n = 0.4, alpha = 1.0, rhoS = 2.7, rhoF = 1.0;
    double k[3] = {1e-3, 2e-3, 4e-3};
    double Ks = 1e7, Kf = 2.2e6;
};

UpUBrick *upU(int numNodes, int tag, int firstNode, NDMaterial *m, const Mixture &x,
              double b3 = 0.0) {
    int n[20];
    for (int K = 0; K < numNodes; K++)
        n[K] = firstNode + K;
    if (numNodes == 8)
        return new EightNodeBrick_u_p_U(tag, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], m, 0.0,
                                        0.0, b3, x.n, x.alpha, x.rhoS, x.rhoF, x.k[0], x.k[1],
                                        x.k[2], x.Ks, x.Kf, 0.0);
    return new TwentyNodeBrick_u_p_U(tag, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8],
                                     n[9], n[10], n[11], n[12], n[13], n[14], n[15], n[16], n[17],
                                     n[18], n[19], m, 0.0, 0.0, b3, x.n, x.alpha, x.rhoS, x.rhoF,
                                     x.k[0], x.k[1], x.k[2], x.Ks, x.Kf, 0.0);
}

void cubeNodes(ContinuumModel &model, int numNodes, int firstTag = 1, double side = 1.0) {
    for (int K = 1; K <= numNodes; K++) {
        double r, s, t;
        nodeNaturalCoordinates(K, r, s, t);
        model.node(firstTag + K - 1, 7, (1 + r) * side / 2, (1 + s) * side / 2, (1 + t) * side / 2);
    }
}

// The sum of the entries of block (rowField, colField) over all node pairs.
double blockSum(const Matrix &A, int numNodes, int rowField, int colField) {
    double sum = 0.0;
    for (int K = 0; K < numNodes; K++)
        for (int L = 0; L < numNodes; L++)
            sum += A(7 * K + rowField, 7 * L + colField);
    return sum;
}

} // namespace

// On the unit cube the blocks add up to their factors times the volume:
// u-u mass (1 - n) rho_s, U-U mass n rho_f, seepage n^2 / k in each
// direction (and minus that between u and U), compressibility
// -(n/Kf + (alpha - n)/Ks); the couplings integrate a gradient to zero.
TEST(UpUBrick, BlockSumsOnTheUnitCube) {
    ElasticIsotropic3D m(1, 1e4, 0.3, 0.0);
    const Mixture x;
    for (int nn : {8, 20}) {
        ContinuumModel model;
        cubeNodes(model, nn);
        UpUBrick *e = upU(nn, 1, 1, &m, x);
        model.element(e);
        ASSERT_TRUE(e->isAttached() && e->isComplete());
        EXPECT_EQ(e->getNumDOF(), 7 * nn);
        const Matrix &M = e->getMass();
        EXPECT_NEAR(blockSum(M, nn, 0, 0), (1 - x.n) * x.rhoS, 1e-12) << nn;
        EXPECT_NEAR(blockSum(M, nn, 6, 6), x.n * x.rhoF, 1e-12) << nn;
        EXPECT_EQ(blockSum(M, nn, 0, 4), 0.0);
        EXPECT_EQ(blockSum(M, nn, 3, 3), 0.0);
        const Matrix &C = e->getDamp();
        for (int i = 0; i < 3; i++) {
            const double c = x.n * x.n / x.k[i];
            EXPECT_NEAR(blockSum(C, nn, i, i), c, 1e-9 * c) << nn << " " << i;
            EXPECT_NEAR(blockSum(C, nn, i, 4 + i), -c, 1e-9 * c);
            EXPECT_NEAR(blockSum(C, nn, 4 + i, 4 + i), c, 1e-9 * c);
        }
        EXPECT_EQ(blockSum(C, nn, 3, 3), 0.0);
        const Matrix &K = e->getTangentStiff();
        EXPECT_NEAR(blockSum(K, nn, 3, 3), -(x.n / x.Kf + (x.alpha - x.n) / x.Ks), 1e-18);
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(blockSum(K, nn, i, 3), 0.0, 1e-12);
            EXPECT_NEAR(blockSum(K, nn, 4 + i, 3), 0.0, 1e-12);
        }
        // Symmetric; damping blind to equal solid and fluid velocities.
        for (int i = 0; i < 7 * nn; i++)
            for (int j = 0; j < 7 * nn; j++) {
                EXPECT_NEAR(K(i, j), K(j, i), 1e-9 * (1 + std::fabs(K(i, i))));
                EXPECT_NEAR(C(i, j), C(j, i), 1e-12 * (1 + std::fabs(C(i, i))));
            }
        Vector v(7 * nn);
        for (int Kn = 0; Kn < nn; Kn++)
            for (int i = 0; i < 3; i++)
                v(7 * Kn + i) = v(7 * Kn + 4 + i) = 0.1 * (i + 1) + 0.01 * Kn;
        Vector f(7 * nn);
        f.addMatrixVector(0.0, C, v, 1.0);
        EXPECT_NEAR(f.Norm(), 0.0, 1e-9);
    }
}

// With no porosity the fluid drops out: its rows and columns are empty.
TEST(UpUBrick, NoPorosityLeavesTheFluidOut) {
    ElasticIsotropic3D m(1, 1e4, 0.3, 0.0);
    Mixture x;
    x.n = 0.0;
    ContinuumModel model;
    cubeNodes(model, 8);
    UpUBrick *e = upU(8, 1, 1, &m, x);
    model.element(e);
    const Matrix &K = e->getTangentStiff();
    const Matrix &C = e->getDamp();
    const Matrix &M = e->getMass();
    for (int Kn = 0; Kn < 8; Kn++)
        for (int i = 4; i < 7; i++)
            for (int j = 0; j < 56; j++) {
                EXPECT_EQ(K(7 * Kn + i, j), 0.0);
                EXPECT_EQ(C(7 * Kn + i, j), 0.0);
                EXPECT_EQ(M(7 * Kn + i, j), 0.0);
            }
    EXPECT_NEAR(blockSum(K, 8, 3, 3), -x.alpha / x.Ks, 1e-20);
}

// The residual is the derivative-consistent partner of the tangent, in the
// displacements, the pore pressures and the fluid displacements.
TEST(UpUBrick, TangentIsTheDerivativeOfTheResidual) {
    ElasticIsotropic3D m(1, 1e4, 0.3, 0.0);
    const Mixture x;
    for (int nn : {8, 20}) {
        ContinuumModel model;
        cubeNodes(model, nn);
        UpUBrick *e = upU(nn, 1, 1, &m, x);
        model.element(e);
        for (int Kn = 1; Kn <= nn; Kn++) {
            Node *node = model.domain.getNode(Kn);
            const Vector &c = node->getCoords();
            node->setTrialDisp(1e-3 * c(2) * c(0), 0);
            node->setTrialDisp(-2e-3 * c(1), 2);
            node->setTrialDisp(5.0 * c(2) + c(0), 3);
            node->setTrialDisp(3e-3 * c(2), 6);
        }
        expectTangentIsForceDerivative(*e, 1e-6, 1e-7);
        // The pore-pressure rows see the total pressures and the volume
        // change: a pressure alone gives -P p there.
        for (int Kn = 1; Kn <= nn; Kn++) {
            Node *node = model.domain.getNode(Kn);
            for (int d = 0; d < 7; d++)
                node->setTrialDisp(d == 3 ? 10.0 : 0.0, d);
        }
        e->update();
        double sum = 0.0;
        const Vector &R = e->getResistingForce();
        for (int Kn = 0; Kn < nn; Kn++)
            sum += R(7 * Kn + 3);
        EXPECT_NEAR(sum, -10.0 * (x.n / x.Kf + (x.alpha - x.n) / x.Ks), 1e-15);
    }
}

// With inertia the residual adds the mass and the seepage damping forces,
// as the integrators' tangent does, whatever the density.
TEST(UpUBrick, InertiaForcesIncludeSeepageDamping) {
    ElasticIsotropic3D m(1, 1e4, 0.3, 0.0);
    Mixture x;
    x.rhoS = x.rhoF = 0.0;
    ContinuumModel model;
    cubeNodes(model, 8);
    UpUBrick *e = upU(8, 1, 1, &m, x);
    model.element(e);
    for (int Kn = 1; Kn <= 8; Kn++) {
        Vector v(7);
        v(2) = 1e-3;
        model.domain.getNode(Kn)->setTrialVel(v);
    }
    const Vector &R = e->getResistingForceIncInertia();
    double z = 0.0, fluid = 0.0;
    for (int Kn = 0; Kn < 8; Kn++) {
        z += R(7 * Kn + 2);
        fluid += R(7 * Kn + 6);
    }
    const double c = x.n * x.n / x.k[2];
    EXPECT_NEAR(z, c * 1e-3, 1e-12);
    EXPECT_NEAR(fluid, -c * 1e-3, 1e-12);
}

// Each element keeps its own permeabilities, whatever is built after it.
TEST(UpUBrick, PermeabilityBelongsToTheElement) {
    ElasticIsotropic3D m(1, 1e4, 0.3, 0.0);
    Mixture a, b;
    b.k[0] = b.k[1] = b.k[2] = 1e-6;
    ContinuumModel model;
    cubeNodes(model, 8, 1);
    cubeNodes(model, 8, 101);
    UpUBrick *first = upU(8, 1, 1, &m, a);
    UpUBrick *second = upU(8, 2, 101, &m, b);
    model.element(first);
    model.element(second);
    EXPECT_NEAR(blockSum(first->getDamp(), 8, 0, 0), a.n * a.n / a.k[0], 1e-9);
    EXPECT_NEAR(blockSum(second->getDamp(), 8, 0, 0), b.n * b.n / b.k[0], 1e-3);
}

TEST(UpUBrick, SelfWeightReachesSolidAndFluidByTheirMasses) {
    ElasticIsotropic3D m(1, 1e4, 0.3, 0.0);
    const Mixture x;
    ID tags(1);
    tags(0) = 1;
    BrickSelfWeight weight(1, tags);
    ContinuumModel model;
    cubeNodes(model, 8);
    UpUBrick *e = upU(8, 1, 1, &m, x, -9.81);
    model.element(e);
    ASSERT_EQ(e->addLoad(&weight, 2.0), 0);
    const Vector &R = e->getResistingForce();
    double solid = 0.0, fluid = 0.0, pore = 0.0;
    for (int Kn = 0; Kn < 8; Kn++) {
        solid += R(7 * Kn + 2);
        fluid += R(7 * Kn + 6);
        pore += std::fabs(R(7 * Kn + 3));
    }
    EXPECT_NEAR(solid, 2 * 9.81 * (1 - x.n) * x.rhoS, 1e-12);
    EXPECT_NEAR(fluid, 2 * 9.81 * x.n * x.rhoF, 1e-12);
    EXPECT_EQ(pore, 0.0);
    // The 20-node brick takes no element load at all.
    ContinuumModel other;
    cubeNodes(other, 20);
    UpUBrick *f = upU(20, 2, 1, &m, x, -9.81);
    other.element(f);
    ConsoleRecorder console;
    EXPECT_EQ(f->addLoad(&weight, 1.0), -1);
    EXPECT_NE(console.text().find("TwentyNodeBrick_u_p_U::addLoad - load type unknown for ele "
                                  "with tag: 2"),
              std::string::npos);
    EXPECT_EQ(f->getResistingForce().Norm(), 0.0);
}

TEST(UpUBrick, NonPositivePermeabilityOrModuliAreRefused) {
    ElasticIsotropic3D m(1, 1e4, 0.3, 0.0);
    ConsoleRecorder console;
    Mixture x;
    x.k[1] = 0.0;
    std::unique_ptr<UpUBrick> e(upU(8, 3, 1, &m, x));
    EXPECT_FALSE(e->isComplete());
    EXPECT_NE(console.text().find("EightNodeBrick_u_p_U (tag: 3): the permeabilities must be "
                                  "positive"),
              std::string::npos);
    Mixture y;
    y.Kf = 0.0;
    std::unique_ptr<UpUBrick> f(upU(20, 4, 1, &m, y));
    EXPECT_FALSE(f->isComplete());
    // A permeability whose reciprocal overflows, moduli that are not finite
    // and porosities outside 0 to 1 are refused as well, each with its reason.
    struct Case {
        const char *what;
        Mixture x;
        const char *message;
    };
    Case cases[] = {
        {"denormal permeability", Mixture(), "the permeabilities must be positive"},
        {"infinite permeability", Mixture(), "the permeabilities must be positive"},
        {"infinite bulk modulus", Mixture(), "the bulk moduli of solid and fluid must be positive"},
        {"negative porosity", Mixture(), "the porosity must lie between 0 and 1, not -0.1"},
        {"porosity above 1", Mixture(), "the porosity must lie between 0 and 1, not 1.5"},
    };
    cases[0].x.k[2] = 1e-310;
    cases[1].x.k[0] = HUGE_VAL;
    cases[2].x.Ks = HUGE_VAL;
    cases[3].x.n = -0.1;
    cases[4].x.n = 1.5;
    for (const Case &c : cases) {
        console.clear();
        std::unique_ptr<UpUBrick> bad(upU(8, 7, 1, &m, c.x));
        EXPECT_FALSE(bad->isComplete()) << c.what;
        EXPECT_NE(console.text().find(c.message), std::string::npos)
            << c.what << ": " << console.text();
    }
    // A tiny permeability is a permeability: a clay's works.
    Mixture clay;
    clay.k[0] = clay.k[1] = clay.k[2] = 1e-20;
    ContinuumModel model;
    cubeNodes(model, 8);
    UpUBrick *g = upU(8, 5, 1, &m, clay);
    model.element(g);
    EXPECT_TRUE(g->isComplete());
    EXPECT_TRUE(std::isfinite(blockSum(g->getDamp(), 8, 0, 0)));
    // Nodes of another dof count are refused.
    ContinuumModel three;
    for (int K = 1; K <= 8; K++) {
        double r, s, t;
        nodeNaturalCoordinates(K, r, s, t);
        three.node(K, 3, r, s, t);
    }
    std::unique_ptr<UpUBrick> h(upU(8, 6, 1, &m, Mixture()));
    h->setDomain(&three.domain);
    EXPECT_FALSE(h->isAttached());
    EXPECT_NE(console.text().find("FATAL ERROR EightNodeBrick_u_p_U (tag: 6), has differing "
                                  "number of DOFs at its nodes"),
              std::string::npos);
    EXPECT_EQ(h->update(), -1);
}

namespace {

class ElasticBroker : public FEM_ObjectBroker {
public:
    NDMaterial *getNewNDMaterial(int classTag) override {
        return classTag == 16 ? new ElasticIsotropic3D() : nullptr;
    }
};

} // namespace

TEST(UpUBrick, ReceivedBrickContinuesAsTheOriginal) {
    ElasticIsotropic3D m(1, 1e4, 0.3, 0.0);
    Mixture x;
    ContinuumModel model;
    cubeNodes(model, 8);
    UpUBrick *e = upU(8, 1, 1, &m, x);
    model.element(e);
    for (int Kn = 1; Kn <= 8; Kn++) {
        model.domain.getNode(Kn)->setTrialDisp(1e-3 * Kn, 2);
        model.domain.getNode(Kn)->setTrialDisp(2.0 * Kn, 3);
    }
    ASSERT_EQ(e->update(), 0);
    e->getInitialStiff();
    model.domain.commit();
    MemoryChannel channel;
    e->setDbTag(9);
    ASSERT_EQ(e->sendSelf(2, channel), 0);
    EightNodeBrick_u_p_U received;
    received.setDbTag(9);
    ElasticBroker broker;
    ASSERT_EQ(received.recvSelf(2, channel, broker), 0);
    received.setDomain(&model.domain);
    ASSERT_TRUE(received.isAttached() && received.isComplete());
    EXPECT_EQ(received.getPermeability(2), x.k[2]);
    Vector original(e->getResistingForce());
    Vector copy(received.getResistingForce());
    for (int i = 0; i < 56; i++)
        EXPECT_NEAR(copy(i), original(i), 1e-12 * (1 + std::fabs(original(i))));
    EXPECT_EQ(received.getInitialStiff()(3, 3), e->getInitialStiff()(3, 3));
}

// The u-p-U bricks look for their nodes as the tensor bricks do: a missing
// node, nodes of another dof count or nodes not in space are named in the
// brick's words and the Domain refuses the brick. Attached, it draws its 12
// corner edges at the displaced corners.
TEST(UpUBrick, NodesItCannotUseAreRefusedAndTheEdgesAreDrawn) {
    ElasticIsotropic3D m(1, 1000.0, 0.25, 0.0);
    Mixture x;
    struct Case {
        const char *what;
        int dofs, coordinates;
        bool missing;        // the last node
        const char *message; // after "<name> (tag: 1"
    };
    const Case cases[] = {
        {"missing node", 7, 3, true, "), node not found in domain\n"},
        {"three dofs", 3, 3, false, "), has differing number of DOFs at its nodes\n"},
        {"plane nodes", 7, 2, false, "): node 1 has 2 coordinates, the element needs 3\n"},
    };
    for (int numNodes : {8, 20}) {
        const std::string name = numNodes == 8 ? "EightNodeBrick_u_p_U" : "TwentyNodeBrick_u_p_U";
        for (const Case &c : cases) {
            SCOPED_TRACE(name + ", " + c.what);
            Domain domain;
            for (int K = 1; K <= numNodes; K++) {
                double r, s, t;
                nodeNaturalCoordinates(K, r, s, t);
                Node *node = c.coordinates == 3
                                 ? new Node(K, c.dofs, (1 + r) / 2, (1 + s) / 2, (1 + t) / 2)
                                 : new Node(K, c.dofs, (1 + r) / 2, (1 + s) / 2);
                ASSERT_TRUE(domain.addNode(node));
            }
            std::unique_ptr<UpUBrick> brick(upU(numNodes, 1, 1, &m, x));
            if (c.missing)
                delete domain.removeNode(numNodes);
            ConsoleRecorder console;
            EXPECT_FALSE(domain.addElement(brick.get()));
            // The Domain takes no element on a node it lacks: the brick is
            // shown its Domain by hand.
            if (c.missing) {
                console.clear();
                brick->setDomain(&domain);
            }
            EXPECT_FALSE(brick->isAttached());
            const std::string expected =
                (c.coordinates == 3 ? "FATAL ERROR " : "") + name + " (tag: 1" + c.message;
            EXPECT_EQ(console.text().substr(0, expected.size()), expected);
            domain.clearAll();
        }

        SCOPED_TRACE(name);
        ContinuumModel model;
        cubeNodes(model, numNodes);
        UpUBrick *brick = upU(numNodes, 1, 1, &m, x);
        model.element(brick);
        ASSERT_TRUE(brick->isAttached());
        Vector u(7);
        u(2) = 0.5;
        model.domain.getNode(4)->setTrialDisp(u);
        model.domain.commit();
        LineCounter edges;
        edges.answer = 1;
        EXPECT_EQ(brick->displaySelf(edges, 0, 2.0f), 12);
        EXPECT_EQ(edges.lines, 12);
        // The last edge runs from node 4 (moved up by 2 x 0.5) to node 8.
        EXPECT_DOUBLE_EQ(edges.last[0], 2.0);
        EXPECT_DOUBLE_EQ(edges.last[1], 0.0);
    }
}
