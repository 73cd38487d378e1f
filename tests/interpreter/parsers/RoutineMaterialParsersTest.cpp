/*
 * Runs uniaxialMaterial and nDMaterial commands through a Tcl interpreter and checks what each one
 * leaves in the model builder, or which messages it prints when refused. The tests are tables of
 * commands: a loop runs each row, then looks the material up by its tag or compares the caught
 * console text. Accepted commands are judged by class tag, and some also by the list of numbers
 * the material holds. In those tables the tags run 1, 2, 3 and so on, because the loops count
 * along instead of reading the tag from the command.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParserTestSupport.h"
#include "core/ClassTags.h"
#include "material/continuum/NDMaterial.h"
#include "material/uniaxial/TorvaneMaterial.h"
#include "material/uniaxial/UniaxialMaterial.h"

namespace {

namespace tags = classTags::uniaxial;

class RoutineMaterialParsersTest : public ParserTest {
protected:
    // The base constructor has already handed the parsers to TclModelBuilder when this body runs,
    // so the builder made here has them. googletest makes a new fixture for each test, so tags can
    // start at 1 again in every one.
    RoutineMaterialParsersTest() { makeBuilder(1, 1); }

    // The blank before the newline is part of the expected text, as messages are compared whole.
    std::string echo(const std::string &command) { return "Input command: " + command + " \n"; }

    // The data of the routine-family material of a tag, or nothing.
    std::vector<double> data(int tag) {
        // The cast gives null both for a missing tag and for a material of another class. Either
        // way the caller gets an empty list, which fails its comparison instead of crashing.
        auto *m = dynamic_cast<TorvaneMaterial *>(builder->getUniaxialMaterial(tag));
        return m != nullptr ? m->getData() : std::vector<double>();
    }
};

// Each number has a blank in front, so the text can follow a tag directly: numbers(3) is " 1 2 3".
std::string numbers(int count) {
    std::string text;
    for (int i = 0; i < count; i++)
        text += " " + std::to_string(i + 1);
    return text;
}

TEST_F(RoutineMaterialParsersTest, EveryWordBuildsItsModel) {
    struct Case {
        std::string command;
        int classTag;
    };
    // Pairs of spellings must give the same class. Hardening1 and Hardening2 take the same values
    // here, so only the class tag shows which one was built.
    const Case cases[] = {
        {"uniaxialMaterial Hardening1 1 200 2 0 0", tags::TorvaneHardeningMaterial},
        {"uniaxialMaterial Hardening01 2 200 2 0 0", tags::TorvaneHardeningMaterial},
        {"uniaxialMaterial Bond1 3" + numbers(12), tags::TorvaneBond1Material},
        {"uniaxialMaterial Bond01 4" + numbers(12), tags::TorvaneBond1Material},
        {"uniaxialMaterial Bond2 5" + numbers(14), tags::TorvaneBond2Material},
        {"uniaxialMaterial Bond02 6" + numbers(14), tags::TorvaneBond2Material},
        {"uniaxialMaterial Concrete1 7 -5 -0.002 -1 -0.006", tags::TorvaneConcr1Material},
        {"uniaxialMaterial Concrete2 8" + numbers(7), tags::TorvaneConcr2Material},
        {"uniaxialMaterial Concrete02 9" + numbers(7), tags::TorvaneConcr2Material},
        {"uniaxialMaterial Concrete3 10" + numbers(10), tags::TorvaneConcr3Material},
        {"uniaxialMaterial Concrete03 11" + numbers(10), tags::TorvaneConcr3Material},
        {"uniaxialMaterial Hysteretic1 12" + numbers(12), tags::TorvaneHyster1Material},
        {"uniaxialMaterial Hysteretic01 13" + numbers(12), tags::TorvaneHyster1Material},
        {"uniaxialMaterial Hysteretic2 14" + numbers(16), tags::TorvaneHyster2Material},
        {"uniaxialMaterial Hysteretic02 15" + numbers(16), tags::TorvaneHyster2Material},
        {"uniaxialMaterial Steel1 16 60 29000 0.01", tags::TorvaneSteel1Material},
        {"uniaxialMaterial Steel2 17 60 29000 0.01", tags::TorvaneSteel2Material},
        {"uniaxialMaterial Steel02 18 60 29000 0.01", tags::TorvaneSteel2Material},
        {"uniaxialMaterial Hardening2 19 200 2 0 0", tags::BreloHardeningMaterial},
        {"uniaxialMaterial Hardening02 20 200 2 0 0", tags::BreloHardeningMaterial},
    };
    int tag = 1;
    for (const Case &c : cases) {
        // A failed ASSERT leaves the test, so the tag count cannot drift away from the rows after
        // a refused command.
        ASSERT_EQ(run(c.command), TCL_OK) << c.command << "\n" << messages();
        UniaxialMaterial *m = builder->getUniaxialMaterial(tag++);
        ASSERT_NE(m, nullptr) << c.command;
        EXPECT_EQ(m->getClassTag(), c.classTag) << c.command;
    }
    // The concrete's numbers in their order.
    EXPECT_EQ(data(7), (std::vector<double>{-5, -0.002, -1, -0.006}));
}

// How many words the steels read: the forms the counts select, words
// beyond them ignored.
TEST_F(RoutineMaterialParsersTest, SteelWordCountsChooseTheForm) {
    struct Case {
        std::string command;
        std::vector<double> data;
    };
    // Steel2 takes three, six or ten values. Row 3 gives nine, one short of the last form, so 7 8
    // 9 are dropped and the list ends in 0, 1, 0, 1 as in row 2.
    const Case cases[] = {
        {"uniaxialMaterial Steel2 1 60 29000 0.01", {60, 29000, 0.01, 15, 0.925, 0.15, 0, 1, 0, 1}},
        {"uniaxialMaterial Steel2 2 60 29000 0.01 20 0.9 0.1",
         {60, 29000, 0.01, 20, 0.9, 0.1, 0, 1, 0, 1}},
        {"uniaxialMaterial Steel2 3 60 29000 0.01 20 0.9 0.1 7 8 9",
         {60, 29000, 0.01, 20, 0.9, 0.1, 0, 1, 0, 1}},
        {"uniaxialMaterial Steel2 4 60 29000 0.01 20 0.9 0.1 0.1 2 0.2 3",
         {60, 29000, 0.01, 20, 0.9, 0.1, 0.1, 2, 0.2, 3}},
        {"uniaxialMaterial Steel1 5 60 29000 0.01 0 1", {60, 29000, 0.01, 0, 1, 0, 1}},
        {"uniaxialMaterial Steel1 6 60 29000 0.01 0.1 2 0.2 3", {60, 29000, 0.01, 0.1, 2, 0.2, 3}},
    };
    int tag = 1;
    for (const Case &c : cases) {
        ASSERT_EQ(run(c.command), TCL_OK) << c.command << "\n" << messages();
        // The doubles are compared exactly, which works because the values must arrive unchanged,
        // with no arithmetic on them.
        EXPECT_EQ(data(tag++), c.data) << c.command;
    }
}

TEST_F(RoutineMaterialParsersTest, WrongWordsGetTheFamiliesMessages) {
    struct Case {
        std::string command;
        std::string message; // "@" stands for the echo
    };
    // Every row ends with this line plus the type word as it was typed, so Hysteretic02 is not
    // shortened to Hysteretic2.
    const std::string couldNot = "WARNING could not create uniaxialMaterial ";
    // The number in "data 18" is the word's position counted from 0: the command, type and tag are
    // 0 to 2, the fifteen numbers 3 to 17, and w is 18.
    const Case cases[] = {
        {"uniaxialMaterial Steel2 1 60 29000",
         "WARNING invalid number of arguments\n@Want: uniaxialMaterial Steel02 tag? fy? E? b? "
         "<R0? cR1? cR2? <a1? a2? a3? a4?>>\n" +
             couldNot + "Steel2\n"},
        {"uniaxialMaterial Steel2 1 60 29000 0.01 20 x 0.1",
         "WARNING invalid cR1\n@" + couldNot + "Steel2\n"},
        {"uniaxialMaterial Hysteretic02 2 1 2 3 4 x" + numbers(11),
         "WARNING invalid s2p\n@" + couldNot + "Hysteretic02\n"},
        {"uniaxialMaterial Concrete1 3 -5 -0.002 -1 e",
         "WARNING invalid epscu\n@" + couldNot + "Concrete1\n"},
        {"uniaxialMaterial Hardening02 4 200 s 0 0",
         "WARNING invalid sigY\n@" + couldNot + "Hardening02\n"},
        {"uniaxialMaterial BiLinear 5" + numbers(15) + " w",
         "WARNING invalid input, data 18\n@" + couldNot + "BiLinear\n"},
        {"uniaxialMaterial Pinch1 6" + numbers(18),
         "WARNING insufficient arguments\n@Want: uniaxialMaterial Pinch1 tag? ...\n" + couldNot +
             "Pinch1\n"},
        // The family's other types have no routine: refused with its message.
        {"uniaxialMaterial BiLinear 7" + numbers(16),
         "BreloMaterial::invokeSubroutine -- Bilinear subroutine not yet linked\n" + couldNot +
             "BiLinear\n"},
        {"uniaxialMaterial Pinch1 8" + numbers(19),
         "BreloMaterial::invokeSubroutine -- Pinch1 subroutine not yet linked\n" + couldNot +
             "Pinch1\n"},
    };
    for (const Case &c : cases) {
        std::string expected = c.message;
        // Only the first "@" is replaced, so a row may hold one at most. Rows refused after their
        // words were read have none and expect no echo.
        size_t at = expected.find('@');
        if (at != std::string::npos)
            expected.replace(at, 1, echo(c.command));
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(messages(), expected) << c.command;
    }
    // The rows use tags 1 to 8, with tag 1 twice; a refused command must not leave a material
    // under its tag.
    for (int tag = 1; tag <= 8; tag++)
        EXPECT_EQ(builder->getUniaxialMaterial(tag), nullptr);
}

TEST_F(RoutineMaterialParsersTest, ContinuumRoutineWords) {
    // Replaces the one-dimensional builder from the constructor; makeBuilder deletes the old one,
    // and later lookups go to the new one.
    makeBuilder(3, 3);
    struct Case {
        std::string command;
        int classTag;
    };
    const Case built[] = {
        {"nDMaterial ElasticSkelm 1 200 0.3", classTags::ndMaterial::SkelmElasticMaterial},
        {"nDMaterial SkelmElastic 2 200 0.3", classTags::ndMaterial::SkelmElasticMaterial},
        {"nDMaterial J2Skelm 3 1000 500 10 0", classTags::ndMaterial::SkelmJ2Material},
        {"nDMaterial SkelmJ2 4 1000 500 10 0", classTags::ndMaterial::SkelmJ2Material},
        {"nDMaterial ViscousSkelm 5 1000 500 0.5 0.5 1 1 0.5",
         classTags::ndMaterial::SkelmViscousMaterial},
        {"nDMaterial SkelmViscous 6 1000 500 0.5 0.5 1 1 0.5",
         classTags::ndMaterial::SkelmViscousMaterial},
    };
    int tag = 1;
    for (const Case &c : built) {
        ASSERT_EQ(run(c.command), TCL_OK) << c.command << "\n" << messages();
        NDMaterial *m = builder->getNDMaterial(tag++);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->getClassTag(), c.classTag) << c.command;
    }
    // Only 200 and 0.3 follow the tag, and the density then comes out as 0.
    EXPECT_EQ(builder->getNDMaterial(1)->getDensity(), 0.0);

    const std::string command = "nDMaterial J2Skelm 7 1000 x 10 0";
    EXPECT_EQ(run(command), TCL_ERROR);
    // The run clears the log first, so this is the text of the one command. Unlike the uniaxial
    // refusals, its last line has no newline.
    EXPECT_EQ(messages(), "WARNING invalid G\n" + echo(command) +
                              "WARNING count not create nDMaterial: J2Skelm");
    EXPECT_EQ(builder->getNDMaterial(7), nullptr);
}

} // namespace
