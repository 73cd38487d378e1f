/*
 * Loads a section or continuum material through one committed cycle, sends it, receives it into a
 * blank object from the broker, and requires both to give the same stresses and tangents over a
 * second cycle. Each test holds a table of command scripts with a deformation pattern, and its
 * fixture's check() turns one row into a prototype, copies it and runs both cycles. The broker and
 * the channel come from the shared fixture. The receiver must take the sender's database tag and
 * commit tag before it can read the state.
 */
#include <memory>
#include <string>

#include "RoundTripSupport.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/continuum/NDMaterial.h"
#include "material/section/SectionForceDeformation.h"

namespace {

// Sections and continuum materials driven past yield, sent, received into a
// blank of their class and driven on beside the original. The histories are
// the unit deformation pattern scaled through a cycle of growing amplitude.

const double cycle1[] = {1, 2, 3, 1, -1, -2, -1, 0.5, 1.5};
// Starts at 2, still below the first cycle's peak of 3, so the first step depends on the hardening
// already gathered. It then goes past the earlier extremes on both sides, 5 against 3 and -5
// against -2, to produce new yielding in both objects.
const double cycle2[] = {2, 4, 5, 2, -1, -4, -5, -2, 0, 3};

class SectionRoundTrip : public RoundTripTest {
protected:
    // Runs one case. The script must define a section with tag 1, and unit needs one entry for
    // each of that section's resultants.
    void check(const std::string &script, int ndm, int ndf, const Vector &unit) {
        // Every case defines its section under the same tag, so each starts from a new builder
        // with its own dimensions.
        makeBuilder(ndm, ndf);
        ASSERT_EQ(run(script), TCL_OK) << script << "\n" << messages();
        SectionForceDeformation *prototype = builder->getSection(1);
        ASSERT_NE(prototype, nullptr);
        // The builder's prototype stays untouched; the copy carries the history and is owned here.
        std::unique_ptr<SectionForceDeformation> original(prototype->getCopy());
        ASSERT_EQ(original->getOrder(), unit.Size());

        Vector e(unit.Size());
        for (double factor : cycle1) {
            // The factor 0.0 discards the old content, so e becomes factor times unit. The factors
            // are total deformations and not increments: 2 after 1 doubles a unit of 0.001 to
            // 0.002.
            e.addVector(0.0, unit, factor);
            original->setTrialSectionDeformation(e);
            // Each step is committed so that the later ones build on its plastic state; otherwise
            // only the last factor would leave a trace.
            original->commitState();
        }
        original->setDbTag(11);
        ASSERT_EQ(original->sendSelf(4, channel), 0) << messages();
        // The blank is made from the class tag alone, so its properties, tag and history all have
        // to come through the channel.
        std::unique_ptr<SectionForceDeformation> restored(
            broker.getNewSection(original->getClassTag()));
        ASSERT_NE(restored, nullptr) << messages();
        restored->setDbTag(11);
        ASSERT_EQ(restored->recvSelf(4, channel, broker), 0) << messages();
        EXPECT_EQ(restored->getTag(), original->getTag());
        // Fatal, because the same vector e is applied to both sections from here on.
        ASSERT_EQ(restored->getOrder(), original->getOrder());

        for (double factor : cycle2) {
            e.addVector(0.0, unit, factor);
            original->setTrialSectionDeformation(e);
            restored->setTrialSectionDeformation(e);
            const Vector &s1 = original->getStressResultant();
            const Vector &s2 = restored->getStressResultant();
            // The tolerance is relative with a floor of one: resultants near 1000 may differ by
            // about 1e-9, those below 1 by 1e-12.
            for (int i = 0; i < s1.Size(); i++)
                ASSERT_TRUE(sameNumber(s1(i), s2(i))) << "factor " << factor << " resultant " << i
                                                      << ": " << s1(i) << " against " << s2(i);
            // The tangents are compared too, since a lost loading state can change the stiffness
            // of a step while the stresses still agree.
            const Matrix &k1 = original->getSectionTangent();
            const Matrix &k2 = restored->getSectionTangent();
            for (int i = 0; i < k1.noRows(); i++)
                for (int j = 0; j < k1.noCols(); j++)
                    ASSERT_TRUE(sameNumber(k1(i, j), k2(i, j))) << "factor " << factor;
            // Both must commit at every step, or their histories would part for a reason that has
            // nothing to do with the transfer.
            original->commitState();
            restored->commitState();
        }
    }
};

// Turns a braced list into a Vector of the same length and order, so the case tables can write
// their patterns in place.
Vector values(std::initializer_list<double> list) {
    Vector v(static_cast<int>(list.size()));
    int i = 0;
    for (double x : list)
        v(i++) = x;
    return v;
}

// Defined ahead of every section case. Steel 2 yields at 60/29000, about 0.0021, and material 4 at
// 10/1000 = 0.01, so a unit strain of 0.01 on the latter is past yield from factor 2 on.
const char *materials = "uniaxialMaterial Steel01 2 60 29000 0.02;"
                        "uniaxialMaterial Concrete01 3 -5 -0.002 -1 -0.006;"
                        "uniaxialMaterial Hardening 4 1000 10 5 100;";

TEST_F(SectionRoundTrip, EverySectionGoesOnAsIfNeverSaved) {
    struct Case {
        std::string script;
        int ndm, ndf;
        Vector unit;
    };
    // Follows "section Fiber 1" directly, so the leading space is needed. The patch gives 8 x 8 =
    // 64 fibers of material 3 and the two layers 3 bars each of material 2, 70 fibers in all.
    const std::string rcColumn =
        " { patch rect 3 8 8 -10 -10 10 10; layer straight 2 3 1.0 -8 -8 8 -8;"
        " layer straight 2 3 1.0 -8 8 8 8 }";
    // The pattern's length follows the section: a fiber section takes 2 entries in the plane, 3 in
    // space and 4 with -GJ. The elastic rows have no history to lose and check that the properties
    // arrive.
    const Case cases[] = {
        {"section Elastic 1 29000 100 833", 2, 3, values({0.001, 0.0001})},
        {"section Elastic 1 29000 100 833 400 11200 50", 3, 6,
         values({0.001, 0.0001, 0.0002, 0.0003})},
        {"section Uniaxial 1 4 Vy", 2, 3, values({0.01})},
        {"section Aggregator 1 2 Vy 4 T", 3, 6, values({0.002, 0.01})},
        {"section Aggregator 1 4 Vy -section 5", 2, 3, values({0.0005, 0.00002, 0.01})},
        {"section Bidirectional 1 100 1 0 10", 2, 3, values({0.02, -0.015})},
        {"section Fiber 1" + rcColumn, 2, 3, values({0.0005, 0.0001})},
        {"section Fiber 1" + rcColumn, 3, 6, values({0.0005, 0.0001, -0.00005})},
        {"section Fiber 1 -GJ 1000" + rcColumn, 3, 6, values({0.0005, 0.0001, -0.00005, 0.001})},
        {"section ElasticPlateSection 1 29000 0.3 0.5", 3, 6,
         values({0.001, 0.002, 0.0005, 0.001, 0.0002})},
        {"section ElasticMembranePlateSection 1 29000 0.3 0.5", 3, 6,
         values({0.001, 0.002, 0.0005, 0.001, 0.0002, 0.0001, 0.0003, 0.0002})},
        {"nDMaterial J2 6 1000 500 10 20 0.5 0; nDMaterial PlateFiberMaterial 7 6;"
         "section PlateFiber 1 6 0.3",
         3, 6, values({0.01, 0.02, 0.005, 0.05, 0.02, 0.01, 0.03, 0.02})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        std::string script = std::string(materials) + c.script;
        // The aggregator refers to section 5, which must already exist when its command runs, so
        // that definition goes between the materials and the case.
        if (c.script.find("-section 5") != std::string::npos)
            script = std::string(materials) + "section Fiber 5 { patch rect 2 4 4 -2 -2 2 2 };" +
                     c.script;
        // A fatal failure inside check() returns from check() only, so the remaining cases still
        // run.
        check(script, c.ndm, c.ndf, c.unit);
    }
}

class NDMaterialRoundTrip : public RoundTripTest {
protected:
    // With a null type the material is copied in its own form. The unit pattern must have as many
    // entries as the strain of the form that results.
    void check(const std::string &script, const char *type, const Vector &unit) {
        makeBuilder(3, 3);
        ASSERT_EQ(run(script), TCL_OK) << script << "\n" << messages();
        NDMaterial *prototype = builder->getNDMaterial(1);
        ASSERT_NE(prototype, nullptr);
        // The requested form can be a class of its own with another class tag than the prototype,
        // so the tag given to the broker below is taken from this copy.
        std::unique_ptr<NDMaterial> original(type != nullptr ? prototype->getCopy(type)
                                                             : prototype->getCopy());
        ASSERT_NE(original, nullptr);

        Vector e(unit.Size());
        for (double factor : cycle1) {
            e.addVector(0.0, unit, factor);
            original->setTrialStrain(e);
            original->commitState();
        }
        original->setDbTag(13);
        ASSERT_EQ(original->sendSelf(6, channel), 0) << messages();
        std::unique_ptr<NDMaterial> restored(broker.getNewNDMaterial(original->getClassTag()));
        ASSERT_NE(restored, nullptr) << messages();
        restored->setDbTag(13);
        ASSERT_EQ(restored->recvSelf(6, channel, broker), 0) << messages();
        EXPECT_EQ(restored->getTag(), original->getTag());

        for (double factor : cycle2) {
            e.addVector(0.0, unit, factor);
            original->setTrialStrain(e);
            restored->setTrialStrain(e);
            const Vector &s1 = original->getStress();
            const Vector &s2 = restored->getStress();
            // The loop below is bounded by the first vector and indexes both, so their sizes must
            // agree beforehand.
            ASSERT_EQ(s1.Size(), s2.Size());
            for (int i = 0; i < s1.Size(); i++)
                ASSERT_TRUE(sameNumber(s1(i), s2(i))) << " factor " << factor << " stress " << i
                                                      << ": " << s1(i) << " against " << s2(i);
            const Matrix &k1 = original->getTangent();
            const Matrix &k2 = restored->getTangent();
            for (int i = 0; i < k1.noRows(); i++)
                for (int j = 0; j < k1.noCols(); j++)
                    ASSERT_TRUE(sameNumber(k1(i, j), k2(i, j))) << " factor " << factor;
            original->commitState();
            restored->commitState();
        }
    }
};

TEST_F(NDMaterialRoundTrip, EveryContinuumMaterialGoesOnAsIfNeverSaved) {
    struct Case {
        const char *script;
        const char *type;
        Vector unit;
    };
    // With shear modulus 500 and initial yield stress 10, the shear strain of 0.03 in the J2
    // patterns would give an elastic stress of 15, above the shear yield of 10/√3, about 5.8, so
    // yielding starts at the first factor.
    const char *j2 = "nDMaterial J2 1 1000 500 10 20 50 0.2";
    // check() looks up material 1, so where one material wraps another the inner one takes tag 5,
    // is defined first, and the wrapper gets tag 1.
    const Case cases[] = {
        {"nDMaterial ElasticIsotropic 1 1000 0.3", "PlaneStrain", values({0.01, 0.02, 0.01})},
        {"nDMaterial ElasticIsotropic 1 1000 0.3", "PlaneStress", values({0.01, 0.02, 0.01})},
        {"nDMaterial ElasticIsotropic 1 1000 0.3", "AxiSymmetric",
         values({0.01, 0.02, 0.01, 0.005})},
        {"nDMaterial ElasticIsotropic 1 1000 0.3", "ThreeDimensional",
         values({0.01, 0.02, 0.01, 0.005, 0.002, 0.001})},
        {"nDMaterial ElasticIsotropic 1 1000 0.3", "PlateFiber",
         values({0.01, 0.02, 0.01, 0.005, 0.002})},
        {"nDMaterial ElasticIsotropic 1 1000 0.3", "BeamFiber", values({0.01, 0.02, 0.01})},
        {j2, "PlaneStrain", values({0.02, -0.01, 0.03})},
        {j2, "PlaneStress", values({0.02, -0.01, 0.03})},
        {j2, "AxiSymmetric", values({0.02, -0.01, 0.005, 0.03})},
        {j2, "ThreeDimensional", values({0.02, -0.01, 0.005, 0.03, 0.01, -0.02})},
        {j2, "PlateFiber", values({0.02, -0.01, 0.03, 0.01, -0.02})},
        {"nDMaterial ElasticCrossAnisotropic 1 100 80 0.2 0.3 30", "ElasticCrossAnisotropic",
         values({0.01, 0.02, 0.01, 0.005, 0.002, 0.001})},
        {"nDMaterial PressureDependentElastic3D 1 1e5 0.3 1.8 0.5", nullptr,
         values({-0.01, -0.02, -0.01, 0.005, 0.002, 0.001})},
        {"nDMaterial J2 5 1000 500 10 20 50 0.2; nDMaterial PlaneStress 1 5", "PlaneStress",
         values({0.02, -0.01, 0.03})},
        {"nDMaterial J2 5 1000 500 10 20 50 0.2; nDMaterial PlateFiberMaterial 1 5", "PlateFiber",
         values({0.02, -0.01, 0.03, 0.01, -0.02})},
        {"nDMaterial J2 5 1000 500 10 20 50 0.2; nDMaterial BeamFiber 1 5", "BeamFiber",
         values({0.02, 0.01, -0.03})},
        // The routine-backed materials.
        {"nDMaterial J2Skelm 1 1000 500 10 100", "ThreeDimensional",
         values({0.02, -0.01, 0.005, 0.03, 0.01, -0.02})},
        {"nDMaterial J2Skelm 1 1000 500 10 100", "PlaneStrain", values({0.02, -0.01, 0.03})},
        {"nDMaterial ViscousSkelm 1 1000 500 100 50 0.5 0.2 0.5", "ThreeDimensional",
         values({0.02, -0.01, 0.005, 0.03, 0.01, -0.02})},
        {"nDMaterial ElasticSkelm 1 1000 0.3", "ThreeDimensional",
         values({0.02, -0.01, 0.005, 0.03, 0.01, -0.02})},
    };
    for (const Case &c : cases) {
        // A null type cannot be appended to a string, so the trace says "itself" for it.
        SCOPED_TRACE(std::string(c.script) + " as " + (c.type != nullptr ? c.type : "itself"));
        check(c.script, c.type, c.unit);
    }
}

} // namespace
