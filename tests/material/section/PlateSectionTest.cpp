/*
 * These tests check plate sections whose closed-form stiffness is known and a layered section that
 * integrates material fibers through the thickness. The elastic sections come first, because the
 * combined membrane and plate section then serves as the reference for the layered one. Later
 * tests compare the layered tangent with finite differences of its resultants, and check what
 * happens when a material offers no plate form. The last ones send a section through an in-memory
 * channel and read it back under the same database tag, with and without the record that carries
 * the thickness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/MemoryChannel.h"
#include "material/continuum/ElasticIsotropicMaterial.h"
#include "material/continuum/J2Plasticity.h"
#include "material/section/ElasticMembranePlateSection.h"
#include "material/section/ElasticPlateSection.h"
#include "material/section/MembranePlateFiberSection.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

// The vector takes its size from the list, so a test can also build a strain of the wrong length
// on purpose.
Vector plateStrain(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

TEST(ElasticPlateSection, BendingAndShearStiffness) {
    const double E = 1000.0, nu = 0.3, h = 0.2;
    ElasticPlateSection plate(1, E, nu, h);
    const double D = E * h * h * h / 12.0 / (1 - nu * nu);
    const double Gs = 5.0 / 6.0 * E * h / (2 * (1 + nu));
    ASSERT_EQ(plate.setTrialSectionDeformation(plateStrain({1, 0, 0, 0, 0})), 0);
    const Vector &s = plate.getStressResultant();
    EXPECT_NEAR(s(0), -D, 1e-12);
    EXPECT_NEAR(s(1), -D * nu, 1e-12);
    EXPECT_EQ(s(2), 0.0);
    const Matrix &K = plate.getSectionTangent();
    EXPECT_NEAR(K(2, 2), -D * (1 - nu) / 2, 1e-12);
    EXPECT_NEAR(K(3, 3), Gs, 1e-9);
    EXPECT_EQ(plate.getType().Size(), 5);
    EXPECT_EQ(plate.getType()(0), 0);
    EXPECT_EQ(plate.getDensity(), 0.0);
}

// With a Poisson ratio of zero the blocks can be worked by hand: E h = 1000 * 0.5 = 500 for the
// membrane, half of that for in-plane shear, and -E h^3 / 12, about -10.42, for bending.
TEST(ElasticMembranePlateSection, BlocksForZeroPoisson) {
    ElasticMembranePlateSection s(1, 1000.0, 0.0, 0.5, 2.0);
    const Matrix &K = s.getSectionTangent();
    EXPECT_DOUBLE_EQ(K(0, 0), 500.0);
    EXPECT_DOUBLE_EQ(K(1, 1), 500.0);
    EXPECT_DOUBLE_EQ(K(2, 2), 250.0);
    EXPECT_NEAR(K(3, 3), -1000.0 * 0.125 / 12.0, 1e-12);
    // The section reports mass per unit area, rho * h = 2 * 0.5 = 1, whereas Print below shows the
    // volume density 2 that was passed in.
    EXPECT_DOUBLE_EQ(s.getDensity(), 1.0);
    std::unique_ptr<SectionForceDeformation> copy(s.getCopy());
    EXPECT_DOUBLE_EQ(copy->getDensity(), 1.0);
    ConsoleRecorder console;
    s.Print(*consoleStream);
    EXPECT_NE(console.text().find("  Density rho = 2\n"), std::string::npos);
    // This section works with eight components, so a strain of three is refused with -1.
    EXPECT_EQ(s.setTrialSectionDeformation(plateStrain({1, 2, 3})), -1);
}

TEST(MembranePlateFiberSection, ElasticFibersReproduceThePlateToTheRuleDigits) {
    const double E = 1000.0, nu = 0.3, h = 0.2;
    ElasticIsotropicMaterial m(1, E, nu, 3.0);
    MembranePlateFiberSection layered(1, h, m);
    ASSERT_TRUE(layered.isComplete());
    ElasticMembranePlateSection exact(2, E, nu, h, 3.0);
    // The tangent is copied because the section returns a reference and its trial strain is
    // changed further down.
    Matrix K(layered.getSectionTangent());
    const Matrix &Ke = exact.getSectionTangent();
    // The Lobatto rule is exact for the cubic moment of inertia; only its
    // truncated constants separate the two.
    for (int i = 0; i < 8; i++)
        for (int j = 0; j < 8; j++)
            EXPECT_NEAR(K(i, j), Ke(i, j), 1e-7 * std::fabs(Ke(0, 0))) << i << j;
    // A pure membrane strain makes no moments.
    layered.setTrialSectionDeformation(plateStrain({1, 0, 0, 0, 0, 0, 0, 0}));
    const Vector &s = layered.getStressResultant();
    for (int k = 3; k < 6; k++)
        EXPECT_NEAR(s(k), 0.0, 1e-12);
    // The factor 0.99999999995 is half the sum of the rule's weights. The expected mass is
    // therefore 3e-11 below the ideal 3 * 0.2 = 0.6, a gap that the 1e-12 tolerance can tell
    // apart.
    EXPECT_NEAR(layered.getDensity(), 0.99999999995 * 3.0 * h, 1e-12);
}

// Each column of the tangent is compared with a central difference of the resultants, (s(e + h) -
// s(e - h)) / 2h, for one strain component at a time. No state is committed in between, so each
// trial starts from the same history and the differences measure the tangent alone.
TEST(MembranePlateFiberSection, TangentIsTheDerivativeOfTheResultantsWithYieldedFibers) {
    J2Plasticity j2(1, 0, 100.0, 50.0, 1.0, 1.5, 3.0, 5.0, 0.0);
    MembranePlateFiberSection s(1, 0.4, j2);
    ASSERT_TRUE(s.isComplete());
    Vector e = plateStrain({0.01, -0.004, 0.012, 0.08, -0.03, 0.05, 0.006, -0.004});
    ASSERT_EQ(s.setTrialSectionDeformation(e), 0);
    Matrix K(s.getSectionTangent());
    const double h = 1e-7;
    for (int j = 0; j < 8; j++) {
        // Both vectors start again from the base strain, so only component j differs from it.
        Vector up(e), down(e);
        up(j) += h;
        down(j) -= h;
        s.setTrialSectionDeformation(up);
        // The resultant is copied before the next trial strain is set, since it comes back as a
        // reference that the section may refill.
        Vector sUp(s.getStressResultant());
        s.setTrialSectionDeformation(down);
        Vector sDown(s.getStressResultant());
        for (int i = 0; i < 8; i++)
            EXPECT_NEAR(K(i, j), (sUp(i) - sDown(i)) / (2 * h), 1e-5 * 100.0) << i << j;
    }
}

TEST(MembranePlateFiberSection, CopiesTakeTheFirstFiberAndMaterialsWithoutAPlateFormAreRefused) {
    ElasticIsotropicMaterial m(1, 1000.0, 0.3, 0.0);
    MembranePlateFiberSection s(1, 0.2, m);
    std::unique_ptr<SectionForceDeformation> copy(s.getCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getOrder(), 8);
    // A material with no plate-fiber form leaves the section empty.
    class NoPlate : public ElasticIsotropicMaterial {
    public:
        // The override below returns null for whichever form is asked for, which makes the
        // section's constructor fail to obtain its fibers.
        NoPlate() : ElasticIsotropicMaterial(1, 1.0, 0.2, 0.0) {}
        NDMaterial *getCopy(const char *) override { return nullptr; }
    } noPlate;
    MembranePlateFiberSection empty(2, 0.2, noPlate);
    EXPECT_FALSE(empty.isComplete());
    EXPECT_EQ(empty.getCopy(), nullptr);
    // The strain has the proper eight entries, so the -1 comes from the empty section and not from
    // a size check.
    EXPECT_EQ(empty.setTrialSectionDeformation(plateStrain({0, 0, 0, 0, 0, 0, 0, 0})), -1);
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

// The receiver starts with another tag and another thickness, so the checks after recvSelf can
// pass only if both values came from the channel.
TEST(MembranePlateFiberSection, TheThicknessTravelsWithTheSection) {
    ElasticIsotropicMaterial m(1, 1000.0, 0.25, 0.0);
    MembranePlateFiberSection sent(4, 0.2, m);
    sent.setDbTag(9);
    LookingChannel channel;
    ASSERT_GE(sent.sendSelf(1, channel), 0);
    // The ID keeps its eleven entries; the thickness is a Vector beside it.
    EXPECT_EQ(channel.sends('I', 11), 1);
    // The arguments are kind, size, database tag and commit tag, so this looks for a one-entry
    // Vector filed under the section's own tag 9.
    ASSERT_NE(channel.message('V', 1, 9, 1), nullptr);
    EXPECT_EQ((*channel.message('V', 1, 9, 1))[0], 0.2);

    // A section of another thickness takes the saved one: the membrane
    // stiffness of elastic fibers is E h (sum of the rule's weights) / 2 /
    // (1 - nu^2) = 1000 * 0.2 * 0.99999999995 / 0.9375.
    MembranePlateFiberSection received(1, 0.5, m);
    // Messages are looked up by database tag, so the receiver needs the sender's tag before it
    // reads.
    received.setDbTag(9);
    FEM_ObjectBroker broker;
    ASSERT_GE(received.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(received.getTag(), 4);
    // The saved thickness gives about 213.33, whereas the receiver's own 0.5 would give about
    // 533.33.
    EXPECT_NEAR(received.getSectionTangent()(0, 0), 1000.0 * 0.2 * 0.99999999995 / 0.9375, 1e-9);
}

TEST(MembranePlateFiberSection, ARecordSavedWithoutItsThicknessIsRefusedByABlankSection) {
    // The record of files saved before thicknesses were saved: the ID of
    // eleven entries alone (the fibers' class and database tags, the tag).
    ElasticIsotropicMaterial m(1, 1000.0, 0.25, 0.0);
    MembranePlateFiberSection sent(4, 0.2, m);
    sent.setDbTag(9);
    LookingChannel full;
    ASSERT_GE(sent.sendSelf(1, full), 0);
    LookingChannel older;
    // The channel stores integers as doubles, which is why the entries are cast back when the ID
    // is rebuilt below.
    const std::vector<double> &head = *full.message('I', 11, 9, 1);
    ID data(11);
    for (int i = 0; i < 11; i++)
        data(i) = static_cast<int>(head[static_cast<std::size_t>(i)]);
    // Only the ID goes into this channel, so a lookup of the thickness Vector finds nothing.
    ASSERT_EQ(older.sendID(9, 1, data), 0);

    FEM_ObjectBroker broker;
    // A default-constructed section has no thickness to fall back on, so the restore has to fail.
    // The message names section 4, a number the blank can only have read from the ID.
    MembranePlateFiberSection blank;
    blank.setDbTag(9);
    {
        ConsoleRecorder console;
        EXPECT_LT(blank.recvSelf(1, older, broker), 0);
        EXPECT_NE(console.text().find("section 4 was saved without its thickness"),
                  std::string::npos)
            << console.text();
    }
    // A section that has its thickness keeps it, as such records always
    // restored into the model that saved them.
    MembranePlateFiberSection present(4, 0.3, m);
    present.setDbTag(9);
    LookingChannel olderWithFibers;
    ASSERT_EQ(olderWithFibers.sendID(9, 1, data), 0);
    for (int i = 0; i < 5; i++) {
        // Entries 5 to 9 of the ID hold the database tags of the five fibers. Each fiber's
        // four-entry Vector is copied across under its own tag so that the fibers can be restored
        // while the thickness stays absent.
        const int fiberDbTag = data(5 + i);
        const std::vector<double> *values = full.message('V', 4, fiberDbTag, 1);
        ASSERT_NE(values, nullptr);
        Vector v(4);
        for (int k = 0; k < 4; k++)
            v(k) = (*values)[static_cast<std::size_t>(k)];
        ASSERT_EQ(olderWithFibers.sendVector(fiberDbTag, 1, v), 0);
    }
    ASSERT_GE(present.recvSelf(1, olderWithFibers, broker), 0);
    // The result uses the receiver's own 0.3, about 320, and not the sender's 0.2, which would
    // give about 213.33.
    EXPECT_NEAR(present.getSectionTangent()(0, 0), 1000.0 * 0.3 * 0.99999999995 / 0.9375, 1e-9);
}

} // namespace
