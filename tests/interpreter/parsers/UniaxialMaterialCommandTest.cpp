/*
 * Feeds uniaxialMaterial commands to the test interpreter and checks what the builder holds and
 * what was written to the message stream. Most tests are tables of commands walked by a loop, with
 * accepted commands checked by class tag and printed text, and refused ones by their complete
 * output. Rows of a table share one builder, so a row may use a material made earlier as its
 * component, and refused rows can reuse a tag because they store nothing. The expected messages
 * are compared to the character, so spelling, spaces and line ends in the command's output are
 * fixed here.
 */
#include <gtest/gtest.h>

#include <string>

#include "ParserTestSupport.h"
#include "core/RecordingStream.h"
#include "material/uniaxial/UniaxialMaterial.h"

namespace {

// The builder is made in the constructor and belongs to one test, because googletest constructs a
// new fixture object for each. Tags are therefore free at the start of a test, and any component
// material has to be made inside it.
class UniaxialMaterialCommandTest : public ParserTest {
protected:
    UniaxialMaterialCommandTest() { makeBuilder(1, 1); }

    // Returns what the material's Print writes, so that tests can look at parameters without a
    // getter for each. A missing tag gives "(none)" instead of a null dereference, which also
    // shows up clearly in a failure message.
    std::string printed(int tag) {
        UniaxialMaterial *material = builder->getUniaxialMaterial(tag);
        if (material == nullptr)
            return "(none)";
        // Collects the output in a string, where it can be searched, and keeps it apart from the
        // messages of the command.
        RecordingStream s;
        material->Print(s, 0);
        return s.text;
    }

