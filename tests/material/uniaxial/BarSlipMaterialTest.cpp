#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/RecordingStream.h"
#include "material/uniaxial/BarSlipMaterial.h"
#include "material/uniaxial/MaterialTestSupport.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

const double PI = 3.14159265358979323846;

// Four 25 mm bars, fc 30 MPa, fy 420, Es 200000, fu 630, Eh 2000, in a
// 400 x 600 member. Worked by hand:
// - As = 4 pi 25^2 / 4 = 1963.50 mm^2, As fy = 824668 N; p = 4 / db = 0.16.
// - t1 = 1.8 sqrt(30) = 9.85901; the yield slip As fy / k1 with
//   k1 = 2 (t1 / fy) Es p As is fy^2 / (2 t1 Es p) = 0.279567 mm.
// - le1 + lp2 = 865 mm: with ld 600 the long slip formula holds, the
//   uncapped slip at point 3 (34 mm) is capped at 3 mm on the line of slope
//   k2 = 12161.4 from point 2: 824668 + 12161.4 x 2.72043 = 857752.
// - The frictional bond 0.15 sqrt(30) pi 25 600 x 4 = 154865 N is reached
//   with the slope -0.1 k1 = -294981: slip 3 + 702887 / 294981 = 5.38282.
// - Bearing on the concrete raises the compression area by 3.88206, so the
//   negative side reaches -3.88206 As fy = -3.20141e6 at the same slip.
std::unique_ptr<BarSlipMaterial> beamBar(double ld = 600.0, int bsflag = 0, int type = 0) {
    return std::make_unique<BarSlipMaterial>(1, 30.0, 420.0, 200000.0, 630.0, 2000.0, 25.0, ld, 4,
                                             400.0, 600.0, bsflag, type);
}

std::string printed(UniaxialMaterial &m) {
    RecordingStream s;
    m.Print(s);
    return s.text;
}

TEST(BarSlipMaterial, BuildsTheEnvelopesFromBarAndBond) {
    auto m = beamBar();
    EXPECT_EQ(printed(*m), "BarSlipMaterial, tag: 1\n"
                           "Positive Envelope : \n0.139783 412334 \n0.279567 824668 \n"
                           "3 857752 \n5.38282 154865 \n\n\n"
                           "Negative Envelope : \n-0.139783 -1.6007e+06 \n"
                           "-0.279567 -3.20141e+06 \n-3 -4.39958e+06 \n-41.4199 -4.83954e+06 "
                           "\n\n\n");
}

TEST(BarSlipMaterial, TheInnerPinchingModelCarriesTheBackbone) {
    const double As = PI * 25.0 * 25.0;
    const double t1 = 1.8 * std::sqrt(30.0);
    const double yieldSlip = 420.0 * 420.0 / (2.0 * t1 * 200000.0 * 0.16);

    auto m = beamBar();
    ASSERT_EQ(m->setTrialStrain(yieldSlip), 0);
    EXPECT_NEAR(m->getStress(), As * 420.0, 1.0e-6 * As * 420.0);
    EXPECT_DOUBLE_EQ(m->getStrain(), yieldSlip);

    auto n = beamBar();
    ASSERT_EQ(n->setTrialStrain(-yieldSlip), 0);
    EXPECT_NEAR(n->getStress(), -3.882056 * As * 420.0, 1.0e-5 * As * 420.0);
    // The stiffer side sets the initial tangent: k1 of the compression area.
    EXPECT_NEAR(n->getInitialTangent(), 3.882056 * As * 420.0 / yieldSlip, 1.0e2);

    n->commitState();
    n->setTrialStrain(0.0);
    n->revertToLastCommit();
    EXPECT_DOUBLE_EQ(n->getStrain(), -yieldSlip);
    n->revertToStart();
    EXPECT_EQ(n->getStress(), 0.0);
}

TEST(BarSlipMaterial, BondAndAnchorageChooseThePostYieldSlip) {
    // A strong bond over a long anchorage (2000 > le1 + lp2 = 865) takes the
    // short slip formula, so point 3 moves; a weak bond takes the long one
    // whatever the anchorage.
    EXPECT_NE(printed(*beamBar(2000.0)).find("\n3 858962 \n"), std::string::npos);
    EXPECT_NE(printed(*beamBar(600.0, 1)).find("\n3 828796 \n"), std::string::npos);
    EXPECT_NE(printed(*beamBar(2000.0, 1)).find("\n3 828796 \n"), std::string::npos);

    // A column bar softens with 0.5 % of k1 instead of 10 %.
    EXPECT_NE(printed(*beamBar(600.0, 1, 2)).find("\n48.6932 154865 \n"), std::string::npos);
}

