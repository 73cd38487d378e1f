/*
 * Runs a builder against a real interpreter and Domain, and checks what it leaves behind when it
 * is destroyed. Constructing one adds its command words to the interpreter and points the shared
 * theTclBuilderState at it; destroying it undoes both. Since that state outlives each builder,
 * several tests create two in turn to see what carries over. The rest cover the current load
 * pattern, ownership of materials and the echo of input words.
 */
#include "interpreter/builder/TclModelBuilder.h"

#include <gtest/gtest.h>

#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "material/uniaxial/ElasticMaterial.h"

namespace {

class TclModelBuilderTest : public ::testing::Test {
protected:
    TclModelBuilderTest() : interp(Tcl_CreateInterp()) {}
    ~TclModelBuilderTest() override {
        // The test body has ended by now, so a builder local to it was destroyed while the
        // interpreter and the Domain still existed.
        domain.clearAll();
        Tcl_DeleteInterp(interp);
    }

    bool isCommand(const char *word) {
        Tcl_CmdInfo info;
        return Tcl_GetCommandInfo(interp, word, &info) != 0;
    }

    Tcl_Interp *interp;
    Domain domain;
};

TEST_F(TclModelBuilderTest, OwnsItsWordsWhileItLives) {
    // Pins the table size, so adding or removing a command word means changing this number too.
    ASSERT_EQ(TclModelBuilder::numCommandWords, 31);
    {
        TclModelBuilder builder(domain, interp, 2, 3);
        for (int i = 0; i < TclModelBuilder::numCommandWords; i++)
            EXPECT_TRUE(isCommand(TclModelBuilder::commandWords[i]))
                << TclModelBuilder::commandWords[i];
        EXPECT_EQ(theTclBuilderState.builder, &builder);
        EXPECT_EQ(theTclBuilderState.domain, &domain);
        EXPECT_EQ(builder.getNDM(), 2);
        EXPECT_EQ(builder.getNDF(), 3);
        EXPECT_EQ(builder.build(), 0);
    }
    for (int i = 0; i < TclModelBuilder::numCommandWords; i++)
        EXPECT_FALSE(isCommand(TclModelBuilder::commandWords[i]))
            << TclModelBuilder::commandWords[i];
    EXPECT_EQ(theTclBuilderState.builder, nullptr);
    EXPECT_EQ(theTclBuilderState.domain, nullptr);
}

TEST_F(TclModelBuilderTest, LoadTagsRestartOnlyForNodalLoads) {
    auto *first = new TclModelBuilder(domain, interp, 1, 1);
    // Neither value is the starting one, so a counter that restarts can be told from one that
    // carries on into the second builder.
    theTclBuilderState.nextNodalLoadTag = 5;
    theTclBuilderState.nextElementalLoadTag = 7;
    delete first;
    TclModelBuilder second(domain, interp, 1, 1);
    EXPECT_EQ(theTclBuilderState.nextNodalLoadTag, 0);
    EXPECT_EQ(theTclBuilderState.nextElementalLoadTag, 7);
}

TEST_F(TclModelBuilderTest, CurrentPatternIsDroppedWhenItLeavesTheDomain) {
    TclModelBuilder builder(domain, interp, 2, 3);
    EXPECT_EQ(getCurrentLoadPattern(), nullptr);

    auto *pattern = new LoadPattern(4);
    pattern->setTimeSeries(new LinearSeries(1.0));
    ASSERT_TRUE(domain.addLoadPattern(pattern));
    setCurrentLoadPattern(pattern);
    EXPECT_EQ(getCurrentLoadPattern(), pattern);

    LoadPattern *removed = domain.removeLoadPattern(4);
    ASSERT_EQ(removed, pattern);
    // Removal hands the pattern back to the caller, so the test frees it; the current pattern must
    // not be left pointing at it.
    delete removed;
    EXPECT_EQ(getCurrentLoadPattern(), nullptr);
}

TEST_F(TclModelBuilderTest, CurrentPatternDoesNotOutliveTheBuilder) {
    auto *pattern = new LoadPattern(1);
    // The pattern stays in the Domain throughout, so the null at the end comes from the change of
    // builder and not from a removal.
    ASSERT_TRUE(domain.addLoadPattern(pattern));
    {
        TclModelBuilder builder(domain, interp, 2, 3);
        setCurrentLoadPattern(pattern);
        EXPECT_EQ(getCurrentLoadPattern(), pattern);
    }
    TclModelBuilder next(domain, interp, 2, 3);
    EXPECT_EQ(getCurrentLoadPattern(), nullptr);
}

TEST_F(TclModelBuilderTest, KeepsUniaxialMaterialsByTagAndOwnsThem) {
    TclModelBuilder builder(domain, interp, 2, 3);
    EXPECT_EQ(builder.getUniaxialMaterial(1), nullptr);
    // Allocated with new because a successful add takes ownership, although the argument is passed
    // by reference. The refused one below can live on the stack for the same reason: the builder
    // never deletes it.
    auto *first = new ElasticMaterial(1, 100.0, 0.0);
    EXPECT_EQ(builder.addUniaxialMaterial(*first), 0);
    EXPECT_EQ(builder.getUniaxialMaterial(1), first);

    // A second material with the tag is refused and stays the caller's.
    ElasticMaterial second(1, 200.0, 0.0);
    ConsoleRecorder console;
    EXPECT_EQ(builder.addUniaxialMaterial(second), -1);
    EXPECT_NE(
        console.text().find("TclModelBuilder::addUniaxialMaterial() - failed to add material: "),
        std::string::npos);
    EXPECT_EQ(builder.getUniaxialMaterial(1), first);
    // The builder deletes the first when it goes (the leak check sees it).
}

TEST(PrintInputCommand, EchoesEveryWord) {
    ConsoleRecorder console;
    const char *words[] = {"node", "1", "0.0"};
    printInputCommand(3, words);
    // A space follows every word, the last included, hence the one before the newline.
    EXPECT_EQ(console.text(), "Input command: node 1 0.0 \n");
}

} // namespace
