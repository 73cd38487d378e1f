#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "TrussTestSupport.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/MemoryChannel.h"
#include "domain/Node.h"
#include "domain/ResponseHandle.h"
#include "element/truss/Truss.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/Steel01.h"

namespace {

Truss *addTruss(Domain &domain, int tag, int ndm, int nd1, int nd2, UniaxialMaterial &material,
                double A, double rho = 0.0) {
    Truss *truss = new Truss(tag, ndm, nd1, nd2, material, A, rho);
    EXPECT_TRUE(domain.addElement(truss));
    return truss;
}

// Entries outside the listed rows and columns must be exactly zero.
void expectZeroOutside(const Matrix &K, std::initializer_list<int> used) {
    auto isUsed = [&](int k) {
        for (int u : used)
            if (u == k)
                return true;
        return false;
    };
    for (int i = 0; i < K.noRows(); i++) {
        for (int j = 0; j < K.noCols(); j++) {
            if (!isUsed(i) || !isUsed(j)) {
                EXPECT_EQ(K(i, j), 0.0) << "(" << i << ", " << j << ")";
            }
        }
    }
}

} // namespace

// Nodes 1 (0,0) and 2 (6,0) pinned, node 3 (3,4) free, E = 100, A = 2, a load
// of -10 down at node 3. Each bar is 5 long with k = EA/L = 40 and cosines
// (+-3/5, 4/5): the free stiffness is 2 k diag(9/25, 16/25) = diag(28.8, 51.2),
// so u = (0, -10/51.2) = (0, -0.1953125). Each bar then shortens by
// 0.1953125 * 4/5 = 0.15625, strain -0.03125, force N = 200 * -0.03125 = -6.25.
TEST(Truss, SymmetricTwoBarTrussCarriesTheLoadAtTheHandDisplacement) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    addNode(domain, 2, 2, 6.0, 0.0);
    Node *free = addNode(domain, 3, 2, 3.0, 4.0);
    ElasticMaterial steel(1, 100.0, 0.0);
    Truss *left = addTruss(domain, 1, 2, 1, 3, steel, 2.0);
    Truss *right = addTruss(domain, 2, 2, 2, 3, steel, 2.0);
    ASSERT_EQ(left->getNumDOF(), 4);

    // Node 3 is end J of both bars: element dofs 2 and 3.
    Matrix Kfree(2, 2);
    for (Truss *bar : {left, right}) {
        const Matrix &K = bar->getTangentStiff();
        for (int i = 0; i < 2; i++)
            for (int j = 0; j < 2; j++)
                Kfree(i, j) += K(2 + i, 2 + j);
    }
    EXPECT_NEAR(Kfree(0, 0), 28.8, 1e-12);
    EXPECT_NEAR(Kfree(1, 1), 51.2, 1e-12);
    EXPECT_NEAR(Kfree(0, 1), 0.0, 1e-12);
    EXPECT_NEAR(Kfree(1, 0), 0.0, 1e-12);

    Vector load(2);
    load(1) = -10.0;
    Vector u(2);
    ASSERT_EQ(Kfree.Solve(load, u), 0);
    EXPECT_NEAR(u(0), 0.0, 1e-14);
    EXPECT_NEAR(u(1), -0.1953125, 1e-14);

    setDisp(*free, {u(0), u(1)});
    ASSERT_EQ(left->update(), 0);
    ASSERT_EQ(right->update(), 0);

    Information axial(0.0);
    EXPECT_EQ(left->getResponse(1, axial), 0);
    EXPECT_NEAR(axial.doubleValue, -6.25, 1e-12);
    Information defo(0.0);
    EXPECT_EQ(right->getResponse(2, defo), 0);
    EXPECT_NEAR(defo.doubleValue, -0.15625, 1e-12);

    // The bars' resisting forces at node 3 balance the load.
    Vector atNode3(2);
    Vector leftForce = left->getResistingForce();
    Vector rightForce = right->getResistingForce();
    EXPECT_NEAR(leftForce(2), -3.75, 1e-12);
    EXPECT_NEAR(leftForce(3), -5.0, 1e-12);
    EXPECT_NEAR(rightForce(2), 3.75, 1e-12);
    EXPECT_NEAR(rightForce(3), -5.0, 1e-12);
    EXPECT_NEAR(leftForce(2) + rightForce(2), load(0), 1e-12);
    EXPECT_NEAR(leftForce(3) + rightForce(3), load(1), 1e-12);
    // End I carries the opposite force.
    EXPECT_NEAR(leftForce(0), 3.75, 1e-12);
    EXPECT_NEAR(leftForce(1), 5.0, 1e-12);
}

