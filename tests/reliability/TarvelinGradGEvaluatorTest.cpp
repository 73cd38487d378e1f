// The direct-differentiation gradient evaluator against an interpreter whose
// computeGradients, sensNodeDisp and sensNodeVel answer known numbers: the
// chain rule of the expression's response derivatives and the response
// sensitivities, plus its explicit dependence on x.

#include <gtest/gtest.h>

#include "core/RecordingStream.h"
#include "reliability/ReliabilityTestSupport.h"
#include "reliability/TarvelinGradGEvaluator.h"

namespace {

// Two random variables; node 2's displacement 0.5 and velocity 1.0 with
// sensitivities (0.1, 0.2) and (10, 20) to them.
struct Fixture {
    Fixture(const char *expression) {
        fillModel(model, {{1.0, 0.5}, {2.0, 0.1}}, {expression});
        tcl.eval("set computed 0;"
                 "proc computeGradients {} { incr ::computed; return }\n"
                 "proc sensNodeDisp {node dof k} { return [expr {$k * 0.1}] }\n"
                 "proc sensNodeVel {node dof k} { return [expr {$k * 10.0}] }\n"
                 "set u_2_1 0.5; set ud_2_1 1.0; set x_1 1.0; set x_2 2.0");
    }
    double g() {
        double value = 0.0;
        Tcl_ExprDouble(tcl.interp, model.getLimitStateFunction(1)->getTokenizedExpression(),
                       &value);
        return value;
    }
    TclInterpreter tcl;
    ReliabilityModel model;
};

Vector point(double x1, double x2) {
    Vector x(2);
    x(0) = x1;
    x(1) = x2;
    return x;
}

// g = 2 x1 - u/2 - u/2 + 3 ud: dg/dx = 2 e1 - du/dx + 3 dud/dx, so
// (2 - 0.1 + 30, -0.2 + 60). The displacement appears twice in the text and
// counts once: its derivative already takes in both places.
TEST(TarvelinGradGEvaluator, ChainsExpressionDerivativesWithTheResponseSensitivities) {
    Fixture f("{x_1}*2.0 - 0.5*{u_2_1} - 0.5*{u_2_1} + 3.0*{ud_2_1}");
    TarvelinGradGEvaluator evaluator(f.tcl.interp, &f.model, false);
    ASSERT_EQ(evaluator.evaluate_grad_g(f.g(), point(1.0, 2.0)), 0);
    Vector gradient = evaluator.get_grad_g();
    EXPECT_NEAR(gradient(0), 31.9, 1e-9);
    EXPECT_NEAR(gradient(1), 59.8, 1e-9);
    EXPECT_EQ(f.tcl.eval("set computed"), "1");
    // The variable goes back to its value.
    EXPECT_EQ(f.tcl.eval("set u_2_1"), "0.5");

    Matrix dgdu = evaluator.getDgDdispl();
    ASSERT_EQ(dgdu.noRows(), 1);
    EXPECT_EQ(dgdu(0, 0), 2.0);
    EXPECT_EQ(dgdu(0, 1), 1.0);
    EXPECT_NEAR(dgdu(0, 2), -1.0, 1e-9);
}

TEST(TarvelinGradGEvaluator, AllFunctionsFillOneColumnEach) {
    Fixture f("{x_1}*2.0 - 0.5*{u_2_1} - 0.5*{u_2_1} + 3.0*{ud_2_1}");
    f.model.addLimitStateFunction(new LimitStateFunction(2, "{x_2} - {u_2_1}"));
    TarvelinGradGEvaluator evaluator(f.tcl.interp, &f.model, false);
    EXPECT_EQ(evaluator.get_all_grad_g().noRows(), 1); // none computed yet
    Vector g(2);
    g(0) = f.g();
    g(1) = 2.0 - 0.5;
    ASSERT_EQ(evaluator.evaluate_all_grad_g(g, point(1.0, 2.0)), 0);
    Matrix all = evaluator.get_all_grad_g();
    ASSERT_EQ(all.noCols(), 2);
    EXPECT_NEAR(all(0, 0), 31.9, 1e-9);
    EXPECT_NEAR(all(0, 1), -0.1, 1e-9);
    EXPECT_NEAR(all(1, 1), 1.0 - 0.2, 1e-9);
    EXPECT_EQ(f.model.getActiveLimitStateFunctionTag(), 2);
}

TEST(TarvelinGradGEvaluator, AGradientThatCannotBeComputedFails) {
    Fixture f("0.05 - {u_2_1}");
    TarvelinGradGEvaluator evaluator(f.tcl.interp, &f.model, false);
    ConsoleRecorder console;
    f.tcl.eval("proc computeGradients {} { error {the solve failed} }");
    EXPECT_EQ(evaluator.evaluate_grad_g(f.g(), point(1.0, 2.0)), -1);
    EXPECT_NE(console.text().find("the response sensitivities could not be computed"),
              std::string::npos);

    f.tcl.eval("proc computeGradients {} {}; proc sensNodeDisp {args} { return x }");
    console.clear();
    EXPECT_EQ(evaluator.evaluate_grad_g(f.g(), point(1.0, 2.0)), -1);
    EXPECT_NE(console.text().find("could not read the sensitivity: sensNodeDisp 2 1 1"),
              std::string::npos);
}

TEST(TarvelinGradGEvaluator, GradientCheckListsTheGradientAndEndsTheEvaluation) {
    ScratchDirectory scratch;
    Fixture f("{x_1}*2.0 - {u_2_1}");
    TarvelinGradGEvaluator evaluator(f.tcl.interp, &f.model, true);
    ConsoleRecorder console;
    EXPECT_EQ(evaluator.evaluate_grad_g(f.g(), point(1.0, 2.0)), -1);
    EXPECT_NE(console.text().find("DDM(1) = "), std::string::npos) << console.text();
    EXPECT_NE(console.text().find("DDM(2) = "), std::string::npos);
    std::vector<std::string> lines = fileLines("DDMgradients.out");
    ASSERT_EQ(lines.size(), 2u);
    // Written "%20.16e ": 2 - 0.1 and -0.2.
    EXPECT_NEAR(std::stod(lines[0]), 1.9, 1e-9);
    EXPECT_NEAR(std::stod(lines[1]), -0.2, 1e-9);
    EXPECT_EQ(lines[0].size(), 23u); // 1.8999...e+00 and a blank
}

} // namespace
