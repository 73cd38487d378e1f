#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "reliability/BasicGFunEvaluator.h"
#include "reliability/ExpressionTokens.h"
#include "reliability/FiniteDifferenceGradGEvaluator.h"
#include "reliability/RandomVariablePositioner.h"
#include "reliability/ReliabilityTestSupport.h"
#include "reliability/TarvelinGFunEvaluator.h"
#include "reliability/TclGFunEvaluator.h"

namespace {

Vector point(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double value : values)
        v(i++) = value;
    return v;
}

} // namespace

TEST(BasicGFunEvaluator, VariablesReachTheExpressionAtFullPrecision) {
    // Values far below the fifth decimal, as areas in m^2 or strains are.
    ReliabilityModel model;
    fillModel(model, {{1e-6, 1e-7}, {2e-6, 1e-7}, {1.0, 0.1}}, {"{x_1} - {x_2}", "{x_3}*2.0"});
    TclInterpreter tcl;
    BasicGFunEvaluator evaluator(tcl.interp, &model);
    Vector x = point({1.23456789012345e-7, 2.2e-9, 0.3});
    EXPECT_EQ(evaluator.runAnalysis(x), 0);
    EXPECT_EQ(evaluator.evaluate_g(x), 0);
    // Compared without tolerance: a value shortened on its way into the expression would change
    // the last digits of the difference.
    EXPECT_EQ(evaluator.get_g(), 1.23456789012345e-7 - 2.2e-9);
    // evaluate_g works on the active function, which is number 1 until another tag is set.
    model.setActiveLimitStateFunctionTag(2);
    EXPECT_EQ(evaluator.evaluate_g(x), 0);
    // Doubling changes only the exponent of a double, so 0.3 * 2.0 equals the literal 0.6 exactly.
    EXPECT_EQ(evaluator.get_g(), 0.6);
    // Counts the two calls of evaluate_g; the call of runAnalysis adds nothing.
    EXPECT_EQ(evaluator.getNumberOfEvaluations(), 2);
    EXPECT_EQ(evaluator.resetNumberOfEvaluations(), 0);
    EXPECT_EQ(evaluator.getNumberOfEvaluations(), 0);
    // The text of a value reads back to the same double.
    EXPECT_EQ(std::stod(expressionTokens::fullPrecision(0.1 + 0.2)), 0.1 + 0.2);
}

TEST(BasicGFunEvaluator, NamesThatAreNoVariableAndBrokenExpressionsFail) {
    struct Case {
        const char *expression;
        const char *message;
    };
    // The model has two variables, so the numbers 0 and 3 fall outside it just as a missing or
    // malformed number does, and such names are refused by name. The next two fail in Tcl instead,
    // one for its syntax and one because y_1 is set nowhere. The last is a file quantity that
    // cannot be found.
    const Case cases[] = {
        {"{x_} + 1", "the name {x_} of limit-state function 1 is no random variable"},
        {"{x_abc} + 1", "the name {x_abc} of limit-state function 1 is no random variable"},
        {"{x_0} + 1", "the name {x_0} of limit-state function 1 is no random variable"},
        {"{x_3} + 1", "the name {x_3} of limit-state function 1 is no random variable"},
        {"{x_1_2} + 1", "the name {x_1_2} of limit-state function 1 is no random variable"},
        {"{x_1} +* 2", "could not evaluate limit-state function 1"},
        {"{x_1} + {y_1}", "could not evaluate limit-state function 1"},
        {"{file_data_1_1}", "Could not find quantity in performance function file."},
    };
    TclInterpreter tcl;
    for (const Case &c : cases) {
        ReliabilityModel model;
        fillModel(model, {{1.0, 0.1}, {2.0, 0.1}}, {c.expression});
        BasicGFunEvaluator evaluator(tcl.interp, &model);
        ConsoleRecorder console;
        EXPECT_EQ(evaluator.evaluate_g(point({1.0, 2.0})), -1) << c.expression;
        EXPECT_NE(console.text().find(c.message), std::string::npos)
            << c.expression << ": " << console.text();
    }
    // No such limit-state function.
    ReliabilityModel model;
    fillModel(model, {{1.0, 0.1}}, {"{x_1}"});
    // The tag is accepted although the model holds one function; the error shows only when
    // evaluate_g looks the function up.
    model.setActiveLimitStateFunctionTag(2);
    BasicGFunEvaluator evaluator(tcl.interp, &model);
    ConsoleRecorder console;
    EXPECT_EQ(evaluator.evaluate_g(point({1.0})), -1);
    EXPECT_NE(console.text().find("limit-state function with tag #2"), std::string::npos);
}