// A bar from (1,1,1) to (3,0,3): L = 3, cosines (2/3, -1/3, 2/3); E = 300 and
// A = 1.5 give k = 150 and k c c^T = [200/3 -100/3 200/3; -100/3 50/3 -100/3;
// 200/3 -100/3 200/3], with -k c c^T in the off-diagonal blocks.
TEST(Truss, SpatialBarStiffnessIsTheClosedForm) {
    const double expected[3][3] = {{200.0 / 3, -100.0 / 3, 200.0 / 3},
                                   {-100.0 / 3, 50.0 / 3, -100.0 / 3},
                                   {200.0 / 3, -100.0 / 3, 200.0 / 3}};
    struct Case {
        int ndof, numDOF, h;
    };
    for (Case c : {Case{3, 6, 3}, Case{6, 12, 6}}) {
        SCOPED_TRACE(c.ndof);
        Model domain;
        addNode(domain, 1, c.ndof, 1.0, 1.0, 1.0);
        addNode(domain, 2, c.ndof, 3.0, 0.0, 3.0);
        ElasticMaterial material(1, 300.0, 0.0);
        Truss *bar = addTruss(domain, 1, 3, 1, 2, material, 1.5);
        ASSERT_EQ(bar->getNumDOF(), c.numDOF);

        const Matrix &K = bar->getTangentStiff();
        ASSERT_EQ(K.noRows(), c.numDOF);
        for (int i = 0; i < 3; i++) {
            for (int j = 0; j < 3; j++) {
                EXPECT_NEAR(K(i, j), expected[i][j], 1e-12);
                EXPECT_NEAR(K(i + c.h, j + c.h), expected[i][j], 1e-12);
                EXPECT_NEAR(K(i, j + c.h), -expected[i][j], 1e-12);
                EXPECT_NEAR(K(i + c.h, j), -expected[i][j], 1e-12);
            }
        }
        expectZeroOutside(K, {0, 1, 2, c.h, c.h + 1, c.h + 2});
        const Matrix &K0 = bar->getInitialStiff();
        EXPECT_NEAR(K0(1, 1), 50.0 / 3, 1e-12);

        // Stretching end J by 0.03 along the bar: N = EA 0.03 / 3 = 4.5.
        Node *end = domain.getNode(2);
        Vector u(c.ndof);
        u(0) = 0.03 * 2.0 / 3.0;
        u(1) = -0.03 / 3.0;
        u(2) = 0.03 * 2.0 / 3.0;
        end->setTrialDisp(u);
        bar->update();
        const Vector &P = bar->getResistingForce();
        EXPECT_NEAR(P(c.h + 0), 4.5 * 2.0 / 3.0, 1e-12);
        EXPECT_NEAR(P(c.h + 1), -4.5 / 3.0, 1e-12);
        EXPECT_NEAR(P(0), -4.5 * 2.0 / 3.0, 1e-12);
        for (int k = 3; k < c.h; k++) {
            EXPECT_EQ(P(k), 0.0);
            EXPECT_EQ(P(k + c.h), 0.0);
        }
    }
}

// A rigid-body translation stretches nothing, in every dimension.
TEST(Truss, RigidTranslationGivesNoForce) {
    Model domain;
    addNode(domain, 1, 3, 0.0, 0.0, 0.0);
    addNode(domain, 2, 3, 1.0, 2.0, 2.0);
    ElasticMaterial material(1, 1000.0, 0.0);
    Truss *bar = addTruss(domain, 1, 3, 1, 2, material, 1.0);
    setDisp(*domain.getNode(1), {0.1, -0.2, 0.3});
    setDisp(*domain.getNode(2), {0.1, -0.2, 0.3});
    bar->update();
    const Vector &P = bar->getResistingForce();
    for (int i = 0; i < P.Size(); i++)
        EXPECT_NEAR(P(i), 0.0, 1e-12);
}

