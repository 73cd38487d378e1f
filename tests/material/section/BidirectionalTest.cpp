// The bidirectional elastic-plastic section against the closed forms of a
// circular yield surface with linear hardening.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/section/Bidirectional.h"
#include "material/section/SectionTestSupport.h"

namespace {

Vector vec(double a, double b) {
    Vector v(2);
    v(0) = a;
    v(1) = b;
    return v;
}

// Sets the deformation, evaluates and commits, as an element step would.
Vector step(Bidirectional &section, double e0, double e1) {
    section.setTrialSectionDeformation(vec(e0, e1));
    Vector s = section.getStressResultant();
    section.commitState();
    return s;
}

TEST(Bidirectional, OneComponentHardensWithTheCombinedModulus) {
    const double E = 100.0, sigY = 1.0, Hiso = 10.0, Hkin = 5.0;
    Bidirectional section(1, E, sigY, Hiso, Hkin);
    EXPECT_DOUBLE_EQ(step(section, 0.005, 0.0)(0), 0.5);
    EXPECT_DOUBLE_EQ(step(section, 0.01, 0.0)(0), 1.0);
    // Past yield: slope E (Hiso + Hkin) / (E + Hiso + Hkin).
    double slope = E * (Hiso + Hkin) / (E + Hiso + Hkin);
    section.setTrialSectionDeformation(vec(0.02, 0.0));
    const Vector &s = section.getStressResultant();
    EXPECT_NEAR(s(0), 1.0 + slope * 0.01, 1e-12);
    EXPECT_EQ(s(1), 0.0);
    const Matrix &D = section.getSectionTangent();
    EXPECT_NEAR(D(0, 0), slope, 1e-12);
    EXPECT_NEAR(D(0, 1), 0.0, 1e-15);
    EXPECT_NEAR(D(1, 1), E - E * E * (0.02 * E - sigY) / (E + Hiso + Hkin) / (0.02 * E), 1e-12);
}

TEST(Bidirectional, YieldsOnTheResultantAlong45Degrees) {
    // section Bidirectional 1 100 1 0 0 pushed along 45 degrees: yield when
    // |s| = 1, i.e. at a resultant displacement of 0.01.
    Bidirectional section(1, 100.0, 1.0, 0.0, 0.0);
    double c = std::sqrt(0.5);
    for (double d : {0.005, 0.0099}) {
        section.setTrialSectionDeformation(vec(d * c, d * c));
        const Vector &s = section.getStressResultant();
        EXPECT_NEAR(std::hypot(s(0), s(1)), 100.0 * d, 1e-12) << d;
        // Each component is well below sigY on its own.
        EXPECT_LT(s(0), 0.71);
    }
    section.setTrialSectionDeformation(vec(0.02 * c, 0.02 * c));
    const Vector &s = section.getStressResultant();
    EXPECT_NEAR(std::hypot(s(0), s(1)), 1.0, 1e-12);
    EXPECT_NEAR(s(0), c, 1e-12);
}

TEST(Bidirectional, KinematicHardeningMovesTheCentre) {
    const double E = 100.0, sigY = 1.0, Hkin = 50.0;
    Bidirectional section(1, E, sigY, 0.0, Hkin);
    step(section, 0.03, 0.0);
    // dg = (3 - 1) / 150, q0 = Hkin dg = 2/3: reverse yielding at q0 - sigY.
    double q0 = Hkin * 2.0 / 150.0;
    double eP = 2.0 / 150.0;
    // Unloading elastically down to s0 = q0 - sigY ...
    double eReverse = (q0 - sigY) / E + eP;
    section.setTrialSectionDeformation(vec(eReverse + 1e-6, 0.0));
    EXPECT_NEAR(section.getStressResultant()(0), q0 - sigY + 1e-4, 1e-12);
    EXPECT_NEAR(section.getSectionTangent()(0, 0), E, 1e-12);
    // ... and hardening beyond it.
    section.setTrialSectionDeformation(vec(eReverse - 1e-3, 0.0));
    double slope = E * Hkin / (E + Hkin);
    EXPECT_NEAR(section.getStressResultant()(0), q0 - sigY - slope * 1e-3, 1e-12);
}

TEST(Bidirectional, ACommitAfterAnElasticEvaluationKeepsNoStalePlasticFlow) {
    Bidirectional section(1, 100.0, 1.0, 0.0, 0.0);
    // Within one step: a plastic trial, then the converged trial is elastic.
    section.setTrialSectionDeformation(vec(0.05, 0.0));
    section.getStressResultant();
    section.setTrialSectionDeformation(vec(0.005, 0.0));
    EXPECT_DOUBLE_EQ(section.getStressResultant()(0), 0.5);
    section.commitState();
    // No plastic deformation was committed: the section is still virgin.
    section.setTrialSectionDeformation(vec(0.0, 0.0));
    EXPECT_DOUBLE_EQ(section.getStressResultant()(0), 0.0);
    section.setTrialSectionDeformation(vec(-0.009, 0.0));
    EXPECT_DOUBLE_EQ(section.getStressResultant()(0), -0.9);
}

TEST(Bidirectional, TangentIsTheDerivativeOfTheReturn) {
    const double E = 200.0;
    Bidirectional section(1, E, 1.0, 30.0, 20.0);
    step(section, 0.004, 0.003);
    Vector e = vec(0.012, 0.009 + 0.004);
    section.setTrialSectionDeformation(e);
    Matrix D = section.getSectionTangent();
    const double h = 1e-7;
    for (int j = 0; j < 2; j++) {
        Vector plus = e, minus = e;
        plus(j) += h;
        minus(j) -= h;
        section.setTrialSectionDeformation(plus);
        Vector sPlus = section.getStressResultant();
        section.setTrialSectionDeformation(minus);
        Vector sMinus = section.getStressResultant();
        for (int i = 0; i < 2; i++)
            EXPECT_NEAR(D(i, j), (sPlus(i) - sMinus(i)) / (2 * h), 1e-5) << i << "," << j;
    }
}

TEST(Bidirectional, CodesCopiesAndPersistence) {
    Bidirectional section(3, 100.0, 1.0, 10.0, 5.0);
    EXPECT_EQ(section.getType()(0), 3);
    EXPECT_EQ(section.getType()(1), 2);
    step(section, 0.03, 0.01);

    std::unique_ptr<SectionForceDeformation> copy(section.getCopy());
    std::unique_ptr<SectionForceDeformation> back = roundTrip(section);
    ASSERT_NE(back, nullptr);
    for (SectionForceDeformation *other : {copy.get(), back.get()}) {
        section.setTrialSectionDeformation(vec(0.0, 0.0));
        Vector expected = section.getStressResultant();
        other->setTrialSectionDeformation(vec(0.0, 0.0));
        const Vector &s = other->getStressResultant();
        EXPECT_DOUBLE_EQ(s(0), expected(0));
        EXPECT_DOUBLE_EQ(s(1), expected(1));
        EXPECT_NE(expected(0), 0.0); // the plastic history came along
    }

    section.revertToStart();
    section.setTrialSectionDeformation(vec(0.005, 0.0));
    EXPECT_DOUBLE_EQ(section.getStressResultant()(0), 0.5);
}

} // namespace
