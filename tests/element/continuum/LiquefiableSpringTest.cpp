// The liquefiable pile springs beside two four-node quads of porous soil.
// The skeleton is elastic (a clay in its elastic stage), so the mean
// effective stress the springs read is known by hand: a uniform strain e in
// x and y gives sigma_xx = sigma_yy = (2K + 2G/3) e, and the springs'
// measure (2 sigma_xx + sigma_yy) / 3 is that value too. Expanding the
// soil from e to f makes ru = 1 - f / e.

#include <gtest/gtest.h>

#include <memory>

#include "core/Information.h"
#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/MemoryChannel.h"
#include "domain/Node.h"
#include "element/continuum/FourNodeQuad.h"
#include "material/continuum/FluidSolidPorousMaterial.h"
#include "material/continuum/PressureIndependMultiYield.h"
#include "material/uniaxial/PyLiq1.h"
#include "material/uniaxial/PySimple1.h"
#include "material/uniaxial/TzLiq1.h"
#include "material/uniaxial/TzSimple1.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

const double pult = 10.0, y50 = 0.01, pRes = 1.0;

struct SoilBeside {
    Domain domain;
    PressureIndependMultiYield skeleton{1, 2, 1.8, 1.0e4, 3.0e4, 20.0, 0.1};
    FluidSolidPorousMaterial porous{2, 2, skeleton, 2.2e6};
    FourNodeQuad *quads[2] = {nullptr, nullptr};

    explicit SoilBeside(bool withFluid = true) {
        // Two unit quads side by side: nodes 1-2-3 at y 0, 4-5-6 at y 1.
        for (int i = 0; i < 6; i++)
            domain.addNode(new Node(i + 1, 2, i % 3, i / 3));
        NDMaterial &m = withFluid ? static_cast<NDMaterial &>(porous) : skeleton;
        quads[0] = new FourNodeQuad(1, 1, 2, 5, 4, m, "PlaneStrain", 1.0);
        quads[1] = new FourNodeQuad(2, 2, 3, 6, 5, m, "PlaneStrain", 1.0);
        for (FourNodeQuad *q : quads) {
            EXPECT_TRUE(q->isComplete());
            domain.addElement(q);
        }
    }
    ~SoilBeside() { domain.clearAll(); }

    // A uniform strain e in x and y, committed when asked.
    void strain(double e, bool commit = true) {
        for (int i = 0; i < 6; i++) {
            Node *n = domain.getNode(i + 1);
            n->setTrialDisp(e * n->getCoords()(0), 0);
            n->setTrialDisp(e * n->getCoords()(1), 1);
        }
        for (FourNodeQuad *q : quads) {
            ASSERT_EQ(q->update(), 0);
            if (commit)
                q->commitState();
        }
    }

    void fluidStage(int stage) {
        Information none;
        ASSERT_EQ(porous.updateParameter(stage, none), 0);
    }
};

void springStage(UniaxialMaterial &spring, int stage) {
    Information none;
    ASSERT_EQ(spring.updateParameter(stage, none), 0);
}

TEST(PyLiq1, StageZeroIsExactlyThePySimple1Spring) {
    SoilBeside soil;
    soil.strain(-1e-3);
    PyLiq1 liq(1, 208, 1, pult, y50, 0.3, 5.0, pRes, 1, 2, &soil.domain);
    PySimple1 plain(2, 205, 1, pult, y50, 0.3, 5.0);
    EXPECT_EQ(liq.getInitialTangent(), plain.getInitialTangent());
    const double path[] = {0.001, 0.004, 0.02, 0.005, -0.01, -0.03, 0.0, 0.05};
    double rate = 0.1;
    for (double y : path) {
        ASSERT_EQ(liq.setTrialStrain(y, rate), 0);
        ASSERT_EQ(plain.setTrialStrain(y, rate), 0);
        EXPECT_EQ(liq.getStress(), plain.getStress()) << y;
        EXPECT_EQ(liq.getTangent(), plain.getTangent()) << y;
        EXPECT_EQ(liq.getDampingTangent(), plain.getDampingTangent()) << y;
        liq.commitState();
        plain.commitState();
        rate = -rate;
    }
}

