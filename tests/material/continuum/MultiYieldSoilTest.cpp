// The tensor helpers of the multi-yield soils and the pressure-independent
// soil. Expected values come from the backbone formulas worked by hand: in
// simple shear the octahedral shear stress and strain are sqrt(2/3) times
// the shear stress and the engineering shear strain, and a surface of size
// q (von Mises) is reached at tau = q / sqrt(3).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "domain/MemoryChannel.h"
#include "domain/ResponseHandle.h"
#include "material/continuum/ContinuumTestSupport.h"
#include "material/continuum/MultiYieldSurface.h"
#include "material/continuum/PressureIndependMultiYield.h"
#include "material/continuum/T2Vector.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

TEST(T2Vector, SplitsDeviatorAndMeanWithTensorShear) {
    T2Vector t(vec({1, 2, 3, 0.4, 0, 0}), 1);
    EXPECT_DOUBLE_EQ(t.mean(), 2.0);
    EXPECT_DOUBLE_EQ(t.fullVector()(3), 0.2);
    EXPECT_DOUBLE_EQ(t.deviator()(0), -1.0);
    EXPECT_DOUBLE_EQ(t.deviator(1)(3), 0.4);
    // Only the flag 1 halves the shears.
    T2Vector plain(vec({1, 2, 3, 0.4, 0, 0}), 2);
    EXPECT_DOUBLE_EQ(plain.fullVector()(3), 0.4);
    // The deviator given with a trace loses it again.
    T2Vector built(vec({1, 1, 1, 0.5, 0, 0}), -3.0);
    EXPECT_DOUBLE_EQ(built.fullVector()(0), -3.0);
    EXPECT_DOUBLE_EQ(built.deviator()(3), 0.5);
    EXPECT_NEAR(built.octahedralShear(), std::sqrt(0.5) / std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(built.octahedralShear(1), 2.0 * std::sqrt(0.5) / std::sqrt(3.0), 1e-15);

    EXPECT_DOUBLE_EQ(vec({1, 0, 0, 1, 0, 0}) && vec({1, 0, 0, 1, 0, 0}), 3.0);
}

TEST(T2Vector, DegenerateTensorsWarnInsteadOfStopping) {
    ConsoleRecorder console;
    T2Vector zero;
    EXPECT_EQ(zero.isZero(), 1);
    EXPECT_EQ(zero.deviatorRatio(0.0), 0.0);
    EXPECT_NE(console.text().find("WARNING:T2Vector::deviatorRatio(): volume <="),
              std::string::npos);
    const Vector &unit = zero.unitT2Vector();
    EXPECT_EQ(unit(0), 0.0);
    EXPECT_NE(console.text().find("WARNING:T2Vector::unitT2Vector(): vector length <="),
              std::string::npos);
    console.clear();
    EXPECT_EQ(zero.setFull(vec({1, 2, 3})), -1);
    EXPECT_EQ(zero.isZero(), 1);
    EXPECT_NE(console.text().find("vector size not equal to 6"), std::string::npos);
}

TEST(SecondOrderEquation, RootsTheTranslationRulesNeed) {
    struct Case {
        double A, B, C;
        double root;
    };
    const Case cases[] = {
        {1, 0, -4, 2},   // B = 0: the non-negative root
        {1, -3, 2, 1},   // roots 1 and 2: the smaller
        {1, 1, -2, 1},   // roots -2 and 1: the non-negative one
        {2, 5, 0, 0},    // C = 0
        {1, 1e-20, 0, 0} // C = 0 again
    };
    for (const Case &c : cases) {
        double root = -1.0;
        EXPECT_TRUE(second_order_eqn(c.A, c.B, c.C, 0, root)) << c.A << " " << c.B << " " << c.C;
        EXPECT_NEAR(root, c.root, 1e-14);
    }
}

TEST(SecondOrderEquation, FailuresAreReportedNotFatal) {
    ConsoleRecorder console;
    double root = 0.0;
    EXPECT_FALSE(second_order_eqn(1, 3, 2, 0, root)); // roots -1 and -2
    EXPECT_NE(console.text().find("FATAL:second_order_eqn: Negative roots.\n when finding "
                                  "reference point on outer surface."),
              std::string::npos);
    console.clear();
    EXPECT_FALSE(second_order_eqn(0, 1, 1, 1, root));
    EXPECT_NE(console.text().find("FATAL:second_order_eqn: A=0.\n when moving active surface."),
              std::string::npos);
    EXPECT_FALSE(second_order_eqn(1, 1, 1, 1, root)); // complex
    EXPECT_FALSE(second_order_eqn(1, 0, 1, 1, root)); // complex with B = 0
}

// A plane-strain clay: G 1e4, K 3e4, cohesion 20, peak strain 0.1, no
// friction, 10 surfaces.
const double G = 1.0e4, K = 3.0e4, cohesion = 20.0, gammaMax = 0.1;
const int numSurfaces = 10;

std::unique_ptr<PressureIndependMultiYield> clay(int nd = 2) {
    auto m = std::make_unique<PressureIndependMultiYield>(1, nd, 1.8, G, K, cohesion, gammaMax, 0.0,
                                                          100.0, 0.0, numSurfaces);
    EXPECT_TRUE(m->isComplete());
    return m;
}

void setStage(NDMaterial &m, int stage) {
    Information none;
    ASSERT_EQ(m.updateParameter(stage, none), 0);
}

TEST(PressureIndependMultiYield, StageZeroIsElasticAndRefGReachesEveryCopy) {
    auto m = clay();
    std::unique_ptr<NDMaterial> copy(m->getCopy("PlaneStrain"));
    ASSERT_NE(copy, nullptr);
    const double gamma = 1.0e-3;
    ASSERT_EQ(copy->setTrialStrain(vec({0.0, 0.0, gamma})), 0);
    EXPECT_NEAR(copy->getStress()(2), G * gamma, 1e-9);
    EXPECT_NEAR(copy->getStress()(0), 0.0, 1e-12);

    // The prototype's set is the copy's: doubling G there doubles the
    // copy's shear stress.
    Information twice(2.0 * G);
    ASSERT_EQ(m->updateParameter(10, twice), 0);
    ASSERT_EQ(copy->setTrialStrain(vec({0.0, 0.0, gamma})), 0);
    EXPECT_NEAR(copy->getStress()(2), 2.0 * G * gamma, 1e-9);

    // A volumetric strain: K from the bulk modulus, plane strain.
    Information bulk(2.0 * K);
    ASSERT_EQ(m->updateParameter(11, bulk), 0);
    ASSERT_EQ(copy->setTrialStrain(vec({1e-4, 0.0, 0.0})), 0);
    EXPECT_NEAR(copy->getStress()(0), (2.0 * K + 4.0 / 3.0 * 2.0 * G) * 1e-4, 1e-9);
    EXPECT_NEAR(copy->getStress()(1), (2.0 * K - 2.0 / 3.0 * 2.0 * G) * 1e-4, 1e-9);

    // A modulus needs a value; ids above 11 change nothing.
    Information none;
    EXPECT_EQ(m->updateParameter(10, none), -1);
    EXPECT_EQ(m->updateParameter(12, twice), 0);
    ASSERT_EQ(copy->setTrialStrain(vec({0.0, 0.0, gamma})), 0);
    EXPECT_NEAR(copy->getStress()(2), 2.0 * G * gamma, 1e-9);
}

// The stress-strain curve of monotonic simple shear in stage 1, worked from
// the surface construction: surface k is reached at tau_oct = k tauMax / n;
// elastic up to the first surface, then the chord slopes of the hyperbola
// tau_oct = G g / (1 + g / gammaR) between its points at the sizes of
// consecutive surfaces.
double expectedShearStress(double gamma) {
    const double tauMax = cohesion;
    const double gammaR = tauMax * gammaMax / (G * gammaMax - tauMax);
    auto hyperbola = [&](double tau) { return tau * gammaR / (G * gammaR - tau); };
    const double dTau = tauMax / numSurfaces;
    const double root = std::sqrt(2.0 / 3.0);
    const double g = root * gamma; // octahedral
    double gk = dTau / G;
    if (g <= gk)
        return G * gamma;
    for (int k = 1; k < numSurfaces; k++) {
        const double tau1 = k * dTau, tau2 = tau1 + dTau;
        const double slope = (tau2 - tau1) / (hyperbola(tau2) - hyperbola(tau1));
        const double gNext = gk + (tau2 - tau1) / slope;
        if (g <= gNext)
            return (tau1 + slope * (g - gk)) / root;
        gk = gNext;
    }
    return tauMax / root;
}

TEST(PressureIndependMultiYield, SimpleShearFollowsTheBackboneAndSaturatesAtTheStrength) {
    auto m = clay();
    setStage(*m, 1);
    const int steps = 400;
    const double gammaEnd = 0.2; // beyond the peak: gammaMax / sqrt(2/3)
    double last = 0.0;
    for (int i = 1; i <= steps; i++) {
        const double gamma = gammaEnd * i / steps;
        ASSERT_EQ(m->setTrialStrain(vec({0.0, 0.0, gamma})), 0);
        const double tau = m->getStress()(2);
        EXPECT_NEAR(tau, expectedShearStress(gamma), 1e-6 * cohesion) << "gamma " << gamma;
        EXPECT_NEAR(m->getStress()(0), 0.0, 1e-9);
        ASSERT_EQ(m->commitState(), 0);
        last = tau;
    }
    // Saturation on the outermost surface, of size 3 c / sqrt(2): in simple
    // shear q = sqrt(3) tau, so tau = sqrt(3/2) c.
    EXPECT_NEAR(last, std::sqrt(1.5) * cohesion, 1e-9 * cohesion);
    EXPECT_NEAR(m->getCommittedSurface(numSurfaces).size(), 3.0 * cohesion / std::sqrt(2.0), 1e-12);
    EXPECT_EQ(m->getCommittedSurface(numSurfaces).modulus(), 0.0);
    // On the outermost surface the stress ratio is 1.
    EXPECT_NEAR(m->getCommittedStress()(4), 1.0, 1e-9);
}

// The translated surfaces give Masing loops: the unloading branch from
// (gammaA, tauA) is the backbone doubled in both axes, and reloading closes
// the loop at the turning point.
TEST(PressureIndependMultiYield, CyclicShearFollowsTheMasingRule) {
    auto m = clay();
    setStage(*m, 1);
    const double gammaA = 0.02;
    const int steps = 200;
    auto go = [&](double from, double to, auto check) {
        for (int i = 1; i <= steps; i++) {
            const double gamma = from + (to - from) * i / steps;
            ASSERT_EQ(m->setTrialStrain(vec({0.0, 0.0, gamma})), 0);
            check(gamma, m->getStress()(2));
            ASSERT_EQ(m->commitState(), 0);
        }
    };
    go(0.0, gammaA, [](double, double) {});
    const double tauA = expectedShearStress(gammaA);
    go(gammaA, -gammaA, [&](double gamma, double tau) {
        EXPECT_NEAR(tau, tauA - 2.0 * expectedShearStress((gammaA - gamma) / 2.0), 1e-6 * cohesion)
            << "unloading at " << gamma;
    });
    go(-gammaA, gammaA, [&](double gamma, double tau) {
        EXPECT_NEAR(tau, -tauA + 2.0 * expectedShearStress((gamma + gammaA) / 2.0), 1e-6 * cohesion)
            << "reloading at " << gamma;
    });
    EXPECT_NEAR(m->getStress()(2), tauA, 1e-6 * cohesion);
}

TEST(PressureIndependMultiYield, TangentBetweenSurfacesIsTheChordSlope) {
    auto m = clay();
    setStage(*m, 1);
    // Half way between the second and third surfaces.
    const double tauMax = cohesion;
    const double gammaR = tauMax * gammaMax / (G * gammaMax - tauMax);
    auto hyperbola = [&](double tau) { return tau * gammaR / (G * gammaR - tau); };
    const double dTau = tauMax / numSurfaces;
    const double slope2 = dTau / (hyperbola(3 * dTau) - hyperbola(2 * dTau));
    const double slope1 = dTau / (hyperbola(2 * dTau) - hyperbola(dTau));
    const double root = std::sqrt(2.0 / 3.0);
    const double g2 = dTau / G + dTau / slope1; // octahedral strain at surface 2
    const double gamma = (g2 + 0.5 * dTau / slope2) / root;
    for (int i = 1; i <= 20; i++) {
        ASSERT_EQ(m->setTrialStrain(vec({0.0, 0.0, gamma * i / 20})), 0);
        ASSERT_EQ(m->commitState(), 0);
    }
    EXPECT_NEAR(m->getTangent()(2, 2), slope2, 1e-6 * slope2);
    // The initial tangent stays elastic.
    EXPECT_DOUBLE_EQ(m->getInitialTangent()(2, 2), G);
    // Unloading is elastic: the stress drops by G times the strain step.
    const double tau = m->getStress()(2);
    ASSERT_EQ(m->setTrialStrain(vec({0.0, 0.0, gamma - 1e-5})), 0);
    EXPECT_NEAR(m->getStress()(2), tau - G * 1e-5, 1e-9);
}

TEST(PressureIndependMultiYield, ZeroIncrementAndRevertKeepTheCommittedStress) {
    auto m = clay();
    setStage(*m, 1);
    ASSERT_EQ(m->setTrialStrain(vec({0.0, 0.0, 0.004})), 0);
    ASSERT_EQ(m->commitState(), 0);
    const double committed = m->getStress()(2);
    ASSERT_EQ(m->setTrialStrain(vec({0.0, 0.0, 0.004})), 0);
    EXPECT_EQ(m->getStress()(2), committed);
    ASSERT_EQ(m->setTrialStrain(vec({0.0, 0.0, 0.01})), 0);
    EXPECT_GT(m->getStress()(2), committed);
    ASSERT_EQ(m->revertToLastCommit(), 0);
    EXPECT_EQ(m->getStress()(2), committed);
    // Back to the virgin state; the stage stays.
    ASSERT_EQ(m->revertToStart(), 0);
    EXPECT_EQ(m->getStress()(2), 0.0);
    EXPECT_EQ(m->getStage(), 1);
    ASSERT_EQ(m->setTrialStrain(vec({0.0, 0.0, 1e-5})), 0);
    EXPECT_NEAR(m->getStress()(2), G * 1e-5, 1e-9);
}

TEST(PressureIndependMultiYield, InputIsRefusedOrCorrected) {
    ConsoleRecorder console;
    struct Case {
        int nd;
        double G, K, cohesion, peak, phi, refPress;
        int surfaces;
        bool complete;
        const char *message;
    };
    const Case cases[] = {
        {4, G, K, 20, 0.1, 0, 100, 10, false, "Dimension has to be 2 or 3, you give nd= 4"},
        {2, 0, K, 20, 0.1, 0, 100, 10, false, "refShearModulus <= 0"},
        {2, G, -1, 20, 0.1, 0, 100, 10, false, "refBulkModulus <= 0"},
        {2, G, K, 0, 0.1, 0, 100, 10, false, "frictionAngle && cohesion <= 0."},
        {2, G, K, 20, 0, 0, 100, 10, false, "peakShearStra <= 0"},
        {2, G, K, 20, 0.1, 0, 0, 10, false, "refPress <= 0"},
        {2, G, K, 20, 1e-4, 0, 100, 10, false, "peakShearStra too small for the strength"},
        {2, G, K, 10, 0.1, -5, 100, 10, true, "Will reset frictionAngle to zero."},
        {2, G, K, 0, 0.1, 30, 100, 10, true, "Will reset cohesion to zero."},
        {2, G, K, 20, 0.1, 0, 100, 0, true, "Will use 10 yield surfaces."},
        {2, G, K, 20, 0.1, 0, 100, 41, true, "Will use 40 yield surfaces."},
    };
    for (const Case &c : cases) {
        console.clear();
        PressureIndependMultiYield m(7, c.nd, 1.0, c.G, c.K, c.cohesion, c.peak, c.phi, c.refPress,
                                     0.0, c.surfaces);
        EXPECT_EQ(m.isComplete(), c.complete) << c.message;
        EXPECT_NE(console.text().find(c.message), std::string::npos) << console.text();
    }
    PressureIndependMultiYield ten(7, 2, 1.0, G, K, 20, 0.1, 0, 100, 0, 0);
    EXPECT_EQ(ten.getNumberOfSurfaces(), 10);
    PressureIndependMultiYield forty(7, 2, 1.0, G, K, 20, 0.1, 0, 100, 0, 41);
    EXPECT_EQ(forty.getNumberOfSurfaces(), 40);
    // An incomplete material refuses every trial.
    PressureIndependMultiYield bad(7, 4, 1.0, G, K, 20, 0.1);
    EXPECT_EQ(bad.setTrialStrain(vec({0, 0, 0})), -1);
}

TEST(PressureIndependMultiYield, FormsStagesAndWrongStrainSizes) {
    auto m = clay();
    EXPECT_STREQ(m->getType(), "PlaneStrain");
    EXPECT_EQ(m->getOrder(), 3);
    EXPECT_EQ(m->getDensity(), 1.8);
    std::unique_ptr<NDMaterial> a(m->getCopy("PressureIndependMultiYield"));
    std::unique_ptr<NDMaterial> b(m->getCopy("ThreeDimensional"));
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(m->getCopy("PlaneStress"), nullptr);
    EXPECT_EQ(m->getCopy("AxiSymmetric"), nullptr);

    // Two materials of one construction share the stage; another one not.
    auto other = clay();
    setStage(*m, 1);
    EXPECT_EQ(static_cast<PressureIndependMultiYield &>(*a).getStage(), 1);
    EXPECT_EQ(other->getStage(), 0);

    ConsoleRecorder console;
    EXPECT_EQ(m->setTrialStrain(vec({0, 0, 0, 0, 0, 0})), -1);
    EXPECT_NE(console.text().find("Fatal:D2PressDepMYS:: Material dimension is: 2\nBut strain "
                                  "vector size is: 6"),
              std::string::npos);

    auto solid = clay(3);
    EXPECT_STREQ(solid->getType(), "ThreeDimensional");
    ASSERT_EQ(solid->setTrialStrain(vec({0, 0, 0, 1e-4, 0, 0})), 0);
    EXPECT_NEAR(solid->getStress()(3), G * 1e-4, 1e-9);
    EXPECT_EQ(solid->getCommittedStress().Size(), 7);
}

TEST(PressureIndependMultiYield, BackboneResponseFollowsTheSurfaces) {
    auto m = clay();
    const char *words[] = {"backbone", "100", "-5"};
    Information info;
    std::unique_ptr<ResponseHandle> handle(m->setResponse(words, 3, info));
    ASSERT_NE(handle, nullptr);
    ConsoleRecorder console;
    ASSERT_EQ(handle->getResponse(), 0);
    const Matrix &curve = *handle->getInformation().matrixValue;
    ASSERT_EQ(curve.noRows(), numSurfaces + 1);
    ASSERT_EQ(curve.noCols(), 4);
    // Without friction and pressure dependence the factor is 1: the first
    // point is on the elastic line at the first surface.
    const double tau1 = 3.0 * cohesion / std::sqrt(2.0) / numSurfaces / std::sqrt(3.0);
    EXPECT_NEAR(curve(1, 0), tau1 / G, 1e-15);
    EXPECT_NEAR(curve(1, 1), G, 1e-9);
    // Every secant modulus falls.
    for (int j = 2; j <= numSurfaces; j++)
        EXPECT_LT(curve(j, 1), curve(j - 1, 1));
    // The negative pressure is refused with its pair index.
    EXPECT_NE(console.text().find("1\nNDMaterial 1: invalid confinement for backbone recorder, "
                                  "-5"),
              std::string::npos);
    EXPECT_EQ(curve(1, 2), 0.0);
}

// A broker that makes the blank soil for a received message.
struct SoilBroker : FEM_ObjectBroker {
    NDMaterial *getNewNDMaterial(int classTag) override {
        return classTag == PressureIndependMultiYield().getClassTag()
                   ? new PressureIndependMultiYield()
                   : nullptr;
    }
};

TEST(PressureIndependMultiYield, ReceivedMaterialGoesOnAsTheOneSent) {
    auto m = clay();
    setStage(*m, 1);
    for (int i = 1; i <= 10; i++) {
        ASSERT_EQ(m->setTrialStrain(vec({0.0, 0.0, 0.001 * i})), 0);
        ASSERT_EQ(m->commitState(), 0);
    }
    MemoryChannel channel;
    m->setDbTag(5);
    ASSERT_GE(m->sendSelf(1, channel), 0);
    SoilBroker broker;
    std::unique_ptr<NDMaterial> received(broker.getNewNDMaterial(m->getClassTag()));
    received->setDbTag(5);
    ASSERT_GE(received->recvSelf(1, channel, broker), 0);
    EXPECT_EQ(received->getTag(), 1);
    for (double gamma : {0.012, 0.008, -0.01}) {
        ASSERT_EQ(m->setTrialStrain(vec({0.0, 0.0, gamma})), 0);
        const double expected = m->getStress()(2);
        ASSERT_EQ(received->setTrialStrain(vec({0.0, 0.0, gamma})), 0);
        EXPECT_DOUBLE_EQ(received->getStress()(2), expected) << gamma;
        m->commitState();
        received->commitState();
    }
    // A failed send is reported.
    ConsoleRecorder console;
    channel.failSends = true;
    EXPECT_LT(m->sendSelf(2, channel), 0);
    EXPECT_NE(console.text().find("could not send ID"), std::string::npos);
}

} // namespace
