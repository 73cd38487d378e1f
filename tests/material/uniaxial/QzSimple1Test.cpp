#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "material/uniaxial/MaterialTestSupport.h"
#include "material/uniaxial/QzSimple1.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

// Clay, Qult 10, z50 0.01, suction 0.1 (compression negative). By hand:
// kFar = 0.525 Qult / z50 = 525; kNF = 1e4 Qult / z50 = 1e7, elastic to
// Elast Qult = 2 (2e-7), then q = (Qult - 2) (zref / (zref - 2e-7 - z))^1.2
// - Qult with zref = 0.35 z50 = 0.0035 in compression; closure 1000 Qult /
// z50 = 1e6 in bearing and 0.001 Qult / z50 = 1 in tension (100 Qult / z50 at
// the start); suction 2 x 0.1 Qult / z50 = 200 at the start, capped at
// 0.1 Qult = 1.
class QzProbe : public QzSimple1 {
public:
    explicit QzProbe(double dashpot = 0.0) : QzSimple1(1, 1, 10.0, 0.01, 0.1, dashpot) {}
    double elasticRange() const { return Elast; }
    double nearZ() const { return TNF_z; }
    double nearQ() const { return TNF_q; }
    double gapZ() const { return TGap_z; }
    double gapQ() const { return TGap_q; }
    double closeZ() const { return TClose_z; }
    double closeQ() const { return TClose_q; }
    double suctionQ() const { return TSuction_q; }
    double farZ() const { return TFar_z; }
    double farQ() const { return TFar_q; }
};

void loadTo(UniaxialMaterial &m, double target, int steps) {
    const double start = m.getStrain();
    for (int i = 1; i <= steps; i++) {
        ASSERT_EQ(m.setTrialStrain(start + (target - start) * i / steps), 0);
        m.commitState();
    }
}

TEST(QzSimple1, InitialTangent) {
    QzSimple1 m(1, 1, 10.0, 0.01, 0.1, 0.0);
    EXPECT_NEAR(m.getInitialTangent(), 1.0 / (1.0 / 100200.0 + 1.0 / 525.0 + 1.0 / 1.0e7), 1.0e-9);
    EXPECT_EQ(m.getClassTag(), 207);
}

TEST(QzSimple1, BearingFollowsTheNearFieldCurve) {
    QzProbe m;
    for (double z : {-0.01, -0.03, -0.08}) {
        loadTo(m, z, 20);
        const double q = m.getStress();
        EXPECT_LT(q, -2.0) << z;
        EXPECT_GT(q, -10.0);
        EXPECT_NEAR(m.nearQ(), q, 1.0e-9) << z;
        EXPECT_NEAR(m.gapQ(), q, 1.0e-9) << z;
        EXPECT_NEAR(m.farQ(), q, 1.0e-9) << z;
        EXPECT_NEAR(m.farQ(), 525.0 * m.farZ(), 1.0e-9);
        EXPECT_NEAR(m.nearZ() + m.gapZ() + m.farZ(), z, 1.0e-9) << z;
        EXPECT_NEAR(m.closeQ() + m.suctionQ(), m.gapQ(), 1.0e-12);
        EXPECT_NEAR(m.closeQ(), 1.0e6 * m.closeZ(), 1.0e-9);
        EXPECT_NEAR(q, 8.0 * std::pow(0.0035 / (0.0035 - 2.0e-7 - m.nearZ()), 1.2) - 10.0, 1.0e-9)
            << z;
    }
}

TEST(QzSimple1, TensionIsHeldOnlyBySuction) {
    QzProbe m;
    loadTo(m, 0.05, 50);
    const double q = m.getStress();
    EXPECT_GT(q, 0.5);
    EXPECT_LT(q, 1.0 + 0.05);
    EXPECT_NEAR(m.closeQ(), m.closeZ(), 1.0e-12);
    EXPECT_LT(m.suctionQ(), 1.0);
    EXPECT_NEAR(m.gapQ(), q, 1.0e-9);
    EXPECT_NEAR(m.nearZ() + m.gapZ() + m.farZ(), 0.05, 1.0e-9);
}

