// The rebuild the static and the transient analyses run when the model has
// changed: its steps in order, the first failure ending it with its own code,
// and each analysis reporting that failure in its own words (also when the
// rebuild is run by replacing a piece).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpySystem.h"
#include "TestElements.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DirectIntegrationAnalysis.h"
#include "analysis/Linear.h"
#include "analysis/LoadControl.h"
#include "analysis/Newmark.h"
#include "analysis/PlainHandler.h"
#include "analysis/PlainNumberer.h"
#include "analysis/StaticAnalysis.h"
#include "core/RecordingStream.h"
#include "domain/Node.h"

namespace {

// Every piece notes its rebuild step in the log and fails it when the step's
// code (that of the rebuild's result) is the one chosen.
struct Steps {
    // Zero lets all steps succeed; a value from -1 to -5 picks the step whose run() call carries
    // that code.
    int failing = 0;
    std::vector<std::string> log;
    // The name is logged before the outcome is decided, so the failing step is the last entry. The
    // step itself returns a plain -1 whatever its code, which means the distinct codes seen by the
    // tests come from the analysis.
    int run(const char *name, int code) {
        log.push_back(name);
        return failing == code ? -1 : 0;
    }
};

// When not told to fail, it goes on to the real handler, so that the later steps work on a
// populated model.
class StepHandler : public PlainHandler {
public:
    explicit StepHandler(Steps &steps) : steps(steps) {}
    int handle(const ID *last) override {
        return steps.run("handle", -1) < 0 ? -1 : PlainHandler::handle(last);
    }
    Steps &steps;
};

// Overriding one numberDOF would hide the base class's other overloads of that name, so the using
// declaration keeps them visible.
class StepNumberer : public PlainNumberer {
public:
    explicit StepNumberer(Steps &steps) : steps(steps) {}
    using PlainNumberer::numberDOF;
    int numberDOF(int last) override {
        return steps.run("numberDOF", -2) < 0 ? -1 : PlainNumberer::numberDOF(last);
    }
    Steps &steps;
};

// A chosen failure returns before the base class sees the graph; otherwise the spy system is sized
// as usual.
class StepSystem : public SpySystem {
public:
    explicit StepSystem(Steps &steps) : steps(steps) {}
    int setSize(Graph &graph) override {
        return steps.run("setSize", -3) < 0 ? -1 : SpySystem::setSize(graph);
    }
    Steps &steps;
};

class StepLoadControl : public LoadControl {
public:
    explicit StepLoadControl(Steps &steps) : LoadControl(1.0, 1, 1.0, 1.0), steps(steps) {}
    // Only notes the step. LoadControl's own domainChanged() is not called, whereas the Newmark
    // counterpart below does go on to its base class.
    int domainChanged() override { return steps.run("integrator", -4); }
    Steps &steps;
};

class StepNewmark : public Newmark {
public:
    explicit StepNewmark(Steps &steps) : Newmark(0.5, 0.25), steps(steps) {}
    int domainChanged() override {
        return steps.run("integrator", -4) < 0 ? -1 : Newmark::domainChanged();
    }
    Steps &steps;
};

class StepAlgorithm : public Linear {
public:
    explicit StepAlgorithm(Steps &steps) : steps(steps) {}
    // Replaces the base class's reaction entirely: the result depends on the chosen code alone.
    int domainChanged() override { return steps.run("algorithm", -5); }
    Steps &steps;
};

// One node and one spring, the smallest model that gives the handler, the numberer and the system
// something to work on.
void springModel(Domain &domain) {
    domain.addNode(new Node(1, 1, 0.0));
    domain.addElement(new CubicSpring(1, 1, 1.0, 0.0));
}

// One expected failure: its code, the steps logged up to and including it, and the message of each
// analysis. The static messages have no newline at the end, the transient ones do.
struct Case {
    int failing;
    std::vector<std::string> log;
    const char *staticWords;
    const char *transientWords;
};

const std::vector<std::string> allSteps = {"handle", "numberDOF", "setSize", "integrator",
                                           "algorithm"};

std::vector<Case> cases() {
    // Takes the first n steps. Code -n goes with upTo(n) because the failing step logs itself: -3
    // gives handle, numberDOF and setSize.
    auto upTo = [](int n) {
        return std::vector<std::string>(allSteps.begin(), allSteps.begin() + n);
    };
    return {
        {-1, upTo(1), "StaticAnalysis::handle() - ConstraintHandler::handle() failed",
         "DirectIntegrationAnalysis::domainChanged() - ConstraintHandler::handle() failed\n"},
        {-2, upTo(2), "StaticAnalysis::handle() - DOF_Numberer::numberDOF() failed",
         "DirectIntegrationAnalysis::domainChanged() - DOF_Numberer::numberDOF() failed\n"},
        {-3, upTo(3), "StaticAnalysis::handle() - LinearSOE::setSize() failed",
         "DirectIntegrationAnalysis::domainChanged() - LinearSOE::setSize() failed\n"},
        {-4, upTo(4), "StaticAnalysis::setAlgorithm() - Integrator::domainChanged() failed",
         "DirectIntegrationAnalysis::domainChanged() - Integrator::domainChanged() failed\n"},
        {-5, upTo(5), "StaticAnalysis::setAlgorithm() - Algorithm::domainChanged() failed",
         "DirectIntegrationAnalysis::domainChanged() - Algorithm::domainChanged() failed\n"},
    };
}

} // namespace

