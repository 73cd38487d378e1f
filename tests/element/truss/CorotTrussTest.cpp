#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TrussTestSupport.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/MemoryChannel.h"
#include "domain/ResponseHandle.h"
#include "element/truss/CorotTruss.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/Steel01.h"

namespace {

CorotTruss *addBar(Domain &domain, int tag, int ndm, int nd1, int nd2, UniaxialMaterial &material,
                   double A, double rho = 0.0) {
    auto *bar = new CorotTruss(tag, ndm, nd1, nd2, material, A, rho);
    EXPECT_TRUE(domain.addElement(bar));
    return bar;
}

// A node at up to three coordinates with ndof dofs.
Node *placeNode(Domain &domain, int tag, int ndm, int ndof, const double *x) {
    if (ndm == 1)
        return addNode(domain, tag, ndof, x[0]);
    if (ndm == 2)
        return addNode(domain, tag, ndof, x[0], x[1]);
    return addNode(domain, tag, ndof, x[0], x[1], x[2]);
}

void setTrial(Node &node, const std::vector<double> &values) {
    Vector u(node.getNumDOF());
    for (int i = 0; i < u.Size(); i++)
        u(i) = values[i];
    node.setTrialDisp(u);
}

} // namespace

// The tangent is the derivative of the resisting force, geometric part
// included: central differences of the end forces at a displaced state
// (stretched, rotated and, in 3-D, out of every coordinate plane), for
// every dimension and dof combination and a member along an axis other than
// x (whose frame is built the other way).
TEST(CorotTruss, TheTangentIsTheDerivativeOfTheResistingForce) {
    struct Case {
        const char *name;
        int ndm, ndof;
        double xI[3], xJ[3];
        std::vector<double> uI, uJ;
    };
    const Case cases[] = {
        {"1-D", 1, 1, {0.0}, {2.0}, {0.1}, {0.4}},
        {"2-D", 2, 2, {0.0, 0.0}, {3.0, 4.0}, {0.1, -0.2}, {-0.7, 0.9}},
        {"2-D on 3 dofs", 2, 3, {1.0, 1.0}, {-2.0, 5.0}, {0.1, -0.2, 0.3}, {-0.7, 0.9, -0.5}},
        {"3-D", 3, 3, {0.0, 0.0, 0.0}, {2.0, 1.0, 2.0}, {0.1, 0.0, -0.1}, {0.3, -0.8, 0.5}},
        {"3-D on 6 dofs",
         3,
         6,
         {0.0, 0.0, 0.0},
         {2.0, 1.0, 2.0},
         {0.1, 0.0, -0.1, 1, 2, 3},
         {0.3, -0.8, 0.5, 4, 5, 6}},
        {"3-D along z", 3, 3, {0.0, 0.0, 0.0}, {0.0, 0.0, 3.0}, {0.0, 0.0, 0.0}, {0.4, -0.3, 0.2}},
        {"2-D along y", 2, 2, {0.0, 0.0}, {0.0, 3.0}, {0.0, 0.0}, {0.4, -0.3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Model domain;
        Node *i = placeNode(domain, 1, c.ndm, c.ndof, c.xI);
        Node *j = placeNode(domain, 2, c.ndm, c.ndof, c.xJ);
        ElasticMaterial material(1, 1000.0, 0.0);
        CorotTruss *bar = addBar(domain, 1, c.ndm, 1, 2, material, 0.5);
        int n = bar->getNumDOF();
        ASSERT_EQ(n, 2 * c.ndof);

        auto forcesAt = [&](const std::vector<double> &u) {
            std::vector<double> uI(u.begin(), u.begin() + n / 2), uJ(u.begin() + n / 2, u.end());
            setTrial(*i, uI);
            setTrial(*j, uJ);
            bar->update();
            const Vector &P = bar->getResistingForce();
            std::vector<double> p(n);
            for (int k = 0; k < n; k++)
                p[k] = P(k);
            return p;
        };
        std::vector<double> u(c.uI);
        u.insert(u.end(), c.uJ.begin(), c.uJ.end());
        forcesAt(u);
        Matrix K(bar->getTangentStiff());
        const double h = 1e-6;
        for (int col = 0; col < n; col++) {
            std::vector<double> up(u), down(u);
            up[col] += h;
            down[col] -= h;
            std::vector<double> pUp = forcesAt(up), pDown = forcesAt(down);
            for (int row = 0; row < n; row++)
                EXPECT_NEAR(K(row, col), (pUp[row] - pDown[row]) / (2.0 * h), 1e-5)
                    << "(" << row << ", " << col << ")";
        }
    }
}

// A bar from (0, 0) to (4, 0), E A = 1000 * 0.5 = 500, rotated by 30
// degrees about end I: rigidly (length 4) there is no strain and no force;
// stretched to 4.4 the force is N = 500 * 0.1 = 50 along the chord
// c = (cos 30, sin 30), and the tangent at end J is
// (E A / Lo) c c^T + (N / Ln)(I - c c^T).
TEST(CorotTruss, ARotatedBarCarriesForceOnlyFromItsStretch) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    Node *j = addNode(domain, 2, 2, 4.0, 0.0);
    ElasticMaterial material(1, 1000.0, 0.0);
    CorotTruss *bar = addBar(domain, 1, 2, 1, 2, material, 0.5);
    const double cs = std::cos(M_PI / 6.0), sn = std::sin(M_PI / 6.0);

    setDisp(*j, {4.0 * cs - 4.0, 4.0 * sn});
    bar->update();
    EXPECT_NEAR(bar->getCurrentLength(), 4.0, 1e-12);
    const Vector &P0 = bar->getResistingForce();
    for (int k = 0; k < 4; k++)
        EXPECT_NEAR(P0(k), 0.0, 1e-10);

    setDisp(*j, {4.4 * cs - 4.0, 4.4 * sn});
    bar->update();
    const Vector &P = bar->getResistingForce();
    EXPECT_NEAR(P(2), 50.0 * cs, 1e-9);
    EXPECT_NEAR(P(3), 50.0 * sn, 1e-9);
    EXPECT_NEAR(P(0), -50.0 * cs, 1e-9);
    EXPECT_NEAR(P(1), -50.0 * sn, 1e-9);

    const Matrix &K = bar->getTangentStiff();
    const double c[2] = {cs, sn};
    for (int a = 0; a < 2; a++)
        for (int b = 0; b < 2; b++) {
            double expected = 125.0 * c[a] * c[b] + (50.0 / 4.4) * ((a == b) - c[a] * c[b]);
            EXPECT_NEAR(K(2 + a, 2 + b), expected, 1e-9);
            EXPECT_NEAR(K(a, 2 + b), -expected, 1e-9);
        }

    // The initial stiffness stays E0 A / Lo along the undeformed axis.
    const Matrix &K0 = bar->getInitialStiff();
    EXPECT_DOUBLE_EQ(K0(2, 2), 125.0);
    EXPECT_EQ(K0(3, 3), 0.0);
    EXPECT_EQ(K0(2, 3), 0.0);
}

// The material never sees a strain rate, however fast the nodes move: a
// viscous elastic material (eta 10) gives E times the strain alone.
TEST(CorotTruss, TheMaterialAlwaysGetsAStrainRateOfZero) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    Node *j = addNode(domain, 2, 2, 2.0, 0.0);
    ElasticMaterial viscous(1, 100.0, 10.0);
    CorotTruss *bar = addBar(domain, 1, 2, 1, 2, viscous, 1.0);
    setDisp(*j, {0.02, 0.0});
    Vector v(2);
    v(0) = 5.0;
    j->setTrialVel(v);
    bar->update();
    Information force(0.0);
    std::unique_ptr<ResponseHandle> handle(
        bar->setResponse(std::vector<const char *>{"axialForce"}.data(), 1, force));
    ASSERT_NE(handle, nullptr);
    bar->getResponse(1, force);
    EXPECT_NEAR(force.doubleValue, 100.0 * 0.01, 1e-12);
}