    // Builds the line with which the parsers repeat a refused command. The space before the line
    // end is part of their output and has to stay for the exact comparisons to hold.
    std::string echo(const std::string &command) { return "Input command: " + command + " \n"; }
};

// Makes filler arguments for rows where only the number of words matters. Each value brings its
// own leading space, so the result can be appended to a command as it is: numbers(2, 0.5) gives "
// 0.500000 0.500000", with the six decimals of std::to_string. A count of zero gives an empty
// string.
std::string numbers(int count, double value = 1.0) {
    std::string text;
    for (int i = 0; i < count; i++)
        text += " " + std::to_string(value);
    return text;
}

// A symmetric quadrilinear backbone and its 22 unloading and damage values.
const std::string backbone = " 100 0.001 125 0.003 140 0.006 50 0.01";
// Six ratios, three for each side, then fifteen zeros for the gammaK, gammaD and gammaF groups
// with their limits, and last gammaE as 10. Changing the number of words here would change which
// form of the command is recognised.
const std::string pinchingRatios = " 0.25 0.25 0.0 0.25 0.25 0.0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 10";
// The symmetric form drops the three ratios of the negative side, leaving 19 values. With the
// eight backbone numbers that makes 27 words after the tag, against 16 + 22 = 38 for the full
// Pinching4 form, and this count tells the two forms apart.
const std::string symmetricRatios = " 0.25 0.25 0.0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 10";

// Every type word builds its class, with the defaults of its row.
TEST_F(UniaxialMaterialCommandTest, EveryTypeWordBuildsItsMaterial) {
    // Material 100 has to exist before the table starts, because the Parallel and Series rows
    // combine it with material 1. Material 1 itself comes from the first row, so that row must
    // stay ahead of the rows that wrap it.
    ASSERT_EQ(run("uniaxialMaterial Elastic 100 29000"), TCL_OK);
    // One accepted command and what it should leave behind. The tag is written a second time,
    // outside the command text, so that the loop can look the material up without parsing the
    // command.
    struct Case {
        std::string command;
        int tag;
        // The number getClassTag() returns. It is the same for all forms of a type word, so the
        // rows with and without optional words share it, and only the printed part can tell them
        // apart.
        int classTag;
        const char *printedPart; // empty when the class prints nothing telling
    };
    // Several rows fix how optional words are read. Steel01 without hardening values prints 55 for
    // a2 and a4. MinMax skips the unknown word junk, and of two -min options the last wins, giving
    // -0.2. Hysteretic takes 12 numbers for two points per side or 16 for three, and a thirteenth
    // is beta. With two points, the printed mom3p is the second moment, 12.
    const Case cases[] = {
        {"uniaxialMaterial Elastic 1 29000", 1, 1, "  E: 29000 eta: 0\n"},
        {"uniaxialMaterial Elastic 2 29000 0.5", 2, 1, "  E: 29000 eta: 0.5\n"},
        {"uniaxialMaterial ENT 3 500", 3, 14, "  E: 500\n"},
        // A single sixth word is ignored: the symmetric form.
        {"uniaxialMaterial ElasticPP 4 29000 0.002 -0.001", 4, 2, "  E: 29000\n"},
        {"uniaxialMaterial ElasticPP 5 29000 0.002 -0.001 0.0", 5, 2, "  E: 29000\n"},
        {"uniaxialMaterial ElasticPPGap 6 1000 10 0.01", 6, 8, "  initial gap: 0.01\n"},
        {"uniaxialMaterial ElasticPPGap 7 1000 10 0.01 damage", 7, 8, "damage accumulation"},
        {"uniaxialMaterial Hardening 8 1000 10 0 100", 8, 6, "  eta: 0\n"},
        {"uniaxialMaterial Hardening 9 1000 10 0 100 0.5", 9, 6, "  eta: 0.5\n"},
        {"uniaxialMaterial BoucWen 10 0 10 1 0.5 0.5 1 0 0 0", 10, 17, "  ko: 10\n"},
        {"uniaxialMaterial BoucWen 11 0 10 1 0.5 0.5 1 0 0 0 1e-6 30", 11, 17, "  ko: 10\n"},
        {"uniaxialMaterial Parallel 12 1 100", 12, 3, "Parallel tag: 12\n"},
        {"uniaxialMaterial Series 13 1 100", 13, 12, "SeriesMaterial, tag: 13\n"},
        {"uniaxialMaterial Steel01 14 60 29000 0.02", 14, 5, "  a2: 55   a3: 0   a4: 55 "},
        {"uniaxialMaterial Steel01 15 60 29000 0.02 0.1 2 0.1 3", 15, 5, "  a2: 2 "},
        {"uniaxialMaterial Concrete01 16 -5 -0.002 -1 -0.006", 16, 4, "  epsc0: -0.002\n"},
        {"uniaxialMaterial Hysteretic 17 10 0.001 12 0.01 -10 -0.001 -12 -0.01 1 1 0 0", 17, 7,
         "mom3p: 12\n"},
        {"uniaxialMaterial Hysteretic 18 10 0.001 12 0.01 -10 -0.001 -12 -0.01 1 1 0 0 0.5", 18, 7,
         "mom3p: 12\n"},
        {"uniaxialMaterial Hysteretic 19 10 0.001 12 0.01 13 0.02 -10 -0.001 -12 -0.01 -13 -0.02 "
         "1 1 0 0",
         19, 7, "mom3p: 13\n"},
        {"uniaxialMaterial Viscous 20 2 0.5", 20, 9, "  Alpha: 0.5\n"},
        {"uniaxialMaterial PathIndependent 21 1", 21, 11, "\tmaterial: 1\n"},
        {"uniaxialMaterial MinMax 22 1 -max 0.05", 22, 16,
         "\tMin strain: -1e+16\n\tMax strain: "
         "0.05\n"},
        {"uniaxialMaterial MinMax 23 1 junk -min -0.1 -min -0.2", 23, 16, "Min strain: -0.2\n"},
        {"uniaxialMaterial Fatigue 24 1", 24, 20, "Nf: 500000 E0: 0.0005 FE: -0.4329"},
        {"uniaxialMaterial Fatigue 25 1 -Nf 1000 -E0 0.01", 25, 20, "Nf: 1000 E0: 0.01"},
        {"uniaxialMaterial Cable 26 10 1000 0 1", 26, 13, "  E: 1000 Prestress: 10\n"},
        {"uniaxialMaterial Pinching4 27" + backbone +
             " -100 -0.001 -125 -0.003 -140 -0.006 -50 "
             "-0.01" +
             pinchingRatios,
         27, 18, "Pinching4Material, tag: 27\n"},
        {"uniaxialMaterial Pinching4 28" + backbone + symmetricRatios, 28, 18, ""},
        {"uniaxialMaterial BarSlip 29 4 60 29000 90 1000 1 20 4 20 20 Weak beamBot", 29, 19,
         "BarSlipMaterial, tag: 29\n"},
        {"uniaxialMaterial BarSlip 30 4 60 29000 90 1000 1 20 4 20 20" + pinchingRatios +
             " strong column",
         30, 19, ""},
        {"uniaxialMaterial Pinching 31 1000 10 -10 0.05 0.2 -0.1 0.02 -0.02" + numbers(11, 0.5), 31,
         21, "BondSlipMaterial Tag: 31"},
        {"uniaxialMaterial PySimple1 32 1 100 0.05 0.5", 32, 205, "  dashpot: 0\n"},
        {"uniaxialMaterial PySimple1 33 2 100 0.05 0.5 3", 33, 205, "  dashpot: 3\n"},
        {"uniaxialMaterial QzSimple1 34 1 10 0.2 0.05", 34, 207, "  suction: 0.05\n  dashpot: 0\n"},
        {"uniaxialMaterial TzSimple1 35 2 10 0.1", 35, 206, "  dashpot: 0\n"},
        {"uniaxialMaterial TzSimple1 36 1 10 0.1 2", 36, 206, "  dashpot: 2\n"},
    };
    for (const Case &c : cases) {
        // Stops the test at the first refused command, since later rows may need the material this
        // one should have made.
        ASSERT_EQ(run(c.command), TCL_OK) << c.command << "\n" << messages();
        // Success leaves the Tcl result empty, so a script sees no value from the command.
        EXPECT_EQ(result(), "") << c.command;
        UniaxialMaterial *material = builder->getUniaxialMaterial(c.tag);
        ASSERT_NE(material, nullptr) << c.command;
        EXPECT_EQ(material->getClassTag(), c.classTag) << c.command;
        // A substring search, so a row needs to quote just the telling part of the printout. An
        // empty part is found in any string, which turns this check off for the rows that use one.
        EXPECT_NE(printed(c.tag).find(c.printedPart), std::string::npos) << c.command << "\n"
                                                                         << printed(c.tag);
    }
    // The components stay in the builder.
    EXPECT_NE(builder->getUniaxialMaterial(1), nullptr);
    EXPECT_NE(builder->getUniaxialMaterial(100), nullptr);
}

TEST_F(UniaxialMaterialCommandTest, WordCountsAndBadWordsGiveTheirMessages) {
    // The component for rows that wrap tag 1. Without it, a row such as "MinMax 2 1 -max m" could
    // be refused for a missing component instead of the bad word it is about.
    ASSERT_EQ(run("uniaxialMaterial Elastic 1 29000"), TCL_OK);
    struct Case {
        std::string command;
        // The complete output expected. The marker saves writing each command twice and is filled
        // in by the loop below.
        std::string message; // "@" stands for the echo of the command
    };
    // The opening lines shared by many rows, ending in the marker for the echoed command. Most
    // types complain of insufficient arguments, while Elastic, ENT and Cable use the other
    // wording.
    const std::string insufficient = "WARNING insufficient arguments\n@";
    const std::string numberOfArguments = "WARNING invalid number of arguments\n@";
    // The rows also fix details of the reading. Integers follow Tcl syntax, so 0x63 is looked up
    // and reported as 99, while 4.5 bars and 2.5 iterations are refused. Viscous with the tag t
    // reports tag 0, as no tag was read. Hysteretic with 14 or 15 numbers fits neither the form of
    // 12 or 13 nor the longer one, so it counts as insufficient. A command that ends after the
    // type word meets a general check first, and its message has no echo.
    const Case cases[] = {
        {"uniaxialMaterial Elastic",
         "WARNING insufficient number of uniaxial material arguments\nWant: uniaxialMaterial "
         "type? tag? <specific material args>\n"},
        {"uniaxialMaterial Elastic 2",
         numberOfArguments + "Want: uniaxialMaterial Elastic tag? E? <eta?>\n"},
        {"uniaxialMaterial Elastic 2 29000 0 7",
         numberOfArguments + "Want: uniaxialMaterial Elastic tag? E? <eta?>\n"},
        {"uniaxialMaterial Elastic x 29000", "WARNING invalid uniaxialMaterial Elastic tag\n"},
        {"uniaxialMaterial Elastic 2 E", "WARNING invalid E\nuniaxiaMaterial Elastic: 2\n"},
        {"uniaxialMaterial Elastic 2 1 e", "WARNING invalid eta\nuniaxialMaterial Elastic: 2\n"},
        {"uniaxialMaterial ENT 2", numberOfArguments + "Want: uniaxialMaterial ENT tag? E?\n"},
        {"uniaxialMaterial ENT 2 E", "WARNING invalid E\nuniaxiaMaterial ENT: 2\n"},
        {"uniaxialMaterial ElasticPP 2 1",
         insufficient + "Want: uniaxialMaterial ElasticPP tag? E? epsy?\n"},
        {"uniaxialMaterial ElasticPP 2 1 0.1 a 0", "WARNING invalid eyn\nuniaxialMaterial "
                                                   "ElasticPP: 2\n"},
        {"uniaxialMaterial ElasticPPGap 2 1 1",
         insufficient + "Want: uniaxialMaterial ElasticPPGap tag? E? fy? gap? <damage>\n"},
        {"uniaxialMaterial ElasticPPGap 2 1 1 g", "WARNING invalid gap\nuniaxialMaterial "
                                                  "ElasticPPGap: 2\n"},
        {"uniaxialMaterial Hardening 2 1 1 1",
         insufficient + "Want: uniaxialMaterial Hardening tag? E? sigmaY? H_iso? H_kin? <eta?>\n"},
        {"uniaxialMaterial Hardening 2 1 1 1 k", "WARNING invalid H_kin\nuniaxialMaterial "
                                                 "Hardening: 2\n"},
        {"uniaxialMaterial BoucWen 2 0 10 1 0.5 0.5 1 0 0",
         insufficient + "Want: uniaxialMaterial BoucWen tag? alpha? ko? n? gamma?\n beta? Ao? "
                        "deltaA? deltaNu? deltaEta?\n"},
        {"uniaxialMaterial BoucWen 2 0 10 1 0.5 0.5 1 0 0 0 1e-8 2.5",
         "WARNING invalid maxNumIter\nuniaxialMaterial BoucWen: 2\n"},
        {"uniaxialMaterial Parallel 2",
         insufficient + "Want: uniaxialMaterial Parallel tag? tag1? tag2? ...\n"},
        {"uniaxialMaterial Parallel 2 1 z", "WARNING invalid component tag\nuniaxialMaterial "
                                            "Parallel: 2\n"},
        {"uniaxialMaterial Parallel 4 1 99",
         "WARNING component material does not exist\nComponent material: 99\nuniaxialMaterial "
         "Parallel: 4\n"},
        {"uniaxialMaterial Series 4 1 0x63",
         "WARNING component material does not exist\nComponent material: 99\nuniaxialMaterial "
         "Series: 4\n"},
        {"uniaxialMaterial Steel01 2 60 29000",
         insufficient + "Want: uniaxialMaterial Steel01 tag? fy? E0? b? <a1? a2? a3? a4?>\n"},
        {"uniaxialMaterial Steel01 1 60 29000 0.02 0.1",
         "WARNING insufficient number of hardening parameters\nuniaxialMaterial Steel01: 1\n"},
        {"uniaxialMaterial Steel01 2 60 29000 0.02 0 1 0 x",
         "WARNING invalid a4\nuniaxialMaterial Steel01: 2\n"},
        {"uniaxialMaterial Concrete01 2 1 1 1",
         insufficient + "Want: uniaxialMaterial Concrete01 tag? fpc? epsc0? fpcu? epscu?\n"},
        {"uniaxialMaterial Concrete01 2 -5 -0.002 u -0.006",
         "WARNING invalid fpcu\nConcrete01 material: 2\n"},
        {"uniaxialMaterial Hysteretic 2" + numbers(14),
         insufficient + "Want: uniaxialMaterial Hysteretic tag? mom1p? rot1p? mom2p? rot2p? "
                        "<mom3p? rot3p?> \nmom1n? rot1n? mom2n? rot2n? <mom3n? rot3n?> pinchX? "
                        "pinchY? damfc1? damfc2? <beta?>"},
        {"uniaxialMaterial Hysteretic 2" + numbers(15),
         insufficient + "Want: uniaxialMaterial Hysteretic tag? mom1p? rot1p? mom2p? rot2p? "
                        "<mom3p? rot3p?> \nmom1n? rot1n? mom2n? rot2n? <mom3n? rot3n?> pinchX? "
                        "pinchY? damfc1? damfc2? <beta?>"},
        {"uniaxialMaterial Hysteretic 2 10 0.001 12 0.01 13 x" + numbers(10),
         "WARNING invalid rot3p\nHysteretic material: 2\n"},
        {"uniaxialMaterial Viscous 2 1",
         insufficient + "Want: uniaxialMaterial Viscous tag? C? alpha?\n"},
        {"uniaxialMaterial Viscous t 1 1", "WARNING invalid tag\nViscous material: 0\n"},
        {"uniaxialMaterial Viscous 2 1 a", "WARNING invalid alpha\nViscous material: 2\n"},
        {"uniaxialMaterial PathIndependent 2",
         insufficient + "Want: uniaxialMaterial PathIndependent tag? matTag?\n"},
        {"uniaxialMaterial PathIndependent 2 5",
         "WARNING material does not exist\nmaterial: 5\nuniaxialMaterial PathIndependent: 2\n"},
        {"uniaxialMaterial MinMax 2",
         insufficient + "Want: uniaxialMaterial MinMax tag? matTag? <-min min?> <-max max?>\n"},
        {"uniaxialMaterial MinMax 2 1 -min", "WARNING invalid min\nuniaxialMaterial MinMax: 2\n"},
        {"uniaxialMaterial MinMax 2 1 -max m", "WARNING invalid max\nuniaxialMaterial MinMax: 2\n"},
        {"uniaxialMaterial MinMax 2 5 -max 1",
         "WARNING component material does not exist\nComponent material: 5\nuniaxialMaterial "
         "MinMax: 2\n"},
        {"uniaxialMaterial Fatigue 3 1 -Nf", "WARNING invalid Nf -uniaxialMaterial Fatigue: 3\n"},
        {"uniaxialMaterial Fatigue 3 1 -FE f", "WARNING invalid FE -uniaxialMaterial Fatigue: 3\n"},
        {"uniaxialMaterial Fatigue 3 5",
         "WARNING component material does not exist\nComponent material: 5\nuniaxialMaterial "
         "Fatigue: 3\n"},
        {"uniaxialMaterial Cable 5 100 29000 0.1",
         numberOfArguments +
             "Want: uniaxialMaterial Cable tag? Prestress? E? effUnitWeight? L_element?>\n"},
        {"uniaxialMaterial Cable 5 100 29000 0.1 x",
         "WARNING invalid uniaxialMaterial Cable Length \n"},
        {"uniaxialMaterial Cable 5 100 29000 w 1",
         "WARNING invalid unit weight\nuniaxiaMaterial Cable: 5\n"},
        {"uniaxialMaterial Pinching4 2" + backbone,
         insufficient +
             "Want: uniaxialMaterial Pinching4 tag? stress1p? strain1p? stress2p? strain2p? "
             "stress3p? strain3p? stress4p? strain4p? \nstress1n? strain1n? stress2n? strain2n? "
             "stress3n? strain3n? stress4n? strain4n? rDispP? rForceP? uForceP? \nrDispN? "
             "rForceN? uForceN? gammaK1? gammaK2? gammaK3? gammaK4? gammaKLimit? gammaD1? "
             "gammaD2? gammaD3? gammaD4? \ngammaDLimit? gammaF1? gammaF2? gammaF3? gammaF4? "
             "gammaFLimit? gammaE? "},
        // The symmetric form names the positive side's words.
        {"uniaxialMaterial Pinching4 2" + backbone + " 0.25 0.25 0.0 0 0 0 g" + numbers(12),
         "WARNING invalid gammaK4\nPinching4 material: 2\n"},
        {"uniaxialMaterial BarSlip 2 4 60 29000 90 1000 1 20 4 20 20 weak",
         insufficient + "Want: uniaxialMaterial BarSlip tag? fc? fy? Es? fu? Eh? db? ld? nb? "
                        "width? depth? bsflag? type?\n"},
        {"uniaxialMaterial BarSlip 2 4 60 29000 90 1000 1 20 4.5 20 20 weak column",
         "WARNING invalid nbars\nBarSlip: 2\n"},
        {"uniaxialMaterial BarSlip 2 4 60 29000 90 1000 1 20 4 20 20 medium column",
         "WARNING invalid bond strength specified\nBarSlip: 2\n"},
        {"uniaxialMaterial BarSlip 2 4 60 29000 90 1000 1 20 4 20 20 weak beam",
         "WARNING invalid location of bar specified\nBarSlip: 2\n"},
        {"uniaxialMaterial BarSlip 2 4 60 29000 90 1000 1 20 4 20 20 0.25 x" + numbers(20) +
             " weak column",
         "WARNING invalid rForceP\nbar-Slip material: 2\n"},
    };
    for (const Case &c : cases) {
        // A copy, because the table is constant and the marker is replaced in place.
        std::string expected = c.message;
        // Rows without a marker are left alone. Only the first one is replaced, so a message can
        // hold one echo at most, and the character must not occur earlier in the text for another
        // reason.
        size_t at = expected.find('@');
        if (at != std::string::npos)
            expected.replace(at, 1, echo(c.command));
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        // Compares the whole output, so an extra line or a message given twice fails as well. This
        // relies on messages() holding the output of the current command alone, without that of
        // the rows before it.
        EXPECT_EQ(messages(), expected) << c.command;
        // The explanation goes to the message stream and the Tcl result stays empty, so a script
        // that catches the error gets only the error code.
        EXPECT_EQ(result(), "") << c.command;
    }
    // Nothing was stored under the tags the failed commands named.
    for (int tag : {2, 3, 4, 5})
        EXPECT_EQ(builder->getUniaxialMaterial(tag), nullptr) << tag;
}

// Parameter sets the models cannot use would end the program or give
// nonsense in the constructors; the command refuses them.
TEST_F(UniaxialMaterialCommandTest, UnusableParameterSetsAreRefused) {
    ASSERT_EQ(run("uniaxialMaterial Elastic 1 29000"), TCL_OK);
    // Here the words are well formed and their number is right, so the refusal depends on the
    // values alone. The messages carry no echo of the command, and so no marker is needed.
    struct Case {
        std::string command;
        std::string message;
    };
    // Strains must move away from zero from point to point. The first Hysteretic row steps back
    // from 0.01 to 0.001, and the second ends its negative side at +0.02. Pinching4 gets one bad
    // point per side in the same way. Steel01 wants a positive a2 only when a1 is not zero, and a4
    // likewise with a3. For the soil springs, the model's own complaint comes first and the
    // command's "could not create" line follows.
    const Case cases[] = {
        {"uniaxialMaterial ElasticPPGap 2 0 10 0.01",
         "WARNING invalid E (must not be zero)\nuniaxialMaterial ElasticPPGap: 2\n"},
        {"uniaxialMaterial ElasticPPGap 2 1000 0 0.01",
         "WARNING invalid fy (must not be zero)\nuniaxialMaterial ElasticPPGap: 2\n"},
        {"uniaxialMaterial Steel01 2 60 29000 0.02 0.1 0 0 55",
         "WARNING invalid a2 (must be positive when a1 is not zero)\nuniaxialMaterial Steel01: "
         "2\n"},
        {"uniaxialMaterial Steel01 2 60 29000 0.02 0 55 0.1 -1",
         "WARNING invalid a4 (must be positive when a3 is not zero)\nuniaxialMaterial Steel01: "
         "2\n"},
        {"uniaxialMaterial Concrete01 2 -5 0 -1 -0.006",
         "WARNING invalid epsc0 (must not be zero)\nConcrete01 material: 2\n"},
        {"uniaxialMaterial Cable 2 0 1000 0.1 1",
         "WARNING invalid Prestress (must not be zero)\nuniaxiaMaterial Cable: 2\n"},
        {"uniaxialMaterial Hysteretic 2 10 0.01 12 0.001 -10 -0.001 -12 -0.01 1 1 0 0",
         "HystereticMaterial::HystereticMaterial -- input backbone is not unique "
         "(one-to-one)\nHysteretic material: 2\n"},
        {"uniaxialMaterial Hysteretic 2 10 0.001 12 0.01 13 0.02 -10 -0.001 -12 -0.01 -13 0.02 "
         "1 1 0 0",
         "HystereticMaterial::HystereticMaterial -- input backbone is not unique "
         "(one-to-one)\nHysteretic material: 2\n"},
        {"uniaxialMaterial Pinching4 2 100 0.001 125 0.003 140 -0.006 50 0.01" + symmetricRatios,
         "ERROR: -- input backbone is not unique (one-to-one) , "
         "Pinching4Material::Pinching4Material\nPinching4 material: 2\n"},
        {"uniaxialMaterial Pinching4 2" + backbone +
             " -100 -0.001 -125 0.003 -140 -0.006 -50 -0.01" + pinchingRatios,
         "ERROR: -- input backbone is not unique (one-to-one) , "
         "Pinching4Material::Pinching4Material\nPinching4 material: 2\n"},
        {"uniaxialMaterial BarSlip 2 0 60 29000 90 1000 1 20 4 20 20 weak column",
         "WARNING invalid fc (must be positive)\nBarSlip: 2\n"},
        {"uniaxialMaterial PySimple1 2 3 100 0.05 0.5",
         "WARNING -- only accepts soilType of 1 or 2\nPyLiq1: \nsoilType: 3\n"
         "WARNING could not create uniaxialMaterial PySimple1\n"},
        {"uniaxialMaterial PySimple1 2 1 -100 0.05 0.5",
         "WARNING -- only accepts positive nonzero pult and y50\nPyLiq1: \npult: -100   y50: "
         "0.05\nWARNING could not create uniaxialMaterial PySimple1\n"},
        {"uniaxialMaterial TzSimple1 2 7 10 0.1",
         "WARNING -- only accepts tzType of 1 or 2\nTzLiq1: \ntzType: 7\n"
         "WARNING could not create uniaxialMaterial TzSimple1\n"},
        {"uniaxialMaterial TzSimple1 2 1 10 0",
         "WARNING -- only accepts positive nonzero tult and z50\nTzLiq1: \ntzType: 1\n"
         "WARNING could not create uniaxialMaterial TzSimple1\n"},
        {"uniaxialMaterial QzSimple1 2 0 10 0.2",
         "QzSimple1::QzSimple1 -- only accepts QzType of 1 or 2\n"
         "WARNING could not create uniaxialMaterial QzSimple1\n"},
        {"uniaxialMaterial QzSimple1 2 1 0 0.2",
         "QzSimple1::QzSimple1 -- only accepts positive nonzero Qult and z50\n"
         "WARNING could not create uniaxialMaterial QzSimple1\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        // The exact comparison also fixes the order of the lines where both the model and the
        // command write one.
        EXPECT_EQ(messages(), c.message) << c.command;
    }
    // One look after the loop is enough: every row names tag 2 and none removes a material, so
    // anything stored on the way would still be there.
    EXPECT_EQ(builder->getUniaxialMaterial(2), nullptr);

    // The inert soil type 0 needs no values at all.
    EXPECT_EQ(run("uniaxialMaterial PySimple1 3 0 0 0 0"), TCL_OK) << messages();
    // A zero z50 passes here although a row above refuses it for tzType 1, so the type has to be
    // looked at before the values. QzSimple1 has no such inert type: its row with QzType 0 is
    // refused.
    EXPECT_EQ(run("uniaxialMaterial TzSimple1 4 0 0 0"), TCL_OK) << messages();
}

TEST_F(UniaxialMaterialCommandTest, RepeatedTagIsRefusedAndTheFirstMaterialStays) {
    ASSERT_EQ(run("uniaxialMaterial Elastic 1 29000"), TCL_OK);
    // The command is valid in itself and the second material is built. It is the builder that
    // turns it down, because the tag is taken.
    EXPECT_EQ(run("uniaxialMaterial Elastic 1 3000"), TCL_ERROR);
    // The printout of the refused material, recognisable by its modulus of 3000. It appears twice
    // in the expected output, once after the builder's message and once after the command's own,
    // so both have to print it before it is gone.
    const std::string printout = "Elastic tag: 1\n  E: 3000 eta: 0\n";
    EXPECT_EQ(messages(), "WARNING ArrayOfTaggedObjects::addComponent() - component with tag "
                          "already exists, not adding component with tag: 1\n"
                          "TclModelBuilder::addUniaxialMaterial() - failed to add material: " +
                              printout + "WARNING could not add uniaxialMaterial to the domain\n" +
                              printout + "\n");
    // The tangent still comes from the first command, so the refused one neither replaced nor
    // altered the stored material.
    EXPECT_EQ(builder->getUniaxialMaterial(1)->getTangent(), 29000.0);
}

TEST_F(UniaxialMaterialCommandTest, WordsNoParserKnows) {
    // An integer tag: the final message and the echo.
    EXPECT_EQ(run("uniaxialMaterial elastic 1 29000"), TCL_ERROR);
    // The type words are matched with their case, so elastic is not Elastic. With a readable tag
    // the further parsers stay silent, and only the final message and one echo remain.
    EXPECT_EQ(messages(), "WARNING could not create uniaxialMaterial elastic\n" +
                              echo("uniaxialMaterial elastic 1 29000"));
    // A tag that is no integer: each of the four further parsers says so.
    const std::string command = "uniaxialMaterial foo x 1";
    // One parser's complaint with its echo. The type word is unknown to each parser, yet the bad
    // tag is reported, so the tag is read before the word is given up.
    std::string once = "WARNING invalid uniaxialMaterial tag\n" + echo(command);
    EXPECT_EQ(run(command), TCL_ERROR);
    // The complaint appears four times and the final message adds its own echo, which makes five
    // echoes of the command. Adding or removing a parser in the chain changes this count.
    EXPECT_EQ(messages(), once + once + once + once +
                              "WARNING could not create uniaxialMaterial foo\n" + echo(command));
    // Tag 1 was named by the first command only, and this builder has had no accepted command.
    EXPECT_EQ(builder->getUniaxialMaterial(1), nullptr);
}

TEST_F(UniaxialMaterialCommandTest, PinchingAndSoilSpringMessages) {
    struct Case {
        std::string command;
        // Unlike in the unknown-word case, the final line brings no second echo here, so one
        // marker per row is enough.
        std::string message; // "@" stands for the echo
    };
    // The closing line shared by all rows. A parser that knows the type word reports the precise
    // fault, and this line follows with the name of the type.
    const std::string couldNot = "WARNING could not create uniaxialMaterial ";
    // Pinching needs 19 values after the tag, so 18 are insufficient. In the second row the
    // seventh value is bad and is reported as data 9, the position of the word counted from zero:
    // the command name is 0, the type 1, the tag 2, and the first value 3. For the springs,
    // dashpot may be left out, but one that is given must still be a number.
    const Case cases[] = {
        {"uniaxialMaterial Pinching 4" + numbers(18),
         "WARNING insufficient arguments\n@Want: uniaxialMaterial Pinching tag? ...\n" + couldNot +
             "Pinching\n"},
        {"uniaxialMaterial Pinching 4 1 2 3 4 5 6 x" + numbers(12),
         "WARNING invalid input, data 9\n@" + couldNot + "Pinching\n"},
        {"uniaxialMaterial PySimple1 6 1 100 0.05",
         "WARNING insufficient arguments\n@Want: uniaxialMaterial PySimple1 tag? soilType? pult? "
         "y50? drag? dashpot? \n" +
             couldNot + "PySimple1\n"},
        {"uniaxialMaterial PySimple1 6 x 100 0.05 0.5",
         "WARNING invalid soilType\nuniaxialMaterial PySimple1: 6\n" + couldNot + "PySimple1\n"},
        {"uniaxialMaterial PySimple1 6 1 100 0.05 0.5 d",
         "WARNING invalid dashpot\nuniaxialMaterial PySimple1: 6\n" + couldNot + "PySimple1\n"},
        {"uniaxialMaterial QzSimple1 6 1 10",
         "WARNING insufficient arguments\n@Want: uniaxialMaterial QzSimple1 tag? QzType? Qult? "
         "z50? suction? dashpot? \n" +
             couldNot + "QzSimple1\n"},
        {"uniaxialMaterial QzSimple1 6 1 10 0.2 s",
         "WARNING invalid suction\nuniaxialMaterial QzSimple1: 6\n" + couldNot + "QzSimple1\n"},
        {"uniaxialMaterial TzSimple1 6 1 10",
         "WARNING insufficient arguments\n@Want: uniaxialMaterial TzSimple1 tag? tzType? tult? "
         "z50? dashpot? \n" +
             couldNot + "TzSimple1\n"},
        {"uniaxialMaterial TzSimple1 6 1 t 0.1",
         "WARNING invalid tult\nuniaxialMaterial TzSimple1: 6\n" + couldNot + "TzSimple1\n"},
    };
    for (const Case &c : cases) {
        std::string expected = c.message;
        size_t at = expected.find('@');
        // Rows about a bad word have no marker when their message names the tag instead of
        // repeating the command.
        if (at != std::string::npos)
            expected.replace(at, 1, echo(c.command));
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        // Checks the precise fault and the closing line together, so losing either of them, or
        // swapping their order, fails the row.
        EXPECT_EQ(messages(), expected) << c.command;
    }
}

} // namespace
