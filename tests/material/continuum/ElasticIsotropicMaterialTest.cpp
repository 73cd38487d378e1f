/*
 * Drives the family of isotropic elastic materials through a prototype that carries constants and
 * hands out working forms when asked by word. The cases check the forms' tangents and stresses
 * against worked numbers, their refusals against recorded console text, and their strain state
 * through trial, commit and revert calls. The three-dimensional forms are also tested through
 * tensors, whose state is kept apart from the vectors' and whose tangent storage is shared between
 * copies. The pressure-dependent form adds a modulus that moves with the tensor strain, so there
 * the number and order of calls matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/RecordingStream.h"
#include "domain/MemoryChannel.h"
#include "material/continuum/ContinuumTestSupport.h"
#include "material/continuum/ElasticIsotropic3D.h"
#include "material/continuum/ElasticIsotropicMaterial.h"
#include "material/continuum/PressureDependentElastic3D.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

using Owned = std::unique_ptr<NDMaterial>;

// One row pairs a requested word with what the resulting form reports. Several words can lead to
// one form, so type may differ from word: "3D" reports ElasticIsotropic3D.
struct FormCase {
    const char *word;
    const char *type;
    int classTag;
    int order;
};

TEST(ElasticIsotropicMaterial, EveryWordGivesItsForm) {
    ElasticIsotropicMaterial prototype(7, 200000.0, 0.3, 2.5);
    const FormCase cases[] = {
        {"PlaneStrain", "PlaneStrain", 11, 3},
        {"PlaneStrain2D", "PlaneStrain", 11, 3},
        {"PlaneStress", "PlaneStress", 12, 3},
        {"PlaneStress2D", "PlaneStress", 12, 3},
        {"AxiSymmetric", "AxiSymmetric", 13, 4},
        {"AxiSymmetric2D", "AxiSymmetric", 13, 4},
        {"PlateFiber", "PlateFiber", 14, 5},
        {"BeamFiber", "BeamFiber", 15, 3},
        {"ThreeDimensional", "ElasticIsotropic3D", 16, 6},
        {"3D", "ElasticIsotropic3D", 16, 6},
        {"ElasticIsotropic3D", "ElasticIsotropic3D", 16, 6},
        {"PressureDependentElastic3D", "PressureDependentElastic3D", 22, 6},
    };
    for (const FormCase &c : cases) {
        Owned form(prototype.getCopy(c.word));
        // The assertion stops the test on a null copy, because the lines below dereference it.
        ASSERT_NE(form, nullptr) << c.word;
        EXPECT_STREQ(form->getType(), c.type) << c.word;
        EXPECT_EQ(form->getClassTag(), c.classTag) << c.word;
        EXPECT_EQ(form->getOrder(), c.order) << c.word;
        // Tag and density are handed on from the prototype, while the class tag and order belong
        // to the form.
        EXPECT_EQ(form->getTag(), 7);
        EXPECT_EQ(form->getDensity(), 2.5);
        // Any form can give any other form.
        Owned again(form->getCopy("PlaneStress"));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->getClassTag(), 12);
    }
}

TEST(ElasticIsotropicMaterial, AnUnknownWordGivesNoCopyAndTheProgramGoesOn) {
    ElasticIsotropicMaterial prototype(1, 1.0, 0.2, 0.0);
    ConsoleRecorder console;
    EXPECT_EQ(prototype.getCopy("Plane"), nullptr);
    EXPECT_EQ(console.text(), "ElasticIsotropicMaterial::getModel failed to get model: Plane\n");
}

// At v = 0.5 the bulk modulus divides by zero: the forms that carry it give
// no copy and say why; the others are made (their tangents are above).
TEST(ElasticIsotropicMaterial, AnIncompressiblePrototypeHasNoFormsWithABulkModulus) {
    ElasticIsotropicMaterial prototype(4, 300.0, 0.5, 0.0);
    for (const char *word :
         {"PlaneStrain", "PlaneStrain2D", "AxiSymmetric", "AxiSymmetric2D", "ThreeDimensional",
          "3D", "ElasticIsotropic3D", "PressureDependentElastic3D"}) {
        // A fresh recorder for each word keeps the exact comparison below to one message; a
        // recorder outside the loop would gather the text of the earlier words.
        ConsoleRecorder console;
        EXPECT_EQ(prototype.getCopy(word), nullptr) << word;
        EXPECT_EQ(console.text(), std::string("ElasticIsotropicMaterial 4 - v 0.5 has no ") + word +
                                      " form: its bulk modulus divides by 1 - 2v (the "
                                      "plane-stress, plate-fiber and beam-fiber forms take "
                                      "v = 0.5)\n");
    }
    for (const char *word : {"PlaneStress", "PlaneStress2D", "PlateFiber", "BeamFiber"}) {
        // These forms divide by 1 - v^2 or 1 + v, or use E itself, which stay finite at v = 0.5:
        // with E = 300 they give 400, 100 and 300.
        Owned form(prototype.getCopy(word));
        ASSERT_NE(form, nullptr) << word;
        // A form asked in turn for a form with a bulk modulus refuses too.
        ConsoleRecorder console;
        EXPECT_EQ(form->getCopy("PlaneStrain"), nullptr) << word;
    }
}

TEST(ElasticIsotropicMaterial, ThePrototypeRefusesToBeDriven) {
    ElasticIsotropicMaterial prototype(1, 1.0, 0.2, 0.0);
    ConsoleRecorder console;
    EXPECT_EQ(prototype.setTrialStrain(vec({0.0, 0.0, 0.0})), -1);
    EXPECT_EQ(prototype.commitState(), -1);
    EXPECT_EQ(prototype.getCopy(), nullptr);
    // An order of 0 marks the prototype as having no strain vector of its own, so a caller must
    // ask for a form before sizing anything by getOrder.
    EXPECT_EQ(prototype.getOrder(), 0);
    EXPECT_STREQ(prototype.getType(), "ElasticIsotropicMaterial");
    // The recorder holds the messages of several refused calls by now, so the text is searched and
    // not compared whole.
    EXPECT_NE(console.text().find("ElasticIsotropicMaterial::setTrialStrain -- subclass "
                                  "responsibility\n"),
              std::string::npos);
    EXPECT_NE(console.text().find("ElasticIsotropicMaterial::getCopy -- subclass responsibility"),
              std::string::npos);
}

// The size of D also gives the order expected of the form. E and v are held per row, so that one
// table can mix ordinary, zero and incompressible Poisson ratios.
struct MatrixCase {
    const char *word;
    double E, v;
    std::vector<std::vector<double>> D; // the non-zero block, row by row
};

TEST(ElasticIsotropicMaterial, TangentsOfTheForms) {
    // E = 200000, v = 0.3: lambda = 115384.62, G = 76923.08.
    const double lam = 0.3 * 200000 / (1.3 * 0.4), G = 200000 / 2.6;
    // The plane-stress modulus E / (1 - v^2), with 1 - 0.3^2 = 0.91, comes to about 219780.22. The
    // plane-stress and plate-fiber rows use it on the diagonal and 0.3 times it beside the
    // diagonal.
    const double d = 200000 / 0.91;
    const MatrixCase cases[] = {
        {"PlaneStrain",
         200000,
         0.3,
         {{269230.769231, lam, 0}, {lam, 269230.769231, 0}, {0, 0, 76923.076923}}},
        {"PlaneStress",
         200000,
         0.3,
         {{219780.219780, 0.3 * d, 0}, {0.3 * d, 219780.219780, 0}, {0, 0, G}}},
        {"PlaneStress", 1.0, 0.0, {{1, 0, 0}, {0, 1, 0}, {0, 0, 0.5}}},
        {"AxiSymmetric",
         200000,
         0.3,
         {{2 * G + lam, lam, lam, 0},
          {lam, 2 * G + lam, lam, 0},
          {lam, lam, 2 * G + lam, 0},
          {0, 0, 0, G}}},
        {"PlateFiber",
         200000,
         0.3,
         {{d, 0.3 * d, 0, 0, 0},
          {0.3 * d, d, 0, 0, 0},
          {0, 0, G, 0, 0},
          {0, 0, 0, G, 0},
          {0, 0, 0, 0, G}}},
        {"BeamFiber", 200.0, 0.25, {{200, 0, 0}, {0, 80, 0}, {0, 0, 80}}},
        // Incompressible, E = 300, v = 0.5: E / (1 - v^2) = 400, G = 100,
        // and the beam fiber's axial modulus is E.
        {"PlaneStress", 300.0, 0.5, {{400, 200, 0}, {200, 400, 0}, {0, 0, 100}}},
        {"PlateFiber",
         300.0,
         0.5,
         {{400, 200, 0, 0, 0},
          {200, 400, 0, 0, 0},
          {0, 0, 100, 0, 0},
          {0, 0, 0, 100, 0},
          {0, 0, 0, 0, 100}}},
        {"BeamFiber", 300.0, 0.5, {{300, 0, 0}, {0, 100, 0}, {0, 0, 100}}},
    };
    for (const MatrixCase &c : cases) {
        ElasticIsotropicMaterial prototype(1, c.E, c.v, 0.0);
        Owned form(prototype.getCopy(c.word));
        const Matrix &D = form->getTangent();
        const int n = static_cast<int>(c.D.size());
        // The order must match before the loops index D, since their bounds come from the table
        // and not from the matrix.
        ASSERT_EQ(D.noRows(), n);
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                EXPECT_NEAR(D(i, j), c.D[i][j], 1e-6 * c.E) << c.word << " " << i << j;
        // The initial tangent is the same, and the stress is D times strain.
        Matrix D0(form->getInitialTangent());
        // The entries 0.001, 0.002, 0.003 and so on differ, so a swapped column shows in the
        // stress. For the beam fiber with E = 200 and v = 0.25 the expected stresses are 0.2, 0.16
        // and 0.24.
        Vector strain(n);
        for (int i = 0; i < n; i++)
            strain(i) = 1e-3 * (i + 1);
        ASSERT_EQ(form->setTrialStrain(strain), 0);
        Vector expected(n);
        // The factor 0.0 drops the old contents of expected and 1.0 scales the product, leaving
        // plain D0 times strain.
        expected.addMatrixVector(0.0, D0, strain, 1.0);
        const Vector &s = form->getStress();
        for (int i = 0; i < n; i++)
            EXPECT_NEAR(s(i), expected(i), 1e-9 * c.E) << c.word;
    }
}

TEST(ElasticIsotropicMaterial, FormsHaveNoHistory) {
    ElasticIsotropicMaterial prototype(1, 100.0, 0.25, 0.0);
    Owned form(prototype.getCopy("PlaneStrain"));
    form->setTrialStrain(vec({1, 0, 0}));
    form->commitState();
    form->setTrialStrain(vec({0, 0, 0}));
    // The strain 1 was committed, yet going back to the last commit leaves the trial strain 0 in
    // place: commit stores nothing to return to.
    form->revertToLastCommit();
    EXPECT_EQ(form->getStrain()(0), 0.0);

    form->setTrialStrain(vec({1, 2, 3}));
    // Without a committed strain the increment adds to the current trial: {1, 2, 3} becomes {2, 3,
    // 4}. The cross-anisotropic material counts from its commit instead.
    form->setTrialStrainIncr(vec({1, 1, 1}));
    EXPECT_EQ(form->getStrain()(2), 4.0);
    // A copy made without a word takes the current strain along, here the 3 in the middle entry.
    Owned copy(form->getCopy());
    EXPECT_EQ(copy->getStrain()(1), 3.0);
    // Going back to the start does clear the strain of this form, unlike that of
    // ElasticIsotropic3D.
    form->revertToStart();
    EXPECT_EQ(form->getStrain()(1), 0.0);
}

TEST(ElasticIsotropicMaterial, AStrainOfTheWrongSizeIsRefused) {
    ElasticIsotropicMaterial prototype(1, 100.0, 0.25, 0.0);
    Owned form(prototype.getCopy("PlaneStrain"));
    ConsoleRecorder console;
    EXPECT_EQ(form->setTrialStrain(vec({1, 2})), -1);
    // The strain keeps its three entries after the refusal, so the two-entry vector has not
    // replaced it.
    EXPECT_EQ(form->getStrain().Size(), 3);
}

TEST(ElasticIsotropicMaterial, FormsMissingTheTensorFamilySayWhatIsMissing) {
    ElasticIsotropicMaterial prototype(1, 100.0, 0.25, 0.0);
    Owned form(prototype.getCopy("PlaneStress"));
    ConsoleRecorder console;
    straintensor e;
    EXPECT_EQ(form->setTrialStrain(e), -1);
    // The fallback tensor has rank 2, where a real tangent is read with four indices. The caller
    // gets an object back and not an error code, so the console text is the sign of the refusal.
    EXPECT_EQ(form->getTangentTensor().rank(), 2);
    EXPECT_NE(console.text().find("ElasticIsotropicMaterial::getTangentTensor -- subclass "
                                  "responsibility"),
              std::string::npos);
}

TEST(ElasticIsotropic3D, VectorAndTensorStatesAreSeparate) {
    // E = 3, v = 0.25: 2G = 2.4, lambda = 1.2.
    ElasticIsotropic3D m(4, 3.0, 0.25, 0.0);
    const Matrix &D = m.getTangent();
    EXPECT_NEAR(D(0, 0), 3.6, 1e-14);
    EXPECT_NEAR(D(0, 1), 1.2, 1e-14);
    EXPECT_NEAR(D(3, 3), 1.2, 1e-14);

    straintensor e;
    e.entry(1, 1) = 0.001;
    ASSERT_EQ(m.setTrialStrain(e), 0);
    stresstensor s = m.getStressTensor();
    // With e11 alone set, the stresses are the first column of the tangent times 0.001: 3.6 gives
    // 0.0036 along the strain and 1.2 gives 0.0012 across it.
    EXPECT_NEAR(s.value(1, 1), 0.0036, 1e-15);
    EXPECT_NEAR(s.value(2, 2), 0.0012, 1e-15);
    EXPECT_NEAR(s.value(3, 3), 0.0012, 1e-15);
    // The tensor strain just set has not reached the vector strain. The next lines check the other
    // direction with a vector shear.
    EXPECT_EQ(m.getStrain()(0), 0.0);

    m.setTrialStrain(vec({0, 0, 0, 0.002, 0, 0}));
    EXPECT_EQ(m.getStrainTensor().value(1, 2), 0.0);
    EXPECT_NEAR(m.getStress()(3), 1.2 * 0.002, 1e-15);
    // revertToStart changes neither state: the vector shear 0.002 and the tensor strain 0.001 both
    // survive it.
    m.revertToStart();
    EXPECT_EQ(m.getStrain()(3), 0.002);
    EXPECT_EQ(m.getStrainTensor().value(1, 1), 0.001);
    straintensor plastic = m.getPlasticStrainTensor();
    for (int k = 0; k < 9; k++)
        EXPECT_EQ(plastic.data()[k], 0.0);
}

TEST(ElasticIsotropic3D, TensorShearMatchesTheVectorShear) {
    // A tensor shear e12 = e21 = g/2 gives s12 = G g, as the Vector form.
    ElasticIsotropic3D m(4, 3.0, 0.25, 0.0);
    straintensor e;
    e.entry(1, 2) = e.entry(2, 1) = 0.0005;
    m.setTrialStrain(e);
    EXPECT_NEAR(m.getStressTensor().value(1, 2), 1.2 * 0.001, 1e-15);
}

TEST(ElasticIsotropic3D, AReceivedBlankHasTheSendersTangent) {
    ElasticIsotropic3D sender(4, 3.0, 0.25, 1.5);
    sender.setTrialStrain(vec({1, 0, 0, 0, 0, 0}));
    MemoryChannel channel;
    sender.setDbTag(3);
    ASSERT_EQ(sender.sendSelf(1, channel), 0);
    ElasticIsotropic3D blank;
    // Sender and receiver use the same database tag 3 and commit tag 1, so the blank asks for the
    // record that was sent.
    blank.setDbTag(3);
    FEM_ObjectBroker broker;
    ASSERT_EQ(blank.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(blank.getTag(), 4);
    EXPECT_EQ(blank.getDensity(), 1.5);
    // A fourth-rank tensor in three dimensions has 3^4 = 81 entries. They are compared exactly,
    // since equal constants must rebuild an equal tangent.
    for (int k = 0; k < 81; k++)
        EXPECT_EQ(blank.getTangentTensor().data()[k], sender.getTangentTensor().data()[k]);
    // The sender's trial strain of 1 does not arrive with the constants; the received object
    // starts at zero strain.
    EXPECT_EQ(blank.getStrain()(0), 0.0);
}

TEST(ElasticIsotropic3D, CopiesShareOneTangentThatARestoreOfOneLeavesToTheOthers) {
    // Every point of every brick holds a copy: they keep one tangent between
    // them, and new constants in one copy change only that copy.
    ElasticIsotropicMaterial prototype(1, 3.0, 0.25, 0.0);
    Owned a(prototype.getCopy("3D")), b(prototype.getCopy("3D"));
    EXPECT_TRUE(a->getTangentTensor().sharesStorageWith(b->getTangentTensor()));

    // b takes E = 10, v = 0 from a sender: lambda = 0, G = 5.
    ElasticIsotropic3D sender(1, 10.0, 0.0, 0.0);
    MemoryChannel channel;
    sender.setDbTag(3);
    ASSERT_EQ(sender.sendSelf(1, channel), 0);
    b->setDbTag(3);
    FEM_ObjectBroker broker;
    // Receiving must give b a tangent of its own. Writing the new constants into the shared
    // storage would change a as well, which the checks on a below would catch.
    ASSERT_EQ(b->recvSelf(1, channel, broker), 0);
    EXPECT_EQ(b->getTangentTensor().value(1, 1, 1, 1), 10.0);
    EXPECT_EQ(b->getTangentTensor().value(1, 2, 1, 2), 5.0);
    EXPECT_EQ(b->getTangentTensor().value(1, 1, 2, 2), 0.0);

    // a keeps E = 3, v = 0.25: lambda + 2G = 3.6, G = 1.2, lambda = 1.2.
    EXPECT_NEAR(a->getTangentTensor().value(1, 1, 1, 1), 3.6, 1e-14);
    EXPECT_NEAR(a->getTangentTensor().value(1, 2, 1, 2), 1.2, 1e-14);
    EXPECT_NEAR(a->getTangentTensor().value(1, 1, 2, 2), 1.2, 1e-14);
    straintensor e;
    e.entry(1, 1) = 0.001;
    a->setTrialStrain(e);
    EXPECT_NEAR(a->getStressTensor().value(2, 2), 0.0012, 1e-15);
    // The copies' zero starting strains are untouched by a's strain.
    EXPECT_EQ(b->getStrainTensor().value(1, 1), 0.0);
    // A copy made after a was strained must still start from zero, so the initial strain and
    // stress it gets cannot be the ones a has written to.
    Owned c(prototype.getCopy("3D"));
    EXPECT_EQ(c->getStrainTensor().value(1, 1), 0.0);
    EXPECT_EQ(c->getStressTensor().value(2, 2), 0.0);
}

TEST(PressureDependentElastic3D, OneObjectsPressureLeavesAnothersModulus) {
    // Both start from the modulus at the cutoff; only the compressed one
    // moves away from it.
    PressureDependentElastic3D m(1, 1000.0, 0.25, 0.0, 0.6, 100.0, 0.5);
    PressureDependentElastic3D n(2, 1000.0, 0.25, 0.0, 0.6, 100.0, 0.5);
    // The shear modulus at the cutoff pressure: (0.5 / 100)^0.6 x 1000 is about 41.63, and half of
    // that over 1.25 is about 16.65.
    const double G = 0.5 * 1000.0 * std::pow(0.005, 0.6) / 1.25;
    straintensor e;
    for (int i = 1; i <= 3; i++)
        e.entry(i, i) = -0.1;
    m.setTrialStrain(e);
    // Reading the tangent is what moves m's modulus, to a shear entry near 90. Reading n
    // afterwards shows that the new pressure stays with m.
    EXPECT_GT(m.getTangentTensor().value(1, 2, 1, 2), 2.0 * G);
    EXPECT_NEAR(n.getTangentTensor().value(1, 2, 1, 2), G, 1e-9);
}

TEST(PressureDependentElastic3D, ModulusFollowsTheMeanPressure) {
    PressureDependentElastic3D m(1, 1000.0, 0.25, 0.0, 0.6, 100.0, 0.5);
    // Vector use only: the pressure stays at the cutoff.
    const double Ec = 1000.0 * std::pow(0.005, 0.6);
    EXPECT_NEAR(Ec, 41.6277, 1e-4);
    // 2G = Ec / 1.25 is the shear entry times two.
    EXPECT_NEAR(m.getTangent()(3, 3), 0.5 * Ec / 1.25, 1e-9);
    m.setTrialStrain(vec({0.01, 0, 0, 0, 0, 0}));
    EXPECT_NEAR(m.getTangent()(3, 3), 0.5 * Ec / 1.25, 1e-9);

    // Tensor compression of 0.1 in each direction: K = Ec / 1.5, p = 0.3 K.
    straintensor e;
    for (int i = 1; i <= 3; i++)
        e.entry(i, i) = -0.1;
    m.setTrialStrain(e);
    const VKtensor &D = m.getTangentTensor();
    // The three strains sum to 0.3 in size, and K uses the modulus before the update, Ec, because
    // the first step starts from the cutoff.
    const double p = 0.3 * Ec / 1.5;
    EXPECT_NEAR(p, 8.33, 0.01);
    const double Ec1 = 1000.0 * std::pow(p / 100.0, 0.6);
    EXPECT_NEAR(Ec1, 225.0, 0.1);
    EXPECT_NEAR(D.value(1, 2, 1, 2), 0.5 * Ec1 / 1.25, 1e-9);
    // Each further call takes one more fixed-point step: the modulus grows.
    const double G1 = D.value(1, 2, 1, 2);
    // With the modulus now near 225, the same strain gives a pressure of 0.3 x 225 / 1.5 = 45 and
    // so a stiffer tangent. Reading this tangent is therefore not free of side effects: the result
    // depends on how often it was read.
    EXPECT_GT(m.getTangentTensor().value(1, 2, 1, 2), G1);

    // A small compression stays below the cutoff.
    PressureDependentElastic3D n(1, 1000.0, 0.25, 0.0, 0.6, 100.0, 0.5);
    straintensor small;
    for (int i = 1; i <= 3; i++)
        small.entry(i, i) = -0.001;
    // The pressure would be 0.003 x 41.63 / 1.5, about 0.08, which is under the cutoff 0.5, so the
    // modulus is still the one at the cutoff.
    n.setTrialStrain(small);
    EXPECT_NEAR(n.getTangentTensor().value(1, 2, 1, 2), 0.5 * Ec / 1.25, 1e-9);
}

TEST(PressureDependentElastic3D, PrototypeCopyUsesItsOwnDefaults) {
    ElasticIsotropicMaterial prototype(1, 1000.0, 0.25, 2.5);
    Owned copy(prototype.getCopy("PressureDependentElastic3D"));
    auto *pd = dynamic_cast<PressureDependentElastic3D *>(copy.get());
    // The cast gives null if the word led to another class, and the getters below need the derived
    // type.
    ASSERT_NE(pd, nullptr);
    EXPECT_EQ(pd->getDensity(), 2.5);
    EXPECT_EQ(pd->getExponent(), 0.5);
    EXPECT_EQ(pd->getReferencePressure(), 100.0);
    EXPECT_EQ(pd->getCutoffPressure(), 0.0);
    // A zero cutoff at zero pressure gives no stiffness at all.
    EXPECT_EQ(pd->getTangent()(0, 0), 0.0);

    PressureDependentElastic3D own(1, 1000.0, 0.25, 0.0, 0.6, 100.0, 0.5);
    // Asking by word gives the default exponent 0.5 even from an object built with 0.6: the word
    // selects a new form and does not duplicate the object.
    Owned other(own.getCopy("PressureDependentElastic3D"));
    EXPECT_EQ(dynamic_cast<PressureDependentElastic3D &>(*other).getExponent(), 0.5);
}

TEST(PressureDependentElastic3D, HasNoInitialTangentButANeutralOneOfItsSize) {
    PressureDependentElastic3D m(1, 1000.0, 0.25, 0.0, 0.6, 100.0, 0.5);
    ConsoleRecorder console;
    // The refusal still returns a 6 x 6 matrix of zeros, so a caller can index it by the
    // material's order, but it carries no stiffness.
    const Matrix &D0 = m.getInitialTangent();
    EXPECT_EQ(D0.noRows(), 6);
    EXPECT_EQ(D0(0, 0), 0.0);
    EXPECT_EQ(console.text(),
              "ElasticIsotropicMaterial::getInitialTangent -- subclass responsibility\n");
}

} // namespace

namespace {

TEST(ElasticIsotropicMaterial, EveryFormsTangentIsTheDerivativeOfItsStress) {
    ElasticIsotropicMaterial prototype(1, 2000.0, 0.3, 0.0);
    for (const char *word : {"PlaneStrain", "PlaneStress", "AxiSymmetric", "PlateFiber",
                             "BeamFiber", "3D", "PressureDependentElastic3D"}) {
        std::unique_ptr<NDMaterial> form(prototype.getCopy(word));
        Vector e(form->getOrder());
        // Signs alternate, giving 0.001, -0.002, 0.003 and so on, so that both tension and
        // compression enter the check.
        for (int i = 0; i < e.Size(); i++)
            e(i) = 1e-3 * (i + 1) * (i % 2 == 0 ? 1 : -1);
        // The comparisons sit in a shared helper and fail at the same place for all forms; the
        // trace adds the word that was being tested.
        SCOPED_TRACE(word);
        expectTangentIsStressDerivative(*form, e, 1e-6, 1e-9);
    }
    // The form from the prototype has a zero cutoff and thus no stiffness under vector strains.
    // This object has a cutoff of 0.5, so its tangent is not zero, and vector strains leave its
    // modulus constant during the differences.
    PressureDependentElastic3D pd(1, 1000.0, 0.25, 0.0, 0.6, 100.0, 0.5);
    expectTangentIsStressDerivative(pd, vec({1e-3, -2e-4, 3e-4, 1e-3, 0, -5e-4}), 1e-6, 1e-9);
}

} // namespace
