// Parallel and series combinations.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Information.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/ResponseHandle.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/MaterialTestSupport.h"
#include "material/uniaxial/ParallelMaterial.h"
#include "material/uniaxial/SeriesMaterial.h"
#include "material/uniaxial/Steel01.h"

namespace {

// An elastic material whose commit and reverts fail.
class BrokenElastic : public ElasticMaterial {
public:
    explicit BrokenElastic(int tag) : ElasticMaterial(tag, 10.0, 0.0) {}
    int commitState() override { return -7; }
    int revertToLastCommit() override { return -7; }
    int revertToStart() override { return -7; }
    // The parallel material works on copies of its components, so the copy has to be of this class
    // too; a plain elastic copy would commit without failing.
    UniaxialMaterial *getCopy() override { return new BrokenElastic(getTag()); }
};

// Returns an empty pointer when the material does not recognise the request, which the tests use
// to check refusals. The value is read later through the handle, after getResponse() has refreshed
// it.
std::unique_ptr<ResponseHandle> response(UniaxialMaterial &m,
                                         std::initializer_list<const char *> words) {
    std::vector<const char *> argv(words);
    Information info;
    return std::unique_ptr<ResponseHandle>(
        m.setResponse(argv.data(), static_cast<int>(argv.size()), info));
}

TEST(ParallelMaterial, StressesAndTangentsAdd) {
    ElasticMaterial a(1, 100.0, 0.5), b(2, 300.0, 1.5);
    UniaxialMaterial *parts[] = {&a, &b};
    ParallelMaterial m(10, 2, parts);
    m.setTrialStrain(0.01, 2.0);
    EXPECT_DOUBLE_EQ(m.getTangent(), 400.0);
    EXPECT_DOUBLE_EQ(m.getInitialTangent(), 400.0);
    // Both components see the same strain and rate: the elastic part is (100 + 300) * 0.01 = 4 and
    // the viscous part (0.5 + 1.5) * 2 = 4.
    EXPECT_DOUBLE_EQ(m.getStress(), 4.0 + 2.0 * 2.0);
    EXPECT_DOUBLE_EQ(m.getDampingTangent(), 2.0);
    EXPECT_EQ(m.getStrain(), 0.01);
    EXPECT_EQ(m.getTrialStrainRate(), 2.0);
    // The components are copies: the originals did not move.
    EXPECT_EQ(a.getStrain(), 0.0);
}

TEST(ParallelMaterial, ComponentResponses) {
    ElasticMaterial a(1, 100.0, 0.0);
    Steel01 s(2, 60.0, 30000.0, 0.02, 0.0, 55.0, 0.0, 55.0);
    UniaxialMaterial *parts[] = {&a, &s};
    ParallelMaterial m(10, 2, parts);

    // The handles are made before the trial strain is set; getResponse() must therefore fetch the
    // state at the time it is called, not at the time of the request.
    auto stresses = response(m, {"stresses"});
    auto second = response(m, {"material", "2", "stress"});
    auto first = response(m, {"component", "1", "tangent"});
    auto own = response(m, {"stress"});
    ASSERT_TRUE(stresses && second && first && own);

    m.setTrialStrain(0.001, 0.0);
    ASSERT_EQ(stresses->getResponse(), 0);
    const Vector &v = *stresses->getInformation().vectorValue;
    ASSERT_EQ(v.Size(), 2);
    EXPECT_DOUBLE_EQ(v(0), 0.1);
    // The steel yields at 60 / 30000 = 0.002, so at 0.001 it is still elastic with stress 30. The
    // material's own stress is the sum, 0.1 + 30.
    EXPECT_DOUBLE_EQ(v(1), 30.0);
    ASSERT_EQ(second->getResponse(), 0);
    EXPECT_DOUBLE_EQ(second->getInformation().doubleValue, 30.0);
    ASSERT_EQ(first->getResponse(), 0);
    EXPECT_DOUBLE_EQ(first->getInformation().doubleValue, 100.0);
    ASSERT_EQ(own->getResponse(), 0);
    EXPECT_DOUBLE_EQ(own->getInformation().doubleValue, 30.1);

    // Component numbers run from 1, so 0 and 3 are both out of range for two parts. A missing
    // number, a number with trailing letters and a number with no request after it are refused as
    // well. "strains" has no answer here because the parts share one strain.
    EXPECT_FALSE(response(m, {"component", "3", "stress"}));
    EXPECT_FALSE(response(m, {"component", "0", "stress"}));
    EXPECT_FALSE(response(m, {"material"}));
    EXPECT_FALSE(response(m, {"material", "1x", "stress"}));
    EXPECT_FALSE(response(m, {"material", "1"}));
    EXPECT_FALSE(response(m, {"strains"}));
}

TEST(ParallelMaterial, AComponentThatFailsToCommitFailsTheCommit) {
    ConsoleRecorder console;
    Steel01 s(2, 60.0, 30000.0, 0.02, 0.0, 55.0, 0.0, 55.0);
    BrokenElastic broken(3);
    // The failing part comes first, so the test also shows that the loop goes on to the steel
    // instead of stopping at the error.
    UniaxialMaterial *parts[] = {&broken, &s};
    ParallelMaterial m(10, 2, parts);

    m.setTrialStrain(0.003, 0.0);
    EXPECT_LT(m.commitState(), 0);
    EXPECT_NE(console.text().find("WARNING ParallelMaterial::commitState() MaterialModel failed "
                                  "to commitState():Elastic tag: 3"),
              std::string::npos);
    // The steel after it was still committed.
    m.setTrialStrain(0.0, 0.0);
    // The commit at 0.003 left the steel at 60 + 600 * 0.001 = 60.6, and going back to 0 unloads
    // it by 30000 * 0.003 = 90. An uncommitted steel would give 0 here; the elastic part adds
    // nothing at zero strain.
    EXPECT_NEAR(m.getStress(), 60.6 - 90.0, 1e-10);

    // Cleared so that the next search can only match the message of the call that follows.
    console.clear();
    EXPECT_LT(m.revertToLastCommit(), 0);
    EXPECT_NE(console.text().find("WARNING ParallelMaterial::revertToLastCommit() MaterialModel "
                                  "failed to revertToLastCommit():"),
              std::string::npos);
    console.clear();
    EXPECT_LT(m.revertToStart(), 0);
    EXPECT_NE(console.text().find("WARNING ParallelMaterial::revertToStart() MaterialModel failed "
                                  "to revertToStart():"),
              std::string::npos);
    // The strain goes back to zero even though one component reports failure.
    EXPECT_EQ(m.getStrain(), 0.0);
}

TEST(ParallelMaterial, CopyAndPrint) {
    ElasticMaterial a(1, 100.0, 0.0), b(2, 300.0, 0.0);
    UniaxialMaterial *parts[] = {&a, &b};
    ParallelMaterial m(10, 2, parts);
    m.setTrialStrain(0.01, 0.0);
    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    EXPECT_EQ(copy->getTag(), 10);
    // The copy takes over the trial strain although it was not committed, and its components give
    // 1 + 3 = 4 at once.
    EXPECT_EQ(copy->getStrain(), 0.01);
    EXPECT_DOUBLE_EQ(copy->getStress(), 4.0);

    RecordingStream s;
    m.Print(s, 0);
    EXPECT_EQ(s.text, "Parallel tag: 10\n Elastic tag: 1\n  E: 100 eta: 0\n Elastic tag: 2\n  E: "
                      "300 eta: 0\n");
}

TEST(SeriesMaterial, TwoElasticSpringsInSeries) {
    ElasticMaterial a(1, 100.0, 0.0), b(2, 300.0, 0.0);
    UniaxialMaterial *parts[] = {&a, &b};
    SeriesMaterial m(10, 2, parts, 1, 1.0e-10);
    // Flexibilities add in series: 1 / 100 + 1 / 300 = 4 / 300, whose inverse is 75.
    EXPECT_DOUBLE_EQ(m.getInitialTangent(), 75.0);

    m.setTrialStrain(0.01, 0.0);
    EXPECT_DOUBLE_EQ(m.getTangent(), 75.0);
    EXPECT_DOUBLE_EQ(m.getStress(), 0.75);
    m.commitState();

    // The next trial puts the components where the common stress says.
    m.setTrialStrain(0.02, 0.0);
    // One iteration is enough because both springs are linear. The common stress 75 * 0.02 = 1.5
    // stretches them by 1.5 / 100 = 0.015 and 1.5 / 300 = 0.005, which add up to the imposed 0.02.
    EXPECT_DOUBLE_EQ(m.getStress(), 1.5);
    auto strains = response(m, {"strains"});
    ASSERT_TRUE(strains);
    ASSERT_EQ(strains->getResponse(), 0);
    const Vector &v = *strains->getInformation().vectorValue;
    EXPECT_DOUBLE_EQ(v(0), 0.015);
    EXPECT_DOUBLE_EQ(v(1), 0.005);

    auto secondStress = response(m, {"material", "2", "stress"});
    ASSERT_TRUE(secondStress);
    ASSERT_EQ(secondStress->getResponse(), 0);
    EXPECT_DOUBLE_EQ(secondStress->getInformation().doubleValue, 1.5);
    // The parts carry one common stress, so the list on offer here is "strains", the reverse of
    // the parallel material.
    EXPECT_FALSE(response(m, {"stresses"}));
    EXPECT_FALSE(response(m, {"component", "3"}));
}

// Covers the case where one pass is not enough: the steel's stiffness falls from 30000 to 600 at
// yield, and the strain has to be shared out again until both parts carry the same stress.
TEST(SeriesMaterial, IteratesToEquilibriumOfAYieldingChain) {
    // Steel01 (fy 60, E 30000, b 0.02) in series with Elastic 30000, pulled
    // to 0.01: with the steel on its upper bound 600 e + 58.8, equal stresses
    // and strains adding to 0.01 give s / 30000 + (s - 58.8) / 600 = 0.01.
    const double expected = (0.01 + 58.8 / 600.0) / (1.0 / 30000.0 + 1.0 / 600.0);
    Steel01 steel(1, 60.0, 30000.0, 0.02, 0.0, 55.0, 0.0, 55.0);
    ElasticMaterial spring(2, 30000.0, 0.0);
    UniaxialMaterial *parts[] = {&steel, &spring};
    SeriesMaterial m(10, 2, parts, 50, 1.0e-24);
    // Both parts start at 30000, so the chain stiffness is 15000 and the steel reaches 60 at step
    // 4, with 0.002 in each part. The later steps follow the hardening branch, to a stress of
    // about 63.53 with 0.00788 in the steel and 0.00212 in the spring.
    for (int step = 1; step <= 10; step++) {
        m.setTrialStrain(0.001 * step, 0.0);
        m.commitState();
    }
    EXPECT_NEAR(m.getStress(), expected, 1e-8);
    EXPECT_NEAR(m.getTangent(), 1.0 / (1.0 / 600.0 + 1.0 / 30000.0), 1e-6);
}

TEST(SeriesMaterial, DegenerateTangents) {
    // Initial tangents summing to zero give zero; a zero tangent counts as
    // flexibility 1e12.
    ElasticMaterial a(1, 100.0, 0.0), minusA(2, -100.0, 0.0), none(3, 0.0, 0.0);
    UniaxialMaterial *opposite[] = {&a, &minusA};
    SeriesMaterial m(10, 2, opposite, 1, 1.0e-10);
    // 1 / 100 and -1 / 100 cancel, so there is no sum to invert; the expected answer is 0 rather
    // than an infinite tangent.
    EXPECT_EQ(m.getInitialTangent(), 0.0);

    UniaxialMaterial *withZero[] = {&a, &none};
    SeriesMaterial z(11, 2, withZero, 1, 1.0e-10);
    z.setTrialStrain(0.01, 0.0);
    // The part without stiffness dominates the sum, leaving a tangent of about 1e-12 that is small
    // but not zero.
    EXPECT_DOUBLE_EQ(z.getTangent(), 1.0 / (1.0e12 + 0.01));

    // A C++ array can't have length zero, so it holds one null entry; the count of 0 passed below
    // says that there is no component to read.
    UniaxialMaterial *nothing[] = {nullptr};
    SeriesMaterial empty(12, 0, nothing, 1, 1.0e-10);
    EXPECT_EQ(empty.getInitialTangent(), 0.0);
}

TEST(SeriesMaterial, RevertAndCopy) {
    ElasticMaterial a(1, 100.0, 0.0), b(2, 300.0, 0.0);
    UniaxialMaterial *parts[] = {&a, &b};
    SeriesMaterial m(10, 2, parts, 1, 1.0e-10);
    strainAndCommit(m, 0.01);
    m.setTrialStrain(0.05, 0.0);
    // Drops the trial at 0.05 and brings back strain and stress of the commit at 0.01, 75 * 0.01 =
    // 0.75.
    EXPECT_EQ(m.revertToLastCommit(), 0);
    EXPECT_EQ(m.getStrain(), 0.01);
    EXPECT_DOUBLE_EQ(m.getStress(), 0.75);

    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    EXPECT_EQ(copy->getTag(), 10);
    EXPECT_DOUBLE_EQ(copy->getInitialTangent(), 75.0);

    EXPECT_EQ(m.revertToStart(), 0);
    // Starting over must clear the committed state too; otherwise this call would bring back the
    // stress 0.75.
    m.revertToLastCommit();
    EXPECT_EQ(m.getStress(), 0.0);

    RecordingStream s;
    m.Print(s, 0);
    EXPECT_EQ(s.text, "\nSeriesMaterial, tag: 10\n\tUniaxial Componenets\n\t\tUniaxial Material, "
                      "tag: 1\n\t\tUniaxial Material, tag: 2\n");
}

} // namespace
