/*
 * Checks how EPState keeps stress, strains, hardening variables and void ratio as current,
 * committed and initial values. The tests build a state with the long constructor or stateOf,
 * change the current values through setters, and then commit, revert, reset or copy it, or pack it
 * into a Vector for another state to unpack. Giving each phase its own numbers shows which set of
 * values came back. Messages are read from a ConsoleRecorder, which has to exist before the call
 * that prints.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "material/template/EPState.h"
#include "material/template/TemplateTestSupport.h"

using namespace template_test;

TEST(EPState, ScriptStateStartsFromItsVoidRatio) {
    const double scalars[2] = {0.1, 0.2};
    EPState s(2000, 1800, 0.3, 1.8, stresstensor(0.0), straintensor(), straintensor(),
              straintensor(), 2, scalars, 1, nullptr, 1, 0, 0, 0, 0.8, 0.9, 0.025, 100, 0.5);
    EXPECT_DOUBLE_EQ(s.gete(), 0.8);
    // psi starts as the difference of the two void ratios passed in, 0.8 - 0.9 = -0.1, with no
    // pressure term.
    EXPECT_NEAR(s.getpsi(), -0.1, 1e-15);
    EXPECT_FALSE(s.getConverged());
    EXPECT_EQ(s.getEep().rank(), 4);
    // A rank 4 tensor in three dimensions has 3^4 = 81 entries. The committed and initial
    // stiffness are still of rank 1 here, so reading them with four indices needs a look at the
    // rank first.
    for (int k = 0; k < 81; k++)
        EXPECT_EQ(s.getEep().data()[k], 0.0);
    EXPECT_EQ(s.getEep_commit().rank(), 1);
    EXPECT_EQ(s.getEep_init().rank(), 1);
    // Variables are numbered from 1 in all three copies.
    for (int i = 1; i <= 2; i++) {
        EXPECT_EQ(s.getScalarVar(i), scalars[i - 1]);
        EXPECT_EQ(s.getScalarVar_commit(i), scalars[i - 1]);
        EXPECT_EQ(s.getScalarVar_init(i), scalars[i - 1]);
    }
}

TEST(EPState, MissingInitialValuesStartAtZeroWithAMessage) {
    ConsoleRecorder console;
    // The counts ask for two scalars and one tensor while both value arrays are null, which is
    // what brings both messages.
    EPState s(1, 1, 0.3, 0, stresstensor(0.0), straintensor(), straintensor(), straintensor(), 2,
              nullptr, 1, nullptr, 1, 0, 0, 0, 0.8, 0.75, 0.025, 100, 0.5);
    EXPECT_NE(console.text().find("No initial values for scalar hardening vars, set to zero"),
              std::string::npos);
    EXPECT_NE(console.text().find("No initial values for tensorial hardening vars, set to zero"),
              std::string::npos);
    EXPECT_EQ(s.getScalarVar(2), 0.0);
    EXPECT_EQ(s.getTensorVar(1).value(2, 3), 0.0);
}

// A revert brings back everything that evolves, the strain parts and the
// void ratio included; a reset the initial state, plastic strain included.
TEST(EPState, RevertAndResetBringBackTheWholeState) {
    const double scalars[1] = {5.0};
    // A nonzero initial plastic strain tells a reset to the initial state apart from plain
    // zeroing.
    const straintensor plastic0 = strainOf({1e-4, 0, 0, 0, 0, 0, 0, 0, 0});
    EPState s(1e4, 1e4, 0.3, 0, stressOf({1, 0, 0, 0, 0, 0, 0, 0, 0}), straintensor(),
              straintensor(), plastic0, 1, scalars, 0, nullptr, 1, 0, 0, 0, 0.8, 0.75, 0.025, 100,
              0.5);
    // The stress runs 1, 2, 3 and the plastic strain 1e-4, 3e-4, 7e-4 through the initial,
    // committed and current states.
    s.setStress(stressOf({2, 0, 0, 0, 0, 0, 0, 0, 0}));
    s.setPlasticStrain(strainOf({3e-4, 0, 0, 0, 0, 0, 0, 0, 0}));
    s.setScalarVar(1, 6.0);
    s.sete(0.79);
    s.commitState();
    s.setStress(stressOf({3, 0, 0, 0, 0, 0, 0, 0, 0}));
    s.setPlasticStrain(strainOf({7e-4, 0, 0, 0, 0, 0, 0, 0, 0}));
    s.setElasticStrain(strainOf({1e-3, 0, 0, 0, 0, 0, 0, 0, 0}));
    s.setScalarVar(1, 7.0);
    s.sete(0.7);
    s.revertToLastCommit();
    EXPECT_EQ(s.getStress().value(1, 1), 2.0);
    EXPECT_EQ(s.getPlasticStrain().value(1, 1), 3e-4);
    // The elastic strain was set only after the commit, so reverting has to return it to zero.
    EXPECT_EQ(s.getElasticStrain().value(1, 1), 0.0);
    EXPECT_EQ(s.getScalarVar(1), 6.0);
    EXPECT_EQ(s.gete(), 0.79);

    s.revertToStart();
    EXPECT_EQ(s.getStress().value(1, 1), 1.0);
    // The reset overwrites the committed values too; otherwise a later revert would bring back the
    // stress of 2.
    EXPECT_EQ(s.getStress_commit().value(1, 1), 1.0);
    EXPECT_EQ(s.getPlasticStrain().value(1, 1), 1e-4);
    EXPECT_EQ(s.getScalarVar(1), 5.0);
    EXPECT_EQ(s.gete(), 0.8);
    s.setInit();
    // Unlike revertToStart, which restored 1e-4, setInit leaves no plastic strain.
    EXPECT_EQ(s.getPlasticStrain().value(1, 1), 0.0);
    EXPECT_FALSE(s.getConverged());
}

// Out of range reads give 0 or a zero tensor, writes change nothing, and
// the state remembers it, so that its material can fail the step.
TEST(EPState, VariablesOutOfRangeAreReportedNotFatal) {
    const double scalars[2] = {1.0, 2.0};
    EPState s = stateOf(1e4, 0.3, stresstensor(0.0), {1.0, 2.0});
    ConsoleRecorder console;
    EXPECT_EQ(s.getScalarVar(5), 0.0);
    EXPECT_NE(console.text().find("EPState::getScalarVar Out of ScalarVar's range: 2"),
              std::string::npos);
    EXPECT_TRUE(s.hadRangeError());
    // The flag stays up until it is cleared, so clearing it here makes the next check depend on
    // the write alone.
    s.clearRangeError();
    s.setScalarVar(3, 1.0);
    EXPECT_NE(console.text().find("EPState::setScalarVar Out of ScalarVar's range 2"),
              std::string::npos);
    EXPECT_TRUE(s.hadRangeError());
    // The refused write to variable 3 must not spill into its neighbour, the last valid one.
    EXPECT_EQ(s.getScalarVar(2), scalars[1]);
    s.clearRangeError();
    // This state has no tensorial variables, so even number 1 is out of range.
    EXPECT_EQ(s.getTensorVar(1).value(1, 1), 0.0);
    EXPECT_NE(console.text().find(
                  "EPState::getTensorVar No. %d: Out of Tensortial Var's range 1 out of 0\n"),
              std::string::npos);
    s.setTensorVar(nullptr);
    EXPECT_NE(console.text().find("EPState::setTensorVar No tensorial vars supplied"),
              std::string::npos);
    EXPECT_TRUE(s.hadRangeError());
}

TEST(EPState, CopiesAreIndependentOfLaterChanges) {
    EPState s = stateOf(1e4, 0.3, stressOf({1, 0, 0, 0, 0, 0, 0, 0, 0}), {4.0});
    std::unique_ptr<EPState> copy(s.getCopy());
    s.setStress(stressOf({9, 0, 0, 0, 0, 0, 0, 0, 0}));
    s.setScalarVar(1, 8.0);
    EXPECT_EQ(copy->getStress().value(1, 1), 1.0);
    EXPECT_EQ(copy->getScalarVar(1), 4.0);
    // The iterative stress is held apart from the current stress: it is zero while the other is 1.
    EXPECT_EQ(copy->getIterativeStress().value(1, 1), 0.0);
}

TEST(EPState, ListingNamesTheElasticModel) {
    EPState s = stateOf(1e4, 0.3, stresstensor(0.0), {1.0});
    // 5 lies outside the flags 1 to 4, which forces the fallback line of the listing.
    s.setElasticflag(5);
    ConsoleRecorder console;
    s.print();
    EXPECT_NE(
        console.text().find(
            "\tElastic Flag = 5; elastic portion code not correct. Flag must be 1, 2, 3 or 4."),
        std::string::npos);
    EXPECT_NE(console.text().find("\tNScalarVar = 1\n\tNo.1 1; "), std::string::npos);
    EXPECT_NE(console.text().find("\tConverged = no! "), std::string::npos);
}

TEST(EPState, PackedStateComesBackCommitted) {
    EPState s = stateOf(1e4, 0.3, stressOf({1, 2, 0, 2, 3, 0, 0, 0, 4}), {5.0, 6.0},
                        {stressOf({0, 1, 0, 1, 0, 0, 0, 0, 0})});
    s.setPlasticStrain(strainOf({1e-4, 0, 0, 0, 0, 0, 0, 0, -1e-4}));
    s.sete(0.77);
    s.commitState();
    // Left uncommitted on purpose: if pack took the current stress, value(2, 2) would come back as
    // 0 and not 3.
    s.setStress(stressOf({50, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The size is asked of the class, not of a state, so it does not follow the number of
    // variables this one holds.
    Vector data(EPState::packedSize());
    s.pack(data);
    EPState back;
    back.unpack(data);
    EXPECT_EQ(back.getStress().value(2, 2), 3.0);
    EXPECT_EQ(back.getPlasticStrain().value(3, 3), -1e-4);
    EXPECT_EQ(back.getScalarVar(2), 6.0);
    EXPECT_EQ(back.getTensorVar(1).value(1, 2), 1.0);
    EXPECT_EQ(back.gete(), 0.77);
    EXPECT_EQ(back.getEep_commit().rank(), 4);
    EXPECT_EQ(back.getEep_init().rank(), 1);
    back.revertToStart();
    // The initial values travel along with the committed ones: the void ratio returns to 0.8, not
    // to the committed 0.77.
    EXPECT_EQ(back.getStress().value(1, 2), 2.0);
    EXPECT_EQ(back.gete(), 0.8);
}
