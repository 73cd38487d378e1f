// The elastic updated-Lagrangian beam: closed-form cantilevers, the
// geometric stiffness of the committed axial force, rigid-body motion in
// first and second order, mass, state and responses.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "PlaneFrameSolver.h"
#include "core/Information.h"
#include "core/RecordingStream.h"
#include "domain/ResponseHandle.h"
#include "element/updatedlagrangian/Elastic2dGNL.h"

namespace {

const double L = 120.0, E = 29000.0, A = 10.0, I = 100.0;

// One member from (0, 0) to L at angle alpha, fixed at node 1.
struct Cantilever {
    // Nodes go in before the element, because the beam looks them up when the domain takes it. The
    // dofs of node 1 are not freed, so the solver leaves them out of its equations and they stay
    // at zero.
    Cantilever(double alpha, bool linear, double rho = 0.0) {
        frame.node(1, 0.0, 0.0);
        frame.node(2, L * std::cos(alpha), L * std::sin(alpha));
        beam = new Elastic2dGNL(1, A, E, I, 1, 2, linear, rho);
        frame.element(beam);
        for (int dof = 0; dof < 3; dof++)
            frame.free(2, dof);
    }
    PlaneFrame frame;
    Elastic2dGNL *beam;
};

// The load of 10 acts along the member's normal (-sin, cos), so one closed form serves the four
// angles: the tip moves 10 * 120^3 / (3 * 2.9e6) = 1.986 across and turns 0.02483.
TEST(Elastic2dGNL, FirstOrderCantileverInAnyOrientation) {
    for (double alpha : {0.0, M_PI / 6.0, M_PI / 2.0, 7.0 * M_PI / 6.0}) {
        Cantilever c(alpha, true);
        double P = 10.0;
        double s = std::sin(alpha), co = std::cos(alpha);
        c.frame.load(2, 0, -s * P);
        c.frame.load(2, 1, co * P);
        ASSERT_TRUE(c.frame.solve());
        // Projects the global displacement back on the normal; at 90 degrees this is simply -ux.
        double across = -s * c.frame.disp(2, 0) + co * c.frame.disp(2, 1);
        EXPECT_NEAR(across, P * L * L * L / (3.0 * E * I), 1e-12) << alpha;
        EXPECT_NEAR(c.frame.disp(2, 2), P * L * L / (2.0 * E * I), 1e-14) << alpha;
    }
}

TEST(Elastic2dGNL, CommittedTensionStiffensTheTransverseTerms) {
    Cantilever c(0.0, false);
    double P = 500.0;
    c.frame.load(2, 0, P);
    ASSERT_TRUE(c.frame.solve());
    // The elongation measure du + du^2 / 2L equals P L / EA, so the chord
    // stretched by du = L (sqrt(1 + 2 P / EA) - 1); on it, the elastic
    // terms plus the consistent geometric stiffness of the axial force P.
    double Lc = c.beam->getLength();
    // With 2P / EA = 0.003448 the chord grows from 120 to about 120.207. The solve has committed,
    // so getLength() gives the stretched chord.
    EXPECT_NEAR(Lc, L * std::sqrt(1.0 + 2.0 * P / (E * A)), 1e-9);
    EXPECT_NEAR(c.beam->getLocalForce()(3), P, 1e-9);
    const Matrix &K = c.beam->getTangentStiff();
    // About 20.04 elastic plus 4.99 from the tension. The member lies along x, so global entries
    // can be read as local ones.
    EXPECT_NEAR(K(1, 1), 12.0 * E * I / (Lc * Lc * Lc) + 1.2 * P / Lc, 1e-9);
    EXPECT_NEAR(K(0, 0), E * A / Lc + P / Lc, 1e-6);
    EXPECT_NEAR(K(2, 2), 4.0 * E * I / Lc + 2.0 * P * Lc / 15.0, 1e-6);
    EXPECT_NEAR(K(2, 5), 2.0 * E * I / Lc - P * Lc / 30.0, 1e-6);
    EXPECT_NEAR(K(1, 2), 6.0 * E * I / (Lc * Lc) + 0.1 * P, 1e-9);

    // None in first order.
    Cantilever first(0.0, true);
    // A copy, since the solve below asks the beam for its tangent again and could overwrite what
    // the returned reference shows.
    Matrix elastic(first.beam->getTangentStiff());
    first.frame.load(2, 0, P);
    ASSERT_TRUE(first.frame.solve());
    EXPECT_DOUBLE_EQ(first.beam->getTangentStiff()(1, 1), elastic(1, 1));
}

// The swung chord still has length L and both ends turn with it, so the second-order beam finds no
// deformation. The first-order beam reads u2(0) = 120 * (0.8660 - 1) = -16.08 as a real shortening
// and answers with large forces.
TEST(Elastic2dGNL, RigidRotationLoadsOnlyTheFirstOrderBeam) {
    double turn = M_PI / 6.0;
    for (bool linear : {true, false}) {
        Cantilever c(0.0, linear);
        // Node 1 stays, node 2 swings about it, both rotate by the angle.
        Node *n1 = c.frame.model.getNode(1);
        Node *n2 = c.frame.model.getNode(2);
        Vector u1(3), u2(3);
        u1(2) = turn;
        u2(0) = L * (std::cos(turn) - 1.0);
        u2(1) = L * std::sin(turn);
        u2(2) = turn;
        n1->setTrialDisp(u1);
        n2->setTrialDisp(u2);
        // No update() comes first: the resisting force has to be worked out from the nodes' trial
        // displacements by this call itself.
        const Vector &P = c.beam->getResistingForce();
        double norm = P.Norm();
        if (linear)
            EXPECT_GT(norm, 1.0);
        else
            EXPECT_LT(norm, 1e-9);
    }
}

TEST(Elastic2dGNL, LumpedMassAtEveryDof) {
    Cantilever c(M_PI / 3.0, true, 0.5);
    const Matrix &M = c.beam->getMass();
    // Half of rho A L, 0.5 * 10 * 120 / 2 = 300, expected on the rotations as well as the
    // translations. The inclined member shows that orientation does not matter.
    double m = 0.5 * A * L / 2.0;
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            EXPECT_NEAR(M(i, j), i == j ? m : 0.0, 1e-12) << i << j;
    Cantilever none(M_PI / 3.0, true, 0.0);
    EXPECT_EQ(none.beam->getMass()(0, 0), 0.0);
}

TEST(Elastic2dGNL, RevertToLastCommitAndToStart) {
    Cantilever c(0.0, false);
    c.frame.load(2, 1, 10.0);
    ASSERT_TRUE(c.frame.solve());
    // Copied so that the later trial state cannot change the values compared against.
    Vector committed(c.beam->getLocalForce());
    c.frame.setDisp(2, 1, 3.0);
    // Moving the node alone leaves the beam's stored forces as they were; this call brings them to
    // the trial state, so that the revert has something to undo.
    c.beam->getResistingForce();
    // Only the beam is reverted. Node 2 keeps its displacement of 3.0, so the checks below hold
    // only while getLocalForce() reports stored forces and does not recompute them from the nodes.
    c.beam->revertToLastCommit();
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(c.beam->getLocalForce()(i), committed(i));
    EXPECT_EQ(c.beam->revertToStart(), 0);
    EXPECT_EQ(c.beam->getLength(), L);
    EXPECT_EQ(c.beam->getLocalForce().Norm(), 0.0);
}

TEST(Elastic2dGNL, ResponsesAndPrint) {
    Cantilever c(0.0, true);
    c.frame.load(2, 1, 10.0);
    ASSERT_TRUE(c.frame.solve());
    const char *words[] = {"forceDisp", "1", "2"};
    Information info;
    // The caller owns the returned handle.
    std::unique_ptr<ResponseHandle> response(c.beam->setResponse(words, 3, info));
    ASSERT_NE(response, nullptr);
    ASSERT_EQ(response->getResponse(), 0);
    const Vector &v = *response->getInformation().vectorValue;
    EXPECT_EQ(v(0), 0.0); // node I's committed rotation
    // Balances the tip load of 10, hence the opposite sign.
    EXPECT_NEAR(v(2), -10.0, 1e-9);
    // The ids 0 and 6 are unknown to the beam and give -1.
    EXPECT_EQ(c.beam->getResponse(0, info), -1);
    EXPECT_EQ(c.beam->getResponse(6, info), -1);

    ConsoleRecorder console;
    c.beam->Print(*consoleStream);
    EXPECT_EQ(console.text(),
              "\nElement No: 1 type: Elastic2dGNL  iNode: 1 jNode: 2(1st-Order):\n");
}

TEST(Elastic2dGNL, ElementsThatCannotBeAttachedContributeNothing) {
    ConsoleRecorder console;
    Model model;
    model.addNode(new Node(1, 3, 0.0, 0.0));
    model.addNode(new Node(2, 3, 0.0, 0.0));
    model.addNode(new Node(3, 2, 1.0, 0.0));
    // Both nodes lie at the origin, so the chord has no direction to build axes from. The beam
    // reports this and then answers with zero forces.
    auto *coincident = new Elastic2dGNL(1, A, E, I, 1, 2);
    model.addElement(coincident);
    EXPECT_NE(console.text().find("zero length"), std::string::npos);
    EXPECT_EQ(coincident->getResistingForce().Norm(), 0.0);
    // Nodes of another dof count: the Domain refuses the element.
    auto wrongDofs = std::make_unique<Elastic2dGNL>(2, A, E, I, 1, 3);
    // A refused element is not taken over by the domain, so the unique_ptr still has to delete it.
    EXPECT_FALSE(model.addElement(wrongDofs.get()));
    EXPECT_NE(console.text().find("W_C_30"), std::string::npos);
    EXPECT_EQ(wrongDofs->getResistingForceIncInertia().Norm(), 0.0);
}

} // namespace