// Lumped mass rho Lo / 2 on each end's translations; support-excitation
// inertia does not reach the element; the damping is the Rayleigh matrix,
// whose forces the residual with inertia carries.
TEST(CorotTruss, MassInertiaAndRayleighDamping) {
    Model domain;
    addNode(domain, 1, 3, 0.0, 0.0);
    Node *j = addNode(domain, 2, 3, 3.0, 4.0);
    ElasticMaterial material(1, 100.0, 0.0);
    CorotTruss *bar = addBar(domain, 1, 2, 1, 2, material, 2.0, 0.6);
    const Matrix &M = bar->getMass();
    for (int k : {0, 1, 3, 4})
        EXPECT_DOUBLE_EQ(M(k, k), 0.6 * 5.0 / 2.0);
    for (int k : {2, 5})
        EXPECT_EQ(M(k, k), 0.0);

    Vector ground(3);
    ground(0) = 9.81;
    EXPECT_EQ(bar->addInertiaLoadToUnbalance(ground), 0);
    bar->update();
    const Vector &P = bar->getResistingForce();
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(P(k), 0.0);

    // k = E A / L = 40 along (0.6, 0.8); betaK = 0.5 and end J moving
    // along the bar at 1: the damping force at J is 0.5 * 40 * (0.6, 0.8).
    bar->setRayleighDampingFactors(0.0, 0.5, 0.0, 0.0);
    EXPECT_NEAR(bar->getDamp()(3, 3), 0.5 * 40.0 * 0.36, 1e-12);
    Vector v(3);
    v(0) = 0.6;
    v(1) = 0.8;
    j->setTrialVel(v);
    const Vector &Pd = bar->getResistingForceIncInertia();
    EXPECT_NEAR(Pd(3), 20.0 * 0.6, 1e-12);
    EXPECT_NEAR(Pd(4), 20.0 * 0.8, 1e-12);
    EXPECT_NEAR(Pd(0), -20.0 * 0.6, 1e-12);
}