// End J below end I on the line: the cosine is -1, so moving end J by +0.3
// (towards end I) shortens the bar by 0.3. The force in it, E A strain =
// 10 * 3 * -0.1 = -3, pushes end J back: +3 at J, -3 at I. The stiffness is
// the same whichever way the bar points.
TEST(Truss, OneDimensionalCosineFollowsTheChord) {
    Model domain;
    addNode(domain, 1, 1, 5.0);
    Node *j = addNode(domain, 2, 1, 2.0);
    ElasticMaterial material(1, 10.0, 0.0);
    Truss *bar = addTruss(domain, 1, 1, 1, 2, material, 3.0);
    ASSERT_EQ(bar->getNumDOF(), 2);
    const Matrix &K = bar->getTangentStiff();
    EXPECT_DOUBLE_EQ(K(0, 0), 10.0);
    EXPECT_DOUBLE_EQ(K(0, 1), -10.0);

    setDisp(*j, {0.3});
    bar->update();
    Information defo(0.0);
    bar->getResponse(2, defo);
    EXPECT_NEAR(defo.doubleValue, -0.3, 1e-15);
    Information force(0.0);
    bar->getResponse(1, force);
    EXPECT_NEAR(force.doubleValue, -3.0, 1e-13);
    const Vector &P = bar->getResistingForce();
    EXPECT_NEAR(P(1), 3.0, 1e-13);
    EXPECT_NEAR(P(0), -3.0, 1e-13);
}

// A plane truss on 3-dof nodes shares the 6 x 6 buffer with spatial trusses on
// 3-dof nodes; its z rows and columns must still come back zero.
TEST(Truss, PlaneTrussOnThreeDofNodesKeepsRotationEntriesZero) {
    Model domain;
    addNode(domain, 1, 3, 0.0, 0.0, 0.0);
    addNode(domain, 2, 3, 1.0, 1.0, 1.0);
    addNode(domain, 3, 3, 0.0, 0.0);
    addNode(domain, 4, 3, 3.0, 4.0);
    ElasticMaterial material(1, 50.0, 0.0);
    Truss *spatial = addTruss(domain, 1, 3, 1, 2, material, 1.0, 1.0);
    Truss *plane = addTruss(domain, 2, 2, 3, 4, material, 1.0, 1.0);
    ASSERT_EQ(plane->getNumDOF(), 6);

    const Matrix &Ks = spatial->getTangentStiff();
    EXPECT_NE(Ks(2, 2), 0.0);
    const Matrix &K = plane->getTangentStiff();
    EXPECT_EQ(&K, &Ks); // the one shared buffer
    EXPECT_NEAR(K(0, 0), 10.0 * 9.0 / 25.0, 1e-12);
    EXPECT_NEAR(K(3, 4), 10.0 * 12.0 / 25.0, 1e-12);
    expectZeroOutside(K, {0, 1, 3, 4});

    spatial->getMass();
    const Matrix &M = plane->getMass();
    expectZeroOutside(M, {0, 1, 3, 4});

    setDisp(*domain.getNode(4), {0.3, 0.4, 7.0});
    plane->update();
    spatial->getResistingForce();
    const Vector &P = plane->getResistingForce();
    EXPECT_EQ(P(2), 0.0);
    EXPECT_EQ(P(5), 0.0);
    EXPECT_NEAR(P(3), 10.0 * 0.5 * 0.6, 1e-12);
}