TEST(BasicGFunEvaluator, FileQuantitiesAreReadAndAZeroIsAValue) {
    ScratchDirectory scratch;
    {
        // The braces end the life of the stream, which writes out and closes the file before an
        // evaluator reads it.
        std::ofstream file("data");
        file << "1.5 2.5\n0.0 -4.25 7\n";
    }
    struct Case {
        const char *expression;
        int result;
        double g;
    };
    const Case cases[] = {
        {"{file_data_1_2}", 0, 2.5},     {"{file_data_2_2} + 1", 0, -3.25},
        {"{file_data_2_1} + 1", 0, 1.0}, // a quantity of exactly 0 is found
        {"{file_data_3_1}", -1, 0.0},    // no third line
        {"{file_data_1_3}", -1, 0.0},    // no third word
        {"{file_nofile_1_1}", -1, 0.0},  // no such file
        {"{file_data_x_1}", -1, 0.0},    // no line number
    };
    TclInterpreter tcl;
    for (const Case &c : cases) {
        ReliabilityModel model;
        fillModel(model, {{1.0, 0.1}}, {c.expression});
        BasicGFunEvaluator evaluator(tcl.interp, &model);
        ConsoleRecorder console;
        EXPECT_EQ(evaluator.evaluate_g(point({1.0})), c.result) << c.expression;
        if (c.result == 0) {
            EXPECT_EQ(evaluator.get_g(), c.g) << c.expression;
        }
    }
}

TEST(TclGFunEvaluator, SourcesTheFileWithTheVariablesSetAndAFailingScriptFails) {
    ScratchDirectory scratch;
    {
        std::ofstream good("analysis.tcl");
        // The script reads x_1 and x_2 as Tcl variables, so the evaluator has to set them before
        // it sources the file.
        good << "set response [expr {$x_1 * $x_2}]\n";
        std::ofstream bad("broken.tcl");
        bad << "error \"no convergence\"\n";
    }
    ReliabilityModel model;
    fillModel(model, {{1.0, 0.1}, {2.0, 0.1}}, {"10.0 - {response}"});
    TclInterpreter tcl;
    // A bare interpreter has no reset command, so an empty one takes its place.
    tcl.eval("proc reset {} {}");
    TclGFunEvaluator evaluator(tcl.interp, &model, "analysis.tcl");
    Vector x = point({3.0, 2.5});
    // The script sets response = 3.0 * 2.5 = 7.5 during this call. evaluate_g merely reads it,
    // giving 10 - 7.5 = 2.5, and would find no such variable if it were called first.
    EXPECT_EQ(evaluator.runAnalysis(x), 0);
    EXPECT_EQ(evaluator.evaluate_g(x), 0);
    EXPECT_EQ(evaluator.get_g(), 2.5);

    TclGFunEvaluator broken(tcl.interp, &model, "broken.tcl");
    ConsoleRecorder console;
    // The Tcl error becomes -1, and its text has to reach the console behind the name of the
    // script.
    EXPECT_EQ(broken.runAnalysis(x), -1);
    EXPECT_NE(console.text().find("sourcing broken.tcl failed: no convergence"), std::string::npos);
}

namespace {

// A domain with node 2 (two dofs) displaced and moving, and an interpreter
// whose `reset` and `analyze` stand in for the shell's.
struct DomainFixture {
    DomainFixture() {
        Node *node = new Node(2, 2, 0.0, 0.0);
        // Only trial values are set and nothing is committed, so the expected responses are those
        // of the trial state.
        node->setTrialDisp(point({0.0, -3.5e-8}));
        node->setTrialVel(point({1.25, 0.0}));
        domain.addNode(node);
        // code is a global of the interpreter, so a test can choose the result of the next
        // analysis with a plain "set code".
        tcl.eval("proc reset {} {}; set code 0; proc analyze {args} {global code; return $code}");
    }
    // A Domain leaves its objects to clearAll.
    ~DomainFixture() { domain.clearAll(); }
    Domain domain;
    TclInterpreter tcl;
};

} // namespace

