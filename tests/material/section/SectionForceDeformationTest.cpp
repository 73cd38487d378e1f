// The defaults of the section interface: flexibility by inversion, the
// response words and the sensitivity stand-ins.

#include <gtest/gtest.h>

#include <memory>

#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/ResponseHandle.h"
#include "material/section/SectionForceDeformation.h"

namespace {

// A section of any order whose tangent, deformation and resultant the test
// sets directly, so that only the interface's defaults are exercised.
class ScriptedSection : public SectionForceDeformation {
public:
    // The codes run from 1 to the order, and their count is what getOrder reports.
    explicit ScriptedSection(int order)
        : SectionForceDeformation(1, 9999), k(order, order), k0(order, order), e(order), s(order),
          codes(order) {
        for (int i = 0; i < order; i++)
            codes(i) = i + 1;
    }
    void Print(MessageStream &, int) override {}
    int sendSelf(int, ObjectChannel &) override { return -1; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return -1; }

    // The resultant is replaced by k * v, because the factor 0.0 drops its old value. It is worked
    // out only here, so a test must fill k before it sets the strain; a later change of k does not
    // reach s.
    int setTrialSectionDeformation(const Vector &v) override {
        e = v;
        s.addMatrixVector(0.0, k, v, 1.0);
        return 0;
    }
    const Vector &getSectionDeformation() override { return e; }
    const Vector &getStressResultant() override { return s; }
    const Matrix &getSectionTangent() override { return k; }
    const Matrix &getInitialTangent() override { return k0; }
    int commitState() override { return 0; }
    int revertToLastCommit() override { return 0; }
    int revertToStart() override { return 0; }
    SectionForceDeformation *getCopy() override { return nullptr; }
    const ID &getType() override { return codes; }
    // The order follows the codes and not the matrices, so a test that changes the order has to
    // replace both.
    int getOrder() const override { return codes.Size(); }