// Half of rho L on each translational dof, nothing on rotations; rho = 0 gives
// no mass at all. There is no consistent mass for this bar.
TEST(Truss, MassIsLumpedOnTheTranslations) {
    Model domain;
    addNode(domain, 1, 6, 0.0, 0.0, 0.0);
    addNode(domain, 2, 6, 0.0, 3.0, 4.0);
    ElasticMaterial material(1, 50.0, 0.0);
    Truss *heavy = addTruss(domain, 1, 3, 1, 2, material, 1.0, 0.8);
    Truss *light = addTruss(domain, 2, 3, 1, 2, material, 1.0, 0.0);

    const Matrix &M = heavy->getMass();
    ASSERT_EQ(M.noRows(), 12);
    for (int i : {0, 1, 2, 6, 7, 8})
        EXPECT_DOUBLE_EQ(M(i, i), 2.0); // 0.8 * 5 / 2
    for (int i = 0; i < 12; i++) {
        for (int j = 0; j < 12; j++) {
            if (i != j) {
                EXPECT_EQ(M(i, j), 0.0);
            }
        }
    }
    for (int i : {3, 4, 5, 9, 10, 11})
        EXPECT_EQ(M(i, i), 0.0);

    const Matrix &M0 = light->getMass();
    for (int i = 0; i < 12; i++)
        EXPECT_EQ(M0(i, i), 0.0);
}

// getDamp is the material's viscous tangent, eta A / L = 5 in the stiffness
// pattern, plus the Rayleigh matrix whose forces the residual carries:
// betaK E A / L = 0.5 * 50 = 25.
TEST(Truss, DampingMatrixIsTheMaterialViscosityAndTheRayleighMatrix) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    addNode(domain, 2, 2, 4.0, 0.0);
    ElasticMaterial viscous(1, 100.0, 10.0);
    Truss *bar = addTruss(domain, 1, 2, 1, 2, viscous, 2.0);
    const Matrix &viscosity = bar->getDamp();
    EXPECT_DOUBLE_EQ(viscosity(0, 0), 5.0);
    EXPECT_DOUBLE_EQ(viscosity(0, 2), -5.0);
    bar->setRayleighDampingFactors(0.0, 0.5, 0.0, 0.0);
    const Matrix &C = bar->getDamp();
    EXPECT_DOUBLE_EQ(C(0, 0), 30.0);
    EXPECT_DOUBLE_EQ(C(0, 2), -30.0);
    EXPECT_EQ(C(1, 1), 0.0);
}

// A bar along x, L = 4, E = 100, A = 2 (k = 50), rho = 1.5 (m = 3 per end).
// End J moves with velocity (0.2, 0.3) and acceleration (0.2, 0). With
// alphaM = 0.5 and betaK = 0.1 the force is the inertia m a, plus
// alphaM M v = (0.3, 0.45) at end J, plus betaK K v = 0.1 * 50 * 0.2 = 1 along
// the bar: (-1, 0, 0.6 + 0.3 + 1, 0.45). Without mass alphaM has nothing to
// act on and betaK K v alone remains.
TEST(Truss, InertiaAndRayleighDampingForces) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    Node *j = addNode(domain, 2, 2, 4.0, 0.0);
    ElasticMaterial material(1, 100.0, 0.0);
    Truss *heavy = addTruss(domain, 1, 2, 1, 2, material, 2.0, 1.5);
    Truss *light = addTruss(domain, 2, 2, 1, 2, material, 2.0, 0.0);
    Vector v(2), a(2);
    v(0) = 0.2;
    v(1) = 0.3;
    a(0) = 0.2;
    j->setTrialVel(v);
    j->setTrialAccel(a);

    heavy->setRayleighDampingFactors(0.5, 0.1, 0.0, 0.0);
    Vector P = heavy->getResistingForceIncInertia();
    EXPECT_NEAR(P(0), -1.0, 1e-12);
    EXPECT_NEAR(P(1), 0.0, 1e-12);
    EXPECT_NEAR(P(2), 1.9, 1e-12);
    EXPECT_NEAR(P(3), 0.45, 1e-12);

    light->setRayleighDampingFactors(0.5, 0.1, 0.0, 0.0);
    Vector Q = light->getResistingForceIncInertia();
    EXPECT_NEAR(Q(0), -1.0, 1e-12);
    EXPECT_NEAR(Q(2), 1.0, 1e-12);
    EXPECT_NEAR(Q(3), 0.0, 1e-12);

    // Mass but no damping factors: the inertia only.
    heavy->setRayleighDampingFactors(0.0, 0.0, 0.0, 0.0);
    Vector R = heavy->getResistingForceIncInertia();
    EXPECT_NEAR(R(2), 0.6, 1e-12);
    EXPECT_NEAR(R(0), 0.0, 1e-12);
}