TEST(TarvelinGFunEvaluator, NodeResponsesComeFromTheDomainAndMissingOnesFail) {
    DomainFixture f;
    struct Case {
        const char *expression;
        int result;
        double g;
    };
    // The numbers in a name are node and dof, the dof counted from 1: {u_2_2} is the second
    // displacement, -3.5e-8. The prefix ud reads velocities, so {ud_2_1} * 2 = 1.25 * 2 = 2.5.
    const Case cases[] = {
        {"1e-7 + {u_2_2}", 0, 1e-7 - 3.5e-8},
        {"{ud_2_1} * 2", 0, 2.5},
        {"{u_2_1} + 1", 0, 1.0}, // a displacement of exactly 0 is a value
        {"{u_9_1}", -1, 0.0},    // no node 9
        {"{u_2_3}", -1, 0.0},    // node 2 has two dofs
        {"{u_2}", -1, 0.0},      // no dof
        {"{ud_2_x}", -1, 0.0},
    };
    for (const Case &c : cases) {
        ReliabilityModel model;
        fillModel(model, {{1.0, 0.1}}, {c.expression});
        TarvelinGFunEvaluator evaluator(f.tcl.interp, &model, &f.domain, 1, 0.0);
        ConsoleRecorder console;
        EXPECT_EQ(evaluator.evaluate_g(point({1.0})), c.result) << c.expression;
        if (c.result == 0) {
            EXPECT_EQ(evaluator.get_g(), c.g) << c.expression;
        } else {
            // A failure has to leave some message as well as the code.
            EXPECT_NE(console.text(), "") << c.expression;
        }
    }
}

TEST(TarvelinGFunEvaluator, AnalysisFailuresAndMissingPositionedParametersFail) {
    DomainFixture f;
    ReliabilityModel model;
    fillModel(model, {{1.0, 0.1}}, {"{u_2_2}"});
    // The last two arguments are the number of steps and the step length, the latter returned by
    // getDt.
    TarvelinGFunEvaluator evaluator(f.tcl.interp, &model, &f.domain, 3, 0.01);
    Vector x = point({1.0});
    EXPECT_EQ(evaluator.runAnalysis(x), 0);
    EXPECT_EQ(evaluator.getDt(), 0.01);
    ConsoleRecorder console;
    // A nonzero code from analyze is passed on unchanged, so a caller can tell it from the plain
    // -1 of a failing command.
    f.tcl.eval("set code -3");
    EXPECT_EQ(evaluator.runAnalysis(x), -3);
    EXPECT_NE(console.text().find("the analysis failed (-3)"), std::string::npos);
    // A command that fails is no analysis either.
    f.tcl.eval("set code 0; rename analyze {}");
    EXPECT_EQ(evaluator.runAnalysis(x), -1);
    // A positioner that reaches no parameter: the model would stay where it was.
    f.tcl.eval("proc analyze {args} {return 0}");
    // analyze would succeed again, so the -1 below must come from this positioner, which has no
    // object to set a parameter in.
    model.addRandomVariablePositioner(new RandomVariablePositioner(1, 1, nullptr, nullptr, 0));
    // Clears the earlier analysis messages, leaving just the text about the positioner to search.
    console.clear();
    EXPECT_EQ(evaluator.runAnalysis(x), -1);
    EXPECT_NE(console.text().find("could not set its parameter in the model"), std::string::npos);
}

TEST(TarvelinGFunEvaluator, RecorderNamesGiveTheirFileColumnAndCommand) {
    struct Case {
        const char *token;
        const char *file;
        int column;
        const char *command;
    };
    // Column 1 holds the time because of -time, so component 2 of an element response stands in
    // column 3, while a node recorder for a single dof has its value in column 2. For a fiber,
    // stress and strain share one file, and the strain comes second after the time. The
    // underscores in 0_5_1_25 stand for the decimal points of the coordinates 0.5 and 1.25.
    const Case cases[] = {
        {"rec_node_disp_2_1", "rec_node_disp_2_1", 2,
         "recorder Node rec_node_disp_2_1.out disp -time -node 2 -dof 1"},
        {"rec_element_3_globalForce_2", "rec_element_3_globalForce_2", 3,
         "recorder Element 3 -file rec_element_3_globalForce_2.out -time globalForce"},
        {"rec_element_3_section_1_deformation_2", "rec_element_3_section_1_deformation_2", 3,
         "recorder Element 3 -file rec_element_3_section_1_deformation_2.out -time section 1 "
         "deformation"},
        {"rec_element_3_section_2_fiber_0_5_1_25_strain",
         "rec_element_3_section_2_fiber_0_5_1_25_stressStrain", 3,
         "recorder Element 3 -file rec_element_3_section_2_fiber_0_5_1_25_stressStrain.out -time "
         "section 2 fiber 0.5 1.25 stressStrain"},
    };
    for (const Case &c : cases) {
        TarvelinGFunEvaluator::RecorderQuantity q;
        ASSERT_TRUE(TarvelinGFunEvaluator::readRecorderToken(c.token, q)) << c.token;
        EXPECT_EQ(q.fileBase, c.file);
        EXPECT_EQ(q.column, c.column);
        EXPECT_EQ(q.command, c.command);
    }
    // Refused are responses the reader does not know (force, stress, energy), a node name without
    // its dof, and a name that is neither node nor element.
    for (const char *bad : {"rec_node_force_2_1", "rec_node_disp_2", "rec_element_3_stress_1",
                            "rec_element_3_section_1_fiber_1_2_3_4_energy", "rec_x"}) {
        TarvelinGFunEvaluator::RecorderQuantity q;
        EXPECT_FALSE(TarvelinGFunEvaluator::readRecorderToken(bad, q)) << bad;
    }
}

