/*
 * Checks the Brelo hardening material against hand-computed stresses, against the separately
 * written Torvane law, and through a send and receive over a memory channel. Trial strains go in
 * and stress and tangent come out; a commit makes the trial the start of the next step and also
 * refreshes the tangent used for damping. The last test asks, without building a material, which
 * type tags have a routine behind them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/ClassTags.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "material/uniaxial/BreloMaterial.h"
#include "material/uniaxial/MaterialTestSupport.h"
#include "material/uniaxial/TorvaneMaterials.h"

namespace {

// Leaves the trial uncommitted, so successive calls on one material start from the same committed
// state.
double stressAt(UniaxialMaterial &m, double strain) {
    m.setTrialStrain(strain, 0.0);
    return m.getStress();
}

TEST(BreloMaterial, HardeningSpringGivesThePlasticStressAndTangent) {
    BreloHardeningMaterial m(1, 200.0, 2.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(m.getInitialTangent(), 200.0);
    EXPECT_EQ(m.getTangent(), 200.0);
    // Yield strain is 2 / 200 = 0.01: at 0.005 the stress is 200 * 0.005 = 1, at 0.02 the elastic
    // 4 is cut back to 2, and without hardening the tangent drops to 0.
    EXPECT_DOUBLE_EQ(stressAt(m, 0.005), 1.0);
    EXPECT_EQ(m.getTangent(), 200.0);
    EXPECT_DOUBLE_EQ(stressAt(m, 0.02), 2.0);
    EXPECT_EQ(m.getTangent(), 0.0);
    RecordingStream s;
    m.Print(s);
    EXPECT_EQ(s.text, "BreloMaterial, type: Hardening\n");
}

// The two routine families' hardening laws are written apart; on a cycle
// with isotropic and kinematic hardening they must agree, and agree with the
// closed-form return map at the first yield.
TEST(BreloMaterial, AgreesWithTheOtherFamilysHardeningLawOnACycle) {
    BreloHardeningMaterial brelo(1, 1000.0, 10.0, 50.0, 100.0, 0.0);
    TorvaneHardeningMaterial torvane(2, 1000.0, 10.0, 50.0, 100.0);
    // The path yields in both directions, so isotropic growth and the kinematic shift both take
    // part.
    const double path[] = {0.005, 0.02, 0.01, -0.01, -0.03, 0.0, 0.04};
    for (double strain : path) {
        strainAndCommit(brelo, strain);
        strainAndCommit(torvane, strain);
        EXPECT_NEAR(brelo.getStress(), torvane.getStress(), 1e-12) << strain;
        EXPECT_NEAR(brelo.getTangent(), torvane.getTangent(), 1e-9) << strain;
        if (strain == 0.02) {
            // From the virgin state the elastic trial is 20, which is 10 over yield; dividing by
            // 1000 + 50 + 100 gives the plastic strain, and the stress is about 11.30.
            EXPECT_NEAR(brelo.getStress(), 20.0 - 1000.0 * 10.0 / 1150.0, 1e-12);
        }
    }
}

TEST(BreloMaterial, DampingTangentFollowsTheCommittedTangent) {
    BreloHardeningMaterial m(1, 200.0, 2.0, 0.0, 0.0, 0.1);
    // Before any commit the committed tangent is the initial one.
    EXPECT_DOUBLE_EQ(m.getDampingTangent(), 0.1 * 200.0);
    m.setTrialStrain(0.02, 0.5);
    EXPECT_EQ(m.getTrialStrainRate(), 0.5);
    // The trial has yielded and its own tangent is 0, yet damping stays at 20 until the commit
    // takes that tangent over.
    EXPECT_DOUBLE_EQ(m.getDampingTangent(), 0.1 * 200.0);
    m.commitState();
    EXPECT_EQ(m.getDampingTangent(), 0.0);
}

TEST(BreloMaterial, MessageCarriesHistoryDataAndCommittedState) {
    BreloHardeningMaterial m(4, 200.0, 2.0, 0.0, 20.0, 0.25);
    strainAndCommit(m, 0.02);
    MemoryChannel channel;
    m.setDbTag(channel.newDbTag());
    ASSERT_GE(m.sendSelf(1, channel), 0);

    // 3 history values, 4 data values, strain, stress, tangent, damping
    // factor and tag.
    Vector message(12);
    ASSERT_EQ(channel.recvVector(m.getDbTag(), 1, message), 0);
    EXPECT_EQ(message(3), 200.0);
    EXPECT_EQ(message(7), 0.02);
    EXPECT_EQ(message(8), m.getStress());
    EXPECT_EQ(message(10), 0.25);
    EXPECT_EQ(message(11), 4.0);

    // Built from zeros, so whatever matches below must have come from the message.
    BreloHardeningMaterial blank(0, 0.0, 0.0, 0.0, 0.0, 0.0);
    blank.setDbTag(m.getDbTag());
    MaterialBroker broker;
    ASSERT_GE(blank.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(blank.getTag(), 4);
    EXPECT_EQ(blank.getStress(), m.getStress());
    // Unloading from 0.02 to 0 depends on the restored plastic strain: 2.18 - 4 = -1.82, where a
    // virgin material would give 0.
    EXPECT_DOUBLE_EQ(stressAt(blank, 0.0), stressAt(m, 0.0));
    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    EXPECT_DOUBLE_EQ(stressAt(*copy, 0.0), stressAt(m, 0.0));
}

TEST(BreloMaterial, TypesWithoutARoutineAreNotLinked) {
    namespace tags = classTags::uniaxial;
    EXPECT_TRUE(BreloMaterial::isLinked(tags::BreloHardeningMaterial));
    EXPECT_EQ(BreloMaterial::notLinkedMessage(tags::BreloHardeningMaterial), nullptr);
    EXPECT_STREQ(BreloMaterial::notLinkedMessage(tags::BreloClough2Material),
                 "BreloMaterial::invokeSubroutine -- Clough2 subroutine not yet linked\n");
    EXPECT_STREQ(BreloMaterial::notLinkedMessage(7),
                 "BreloMaterial::invokeSubroutine -- unknown material type\n");
}

} // namespace
