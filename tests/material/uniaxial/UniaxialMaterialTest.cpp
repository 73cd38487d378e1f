/*
 * Checks what the material base class supplies by itself: default answers, the secant stiffness,
 * the trial that also returns results, and response handles. A minimal stub shows the defaults and
 * can be made to fail on demand. An elastic material with modulus 100 serves where real responses
 * are needed, since its stress is easily worked out by hand. Handles are requested first and read
 * after a trial, so they must fetch the state at reading time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Information.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/ResponseHandle.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/UniaxialMaterial.h"

namespace {

// The smallest model: stress = 2 * strain, and a trial beyond 1 fails. It
// overrides nothing that has a default, so the defaults show.
class LinearStub : public UniaxialMaterial {
public:
    LinearStub() : UniaxialMaterial(7, 999) {}
    int setTrialStrain(double strain, double) override {
        // The refusal comes before the assignment, so a failed trial leaves the previous strain in
        // place. The code -3 differs from the -1 of the defaults, which lets a test see that it is
        // passed on unchanged.
        if (strain > 1.0)
            return -3;
        trialStrain = strain;
        return 0;
    }
    double getStrain() override { return trialStrain; }
    double getStress() override { return 2.0 * trialStrain + offset; }
    double getTangent() override { return 2.0; }
    double getInitialTangent() override { return 2.0; }
    int commitState() override { return 0; }
    int revertToLastCommit() override { return 0; }
    int revertToStart() override { return 0; }
    UniaxialMaterial *getCopy() override { return new LinearStub(*this); }
    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }
    void Print(MessageStream &, int) override {}

    double trialStrain = 0.0;
    // Shifts the stress so that it no longer vanishes at zero strain; the tangent stays 2.
    double offset = 0.0;
};

TEST(UniaxialMaterial, DefaultsOfAModelThatDoesNotOverrideThem) {
    LinearStub m;
    EXPECT_EQ(m.getTag(), 7);
    EXPECT_EQ(m.getClassTag(), 999);
    EXPECT_EQ(m.getDbTag(), 0);
    // The stub drops the rate 3.0, so the zero rate expected below is the base class default.
    m.setTrialStrain(0.5, 3.0);
    EXPECT_EQ(m.getTrialStrainRate(), 0.0);
    EXPECT_EQ(m.getDampingTangent(), 0.0);
    EXPECT_EQ(m.getDensity(), 0.0);

    // An arbitrary starting value shows that the failed lookup does not write to its output
    // argument.
    double value = 42.0;
    EXPECT_EQ(m.getVariableID("anything"), -1);
    EXPECT_EQ(m.getVariableValue(1, value), -1);
    EXPECT_EQ(value, 42.0);

    Information info;
    const char *words[] = {"E"};
    EXPECT_EQ(m.setParameter(words, 1, info), -1);
    EXPECT_EQ(m.updateParameter(1, info), -1);
    EXPECT_EQ(m.activateParameter(1), -1);
    EXPECT_EQ(m.getStressSensitivity(1, true), 0.0);
    EXPECT_EQ(m.getInitialTangentSensitivity(1), 0.0);
    EXPECT_EQ(m.commitSensitivity(0.1, 1, 1), -1);
    EXPECT_EQ(m.getResponse(99, info), -1);
}

TEST(UniaxialMaterial, SecantStiffnessIsTheTangentAtExactlyZeroStrain) {
    LinearStub m;
    m.offset = 1.0; // stress 1 at zero strain: a division would give infinity
    m.setTrialStrain(0.0, 0.0);
    EXPECT_EQ(m.getSecantStiffness(), 2.0);
    m.setTrialStrain(0.5, 0.0);
    // Stress is 2 * 0.5 + 1 = 2, so the secant is 4. The offset keeps it apart from the tangent 2,
    // so returning the tangent here would be noticed.
    EXPECT_DOUBLE_EQ(m.getSecantStiffness(), 2.0 / 0.5);
}

TEST(UniaxialMaterial, TrialWithResultReturnsStressAndTangentOrReportsTheFailure) {
    ConsoleRecorder console;
    LinearStub m;
    // Neither value can result from the successful trial, so they reveal whether the outputs were
    // written.
    double stress = -1.0, tangent = -1.0;
    EXPECT_EQ(m.setTrialStrainWithResult(0.25, stress, tangent, 0.0), 0);
    EXPECT_DOUBLE_EQ(stress, 0.5);
    EXPECT_DOUBLE_EQ(tangent, 2.0);
    EXPECT_EQ(console.text(), "");

    stress = -1.0;
    tangent = -1.0;
    // Strain 2 is over the stub's limit of 1. The stub's own code must come back, and both outputs
    // must keep their old values.
    EXPECT_EQ(m.setTrialStrainWithResult(2.0, stress, tangent, 0.0), -3);
    EXPECT_EQ(console.text(), "BARF\n");
    EXPECT_EQ(stress, -1.0);
    EXPECT_EQ(tangent, -1.0);
}

TEST(UniaxialMaterial, ResponseWordsGiveHandlesThatReadTheCurrentState) {
    ElasticMaterial m(1, 100.0, 0.0);
    Information info;
    struct Case {
        const char *word;
        double expected; // at strain 0.02
    } cases[] = {{"stress", 2.0}, {"tangent", 100.0}, {"strain", 0.02}};
    for (const Case &c : cases) {
        const char *words[] = {c.word};
        // The caller owns the handle. It is created while the strain is still zero, so a value
        // captured at creation would fail the check at 0.02.
        std::unique_ptr<ResponseHandle> handle(m.setResponse(words, 1, info));
        ASSERT_NE(handle, nullptr) << c.word;
        m.setTrialStrain(0.02, 0.0);
        EXPECT_EQ(handle->getResponse(), 0);
        EXPECT_EQ(handle->getInformation().kind, 2);
        EXPECT_DOUBLE_EQ(handle->getInformation().doubleValue, c.expected) << c.word;
        // Back to zero, so that the next handle is also created away from the strain at which it
        // is read.
        m.setTrialStrain(0.0, 0.0);
    }
}

TEST(UniaxialMaterial, StressStrainResponseHasStressFirst) {
    ElasticMaterial m(1, 100.0, 0.0);
    Information info;
    // Both spellings must select the same pair.
    for (const char *word : {"stressStrain", "stressANDstrain"}) {
        const char *words[] = {word};
        std::unique_ptr<ResponseHandle> handle(m.setResponse(words, 1, info));
        ASSERT_NE(handle, nullptr) << word;
        m.setTrialStrain(0.03, 0.0);
        EXPECT_EQ(handle->getResponse(), 0);
        const Vector &v = *handle->getInformation().vectorValue;
        // The size is asserted because the two element reads below depend on it.
        ASSERT_EQ(v.Size(), 2);
        EXPECT_DOUBLE_EQ(v(0), 3.0);
        EXPECT_DOUBLE_EQ(v(1), 0.03);
    }
}

TEST(UniaxialMaterial, NoHandleWithoutWordsOrForAWordInAnotherCase) {
    ElasticMaterial m(1, 100.0, 0.0);
    Information info;
    // With a count of zero the word array is null and must not be read.
    EXPECT_EQ(m.setResponse(nullptr, 0, info), nullptr);
    // The near misses show that the whole word must match, including its case: "stresses" only
    // begins with a valid word.
    for (const char *word : {"Stress", "stresses", "force", ""}) {
        const char *words[] = {word};
        EXPECT_EQ(m.setResponse(words, 1, info), nullptr) << word;
    }
}

TEST(UniaxialMaterial, SectionFormOfGetCopyFallsBackToThePlainCopy) {
    ElasticMaterial m(5, 100.0, 0.0);
    // The cast selects the overload that takes a section. Passing null works here because the
    // fallback makes a plain copy without needing the section.
    std::unique_ptr<UniaxialMaterial> copy(
        m.getCopy(static_cast<SectionForceDeformation *>(nullptr)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTag(), 5);
    EXPECT_EQ(copy->getClassTag(), 1);
    EXPECT_EQ(copy->getInitialTangent(), 100.0);
}

} // namespace
