#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/MemoryChannel.h"
#include "material/continuum/BeamFiberMaterial.h"
#include "material/continuum/ContinuumTestSupport.h"
#include "material/continuum/J2Plasticity.h"
#include "material/continuum/PlaneStressMaterial.h"
#include "material/continuum/PlateFiberMaterial.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

using Owned = std::unique_ptr<NDMaterial>;

// K = 100, G = 50 (E = 900000/7000 = 128.571, v = 2/7), yield stress 1.
J2Plasticity plainJ2(double H = 0.0, double eta = 0.0) {
    return J2Plasticity(1, 0, 100.0, 50.0, 1.0, 1.0, 0.0, H, eta);
}

TEST(J2Plasticity, FormsByWordAndNoneForBeamFiber) {
    J2Plasticity proto = plainJ2();
    struct {
        const char *word;
        const char *type;
        int classTag, order;
    } cases[] = {{"PlaneStrain", "PlaneStrain2D", 3005, 3},
                 {"PlaneStrain2D", "PlaneStrain2D", 3005, 3},
                 {"PlaneStress", "PlaneStress2D", 3006, 3},
                 {"AxiSymmetric2D", "AxiSymmetric2D", 3007, 4},
                 {"ThreeDimensional", "ThreeDimensional", 3009, 6},
                 {"3D", "ThreeDimensional", 3009, 6},
                 {"PlateFiber", "PlateFiber", 3010, 5}};
    for (auto &c : cases) {
        Owned form(proto.getCopy(c.word));
        ASSERT_NE(form, nullptr) << c.word;
        EXPECT_STREQ(form->getType(), c.type);
        EXPECT_EQ(form->getClassTag(), c.classTag);
        EXPECT_EQ(form->getOrder(), c.order);
    }
    ConsoleRecorder console;
    EXPECT_EQ(proto.getCopy("BeamFiber"), nullptr);
    EXPECT_EQ(console.text(), "J2Plasticity::getModel failed to get model: BeamFiber\n");
    // Printing the prototype names it instead of ending the program.
    console.clear();
    proto.Print(*consoleStream);
    EXPECT_NE(console.text().find("J2-Plasticity : J2Plasticity\n"), std::string::npos);
}

TEST(J2Plasticity, ElasticShearStep) {
    J2Plasticity proto = plainJ2();
    Owned m(proto.getCopy("3D"));
    // strain(0,1) = 0.001: |s| = 0.1 sqrt 2, well inside sqrt(2/3).
    ASSERT_EQ(m->setTrialStrain(vec({0, 0, 0, 0.002, 0, 0})), 0);
    EXPECT_NEAR(m->getStress()(3), 0.1, 1e-14);
    const Matrix &D = m->getTangent();
    EXPECT_NEAR(D(0, 0), 100 + 4.0 / 3 * 50, 1e-12);
    EXPECT_NEAR(D(0, 1), 100 - 2.0 / 3 * 50, 1e-12);
    EXPECT_NEAR(D(3, 3), 50, 1e-12);
}

TEST(J2Plasticity, PureShearPlateausAtTheYieldStressOverRootThree) {
    J2Plasticity proto = plainJ2();
    Owned m(proto.getCopy("ThreeDimensional"));
    double tau = 0.0;
    for (int step = 1; step <= 20; step++) {
        ASSERT_EQ(m->setTrialStrain(vec({0, 0, 0, 0.005 * step, 0, 0})), 0);
        tau = m->getStress()(3);
        m->commitState();
    }
    EXPECT_NEAR(tau, 1.0 / std::sqrt(3.0), 1e-6);
    // No pressure in pure shear.
    EXPECT_NEAR(m->getStress()(0), 0.0, 1e-12);
}

