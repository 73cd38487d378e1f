/*
 * Checks a displacement spring built from a far field and a near field in series, with an optional
 * dashpot acting on the far field. The tests drive it with setTrialStrain and commitState. A trial
 * solves for the two parts, and a commit fixes the point from which the next reversal starts.
 * Expected values come from the closed-form curves, so both the force balance and the split of
 * displacement are tested. Later tests cover copying, storage through a channel and constants the
 * model cannot use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "material/uniaxial/MaterialTestSupport.h"
#include "material/uniaxial/TzSimple1.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

// Clay, tult 10, z50 0.01. By hand: kFar = 0.70791 tult / z50 = 707.91; the
// near field starts on its plastic curve t = tult - tult (zref / (zref + z))^np
// with zref = 0.5 z50 = 0.005, np = 1.5, so its first tangent is
// np tult / zref = 3000; in series 1 / (1/707.91 + 1/3000) = 572.76.
class TzProbe : public TzSimple1 {
public:
    explicit TzProbe(int type, double dashpot = 0.0)
        : TzSimple1(1, 206, type, 10.0, 0.01, dashpot) {}
    // Exposes the trial state of the two components, which a test could not reach through the
    // public interface.
    double nearZ() const { return TNF_z; }
    double nearT() const { return TNF_t; }
    double farZ() const { return TFar_z; }
    double farT() const { return TFar_t; }
};

// The start is read once, because every commit moves the strain that getStrain reports. A failed
// ASSERT_EQ leaves only this helper, so the calling test still runs on.
void loadTo(UniaxialMaterial &m, double target, int steps) {
    const double start = m.getStrain();
    for (int i = 1; i <= steps; i++) {
        ASSERT_EQ(m.setTrialStrain(start + (target - start) * i / steps), 0);
        m.commitState();
    }
}

TEST(TzSimple1, InitialTangentsOfTheTypes) {
    TzSimple1 clay(1, 206, 1, 10.0, 0.01, 0.0);
    EXPECT_NEAR(clay.getInitialTangent(), 1.0 / (1.0 / 707.91 + 1.0 / 3000.0), 1.0e-9);
    // Sand: kFar 2.0504 tult / z50, near field 0.85 tult / (0.6 z50).
    TzSimple1 sand(1, 206, 2, 10.0, 0.01, 0.0);
    // In numbers: 1/2050.4 + 0.006/8.5 = 0.0011936, giving a stiffness of about 837.8.
    EXPECT_NEAR(sand.getInitialTangent(), 1.0 / (1.0 / 2050.4 + 0.006 / 8.5), 1.0e-9);
}

TEST(TzSimple1, ComponentsShareTheForceAlongThePlasticCurve) {
    TzProbe m(1);
    // One spring is carried through the three targets. They only grow, so the near field never
    // reverses and stays on the curve that starts at the origin.
    for (double z : {0.001, 0.01, 0.05}) {
        loadTo(m, z, 20);
        const double t = m.getStress();
        EXPECT_NEAR(m.nearT(), t, 1.0e-9) << z;
        EXPECT_NEAR(m.farT(), t, 1.0e-9) << z;
        EXPECT_NEAR(m.farT(), 707.91 * m.farZ(), 1.0e-9);
        EXPECT_NEAR(m.nearZ() + m.farZ(), z, 1.0e-9) << z;
        EXPECT_NEAR(t, 10.0 - 10.0 * std::pow(0.005 / (0.005 + m.nearZ()), 1.5), 1.0e-9) << z;
    }

    // Unloading starts a new curve from the committed point (zc, tc):
    // t = (tult + tc) (zref / (zref - z + zc))^np - tult.
    const double zc = m.nearZ();
    const double tc = m.nearT();
    // This trial is not committed, so (zc, tc) remains the origin of the unloading curve. With no
    // near-field movement the factor is 1 and the formula gives tc back.
    ASSERT_EQ(m.setTrialStrain(0.045), 0);
    EXPECT_LT(m.getStress(), tc);
    EXPECT_NEAR(m.nearT(), (10.0 + tc) * std::pow(0.005 / (0.005 - m.nearZ() + zc), 1.5) - 10.0,
                1.0e-9);
}

TEST(TzSimple1, ALargeStepReachesItsTarget) {
    TzSimple1 m(1, 206, 2, 10.0, 0.01, 0.0);
    // A single trial of 200 times z50 has to converge without the caller dividing it.
    ASSERT_EQ(m.setTrialStrain(-2.0), 0);
    EXPECT_EQ(m.getStrain(), -2.0);
    EXPECT_LT(m.getStress(), -9.9);
    EXPECT_GE(m.getStress(), -10.0 * (1.0 - 1.0e-12));
}

TEST(TzSimple1, InertTypeCarriesNothing) {
    TzSimple1 m(1, 206, 0, 10.0, 0.01, 0.0);
    ASSERT_EQ(m.setTrialStrain(0.5), 0);
    EXPECT_LT(std::fabs(m.getStress()), 1.0e-11);
}

TEST(TzSimple1, DampingTangentIsTheFarFieldShare) {
    // At rest: (1/707.91) / (1/707.91 + 1/3000) of the dashpot.
    TzProbe m(1, 4.0);
    // The share is about 0.809, so the dashpot of 4 contributes about 3.236.
    const double share = (1.0 / 707.91) / (1.0 / 707.91 + 1.0 / 3000.0);
    EXPECT_NEAR(m.getDampingTangent(), 4.0 * share, 1.0e-12);
    ASSERT_EQ(m.setTrialStrain(0.002, 0.5), 0);
    // Away from rest the share is taken from the displacements themselves: far-field movement over
    // the total 0.002, both measured from zero. The rate 0.5 then scales the dashpot force.
    const double moving = m.farZ() / 0.002;
    EXPECT_NEAR(m.getStress(), m.farT() + 4.0 * moving * 0.5, 1.0e-9);
}

TEST(TzSimple1, CopyAndSavedState) {
    TzSimple1 m(5, 206, 1, 10.0, 0.01, 1.0);
    loadTo(m, 0.02, 10);
    // Loading back adds a reversal, so the state to be copied and sent is more than a point on the
    // first curve.
    loadTo(m, 0.005, 5);

    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    EXPECT_EQ(copy->getTag(), 5);
    EXPECT_EQ(copy->getClassTag(), 206);
    EXPECT_EQ(copy->getStress(), m.getStress());

    m.setDbTag(2);
    MemoryChannel channel;
    ASSERT_EQ(m.sendSelf(1, channel), 0);
    Vector message(20);
    // Reading the record directly shows that 20 values are stored under database tag 2 and commit
    // tag 1. The blank spring needs the same database tag to find them.
    ASSERT_EQ(channel.recvVector(2, 1, message), 0);
    TzSimple1 blank;
    blank.setDbTag(2);
    FEM_ObjectBroker broker;
    ASSERT_EQ(blank.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(blank.getTag(), 5);
    for (double z : {-0.01, 0.03}) {
        m.setTrialStrain(z);
        blank.setTrialStrain(z);
        copy->setTrialStrain(z);
        // Exact equality is intended: all three springs must hold the same history, and committing
        // after each target tests that they also evolve alike.
        EXPECT_EQ(blank.getStress(), m.getStress()) << z;
        EXPECT_EQ(copy->getStress(), m.getStress()) << z;
        m.commitState();
        blank.commitState();
        copy->commitState();
    }

    ConsoleRecorder console;
    channel.failSendAfter = 1;
    EXPECT_LT(m.sendSelf(3, channel), 0);
    EXPECT_LT(blank.recvSelf(3, channel, broker), 0);
    EXPECT_EQ(console.text(), "TzSimple1::sendSelf() - failed to send data\n"
                              "TzSimple1::recvSelf() - failed to receive data\n");
    // A failed receive resets the tag, which was 5 after the successful one.
    EXPECT_EQ(blank.getTag(), 0);

    RecordingStream s;
    m.Print(s);
    EXPECT_EQ(s.text, "TzSimple1, tag: 5\n  tzType: 1\n  tult: 10\n  z50: 0.01\n  dashpot: 1\n");
}

// A spring whose constants cannot be set says so and refuses every trial.
TEST(TzSimple1, UnknownTypesRefuseEveryTrial) {
    {
        // The inner scope ends this recorder before the second one starts, so each sees only its
        // own warning.
        ConsoleRecorder console;
        TzSimple1 m(1, 206, 3, 10.0, 0.01, 0.0);
        EXPECT_NE(console.text().find("WARNING -- only accepts tzType of 1 or 2\nTzLiq1: "
                                      "\ntzType: 3\n"),
                  std::string::npos);
        EXPECT_LT(m.setTrialStrain(0.001), 0);
    }
    ConsoleRecorder console;
    TzSimple1 m(1, 206, 1, 10.0, -0.01, 0.0);
    EXPECT_NE(console.text().find("WARNING -- only accepts positive nonzero tult and z50"),
              std::string::npos);
    EXPECT_LT(m.setTrialStrain(0.001), 0);
}

} // namespace
