#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "material/uniaxial/MaterialTestSupport.h"
#include "material/uniaxial/PySimple1.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

// Soft clay, pult 10, y50 0.01, drag 0.3. By hand:
// - far field kFar = pult / (0.35^2 y50 8) = 10 / 0.0098 = 1020.41;
// - near field kNF = 100 x 0.5 pult / y50 = 50000, elastic up to
//   0.35 pult = 3.5 at 3.5 / 50000 = 7e-5, then the plastic curve
//   p = pult - (pult - 3.5) (yref / (yref + y - 7e-5))^5 with yref = 0.1;
// - drag tangent 0.3 pult / (0.5 y50) = 600, closure tangent
//   1.8 pult (0.02 y50) 2 / (0.03 y50)^2 = 80000, gap 80600;
// - in series 1 / (1/1020.41 + 1/50000 + 1/80600) = 987.745.

// Reads the component states of the spring.
class PyProbe : public PySimple1 {
public:
    PyProbe(int soilType, double dashpot = 0.0)
        : PySimple1(1, 205, soilType, 10.0, 0.01, 0.3, dashpot) {}
    double nearY() const { return TNF_y; }
    double nearP() const { return TNF_p; }
    double nearTangent() const { return TNF_tang; }
    double gapY() const { return TGap_y; }
    double gapP() const { return TGap_p; }
    double closeP() const { return TClose_p; }
    double dragP() const { return TDrag_p; }
    double farY() const { return TFar_y; }
    double farP() const { return TFar_p; }
    double committedNearY() const { return CNF_y; }
    double committedNearP() const { return CNF_p; }
};

void loadTo(UniaxialMaterial &m, double target, int steps) {
    const double start = m.getStrain();
    for (int i = 1; i <= steps; i++) {
        ASSERT_EQ(m.setTrialStrain(start + (target - start) * i / steps), 0);
        m.commitState();
    }
}

TEST(PySimple1, InitialTangentsOfTheSoilTypes) {
    PySimple1 clay(1, 205, 1, 10.0, 0.01, 0.3, 0.0);
    EXPECT_NEAR(clay.getInitialTangent(), 987.745, 1.0e-3);
    EXPECT_NEAR(clay.getTangent(), 987.745, 1.0e-3);

    // Sand: kFar = 0.542 pult / y50 = 542, same near field and gap.
    PySimple1 sand(1, 205, 2, 10.0, 0.01, 0.3, 0.0);
    EXPECT_NEAR(sand.getInitialTangent(), 1.0 / (1.0 / 542.0 + 1.0 / 50000.0 + 1.0 / 80600.0),
                1.0e-9);
}

TEST(PySimple1, SmallDisplacementIsElastic) {
    PySimple1 m(1, 205, 1, 10.0, 0.01, 0.3, 0.0);
    ASSERT_EQ(m.setTrialStrain(1.0e-6), 0);
    EXPECT_NEAR(m.getStress(), 987.745e-6, 1.0e-3 * 987.745e-6);
}

TEST(PySimple1, ComponentsShareTheForceAndAddUpToTheDisplacement) {
    PyProbe m(1);
    for (double y : {0.002, 0.01, 0.05, 0.2}) {
        loadTo(m, y, 20);
        const double p = m.getStress();
        EXPECT_GT(p, 0.0);
        EXPECT_LT(p, 10.0);
        EXPECT_NEAR(m.nearP(), p, 1.0e-9) << y;
        EXPECT_NEAR(m.gapP(), p, 1.0e-9) << y;
        EXPECT_NEAR(m.farP(), p, 1.0e-9) << y;
        EXPECT_NEAR(m.nearY() + m.gapY() + m.farY(), y, 1.0e-9) << y;
        EXPECT_NEAR(m.closeP() + m.dragP(), m.gapP(), 1.0e-12);
        EXPECT_NEAR(m.farP(), 1020.408163265306 * m.farY(), 1.0e-9);
        // First loading: the near field is elastic up to 3.5, then on its
        // plastic curve.
        if (p <= 3.5)
            EXPECT_NEAR(m.nearP(), 50000.0 * m.nearY(), 1.0e-9) << y;
        else
            EXPECT_NEAR(m.nearP(), 10.0 - 6.5 * std::pow(0.1 / (0.1 + m.nearY() - 7.0e-5), 5.0),
                        1.0e-9)
                << y;
    }
    // Far beyond y50 the force closes in on pult.
    loadTo(m, 2.0, 100);
    EXPECT_GT(m.getStress(), 9.9);
    EXPECT_LT(m.getStress(), 10.0);
}