TEST(PyLiq1, ForceFallsWithTheExcessPorePressureRatio) {
    SoilBeside soil;
    const double e = -1e-3;
    soil.strain(e);
    PyLiq1 liq(1, 208, 1, pult, y50, 0.3, 0.0, pRes, 1, 2, &soil.domain);
    PySimple1 plain(2, 205, 1, pult, y50, 0.3, 0.0);
    soil.fluidStage(1);
    springStage(liq, 1);
    EXPECT_EQ(PyLiq1::getLoadStage(), 1);
    // The first trial in stage 1 takes the consolidation stress.
    ASSERT_EQ(liq.setTrialStrain(0.0), 0);
    EXPECT_NEAR(liq.getConsolidationStress(), (2 * 3.0e4 + 2 * 1.0e4 / 3.0) * e, 1e-9);
    EXPECT_NEAR(liq.getRu(), 0.0, 1e-12);
    liq.commitState();

    // Expanded to 0.4 e: ru = 0.6 and the force is 0.4 of the base force.
    soil.strain(0.4 * e);
    const double y = 0.003;
    ASSERT_EQ(liq.setTrialStrain(y), 0);
    ASSERT_EQ(plain.setTrialStrain(y), 0);
    EXPECT_NEAR(liq.getRu(), 0.6, 1e-9);
    EXPECT_NEAR(liq.getStress(), 0.4 * plain.getStress(), 1e-9);
    liq.commitState();
    plain.commitState();

    // The soil recompresses (ru from the stress falls to 0.2) while the
    // spring unloads towards zero with a positive force: the committed 0.6
    // is held.
    soil.strain(0.8 * e);
    ASSERT_EQ(liq.setTrialStrain(0.5 * y), 0);
    EXPECT_NEAR(liq.getRu(), 0.6, 1e-9);
    liq.revertToLastCommit();
    soil.strain(0.4 * e);

    // Fully expanded: ru stops at 1 - pRes / pult, the spring keeps 10 %.
    soil.strain(0.0);
    ASSERT_EQ(liq.setTrialStrain(2 * y), 0);
    ASSERT_EQ(plain.setTrialStrain(2 * y), 0);
    EXPECT_NEAR(liq.getRu(), 1.0 - pRes / pult, 1e-12);
    EXPECT_NEAR(liq.getStress(), 0.1 * plain.getStress(), 1e-9);
    springStage(liq, 0);
}

TEST(PyLiq1, RefusesWhatItCannotReadAndStagesItCannotTake) {
    ConsoleRecorder console;
    {
        // Quads without a porous material cannot give an effective stress.
        SoilBeside soil(false);
        soil.strain(-1e-3);
        PyLiq1 liq(1, 208, 1, pult, y50, 0.3, 0.0, pRes, 1, 2, &soil.domain);
        springStage(liq, 1);
        console.clear();
        EXPECT_EQ(liq.setTrialStrain(0.001), -1);
        EXPECT_NE(console.text().find("WARNING: Something wrong with specification of elemFlag in "
                                      "getEffectiveStress"),
                  std::string::npos);
        springStage(liq, 0);
    }
    {
        // An element that does not exist.
        SoilBeside soil;
        PyLiq1 liq(1, 208, 1, pult, y50, 0.3, 0.0, pRes, 1, 9, &soil.domain);
        springStage(liq, 1);
        console.clear();
        EXPECT_EQ(liq.setTrialStrain(0.001), -1);
        EXPECT_NE(console.text().find("WARNING solid element not found in getEffectiveStress\n"
                                      "PyLiq1: \nAdjacent solidElems: 1, 9\n"),
                  std::string::npos);
        springStage(liq, 0);
    }
    {
        // No confinement at the switch: no ratio to take.
        SoilBeside soil;
        soil.fluidStage(1);
        PyLiq1 liq(1, 208, 1, pult, y50, 0.3, 0.0, pRes, 1, 2, &soil.domain);
        springStage(liq, 1);
        console.clear();
        EXPECT_EQ(liq.setTrialStrain(0.001), -1);
        EXPECT_NE(console.text().find("WARNING meanConsolStress is 0 in solid elements"),
                  std::string::npos);
        springStage(liq, 0);
    }
    for (bool tz : {false, true}) {
        // A quad removed from the Domain after the spring has read it is
        // looked for again, not read: the trial fails.
        SoilBeside soil;
        soil.strain(-1e-3);
        soil.fluidStage(1);
        std::unique_ptr<UniaxialMaterial> spring;
        if (tz)
            spring = std::make_unique<TzLiq1>(1, 209, 1, pult, y50, 0.0, 1, 2, &soil.domain);
        else
            spring =
                std::make_unique<PyLiq1>(1, 208, 1, pult, y50, 0.3, 0.0, pRes, 1, 2, &soil.domain);
        springStage(*spring, 1);
        ASSERT_EQ(spring->setTrialStrain(0.001), 0);
        spring->commitState();
        delete soil.domain.removeElement(2);
        soil.quads[1] = nullptr;
        console.clear();
        EXPECT_EQ(spring->setTrialStrain(0.002), -1);
        EXPECT_NE(console.text().find(std::string("WARNING solid element not found in "
                                                  "getEffectiveStress\n") +
                                      (tz ? "TzLiq1" : "PyLiq1") +
                                      ": \nAdjacent solidElems: 1, 2\n"),
                  std::string::npos)
            << console.text();
        springStage(*spring, 0);
    }
    PyLiq1 liq(1, 208, 1, pult, y50, 0.3, 0.0, pRes, 1, 2, nullptr);
    Information none;
    console.clear();
    EXPECT_EQ(liq.updateParameter(2, none), -1);
    EXPECT_EQ(console.text(), "WARNING updateMaterialStage for PyLiq1 material must be 0 or 1\n");
    EXPECT_EQ(PyLiq1::getLoadStage(), 0);
}