TEST(J2Plasticity, FirstPlasticShearStepReturnsToTheSurface) {
    J2Plasticity proto = plainJ2();
    Owned m(proto.getCopy("3D"));
    ASSERT_EQ(m->setTrialStrain(vec({0, 0, 0, 0.02, 0, 0})), 0);
    // |s_trial| = 2G 0.01 sqrt 2 = 1.414; gamma = (1.414 - 0.8165) / 100.
    const double trialNorm = 100 * 0.01 * std::sqrt(2.0);
    const double gamma = (trialNorm - std::sqrt(2.0 / 3.0)) / 100.0 * 0.99999999;
    const double s01 = 100.0 * (0.01 - gamma / std::sqrt(2.0));
    EXPECT_NEAR(m->getStress()(3), s01, 1e-12);
    EXPECT_NEAR(std::sqrt(2.0) * s01, std::sqrt(2.0 / 3.0), 1e-8);
}

TEST(J2Plasticity, UniaxialStressPathFollowsTheHandReturnMap) {
    // A beam fiber around the three-dimensional form is a uniaxial stress
    // state. With linear hardening H the stress is s0 + H ep, so beyond
    // yield the slope is E H / (E + H); unloading is elastic.
    const double H = 10.0;
    J2Plasticity proto = plainJ2(H);
    BeamFiberMaterial fiber(1, proto);
    const double E = 9 * 100.0 * 50.0 / (3 * 100.0 + 50.0);
    const double Et = E * H / (E + H);
    const double epsY = 1.0 / E;
    const double strains[] = {0.5 * epsY, 1.5 * epsY, 0.015, 0.02};
    for (double eps : strains) {
        ASSERT_EQ(fiber.setTrialStrain(vec({eps, 0, 0})), 0);
        double expected = eps <= epsY ? E * eps : 1.0 + Et * (eps - epsY);
        EXPECT_NEAR(fiber.getStress()(0), expected, 1e-6 * expected) << eps;
        EXPECT_NEAR(fiber.getTangent()(0, 0), eps <= epsY ? E : Et, 1e-6 * E) << eps;
        fiber.commitState();
    }
    const double peak = 1.0 + Et * (0.02 - epsY);
    ASSERT_EQ(fiber.setTrialStrain(vec({0.015, 0, 0})), 0);
    EXPECT_NEAR(fiber.getStress()(0), peak - E * 0.005, 1e-6);
    EXPECT_NEAR(fiber.getTangent()(0, 0), E, 1e-6 * E);
}

TEST(J2Plasticity, ViscosityAddsAnOverstressOverTheTimeStep) {
    const double eta = 20.0;
    J2Plasticity proto = plainJ2(0.0, eta);
    Owned m(proto.getCopy("3D"));
    ASSERT_EQ(currentTimeStep, 1.0);
    ASSERT_EQ(m->setTrialStrain(vec({0, 0, 0, 0.02, 0, 0})), 0);
    const double trialNorm = 100 * 0.01 * std::sqrt(2.0);
    const double gamma = (trialNorm - std::sqrt(2.0 / 3.0)) / (100.0 + eta) * 0.99999999;
    EXPECT_NEAR(m->getStress()(3), 100.0 * (0.01 - gamma / std::sqrt(2.0)), 1e-12);
}

