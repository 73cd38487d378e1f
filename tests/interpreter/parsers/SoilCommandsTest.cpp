// The soil commands: the soil rows of nDMaterial, the liquefiable springs
// of uniaxialMaterial, the u-p quad, pattern PBowlLoading, and the stage and
// modulus commands that reach every staged material.

#include <gtest/gtest.h>

#include <string>

#include "core/Matrix.h"
#include "domain/Node.h"
#include "element/continuum/FourNodeQuadUP.h"
#include "interpreter/parsers/ParserTestSupport.h"
#include "material/continuum/FluidSolidPorousMaterial.h"
#include "material/continuum/PressureDependMultiYield.h"
#include "material/continuum/PressureIndependMultiYield.h"
#include "material/uniaxial/PyLiq1.h"
#include "material/uniaxial/TzLiq1.h"

namespace {

// Runs the soil commands as Tcl strings in a plane model and checks the materials, elements and
// messages that come out. The clay and sand strings build the two soils that several tests start
// from, and a FluidSolidPorous material refers to a soil by tag, so the soil has to be built
// first. Materials are fetched through the builder and cast to their class to read what the
// command stored. The load stage of the liquefiable springs belongs to their classes and not to
// one object, so it outlives a test and has to be put back.
class SoilCommandsTest : public ParserTest {
protected:
    // Two degrees of freedom per node suit the plain soils; the test of the u-p quad replaces this
    // builder with one of three.
    SoilCommandsTest() { makeBuilder(2, 2); }
    NDMaterial *material(int tag) { return builder->getNDMaterial(tag); }
    // Null both when the tag is unknown and when the material is of another class, so a non-null
    // result proves the two at once.
    template <class T> T *soil(int tag) { return dynamic_cast<T *>(material(tag)); }
};

// Tag 1, plane, density 1.8, shear modulus 1e4, bulk modulus 3e4 and cohesion 20. The words for
// friction and the number of surfaces are left off, so what the material shows for these are the
// defaults.
const char *const clay = "nDMaterial PressureIndependMultiYield 1 2 1.8 1e4 3e4 20 0.1";
// Tag 2, plane, density 2.0 and a friction angle of 31.4 degrees, from which the expected residual
// pressure is worked out. The list stops before the number of surfaces, so the optional values
// keep their defaults.
const char *const sand = "nDMaterial PressureDependMultiYield 2 2 2.0 9e4 2.2e5 31.4 0.1 80 0.5 "
                         "26.5 0.067 0.23 0.06 27 5 1";

TEST_F(SoilCommandsTest, SoilRowsBuildTheirMaterialsWithTheDefaults) {
    ASSERT_EQ(run(clay), TCL_OK) << messages();
    auto *pimy = soil<PressureIndependMultiYield>(1);
    ASSERT_NE(pimy, nullptr);
    // The command names no number of surfaces, so 20 is the default.
    EXPECT_EQ(pimy->getNumberOfSurfaces(), 20);
    EXPECT_STREQ(pimy->getType(), "PlaneStrain");
    EXPECT_EQ(pimy->getDensity(), 1.8);
    // Without friction the outermost surface is 3 c / sqrt(2).
    EXPECT_NEAR(pimy->getCommittedSurface(20).size(), 3 * 20 / std::sqrt(2.0), 1e-12);

    ASSERT_EQ(run(sand), TCL_OK) << messages();
    auto *pdmy = soil<PressureDependMultiYield>(2);
    ASSERT_NE(pdmy, nullptr);
    EXPECT_EQ(pdmy->getNumberOfSurfaces(), 20);
    // The default cohesion 0.3 gives the residual pressure 2 c / M.
    const double s = std::sin(31.4 * 3.14159265358979 / 180), M = 6 * s / (3 - s);
    EXPECT_NEAR(pdmy->getResidualPress(), 2 * 0.3 / M, 1e-12);

    // A user backbone of three points after numberOfYieldSurf -3, then the
    // trailing parameters.
    ASSERT_EQ(run("nDMaterial PressureIndependMultiYield 3 2 1.8 1e4 3e4 20 0.1 0 100 0 -3 "
                  "1e-4 0.9 1e-3 0.5 1e-2 0.1"),
              TCL_OK)
        << messages();
    EXPECT_EQ(soil<PressureIndependMultiYield>(3)->getNumberOfSurfaces(), 3);
    EXPECT_NE(messages().find("NDMaterial 3: Friction angle = 0, Cohesion = "), std::string::npos);
    ASSERT_EQ(run("nDMaterial PressureDependMultiYield 4 3 2.0 9e4 2.2e5 31.4 0.1 80 0.5 26.5 "
                  "0.067 0.23 0.06 27 5 1 10 0.7 0.9 0.02 0.7 101 0.0"),
              TCL_OK)
        << messages();
    EXPECT_EQ(soil<PressureDependMultiYield>(4)->getNumberOfSurfaces(), 10);
    EXPECT_STREQ(material(4)->getType(), "ThreeDimensional");
    // The last word sets the cohesion to 0, for which 2 c / M would be 0. The material holds 0.01
    // instead, so the residual pressure does not vanish.
    EXPECT_NEAR(soil<PressureDependMultiYield>(4)->getResidualPress(), 0.01, 1e-15);

    // So many surfaces asked for that no int holds them: the most there are.
    ASSERT_EQ(run("nDMaterial PressureIndependMultiYield 7 2 1.8 1e4 3e4 20 0.1 0 100 0 1e12"),
              TCL_OK)
        << messages();
    // The request for 1e12 surfaces succeeds with 40 and a note, while a dimension of 1e12 is
    // refused in the next test.
    EXPECT_EQ(soil<PressureIndependMultiYield>(7)->getNumberOfSurfaces(), 40);
    EXPECT_NE(messages().find("numberOfSurfaces > 40\nWill use 40 yield surfaces.\n"),
              std::string::npos);

    // Wraps the clay with tag 1, which must exist by now. The command after it wraps the sand and
    // adds the optional last value.
    ASSERT_EQ(run("nDMaterial FluidSolidPorous 5 2 1 2.2e6"), TCL_OK) << messages();
    EXPECT_NE(soil<FluidSolidPorousMaterial>(5), nullptr);
    ASSERT_EQ(run("nDMaterial FluidSolidPorous 6 2 2 2.2e6 14.7"), TCL_OK) << messages();
}

TEST_F(SoilCommandsTest, SoilRowsRefuseWhatTheyCannotUse) {
    // Needed by the FluidSolidPorous cases below that name soil 1: without it they would stop at
    // the missing soil and not reach the bulk modulus or the dimension.
    ASSERT_EQ(run(clay), TCL_OK);
    struct Case {
        const char *command;
        const char *messages;
    } cases[] = {
        {"nDMaterial PressureIndependMultiYield 3 2 1.8 x 3e4 20 0.1",
         "WARNING invalid refShearModul\nnDMaterial PressureIndependMultiYield: 3\n"},
        // A backbone short of its values says so, not that the command is.
        {"nDMaterial PressureIndependMultiYield 3 2 1.8 1e4 3e4 20 0.1 0 100 0 -2 1e-4 0.9",
         "WARNING nDMaterial PressureIndependMultiYield 3: numberOfYieldSurf -2 asks for 2 "
         "user yield surfaces, 4 values after it, and 2 follow\n"},
        {"nDMaterial PressureDependMultiYield 3 2 2.0 9e4 2.2e5 31 0.1 80 0.5 26.5 0.067 0.23 "
         "0.06 27 5 1 -3 1e-4 0.9 1e-3 0.5 1e-2",
         "WARNING nDMaterial PressureDependMultiYield 3: numberOfYieldSurf -3 asks for 3 "
         "user yield surfaces, 6 values after it, and 5 follow\n"},
        {"nDMaterial PressureIndependMultiYield x 2 1.8 1e4 3e4 20 0.1",
         "WARNING invalid PressureIndependMultiYield tag\n"},
        {"nDMaterial PressureIndependMultiYield 3 4 1.8 1e4 3e4 20 0.1",
         "FATAL:PressureIndependMultiYield:: dimension error\nDimension has to be 2 or 3, you "
         "give nd= 4\n"},
        // A dimension beyond an int is still a dimension error.
        {"nDMaterial PressureIndependMultiYield 3 1e12 1.8 1e4 3e4 20 0.1",
         "FATAL:PressureIndependMultiYield:: dimension error\nDimension has to be 2 or 3, you "
         "give nd= 2147483647\n"},
        {"nDMaterial PressureIndependMultiYield 3 2 1.8 1e4 3e4 0 0.1",
         "FATAL:PressureIndependMultiYield::PressureIndependMultiYield: frictionAngle && "
         "cohesion <= 0.\n"},
        {"nDMaterial PressureDependMultiYield 3 2 2.0 9e4 2.2e5 90 0.1 80 0.5 26.5 0.067 0.23 "
         "0.06 27 5 1",
         "FATAL:PressureDependMultiYield:: frictionAngle >= 90\n"},
        {"nDMaterial PressureDependMultiYield 3 2 2.0 9e4 2.2e5 31 0.1 80 0.5 26.5 0.067 0.23 "
         "0.06 27 5 1 20 y",
         "WARNING invalid e (=0.6)\nnDMaterial PressureDependMultiYield: 3\n"},
        {"nDMaterial FluidSolidPorous 3 2 99 2.2e6",
         "WARNING FluidSolidPorous: couldn't get soil material tagged: 99\n"},
        {"nDMaterial FluidSolidPorous 3 2 1 k",
         "WARNING invalid combinedBulkModul\nnDMaterial FluidSolidPorous: 3\n"},
        {"nDMaterial FluidSolidPorous 3 3 1 2.2e6",
         "FATAL:FluidSolidPorousMaterial:: the soil material 1 has no form of dimension 3\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(messages(), c.messages) << c.command;
        // The commands with a readable tag all use 3, so one material built in spite of its
        // message would be caught here and would disturb the cases after it.
        EXPECT_EQ(material(3), nullptr) << c.command;
    }
    EXPECT_EQ(run("nDMaterial PressureDependMultiYield 3 2 2.0"), TCL_ERROR);
    // The usage text is checked by pieces and not as a whole, and the last check makes sure that
    // it does not offer a word Hv.
    EXPECT_NE(messages().find("Want: nDMaterial PressureDependMultiYield tag? nd? \nrho? "
                              "refShearModul? refBulkModul? \n"),
              std::string::npos);
    EXPECT_NE(messages().find("cohesi (=.5)? \n"), std::string::npos);
    EXPECT_EQ(messages().find("Hv"), std::string::npos);
}

// Commands find a material by tag among the continuum and the uniaxial ones. A refusal must leave
// the stage as it was, so the stages are read again after the failures.
TEST_F(SoilCommandsTest, StageAndModulusReachEveryStagedMaterial) {
    ASSERT_EQ(run(clay), TCL_OK);
    ASSERT_EQ(run(sand), TCL_OK);
    // Refers to soil 1, so the clay has to be there first. The elastic materials 6 and 9, one
    // continuum and one uniaxial, have no stages and serve for the refusals.
    ASSERT_EQ(run("nDMaterial FluidSolidPorous 5 2 1 2.2e6"), TCL_OK);
    ASSERT_EQ(run("nDMaterial ElasticIsotropic3D 6 1000 0.3"), TCL_OK);
    ASSERT_EQ(run("uniaxialMaterial PyLiq1 7 1 10 0.01 0.3 0 1 1 2"), TCL_OK) << messages();
    ASSERT_EQ(run("uniaxialMaterial TzLiq1 8 1 10 0.1 0 5 6"), TCL_OK) << messages();
    ASSERT_EQ(run("uniaxialMaterial Elastic 9 100"), TCL_OK);

    ASSERT_EQ(run("updateMaterialStage -material 1 -stage 1"), TCL_OK) << messages();
    EXPECT_EQ(soil<PressureIndependMultiYield>(1)->getStage(), 1);
    ASSERT_EQ(run("updateMaterialStage -material 5 -stage 1"), TCL_OK);
    EXPECT_EQ(soil<FluidSolidPorousMaterial>(5)->getStage(), 1);
    ASSERT_EQ(run("updateMaterialStage -material 7 -stage 1"), TCL_OK) << messages();
    // The stage is read from the class and not from material 7, since all springs of the class
    // share it.
    EXPECT_EQ(PyLiq1::getLoadStage(), 1);
    ASSERT_EQ(run("updateMaterialStage -material 8 -stage 1"), TCL_OK);
    EXPECT_EQ(TzLiq1::getLoadStage(), 1);

    // A spring takes 0 or 1 only.
    EXPECT_EQ(run("updateMaterialStage -material 7 -stage 2"), TCL_ERROR);
    // Two messages come from one failure: the spring gives its own reason, then the command names
    // the tag.
    EXPECT_EQ(messages(), "WARNING updateMaterialStage for PyLiq1 material must be 0 or 1\n"
                          "WARNING UpdateMaterialStage: material tagged 7 could not take the "
                          "update\n");
    EXPECT_EQ(PyLiq1::getLoadStage(), 1);
    // The shared stage would otherwise stay at 1 for tests that run later in the same process.
    ASSERT_EQ(run("updateMaterialStage -material 7 -stage 0"), TCL_OK);
    ASSERT_EQ(run("updateMaterialStage -material 8 -stage 0"), TCL_OK);

    // A stage of 10 would be read as a modulus.
    EXPECT_EQ(run("updateMaterialStage -material 2 -stage 10"), TCL_ERROR);
    EXPECT_EQ(messages(),
              "WARNING UpdateMaterialStage: material tagged 2 could not take the update\n");
    // The sand was not staged before, so 0 shows that the refused value was neither stored as a
    // stage nor taken in part.
    EXPECT_EQ(soil<PressureDependMultiYield>(2)->getStage(), 0);

    // Materials without stages, continuum ("ThreeDimensional" among them)
    // or uniaxial, are refused.
    for (const char *command :
         {"updateMaterialStage -material 6 -stage 1", "updateMaterialStage -material 9 -stage 1",
          "updateParameter -material 6 -refG 100"}) {
        EXPECT_EQ(run(command), TCL_ERROR) << command;
        // The text before the colon differs between the two commands, so the search starts at the
        // part they have in common.
        EXPECT_NE(messages().find(": The tagged is not a \n"
                                  "PressureDependMultiYield/PressureIndependMultiYield/"
                                  "FluidSolidPorous material. \n"),
                  std::string::npos)
            << command;
    }
    // Tag 12 belongs to neither kind of material. The message speaks of a continuum material even
    // though the uniaxial ones can be staged as well.
    EXPECT_EQ(run("updateMaterialStage -material 12 -stage 1"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING UpdateMaterialStage: couldn't get NDmaterial tagged: 12\n");

    // -refG and -refB reach the sets of the soils.
    ASSERT_EQ(run("updateParameter -material 2 -refG 6.0e4"), TCL_OK) << messages();
    // The third diagonal term of the plane tangent is the shear one, so it has to equal the new
    // modulus, 6e4 in place of the 9e4 from the sand string.
    EXPECT_DOUBLE_EQ(material(2)->getTangent()(2, 2), 6.0e4);
    ASSERT_EQ(run("updateParameter -material 1 -refG 2e4"), TCL_OK);
    EXPECT_DOUBLE_EQ(soil<PressureIndependMultiYield>(1)->getShearModulus(), 2e4);
    // The fluid part has a bulk modulus, so -refB is taken here while -refG is refused just below.
    ASSERT_EQ(run("updateParameter -material 5 -refB 1e6"), TCL_OK);
    // The fluid has no shear modulus; a modulus must be positive.
    EXPECT_EQ(run("updateParameter -material 5 -refG 1e6"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING UpdateParameter: material tagged 5 could not take the update\n");
    EXPECT_EQ(run("updateParameter -material 2 -refG 0"), TCL_ERROR);
    // Springs take no modulus: a spring tag is no continuum material.
    EXPECT_EQ(run("updateParameter -material 7 -refG 10"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING UpdateParameter: couldn't get NDmaterial tagged: 7\n");
    EXPECT_EQ(run("updateMaterialStage -material 1 -stage"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING insufficient number of UpdateMaterialStage arguments\n"
                          "Want: UpdateMaterialStage material matTag? stage value?\n");
    // The option words are checked in order, the lookup between them.
    struct Case {
        const char *command;
        const char *messages;
    } cases[] = {
        {"updateMaterialStage -mat 12 -stage 1",
         "WARNING UpdateMaterialStage: Only accept parameter '-material' for now\n"},
        {"updateMaterialStage -material 12 -sta 1",
         "WARNING UpdateMaterialStage: couldn't get NDmaterial tagged: 12\n"},
        {"updateMaterialStage -material 1 -sta 1",
         "WARNING UpdateMaterialStage: Only accept parameter '-stage' for now\n"},
        {"updateMaterialStage -material x -stage 1", "WARNING MYSstage: invalid material tag\n"},
        {"updateMaterialStage -material 1 -stage one",
         "WARNING UpdateMaterialStage: invalid parameter value\n"},
        {"updateParameter -material 1 -refX 1.0",
         "WARNING UpdateParameter: Only accept parameter '-refG' or '-refB' for now\n"},
        {"updateParameter -material 1 -refG big",
         "WARNING UpdateParameter: invalid parameter value\n"},
        {"updateParameter -material 2 -refG", "WARNING insufficient number of updateParameter "
                                              "arguments\nWant: updateParameter -material "
                                              "matNum? -param? newValue?\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(messages(), c.messages) << c.command;
    }
    // The clay was put at stage 1 near the start of the test, and none of the refused commands has
    // changed that.
    EXPECT_EQ(soil<PressureIndependMultiYield>(1)->getStage(), 1);
}

TEST_F(SoilCommandsTest, LiquefiableSpringWords) {
    // The test makes no element 3 or 4, yet the spring is built: naming the solid elements is
    // enough at this point.
    ASSERT_EQ(run("uniaxialMaterial PyLiq1 7 1 10 0.01 0.3 0.5 1 3 4"), TCL_OK) << messages();
    EXPECT_NE(dynamic_cast<PyLiq1 *>(builder->getUniaxialMaterial(7)), nullptr);
    struct Case {
        const char *command;
        // The message has to begin with this text; what may follow it is not compared.
        const char *start;
    } cases[] = {
        {"uniaxialMaterial PyLiq1 8 1 10 0.01 0.3 0.5 1 x 4",
         "WARNING invalid solidElem\nuniaxialMaterial PyLiq1: 8\n"},
        {"uniaxialMaterial PyLiq1 8 1 10 0.01 0.3 0.5 p 3 4",
         "WARNING invalid pRes\nuniaxialMaterial PyLiq1: 8\n"},
        {"uniaxialMaterial PyLiq1 8 1 10 0.01 0.3 0.5 1 3",
         "WARNING insufficient arguments\nInput command: uniaxialMaterial PyLiq1 8 1 10 0.01 0.3 "
         "0.5 1 3 \nWant: uniaxialMaterial PyLiq1 tag? soilType? pult? y50? drag? dashpot? pRes? "
         "solidElem1? solidElem2?\n"},
        {"uniaxialMaterial PyLiq1 8 3 10 0.01 0.3 0.5 1 3 4",
         "WARNING -- only accepts soilType of 1 or 2\n"},
        {"uniaxialMaterial TzLiq1 8 1 10 0.1 0 5",
         "WARNING insufficient arguments\nInput command: uniaxialMaterial TzLiq1 8 1 10 0.1 0 5 "
         "\nWant: uniaxialMaterial TzLiq1 tag? tzType? tult? z50? dashpot? solidElem1? "
         "solidElem2?\n"},
        {"uniaxialMaterial TzLiq1 8 1 10 0.1 0 5 y",
         "WARNING invalid solidElem\nuniaxialMaterial TzLiq1: 8\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(messages().find(c.start), 0u) << c.command << "\n" << messages();
        // Tag 8 is used by all the refused commands, so a spring that got through would show here.
        EXPECT_EQ(builder->getUniaxialMaterial(8), nullptr);
    }
}

TEST_F(SoilCommandsTest, QuadUPReadsItsOptionalWordsAndRefusesBadFluids) {
    // The u-p element has three unknowns at a node, two displacements and a pressure, so the
    // builder and the nodes below are both made with 3.
    makeBuilder(2, 3);
    // A unit square, numbered counterclockwise. Its area of 1 and the thickness of 1.0 keep the
    // expected forces down to density times gravity shared by four nodes.
    const double xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int a = 0; a < 4; a++)
        ASSERT_TRUE(domain.addNode(new Node(a + 1, 3, xy[a][0], xy[a][1])));
    ASSERT_EQ(run("nDMaterial ElasticIsotropic 5 1000 0.3 2.0"), TCL_OK);
    ASSERT_EQ(run("element quadUP 1 1 2 3 4 1.0 PlaneStrain 5 2.2e6 1.0 1e-4 1e-4 0.0 -9.81"),
              TCL_OK)
        << messages();
    auto *e = dynamic_cast<FourNodeQuadUP *>(domain.getElement(1));
    ASSERT_NE(e, nullptr);
    // The element state is brought up to date before its forces are read.
    ASSERT_EQ(e->update(), 0);
    // b2 -9.81 with the solid density 2: 2 x 9.81 / 4 in every y row, and
    // no surface pressure.
    EXPECT_NEAR(e->getResistingForce()(1), 2.0 * 9.81 / 4, 1e-12);
    // The x row is 0 because b1 is given as 0.0.
    EXPECT_NEAR(e->getResistingForce()(0), 0.0, 1e-12);
    struct Case {
        const char *command;
        const char *messages;
    } cases[] = {
        {"element quadUP 2 1 2 3 4 1.0 PlaneStrain 5 0 1.0 1e-4 1e-4",
         "WARNING invalid fluid bulk modulus\nFourNodeQuadUP element: 2\n"},
        {"element quadUP 2 1 2 3 4 1.0 PlaneStrain 5 2.2e6 1.0 -1e-4 1e-4",
         "WARNING invalid lateral permeability\nFourNodeQuadUP element: 2\n"},
        {"element quadUP 2 1 2 3 4 1.0 PlaneStrain 5 2.2e6 r 1e-4 1e-4",
         "WARNING invalid fluid mass density\nFourNodeQuadUP element: 2\n"},
        {"element quadUP 2 1 2 3 4 1.0 PlaneStrain 5 2.2e6 1.0 1e-4 1e-4 0 0 p",
         "WARNING invalid pressure\nFourNodeQuadUP element: 2\n"},
        {"element quadUP 2 1 2 3 4 1.0 PlaneStrain 7 2.2e6 1.0 1e-4 1e-4",
         "WARNING material not found\nMaterial: 7\nFourNodeQuadUP element: 2\n"},
        {"element quadUP 2 1 2 3 4 1.0 ThreeDimensional 5 2.2e6 1.0 1e-4 1e-4",
         "FourNodeQuadUP::FourNodeQuadUP -- failed to get a copy of material model\n"
         "WARNING could not create element\nFourNodeQuadUP element: 2\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(messages(), c.messages) << c.command;
        // The refused element must not stay in the domain, and all the cases share tag 2.
        EXPECT_EQ(domain.getElement(2), nullptr);
    }
    // One permeability short of the required words, so the usage is printed and no value is
    // blamed.
    EXPECT_EQ(run("element quadUP 2 1 2 3 4 1.0 PlaneStrain 5 2.2e6 1.0 1e-4"), TCL_ERROR);
    EXPECT_NE(messages().find("Want: element FourNodeQuadUP eleTag? iNode? jNode? kNode? lNode? "
                              "thk? type? matTag? bulk? rho? perm_x? perm_y? <b1? b2? pressure? "
                              "dM? dK?>\n"),
              std::string::npos);
}

// Option words are matched with their case, so -Disp is unknown while -disp is read. A missing
// file is noticed when the pattern is constructed, which is why that message names the constructor
// and not the option.
TEST_F(SoilCommandsTest, PlasticBowlPatternRefusesBadOptionsAndFiles) {
    struct Case {
        const char *command;
        const char *start;
    } cases[] = {
        {"pattern PBowlLoading 1 -dt x -factor 1",
         "WARNING problem reading ground motion time interval - pattern PBowlLoading: 1\n"},
        {"pattern PBowlLoading 1 -zp x -factor 1",
         "WARNING problem reading ground motion Right y  - pattern PBowlLoading: 1\n"},
        {"pattern PBowlLoading 1 -Disp d.txt -factor 1",
         "WARNING unknown option -Disp - pattern PBowlLoading 1\n"},
        {"pattern PBowlLoading 1 -disp no-such-file.txt -factor 1",
         "WARNING - PBowlLoading::PBowlLoading() - could not open file no-such-file.txt (No such "
         "file or directory)\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        // Position 0 means that the message begins with the expected text, so a second line
        // written by the caller does not matter.
        EXPECT_EQ(messages().find(c.start), 0u) << c.command << "\n" << messages();
    }
}

} // namespace
