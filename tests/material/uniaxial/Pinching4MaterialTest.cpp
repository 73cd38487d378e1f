#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/RecordingStream.h"
#include "material/uniaxial/MaterialTestSupport.h"
#include "material/uniaxial/Pinching4Material.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

// Symmetric backbone (stress, strain): (100, 0.002), (150, 0.004),
// (175, 0.006), (180, 0.01). Elastic stiffness 100 / 0.002 = 50000; the
// second segment has slope 25000, so 0.003 gives 100 + 25000 x 0.001 = 125.
struct Damage {
    double gK1 = 0, gK2 = 0, gK3 = 0, gK4 = 0, gKLim = 0;
    double gD1 = 0, gD2 = 0, gD3 = 0, gD4 = 0, gDLim = 0;
    double gF1 = 0, gF2 = 0, gF3 = 0, gF4 = 0, gFLim = 0;
    double gE = 10.0;
};

// Reloading and unloading ratios: rDisp 0.2, rForce 0.25, uForce 0.05.
std::unique_ptr<Pinching4Material> symmetric(const Damage &g = Damage()) {
    return std::make_unique<Pinching4Material>(1, 100.0, 0.002, 150.0, 0.004, 175.0, 0.006, 180.0,
                                               0.01, 0.2, 0.25, 0.05, g.gK1, g.gK2, g.gK3, g.gK4,
                                               g.gKLim, g.gD1, g.gD2, g.gD3, g.gD4, g.gDLim, g.gF1,
                                               g.gF2, g.gF3, g.gF4, g.gFLim, g.gE);
}

// Drives the material through the strains, committing each one.
void drive(UniaxialMaterial &m, const std::vector<double> &strains) {
    for (double e : strains) {
        ASSERT_EQ(m.setTrialStrain(e), 0);
        ASSERT_EQ(m.commitState(), 0);
    }
}

// Strains from a (exclusive) to b (inclusive) in steps of 1e-4.
std::vector<double> ramp(double a, double b) {
    std::vector<double> strains;
    const int n = static_cast<int>(std::lround(std::fabs(b - a) / 1.0e-4));
    for (int i = 1; i <= n; i++)
        strains.push_back(a + (b - a) * i / n);
    return strains;
}

TEST(Pinching4Material, FirstExcursionFollowsTheBackbone) {
    struct Case {
        double strain, stress, tangent;
    };
    const Case cases[] = {
        {1.0e-7, 50000.0 * 1.0e-7, 50000.0}, // elastic start, below envelope point 0
        {0.001, 50.0, 50000.0},
        {0.003, 125.0, 25000.0},
        {0.005, 162.5, 12500.0},
        {0.008, 177.5, 1250.0},
        {0.02, 192.5, 1250.0}, // past the last point the last segment goes on
        {-0.003, -125.0, 25000.0},
        {-0.008, -177.5, 1250.0},
    };
    for (const Case &c : cases) {
        auto material = symmetric();
        ASSERT_EQ(material->setTrialStrain(c.strain), 0);
        EXPECT_NEAR(material->getStress(), c.stress, 1.0e-9) << c.strain;
        EXPECT_NEAR(material->getTangent(), c.tangent, 1.0e-6) << c.strain;
    }
    EXPECT_NEAR(symmetric()->getInitialTangent(), 50000.0, 1.0e-9);
}

TEST(Pinching4Material, FlatBackboneSegmentIsPassedOver) {
    // Points 2 and 3 share 150: at 0.005 the line of segment 3-4 (slope
    // 30 / 0.004 = 7500) is used, 150 + 7500 (0.005 - 0.006) = 142.5.
    Pinching4Material material(1, 100.0, 0.002, 150.0, 0.004, 150.0, 0.006, 180.0, 0.01, 0.2, 0.25,
                               0.05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10.0);
    material.setTrialStrain(0.005);
    EXPECT_NEAR(material.getStress(), 142.5, 1.0e-9);
    EXPECT_NEAR(material.getTangent(), 7500.0, 1.0e-6);
}

