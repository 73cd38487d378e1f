/*
 * Checks what an element derives from its stiffness and mass: Rayleigh damping, the resisting
 * force with inertia, and responses read through a handle. The Bar fixture gives a two-node
 * element with known matrices and an open tangent K, so a test can change K and see which results
 * follow. Damping factors are set before the results that use them, and commitState renews the
 * stiffness copy behind the committed term. Results come back as references to storage shared by
 * elements of equal dof count, so a later request may overwrite them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "StubElement.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Node.h"

namespace {

Matrix matrix2(double a, double b, double c, double d) {
    Matrix m(2, 2);
    m(0, 0) = a;
    m(0, 1) = b;
    m(1, 0) = c;
    m(1, 1) = d;
    return m;
}

ID ids(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values)
        id(i++) = v;
    return id;
}

// A bar of two one-dof nodes with K = [[100,-100],[-100,100]] and M = diag(2,2).
struct Bar : ::testing::Test {
    void SetUp() override {
        domain.addNode(new Node(1, 1, 0.0));
        domain.addNode(new Node(2, 1, 1.0));
        bar = new StubElement(7, ids({1, 2}), matrix2(100, -100, -100, 100), matrix2(2, 0, 0, 2));
        domain.addElement(bar);
    }
    void TearDown() override { domain.clearAll(); }

    Domain domain;
    StubElement *bar = nullptr;
};

} // namespace

TEST_F(Bar, RayleighDampingCombinesMassAndStiffness) {
    // The factors apply in turn to mass, current stiffness, initial stiffness and committed
    // stiffness. D(0,0) is thus 0.1 * 2 + 0.01 * 100 = 1.2.
    bar->setRayleighDampingFactors(0.1, 0.01, 0.0, 0.0);
    // 0.1 * diag(2, 2) + 0.01 * [[100, -100], [-100, 100]]
    const Matrix &D = bar->getDamp();
    EXPECT_NEAR(D(0, 0), 1.2, 1e-12);
    EXPECT_NEAR(D(0, 1), -1.0, 1e-12);
    EXPECT_NEAR(D(1, 0), -1.0, 1e-12);
    EXPECT_NEAR(D(1, 1), 1.2, 1e-12);
}

TEST_F(Bar, InitialAndCommittedStiffnessTermsAddToDamping) {
    // betaK0 uses the initial stiffness, betaKc the tangent copied at the call.
    bar->setRayleighDampingFactors(0.0, 0.0, 0.02, 0.03);
    bar->K = matrix2(1, 0, 0, 1); // the current tangent changes; the copy does not
    const Matrix &D = bar->getDamp();
    // The stub's initial stiffness follows the changed K and gives 0.02 * 1, while the committed
    // copy still holds 100 and gives 3, together 3.02.
    EXPECT_NEAR(D(0, 0), 0.02 * 1 + 0.03 * 100, 1e-12);
    EXPECT_NEAR(D(0, 1), 0.03 * -100, 1e-12);

    bar->commitState(); // refreshes the committed copy
    EXPECT_NEAR(bar->getDamp()(0, 1), 0.0, 1e-12);
    // After the commit both terms see the identity matrix, so the diagonal is 0.02 + 0.03.
    EXPECT_NEAR(bar->getDamp()(0, 0), 0.05, 1e-12);

    bar->setRayleighDampingFactors(0.0, 0.0, 0.0, 0.0); // the copy is dropped
    bar->K = matrix2(100, -100, -100, 100);
    bar->setRayleighDampingFactors(0.0, 0.0, 0.0, 1.0); // and taken afresh
    EXPECT_NEAR(bar->getDamp()(0, 1), -100.0, 1e-12);
}

TEST_F(Bar, ResistingForceIncludesCommittedInertiaAndTrialDamping) {
    Node *n1 = domain.getNode(1);
    Node *n2 = domain.getNode(2);
    Vector v(1);
    v(0) = 0.01;
    n2->setTrialDisp(v); // K u = (-1, 1)
    v(0) = 3.0;
    n1->setTrialAccel(v);
    n1->commitState(); // committed acceleration (3, 0)
    v(0) = 5.0;
    // Had this trial value been used, the inertia term would be 2 * 5 = 10 in place of 6.
    n1->setTrialAccel(v); // a trial acceleration is not used
    v(0) = 2.0;
    n2->setTrialVel(v); // trial velocities (0, 2)

    bar->setRayleighDampingFactors(0.1, 0.01, 0.0, 0.0);
    // P = K u + M a + D v = (-1, 1) + (6, 0) + (-2, 2.4)
    const Vector &P = bar->getResistingForceIncInertia();
    EXPECT_NEAR(P(0), 3.0, 1e-12);
    EXPECT_NEAR(P(1), 3.4, 1e-12);

    // The damping part alone, D v with v = (0, 2): 2 * -1.0 and 2 * 1.2.
    const Vector &Fd = bar->dampingForces();
    EXPECT_NEAR(Fd(0), -2.0, 1e-12);
    EXPECT_NEAR(Fd(1), 2.4, 1e-12);
}

TEST_F(Bar, WithoutFactorsDampingIsZeroAndForceHasNoDampingTerm) {
    const Matrix &D = bar->getDamp();
    ASSERT_EQ(D.noRows(), 2);
    EXPECT_EQ(D(0, 0), 0.0);
    EXPECT_EQ(D(0, 1), 0.0);
    Vector u(1);
    u(0) = 0.02;
    domain.getNode(2)->setTrialDisp(u);
    // A nonzero velocity is needed here, as a damping term could not show up at rest. The force is
    // then K u alone, 100 * 0.02 = 2 in size.
    domain.getNode(2)->setTrialVel(u);
    const Vector &P = bar->getResistingForceIncInertia();
    EXPECT_NEAR(P(0), -2.0, 1e-12);
    EXPECT_NEAR(P(1), 2.0, 1e-12);
}

TEST(Element, PoolIsSharedByDofCount) {
    Matrix K2(2, 2), K3(3, 3);
    // The size follows from the matrices, not from the node list: a and b have two dofs on one
    // node each.
    StubElement a(1, ids({1}), K2, K2), b(2, ids({2}), K2, K2), c(3, ids({3}), K3, K3);
    EXPECT_EQ(&a.getDamp(), &b.getDamp());
    EXPECT_NE(&a.getDamp(), &c.getDamp());
    EXPECT_EQ(c.getDamp().noRows(), 3);
}

namespace {

// An element that keeps the base's massless getMass.
class MasslessElement : public StubElement {
public:
    MasslessElement() : StubElement(1, ID(), Matrix(6, 6), Matrix(6, 6)) {}
    // Calls the base version explicitly, since StubElement would answer with the mass matrix it
    // was given.
    const Matrix &getMass() override { return Element::getMass(); }
};

} // namespace

TEST(Element, DefaultMassIsZeroOfTheDofCount) {
    MasslessElement e;
    const Matrix &M = e.getMass();
    EXPECT_EQ(M.noRows(), 6);
    EXPECT_EQ(M.noCols(), 6);
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            EXPECT_EQ(M(i, j), 0.0);
    // A mass-proportional factor on a massless element adds nothing.
    e.setRayleighDampingFactors(0.5, 0.0, 0.0, 0.0);
    EXPECT_EQ(e.getDamp()(0, 0), 0.0);
}

TEST(Element, BaseResponsesAndParametersAnswerNone) {
    class Plain : public StubElement {
    public:
        Plain() : StubElement(1, ID(), Matrix(1, 1), Matrix(1, 1)) {}
        // Goes past the stub's own answer to reach the base default, which knows no response.
        int getResponse(int id, Information &info) override {
            return Element::getResponse(id, info);
        }
    } e;
    Information info;
    EXPECT_EQ(e.getResponse(1, info), -1);
    EXPECT_EQ(e.setResponse(nullptr, 0, info), nullptr);
    // No parameter is found, so none can be positioned as if it were.
    EXPECT_EQ(e.setParameter(nullptr, 0, info), -1);
    EXPECT_EQ(e.updateParameter(1, info), -1);
    EXPECT_EQ(e.getResistingForceSensitivity(1)(0), 0.0);
    EXPECT_EQ(e.getMassSensitivity(1)(0, 0), 0.0);
}

TEST_F(Bar, ResponseHandleAsksItsElement) {
    Vector u(1);
    u(0) = 0.5;
    domain.getNode(1)->setTrialDisp(u);
    // The Vector passed in sets the kind and size of result the handle can hold; response 1 fills
    // it with the force K u, here 100 * 0.5 = 50.
    ElementResponseHandle handle(bar, 1, Vector(2));
    EXPECT_EQ(handle.getResponse(), 0);
    const Vector &force = handle.getInformation().getData();
    EXPECT_DOUBLE_EQ(force(0), 50.0);
    EXPECT_DOUBLE_EQ(force(1), -50.0);

    // The stub offers no response 2, so the failure comes from the element although a vector is
    // ready to be filled.
    ElementResponseHandle unknown(bar, 2, Vector(2));
    EXPECT_EQ(unknown.getResponse(), -1);
    ElementResponseHandle untyped(bar, 1);
    EXPECT_EQ(untyped.getResponse(), -1); // no vector held to fill
}
