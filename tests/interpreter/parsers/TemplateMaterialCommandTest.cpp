/*
 * Runs nDMaterial Template3Dep commands through the test interpreter, then casts the parts of the
 * stored material to their concrete classes to see which were built and with which numbers.
 * Accepted commands are checked through getters, including values the command left out. Refused
 * commands are checked by their message and by tag 1 staying empty in the builder. A second
 * fixture calls the tensor list reader directly, without a command. The comparisons of numbers are
 * exact, which works because the expected literals are the same decimals that the commands spell
 * out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "interpreter/parsers/ParserTestSupport.h"
#include "interpreter/parsers/TemplateMaterialParser.h"
#include "material/template/CamClayPotentialSurface.h"
#include "material/template/CamClayYieldSurface.h"
#include "material/template/DruckerPragerPotentialSurface.h"
#include "material/template/DruckerPragerYieldSurface.h"
#include "material/template/EPState.h"
#include "material/template/EvolutionLaw_NL_EijMD.h"
#include "material/template/NonlinearScalarEvolutionLaw.h"
#include "material/template/Template3Dep.h"

namespace {

// The builder is made in the constructor, so it is there before a test body runs a command or
// calls material(). googletest constructs a new fixture object for each test, so tags used in one
// test are free again in the next.
class TemplateMaterialCommandTest : public ParserTest {
protected:
    TemplateMaterialCommandTest() { makeBuilder(3, 3); }
    // Gives null both when the tag is unknown and when the stored material is of another class,
    // since dynamic_cast of a null pointer is null. Check the result before using it where a
    // command might have failed.
    Template3Dep *material(int tag) {
        return dynamic_cast<Template3Dep *>(builder->getNDMaterial(tag));
    }
};

TEST_F(TemplateMaterialCommandTest, StateListDefaultsAndOptions) {
    // Tcl braces keep each list together as one word, so every option here is followed by exactly
    // one value. The -DP of -YS carries no number, while that of -PS carries its alpha.
    ASSERT_EQ(run("nDMaterial Template3Dep 1 -YS {-DP} -PS {-DP 0.1} -EPS {2000 1800 0.3 1.8 -e "
                  "0.7}"),
              TCL_OK)
        << messages();
    Template3Dep *m = material(1);
    ASSERT_NE(m, nullptr);
    EXPECT_NE(dynamic_cast<DruckerPragerYieldSurface *>(m->getYS()), nullptr);
    auto *dp = dynamic_cast<DruckerPragerPotentialSurface *>(m->getPS());
    ASSERT_NE(dp, nullptr);
    EXPECT_EQ(dp->getalfa2(), 0.1);
    const EPState *s = m->getEPS();
    // The four leading numbers of -EPS are read by position: 2000 is Eo, 1800 is E_Young, 0.3 is
    // nu_Poisson and 1.8 is rho. Swapping the first two would go unnoticed if they were equal.
    EXPECT_EQ(s->getEo(), 2000.0);
    EXPECT_EQ(s->getE_Young(), 1800.0);
    EXPECT_EQ(s->getnu_Poisson(), 0.3);
    EXPECT_EQ(s->getrho(), 1.8);
    // The one option -e 0.7 sets both eo and e. The values checked after these two are not in the
    // command, so they pin the defaults.
    EXPECT_EQ(s->geteo(), 0.7);
    EXPECT_EQ(s->gete(), 0.7);
    EXPECT_EQ(s->getec(), 0.75);
    EXPECT_EQ(s->getLambda(), 0.025);
    EXPECT_EQ(s->getpo(), 100.0);
    EXPECT_EQ(s->geta(), 0.5);
    EXPECT_EQ(s->getElasticflag(), 1);
    EXPECT_EQ(s->getStress().value(2, 2), 0.0);

    // -stressP is followed by nine separate words, -PstrainP by one nested list. That list holds
    // ten numbers, and the tenth, 7, is accepted without effect. -NOS gives a count and then that
    // many scalars, while -NOD gives a count alone.
    ASSERT_EQ(run("nDMaterial Template3Dep 2 -YS {-VM} -PS {-VM} -EPS {2000 1800 0.3 1.8 -stressP "
                  "1 0 0 0 1 0 0 0 1 -NOS 2 0.1 0.2 -NOD 1 -PstrainP {1e-3 0 0 0 0 0 0 0 0 7}}"),
              TCL_OK)
        << messages();
    s = material(2)->getEPS();
    EXPECT_EQ(s->getStress().value(1, 1), 1.0);
    EXPECT_EQ(s->getStress().value(3, 3), 1.0);
    EXPECT_EQ(s->getStress().value(1, 2), 0.0);
    EXPECT_EQ(s->getNScalarVar(), 2);
    EXPECT_EQ(s->getScalarVar(1), 0.1);
    EXPECT_EQ(s->getScalarVar(2), 0.2);
    EXPECT_EQ(s->getNTensorVar(), 1);
    // -NOD 1 supplies no components, so the tensor variable it creates starts at zero.
    EXPECT_EQ(s->getTensorVar(1).value(1, 1), 0.0);
    EXPECT_EQ(s->getPlasticStrain().value(1, 1), 1e-3);
}

TEST_F(TemplateMaterialCommandTest, LawsAndSurfacesReadTheirNumbers) {
    // The leading space matters because this text is appended directly after a closing brace, and
    // Tcl rejects characters that follow a closing brace without a separator.
    const std::string state = " -EPS {1000 1000 0.3 0 -NOS 2 100 0 -NOD 3}";
    ASSERT_EQ(run("nDMaterial Template3Dep 1 -YS {-CC 1.5 2} -PS {-CC 1.5 2} -ELS1 {-NLp 0.7 0.2 "
                  "0.05}" +
                  state),
              TCL_OK)
        << messages();
    Template3Dep *m = material(1);
    // The yield surface takes the first number; the potential reads its
    // slope only from a list of two.
    EXPECT_EQ(dynamic_cast<CamClayYieldSurface *>(m->getYS())->getM(), 1.5);
    // The list {-CC 1.5 2} has three words, so the potential keeps its default of 1.2 although the
    // yield surface took 1.5. The two-word list {-CC 1.4} further down does set it.
    EXPECT_EQ(dynamic_cast<CamClayPotentialSurface *>(m->getPS())->getM(), 1.2);
    auto *law = dynamic_cast<NonlinearScalarEvolutionLaw *>(m->getELS1());
    EXPECT_EQ(law->geteo(), 0.7);
    EXPECT_EQ(law->getlambda(), 0.2);
    EXPECT_EQ(law->getkappa(), 0.05);

    ASSERT_EQ(run("nDMaterial Template3Dep 2 -YS {-CC} -PS {-CC 1.4} -ELS1 {-NLp 0.7}" + state),
              TCL_OK);
    EXPECT_EQ(dynamic_cast<CamClayPotentialSurface *>(material(2)->getPS())->getM(), 1.4);
    law = dynamic_cast<NonlinearScalarEvolutionLaw *>(material(2)->getELS1());
    // A lone number after -NLp is not used even for eo: the command says 0.7, yet eo is 0.65. The
    // law takes its three numbers together or keeps all three defaults.
    EXPECT_EQ(law->geteo(), 0.65);
    EXPECT_EQ(law->getlambda(), 0.19);
    EXPECT_EQ(law->getkappa(), 0.06);

    ASSERT_EQ(run("nDMaterial Template3Dep 3 -YS {-MD} -PS {-MD} -ELT1 {-NLEijMD -Mc 1.2}" + state),
              TCL_OK)
        << messages();
    auto *md = dynamic_cast<EvolutionLaw_NL_EijMD *>(material(3)->getELT1());
    ASSERT_NE(md, nullptr);
    EXPECT_EQ(md->getMc(), 1.2);
    // Only Mc was named in the list, so Me and ho show that the options not given keep their
    // defaults.
    EXPECT_EQ(md->getMe(), 1.14);
    EXPECT_EQ(md->getho(), 1200.0);

    // A repeated option replaces the part given first.
    ASSERT_EQ(
        run("nDMaterial Template3Dep 4 -YS {-VM} -YS {-DP} -PS {-dp 0.3} -ps {-DP 0.2}" + state),
        TCL_OK);
    EXPECT_NE(dynamic_cast<DruckerPragerYieldSurface *>(material(4)->getYS()), nullptr);
    // The potential given first, with 0.3, is gone and 0.2 remains. The spellings -dp and -ps also
    // show that lower case is accepted for these words.
    EXPECT_EQ(dynamic_cast<DruckerPragerPotentialSurface *>(material(4)->getPS())->getalfa2(), 0.2);
}

// A failed command leaves the builder as it was.
TEST_F(TemplateMaterialCommandTest, RefusalsMakeNothing) {
    // All rows name tag 1, which works only while each command fails: a material made by one row
    // would also break the tag check of the rows after it.
    struct Case {
        const char *command;
        // A part of the expected output. Where a surface reader refuses a number, two messages
        // follow each other: first the bad word, as in "invalid alpha a", then the surface that
        // could not be made, with the words of its list.
        const char *message;
    } cases[] = {
        {"nDMaterial Template3Dep 1 -YS {-DP}",
         "invalid number of args used to create a Template3Dep material\n"},
        {"nDMaterial Template3Dep 1 -YS {-XX} -PS {-DP} -EPS {1 1 0.3 0 -NOS 2 0 1}",
         "nDMaterial Templated3Dep - could not create a YS from-XX\n"},
        {"nDMaterial Template3Dep 1 -YS {-DP} -PS {-DP a} -EPS {1 1 0.3 0 -NOS 2 0 1}",
         "nDMaterial Templated3Dep - invalid alpha a\nnDMaterial Templated3Dep - could not create "
         "a PS from-DP a\n"},
        {"nDMaterial Template3Dep 1 -YS {-DP} -PS {-DP} -EPS {1 x 0.3 0 -e 1}",
         "nDMaterial Templated3Dep -EPS - invalid Ed x\n"},
        {"nDMaterial Template3Dep 1 -YS {-DP} -PS {-DP} -EPS {1 1 0.3 0 -NOS 2 0.1}",
         "nDMaterial Templated3Dep -EPS - invalid scalar: (missing)\n"},
        {"nDMaterial Template3Dep 1 -YS {-DP} -PS {-DP} -EPS {1 1 0.3 0 -NOD z}",
         "nDMaterial Templated3Dep -EPS - invalid NOD: z\n"},
        {"nDMaterial Template3Dep 1 -YS {-DP} -PS {-DP} -EPS {1 1 0.3 0 -p_ref}",
         "nDMaterial Templated3Dep -EPS - invalid p_ref \n"},
        {"nDMaterial Template3Dep 1 -YS {-DP} -PS {-DP} -EPS {1 1 0.3 0 -what 1}",
         "nDMaterial Templated3Dep -EPS - don't understand -what\n"},
        {"nDMaterial Template3Dep 1 -YS {-DP} -PS {-DP} -EPS {1 1 0.3 0 -e 1} -ELS1 {-Leq q}",
         "nDMaterial Templated3Dep - invalid alpha q\n"},
        {"nDMaterial Template3Dep 1 -YS {-DP} -PS {-DP} -EPS {1 1 0.3 0 -e 1} -ELS1",
         "nDMaterial Templated3Dep - missing the value of -ELS1\n"},
        {"nDMaterial Template3Dep 1 -YS {-DP} -PS {-DP} -EPS {1 1 0.3 0 -e 1} -ELT1 {-MD -Mc}",
         "nDMaterial Templated3Dep -EPS - invalid Mc \n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        // Searches for the text instead of comparing the whole output, so other lines around the
        // expected message do not fail the test.
        EXPECT_NE(messages().find(c.message), std::string::npos) << c.command << "\n" << messages();
        EXPECT_EQ(builder->getNDMaterial(1), nullptr) << c.command;
    }
}

// The reader converts words through Tcl, whose number types exist only once an
// interpreter has been made; the fixture makes one.
class TemplateTensorList : public ParserTest {};

TEST_F(TemplateTensorList, NineNumbersRowByRow) {
    straintensor e;
    // Ten numbers are accepted and the first nine fill the tensor by rows, so the fourth lands in
    // (2, 1) and the ninth in (3, 3).
    EXPECT_EQ(TclModelBuilder_parseTensorList(nullptr, nullptr, "1 2 3 4 5 6 7 8 9 10", e), 0);
    EXPECT_EQ(e.value(2, 1), 4.0);
    EXPECT_EQ(e.value(3, 3), 9.0);
    // The tenth word is still converted although its value is not stored, so a word that is no
    // number there makes the call fail.
    EXPECT_EQ(TclModelBuilder_parseTensorList(nullptr, nullptr, "1 2 3 4 5 6 7 8 9 ten", e), -1);
    EXPECT_NE(messages().find("nDMaterial Templated3Dep -ESP straintensor - invalid value: ten\n"),
              std::string::npos);
    // Too few numbers and a list that Tcl cannot split, here for its unclosed brace, both give -1.
    EXPECT_EQ(TclModelBuilder_parseTensorList(nullptr, nullptr, "1 2 3", e), -1);
    EXPECT_EQ(TclModelBuilder_parseTensorList(nullptr, nullptr, "{1 2", e), -1);
    // The refused calls left the tensor as the first call filled it.
    EXPECT_EQ(e.value(3, 3), 9.0);
}

} // namespace
