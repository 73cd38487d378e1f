// The elastic plane beam-column: closed-form cantilever and fixed-end
// results in any orientation, rigid offsets, the member loads (uniform,
// point, thermal), mass, responses, persistence and the refusal of what it
// cannot be set up on.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "FrameTestSupport.h"
#include "core/Information.h"
#include "core/RecordingStream.h"
#include "domain/Beam2dPointLoad.h"
#include "domain/Beam2dTempLoad.h"
#include "domain/Beam2dUniformLoad.h"
#include "domain/Beam3dUniformLoad.h"
#include "domain/MemoryChannel.h"
#include "domain/ResponseHandle.h"
#include "element/frame/ElasticBeam2d.h"

namespace {

// The cantilever of the frame examples: L = 120, E = 29000, A = 10, I = 100.
const double L = 120.0, E = 29000.0, A = 10.0, I = 100.0;
const std::vector<int> endJ = {3, 4, 5};

ElasticBeam2d *addBeam(Model &model, double xI, double yI, double xJ, double yJ,
                       CrdTransf2d &transformation, double alpha = 0.0, double d = 0.0,
                       double rho = 0.0) {
    model.addNode(new Node(1, 3, xI, yI));
    model.addNode(new Node(2, 3, xJ, yJ));
    auto *beam = new ElasticBeam2d(1, A, E, I, 1, 2, transformation, alpha, d, rho);
    EXPECT_TRUE(model.addElement(beam));
    EXPECT_TRUE(beam->isConnected());
    return beam;
}

const Vector noOffset = vec({0, 0});

} // namespace

// A tip load P across the member deflects P L^3 / 3EI = 0.198621 and turns
// the tip P L^2 / 2EI = 0.00248276; an axial load gives P L / EA.
TEST(ElasticBeam2d, CantileverInAnyOrientation) {
    for (double angle : {0.0, 0.5, 1.5707963267948966, 2.8, -2.0}) {
        SCOPED_TRACE(angle);
        Model model;
        LinearCrdTransf2d linear(1, noOffset, noOffset);
        double c = std::cos(angle), s = std::sin(angle);
        ElasticBeam2d *beam = addBeam(model, 1.0, -2.0, 1.0 + L * c, -2.0 + L * s, linear);
        const Matrix &K = beam->getTangentStiff();
        Vector u = solveFree(K, endJ, vec({0, 0, 0, -s, c, 0}));
        EXPECT_NEAR(-s * u(3) + c * u(4), L * L * L / (3 * E * I), 1e-12);
        EXPECT_NEAR(u(5), L * L / (2 * E * I), 1e-14);
        EXPECT_NEAR(c * u(3) + s * u(4), 0.0, 1e-14);
        u = solveFree(K, endJ, vec({0, 0, 0, c, s, 0}));
        EXPECT_NEAR(c * u(3) + s * u(4), L / (E * A), 1e-15);
        EXPECT_NEAR(L / (E * A), 4.1379e-4, 1e-8);
    }
}

// Rigid arms of length b at the root and a at the tip around an elastic
// length L: the root arm is held, the tip arm carries the load P across it,
// so the elastic part sees P and the moment P a: deflection
// P L^3/3EI + P a L^2/2EI and rotation P L^2/2EI + P a L/EI at its end, and
// the node moves by that plus a times the rotation.
TEST(ElasticBeam2d, RigidEndOffsetsFollowHandStatics) {
    const double a = 15.0, b = 10.0, P = 1.0;
    Model model;
    LinearCrdTransf2d offsets(1, vec({b, 0}), vec({-a, 0}));
    ElasticBeam2d *beam = addBeam(model, -b, 0.0, L + a, 0.0, offsets);
    Vector u = solveFree(beam->getTangentStiff(), endJ, vec({0, 0, 0, 0, P, 0}));
    double delta = P * L * L * L / (3 * E * I) + P * a * L * L / (2 * E * I);
    double theta = P * L * L / (2 * E * I) + P * a * L / (E * I);
    EXPECT_NEAR(u(4), delta + a * theta, 1e-12);
    EXPECT_NEAR(u(5), theta, 1e-14);
}