TEST(QzSimple1, ALargeStepReachesItsTarget) {
    QzSimple1 m(1, 2, 10.0, 0.01, 0.1, 0.0);
    ASSERT_EQ(m.setTrialStrain(-3.0), 0);
    EXPECT_EQ(m.getStrain(), -3.0);
    EXPECT_LT(m.getStress(), -9.0);
}

TEST(QzSimple1, SuctionIsLimited) {
    ConsoleRecorder console;
    QzSimple1 m(1, 1, 10.0, 0.01, 0.5, 0.0);
    EXPECT_EQ(console.text(), "QzSimple1::QzSimple1 -- setting suction to max value of 0.1\n");
    RecordingStream s;
    m.Print(s);
    EXPECT_EQ(s.text, "QzSimple1, tag: 1\n  QzType: 1\n  Qult: 10\n  z50: 0.01\n  suction: 0.1\n"
                      "  dashpot: 0\n");
}

TEST(QzSimple1, CopyAndSavedStateKeepTheGrownElasticRange) {
    // Unloading from deep bearing widens the elastic range (Elast is not
    // part of the committed state); a copy and a restored spring keep it.
    QzProbe m(0.5);
    m.setTag(6);
    loadTo(m, -0.05, 25);
    loadTo(m, 0.01, 25);
    loadTo(m, -0.03, 20);
    EXPECT_GT(m.elasticRange(), 0.2);

    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    EXPECT_EQ(copy->getTag(), 6);
    EXPECT_EQ(copy->getDbTag(), 0);

    m.setDbTag(9);
    MemoryChannel channel;
    ASSERT_EQ(m.sendSelf(2, channel), 0);
    Vector message(38);
    ASSERT_EQ(channel.recvVector(9, 2, message), 0);
    QzSimple1 blank;
    blank.setDbTag(9);
    FEM_ObjectBroker broker;
    ASSERT_EQ(blank.recvSelf(2, channel, broker), 0);
    EXPECT_EQ(blank.getTag(), 6);

    for (double z : {-0.02, 0.005, -0.06, -0.01}) {
        m.setTrialStrain(z);
        copy->setTrialStrain(z);
        blank.setTrialStrain(z);
        EXPECT_EQ(copy->getStress(), m.getStress()) << z;
        EXPECT_EQ(blank.getStress(), m.getStress()) << z;
        m.commitState();
        copy->commitState();
        blank.commitState();
    }

    ConsoleRecorder console;
    channel.failSendAfter = 1;
    EXPECT_LT(m.sendSelf(3, channel), 0);
    EXPECT_LT(blank.recvSelf(3, channel, broker), 0);
    EXPECT_EQ(console.text(), "QzSimple1::sendSelf() - failed to send data\n"
                              "QzSimple1::recvSelf() - failed to receive data\n");
    EXPECT_EQ(blank.getTag(), 0);
}

TEST(QzSimple1, BlankSpringCannotRestartWithoutAType) {
    // A blank spring has type 0, which the q-z spring does not know: the
    // restart fails with the message instead of ending the program.
    ConsoleRecorder console;
    QzSimple1 blank;
    EXPECT_LT(blank.revertToStart(), 0);
    EXPECT_EQ(console.text(),
              "QzSimple1::QzSimple1 -- only accepts positive nonzero Qult and z50\n");
}

// A spring whose constants cannot be set says so and refuses every trial.
TEST(QzSimple1, UnknownTypesRefuseEveryTrial) {
    {
        ConsoleRecorder console;
        QzSimple1 m(1, 0, 10.0, 0.01, 0.1, 0.0);
        EXPECT_EQ(console.text(), "QzSimple1::QzSimple1 -- only accepts QzType of 1 or 2\n");
        EXPECT_LT(m.setTrialStrain(0.001), 0);
    }
    ConsoleRecorder console;
    QzSimple1 m(1, 1, -10.0, 0.01, 0.1, 0.0);
    EXPECT_EQ(console.text(),
              "QzSimple1::QzSimple1 -- only accepts positive nonzero Qult and z50\n");
    EXPECT_LT(m.setTrialStrain(0.001), 0);
}

} // namespace