// Support excitation: R maps a ground acceleration of 2 in x onto both ends;
// the load vector takes -m a, which the resisting force gives back as +m a.
TEST(Truss, InertiaLoadOfAGroundAcceleration) {
    Model domain;
    Node *i = addNode(domain, 1, 2, 0.0, 0.0);
    Node *j = addNode(domain, 2, 2, 0.0, 4.0);
    for (Node *node : {i, j}) {
        node->setNumColR(1);
        node->setR(0, 0, 1.0);
    }
    ElasticMaterial material(1, 100.0, 0.0);
    Truss *bar = addTruss(domain, 1, 2, 1, 2, material, 2.0, 1.5);
    Vector ground(1);
    ground(0) = 2.0;
    EXPECT_EQ(bar->addInertiaLoadToUnbalance(ground), 0);
    const Vector &P = bar->getResistingForce();
    EXPECT_NEAR(P(0), 6.0, 1e-12);
    EXPECT_NEAR(P(2), 6.0, 1e-12);
    EXPECT_NEAR(P(1), 0.0, 1e-12);
    bar->zeroLoad();
    EXPECT_NEAR(bar->getResistingForce()(0), 0.0, 1e-12);
}

TEST(Truss, ElementLoadsAreRefused) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    addNode(domain, 2, 2, 1.0, 0.0);
    ElasticMaterial material(1, 100.0, 0.0);
    Truss *bar = addTruss(domain, 7, 2, 1, 2, material, 2.0);
    ConsoleRecorder console;
    EXPECT_EQ(bar->addLoad(nullptr, 1.0), -1);
    EXPECT_EQ(console.text(), "Truss::addLoad - load type unknown for truss with tag: 7\n");
}

TEST(Truss, CoincidentNodesContributeNothing) {
    Model domain;
    addNode(domain, 1, 2, 1.0, 1.0);
    addNode(domain, 2, 2, 1.0, 1.0);
    ElasticMaterial material(1, 100.0, 5.0);
    ConsoleRecorder console;
    Truss *bar = addTruss(domain, 3, 2, 1, 2, material, 2.0, 1.0);
    EXPECT_NE(console.text().find("WARNING Truss::setDomain() - truss 3 has zero length\n"),
              std::string::npos);
    setDisp(*domain.getNode(2), {0.1, 0.2});
    bar->update();
    for (const Matrix *K :
         {&bar->getTangentStiff(), &bar->getInitialStiff(), &bar->getDamp(), &bar->getMass()})
        expectZeroOutside(*K, {});
    const Vector &P = bar->getResistingForce();
    for (int k = 0; k < P.Size(); k++)
        EXPECT_EQ(P(k), 0.0);
    LineRenderer renderer;
    EXPECT_EQ(bar->displaySelf(renderer, 1, 1.0f), 0);
    EXPECT_TRUE(renderer.lines.empty());
}