// A step that takes no time (or pseudo-time running backwards) has no
// viscous term, with or without viscosity: stress and tangent are those of
// the rate-independent model (eta 0 over a unit step), not 0 / 0.
TEST(J2Plasticity, AStepWithoutTimeIsRateIndependent) {
    const double saved = currentTimeStep;
    const double trialNorm = 100 * 0.01 * std::sqrt(2.0);
    const double gamma = (trialNorm - std::sqrt(2.0 / 3.0)) / 100.0 * 0.99999999;
    const double s01 = 100.0 * (0.01 - gamma / std::sqrt(2.0));
    for (const char *form : {"3D", "PlaneStrain"}) {
        const bool plane = std::string(form) == "PlaneStrain";
        const Vector strain = plane ? vec({0, 0, 0.02}) : vec({0, 0, 0, 0.02, 0, 0});
        const int shear = plane ? 2 : 3;

        currentTimeStep = 1.0;
        J2Plasticity rateIndependent = plainJ2();
        Owned reference(rateIndependent.getCopy(form));
        ASSERT_EQ(reference->setTrialStrain(strain), 0);
        ASSERT_NEAR(reference->getStress()(shear), s01, 1e-12);
        const Matrix expectedTangent = reference->getTangent();

        for (double eta : {0.0, 20.0}) {
            for (double dt : {0.0, -0.5}) {
                currentTimeStep = dt;
                J2Plasticity proto = plainJ2(0.0, eta);
                Owned m(proto.getCopy(form));
                ASSERT_EQ(m->setTrialStrain(strain), 0);
                EXPECT_NEAR(m->getStress()(shear), s01, 1e-12)
                    << form << ", eta " << eta << ", dt " << dt;
                const Matrix &D = m->getTangent();
                for (int i = 0; i < D.noRows(); i++)
                    for (int j = 0; j < D.noCols(); j++)
                        EXPECT_NEAR(D(i, j), expectedTangent(i, j), 1e-9)
                            << form << ", eta " << eta << ", dt " << dt << " at " << i << j;
            }
        }
    }
    currentTimeStep = saved;
}

// Every form is the three-dimensional return map seen through its own
// components. A cyclic plastic path through each form is compared, step by
// step, with the three-dimensional form driven on the same components: with
// the others held at zero where the form holds them at zero (plane strain,
// axisymmetry), and through the general plane-stress and plate-fiber
// wrappers, which solve the vanishing stresses on their own, where the form
// condenses. A form that maps a component to the wrong tensor entry, or
// condenses over the wrong ones, parts from its reference at the first
// plastic step.
TEST(J2Plasticity, EveryFormFollowsTheThreeDimensionalFormOnItsComponents) {
    J2Plasticity proto(1, 0, 100.0, 50.0, 1.0, 1.5, 3.0, 5.0, 0.0);
    struct Case {
        const char *word;
        // Position in the three-dimensional vector of each of the form's
        // components; empty where a wrapper is the reference.
        std::vector<int> in3D;
        double tolerance; // relative to the largest stress or modulus
    } cases[] = {
        {"PlaneStrain", {0, 1, 3}, 1e-14},
        {"AxiSymmetric", {0, 1, 2, 3}, 1e-14},
        {"PlaneStress", {}, 1e-9},
        {"PlateFiber", {}, 1e-9},
    };
    // One direction in strain space, a different weight on every component,
    // driven to about five yield strains, back through zero and beyond.
    const double weights[6] = {1.0, -0.45, 0.3, 0.8, -0.6, 0.35};
    const double amplitudes[] = {0.01, 0.03, 0.04, 0.02, 0.0, -0.02, -0.04, -0.01, 0.015};
    for (const Case &c : cases) {
        Owned form(proto.getCopy(c.word));
        ASSERT_NE(form, nullptr) << c.word;
        const int n = form->getOrder();
        Owned threeD(proto.getCopy("ThreeDimensional"));
        std::unique_ptr<NDMaterial> wrapper;
        if (c.in3D.empty()) {
            if (n == 3)
                wrapper = std::make_unique<PlaneStressMaterial>(2, proto);
            else
                wrapper = std::make_unique<PlateFiberMaterial>(2, proto);
        }
        NDMaterial &reference = wrapper ? *wrapper : *threeD;
        for (double a : amplitudes) {
            Vector e(n), e3(6);
            for (int i = 0; i < n; i++)
                e(i) = a * weights[i];
            for (int i = 0; i < n && !wrapper; i++)
                e3(c.in3D[i]) = e(i);
            ASSERT_EQ(form->setTrialStrain(e), 0) << c.word << " at " << a;
            ASSERT_EQ(reference.setTrialStrain(wrapper ? e : e3), 0) << c.word << " at " << a;
            const Vector stress(form->getStress());
            const Matrix tangent(form->getTangent());
            const Vector &expectedStress = reference.getStress();
            const Matrix &expectedTangent = reference.getTangent();
            double stressScale = 0.0, modulusScale = 0.0;
            for (int i = 0; i < expectedStress.Size(); i++)
                stressScale = std::fmax(stressScale, std::fabs(expectedStress(i)));
            for (int i = 0; i < expectedTangent.noRows(); i++)
                for (int j = 0; j < expectedTangent.noCols(); j++)
                    modulusScale = std::fmax(modulusScale, std::fabs(expectedTangent(i, j)));
            for (int i = 0; i < n; i++) {
                const int I = wrapper ? i : c.in3D[i];
                EXPECT_NEAR(stress(i), expectedStress(I), c.tolerance * stressScale)
                    << c.word << " stress " << i << " at " << a;
                for (int j = 0; j < n; j++) {
                    const int J = wrapper ? j : c.in3D[j];
                    EXPECT_NEAR(tangent(i, j), expectedTangent(I, J), c.tolerance * modulusScale)
                        << c.word << " tangent " << i << "," << j << " at " << a;
                }
            }
            form->commitState();
            reference.commitState();
        }
    }
}