TEST(TarvelinGFunEvaluator, RecorderQuantityIsTheLastLineOfItsFile) {
    ScratchDirectory scratch;
    DomainFixture f;
    // The recorder commands the evaluator issues are taken note of.
    f.tcl.eval("set issued {}; proc recorder {args} {global issued; lappend issued $args}");
    // Both functions are in the model before the evaluator is built, since their recorder names
    // are looked up at construction.
    ReliabilityModel model;
    fillModel(model, {{1.0, 0.1}}, {"1.0 + {rec_node_disp_2_1}", "{rec_node_disp_2_1} * 2"});
    // Construction alone issues the recorder commands, so the recorder procedure has to be defined
    // by now. In a real analysis the recorders must exist before the first step is taken.
    TarvelinGFunEvaluator evaluator(f.tcl.interp, &model, &f.domain, 1, 0.0);
    // Issued once, though two functions name it.
    EXPECT_EQ(f.tcl.eval("llength $issued"), "1");
    {
        std::ofstream file("rec_node_disp_2_1.out");
        // The last line counts, with the time in column 1 and the value in column 2: 1.0 + (-0.75)
        // = 0.25.
        file << "0.5 0.25\n1.0 -0.75\n";
    }
    EXPECT_EQ(evaluator.evaluate_g(point({1.0})), 0);
    EXPECT_EQ(evaluator.get_g(), 0.25);
    // Evaluating must not issue the recorder a second time.
    EXPECT_EQ(f.tcl.eval("llength $issued"), "1");
    {
        // Opening the file again empties it. The one line written now has a time but no second
        // column, so the quantity is missing, and the value of the earlier evaluation must not be
        // used in its place.
        std::ofstream file("rec_node_disp_2_1.out");
        file << "1.0\n";
    }
    ConsoleRecorder console;
    EXPECT_EQ(evaluator.evaluate_g(point({1.0})), -1);
    EXPECT_NE(console.text().find("ERROR: Could not find quantity in recorder file."),
              std::string::npos);
}

TEST(FiniteDifferenceGradGEvaluator, ForwardDifferencesOfOnePerturbationPerVariable) {
    // g = x1^2 - 3 x2: with h = stdv / 1000 the forward difference of x1^2
    // is 2 x1 + h exactly.
    ReliabilityModel model;
    // The perturbations are 0.5 / 1000 = 0.0005 and 2.0 / 1000 = 0.002. At x_1 = 2 the first
    // derivative becomes 2 * 2 + 0.0005 = 4.0005, beyond the 1e-9 tolerance from the exact 4.
    fillModel(model, {{2.0, 0.5}, {1.0, 2.0}}, {"{x_1}*{x_1} - 3*{x_2}", "{x_1} + {x_2}"});
    TclInterpreter tcl;
    BasicGFunEvaluator gfun(tcl.interp, &model);
    FiniteDifferenceGradGEvaluator grad(&gfun, &model, tcl.interp, 1000.0, false, false);
    Vector x = point({2.0, 1.0});
    // Gives the value at the unperturbed point, from which each difference is taken.
    gfun.evaluate_g(x);
    EXPECT_EQ(grad.evaluate_grad_g(gfun.get_g(), x), 0);
    Vector gradient = grad.get_grad_g();
    EXPECT_NEAR(gradient(0), 4.0005, 1e-9);
    EXPECT_NEAR(gradient(1), -3.0, 1e-9);
    // One evaluation at x and one for each of the two perturbed variables.
    EXPECT_EQ(gfun.getNumberOfEvaluations(), 3);

    // All functions at once: one analysis per variable.
    Vector gValues = point({1.0, 3.0});
    // gValues holds both functions at x: 4 - 3 = 1 and 2 + 1 = 3. In the result a row belongs to a
    // variable and a column to a function, so all(1, 0) is the derivative of the first function by
    // x_2.
    EXPECT_EQ(grad.evaluate_all_grad_g(gValues, x), 0);
    Matrix all = grad.get_all_grad_g();
    ASSERT_EQ(all.noRows(), 2);
    ASSERT_EQ(all.noCols(), 2);
    EXPECT_NEAR(all(0, 0), 4.0005, 1e-9);
    EXPECT_NEAR(all(1, 0), -3.0, 1e-9);
    EXPECT_NEAR(all(0, 1), 1.0, 1e-9);
    EXPECT_NEAR(all(1, 1), 1.0, 1e-9);
}