// Fixed at both ends, the element's resisting force at rest is the support
// reaction of its member loads.
TEST(ElasticBeam2d, FixedEndReactionsOfMemberLoads) {
    Model model;
    LinearCrdTransf2d linear(1, noOffset, noOffset);
    ElasticBeam2d *beam = addBeam(model, 0, 0, L, 0, linear);
    beam->update();

    // w = 0.1 across: shears w L / 2 = 6, moments w L^2 / 12 = 120 against
    // the load.
    Beam2dUniformLoad uniform(1, 0.1, 0.0, tags({1}));
    ASSERT_EQ(beam->addLoad(&uniform, 1.0), 0);
    Vector P = beam->getResistingForce();
    const double uniformReactions[6] = {0, -6, -120, 0, -6, 120};
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(P(i), uniformReactions[i], 1e-12) << i;

    // The load factor scales the load; zeroLoad clears it; an axial load w_x
    // is taken half by each end.
    beam->zeroLoad();
    ASSERT_EQ(beam->addLoad(&uniform, 0.5), 0);
    EXPECT_NEAR(beam->getResistingForce()(2), -60.0, 1e-12);
    beam->zeroLoad();
    Beam2dUniformLoad axial(2, 0.0, 0.2, tags({1}));
    ASSERT_EQ(beam->addLoad(&axial, 1.0), 0);
    P = beam->getResistingForce();
    EXPECT_NEAR(P(0), -12.0, 1e-12);
    EXPECT_NEAR(P(3), -12.0, 1e-12);

    // A point load P = 8 at a = L/4: moments P a b^2 / L^2 and P a^2 b / L^2,
    // shears P b^2 (3a + b) / L^3 and P a^2 (a + 3b) / L^3.
    beam->zeroLoad();
    Beam2dPointLoad point(3, 8.0, 0.25, tags({1}));
    ASSERT_EQ(beam->addLoad(&point, 1.0), 0);
    P = beam->getResistingForce();
    double pa = 30.0, pb = 90.0, Pp = 8.0;
    EXPECT_NEAR(P(1), -Pp * pb * pb * (3 * pa + pb) / (L * L * L), 1e-12);
    EXPECT_NEAR(P(4), -Pp * pa * pa * (pa + 3 * pb) / (L * L * L), 1e-12);
    EXPECT_NEAR(P(2), -Pp * pa * pb * pb / (L * L), 1e-11);
    EXPECT_NEAR(P(5), Pp * pa * pa * pb / (L * L), 1e-11);

    // A spatial load is not for this element.
    ConsoleRecorder console;
    Beam3dUniformLoad spatial(4, 1, 2, 3, tags({1}));
    EXPECT_EQ(beam->addLoad(&spatial, 1.0), -1);
    EXPECT_EQ(console.text(), "ElasticBeam2d::addLoad()  -- load type unknown for element with "
                              "tag: 1\n");
}

// A cantilever under w deflects w L^4 / 8EI = 0.893793 at the tip.
TEST(ElasticBeam2d, CantileverUnderAUniformLoad) {
    Model model;
    LinearCrdTransf2d linear(1, noOffset, noOffset);
    ElasticBeam2d *beam = addBeam(model, 0, 0, 0, L, linear); // upright
    Beam2dUniformLoad uniform(1, 0.1, 0.0, tags({1}));
    beam->addLoad(&uniform, 1.0);
    Vector R0 = beam->getResistingForce();
    R0 *= -1.0;
    Vector u = solveFree(beam->getTangentStiff(), endJ, R0);
    // Local y of the upright member is global -X.
    EXPECT_NEAR(-u(3), 0.1 * std::pow(L, 4) / (8 * E * I), 1e-12);
    EXPECT_NEAR(0.1 * std::pow(L, 4) / (8 * E * I), 0.893793, 1e-6);
}

