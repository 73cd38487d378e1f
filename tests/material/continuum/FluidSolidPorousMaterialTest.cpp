// The undrained pore fluid around a soil skeleton: the excess pressure is
// the combined bulk modulus times the volumetric strain, added to the
// normal stresses outside stage 0.

#include <gtest/gtest.h>

#include <memory>

#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "domain/MemoryChannel.h"
#include "domain/ResponseHandle.h"
#include "material/continuum/ContinuumTestSupport.h"
#include "material/continuum/FluidSolidPorousMaterial.h"
#include "material/continuum/PressureIndependMultiYield.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

// The combined bulk modulus is over seventy times the skeleton's 3e4, so the fluid's share stands
// out clearly in the stresses.
const double Kf = 2.2e6;

// An elastic skeleton (a clay left in its elastic stage): G 1e4, K 3e4.
std::unique_ptr<PressureIndependMultiYield> skeleton(int nd = 2) {
    // The dimension must agree with the one given to the porous material around it; a mismatch
    // leaves that material incomplete.
    return std::make_unique<PressureIndependMultiYield>(1, nd, 1.8, 1.0e4, 3.0e4, 20.0, 0.1);
}

void setStage(NDMaterial &m, int stage) {
    Information none;
    // The stage number itself is passed as the parameter id, and the Information stays empty.
    // ASSERT_EQ returns from the enclosing function without a value, so this helper has to be
    // void; a failure ends the helper but not the calling test.
    ASSERT_EQ(m.updateParameter(stage, none), 0);
}

TEST(FluidSolidPorousMaterial, StageZeroIsTheSkeleton) {
    auto soil = skeleton();
    FluidSolidPorousMaterial m(2, 2, *soil, Kf);
    ASSERT_TRUE(m.isComplete());
    const Vector strain = vec({-5e-4, -5e-4, 1e-4});
    ASSERT_EQ(m.setTrialStrain(strain), 0);
    // The bare skeleton gets the same strain by a separate call, as the reference for the porous
    // material's answer.
    ASSERT_EQ(soil->setTrialStrain(strain), 0);
    Vector expected(soil->getStress());
    for (int i = 0; i < 3; i++)
        EXPECT_DOUBLE_EQ(m.getStress()(i), expected(i));
    Matrix tangent(soil->getTangent());
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            EXPECT_DOUBLE_EQ(m.getTangent()(i, j), tangent(i, j));
    ASSERT_EQ(m.commitState(), 0);
    // The volumetric strain is -0.001, which outside stage 0 would give -2200; in stage 0 no
    // pressure builds up.
    EXPECT_EQ(m.getCommittedExcessPressure(), 0.0);
    EXPECT_EQ(m.getDensity(), 1.8);
}

TEST(FluidSolidPorousMaterial, VolumetricCompressionShiftsTheNormalStresses) {
    for (int nd : {2, 3}) {
        auto soil = skeleton(nd);
        FluidSolidPorousMaterial m(2, nd, *soil, Kf);
        setStage(m, 1);
        // A volumetric strain of -0.001: Kf x -0.001 = -2200 on each normal
        // stress.
        const Vector strain =
            nd == 2 ? vec({-5e-4, -5e-4, 2e-4}) : vec({-4e-4, -3e-4, -3e-4, 2e-4, 0, 0});
        ASSERT_EQ(m.setTrialStrain(strain), 0);
        ASSERT_EQ(soil->setTrialStrain(strain), 0);
        Vector effective(soil->getStress());
        const Vector &total = m.getStress();
        // The first nd entries are the normal stresses and take the pressure in full; the shear
        // entries after them must equal the skeleton's.
        for (int i = 0; i < nd; i++)
            EXPECT_NEAR(total(i), effective(i) - 2200.0, 1e-9) << nd;
        for (int i = nd; i < total.Size(); i++)
            EXPECT_DOUBLE_EQ(total(i), effective(i));
        EXPECT_NEAR(m.getTrialExcessPressure(), -2200.0, 1e-9);
        Matrix skeletonTangent(soil->getTangent());
        // Pressure depends on the sum of the normal strains, so Kf is added to the coupling
        // between two normal directions as well. The shear diagonal at (nd, nd) gets nothing.
        EXPECT_NEAR(m.getTangent()(0, 1), skeletonTangent(0, 1) + Kf, 1e-6);
        EXPECT_DOUBLE_EQ(m.getTangent()(nd, nd), skeletonTangent(nd, nd));
        // The initial tangent is the skeleton's alone.
        EXPECT_DOUBLE_EQ(m.getInitialTangent()(0, 1), skeletonTangent(0, 1));
        ASSERT_EQ(m.commitState(), 0);
        EXPECT_NEAR(m.getCommittedExcessPressure(), -2200.0, 1e-9);
        // The pressure response: the excess pressure and its ratio to the
        // initial smallest normal stress.
        const char *words[] = {"pressure"};
        Information info;
        std::unique_ptr<ResponseHandle> handle(m.setResponse(words, 1, info));
        ASSERT_NE(handle, nullptr);
        // The handle fills its Information in this call, so it has to come before the vector is
        // read.
        ASSERT_EQ(handle->getResponse(), 0);
        EXPECT_NEAR((*handle->getInformation().vectorValue)(0), -2200.0, 1e-9);
    }
}