TEST(TzLiq1, StageZeroIsTzSimple1AndRuStopsBelowOne) {
    SoilBeside soil;
    const double e = -1e-3;
    soil.strain(e);
    const double tult = 5.0, z50 = 0.005;
    TzLiq1 liq(1, 209, 1, tult, z50, 0.0, 1, 2, &soil.domain);
    TzSimple1 plain(2, 206, 1, tult, z50, 0.0);
    for (double z : {0.001, 0.004, -0.002}) {
        ASSERT_EQ(liq.setTrialStrain(z), 0);
        ASSERT_EQ(plain.setTrialStrain(z), 0);
        EXPECT_EQ(liq.getStress(), plain.getStress());
        EXPECT_EQ(liq.getTangent(), plain.getTangent());
        liq.commitState();
        plain.commitState();
    }
    soil.fluidStage(1);
    springStage(liq, 1);
    // The p-y springs keep their own stage.
    EXPECT_EQ(PyLiq1::getLoadStage(), 0);
    ASSERT_EQ(liq.setTrialStrain(-0.002), 0);
    liq.commitState();
    plain.setTrialStrain(-0.002);
    plain.commitState();
    soil.strain(0.5 * e);
    ASSERT_EQ(liq.setTrialStrain(0.0), 0);
    ASSERT_EQ(plain.setTrialStrain(0.0), 0);
    EXPECT_NEAR(liq.getRu(), 0.5, 1e-9);
    EXPECT_NEAR(liq.getStress(), 0.5 * plain.getStress(), 1e-9);
    liq.commitState();
    plain.commitState();
    soil.strain(0.0);
    ASSERT_EQ(liq.setTrialStrain(0.003), 0);
    EXPECT_NEAR(liq.getRu(), 0.999, 1e-12);
    springStage(liq, 0);
}