    // These members are public so that tests can script the tangents directly. The matrices start
    // at zero, and a test fills in just the entries it needs.
    Matrix k, k0;
    Vector e, s;
    ID codes;
};

// An order-1 section is inverted as a plain reciprocal, 1 / 4 = 0.25. With zero stiffness no
// division takes place, so the result is whatever the work matrix held: 0 at first, and 0.25 once
// a regular tangent has been inverted.
TEST(SectionFlexibility, OrderOneZeroStiffnessGivesZeroThenKeepsTheLastFlexibility) {
    ScriptedSection section(1);
    EXPECT_EQ(section.getSectionFlexibility()(0, 0), 0.0);
    section.k(0, 0) = 4.0;
    EXPECT_DOUBLE_EQ(section.getSectionFlexibility()(0, 0), 0.25);
    // A singular order-1 tangent leaves the last flexibility in place.
    section.k(0, 0) = 0.0;
    EXPECT_DOUBLE_EQ(section.getSectionFlexibility()(0, 0), 0.25);
}

// The tangent has 10, 11, 12 and so on along its diagonal with ones beside it, so it is symmetric,
// coupled and well away from singular. For order 2 it is [10 1; 1 11] with determinant 109.
// Multiplying by the flexibility must give the identity.
TEST(SectionFlexibility, InvertsTheTangentOfEveryOrder) {
    for (int order : {2, 3, 4, 6}) {
        ScriptedSection section(order);
        for (int i = 0; i < order; i++) {
            section.k(i, i) = 10.0 + i;
            section.k0(i, i) = 2.0 * (i + 1);
            if (i > 0)
                section.k(i, i - 1) = section.k(i - 1, i) = 1.0;
        }
        // The product is formed before the initial flexibility is requested, because that call
        // reuses the same work matrix.
        Matrix product = section.k * section.getSectionFlexibility();
        for (int i = 0; i < order; i++)
            for (int j = 0; j < order; j++)
                EXPECT_NEAR(product(i, j), i == j ? 1.0 : 0.0, 1e-14) << "order " << order;
        // The initial tangent is diagonal with 2, 4, 6 and so on, so its inverse is checked entry
        // by entry as 1/2, 1/4, 1/6.
        const Matrix &f0 = section.getInitialFlexibility();
        for (int i = 0; i < order; i++)
            EXPECT_DOUBLE_EQ(f0(i, i), 1.0 / (2.0 * (i + 1))) << "order " << order;
    }
}

// Both calls return a reference to the same matrix, so the second overwrites what the first gave:
// f reads 1 / 2 = 0.5 and then 1 / 5 = 0.2. A caller that needs both at once has to copy the
// first.
TEST(SectionFlexibility, BothFlexibilitiesShareOneWorkMatrix) {
    ScriptedSection section(2);
    section.k(0, 0) = section.k(1, 1) = 2.0;
    section.k0(0, 0) = section.k0(1, 1) = 5.0;
    const Matrix &f = section.getSectionFlexibility();
    EXPECT_DOUBLE_EQ(f(0, 0), 0.5);
    const Matrix &f0 = section.getInitialFlexibility();
    EXPECT_EQ(&f, &f0);
    EXPECT_DOUBLE_EQ(f(0, 0), 0.2);
}

// The first call sizes the work matrix for order 2. After the change it must be resized to 3 by 3,
// or the entry (2, 2) = 1 / 4 would have no place.
TEST(SectionFlexibility, FollowsAChangeOfOrder) {
    ScriptedSection section(2);
    section.k(0, 0) = section.k(1, 1) = 2.0;
    EXPECT_EQ(section.getSectionFlexibility().noRows(), 2);
    section.k = Matrix(3, 3);
    for (int i = 0; i < 3; i++)
        section.k(i, i) = 4.0;
    // Replacing the codes is what raises the order to 3, since getOrder counts them.
    section.codes = ID(3);
    const Matrix &f = section.getSectionFlexibility();
    ASSERT_EQ(f.noRows(), 3);
    EXPECT_DOUBLE_EQ(f(2, 2), 0.25);
}

// Pairs a request word with the kind of record it should produce. In the checks below, kind 4 is
// read through the vector and kind 5 through the matrix.
struct ResponseCase {
    const char *word;
    int kind; // Information kind the handle carries
};

// The second component tells the three responses apart: deformation -2, force 7 * -2 = -14 and
// stiffness 7. A word tied to the wrong response would therefore fail on the value, even where the
// kind is the same.
TEST(SectionResponses, WordsAndTheirSynonymsGiveTheSameResponse) {
    ScriptedSection section(2);
    section.k(0, 0) = 3.0;
    section.k(1, 1) = 7.0;
    Vector v(2);
    v(0) = 0.5;
    v(1) = -2.0;
    section.setTrialSectionDeformation(v);

    const ResponseCase cases[] = {{"deformations", 4}, {"deformation", 4}, {"forces", 4},
                                  {"force", 4},        {"stiff", 5},       {"stiffness", 5}};
    for (const ResponseCase &c : cases) {
        Information info;
        const char *words[] = {c.word};
        std::unique_ptr<ResponseHandle> handle(section.setResponse(words, 1, info));
        ASSERT_NE(handle, nullptr) << c.word;
        // The record is filled by getResponse, so this call has to come before the values are
        // read.
        ASSERT_EQ(handle->getResponse(), 0) << c.word;
        Information &record = handle->getInformation();
        EXPECT_EQ(record.kind, c.kind) << c.word;
        if (c.kind == 5) {
            // Words of kind 4 are split by their first letter: those starting with d expect the
            // deformation, the others the force.
            EXPECT_EQ((*record.matrixValue)(1, 1), 7.0) << c.word;
        } else if (c.word[0] == 'd') {
            EXPECT_EQ((*record.vectorValue)(1), -2.0) << c.word;
        } else {
            EXPECT_EQ((*record.vectorValue)(1), -14.0) << c.word;
        }
    }
}

// The response is one vector of twice the order, with the deformations 1 and 2 followed by the
// forces 3 * 1 = 3 and 7 * 2 = 14.
TEST(SectionResponses, ForceAndDeformationGivesDeformationsFirst) {
    ScriptedSection section(2);
    section.k(0, 0) = 3.0;
    section.k(1, 1) = 7.0;
    Vector v(2);
    v(0) = 1.0;
    v(1) = 2.0;
    section.setTrialSectionDeformation(v);
    Information info;
    const char *words[] = {"forceAndDeformation"};
    std::unique_ptr<ResponseHandle> handle(section.setResponse(words, 1, info));
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(handle->getResponse(), 0);
    const Vector &r = *handle->getInformation().vectorValue;
    ASSERT_EQ(r.Size(), 4);
    EXPECT_EQ(r(0), 1.0);
    EXPECT_EQ(r(1), 2.0);
    EXPECT_EQ(r(2), 3.0);
    EXPECT_EQ(r(3), 14.0);
}

// Matching is case-sensitive, so "Forces" is not taken for "forces". A word count of zero gives
// null as well, and an unknown response number returns -1.
TEST(SectionResponses, UnknownWordsAndNoWordsGiveNoHandle) {
    ScriptedSection section(2);
    Information info;
    const char *words[] = {"Forces"};
    EXPECT_EQ(section.setResponse(words, 1, info), nullptr);
    EXPECT_EQ(section.setResponse(words, 0, info), nullptr);
    EXPECT_EQ(section.getResponse(5, info), -1);
}

// For order 2 the combined response needs four entries, so a vector of three is refused, and so is
// a record with no vector. The 4 passed here is a response number, not the kind 4 of a vector
// record.
TEST(SectionResponses, ForceAndDeformationRecordOfAnotherSizeIsRefused) {
    ScriptedSection section(2);
    Information info{Vector(3)};
    EXPECT_EQ(section.getResponse(4, info), -1);
    Information none;
    EXPECT_EQ(section.getResponse(4, none), -1);
}

// The default sensitivities have size 1 even though this section has order 3, so a caller must not
// index them by the section's order. Activating a parameter and committing a sensitivity both
// return -1.
TEST(SectionSensitivity, DefaultsAreZeroResultsOfSizeOne) {
    ScriptedSection section(3);
    EXPECT_EQ(section.activateParameter(1), -1);
    const Vector &ds = section.getStressResultantSensitivity(1, true);
    ASSERT_EQ(ds.Size(), 1);
    EXPECT_EQ(ds(0), 0.0);
    ASSERT_EQ(section.getSectionDeformationSensitivity(1).Size(), 1);
    const Matrix &dk = section.getSectionTangentSensitivity(1);
    ASSERT_EQ(dk.noRows(), 1);
    EXPECT_EQ(dk(0, 0), 0.0);
    EXPECT_EQ(section.getDensitySensitivity(1), 0.0);
    EXPECT_EQ(section.commitSensitivity(Vector(3), 1, 1), -1);
    EXPECT_EQ(section.getDensity(), 0.0);
}

} // namespace
