/*
 * Runs the nDMaterial, updateMaterialStage and updateParameter commands and checks which materials
 * the builder then holds and what each refusal prints. Materials are looked up in the builder by
 * tag, so a null result after a failure shows that nothing was stored. Wrapper materials name
 * another material by tag, so the wrapped one has to be defined earlier in the same test. Refusals
 * are mostly compared as whole texts, blanks and newlines included.
 */
#include <gtest/gtest.h>

#include <string>

#include "interpreter/parsers/ParserTestSupport.h"
#include "material/continuum/BeamFiberMaterial.h"
#include "material/continuum/ElasticCrossAnisotropic.h"
#include "material/continuum/ElasticIsotropic3D.h"
#include "material/continuum/J2Plasticity.h"
#include "material/continuum/PlaneStressMaterial.h"
#include "material/continuum/PressureDependentElastic3D.h"

namespace {

class NDMaterialCommandTest : public ParserTest {
protected:
    // The model's dimensions are set here once, since no command in these tests depends on
    // changing them.
    NDMaterialCommandTest() { makeBuilder(2, 2); }
    // Gives null for a tag that is not stored, which the refusal tests rely on.
    NDMaterial *material(int tag) { return builder->getNDMaterial(tag); }
};

TEST_F(NDMaterialCommandTest, BuildsEveryMaterialOfItsTable) {
    // The order of the rows matters: PlaneStress 7 wraps material 1, PlateFiber 8 wraps 5 and
    // BeamFiber 9 wraps 2. Moving a wrapper above its material would make it fail. The type is
    // what the stored material reports, which can differ from the command word: J2 and
    // J2Plasticity both give "J2Plasticity".
    struct Case {
        const char *command;
        int tag;
        const char *type;
    } cases[] = {
        {"nDMaterial ElasticIsotropic3D 1 29000 0.3", 1, "ElasticIsotropic3D"},
        {"nDMaterial ElasticIsotropic 2 29000 0.3 2.5", 2, "ElasticIsotropicMaterial"},
        {"nDMaterial PressureDependentElastic3D 3 1e5 0.3 1.8", 3, "PressureDependentElastic3D"},
        {"nDMaterial ElasticCrossAnisotropic 4 100 80 0.2 0.3 30", 4, "ElasticCrossAnisotropic"},
        {"nDMaterial J2 5 1000 500 10 20 0.5 0", 5, "J2Plasticity"},
        {"nDMaterial J2Plasticity 6 1000 500 10 20 0.5 0 0.1", 6, "J2Plasticity"},
        {"nDMaterial PlaneStress 7 1", 7, "PlaneStress"},
        {"nDMaterial PlateFiberMaterial 8 5", 8, "PlateFiber"},
        {"nDMaterial BeamFiber 9 2", 9, "BeamFiber"},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(run(c.command), TCL_OK) << c.command << "\n" << messages();
        // Stops the test on a null, because the next line calls through the pointer.
        ASSERT_NE(material(c.tag), nullptr) << c.command;
        EXPECT_STREQ(material(c.tag)->getType(), c.type) << c.command;
        EXPECT_EQ(result(), "");
    }
    // The density word is optional: material 1 leaves it out and gets 0, while material 2 gives
    // 2.5.
    EXPECT_EQ(material(1)->getDensity(), 0.0);
    EXPECT_EQ(material(2)->getDensity(), 2.5);
    auto *pd = dynamic_cast<PressureDependentElastic3D *>(material(3));
    ASSERT_NE(pd, nullptr);
    // Material 3 stops after the density, so the exponent, reference pressure and cutoff pressure
    // are all defaults.
    EXPECT_EQ(pd->getExponent(), 0.6);
    EXPECT_EQ(pd->getReferencePressure(), 100.0);
    EXPECT_EQ(pd->getCutoffPressure(), 0.5);
    ASSERT_EQ(run("nDMaterial PressureDependentElastic3D 10 1e5 0.3 1.8 0.5"), TCL_OK);
    auto *pd2 = dynamic_cast<PressureDependentElastic3D *>(material(10));
    // One more word replaces the exponent 0.6 by 0.5 and leaves the reference pressure at its
    // default of 100.
    EXPECT_EQ(pd2->getExponent(), 0.5);
    EXPECT_EQ(pd2->getReferencePressure(), 100.0);
}

TEST_F(NDMaterialCommandTest, BadWordsGetTheirMessages) {
    // Each row has one bad word or a wrong count. The three PressureDependentElastic3D rows move
    // the bad word one place at a time through the optional values, and the text after the colon
    // differs with the place. The spellings belong to the expected output and have to match the
    // parser letter for letter.
    struct Case {
        const char *command;
        const char *messages;
    } cases[] = {
        {"nDMaterial PressureDependentElastic3D 2 1e5 0.3 x",
         "WARNING invalid v\nnDMaterial PressureDependentElastic3D: rho2\n"},
        {"nDMaterial PressureDependentElastic3D 2 1e5 0.3 1 x",
         "WARNING invalid v\nnDMaterial PressureDependentElastic3D: 2\n"},
        {"nDMaterial PressureDependentElastic3D 2 1e5 0.3 1 0.5 x",
         "WARNING invalid v\nnDMaterial PressureDependentElastic3D: prp 2\n"},
        {"nDMaterial ElasticIsotropic3D x 1 0.2", "WARNING invalid ElasticIsotropic3D tag\n"},
        {"nDMaterial ElasticIsotropic3D 3 1 0.2 x",
         "WARNING invalid rho\nnDMaterial ElasticIsotropic: 3\n"},
        {"nDMaterial ElasticIsotropic 3 E 0.2",
         "WARNING invalid E\nnDMaterial ElasticIsotropic: 3\n"},
        {"nDMaterial ElasticCrossAnisotropic 4 1 2 3 x 5",
         "WARNING invalid nuhh\nnDMaterial ElasticCrossAnisotropic: 4\n"},
        {"nDMaterial J2 5 1000 500 10 20 d 0",
         "WARNING invalid delta\nnDMaterial J2Plasticity: 5\n"},
        {"nDMaterial PlaneStress 6 m", "WARNING invalid matTag\nPlaneStress: 6\n"},
        {"nDMaterial PlateFiber 5 99",
         "WARNING nD material does not exist\nnD material: 99\nPlateFiber nDMaterial: 5\n"},
        {"nDMaterial Bidirectional 6 1 2 3 4",
         "nDMaterial Bidirectional is now a section model, please change to 'section "
         "Bidirectional'\n"},
        {"nDMaterial Template3Dep 7 1 2",
         "nDMaterial Templated3Dep - don't understand 1\nWARNING count not create nDMaterial: "
         "Template3Dep"},
        {"nDMaterial SkelmJ2 7 1000 500 10",
         "WARNING invalid number of arguments\nInput command: nDMaterial SkelmJ2 7 1000 500 10 \n"
         "Want: nDMaterial J2Skelm tag? K? G? sigY? Hiso?\n"
         "WARNING count not create nDMaterial: SkelmJ2"},
        {"nDMaterial NoSuchThing x 1",
         "WARNING invalid uniaxialMaterial tag\nInput command: nDMaterial NoSuchThing x 1 \n"
         "WARNING count not create nDMaterial: NoSuchThing"},
        {"nDMaterial J2", "WARNING insufficient number of ND material arguments\n"
                          "Want: nDMaterial type? tag? <specific material args>\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(messages(), c.messages) << c.command;
    }
    // Too few words are answered by repeating the command and giving its form. The form is headed
    // J2Plasticity although the command used the word J2.
    EXPECT_EQ(run("nDMaterial J2 5 1000 500"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING insufficient arguments\n"
                          "Input command: nDMaterial J2 5 1000 500 \n"
                          "Want: nDMaterial J2Plasticity tag? K? G? sig0? sigInf? delta? H? "
                          "<eta?>\n");
    // Nothing was stored by the failures; the tags stay free.
    for (int tag = 2; tag <= 7; tag++)
        EXPECT_EQ(material(tag), nullptr);
}

TEST_F(NDMaterialCommandTest, ARepeatedTagIsRefusedAndTheFirstMaterialStays) {
    ASSERT_EQ(run("nDMaterial ElasticIsotropic 1 100 0.2"), TCL_OK);
    // The words are valid, so the refusal comes from adding the material under a tag already in
    // use. Both the builder and the command report it, and the two texts are searched for
    // separately because a printout may stand between them.
    EXPECT_EQ(run("nDMaterial J2 1 1000 500 10 20 0.5 0"), TCL_ERROR);
    EXPECT_NE(messages().find("TclModelBuilder::addNDMaterial() - failed to add material: "),
              std::string::npos);
    EXPECT_NE(messages().find("WARNING could not add material to the domain\n"), std::string::npos);
    // The type tells the two apart: a replaced entry would report "J2Plasticity".
    EXPECT_STREQ(material(1)->getType(), "ElasticIsotropicMaterial");
}

TEST_F(NDMaterialCommandTest, AWrapperNeedsAThreeDimensionalForm) {
    // This material is itself accepted; the failure comes when a wrapper asks it for its
    // "ThreeDimensional" form.
    ASSERT_EQ(run("nDMaterial ElasticCrossAnisotropic 1 100 80 0.2 0.3 30"), TCL_OK);
    EXPECT_EQ(run("nDMaterial PlaneStress 2 1"), TCL_ERROR);
    // The first line comes from the material being asked and the rest from the command, so the
    // order of the two is checked as well.
    EXPECT_EQ(messages(), "ElasticCrossAnisotropic::getModel failed to get model "
                          "ThreeDimensional\n"
                          "WARNING nD material 1 has no three-dimensional form to wrap\n"
                          "PlaneStress nDMaterial: 2\n");
    EXPECT_EQ(material(2), nullptr);
}

TEST_F(NDMaterialCommandTest, MaterialUpdatesTakeOnlySoilMaterials) {
    // An elastic material exists under tag 1, so the stage update gets past the lookup and is
    // refused for the kind of material.
    ASSERT_EQ(run("nDMaterial ElasticIsotropic 1 100 0.2"), TCL_OK);
    EXPECT_EQ(run("updateMaterialStage -material 1 -stage 1"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING UpdateMaterialStage: The tagged is not a \n"
                          "PressureDependMultiYield/PressureIndependMultiYield/FluidSolidPorous "
                          "material. \n");
    EXPECT_EQ(run("updateMaterialStage -mat 1 -stage 1"), TCL_ERROR);
    EXPECT_EQ(messages(),
              "WARNING UpdateMaterialStage: Only accept parameter '-material' for now\n");
    // No material 9 exists, and the lookup is reported even though -refG is an accepted word.
    EXPECT_EQ(run("updateParameter -material 9 -refG 1.0"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING UpdateParameter: couldn't get NDmaterial tagged: 9\n");
    // Here the material is found, so the refusal is for the parameter word.
    EXPECT_EQ(run("updateParameter -material 1 -G 1.0"), TCL_ERROR);
    EXPECT_EQ(messages(),
              "WARNING UpdateParameter: Only accept parameter '-refG' or '-refB' for now\n");
    // The value after -refG is left out. Just the return code is checked, so the wording of this
    // refusal is not fixed by the test.
    EXPECT_EQ(run("updateParameter -material 1 -refG"), TCL_ERROR);
}

} // namespace
