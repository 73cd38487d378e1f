// Models built by the model-building commands, solved by a static analysis
// made here as the analysis commands will make it, against hand solutions.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ParserTestSupport.h"
#include "analysis/AnalysisModel.h"
#include "analysis/CTestNormUnbalance.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/LoadControl.h"
#include "analysis/NewtonRaphson.h"
#include "analysis/PlainHandler.h"
#include "analysis/RCM.h"
#include "analysis/StaticAnalysis.h"
#include "core/Vector.h"
#include "domain/Node.h"
#include "equations/ProfileSPDLinDirectSolver.h"
#include "equations/ProfileSPDLinSOE.h"
#include "interpreter/parsers/RecorderCommand.h"

namespace {

// A load-controlled Newton analysis with the default pieces of the
// `analysis Static` command; it deletes its pieces when it goes.
struct StaticRun {
    StaticRun(Domain &domain, double dLambda, int tangentKind = 0)
        : test(new CTestNormUnbalance(1.0e-10, 25, 0)),
          analysis(new StaticAnalysis(domain, *new PlainHandler, *new DOF_Numberer(*new RCM(false)),
                                      *new AnalysisModel, *new NewtonRaphson(*test, tangentKind),
                                      *new ProfileSPDLinSOE(*new ProfileSPDLinDirectSolver(1e-12)),
                                      *new LoadControl(dLambda, 1, dLambda, dLambda))) {}
    ~StaticRun() {
        analysis->clearAll();
        delete analysis;
        delete test;
    }
    StaticRun(const StaticRun &) = delete;
    StaticRun &operator=(const StaticRun &) = delete;

    CTestNormUnbalance *test;
    StaticAnalysis *analysis;
};

class ParsedModelAnalysisTest : public ParserTest {
protected:
    double disp(int node, int dof) { return domain.getNode(node)->getDisp()(dof - 1); }

    // The symmetric two-bar truss of the issue: nodes (0,0) and (6,0)
    // pinned, (3,4) free, E 100, A 2, a load of -10 down at node 3.
    void twoBarTruss() {
        makeBuilder(2, 2);
        ASSERT_EQ(run("node 1 0 0; node 2 6 0; node 3 3 4; fix 1 1 1; fix 2 1 1;"
                      "uniaxialMaterial Elastic 1 100;"
                      "element truss 1 1 3 2.0 1; element truss 2 2 3 2.0 1;"
                      "pattern Plain 1 Linear { load 3 0.0 -10.0 }"),
                  TCL_OK)
            << messages();
    }
};

// Each bar is 5 long, k = E A / L = 40, cosines (+-0.6, 0.8): the vertical
// stiffness of node 3 is 2 k 0.8^2 = 51.2, so it moves -10 / 51.2 down.
TEST_F(ParsedModelAnalysisTest, TwoBarTrussMovesItsHandDisplacement) {
    twoBarTruss();
    StaticRun run(domain, 1.0);
    ASSERT_EQ(run.analysis->analyze(1), 0);
    EXPECT_NEAR(disp(3, 2), -0.1953125, 1e-14);
    EXPECT_NEAR(disp(3, 1), 0.0, 1e-14);
}

// local x = (1, 1)/sqrt2 with k 1000, local y = (-1, 1)/sqrt2 with k 2000:
// K = [[1500, -500], [-500, 1500]] and K^-1 (10, 0) = (0.0075, 0.0025).
TEST_F(ParsedModelAnalysisTest, ZeroLengthSpringMovesItsHandDisplacement) {
    makeBuilder(2, 2);
    ASSERT_EQ(run("node 1 0 0; node 2 0 0; fix 1 1 1;"
                  "uniaxialMaterial Elastic 1 1000; uniaxialMaterial Elastic 2 2000;"
                  "element zeroLength 1 1 2 -mat 1 2 -dir 1 2 -orient 1 1 0 -1 1 0;"
                  "pattern Plain 1 Linear { load 2 10.0 0.0 }"),
              TCL_OK)
        << messages();
    StaticRun run(domain, 1.0);
    ASSERT_EQ(run.analysis->analyze(1), 0);
    EXPECT_NEAR(disp(2, 1), 0.0075, 1e-15);
    EXPECT_NEAR(disp(2, 2), 0.0025, 1e-15);
}

// Ten steps of 0.1: the recorder writes ten lines, time then the vertical
// displacement of node 3, a tenth of the full load's each step.
TEST_F(ParsedModelAnalysisTest, RecorderFileOfATenStepAnalysis) {
    twoBarTruss();
    const char *file = "parsed-model-recorder.out";
    std::string command =
        std::string("recorder Node -file ") + file + " -time -node 3 -dof 1 2 disp";
    int argc = 0;
    const char **argv = nullptr;
    ASSERT_EQ(Tcl_SplitList(interp, command.c_str(), &argc, &argv), TCL_OK);
    ASSERT_EQ(TclRecorderCommand(nullptr, interp, argc, argv, domain), TCL_OK) << messages();
    Tcl_Free(reinterpret_cast<char *>(argv));

    {
        StaticRun run(domain, 0.1);
        ASSERT_EQ(run.analysis->analyze(10), 0);
    }
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 10u);
    for (int step = 1; step <= 10; step++) {
        double time = 0.0;
        double ux = 1.0;
        double uy = 0.0;
        ASSERT_EQ(std::sscanf(lines[step - 1].c_str(), "%lf %lf %lf", &time, &ux, &uy), 3)
            << lines[step - 1];
        EXPECT_NEAR(time, 0.1 * step, 1e-12);
        EXPECT_NEAR(ux, 0.0, 1e-14);
        EXPECT_NEAR(uy, -0.01953125 * step, 1e-12);
        // One blank after the time and after each 26-character field.
        const std::string &line = lines[step - 1];
        EXPECT_EQ(line.size(), line.find(' ') + 1 + 2 * 27) << line;
    }
    in.close();
    std::remove(file);
}