// Missing nodes, differing dofs and unsupported combinations are reported;
// the element falls back to 2 dofs and contributes nothing.
TEST(Truss, NodesItCannotUseLeaveItInert) {
    struct Case {
        int ndm, ndofI, ndofJ, nodeJ;
        const char *message;
    };
    const Case cases[] = {
        {2, 2, 2, 9, "Truss::setDomain() - truss1 node 9does not exist in the model\n"},
        {2, 2, 3, 2,
         "WARNING Truss::setDomain(): nodes 1 and 2have differing dof at ends for "
         "truss 1\n"},
        {1, 2, 2, 2, "WARNING Truss::setDomain cannot handle 1 dofs at nodes in 2 problem\n"},
        {3, 2, 2, 2, "WARNING Truss::setDomain cannot handle 3 dofs at nodes in 2 problem\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        Model domain;
        addNode(domain, 1, c.ndofI, 0.0, 0.0);
        addNode(domain, 2, c.ndofJ, 3.0, 4.0);
        ElasticMaterial material(1, 100.0, 0.0);
        Truss bar(1, c.ndm, 1, c.nodeJ, material, 2.0, 1.0);
        ConsoleRecorder console;
        bar.setDomain(&domain);
        EXPECT_EQ(console.text(), c.message);
        EXPECT_EQ(bar.getNumDOF(), 2);
        EXPECT_EQ(bar.getTangentStiff().noRows(), 2);
        expectZeroOutside(bar.getTangentStiff(), {});
        expectZeroOutside(bar.getMass(), {});
        bar.zeroLoad();
        EXPECT_EQ(bar.update(), 0);
        EXPECT_EQ(bar.getResistingForce().Norm(), 0.0);
    }
}

TEST(Truss, FailedMaterialCopyEndsTheProgram) {
    UncopyableMaterial material;
    EXPECT_EXIT(Truss(5, 2, 1, 2, material, 1.0), testing::ExitedWithCode(255),
                "FATAL Truss::Truss - 5failed to get a copy of material with tag 42");
}

TEST(Truss, ResponsesByWord) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    Node *j = addNode(domain, 2, 2, 3.0, 4.0);
    ElasticMaterial material(1, 100.0, 0.0);
    Truss *bar = addTruss(domain, 1, 2, 1, 2, material, 2.0);
    setDisp(*j, {0.03, 0.04}); // elongation 0.05, strain 0.01, N = 2
    bar->update();

    Information info;
    for (const char *word : {"force", "forces", "axialForce"}) {
        std::unique_ptr<ResponseHandle> handle(bar->setResponse(&word, 1, info));
        ASSERT_NE(handle, nullptr) << word;
        EXPECT_EQ(handle->getResponse(), 0);
        EXPECT_NEAR(handle->getInformation().doubleValue, 2.0, 1e-12);
    }
    for (const char *word : {"defo", "deformations", "deformation"}) {
        std::unique_ptr<ResponseHandle> handle(bar->setResponse(&word, 1, info));
        ASSERT_NE(handle, nullptr) << word;
        EXPECT_EQ(handle->getResponse(), 0);
        EXPECT_NEAR(handle->getInformation().doubleValue, 0.05, 1e-12);
    }
    const char *stiff = "stiff";
    std::unique_ptr<ResponseHandle> k(bar->setResponse(&stiff, 1, info));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->getResponse(), 0);
    ASSERT_NE(k->getInformation().matrixValue, nullptr);
    EXPECT_NEAR((*k->getInformation().matrixValue)(0, 0), 40.0 * 9.0 / 25.0, 1e-12);

    const char *materialStress[] = {"material", "stress"};
    std::unique_ptr<ResponseHandle> s(bar->setResponse(materialStress, 2, info));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getResponse(), 0);
    EXPECT_NEAR(s->getInformation().doubleValue, 1.0, 1e-12);
    const char *dashMaterial[] = {"-material", "strain"};
    std::unique_ptr<ResponseHandle> e(bar->setResponse(dashMaterial, 2, info));
    ASSERT_NE(e, nullptr);

    for (const char *word : {"Force", "stress", "material"}) {
        ResponseHandle *none = bar->setResponse(&word, 1, info);
        EXPECT_EQ(none, nullptr) << word;
        delete none;
    }
    EXPECT_EQ(bar->setResponse(nullptr, 0, info), nullptr);

    // An unknown id leaves the record alone and still answers 0.
    Information untouched(17.5);
    EXPECT_EQ(bar->getResponse(4, untouched), 0);
    EXPECT_EQ(untouched.doubleValue, 17.5);
}