TEST(CorotTruss, ResponsesPrintAndRefusals) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    Node *j = addNode(domain, 2, 2, 3.0, 4.0);
    ElasticMaterial material(7, 100.0, 0.0);
    CorotTruss *bar = addBar(domain, 3, 2, 1, 2, material, 2.0, 0.25);
    setDisp(*j, {0.03, 0.04}); // along the bar: strain 0.05 / 5 = 0.01
    bar->update();

    Information info(0.0);
    const char *force[] = {"forces"};
    const char *defo[] = {"deformation"};
    const char *other[] = {"stiff"};
    std::unique_ptr<ResponseHandle> f(bar->setResponse(force, 1, info));
    std::unique_ptr<ResponseHandle> d(bar->setResponse(defo, 1, info));
    EXPECT_NE(f, nullptr);
    EXPECT_NE(d, nullptr);
    EXPECT_EQ(bar->setResponse(other, 1, info), nullptr);
    bar->getResponse(1, info);
    EXPECT_NEAR(info.doubleValue, 2.0, 1e-12);
    bar->getResponse(2, info);
    EXPECT_NEAR(info.doubleValue, 0.05, 1e-12);

    RecordingStream out;
    bar->Print(out, 1);
    EXPECT_EQ(out.text.rfind("\nCorotTruss, tag: 3\n\tConnected Nodes: 1 2 \n"
                             "\tSection Area: 2\n\tUndeformed Length: 5\n"
                             "\tCurrent Length: 5.05\n\tMass Density/Length: 0.25\n"
                             "\tRotation matrix: \n\tAxial Force: 2\n"
                             "\tUniaxialMaterial, tag: 7\n",
                             0),
              0u)
        << out.text;

    ConsoleRecorder console;
    EXPECT_EQ(bar->addLoad(nullptr, 1.0), -1);
    EXPECT_EQ(console.text(), "CorotTruss::addLoad - load type unknown for truss with tag: 3\n");
    // The bar has no parameters: not found.
    EXPECT_EQ(bar->setParameter(force, 1, info), -1);
}

