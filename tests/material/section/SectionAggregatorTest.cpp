// The section aggregator: codes and block-diagonal tangent, flexibility,
// the order limit, variables, nesting and persistence.

#include <gtest/gtest.h>

#include <memory>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "material/section/ElasticSection2d.h"
#include "material/section/SectionAggregator.h"
#include "material/section/SectionTestSupport.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/ElasticPPMaterial.h"

namespace {

// The size follows the list, so the number of values has to match the order of the section under
// test.
Vector vec(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

// Gives one response code per added material, in the same order as the array of materials.
ID codes(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int x : values)
        id(i++) = x;
    return id;
}

// The base section contributes the first two components, axial force (code 2) and moment (code 1),
// and the added material follows as the third. Each resultant depends on its own strain only:
// 29000 * 10 * 0.001 = 290, 29000 * 100 * 0.0002 = 580 and 1000 * 0.01 = 10.
TEST(SectionAggregator, AppendsAnUncoupledShearResponse) {
    ElasticSection2d bending(1, 29000.0, 10.0, 100.0);
    ElasticMaterial shear(2, 1000.0, 0.0);
    UniaxialMaterial *adds[] = {&shear};
    SectionAggregator section(3, bending, 1, adds, codes({3}));

    ASSERT_EQ(section.getOrder(), 3);
    const ID &type = section.getType();
    EXPECT_EQ(type(0), 2);
    EXPECT_EQ(type(1), 1);
    EXPECT_EQ(type(2), 3);

    section.setTrialSectionDeformation(vec({0.001, 0.0002, 0.01}));
    const Vector &s = section.getStressResultant();
    EXPECT_DOUBLE_EQ(s(0), 290.0);
    EXPECT_DOUBLE_EQ(s(1), 580.0);
    EXPECT_DOUBLE_EQ(s(2), 10.0); // V = 1000 * 0.01
    const Matrix &k = section.getSectionTangent();
    EXPECT_DOUBLE_EQ(k(2, 2), 1000.0);
    // The zeros in row and column 2 show that the added shear is not coupled to the base section.
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(k(2, i), 0.0);
        EXPECT_EQ(k(i, 2), 0.0);
    }
    // For a diagonal tangent the flexibility is the reciprocal of each entry, so the shear term is
    // 1 / 1000.
    const Matrix &f = section.getSectionFlexibility();
    EXPECT_DOUBLE_EQ(f(1, 1), 1.0 / 2.9e6);
    EXPECT_DOUBLE_EQ(f(2, 2), 1.0e-3);
}

// The strain of 0.01 is ten times the yield strain 0.001, so the perfectly plastic material has
// zero tangent. The section then reports 1.0e14 in place of a reciprocal and writes a warning.
TEST(SectionAggregator, AZeroTangentAdditionGivesAVeryLargeFlexibility) {
    ElasticPPMaterial epp(1, 100.0, 0.001);
    UniaxialMaterial *adds[] = {&epp};
    SectionAggregator section(1, 1, adds, codes({3}));
    section.setTrialSectionDeformation(vec({0.01}));
    // The recorder starts after the strain is set, and the exact comparison shows that the warning
    // is the whole output of the flexibility call.
    ConsoleRecorder console;
    EXPECT_EQ(section.getSectionFlexibility()(0, 0), 1.0e14);
    EXPECT_EQ(console.text(), "SectionAggregator::getSectionFlexibility -- singular section "
                              "stiffness\n");
}