// Both springs after ru has risen to 0.6 at a committed displacement c and
// the soil then recompresses (ru from the stress falls to 0.2): pushed on
// from c by d, the force continues on the stiffness of the committed ratio,
// kmax = (ult / ref50) (1 - 0.6), from the committed force Fc, so ru =
// 1 - (kmax d + Fc) / F0 with F0 the base force and the tangent is kmax;
// unloading towards zero instead holds the committed 0.6.
TEST(LiquefiableSprings, AfterRecompressionReloadingFollowsTheCommittedStiffness) {
    struct Case {
        bool tz;
        double ult, ref50, c, d;
    };
    for (const Case &k :
         {Case{false, pult, y50, 0.003, 0.0005}, Case{true, 5.0, 0.005, 0.0015, 0.00025}}) {
        SCOPED_TRACE(k.tz ? "TzLiq1" : "PyLiq1");
        SoilBeside soil;
        const double e = -1e-3;
        soil.strain(e);
        std::unique_ptr<UniaxialMaterial> liq, plain;
        if (k.tz) {
            liq = std::make_unique<TzLiq1>(1, 209, 1, k.ult, k.ref50, 0.0, 1, 2, &soil.domain);
            plain = std::make_unique<TzSimple1>(2, 206, 1, k.ult, k.ref50, 0.0);
        } else {
            liq = std::make_unique<PyLiq1>(1, 208, 1, k.ult, k.ref50, 0.3, 0.0, pRes, 1, 2,
                                           &soil.domain);
            plain = std::make_unique<PySimple1>(2, 205, 1, k.ult, k.ref50, 0.3, 0.0);
        }
        auto ru = [&] {
            return k.tz ? static_cast<TzLiq1 &>(*liq).getRu() : static_cast<PyLiq1 &>(*liq).getRu();
        };
        soil.fluidStage(1);
        springStage(*liq, 1);
        ASSERT_EQ(liq->setTrialStrain(0.0), 0);
        liq->commitState();

        soil.strain(0.4 * e);
        ASSERT_EQ(liq->setTrialStrain(k.c), 0);
        ASSERT_EQ(plain->setTrialStrain(k.c), 0);
        ASSERT_NEAR(ru(), 0.6, 1e-9);
        const double committedForce = liq->getStress();
        liq->commitState();
        plain->commitState();

        soil.strain(0.8 * e);
        ASSERT_EQ(liq->setTrialStrain(k.c + k.d), 0);
        ASSERT_EQ(plain->setTrialStrain(k.c + k.d), 0);
        const double F0 = plain->getStress();
        const double kmax = (k.ult / k.ref50) * (1.0 - 0.6);
        // The displacement at which the committed stiffness would meet the
        // base curve lies beyond the trial: the reloading branch applies.
        ASSERT_GT(k.c + F0 * (0.6 - 0.2) / kmax, k.c + k.d);
        const double expected = 1.0 - (kmax * k.d + committedForce) / F0;
        ASSERT_GT(expected, 0.2);
        ASSERT_LT(expected, 0.6);
        EXPECT_NEAR(ru(), expected, 1e-9);
        EXPECT_NEAR(liq->getStress(), committedForce + kmax * k.d, 1e-9 * k.ult);
        EXPECT_NEAR(liq->getTangent(), kmax, 1e-9 * kmax);

        liq->revertToLastCommit();
        plain->revertToLastCommit();
        ASSERT_EQ(liq->setTrialStrain(0.5 * k.c), 0);
        ASSERT_EQ(plain->setTrialStrain(0.5 * k.c), 0);
        EXPECT_NEAR(ru(), 0.6, 1e-9);
        EXPECT_NEAR(liq->getStress(), 0.4 * plain->getStress(), 1e-9);
        springStage(*liq, 0);
    }
}

struct SpringBroker : FEM_ObjectBroker {
    UniaxialMaterial *getNewUniaxialMaterial(int) override { return new PyLiq1(); }
};

TEST(PyLiq1, ReceivedSpringGoesOnWithItsResidualForce) {
    SoilBeside soil;
    const double e = -1e-3;
    soil.strain(e);
    PyLiq1 liq(1, 208, 1, pult, y50, 0.3, 0.0, pRes, 1, 2, &soil.domain);
    soil.fluidStage(1);
    springStage(liq, 1);
    ASSERT_EQ(liq.setTrialStrain(0.001), 0);
    liq.commitState();
    MemoryChannel channel;
    liq.setDbTag(6);
    ASSERT_GE(liq.sendSelf(1, channel), 0);
    SpringBroker broker;
    std::unique_ptr<UniaxialMaterial> received(broker.getNewUniaxialMaterial(208));
    received->setDbTag(6);
    ASSERT_GE(received->recvSelf(1, channel, broker), 0);
    auto &copy = static_cast<PyLiq1 &>(*received);
    copy.setDomain(&soil.domain);
    EXPECT_EQ(copy.getConsolidationStress(), liq.getConsolidationStress());
    soil.strain(0.0);
    ASSERT_EQ(liq.setTrialStrain(0.004), 0);
    ASSERT_EQ(copy.setTrialStrain(0.004), 0);
    EXPECT_EQ(copy.getRu(), liq.getRu());
    EXPECT_EQ(copy.getStress(), liq.getStress());
    springStage(liq, 0);
}

} // namespace