TEST(J2Plasticity, PlaneStrainAndPlaneStressTangents) {
    J2Plasticity proto = plainJ2();
    Owned strain(proto.getCopy("PlaneStrain"));
    strain->setTrialStrain(vec({1e-4, 0, 0}));
    EXPECT_NEAR(strain->getTangent()(0, 0), 100 + 4.0 / 3 * 50, 1e-12);
    EXPECT_NEAR(strain->getTangent()(0, 1), 100 - 2.0 / 3 * 50, 1e-12);
    EXPECT_NEAR(strain->getTangent()(2, 2), 50, 1e-12);

    Owned stress(proto.getCopy("PlaneStress"));
    ASSERT_EQ(stress->setTrialStrain(vec({1e-3, 0, 0})), 0);
    // The plane-stress modulus 4G(3K + G)/(3K + 4G) = 140.
    EXPECT_NEAR(stress->getTangent()(0, 0), 140.0, 1e-9);
    EXPECT_NEAR(stress->getInitialTangent()(0, 0), 100 + 4.0 / 3 * 50, 1e-12);
    EXPECT_NEAR(stress->getStress()(0), 0.14, 1e-12);
    // e22 is held at zero: s22 = v s11 with v = 2/7.
    EXPECT_NEAR(stress->getStress()(1), 0.04, 1e-12);
}

TEST(J2Plasticity, GetStrainGivesBackTheVector) {
    J2Plasticity proto = plainJ2();
    for (const char *word : {"PlaneStrain", "AxiSymmetric", "3D"}) {
        Owned m(proto.getCopy(word));
        Vector v(m->getOrder());
        for (int i = 0; i < v.Size(); i++)
            v(i) = 1e-4 * (i + 1);
        m->setTrialStrain(v);
        const Vector &back = m->getStrain();
        for (int i = 0; i < v.Size(); i++)
            EXPECT_DOUBLE_EQ(back(i), v(i)) << word;
    }
}

TEST(J2Plasticity, TangentsAreStressDerivativesInThePlasticRange) {
    J2Plasticity proto(1, 0, 100.0, 50.0, 1.0, 1.5, 3.0, 5.0, 0.0);
    struct {
        const char *word;
        std::vector<double> strain;
    } cases[] = {
        {"PlaneStrain", {0.012, -0.004, 0.015}},
        {"PlaneStress", {0.012, -0.004, 0.015}},
        {"AxiSymmetric", {0.012, -0.004, 0.002, 0.015}},
        {"3D", {0.012, -0.004, 0.002, 0.015, -0.006, 0.003}},
        {"PlateFiber", {0.012, -0.004, 0.015, -0.006, 0.003}},
    };
    for (auto &c : cases) {
        Owned m(proto.getCopy(c.word));
        Vector e(static_cast<int>(c.strain.size()));
        for (int i = 0; i < e.Size(); i++)
            e(i) = c.strain[i];
        expectTangentIsStressDerivative(*m, e, 1e-7, 1e-5);
    }
}