// The temperature gradient imposes a curvature kappa = alpha (Ttop - Tbot)
// / d, linear along the member. A free member bends without reactions:
// simply supported it turns its ends and nothing pushes on the supports;
// as a cantilever its tip deflects -L^2 (kappa_I / 3 + kappa_J / 6).
TEST(ElasticBeam2d, ThermalGradientBendsAFreeMemberWithoutReactions) {
    const double alpha = 1e-5, d = 10.0;
    Beam2dTempLoad gradient(1, 60.0, 20.0, 30.0, 10.0, tags({1}));
    double kI = alpha * 40.0 / d, kJ = alpha * 20.0 / d, Tmean = 30.0;
    {
        SCOPED_TRACE("simply supported");
        Model model;
        LinearCrdTransf2d linear(1, noOffset, noOffset);
        ElasticBeam2d *beam = addBeam(model, 0, 0, L, 0, linear, alpha, d);
        ASSERT_EQ(beam->addLoad(&gradient, 1.0), 0);
        Vector R0 = beam->getResistingForce();
        R0 *= -1.0;
        // Pin at I (ux, uy), roller at J (uy): free rz_I, ux_J, rz_J.
        Vector u = solveFree(beam->getTangentStiff(), {2, 3, 5}, R0);
        setDisplacements(*model.getNode(1), *model.getNode(2), u);
        const Vector &P = beam->getResistingForce();
        for (int i = 0; i < 6; i++)
            EXPECT_NEAR(P(i), 0.0, 1e-9) << i;
        EXPECT_NEAR(u(3), alpha * Tmean * L, 1e-14);
        // Free end rotations of the linear curvature.
        EXPECT_NEAR(u(2), L * (kI / 3 + kJ / 6), 1e-14);
        EXPECT_NEAR(u(5), -L * (kI / 6 + kJ / 3), 1e-14);
    }
    {
        SCOPED_TRACE("cantilever");
        Model model;
        LinearCrdTransf2d linear(1, noOffset, noOffset);
        ElasticBeam2d *beam = addBeam(model, 0, 0, L, 0, linear, alpha, d);
        ASSERT_EQ(beam->addLoad(&gradient, 1.0), 0);
        Vector R0 = beam->getResistingForce();
        R0 *= -1.0;
        Vector u = solveFree(beam->getTangentStiff(), endJ, R0);
        EXPECT_NEAR(u(4), -L * L * (kI / 3 + kJ / 6), 1e-13);
        EXPECT_NEAR(u(5), -L * (kI + kJ) / 2, 1e-14);
        EXPECT_NEAR(u(3), alpha * Tmean * L, 1e-14);
    }
}

TEST(ElasticBeam2d, ThermalLoadsWithoutExpansionOrDepth) {
    ConsoleRecorder console;
    Beam2dTempLoad gradient(1, 60.0, 20.0, tags({1}));
    Beam2dTempLoad uniform(2, 25.0, tags({1}));
    {
        // No thermal expansion: no thermal load.
        Model model;
        LinearCrdTransf2d linear(1, noOffset, noOffset);
        ElasticBeam2d *beam = addBeam(model, 0, 0, L, 0, linear);
        EXPECT_EQ(beam->addLoad(&gradient, 1.0), 0);
        EXPECT_EQ(beam->getResistingForce().Norm(), 0.0);
    }
    {
        // Expansion without a depth: the uniform change lengthens, a
        // gradient has no curvature to give and is refused.
        Model model;
        LinearCrdTransf2d linear(1, noOffset, noOffset);
        ElasticBeam2d *beam = addBeam(model, 0, 0, L, 0, linear, 1e-5, 0.0);
        EXPECT_EQ(beam->addLoad(&uniform, 1.0), 0);
        EXPECT_NEAR(beam->getResistingForce()(0), E * A * 1e-5 * 25.0, 1e-10);
        console.clear();
        EXPECT_EQ(beam->addLoad(&gradient, 1.0), -1);
        EXPECT_NE(console.text().find("needs the section depth d"), std::string::npos);
        EXPECT_NEAR(beam->getResistingForce()(0), E * A * 1e-5 * 25.0, 1e-10);
    }
}