TEST(Truss, ParametersOfTheBarAndOfItsMaterial) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    addNode(domain, 2, 2, 4.0, 0.0);
    ElasticMaterial material(1, 100.0, 0.0);
    Truss *bar = addTruss(domain, 1, 2, 1, 2, material, 2.0, 1.0);

    Information info;
    const char *area = "A";
    EXPECT_EQ(bar->setParameter(&area, 1, info), 1);
    EXPECT_EQ(info.kind, 2);
    const char *density = "rho";
    EXPECT_EQ(bar->setParameter(&density, 1, info), 2);
    const char *modulus[] = {"material", "E"};
    EXPECT_EQ(bar->setParameter(modulus, 2, info), 101);
    const char *unknown[] = {"material", "nothing"};
    EXPECT_EQ(bar->setParameter(unknown, 2, info), -1);
    const char *other = "L";
    EXPECT_EQ(bar->setParameter(&other, 1, info), -1);
    EXPECT_EQ(bar->setParameter(nullptr, 0, info), -1);

    info.doubleValue = 4.0;
    EXPECT_EQ(bar->updateParameter(1, info), 0); // A = 4: k = 100
    EXPECT_DOUBLE_EQ(bar->getTangentStiff()(0, 0), 100.0);
    info.doubleValue = 300.0;
    EXPECT_EQ(bar->updateParameter(101, info), 0); // E = 300: k = 300
    EXPECT_DOUBLE_EQ(bar->getTangentStiff()(0, 0), 300.0);
    info.doubleValue = 2.0;
    EXPECT_EQ(bar->updateParameter(2, info), 0); // rho = 2: m = 4
    EXPECT_DOUBLE_EQ(bar->getMass()(0, 0), 4.0);
    EXPECT_EQ(bar->updateParameter(-1, info), -1);
    EXPECT_EQ(bar->updateParameter(50, info), -1);
}

TEST(Truss, MaterialParametersAndActivationPassThrough) {
    auto log = std::make_shared<MaterialLog>();
    LoggingMaterial material(1, 10.0, log);
    Truss bar(1, 2, 1, 2, material, 1.0);
    Information info;

    // "material" alone still reaches the material, with no words.
    const char *word = "material";
    EXPECT_EQ(bar.setParameter(&word, 1, info), 107);
    EXPECT_EQ(log->setParameterCalls, 1);
    EXPECT_EQ(log->lastParameterArgc, 0);

    EXPECT_EQ(bar.activateParameter(50), 0);
    EXPECT_TRUE(log->activated.empty());
    EXPECT_EQ(bar.activateParameter(100), 0);
    EXPECT_TRUE(log->activated.empty());
    bar.activateParameter(1);
    bar.activateParameter(0);
    bar.activateParameter(103);
    ASSERT_EQ(log->activated.size(), 3u);
    EXPECT_EQ(log->activated[0], 0);
    EXPECT_EQ(log->activated[1], 0);
    EXPECT_EQ(log->activated[2], 3);
}

// Mode 1 colours by axial force, mode 2 by strain; the ends are drawn at the
// committed displacements magnified by the factor.
TEST(Truss, DrawsItselfAsOneLine) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    Node *j = addNode(domain, 2, 2, 3.0, 4.0);
    ElasticMaterial material(1, 100.0, 0.0);
    Truss *bar = addTruss(domain, 1, 2, 1, 2, material, 2.0);
    setDisp(*j, {0.03, 0.04});
    j->commitState();

    LineRenderer renderer;
    EXPECT_EQ(bar->displaySelf(renderer, 1, 10.0f), 3);
    EXPECT_EQ(bar->displaySelf(renderer, 2, 10.0f), 3);
    EXPECT_EQ(bar->displaySelf(renderer, 3, 10.0f), 0);
    EXPECT_EQ(bar->displaySelf(renderer, -1, 10.0f), 0);
    ASSERT_EQ(renderer.lines.size(), 2u);
    const DrawnLine &force = renderer.lines[0];
    EXPECT_EQ(force.end1.Size(), 3);
    EXPECT_NEAR(force.end2(0), 3.3, 1e-6);
    EXPECT_NEAR(force.end2(1), 4.4, 1e-6);
    EXPECT_EQ(force.end2(2), 0.0);
    EXPECT_EQ(force.end1(0), 0.0);
    EXPECT_FLOAT_EQ(force.value1, 2.0f);
    EXPECT_FLOAT_EQ(force.value2, 2.0f);
    EXPECT_EQ(force.width, 1);
    EXPECT_EQ(force.style, 1);
    EXPECT_FLOAT_EQ(renderer.lines[1].value1, 0.01f);
}