TEST(BarSlipMaterial, UnitsFollowTheConcreteStrength) {
    // Below fc 1000 the strengths are MPa (t1 = 1.8 sqrt(fc), slip cap 3); from
    // 1000 on psi (t1 = 21 sqrt(fc), slip cap 0.11797). One 1 in bar of
    // fy 60000: the half-yield slip fy^2 / (4 t1 Es p) with p = 4.
    const double As = PI / 4.0 * 4.0;
    for (double fc : {999.9, 1000.0}) {
        const double t1 = (fc < 1000.0 ? 1.8 : 21.0) * std::sqrt(fc);
        const double slip = 60000.0 * 60000.0 / (4.0 * t1 * 29.0e6 * 4.0);
        BarSlipMaterial m(1, fc, 60000.0, 29.0e6, 90000.0, 1.0e6, 1.0, 30.0, 4, 16.0, 24.0, 0, 0);
        m.setTrialStrain(slip);
        EXPECT_NEAR(m.getStress(), 0.5 * As * 60000.0, 1.0e-6 * As * 60000.0) << fc;
        const std::string cap = (fc < 1000.0) ? "\n3 211269 \n" : "\n0.117971 197978 \n";
        EXPECT_NE(printed(m).find(cap), std::string::npos) << fc;
    }
}

TEST(BarSlipMaterial, UnloadingRatiosGivenToTheLongFormHaveNoEffect) {
    auto run = [](double uForce) {
        BarSlipMaterial m(1, 30.0, 420.0, 200000.0, 630.0, 2000.0, 25.0, 600.0, 4, 400.0, 600.0,
                          0.25, 0.25, uForce, 0.25, 0.25, uForce, 0.3, 0.0, 0.1, 0.0, 0.4, 0.6, 0.0,
                          0.2, 0.0, 0.25, 0.7, 0.3, 0.5, 0.1, 0.0, 10.0, 0, 0);
        double sum = 0.0;
        for (double s : {0.5, 1.0, 0.2, -0.3, -0.6, 0.0, 0.8}) {
            m.setTrialStrain(s);
            m.commitState();
            sum += m.getStress();
        }
        return sum;
    };
    EXPECT_EQ(run(0.0), run(0.9));
}

TEST(BarSlipMaterial, CopyIsANewSpringOfTheSameBar) {
    auto m = beamBar();
    m->setTrialStrain(1.0);
    m->commitState();
    std::unique_ptr<UniaxialMaterial> copy(m->getCopy());
    EXPECT_EQ(copy->getTag(), 1);
    EXPECT_EQ(copy->getClassTag(), 19);
    EXPECT_EQ(copy->getStress(), 0.0);
    EXPECT_EQ(printed(*copy), printed(*m));

    MemoryChannel channel;
    FEM_ObjectBroker broker;
    m->setDbTag(5);
    EXPECT_EQ(m->sendSelf(0, channel), 0);
    EXPECT_EQ(m->recvSelf(0, channel, broker), 0);
}

TEST(BarSlipMaterial, WarnsOfANonPositiveConcreteStrength) {
    ConsoleRecorder console;
    BarSlipMaterial m(1, -30.0, 420.0, 200000.0, 630.0, 2000.0, 25.0, 600.0, 4, 400.0, 600.0, 0, 0);
    EXPECT_EQ(console.text().rfind("WARNING : BAR-SLIP -- fc should be positive entry\n", 0), 0u);
}

// Codes it has no values for are reported, and the material refuses every
// trial strain.
TEST(BarSlipMaterial, CodesItHasNoValuesForRefuseEveryTrial) {
    {
        ConsoleRecorder console;
        auto m = beamBar(600.0, 2, 0);
        EXPECT_NE(console.text().find("FATAL BarSlipMaterial::BarSlipMaterial - bond strength "
                                      "flag 2 is neither 0 (strong) nor 1 (weak)\n"),
                  std::string::npos);
        EXPECT_LT(m->setTrialStrain(0.001), 0);
    }
    ConsoleRecorder console;
    auto m = beamBar(600.0, 0, 3);
    EXPECT_NE(console.text().find("FATAL BarSlipMaterial::BarSlipMaterial - bar location type 3"),
              std::string::npos);
    EXPECT_LT(m->setTrialStrain(0.001), 0);
    EXPECT_EQ(beamBar()->setTrialStrain(0.001), 0);
}

} // namespace