TEST(J2Plasticity, RevertKeepsTheTrialUntilTheNextStrain) {
    J2Plasticity proto = plainJ2();
    Owned m(proto.getCopy("3D"));
    m->setTrialStrain(vec({0, 0, 0, 0.02, 0, 0}));
    double trialStress = m->getStress()(3);
    m->revertToLastCommit();
    EXPECT_EQ(m->getStress()(3), trialStress);
    // The next trial starts from the committed (virgin) state.
    m->setTrialStrain(vec({0, 0, 0, 0.002, 0, 0}));
    EXPECT_NEAR(m->getStress()(3), 0.1, 1e-14);
}

TEST(J2Plasticity, PlateFiberRevertRestoresTheThroughThicknessStrain) {
    J2Plasticity proto = plainJ2();
    Owned m(proto.getCopy("PlateFiber"));
    m->setTrialStrain(vec({0.001, 0, 0, 0, 0}));
    m->commitState();
    m->setTrialStrain(vec({0.004, 0.001, 0, 0, 0}));
    m->revertToLastCommit();
    // Restarted from the committed e33, one trial at the committed strain
    // gives the committed stress again.
    m->setTrialStrain(vec({0.001, 0, 0, 0, 0}));
    EXPECT_NEAR(m->getStress()(0), 0.14, 1e-9);
}

TEST(J2Plasticity, CopiesCarryTheWholeState) {
    J2Plasticity proto = plainJ2();
    Owned m(proto.getCopy("PlaneStress"));
    m->setTrialStrain(vec({0.02, 0, 0}));
    m->commitState();
    Owned copy(m->getCopy());
    EXPECT_EQ(copy->getClassTag(), 3006);
    EXPECT_EQ(copy->getDbTag(), 0);
    EXPECT_EQ(copy->getStress()(0), m->getStress()(0));
    copy->setTrialStrain(vec({0.02, 0, 0}));
    m->setTrialStrain(vec({0.02, 0, 0}));
    EXPECT_NEAR(copy->getStress()(0), m->getStress()(0), 1e-12);
}

TEST(J2Plasticity, ReceivedFormsKeepTheirLayout) {
    J2Plasticity proto = plainJ2();
    Owned sent(proto.getCopy("PlaneStrain"));
    sent->setTrialStrain(vec({0.03, 0, 0}));
    sent->commitState();
    MemoryChannel channel;
    sent->setDbTag(5);
    ASSERT_EQ(sent->sendSelf(2, channel), 0);
    EXPECT_EQ(channel.sends('V', 18), 1);

    Owned blank(proto.getCopy("PlaneStrain"));
    blank->revertToStart();
    blank->setDbTag(5);
    FEM_ObjectBroker broker;
    ASSERT_EQ(blank->recvSelf(2, channel, broker), 0);
    // The plastic strain came along: the same trial gives the same stress.
    blank->setTrialStrain(vec({0.03, 0, 0}));
    sent->setTrialStrain(vec({0.03, 0, 0}));
    EXPECT_NEAR(blank->getStress()(0), sent->getStress()(0), 1e-12);

    // The three-dimensional form saves its plastic strain in the same
    // layout, after the nine values it has always sent.
    Owned three(proto.getCopy("3D"));
    three->setDbTag(6);
    ASSERT_EQ(three->sendSelf(2, channel), 0);
    EXPECT_EQ(channel.sends('V', 18), 2);
    EXPECT_EQ(channel.sends('V', 9), 0);
}

// A memory channel that tells which messages it holds, as the file database
// does.
class LookingChannel : public MemoryChannel {
protected:
    bool holdsMessage(MessageKind kind, int size, int dbTag, int commitTag) override {
        const char k = kind == idMessage ? 'I' : kind == vectorMessage ? 'V' : 'M';
        return message(k, size, dbTag, commitTag) != nullptr;
    }
};