TEST(FiniteDifferenceGradGEvaluator, ParameterDerivativesRestoreTheParameterExactly) {
    ReliabilityModel model;
    fillModel(model, {{1.0, 0.1}}, {"{x_1} * {par_1} + {par_2}"});
    TclInterpreter tcl;
    // Parameters live as Tcl variables and are not part of the model; they must be set before g is
    // evaluated.
    tcl.eval("set par_1 0.1; set par_2 0.0");
    BasicGFunEvaluator gfun(tcl.interp, &model);
    FiniteDifferenceGradGEvaluator grad(&gfun, &model, tcl.interp, 1000.0, false, false);
    Vector x = point({3.0});
    gfun.evaluate_g(x);
    EXPECT_EQ(grad.evaluate_grad_g(gfun.get_g(), x), 0);
    Matrix dgdpar = grad.getDgDpar();
    // Each row pairs a parameter number with its derivative. With x_1 = 3, g = 3 * par_1 + par_2,
    // so the rows are (1, 3) and (2, 1).
    ASSERT_EQ(dgdpar.noRows(), 2);
    EXPECT_EQ(dgdpar(0, 0), 1.0);
    EXPECT_NEAR(dgdpar(0, 1), 3.0, 1e-9);
    // A parameter at zero is perturbed by an absolute step, not divided by 0.
    EXPECT_EQ(dgdpar(1, 0), 2.0);
    EXPECT_NEAR(dgdpar(1, 1), 1.0, 1e-9);
    // Compared as text: the original string has to come back, since a reprinted number could read
    // 0.10000000000000001 and shift later evaluations or outputs.
    EXPECT_EQ(tcl.eval("set par_1"), "0.1");
    EXPECT_EQ(tcl.eval("set par_2"), "0.0");
}

TEST(FiniteDifferenceGradGEvaluator, GradientCheckListsTheGradientAndEndsTheEvaluation) {
    ScratchDirectory scratch;
    ReliabilityModel model;
    fillModel(model, {{1.0, 2.0}}, {"5.0 * {x_1}"});
    TclInterpreter tcl;
    BasicGFunEvaluator gfun(tcl.interp, &model);
    // The first flag, true here, turns on the gradient check.
    FiniteDifferenceGradGEvaluator grad(&gfun, &model, tcl.interp, 1000.0, true, false);
    Vector x = point({1.0});
    gfun.evaluate_g(x);
    ConsoleRecorder console;
    // The gradient itself is right, with step 2.0 / 1000 = 0.002 and slope 5. The -1 is how the
    // check ends the run after listing its values, so a caller must not take it for a failed
    // evaluation alone.
    EXPECT_EQ(grad.evaluate_grad_g(gfun.get_g(), x), -1);
    EXPECT_NE(console.text().find("FFD(1) = 5"), std::string::npos);
    std::vector<std::string> lines = fileLines("FFDgradients.out");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(std::stod(lines[0]), 5.0, 1e-9);
}

TEST(FiniteDifferenceGradGEvaluator, FailingEvaluationsFailTheGradient) {
    ReliabilityModel model;
    fillModel(model, {{1.0, 0.1}}, {"{x_1} + {missing}"});
    TclInterpreter tcl;
    BasicGFunEvaluator gfun(tcl.interp, &model);
    FiniteDifferenceGradGEvaluator grad(&gfun, &model, tcl.interp, 1000.0, false, false);
    ConsoleRecorder console;
    // The 1.0 is a made-up value of g, as the function cannot be evaluated at all: missing is set
    // nowhere. The error has to arise inside the gradient evaluation and be passed on as -1.
    EXPECT_EQ(grad.evaluate_grad_g(1.0, point({1.0})), -1);
    EXPECT_NE(console.text().find(" could not tokenize limit-state function. "), std::string::npos);
}
