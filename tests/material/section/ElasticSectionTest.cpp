// The elastic frame sections and the one-response section.

#include <gtest/gtest.h>

#include <memory>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "material/section/ElasticSection2d.h"
#include "material/section/ElasticSection3d.h"
#include "material/section/GenericSection1d.h"
#include "material/section/SectionTestSupport.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/ElasticPPMaterial.h"

namespace {

// The element count is a size_t, so it is cast to the int used for sizes and indices. Entries keep
// the order of the list.
Vector vec(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

TEST(ElasticSection2d, NonPositivePropertiesAreWarnedAboutAndTakenAsOne) {
    ConsoleRecorder console;
    // E = 0.0 and A = -2.0 both meet the <= 0.0 test, while I = 3.0 passes and stays as given. The
    // recorder has to exist before the section, because the warnings are written during
    // construction.
    ElasticSection2d section(1, 0.0, -2.0, 3.0);
    EXPECT_EQ(console.text(), "ElasticSection2d::ElasticSection2d -- Input E <= 0.0 ... setting E "
                              "to 1.0\n"
                              "ElasticSection2d::ElasticSection2d -- Input A <= 0.0 ... setting A "
                              "to 1.0\n");
    EXPECT_EQ(section.getE(), 1.0);
    EXPECT_EQ(section.getA(), 1.0);
    EXPECT_EQ(section.getI(), 3.0);
}

TEST(ElasticSection2d, ResultantsAreStiffnessTimesDeformation) {
    ElasticSection2d section(1, 29000.0, 10.0, 100.0);
    // With EA = 29000 * 10 = 290000 and EI = 29000 * 100 = 2.9e6, this deformation gives 290000 *
    // 0.001 = 290 and 2.9e6 * 0.0002 = 580.
    section.setTrialSectionDeformation(vec({0.001, 0.0002}));
    const Vector &s = section.getStressResultant();
    EXPECT_DOUBLE_EQ(s(0), 290.0);
    EXPECT_DOUBLE_EQ(s(1), 580.0);
    const Matrix &f = section.getSectionFlexibility();
    EXPECT_DOUBLE_EQ(f(0, 0), 1.0 / 290000.0);
    EXPECT_DOUBLE_EQ(f(1, 1), 1.0 / 2.9e6);
    EXPECT_EQ(f(0, 1), 0.0);
}

TEST(ElasticSection3d, TangentAndFlexibilityAreOneSharedMatrix) {
    // Distinct property values make each diagonal term recognisable: 2 * 3 = 6 for the axial one,
    // 2 * 5 = 10 for the third and 6 * 7 = 42 for torsion.
    ElasticSection3d section(1, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0);
    const Matrix &k = section.getSectionTangent();
    EXPECT_EQ(k(0, 0), 6.0);
    EXPECT_EQ(k(3, 3), 42.0);
    // The call matters here for its side effect alone: k is a reference into the storage it
    // overwrites.
    section.getSectionFlexibility();
    // A tangent taken before now holds the flexibility: callers copy.
    EXPECT_DOUBLE_EQ(k(0, 0), 1.0 / 6.0);
    EXPECT_DOUBLE_EQ(k(2, 2), 1.0 / 10.0);
    const ID &code = section.getType();
    EXPECT_EQ(code(0), 2);
    EXPECT_EQ(code(1), 1);
    EXPECT_EQ(code(2), 4);
    EXPECT_EQ(code(3), 6);
}

TEST(ElasticSection, TwoSectionsOfOneClassEachGiveTheirOwnAnswer) {
    // Results of one class share storage; a caller that copies between calls
    // gets each section's own numbers.
    ElasticSection2d stiff(1, 29000.0, 10.0, 100.0);
    ElasticSection2d soft(2, 1000.0, 5.0, 50.0);
    stiff.setTrialSectionDeformation(vec({0.001, 0.001}));
    soft.setTrialSectionDeformation(vec({0.001, 0.001}));
    // Held by value, not by reference: a reference would show the soft section's numbers after the
    // later calls, 50 in place of 29000 * 100 * 0.001 = 2900.
    Vector sStiff = stiff.getStressResultant();
    Matrix kStiff = stiff.getSectionTangent();
    Vector sSoft = soft.getStressResultant();
    Matrix kSoft = soft.getSectionTangent();
    EXPECT_DOUBLE_EQ(sStiff(1), 2900.0);
    EXPECT_DOUBLE_EQ(sSoft(1), 50.0);
    EXPECT_DOUBLE_EQ(kStiff(0, 0), 290000.0);
    EXPECT_DOUBLE_EQ(kSoft(0, 0), 5000.0);
}

TEST(ElasticSection2d, CommitRevertAndCopy) {
    ElasticSection2d section(1, 1.0, 1.0, 1.0);
    section.setTrialSectionDeformation(vec({0.5, 0.25}));
    section.commitState();
    section.setTrialSectionDeformation(vec({1.0, 1.0}));
    section.revertToLastCommit();
    EXPECT_EQ(section.getSectionDeformation()(0), 0.5);

    // A copy carries the committed deformation but starts its trial at zero.
    std::unique_ptr<SectionForceDeformation> copy(section.getCopy());
    EXPECT_EQ(copy->getSectionDeformation()(0), 0.0);
    copy->revertToLastCommit();
    EXPECT_EQ(copy->getSectionDeformation()(0), 0.5);

    // revertToStart forgets the commit: the next revert gives zero.
    section.revertToStart();
    // The trial deformation survives revertToStart, so it still reads 0.5 here. It becomes zero
    // when the next revert copies the cleared committed value over it.
    EXPECT_EQ(section.getSectionDeformation()(0), 0.5);
    section.revertToLastCommit();
    EXPECT_EQ(section.getSectionDeformation()(0), 0.0);
}

TEST(ElasticSection, RoundTripsKeepPropertiesAndCommittedDeformation) {
    ElasticSection3d section(4, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0);
    section.setTrialSectionDeformation(vec({0.1, 0.2, 0.3, 0.4}));
    section.commitState();
    std::unique_ptr<SectionForceDeformation> back = roundTrip(section);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getTag(), 4);
    // The revert makes the committed deformation that came across the trial one, so that the
    // torque 6 * 7 * 0.4 can be read from it.
    back->revertToLastCommit();
    EXPECT_DOUBLE_EQ(back->getStressResultant()(3), 6.0 * 7.0 * 0.4);

    ElasticSection2d plane(5, 29000.0, 10.0, 100.0);
    std::unique_ptr<SectionForceDeformation> planeBack = roundTrip(plane);
    ASSERT_NE(planeBack, nullptr);
    EXPECT_EQ(planeBack->getSectionTangent()(1, 1), 2.9e6);
}

TEST(GenericSection1d, ActsOnItsCodeAndGivesALargeFlexibilityWithoutStiffness) {
    // E = 100 with yield strains of +0.01 and -0.01: a strain of 0.005 is elastic and gives stress
    // 0.5 and flexibility 1 / 100.
    ElasticPPMaterial epp(5, 100.0, 0.01, -0.01, 0.0);
    GenericSection1d section(2, epp, 3);
    EXPECT_EQ(section.getType()(0), 3);
    EXPECT_EQ(section.getOrder(), 1);
    section.setTrialSectionDeformation(vec({0.005}));
    EXPECT_DOUBLE_EQ(section.getStressResultant()(0), 0.5);
    EXPECT_DOUBLE_EQ(section.getSectionFlexibility()(0, 0), 0.01);
    section.setTrialSectionDeformation(vec({0.05})); // past yield: zero tangent
    // The zero tangent has no inverse, so a fixed large number is returned instead of a division
    // by zero. The initial flexibility does not follow the state and stays 1 / 100.
    EXPECT_EQ(section.getSectionFlexibility()(0, 0), 1.0e12);
    EXPECT_DOUBLE_EQ(section.getInitialFlexibility()(0, 0), 0.01);

    ElasticMaterial elastic(6, 50.0, 0.0);
    // A second material class and code show that both travel with the section: the restored
    // tangent 50 can come only from the material's E.
    GenericSection1d plain(3, elastic, 6);
    std::unique_ptr<SectionForceDeformation> back = roundTrip(plain);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getType()(0), 6);
    EXPECT_EQ(back->getSectionTangent()(0, 0), 50.0);
}

} // namespace