TEST(Pinching4Material, UndamagedLoopPassesThroughItsDefiningPoints) {
    auto m = symmetric();
    drive(*m, ramp(0.0, 0.006));
    EXPECT_NEAR(m->getStress(), 175.0, 1.0e-9); // peak on the backbone

    // Unloading towards the negative side: low end (-0.002, -100) on the
    // negative backbone, high end the peak (0.006, 175). Reloading point:
    // rDisp x -0.002 = -0.0004, rForce x -100 = -25. Pinching point: force
    // uForce x -175 = -8.75, reached from the peak with the elastic
    // stiffness: 0.006 - 183.75 / 50000 = 0.002325.
    drive(*m, {0.0059});
    EXPECT_NEAR(m->getStress(), 170.0, 1.0e-9);
    EXPECT_NEAR(m->getTangent(), 50000.0, 1.0e-6);

    drive(*m, ramp(0.0059, 0.0024));
    drive(*m, {0.002325});
    EXPECT_NEAR(m->getStress(), -8.75, 1.0e-9);

    const double slope12 = (-8.75 + 25.0) / (0.002325 + 0.0004);
    drive(*m, {0.0});
    EXPECT_NEAR(m->getStress(), -25.0 + slope12 * 0.0004, 1.0e-9);
    EXPECT_NEAR(m->getTangent(), slope12, 1.0e-6);

    drive(*m, {-0.0004});
    EXPECT_NEAR(m->getStress(), -25.0, 1.0e-9);
    const double slope01 = 75.0 / 0.0016;
    drive(*m, {-0.001});
    EXPECT_NEAR(m->getStress(), -100.0 + slope01 * 0.001, 1.0e-9);
    drive(*m, {-0.002});
    EXPECT_NEAR(m->getStress(), -100.0, 1.0e-9);

    // Past the low end the negative backbone takes over.
    drive(*m, {-0.0021});
    EXPECT_NEAR(m->getStress(), -102.5, 1.0e-9);
    drive(*m, ramp(-0.0021, -0.006));
    EXPECT_NEAR(m->getStress(), -175.0, 1.0e-9);

    // Reloading towards the positive side mirrors the path: low end the
    // negative peak, high end the previous positive peak (0.006, 175);
    // pinching point (-0.002325, 8.75), reloading point (0.0012, 43.75).
    drive(*m, {-0.0059});
    EXPECT_NEAR(m->getStress(), -170.0, 1.0e-9);
    EXPECT_NEAR(m->getTangent(), 50000.0, 1.0e-6);
    drive(*m, ramp(-0.0059, -0.0024));
    drive(*m, {-0.002325});
    EXPECT_NEAR(m->getStress(), 8.75, 1.0e-9);
    drive(*m, {0.0012});
    EXPECT_NEAR(m->getStress(), 43.75, 1.0e-9);
    drive(*m, {0.006});
    EXPECT_NEAR(m->getStress(), 175.0, 1.0e-9);

    // Beyond the previous peak: back on the backbone.
    drive(*m, {0.007});
    EXPECT_NEAR(m->getStress(), 176.25, 1.0e-9);
}

TEST(Pinching4Material, UnloadingStiffnessDegradesWithTheDemand) {
    // gammaK1 0.5, gammaK3 1: after reaching 0.006 on both sides the
    // stiffness index is 0.5 x (0.006 / 0.01) = 0.3, below the limit that the
    // secant 175 / 0.006 sets (1 - 29166.7 / 50000 = 0.417). The next
    // unloading therefore starts with 0.7 x 50000 = 35000.
    Damage g;
    g.gK1 = 0.5;
    g.gK3 = 1.0;
    g.gKLim = 0.9;
    auto m = symmetric(g);

    drive(*m, ramp(0.0, 0.006));
    drive(*m, {0.0059});
    // Before any negative demand the secant limit keeps the index at 0.
    EXPECT_NEAR(m->getTangent(), 50000.0, 1.0e-6);
    drive(*m, ramp(0.0059, -0.006));
    drive(*m, ramp(-0.006, 0.007));
    EXPECT_NEAR(m->getStress(), 176.25, 1.0e-9);

    drive(*m, {0.0069});
    EXPECT_NEAR(m->getTangent(), 35000.0, 1.0e-6);
    EXPECT_NEAR(m->getStress(), 176.25 - 35000.0 * 1.0e-4, 1.0e-9);
}

TEST(Pinching4Material, StrengthDropsToItsLimitOnceTheEnergyCapacityIsSpent) {
    // A tiny energy capacity is used up at once, so the strength index jumps
    // to its limit 0.2 and the negative backbone carries 0.8 of its force
    // after the first reversal: -125 x 0.8 = -100 at -0.003. At or past the
    // last backbone strain (0.01) the indices are not updated, so a peak of
    // 0.011 leaves the negative backbone whole.
    Damage g;
    g.gFLim = 0.2;
    g.gE = 1.0e-12;

    auto damaged = symmetric(g);
    drive(*damaged, {0.009, 0.0, -0.001, -0.002, -0.003});
    EXPECT_NEAR(damaged->getStress(), -100.0, 1.0e-9);

    auto beyond = symmetric(g);
    drive(*beyond, {0.011, 0.0, -0.001, -0.002, -0.003});
    EXPECT_NEAR(beyond->getStress(), -125.0, 1.0e-9);
}