TEST(Truss, PrintsItsStateInBothForms) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    Node *j = addNode(domain, 2, 2, 3.0, 4.0);
    ElasticMaterial material(1, 100.0, 0.0);
    Truss *bar = addTruss(domain, 4, 2, 1, 2, material, 2.0, 0.5);
    setDisp(*j, {0.03, 0.04});
    bar->update();

    RecordingStream brief;
    bar->Print(brief, 1);
    EXPECT_EQ(brief.text, "4  0.01  2\n");

    RecordingStream full;
    bar->Print(full, 0);
    EXPECT_EQ(full.text.rfind("Element: 4 type: Truss  iNode: 1 jNode: 2 Area: 2 Mass/Length: 0.5 "
                              "\n\t strain: 0.01 axial load: 2 \n\t unbalanced load: -1.2 -1.6 "
                              "1.2 1.6 \n \t Material: ",
                              0),
              0u)
        << full.text;
    EXPECT_EQ(full.text.back(), '\n');

    RecordingStream nothing;
    bar->Print(nothing, 5);
    EXPECT_EQ(nothing.text, "");
}

// A Steel01 bar pulled past yield and committed, sent and received into a
// blank truss: the copy has the same geometry, area, density and material
// history, so it unloads from the same plastic state.
TEST(Truss, SendAndReceiveRestoresTheBarAndItsMaterialState) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    Node *j = addNode(domain, 2, 2, 3.0, 4.0);
    Steel01 steel(3, 60.0, 30000.0, 0.02, 0.0, 55.0, 0.0, 55.0);
    Truss *bar = addTruss(domain, 6, 2, 1, 2, steel, 2.0, 0.25);
    bar->setDbTag(11);
    setDisp(*j, {0.009, 0.012}); // strain 0.003: stress 60.6
    bar->update();
    bar->commitState();

    MemoryChannel channel;
    ASSERT_EQ(bar->sendSelf(1, channel), 0);

    Truss copy;
    copy.setDbTag(11);
    TrussBroker broker;
    ASSERT_EQ(copy.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(copy.getTag(), 6);
    EXPECT_EQ(copy.getNumDOF(), 4);
    EXPECT_EQ(copy.getNodeTags()(0), 1);
    EXPECT_EQ(copy.getNodeTags()(1), 2);

    Model other;
    addNode(other, 1, 2, 0.0, 0.0);
    Node *otherJ = addNode(other, 2, 2, 3.0, 4.0);
    copy.setDomain(&other);
    EXPECT_DOUBLE_EQ(copy.getMass()(0, 0), 0.25 * 5.0 / 2.0);

    // Unload both to strain 0.002: 60.6 - 30000 * 0.001 = 30.6, times A = 2.
    setDisp(*j, {0.006, 0.008});
    setDisp(*otherJ, {0.006, 0.008});
    bar->update();
    copy.update();
    Information original(0.0), restored(0.0);
    bar->getResponse(1, original);
    copy.getResponse(1, restored);
    EXPECT_NEAR(original.doubleValue, 61.2, 1e-9);
    EXPECT_NEAR(restored.doubleValue, 61.2, 1e-9);
}

TEST(Truss, PersistenceFailuresAreReported) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    addNode(domain, 2, 2, 3.0, 4.0);
    ElasticMaterial material(1, 100.0, 0.0);
    Truss *bar = addTruss(domain, 6, 2, 1, 2, material, 2.0);

    MemoryChannel failing;
    failing.failSends = true;
    ConsoleRecorder console;
    EXPECT_EQ(bar->sendSelf(1, failing), -1);
    EXPECT_EQ(console.text(), "WARNING Truss::sendSelf() - 6 failed to send Vector\n");

    MemoryChannel empty;
    Truss blank;
    TrussBroker broker;
    console.clear();
    EXPECT_EQ(blank.recvSelf(1, empty, broker), -1);
    EXPECT_EQ(console.text(), "WARNING Truss::recvSelf() - failed to receive Vector\n");

    // A material the broker cannot make.
    auto log = std::make_shared<MaterialLog>();
    LoggingMaterial unknown(2, 1.0, log);
    Truss odd(8, 2, 1, 2, unknown, 1.0);
    MemoryChannel channel;
    odd.sendSelf(1, channel); // the logging material refuses to send itself
    console.clear();
    EXPECT_EQ(blank.recvSelf(1, channel, broker), -3);
    EXPECT_EQ(console.text(), "WARNING Truss::recvSelf() - 8 failed to get a blank Material of "
                              "type 9999\n");
}
