// The truss's response sensitivities: the derivative of its resisting force
// with the nodal displacements held, against central differences of the
// resisting force itself, for its own parameters, a material parameter and
// the nodal coordinates; the mass and initial-stiffness derivatives; the
// strain derivative it commits to its material.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "TrussTestSupport.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Node.h"
#include "element/truss/Truss.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/Steel01.h"

namespace {

int parameterOf(DomainItem &item, std::initializer_list<const char *> words) {
    std::vector<const char *> w(words);
    Information info;
    return item.setParameter(w.data(), static_cast<int>(w.size()), info);
}

void update(DomainItem &item, int id, double value) {
    Information info;
    info.doubleValue = value;
    ASSERT_EQ(item.updateParameter(id, info), 0);
}

Vector copyOf(const Vector &v) {
    return Vector(v);
}

// A bar from (1, 2) to (4, 6) (length 5) whose ends have moved, so that it is
// stretched, turned and carries a force; the material is Steel01 past yield
// when `yielded`.
struct Bar {
    Model domain;
    Node *i;
    Node *j;
    Truss *bar;
    Bar(UniaxialMaterial &material, double rho = 0.0) {
        i = addNode(domain, 1, 2, 1.0, 2.0);
        j = addNode(domain, 2, 2, 4.0, 6.0);
        bar = new Truss(1, 2, 1, 2, material, 2.0, rho);
        EXPECT_TRUE(domain.addElement(bar));
        setDisp(*i, {0.001, -0.002});
        setDisp(*j, {0.012, 0.009});
        bar->update();
    }
};

// d(resisting force)/d(parameter) both ways: `set` puts the parameter at a
// value, `activate` makes it the one differentiated.
void expectForceSensitivityMatches(Bar &b, const std::function<void(double)> &set, double value,
                                   const std::function<void()> &activate, const char *what) {
    double h = 1e-6 * std::fabs(value);
    set(value + h);
    b.bar->update();
    Vector plus = copyOf(b.bar->getResistingForce());
    set(value - h);
    b.bar->update();
    Vector minus = copyOf(b.bar->getResistingForce());
    set(value);
    b.bar->update();
    activate();
    Vector ddm = copyOf(b.bar->getResistingForceSensitivity(1));
    ASSERT_EQ(ddm.Size(), 4);
    for (int k = 0; k < 4; k++) {
        double fd = (plus(k) - minus(k)) / (2.0 * h);
        EXPECT_NEAR(ddm(k), fd, 1e-6 * std::fabs(fd) + 1e-9) << what << " entry " << k;
    }
}

TEST(TrussSensitivity, ResistingForceDerivativesAgreeWithFiniteDifferences) {
    for (bool yielded : {false, true}) {
        // Yield strain 0.0003 for the yielded bar; the strain here is 0.0029.
        ElasticMaterial elastic(1, 200.0, 0.0);
        Steel01 steel(1, 0.3, 1000.0, 0.05, 0.0, 55.0, 0.0, 55.0);
        UniaxialMaterial &material = yielded ? static_cast<UniaxialMaterial &>(steel) : elastic;
        Bar b(material);
        Truss &bar = *b.bar;
        const char *name = yielded ? "Steel01" : "Elastic";

        int area = parameterOf(bar, {"A"});
        expectForceSensitivityMatches(
            b, [&](double v) { update(bar, area, v); }, 2.0, [&] { bar.activateParameter(area); },
            name);

        int modulus = parameterOf(bar, {"material", "E"});
        double E = yielded ? 1000.0 : 200.0;
        expectForceSensitivityMatches(
            b, [&](double v) { update(bar, modulus, v); }, E,
            [&] { bar.activateParameter(modulus); }, name);

        // Coordinates: each end's x and y, then both ends at once (the
        // derivative of moving both is the sum of the two).
        bar.activateParameter(0);
        struct Coordinate {
            Node *node;
            int direction; // 1 x, 2 y
            double value;
        };
        const Coordinate coordinates[] = {
            {b.i, 1, 1.0}, {b.i, 2, 2.0}, {b.j, 1, 4.0}, {b.j, 2, 6.0}};
        for (const Coordinate &c : coordinates) {
            int id = c.direction + 3;
            expectForceSensitivityMatches(
                b, [&](double v) { update(*c.node, id, v); }, c.value,
                [&] { c.node->activateParameter(id); }, name);
            c.node->activateParameter(0);
        }
        expectForceSensitivityMatches(
            b,
            [&](double v) {
                update(*b.i, 4, v - 5.0);
                update(*b.j, 5, v);
            },
            6.0,
            [&] {
                b.i->activateParameter(4);
                b.j->activateParameter(5);
            },
            "both ends");
        b.i->activateParameter(0);
        b.j->activateParameter(0);
    }
}

// The derivative of the inertia load of a support acceleration: the load is
// -m R a with m = rho L / 2, so the resisting force grows by +dm R a.
TEST(TrussSensitivity, TheInertiaLoadOfASupportMotionDifferentiatesWithItsSign) {
    ElasticMaterial material(1, 200.0, 0.0);
    Bar b(material, 1.5);
    for (Node *node : {b.i, b.j}) {
        node->setNumColR(1);
        node->setR(0, 0, 1.0);
    }
    Vector ground(1);
    ground(0) = 2.0;
    Truss &bar = *b.bar;
    int rho = parameterOf(bar, {"rho"});
    auto loaded = [&](double value) {
        update(bar, rho, value);
        bar.zeroLoad();
        bar.addInertiaLoadToUnbalance(ground);
    };
    expectForceSensitivityMatches(
        b, loaded, 1.5,
        [&] {
            bar.activateParameter(rho);
            bar.addInertiaLoadSensitivityToUnbalance(ground, false);
        },
        "rho");
    // dF(0) = (L / 2) a = 2.5 * 2.
    EXPECT_NEAR(bar.getResistingForceSensitivity(1)(0), 5.0, 1e-12);
}

TEST(TrussSensitivity, MassAndInitialStiffnessDerivatives) {
    ElasticMaterial material(1, 200.0, 0.0);
    Bar b(material, 1.5);
    Truss &bar = *b.bar;
    // L = 5: the lumped mass rho L / 2 on each translation.
    bar.activateParameter(parameterOf(bar, {"rho"}));
    const Matrix &dM = bar.getMassSensitivity(1);
    for (int k = 0; k < 4; k++)
        EXPECT_DOUBLE_EQ(dM(k, k), 2.5);
    EXPECT_EQ(dM(0, 1), 0.0);
    EXPECT_EQ(bar.getInitialStiffSensitivity(1)(0, 0), 0.0);

    // d(E A / L)/dA = E / L = 40 and d/dE = A / L = 0.4, times cos^2 = 0.36
    // at (0, 0).
    bar.activateParameter(parameterOf(bar, {"A"}));
    EXPECT_NEAR(bar.getInitialStiffSensitivity(1)(0, 0), 40.0 * 0.36, 1e-12);
    EXPECT_EQ(bar.getMassSensitivity(1)(0, 0), 0.0);
    bar.activateParameter(parameterOf(bar, {"material", "E"}));
    EXPECT_NEAR(bar.getInitialStiffSensitivity(1)(0, 0), 0.4 * 0.36, 1e-12);
    EXPECT_NEAR(bar.getInitialStiffSensitivity(1)(0, 2), -0.4 * 0.36, 1e-12);
}

// The strain derivative of a step: the end displacement derivatives along
// the bar over its length, and with a moving node the strain's own
// derivative with the displacements held.
TEST(TrussSensitivity, CommitsTheStrainDerivativeToItsMaterial) {
    auto log = std::make_shared<MaterialLog>();
    LoggingMaterial material(1, 100.0, log);
    Bar b(material);
    Vector dU(2);
    dU(0) = 0.3;
    dU(1) = 0.4;
    b.j->storeSensitivity(&dU, nullptr, nullptr, 1, 1);
    EXPECT_EQ(b.bar->commitSensitivity(1, 1), 0);
    ASSERT_EQ(log->strainGradients.size(), 1u);
    // (0.3 * 3/5 + 0.4 * 4/5) / 5.
    EXPECT_NEAR(log->strainGradients[0], 0.1, 1e-15);

    auto strain = [&] {
        const Vector &ui = b.i->getTrialDisp();
        const Vector &uj = b.j->getTrialDisp();
        const Vector &xi = b.i->getCoords();
        const Vector &xj = b.j->getCoords();
        double dx = xj(0) - xi(0), dy = xj(1) - xi(1), L = std::sqrt(dx * dx + dy * dy);
        return ((uj(0) - ui(0)) * dx + (uj(1) - ui(1)) * dy) / (L * L);
    };
    double h = 1e-6;
    update(*b.i, 4, 1.0 + h);
    double plus = strain();
    update(*b.i, 4, 1.0 - h);
    double minus = strain();
    update(*b.i, 4, 1.0);
    b.i->activateParameter(4);
    EXPECT_EQ(b.bar->commitSensitivity(1, 1), 0);
    ASSERT_EQ(log->strainGradients.size(), 2u);
    EXPECT_NEAR(log->strainGradients[1], 0.1 + (plus - minus) / (2.0 * h), 1e-9);
}

} // namespace