// Nodes it cannot use, or that coincide, leave the bar inert: it reports
// 6 dofs (or its own count for coincident nodes) and contributes zeros.
TEST(CorotTruss, NodesItCannotUseLeaveItInert) {
    struct Case {
        const char *what;
        int secondNode, secondDofs;
        double x2;
        const char *message;
        int dofs;
    };
    const Case cases[] = {
        {"missing node", 9, 2, 1.0,
         "CorotTruss::setDomain() - CorotTruss 1 node 9does not exist in the model \n", 6},
        {"differing dofs", 2, 3, 1.0,
         "WARNING CorotTruss::setDomain(): nodes 1 and 2have differing dof at ends for "
         "CorotTruss 1\n",
         6},
        {"coincident", 2, 2, 0.0,
         "WARNING CorotTruss::setDomain() - CorotTruss 1 has zero length\n", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Model domain;
        addNode(domain, 1, 2, 0.0, 0.0);
        addNode(domain, 2, c.secondDofs, c.x2, 0.0);
        ElasticMaterial material(1, 100.0, 0.0);
        ConsoleRecorder console;
        CorotTruss *bar = new CorotTruss(1, 2, 1, c.secondNode, material, 1.0, 1.0);
        // The Domain takes no bar on a missing node or on nodes it cannot
        // use: those are given the Domain by hand.
        std::unique_ptr<CorotTruss> owned;
        if (domain.getNode(c.secondNode) == nullptr || c.secondDofs != 2) {
            EXPECT_FALSE(domain.addElement(bar));
            owned.reset(bar);
            console.clear();
            bar->setDomain(&domain);
        } else {
            domain.addElement(bar);
        }
        EXPECT_EQ(console.text(), c.message);
        EXPECT_EQ(bar->getNumDOF(), c.dofs);
        EXPECT_EQ(bar->update(), 0);
        const Matrix &K = bar->getTangentStiff();
        const Vector &P = bar->getResistingForce();
        for (int a = 0; a < c.dofs; a++) {
            EXPECT_EQ(P(a), 0.0);
            for (int b = 0; b < c.dofs; b++)
                EXPECT_EQ(K(a, b), 0.0);
        }
    }
    // A model of 3 dimensions with 2 dofs per node fits no bar.
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0, 0.0);
    addNode(domain, 2, 2, 1.0, 0.0, 0.0);
    ElasticMaterial material(1, 100.0, 0.0);
    ConsoleRecorder console;
    std::unique_ptr<CorotTruss> bar(new CorotTruss(1, 3, 1, 2, material, 1.0));
    EXPECT_FALSE(domain.addElement(bar.get()));
    EXPECT_EQ(console.text(), " CorotTruss::setDomain -- nodal DOF 2 not compatible with element\n"
                              "Domain::addElement - element 1 cannot be built on its nodes\n");
}

TEST(CorotTruss, FailedMaterialCopyEndsTheProgram) {
    UncopyableMaterial material;
    EXPECT_EXIT(CorotTruss(5, 2, 1, 2, material, 1.0), testing::ExitedWithCode(255),
                "FATAL CorotTruss::CorotTruss - 5failed to get a copy of material with tag 42");
}

// Sent and received into a blank bar, the tag, the dimension, the nodes,
// the area, the density and the material's state come back.
TEST(CorotTruss, SendAndReceiveRestoresTheBarAndItsMaterialState) {
    Model domain;
    addNode(domain, 1, 2, 0.0, 0.0);
    Node *j = addNode(domain, 2, 2, 3.0, 4.0);
    Steel01 steel(1, 60.0, 30000.0, 0.02, 0.0, 55.0, 0.0, 55.0);
    CorotTruss *bar = addBar(domain, 6, 2, 1, 2, steel, 2.0, 0.25);
    bar->setDbTag(11);
    setDisp(*j, {0.006, 0.008}); // strain 0.002, past yield at 0.002
    bar->update();
    bar->commitState();

    MemoryChannel channel;
    ASSERT_EQ(bar->sendSelf(1, channel), 0);
    CorotTruss copy;
    copy.setDbTag(11);
    TrussBroker broker;
    ASSERT_EQ(copy.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(copy.getTag(), 6);
    EXPECT_EQ(copy.getNodeTags()(1), 2);

    Model other;
    addNode(other, 1, 2, 0.0, 0.0);
    Node *otherJ = addNode(other, 2, 2, 3.0, 4.0);
    copy.setDomain(&other);
    EXPECT_EQ(copy.getNumDOF(), 4);
    EXPECT_DOUBLE_EQ(copy.getMass()(0, 0), 0.25 * 5.0 / 2.0);
    // Unloading by 0.001 from the yielded state gives the same force in
    // both, well below the yield force A fy = 120.
    setDisp(*j, {0.003, 0.004});
    setDisp(*otherJ, {0.003, 0.004});
    bar->update();
    copy.update();
    Information original(0.0), restored(0.0);
    bar->getResponse(1, original);
    copy.getResponse(1, restored);
    EXPECT_NEAR(restored.doubleValue, original.doubleValue, 1e-12);
    EXPECT_LT(original.doubleValue, 2.0 * 60.0 - 1.0);
}