TEST(AnalysisRebuild, TheStaticAnalysisStopsAtTheFirstFailedStepAndNamesIt) {
    for (const Case &c : cases()) {
        ModelDomain domain;
        springModel(domain);
        // Declared before the analysis because each piece holds a reference to it, so it has to
        // outlive them.
        Steps steps;
        steps.failing = c.failing;
        StaticAnalysis analysis(domain, *new StepHandler(steps), *new StepNumberer(steps),
                                *new AnalysisModel, *new StepAlgorithm(steps),
                                *new StepSystem(steps), *new StepLoadControl(steps));
        ConsoleRecorder console;
        // Each piece returned -1, yet the analysis reports the code of the step that failed, from
        // -1 for the handler to -5 for the algorithm.
        EXPECT_EQ(analysis.domainChanged(), c.failing);
        EXPECT_EQ(steps.log, c.log) << c.failing;
        EXPECT_EQ(console.text(), c.staticWords);
        // Deletes the pieces that were created with new in the constructor call, which the
        // analysis holds at this point.
        analysis.clearAll();
    }
}

TEST(AnalysisRebuild, TheTransientAnalysisStopsAtTheFirstFailedStepAndNamesIt) {
    for (const Case &c : cases()) {
        ModelDomain domain;
        springModel(domain);
        Steps steps;
        steps.failing = c.failing;
        // The same five steps and codes as in the static case, with a Newmark integrator in place
        // of the load control. Only the wording of the messages differs.
        DirectIntegrationAnalysis analysis(
            domain, *new StepHandler(steps), *new StepNumberer(steps), *new AnalysisModel,
            *new StepAlgorithm(steps), *new StepSystem(steps), *new StepNewmark(steps));
        ConsoleRecorder console;
        EXPECT_EQ(analysis.domainChanged(), c.failing);
        EXPECT_EQ(steps.log, c.log) << c.failing;
        EXPECT_EQ(console.text(), c.transientWords);
        analysis.clearAll();
    }
}

TEST(AnalysisRebuild, ASuccessfulRebuildRunsEveryStepInOrder) {
    ModelDomain domain;
    springModel(domain);
    Steps steps;
    StaticAnalysis analysis(domain, *new StepHandler(steps), *new StepNumberer(steps),
                            *new AnalysisModel, *new StepAlgorithm(steps), *new StepSystem(steps),
                            *new StepLoadControl(steps));
    // No failure is chosen, so the result is 0 and the log holds all five names, each once.
    EXPECT_EQ(analysis.domainChanged(), 0);
    EXPECT_EQ(steps.log, allSteps);
    analysis.clearAll();
}