TEST(PySimple1, UnloadingIsElasticInTheNearField) {
    PyProbe m(1);
    loadTo(m, 0.05, 50);
    const double yc = m.committedNearY();
    const double pc = m.committedNearP();
    ASSERT_EQ(m.setTrialStrain(0.0499), 0);
    EXPECT_LT(m.getStress(), pc);
    EXPECT_NEAR(m.nearTangent(), 50000.0, 1.0e-9);
    EXPECT_NEAR(m.nearP(), pc + 50000.0 * (m.nearY() - yc), 1.0e-9);
}

TEST(PySimple1, ALargeStepReachesItsTarget) {
    // 150 y50 in one trial needs 151 sub-steps; all of them run.
    PySimple1 m(1, 205, 1, 10.0, 0.01, 0.3, 0.0);
    ASSERT_EQ(m.setTrialStrain(1.5), 0);
    EXPECT_EQ(m.getStrain(), 1.5);

    PySimple1 stepped(1, 205, 1, 10.0, 0.01, 0.3, 0.0);
    loadTo(stepped, 1.5, 300);
    EXPECT_NEAR(m.getStress(), stepped.getStress(), 1.0e-6);

    // A step beyond any reasonable sub-stepping is refused and changes
    // nothing.
    ConsoleRecorder console;
    m.commitState();
    const double before = m.getStress();
    EXPECT_LT(m.setTrialStrain(5000.0), 0);
    EXPECT_EQ(console.text().rfind("PySimple1::setTrialStrain - ", 0), 0u);
    EXPECT_EQ(m.getStrain(), 1.5);
    EXPECT_EQ(m.getStress(), before);
}

TEST(PySimple1, InertSoilCarriesNothing) {
    PySimple1 m(1, 205, 0, 10.0, 0.01, 0.3, 0.0);
    for (double y : {0.01, -0.5, 3.0}) {
        ASSERT_EQ(m.setTrialStrain(y), 0);
        EXPECT_LT(std::fabs(m.getStress()), 1.0e-11) << y;
    }
}

TEST(PySimple1, DashpotActsOnTheFarFieldShare) {
    // At rest the far field's share of the velocity is its share of the
    // flexibility: (1/1020.41) / (1/987.745) = 0.967987.
    const double share = 987.745 / 1020.408163265306;
    PyProbe m(1, 5.0);
    EXPECT_NEAR(m.getDampingTangent(), 5.0 * share, 1.0e-5);
    ASSERT_EQ(m.setTrialStrain(0.0, 0.1), 0);
    EXPECT_DOUBLE_EQ(m.getTrialStrainRate(), 0.1);
    EXPECT_NEAR(m.getStress(), 5.0 * share * 0.1, 1.0e-6);

    // Once moving, the share is the far field's part of the step.
    ASSERT_EQ(m.setTrialStrain(0.001, 0.2), 0);
    const double moving = m.farY() / 0.001;
    EXPECT_NEAR(m.getStress(), m.farP() + 5.0 * moving * 0.2, 1.0e-9);
    EXPECT_NEAR(m.getDampingTangent(), 5.0 * moving, 1.0e-9);

    // Dashpot included, the force never passes (1 - 1e-12) pult.
    ASSERT_EQ(m.setTrialStrain(0.001, 1.0e6), 0);
    EXPECT_DOUBLE_EQ(m.getStress(), (1.0 - 1.0e-12) * 10.0);
    EXPECT_EQ(m.getDampingTangent(), 0.0);
}