// The base section brings two components, so nine additions make 11, one over the limit of 10. The
// refused section is left with order 0, and eight additions then show that exactly 10 still fits.
TEST(SectionAggregator, MoreComponentsThanTheStorageHoldsAreRefused) {
    ElasticSection2d bending(1, 1.0, 1.0, 1.0);
    ElasticMaterial m(2, 1.0, 0.0);
    UniaxialMaterial *adds[9] = {&m, &m, &m, &m, &m, &m, &m, &m, &m};
    ConsoleRecorder console;
    SectionAggregator section(3, bending, 9, adds, codes({3, 3, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_NE(console.text().find("order too big, need to modify the #define in "
                                  "SectionAggregator to 11\n"),
              std::string::npos);
    EXPECT_EQ(section.getOrder(), 0);
    // Nothing is written past what the section holds.
    EXPECT_EQ(section.setTrialSectionDeformation(Vector(11)), 0);
    EXPECT_EQ(section.getStressResultant().Size(), 0);

    SectionAggregator full(4, bending, 8, adds, codes({3, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(full.getOrder(), 10);
}

// The added material uses code 2, the same as the axial component of the base section, so the
// codes are 2, 1, 2. Asking for the axial strain adds both matching deformations, 0.1 + 0.3 = 0.4,
// while the curvature has a single match, 0.02.
TEST(SectionAggregator, VariablesSumTheDeformationsOfTheirCode) {
    ElasticSection2d bending(1, 1.0, 1.0, 1.0);
    ElasticMaterial m(2, 1.0, 0.0);
    UniaxialMaterial *adds[] = {&m};
    SectionAggregator section(3, bending, 1, adds, codes({2}));
    section.setTrialSectionDeformation(vec({0.1, 0.02, 0.3}));
    double value = 0.0;
    EXPECT_EQ(section.getVariableValue(section.getVariableID("curvatureZ"), value), 0);
    EXPECT_DOUBLE_EQ(value, 0.02);
    EXPECT_EQ(section.getVariableValue(section.getVariableID("axialStrain"), value), 0);
    EXPECT_DOUBLE_EQ(value, 0.4); // two components of code P
    // An unknown name gives -1 as its id, and asking for the value of id 4, a code no component
    // here has, returns -1 as a status.
    EXPECT_EQ(section.getVariableID("twist"), -1);
    EXPECT_EQ(section.getVariableValue(4, value), -1);
}

// The outer section reads the tangent of the inner one while it builds its own, so the two must
// not overwrite each other. Four different stiffnesses, 10 * 2 = 20, 10 * 3 = 30, 7 and 11, make a
// misplaced or overwritten entry visible.
TEST(SectionAggregator, AnAggregatorOfAnAggregatorKeepsBothTangentsApart) {
    ElasticSection2d bending(1, 10.0, 2.0, 3.0);
    ElasticMaterial shear(2, 7.0, 0.0);
    ElasticMaterial torsion(3, 11.0, 0.0);
    UniaxialMaterial *inner[] = {&shear};
    SectionAggregator withShear(4, bending, 1, inner, codes({3}));
    UniaxialMaterial *outer[] = {&torsion};
    SectionAggregator section(5, withShear, 1, outer, codes({6}));

    ASSERT_EQ(section.getOrder(), 4);
    const Matrix &k = section.getSectionTangent();
    const double expected[4] = {20.0, 30.0, 7.0, 11.0};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_DOUBLE_EQ(k(i, j), i == j ? expected[i] : 0.0) << i << "," << j;
    // With unit strains each resultant equals its diagonal stiffness, so the same expected values
    // serve again.
    section.setTrialSectionDeformation(vec({1.0, 1.0, 1.0, 1.0}));
    const Vector &s = section.getStressResultant();
    for (int i = 0; i < 4; i++)
        EXPECT_DOUBLE_EQ(s(i), expected[i]);
    const ID &type = section.getType();
    EXPECT_EQ(type(2), 3);
    EXPECT_EQ(type(3), 6);
}

// Both forms of the section go through a channel into a blank object that the broker makes from
// the class tag. Order, codes and tangent of the restored section show that the materials and the
// optional base section came back in their places.
TEST(SectionAggregator, RoundTripsWithAndWithoutABaseSection) {
    ElasticMaterial shear(2, 1000.0, 0.0);
    ElasticMaterial axial(3, 500.0, 0.0);
    UniaxialMaterial *adds[] = {&shear, &axial};
    SectionAggregator sectionless(6, 2, adds, codes({3, 2}));
    std::unique_ptr<SectionForceDeformation> back = roundTrip(sectionless);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->getOrder(), 2);
    EXPECT_EQ(back->getType()(0), 3);
    EXPECT_EQ(back->getType()(1), 2);
    EXPECT_EQ(back->getSectionTangent()(1, 1), 500.0);

    ElasticSection2d bending(1, 29000.0, 10.0, 100.0);
    // The count of 1 takes only the first material of the array, so the axial one plays no part
    // here.
    SectionAggregator withBase(7, bending, 1, adds, codes({3}));
    back = roundTrip(withBase);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->getOrder(), 3);
    EXPECT_EQ(back->getType()(2), 3);
    EXPECT_EQ(back->getSectionTangent()(1, 1), 2.9e6);
    EXPECT_EQ(back->getSectionTangent()(2, 2), 1000.0);
}

// Both strains are set before either resultant is read. If copy and source shared the shear
// material, the later strain 0.01 would give 10 for both.
TEST(SectionAggregator, CopiesAreIndependent) {
    ElasticSection2d bending(1, 29000.0, 10.0, 100.0);
    ElasticMaterial shear(2, 1000.0, 0.0);
    UniaxialMaterial *adds[] = {&shear};
    SectionAggregator section(3, bending, 1, adds, codes({3}));
    std::unique_ptr<SectionForceDeformation> copy(section.getCopy());
    copy->setTrialSectionDeformation(vec({0.0, 0.0, 0.02}));
    section.setTrialSectionDeformation(vec({0.0, 0.0, 0.01}));
    EXPECT_DOUBLE_EQ(copy->getStressResultant()(2), 20.0);
    EXPECT_DOUBLE_EQ(section.getStressResultant()(2), 10.0);
}

} // namespace