TEST(FluidSolidPorousMaterial, DilationCannotDrawTheWaterBeyondCavitation) {
    auto soil = skeleton();
    FluidSolidPorousMaterial m(2, 2, *soil, Kf, 101.0);
    // Consolidated elastically (stage 0) to -100 on both normal stresses.
    const double e = -100.0 / (3.0e4 + 1.0e4 / 3.0);
    // Half of e in each direction makes e the volumetric strain. Plane strain then gives (K + G /
    // 3) e = -100 on both axes, with e = -0.003.
    ASSERT_EQ(m.setTrialStrain(vec({e / 2, e / 2, 0})), 0);
    ASSERT_EQ(m.commitState(), 0);
    setStage(m, 1);
    ASSERT_EQ(m.setTrialStrain(vec({e / 2, e / 2, 0})), 0);
    const double minStress = m.getStress()(0);
    ASSERT_EQ(m.commitState(), 0);
    // A dilation of 0.01 would give 22000; the water holds no more than
    // atm minus the initial smallest normal stress.
    ASSERT_EQ(m.setTrialStrain(vec({e / 2 + 0.005, e / 2 + 0.005, 0})), 0);
    // The stress is asked for its effect on the trial excess pressure, which is read next.
    m.getStress();
    // A smallest normal stress of -100, for example, would cap the pressure at 101 + 100 = 201,
    // far below the uncapped 22000.
    EXPECT_NEAR(m.getTrialExcessPressure(), 101.0 - minStress, 1e-9);
}