// A new algorithm or integrator on a changed model runs the rebuild; on an
// unchanged one only the new piece is told. Either failure is reported by
// the replacing operation with its own code.
TEST(AnalysisRebuild, ReplacingAPieceReportsAFailureInTheAnalysissWords) {
    {
        ModelDomain domain;
        springModel(domain);
        Steps steps;
        StaticAnalysis analysis(domain, *new StepHandler(steps), *new StepNumberer(steps),
                                *new AnalysisModel, *new StepAlgorithm(steps),
                                *new StepSystem(steps), *new StepLoadControl(steps));
        // Chosen after construction and before any rebuild, so the model still counts as changed
        // when the algorithm is replaced.
        steps.failing = -5;
        ConsoleRecorder console;
        // The replacement triggers the whole rebuild, which fails at its last step. Two messages
        // follow each other without a newline: the rebuild's own, then that of setAlgorithm(),
        // whose code for a failed rebuild is -1.
        EXPECT_EQ(analysis.setAlgorithm(*new StepAlgorithm(steps)), -1);
        EXPECT_EQ(console.text(), "StaticAnalysis::setAlgorithm() - Algorithm::domainChanged() "
                                  "failed"
                                  "StaticAnalysis::setAlgorithm() - domainChanged() failed");
        console.clear();
        steps.log.clear();
        // A failed rebuild does not make the model current: the next
        // replacement rebuilds again, and succeeds once nothing fails.
        steps.failing = 0;
        EXPECT_EQ(analysis.setAlgorithm(*new StepAlgorithm(steps)), 0);
        EXPECT_EQ(steps.log, allSteps);
        console.clear();
        steps.log.clear();
        steps.failing = -5;
        // The model is current now, so the log holds "algorithm" alone, and the failure of the new
        // piece itself gives -2 instead of -1.
        EXPECT_EQ(analysis.setAlgorithm(*new StepAlgorithm(steps)), -2);
        EXPECT_EQ(steps.log, std::vector<std::string>({"algorithm"}));
        EXPECT_EQ(console.text(), "StaticAnalysis::setAlgorithm() - algorithm::domainChanged() "
                                  "failed");
        console.clear();
        steps.failing = -4;
        // Replacing the integrator follows the same rule: on a current model only the new
        // integrator is told, and its failure gives -2.
        EXPECT_EQ(analysis.setIntegrator(*new StepLoadControl(steps)), -2);
        EXPECT_EQ(console.text(), "StaticAnalysis::setAlgorithm() - Integrator::domainChanged() "
                                  "failed");
        analysis.clearAll();
    }
    {
        ModelDomain domain;
        springModel(domain);
        Steps steps;
        // Kept in a pointer because it is handed back to the analysis further down, after another
        // integrator has taken its place.
        auto *first = new StepNewmark(steps);
        DirectIntegrationAnalysis analysis(
            domain, *new StepHandler(steps), *new StepNumberer(steps), *new AnalysisModel,
            *new StepAlgorithm(steps), *new StepSystem(steps), *first);
        steps.failing = -4;
        ConsoleRecorder console;
        auto *second = new StepNewmark(steps);
        // The rebuild stops at the integrator step. As in the static analysis, its message comes
        // first and that of the replacing call second.
        EXPECT_EQ(analysis.setIntegrator(*second), -1);
        EXPECT_EQ(console.text(), "DirectIntegrationAnalysis::domainChanged() - "
                                  "Integrator::domainChanged() failed\n"
                                  "DirectIntegrationAnalysis::setAlgorithm() - domainChanged "
                                  "failed");
        console.clear();
        // The failed rebuild is tried again; once it succeeds the model is
        // current, only the integrator is told, and its failure is the same
        // code.
        steps.failing = 0;
        // Puts the first integrator back in place of the second. From here on the analysis no
        // longer holds the second one, so the test has to delete it.
        EXPECT_EQ(analysis.setIntegrator(*first), 0);
        steps.failing = -4;
        console.clear();
        // Unlike the static analysis, which separates -1 from -2 here, this one returns -1 in both
        // situations, so only the message shows that no rebuild took place.
        EXPECT_EQ(analysis.setIntegrator(*first), -1);
        EXPECT_EQ(console.text(), "DirectIntegrationAnalysis::setAlgorithm() - "
                                  "Integrator::domainChanged failed");
        console.clear();
        steps.failing = -5;
        // For the algorithm the transient analysis does use -2 when the new piece alone fails on a
        // current model.
        EXPECT_EQ(analysis.setAlgorithm(*new StepAlgorithm(steps)), -2);
        EXPECT_EQ(console.text(), "DirectIntegrationAnalysis::setAlgorithm() - "
                                  "algorithm::domainChanged() failed");
        analysis.clearAll(); // deletes first; second was replaced and stays ours
        delete second;
    }
}