// Half the member's mass lumped on each end's translations; a support
// acceleration loads them; the trial accelerations add inertia forces.
TEST(ElasticBeam2d, LumpedMassAndInertia) {
    const double rho = 0.5;
    Model model;
    LinearCrdTransf2d linear(1, noOffset, noOffset);
    ElasticBeam2d *beam = addBeam(model, 0, 0, 3, 4, linear, 0.0, 0.0, rho); // L = 5
    const Matrix &M = beam->getMass();
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++) {
            bool translation = i == j && i != 2 && i != 5;
            EXPECT_EQ(M(i, j), translation ? 1.25 : 0.0) << i << "," << j;
        }
    Node *nodeI = model.getNode(1);
    nodeI->setTrialAccel(vec({2.0, 0, 0}));
    const Vector &P = beam->getResistingForceIncInertia();
    EXPECT_DOUBLE_EQ(P(0), 2.5);
    EXPECT_EQ(P(3), 0.0);
    // A ground acceleration of 2 along y loads both ends with -m a = -2.5.
    for (int n = 1; n <= 2; n++) {
        model.getNode(n)->setNumColR(1);
        model.getNode(n)->setR(1, 0, 1.0);
    }
    nodeI->setTrialAccel(vec({0, 0, 0}));
    beam->zeroLoad();
    ASSERT_EQ(beam->addInertiaLoadToUnbalance(vec({2.0})), 0);
    const Vector &R = beam->getResistingForce();
    for (int i = 0; i < 6; i++)
        EXPECT_DOUBLE_EQ(R(i), i == 1 || i == 4 ? 2.5 : 0.0) << i;

    Model massless;
    LinearCrdTransf2d other(1, noOffset, noOffset);
    ElasticBeam2d *light = addBeam(massless, 0, 0, 3, 4, other);
    EXPECT_EQ(maxAbs(light->getMass()), 0.0);
    EXPECT_EQ(light->addInertiaLoadToUnbalance(vec({1.0})), 0);
}

TEST(ElasticBeam2d, ParametersResponsesAndPrint) {
    Model model;
    LinearCrdTransf2d linear(5, noOffset, noOffset);
    ElasticBeam2d *beam = addBeam(model, 0, 0, 4, 0, linear);
    Information info;
    const char *E_word[] = {"E"};
    int id = beam->setParameter(E_word, 1, info);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(info.kind, 2);
    double k0 = beam->getTangentStiff()(0, 0);
    info.doubleValue = 2 * E;
    EXPECT_EQ(beam->updateParameter(id, info), 0);
    EXPECT_DOUBLE_EQ(beam->getTangentStiff()(0, 0), 2 * k0);
    const char *other[] = {"G"};
    EXPECT_EQ(beam->setParameter(other, 1, info), -1);

    // Turn end J by 0.01: after the forces are formed, the local forces
    // equal the printed end forces.
    setDisplacements(*model.getNode(1), *model.getNode(2), vec({0, 0, 0, 0, 0, 0.01}));
    RecordingStream s;
    beam->Print(s, 0);
    const char *words[] = {"localForces"};
    ResponseHandle *handle = beam->setResponse(words, 1, info);
    ASSERT_NE(handle, nullptr);
    handle->getResponse();
    const Vector &local = handle->getInformation().getData();
    double M1 = 2 * (2 * E) * I / 4 * 0.01, M2 = 2 * M1, V = (M1 + M2) / 4;
    EXPECT_NEAR(local(1), V, 1e-9);
    EXPECT_NEAR(local(2), M1, 1e-9);
    EXPECT_NEAR(local(4), -V, 1e-9);
    EXPECT_NEAR(local(5), M2, 1e-9);
    EXPECT_NE(s.text.find("\tEnd 1 Forces (P V M): 0 " + std::to_string(static_cast<int>(V)) + " " +
                          std::to_string(static_cast<int>(M1)) + "\n"),
              std::string::npos)
        << s.text;
    EXPECT_NE(s.text.find("\tCoordTransf: 5\n"), std::string::npos);
    delete handle;
    const char *unknown[] = {"chordRotation"};
    EXPECT_EQ(beam->setResponse(unknown, 1, info), nullptr);

    RecordingStream gsa;
    auto *seven = new ElasticBeam2d(7, A, E, I, 3, 4, linear, 0.0, 0.0, 0.0);
    seven->Print(gsa, -1);
    EXPECT_EQ(gsa.text, "EL_BEAM\t7\t0\t0\t3\t4\t0\t0.0000000\n");
    delete seven;
}