TEST(FluidSolidPorousMaterial, ParametersStagesAndRefusals) {
    auto soil = skeleton();
    FluidSolidPorousMaterial m(2, 2, *soil, Kf);
    std::unique_ptr<NDMaterial> copy(m.getCopy("PlaneStrain"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(m.getCopy("PlaneStress"), nullptr);
    setStage(m, 1);
    // The copy was made before the stage changed and still reports stage 1, so stages are shared
    // between a material and its copies.
    EXPECT_EQ(static_cast<FluidSolidPorousMaterial &>(*copy).getStage(), 1);
    Information modulus(1.0e5);
    // Parameter 11 is the bulk modulus. Setting it on m reaches the copy too: 1e5 x -0.001 gives
    // the -100 checked below.
    EXPECT_EQ(m.updateParameter(11, modulus), 0);
    ASSERT_EQ(copy->setTrialStrain(vec({-1e-3, 0, 0})), 0);
    copy->getStress();
    EXPECT_NEAR(static_cast<FluidSolidPorousMaterial &>(*copy).getTrialExcessPressure(), -100.0,
                1e-9);
    // The fluid has no shear modulus to change.
    EXPECT_EQ(m.updateParameter(10, modulus), -1);

    ConsoleRecorder console;
    FluidSolidPorousMaterial negative(3, 2, *soil, -5.0);
    // A negative modulus is reset to 0 with a message and the object stays usable, whereas a wrong
    // dimension leaves it incomplete.
    EXPECT_TRUE(negative.isComplete());
    EXPECT_NE(console.text().find("combinedBulkModulus < 0\nWill reset to 0."), std::string::npos);
    FluidSolidPorousMaterial wrongDimension(4, 3, *soil, Kf);
    EXPECT_FALSE(wrongDimension.isComplete());
    FluidSolidPorousMaterial noDimension(4, 1, *soil, Kf);
    EXPECT_FALSE(noDimension.isComplete());
    // Clearing drops the constructors' messages, so the text found below can come only from the
    // refused strain.
    console.clear();
    EXPECT_EQ(m.setTrialStrain(vec({0, 0, 0, 0, 0, 0})), -1);
    EXPECT_NE(console.text().find("Fatal:FluidSolidPorousMaterial:: Material dimension is: 2\nBut "
                                  "strain vector size is: 6"),
              std::string::npos);
}

TEST(FluidSolidPorousMaterial, ResetClearsTheFluid) {
    auto soil = skeleton();
    FluidSolidPorousMaterial m(2, 2, *soil, Kf);
    setStage(m, 1);
    ASSERT_EQ(m.setTrialStrain(vec({-1e-3, 0, 0})), 0);
    m.getStress();
    ASSERT_EQ(m.commitState(), 0);
    ASSERT_EQ(m.revertToStart(), 0);
    EXPECT_EQ(m.getCommittedExcessPressure(), 0.0);
    ASSERT_EQ(m.setTrialStrain(vec({0, 0, 0})), 0);
    // Zero stress at zero strain needs both parts cleared: a volumetric strain of -0.001 kept from
    // before would turn this step into a dilation with a pressure of its own.
    EXPECT_EQ(m.getStress()(0), 0.0);
}

// Supplies the blank objects that a receiving porous material asks for by class tag, its skeleton
// among them. The tags are read from default-built temporaries and not repeated as numbers, and an
// unknown tag gives null. The objects come from new, so the caller has to take ownership.
struct PorousBroker : FEM_ObjectBroker {
    NDMaterial *getNewNDMaterial(int classTag) override {
        if (classTag == FluidSolidPorousMaterial().getClassTag())
            return new FluidSolidPorousMaterial();
        if (classTag == PressureIndependMultiYield().getClassTag())
            return new PressureIndependMultiYield();
        return nullptr;
    }
};

TEST(FluidSolidPorousMaterial, ReceivedMaterialCarriesItsFluidAndSkeleton) {
    auto soil = skeleton();
    FluidSolidPorousMaterial m(2, 2, *soil, Kf);
    setStage(m, 1);
    ASSERT_EQ(m.setTrialStrain(vec({-1e-3, -2e-4, 1e-4})), 0);
    // The stress is computed before the commit so that a pressure is there to be committed and
    // sent: -0.0012 x 2.2e6 = -2640.
    m.getStress();
    ASSERT_EQ(m.commitState(), 0);
    MemoryChannel channel;
    m.setDbTag(8);
    ASSERT_GE(m.sendSelf(1, channel), 0);
    PorousBroker broker;
    FluidSolidPorousMaterial received;
    received.setDbTag(8);
    ASSERT_GE(received.recvSelf(1, channel, broker), 0);
    EXPECT_NEAR(received.getCommittedExcessPressure(), m.getCommittedExcessPressure(), 1e-12);
    const Vector next = vec({-2e-3, -2e-4, 3e-4});
    ASSERT_EQ(m.setTrialStrain(next), 0);
    // The stress is copied before the received material is driven. Equal answers to a further step
    // show that modulus, stage and committed state have all arrived.
    Vector expected(m.getStress());
    ASSERT_EQ(received.setTrialStrain(next), 0);
    for (int i = 0; i < 3; i++)
        EXPECT_DOUBLE_EQ(received.getStress()(i), expected(i));
}

} // namespace
