/*
 * Exercises the reliability model as a set of stores keyed by tag, then the items kept in them:
 * random variables, correlations, limit-state functions and positioners. Ownership is the thread
 * through the model tests: an accepted item belongs to the model until it is removed, while a
 * refused or removed one is the caller's to delete. Two helpers make hidden effects visible, one
 * counting destructions and the other recording what a positioner writes and activates. The
 * remaining tests check how an expression is turned into its tokenised form and how a positioner
 * behaves with and without a parameter it could identify.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Information.h"
#include "core/RecordingStream.h"
#include "domain/DomainItem.h"
#include "reliability/CorrelationCoefficient.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/NormalRV.h"
#include "reliability/ParameterPositioner.h"
#include "reliability/RandomVariablePositioner.h"
#include "reliability/ReliabilityModel.h"

namespace {

// A normal variable that counts its destruction.
class CountedRV : public NormalRV {
public:
    // The counter is held by reference, so it must outlive the variable; that lets a test read it
    // after the variable is gone.
    CountedRV(int tag, int &deleted) : NormalRV(tag, 0.0, 1.0), deleted(deleted) {}
    ~CountedRV() override { ++deleted; }

private:
    int &deleted;
};

// An object of the model with one parameter, "E", which answers 7 and
// keeps what the positioners write and activate.
class ParameterHolder : public DomainItem {
public:
    ParameterHolder() : DomainItem(1, 0) {}
    void Print(MessageStream &, int) override {}
    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }
    // The 7 is the id a positioner gets back at construction and passes on later. The count is
    // tested before the first word is read, so an empty list yields -1.
    int setParameter(const char **argv, int argc, Information &) override {
        return argc >= 1 && std::string(argv[0]) == "E" ? 7 : -1;
    }
    int updateParameter(int id, Information &info) override {
        if (id != 7)
            return -1;
        value = info.doubleValue;
        return 0;
    }
    // Accepts any id without a check, so a test can see exactly what was passed, including 0.
    int activateParameter(int id) override {
        active = id;
        return 0;
    }
    double value = 0.0;
    // Starts at -1, which neither activation (7) nor deactivation (0) produces, so a call that
    // never came can be told apart.
    int active = -1;
};

} // namespace

TEST(ReliabilityModel, FreshModelIsEmpty) {
    ReliabilityModel model;
    EXPECT_EQ(model.getNumberOfRandomVariables(), 0);
    EXPECT_EQ(model.getNumberOfCorrelationCoefficients(), 0);
    EXPECT_EQ(model.getNumberOfLimitStateFunctions(), 0);
    EXPECT_EQ(model.getNumberOfRandomVariablePositioners(), 0);
    EXPECT_EQ(model.getNumberOfParameterPositioners(), 0);
    EXPECT_EQ(model.getNumberOfModulatingFunctions(), 0);
    EXPECT_EQ(model.getNumberOfFilters(), 0);
    EXPECT_EQ(model.getNumberOfSpectra(), 0);
    // The active tag is independent of the stored functions: it starts at 1 in an empty model and
    // accepts 4 though no function 4 exists.
    EXPECT_EQ(model.getActiveLimitStateFunctionTag(), 1);
    model.setActiveLimitStateFunctionTag(4);
    EXPECT_EQ(model.getActiveLimitStateFunctionTag(), 4);
    EXPECT_EQ(model.getRandomVariable(1), nullptr);
    EXPECT_EQ(model.getCorrelationCoefficient(1), nullptr);
}

TEST(ReliabilityModel, DuplicateTagIsRefusedAndStaysTheCallers) {
    ReliabilityModel model;
    NormalRV *first = new NormalRV(3, 0.0, 1.0);
    NormalRV *second = new NormalRV(3, 5.0, 1.0);
    EXPECT_TRUE(model.addRandomVariable(first));
    // Created after the first add, so the warning looked for below comes from the refused one.
    ConsoleRecorder console;
    EXPECT_FALSE(model.addRandomVariable(second));
    EXPECT_NE(console.text().find("WARNING ArrayOfTaggedObjects::addComponent() - component"),
              std::string::npos);
    EXPECT_EQ(model.getNumberOfRandomVariables(), 1);
    EXPECT_EQ(model.getRandomVariable(3), first);
    // The refused variable never became the model's, so it is freed here; the first one goes with
    // the model.
    delete second;
}

TEST(ReliabilityModel, RemovedItemsAreNotDestroyed) {
    int deleted = 0;
    CountedRV *rv = new CountedRV(1, deleted);
    {
        ReliabilityModel model;
        model.addRandomVariable(rv);
        EXPECT_EQ(model.removeRandomVariable(1), 0);
        // Removing a tag that was never added also returns 0, so the result does not tell whether
        // anything was removed.
        EXPECT_EQ(model.removeRandomVariable(7), 0);
        EXPECT_EQ(model.getNumberOfRandomVariables(), 0);
        EXPECT_EQ(model.getRandomVariable(1), nullptr);
    }
    // The model has been destroyed by now; a count of 0 shows that neither the removal nor the
    // model's destructor touched the variable.
    EXPECT_EQ(deleted, 0);
    delete rv;
    EXPECT_EQ(deleted, 1);
}

TEST(ReliabilityModel, DestroysItsRandomVariablesAndCorrelations) {
    int deleted = 0;
    {
        ReliabilityModel model;
        model.addRandomVariable(new CountedRV(1, deleted));
        model.addRandomVariable(new CountedRV(2, deleted));
        model.addCorrelationCoefficient(new CorrelationCoefficient(1, 1, 2, 0.3));
    }
    EXPECT_EQ(deleted, 2);
}

TEST(ReliabilityModel, CorrelationCoefficientsByNumber) {
    ReliabilityModel model;
    EXPECT_TRUE(model.addCorrelationCoefficient(new CorrelationCoefficient(1, 1, 2, 0.5)));
    EXPECT_TRUE(model.addCorrelationCoefficient(new CorrelationCoefficient(2, 2, 3, -0.3)));
    EXPECT_EQ(model.getNumberOfCorrelationCoefficients(), 2);
    // Fetched before the removal, because afterwards the model can no longer find it and the
    // caller must delete it.
    CorrelationCoefficient *c = model.getCorrelationCoefficient(2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getRv1(), 2);
    EXPECT_EQ(c->getRv2(), 3);
    EXPECT_EQ(c->getCorrelation(), -0.3);
    EXPECT_EQ(model.removeCorrelationCoefficient(2), 0);
    EXPECT_EQ(model.getNumberOfCorrelationCoefficients(), 1);
    delete c;
}

TEST(ReliabilityItem, AuxiliaryTagAndRenumbering) {
    NormalRV rv(5, 0.0, 1.0);
    rv.setAuxTag(12);
    EXPECT_EQ(rv.getAuxTag(), 12);
    EXPECT_EQ(rv.setNewTag(2), 0);
    EXPECT_EQ(rv.getTag(), 2);
}

TEST(LimitStateFunction, TokenisingTurnsLowerCaseNamesIntoVariables) {
    struct Case {
        const char *expression;
        const char *tokenized;
    };
    // Braces are dropped and a name starting in lower case gains a dollar sign, braced or not:
    // "{u_1}" and "x" become "$u_1" and "$x", and the function name in "sin({x_1})" gains one too.
    // "{U_1}" only loses its braces, numbers and operators pass through, and empty braces vanish.
    for (Case c : {Case{"{u_1} - {par_2}*2", "$u_1 - $par_2*2"}, Case{"{u_1}+{u_2}", "$u_1+$u_2"},
                   Case{"{U_1}", "U_1"}, Case{"x", "$x"}, Case{"sin({x_1})", "$sin($x_1)"},
                   Case{"3.0 - {x_1}", "3.0 - $x_1"}, Case{"{}{x_2}{}", "$x_2"}}) {
        LimitStateFunction lsf(1, c.expression);
        EXPECT_STREQ(lsf.getExpression(), c.expression);
        EXPECT_STREQ(lsf.getTokenizedExpression(), c.tokenized) << c.expression;
    }
}

TEST(LimitStateFunction, AddedExpressionIsTokenisedAndRemovedAgain) {
    LimitStateFunction lsf(1, "{u_1}");
    EXPECT_EQ(lsf.addExpression(" + 1"), 0);
    EXPECT_STREQ(lsf.getExpression(), "{u_1} + 1");
    EXPECT_STREQ(lsf.getTokenizedExpression(), "$u_1 + 1");
    // Removal restores both forms, the expression and its tokenised text, to what they were before
    // the addition.
    EXPECT_EQ(lsf.removeAddedExpression(), 0);
    EXPECT_STREQ(lsf.getExpression(), "{u_1}");
    EXPECT_STREQ(lsf.getTokenizedExpression(), "$u_1");
}

TEST(LimitStateFunction, ExpressionsOfAnyLengthAreKeptWhole) {
    // Far beyond the 499 characters a fixed buffer would hold.
    std::string expression = "0.0";
    std::string tokenized = "0.0";
    // The 300 terms bring the expression to 2895 characters: 3 for "0.0", 7 per term besides its
    // number, and 792 digits.
    for (int i = 1; i <= 300; i++) {
        expression += " + {x_" + std::to_string(i) + "}";
        tokenized += " + $x_" + std::to_string(i);
    }
    LimitStateFunction lsf(1, expression.c_str());
    // Comparing with a std::string compares the text, not the pointers.
    EXPECT_EQ(lsf.getExpression(), expression);
    EXPECT_EQ(lsf.getTokenizedExpression(), tokenized);
}

TEST(ReliabilityModel, KeepsLimitStateFunctionsAndPositionersByTag) {
    ReliabilityModel model;
    ConsoleRecorder console;
    auto *lsf = new LimitStateFunction(1, "{x_1}");
    EXPECT_TRUE(model.addLimitStateFunction(lsf));
    auto *twice = new LimitStateFunction(1, "{x_2}");
    EXPECT_FALSE(model.addLimitStateFunction(twice));
    delete twice;
    // A positioner with no object can still be stored and found by its tag.
    EXPECT_TRUE(
        model.addRandomVariablePositioner(new RandomVariablePositioner(1, 1, nullptr, nullptr, 0)));
    EXPECT_TRUE(model.addParameterPositioner(new ParameterPositioner(1, nullptr, nullptr, 0)));
    EXPECT_EQ(model.getNumberOfLimitStateFunctions(), 1);
    EXPECT_EQ(model.getNumberOfRandomVariablePositioners(), 1);
    EXPECT_EQ(model.getNumberOfParameterPositioners(), 1);
    EXPECT_EQ(model.getLimitStateFunction(1), lsf);

    EXPECT_EQ(model.removeLimitStateFunction(1), 0);
    EXPECT_EQ(model.removeLimitStateFunction(5), 0);
    EXPECT_EQ(model.getNumberOfLimitStateFunctions(), 0);
    delete lsf;
    // The pointer is taken while the model can still look it up, since removal hands the
    // positioner back undestroyed.
    RandomVariablePositioner *positioner = model.getRandomVariablePositioner(1);
    EXPECT_EQ(model.removeRandomVariablePositioner(1), 0);
    EXPECT_EQ(model.getRandomVariablePositioner(1), nullptr);
    delete positioner;
}

TEST(RandomVariablePositioner, WritesTheVariableIntoTheParameterItIdentified) {
    ParameterHolder holder;
    const char *words[] = {"E"};
    // Positioner 3 serves random variable 2. Its constructor asks the holder for "E" and keeps the
    // answer 7, which the update and activation below send back. The holder is declared first and
    // so outlives it.
    RandomVariablePositioner positioner(3, 2, &holder, words, 1);
    EXPECT_TRUE(positioner.isPositioned());
    EXPECT_EQ(positioner.getRvNumber(), 2);
    EXPECT_EQ(positioner.update(29000.5), 0);
    EXPECT_EQ(holder.value, 29000.5);
    positioner.activate(true);
    EXPECT_EQ(holder.active, 7);
    positioner.activate(false);
    // Deactivating still calls the object, but with id 0 in place of 7.
    EXPECT_EQ(holder.active, 0);
    EXPECT_EQ(positioner.setRvNumber(4), 0);
    EXPECT_EQ(positioner.getRvNumber(), 4);
}

TEST(RandomVariablePositioner, UnknownParameterOrNoObjectIsReportedAndNeverWritten) {
    ParameterHolder holder;
    const char *words[] = {"A"};
    // Must exist before the positioners, because the message is printed during construction.
    ConsoleRecorder console;
    RandomVariablePositioner unknown(5, 1, &holder, words, 1);
    EXPECT_EQ(console.text(), "RandomVariablePositioner::RandomVariablePositioner 5 -- unable to "
                              "set parameter\n");
    EXPECT_EQ(unknown.update(5.0), -1);
    EXPECT_EQ(holder.value, 0.0);
    // Emptied so that the next comparison, which is against the whole text, sees one message only.
    console.clear();
    RandomVariablePositioner missing(6, 1, nullptr, words, 1);
    EXPECT_EQ(console.text(), "RandomVariablePositioner::RandomVariablePositioner 6 -- unable to "
                              "set parameter\n");
    EXPECT_EQ(missing.update(5.0), -1);
    // Without an object, activation still returns 0, whereas an update returns -1.
    EXPECT_EQ(missing.activate(true), 0);
    console.clear();
    // A parameter positioner takes no random variable number; the 2 is its own tag, as the message
    // shows.
    ParameterPositioner parameter(2, nullptr, words, 1);
    EXPECT_EQ(console.text(), "ParameterPositioner::ParameterPositioner 2 -- unable to set "
                              "parameter\n");
    EXPECT_EQ(parameter.update(1.0), -1);
}