TEST(PySimple1, RevertAndCopy) {
    PySimple1 m(4, 208, 1, 10.0, 0.01, 0.3, 0.0);
    loadTo(m, 0.02, 10);
    const double committed = m.getStress();
    m.setTrialStrain(0.03);
    m.revertToLastCommit();
    EXPECT_EQ(m.getStrain(), 0.02);
    EXPECT_EQ(m.getStress(), committed);

    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    EXPECT_EQ(copy->getTag(), 4);
    EXPECT_EQ(copy->getClassTag(), 208);
    for (double y : {0.025, 0.0, -0.01}) {
        m.setTrialStrain(y);
        copy->setTrialStrain(y);
        EXPECT_EQ(copy->getStress(), m.getStress()) << y;
        m.commitState();
        copy->commitState();
    }

    m.revertToStart();
    EXPECT_EQ(m.getStrain(), 0.0);
    EXPECT_EQ(m.getStress(), 0.0);
    EXPECT_NEAR(m.getTangent(), 987.745, 1.0e-3);
}

TEST(PySimple1, SavedStateComesBackWhole) {
    PySimple1 m(3, 205, 2, 10.0, 0.01, 0.3, 2.0);
    loadTo(m, 0.03, 15);
    loadTo(m, 0.01, 5);
    m.setDbTag(7);

    MemoryChannel channel;
    ASSERT_EQ(m.sendSelf(11, channel), 0);
    // One Vector of 39 under the spring's database tag.
    Vector message(39);
    ASSERT_EQ(channel.recvVector(7, 11, message), 0);
    EXPECT_EQ(channel.numMessages(), 1);
    EXPECT_EQ(message(0), 3.0);
    EXPECT_EQ(message(1), 2.0);
    EXPECT_EQ(message(2), 10.0);
    EXPECT_EQ(message(3), 0.01);
    EXPECT_EQ(message(5), 2.0);
    EXPECT_EQ(message(34), m.getStrain());

    PySimple1 blank;
    EXPECT_EQ(blank.getClassTag(), 205);
    blank.setDbTag(7);
    FEM_ObjectBroker broker;
    ASSERT_EQ(blank.recvSelf(11, channel, broker), 0);
    EXPECT_EQ(blank.getTag(), 3);
    EXPECT_EQ(blank.getStrain(), m.getStrain());
    EXPECT_EQ(blank.getStress(), m.getStress());
    EXPECT_EQ(blank.getInitialTangent(), m.getInitialTangent());
    for (double y : {0.0, -0.02, 0.04}) {
        m.setTrialStrain(y);
        blank.setTrialStrain(y);
        EXPECT_EQ(blank.getStress(), m.getStress()) << y;
        m.commitState();
        blank.commitState();
    }

    ConsoleRecorder console;
    channel.failSendAfter = 1;
    EXPECT_LT(m.sendSelf(12, channel), 0);
    EXPECT_EQ(console.text(), "PySimple1::sendSelf() - failed to send data\n");
    console.clear();
    EXPECT_LT(blank.recvSelf(12, channel, broker), 0);
    EXPECT_EQ(console.text(), "PySimple1::recvSelf() - failed to receive data\n");
    EXPECT_EQ(blank.getTag(), 0);
}

TEST(PySimple1, Prints) {
    PySimple1 m(2, 205, 1, 10.0, 0.01, 0.3, 1.5);
    RecordingStream s;
    m.Print(s);
    EXPECT_EQ(s.text, "PySimple1, tag: 2\n  soilType: 1\n  pult: 10\n  y50: 0.01\n  drag: 0.3\n"
                      "  dashpot: 1.5\n");
}

// A spring whose constants cannot be set says so and refuses every trial.
TEST(PySimple1, UnknownSoilTypesAndNonPositiveValuesRefuseEveryTrial) {
    {
        ConsoleRecorder console;
        PySimple1 m(1, 205, 3, 10.0, 0.01, 0.3, 0.0);
        EXPECT_NE(console.text().find("WARNING -- only accepts soilType of 1 or 2\nPyLiq1: "
                                      "\nsoilType: 3\n"),
                  std::string::npos);
        EXPECT_LT(m.setTrialStrain(0.001), 0);
    }
    ConsoleRecorder console;
    PySimple1 m(1, 205, 1, 0.0, 0.01, 0.3, 0.0);
    EXPECT_NE(console.text().find("WARNING -- only accepts positive nonzero pult and y50"),
              std::string::npos);
    EXPECT_LT(m.setTrialStrain(0.001), 0);
}

} // namespace