TEST(ElasticBeam2d, SentAndReceived) {
    Model model;
    LinearCrdTransf2d offsets(3, vec({0.5, 0}), noOffset);
    ElasticBeam2d *beam = addBeam(model, 0, 0, 4, 0, offsets, 1e-5, 0.5);
    beam->setDbTag(11);
    MemoryChannel channel;
    ASSERT_GE(beam->sendSelf(1, channel), 0);

    ElasticBeam2d blank;
    blank.setDbTag(11);
    TransformationBroker broker;
    ASSERT_GE(blank.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(blank.getTag(), 1);
    EXPECT_EQ(blank.getNodeTags()(1), 2);
    // Joined to the same nodes it has the same stiffness (offset included)
    // and the same thermal constants.
    blank.setDomain(&model);
    ASSERT_TRUE(blank.isConnected());
    Matrix K1 = beam->getTangentStiff();
    const Matrix &K2 = blank.getTangentStiff();
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            EXPECT_DOUBLE_EQ(K2(i, j), K1(i, j));
    Beam2dTempLoad gradient(1, 10.0, 0.0, tags({1}));
    beam->addLoad(&gradient, 1.0);
    Vector P1 = beam->getResistingForce();
    blank.addLoad(&gradient, 1.0);
    const Vector &P2 = blank.getResistingForce();
    for (int i = 0; i < 6; i++)
        EXPECT_DOUBLE_EQ(P2(i), P1(i));

    // A transformation class the broker cannot make fails the receive.
    ConsoleRecorder console;
    MemoryChannel second;
    PDeltaCrdTransf2d pdelta(4, noOffset, noOffset);
    ElasticBeam2d sent(9, A, E, I, 1, 2, pdelta, 0.0, 0.0, 0.0);
    sent.setDbTag(12);
    ASSERT_GE(sent.sendSelf(1, second), 0);
    class NoBroker : public FEM_ObjectBroker {
    } none;
    ElasticBeam2d other;
    other.setDbTag(12);
    EXPECT_LT(other.recvSelf(1, second, none), 0);
    EXPECT_NE(console.text().find("ElasticBeam2d::recvSelf -- could not get a CrdTransf2d\n"),
              std::string::npos);
}

// What cannot be set up says why and contributes nothing.
TEST(ElasticBeam2d, UnconnectedElementsContributeNothing) {
    ConsoleRecorder console;
    Model model;
    model.addNode(new Node(1, 3, 0.0, 0.0));
    model.addNode(new Node(2, 2, 5.0, 0.0));
    model.addNode(new Node(3, 3, 0.0, 0.0));
    LinearCrdTransf2d linear(1, noOffset, noOffset);
    struct Case {
        int tag, nodeJ;
        const char *message;
        bool taken;
    };
    const Case cases[] = {
        {1, 9, "ElasticBeam2d::setDomain -- Node 2: 9 does not exist\n", false},
        {2, 2, "ElasticBeam2d::setDomain -- Node 2: 2 has incorrect number of DOF\n", false},
        {3, 3, "ElasticBeam2d::setDomain -- Error initializing coordinate transformation\n", true}};
    for (const Case &c : cases) {
        console.clear();
        auto *beam = new ElasticBeam2d(c.tag, A, E, I, 1, c.nodeJ, linear, 0.0, 0.0, 0.0);
        // The Domain takes no element on a missing node or on nodes of
        // another dof count: those are given the Domain by hand.
        std::unique_ptr<ElasticBeam2d> owned;
        if (!c.taken) {
            EXPECT_FALSE(model.addElement(beam));
            owned.reset(beam);
            beam->setDomain(&model);
        } else {
            ASSERT_TRUE(model.addElement(beam));
        }
        EXPECT_FALSE(beam->isConnected());
        EXPECT_NE(console.text().find(c.message), std::string::npos) << console.text();
        EXPECT_EQ(maxAbs(beam->getTangentStiff()), 0.0);
        EXPECT_EQ(beam->getResistingForce().Norm(), 0.0);
        EXPECT_EQ(beam->update(), 0);
    }
}