TEST(Pinching4Material, SymmetricFormMatchesTheMirroredFullForm) {
    Damage g;
    g.gK1 = 0.3;
    g.gK3 = 1.0;
    g.gKLim = 0.8;
    g.gD1 = 0.2;
    g.gD3 = 1.0;
    g.gDLim = 0.5;
    g.gF1 = 0.1;
    g.gF2 = 0.2;
    g.gF3 = 1.0;
    g.gF4 = 1.0;
    g.gFLim = 0.4;
    auto sym = symmetric(g);
    Pinching4Material full(1, 100.0, 0.002, 150.0, 0.004, 175.0, 0.006, 180.0, 0.01, -100.0, -0.002,
                           -150.0, -0.004, -175.0, -0.006, -180.0, -0.01, 0.2, 0.25, 0.05, 0.2,
                           0.25, 0.05, g.gK1, g.gK2, g.gK3, g.gK4, g.gKLim, g.gD1, g.gD2, g.gD3,
                           g.gD4, g.gDLim, g.gF1, g.gF2, g.gF3, g.gF4, g.gFLim, g.gE);

    std::vector<double> history = ramp(0.0, 0.005);
    for (auto part : {ramp(0.005, -0.004), ramp(-0.004, 0.008), ramp(0.008, -0.009)})
        history.insert(history.end(), part.begin(), part.end());
    for (double e : history) {
        sym->setTrialStrain(e);
        full.setTrialStrain(e);
        ASSERT_DOUBLE_EQ(sym->getStress(), full.getStress()) << e;
        ASSERT_DOUBLE_EQ(sym->getTangent(), full.getTangent()) << e;
        sym->commitState();
        full.commitState();
    }
}

TEST(Pinching4Material, RevertAndRestart) {
    auto m = symmetric();
    drive(*m, ramp(0.0, 0.004));
    m->setTrialStrain(0.0035);
    m->revertToLastCommit();
    EXPECT_DOUBLE_EQ(m->getStrain(), 0.004);
    EXPECT_NEAR(m->getStress(), 150.0, 1.0e-9);

    // A material taken back to its start answers as a virgin one at once.
    drive(*m, ramp(0.004, -0.005));
    m->revertToStart();
    EXPECT_EQ(m->getStrain(), 0.0);
    EXPECT_EQ(m->getStress(), 0.0);
    EXPECT_NEAR(m->getTangent(), 50000.0, 1.0e-9);
    m->setTrialStrain(0.003);
    EXPECT_NEAR(m->getStress(), 125.0, 1.0e-9);
}

TEST(Pinching4Material, CopyCarriesTheCommittedState) {
    auto m = symmetric();
    drive(*m, ramp(0.0, 0.006));
    std::unique_ptr<UniaxialMaterial> copy(m->getCopy());
    EXPECT_EQ(copy->getTag(), 1);
    EXPECT_EQ(copy->getClassTag(), 18);
    EXPECT_DOUBLE_EQ(copy->getStress(), 175.0);
    for (double e : {0.0059, 0.004, 0.002325}) {
        m->setTrialStrain(e);
        copy->setTrialStrain(e);
        EXPECT_DOUBLE_EQ(copy->getStress(), m->getStress()) << e;
        m->commitState();
        copy->commitState();
    }
}

TEST(Pinching4Material, WarnsOfABackboneThatIsNotOneToOne) {
    ConsoleRecorder console;
    Pinching4Material bad(1, 100.0, 0.002, 150.0, -0.004, 175.0, 0.006, 180.0, 0.01, 0.2, 0.25,
                          0.05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10.0);
    EXPECT_EQ(console.text(), "ERROR: -- input backbone is not unique (one-to-one) , "
                              "Pinching4Material::Pinching4Material\a");
    console.clear();
    symmetric();
    EXPECT_EQ(console.text(), "");
}

TEST(Pinching4Material, PrintsAndSavesItself) {
    auto m = symmetric();
    m->setTrialStrain(0.003);
    RecordingStream s;
    m->Print(s);
    EXPECT_EQ(s.text, "Pinching4Material, tag: 1\nstrain: 0.003\nstress: 125\nstate: 1\n");

    MemoryChannel channel;
    FEM_ObjectBroker broker;
    EXPECT_EQ(m->sendSelf(0, channel), 0);
    EXPECT_EQ(m->recvSelf(0, channel, broker), 0);
}

} // namespace