// A Steel01 bar (fy 60, E 30000, b 0.02) of length 1 and area 1 pulled by
// 60.6: strain 0.002 + 0.6 / (0.02 * 30000) = 0.003. Taking the load off
// unloads elastically by 60.6 / 30000, leaving 0.003 - 0.00202 of plastic
// elongation. Newton starts each step from the initial tangent, so that the
// unloading step is found at once (from the hardening tangent Newton would
// swing between the two yield lines of the bilinear law).
TEST_F(ParsedModelAnalysisTest, BarPastYieldKeepsItsPlasticElongation) {
    makeBuilder(1, 1);
    ASSERT_EQ(run("node 1 0; node 2 1; fix 1 1; uniaxialMaterial Steel01 1 60 30000 0.02;"
                  "element truss 1 1 2 1.0 1; pattern Plain 1 Linear { load 2 60.6 }"),
              TCL_OK)
        << messages();
    {
        StaticRun loading(domain, 1.0, 3);
        ASSERT_EQ(loading.analysis->analyze(1), 0);
    }
    EXPECT_NEAR(disp(2, 1), 0.003, 1e-12);
    {
        StaticRun unloading(domain, -1.0, 3);
        ASSERT_EQ(unloading.analysis->analyze(1), 0);
    }
    EXPECT_NEAR(disp(2, 1), 0.003 - 60.6 / 30000.0, 1e-12);
}

// A square pyramid of four bars from (+-3, 0, 0) and (0, +-3, 0) to the apex
// (0, 0, 4): each bar 5 long, k = E A / L = 40, sin = 0.8. Vertically
// 4 k 0.8^2 = 102.4; along x only the two bars in the x-z plane work,
// 2 k 0.6^2 = 28.8, and the two directions do not couple. Under (10, 0, -10)
// the apex moves (10 / 28.8, 0, -10 / 102.4).
TEST_F(ParsedModelAnalysisTest, SpatialTrussPyramidAgreesWithItsHandSolution) {
    makeBuilder(3, 3);
    ASSERT_EQ(run("node 1 3 0 0; node 2 -3 0 0; node 3 0 3 0; node 4 0 -3 0; node 5 0 0 4;"
                  "foreach n {1 2 3 4} { fix $n 1 1 1 };"
                  "uniaxialMaterial Elastic 1 100;"
                  "foreach n {1 2 3 4} { element truss $n $n 5 2.0 1 };"
                  "pattern Plain 1 Linear { load 5 10.0 0.0 -10.0 }"),
              TCL_OK)
        << messages();
    StaticRun run(domain, 1.0);
    ASSERT_EQ(run.analysis->analyze(1), 0);
    EXPECT_NEAR(disp(5, 1), 10.0 / 28.8, 1e-13);
    EXPECT_NEAR(disp(5, 2), 0.0, 1e-13);
    EXPECT_NEAR(disp(5, 3), -10.0 / 102.4, 1e-13);
}

} // namespace