TEST(J2Plasticity, ThreeDimensionalFormKeepsItsPlasticStrainThroughASave) {
    // Sheared past yield (sqrt(2) * 2G * 0.01 = 1.41 > sqrt(2/3) * 1) and
    // back to no strain: what stress is left comes from the plastic strain
    // alone, s = -2G epsP.
    J2Plasticity proto = plainJ2();
    Owned sent(proto.getCopy("3D"));
    sent->setTrialStrain(vec({0, 0, 0, 0.02, 0, 0}));
    sent->commitState();
    sent->setDbTag(3);
    LookingChannel channel;
    ASSERT_EQ(sent->sendSelf(1, channel), 0);

    FEM_ObjectBroker broker;
    Owned blank(proto.getCopy("3D"));
    blank->setDbTag(3);
    ASSERT_EQ(blank->recvSelf(1, channel, broker), 0);
    sent->setTrialStrain(vec({0, 0, 0, 0, 0, 0}));
    blank->setTrialStrain(vec({0, 0, 0, 0, 0, 0}));
    ASSERT_GT(std::fabs(sent->getStress()(3)), 0.1);
    EXPECT_NEAR(blank->getStress()(3), sent->getStress()(3), 1e-12);

    // A record saved before the plastic strain was saved (the nine values
    // alone) still restores, with the equivalent plastic strain it holds.
    LookingChannel older;
    Vector head(9);
    const double values[9] = {7, 100, 50, 1, 1, 0, 0, 0, 0.25};
    for (int i = 0; i < 9; i++)
        head(i) = values[i];
    ASSERT_EQ(older.sendVector(4, 1, head), 0);
    Owned old(proto.getCopy("3D"));
    old->setDbTag(4);
    ASSERT_EQ(old->recvSelf(1, older, broker), 0);
    EXPECT_EQ(old->getTag(), 7);
    old->setTrialStrain(vec({0, 0, 0, 0, 0, 0}));
    EXPECT_NEAR(old->getStress()(3), 0.0, 1e-15);
}

} // namespace

// Unloaded to zero stress, a plane-stress point's through-thickness stress
// is a rounding of the strains, not of the stress, which is a rounding too:
// E = 1000, v = 0.25 (K = 2000/3, G = 400), yield 1, H = 100. Loaded in
// uniaxial stress to 3e-3 (sigma = 1 + (3e-3 - 1e-3) E H / (E + H) =
// 13/11, plastic strain (3e-3 - 13/11000) = 1/550), then taken back to the
// plastic strain alone (1/550, -1/1100: the plastic flow is isochoric), the
// stress is zero. Asked twice for that strain, the point says so, as it
// does at any other strain, instead of failing its iteration.
TEST(J2Plasticity, PlaneStressUnloadedToZeroStress) {
    J2Plasticity proto(1, 0, 2000.0 / 3.0, 400.0, 1.0, 1.0, 0.0, 100.0, 0.0);
    Owned m(proto.getCopy("PlaneStress"));
    const double loaded = 3e-3, plastic = 1.0 / 550.0;
    // The lateral strain of uniaxial stress: -v sigma / E elastic, -1/2 plastic.
    const double sigma = 13.0 / 11.0;
    const double lateral = -0.25 * sigma / 1000.0 - 0.5 * plastic;
    // The hardening law's uniaxial slope is E H / (E + H) only to about
    // 1e-8 here, so the stresses are checked to 1e-6.
    ASSERT_EQ(m->setTrialStrain(vec({loaded, lateral, 0})), 0);
    EXPECT_NEAR(m->getStress()(0), sigma, 1e-6);
    EXPECT_NEAR(m->getStress()(1), 0.0, 1e-6);
    m->commitState();
    for (int pass = 0; pass < 2; pass++) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(m->setTrialStrain(vec({plastic, -0.5 * plastic, 0})), 0);
        EXPECT_NEAR(m->getStress()(0), 0.0, 1e-6);
        EXPECT_NEAR(m->getStress()(1), 0.0, 1e-6);
    }
}
