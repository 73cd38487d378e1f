// A pushover of a braced wall of corotational bars, built through the
// Domain as the element and analysis commands build it: nx x ny nodes on a
// unit grid (rows, columns and both diagonals of every panel), the bottom
// row pinned, a smooth hysteretic material (Bouc-Wen, yielding near a
// strain of 0.001), gravity on the top row applied first and then held,
// and the top row pushed sideways under displacement control of its first
// node. The same push runs with every equilibrium algorithm; each line
// gives the iterations per step (of the algorithm's own convergence test:
// for BFGS and Broyden, tangent cycles) and the time per step, and both as
// ratios to Newton-Raphson's, measured in the same run.
// Usage: PushoverBench [nx ny steps] (default 25 60 40: 2,950 equations).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "analysis/BFGS.h"
#include "analysis/BisectionLineSearch.h"
#include "analysis/Broyden.h"
#include "analysis/CTestNormDispIncr.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/DisplacementControl.h"
#include "analysis/InitialInterpolatedLineSearch.h"
#include "analysis/KrylovNewton.h"
#include "analysis/LoadControl.h"
#include "analysis/ModifiedNewton.h"
#include "analysis/NewtonLineSearch.h"
#include "analysis/NewtonRaphson.h"
#include "analysis/PeriodicNewton.h"
#include "analysis/PlainHandler.h"
#include "analysis/RCM.h"
#include "analysis/RegulaFalsiLineSearch.h"
#include "analysis/SecantLineSearch.h"
#include "analysis/StaticAnalysis.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "element/truss/CorotTruss.h"
#include "equations/BandGenLinLapackSolver.h"
#include "equations/BandGenLinSOE.h"
#include "material/uniaxial/BoucWenMaterial.h"

namespace {

struct Wall {
    int nx, ny;
    int node(int i, int j) const { return 1 + i + nx * j; }
};

void buildWall(Domain &domain, const Wall &w) {
    for (int j = 0; j < w.ny; j++)
        for (int i = 0; i < w.nx; i++)
            domain.addNode(new Node(w.node(i, j), 2, double(i), double(j)));

    // alpha 0.005, k0 1000, n 1, gamma = beta = 500, A0 1: z saturates at
    // A0 / (beta + gamma) = 0.001, so the bars yield smoothly near a stress
    // of 1.
    BoucWenMaterial material(1, 0.005, 1000.0, 1.0, 500.0, 500.0, 1.0, 0.0, 0.0, 0.0, 1.0e-8, 20);
    int tag = 1;
    auto bar = [&](int a, int b) {
        domain.addElement(new CorotTruss(tag++, 2, a, b, material, 1.0));
    };
    for (int j = 0; j < w.ny; j++)
        for (int i = 0; i < w.nx; i++) {
            if (i + 1 < w.nx)
                bar(w.node(i, j), w.node(i + 1, j));
            if (j + 1 < w.ny)
                bar(w.node(i, j), w.node(i, j + 1));
            if (i + 1 < w.nx && j + 1 < w.ny) {
                bar(w.node(i, j), w.node(i + 1, j + 1));
                bar(w.node(i + 1, j), w.node(i, j + 1));
            }
        }

    int spTag = 1;
    for (int i = 0; i < w.nx; i++)
        for (int dof : {0, 1})
            domain.addSP_Constraint(new SP_Constraint(spTag++, w.node(i, 0), dof, 0.0, true));
}

// Loads along the top row, each (x, y), in a pattern of its own.
void addTopLoads(Domain &domain, const Wall &w, int patternTag, double x, double y) {
    auto *pattern = new LoadPattern(patternTag);
    pattern->setTimeSeries(new LinearSeries());
    domain.addLoadPattern(pattern);
    Vector load(2);
    load(0) = x;
    load(1) = y;
    for (int i = 0; i < w.nx; i++)
        domain.addNodalLoad(new NodalLoad(patternTag * 100000 + i, w.node(i, w.ny - 1), load),
                            patternTag);
}

StaticAnalysis *makeAnalysis(Domain &domain, EquiSolnAlgo &algorithm,
                             StaticIntegrator &integrator) {
    return new StaticAnalysis(domain, *new PlainHandler, *new DOF_Numberer(*new RCM(true)),
                              *new AnalysisModel, algorithm,
                              *new BandGenLinSOE(*new BandGenLinLapackSolver), integrator);
}

struct Result {
    bool ok;
    int steps;
    int iterations;
    double seconds;
    double push;  // the top displacement reached
    double shear; // the base shear there
};

Result push(const Wall &w, int steps,
            const std::function<EquiSolnAlgo *(ConvergenceTest &)> &make) {
    Domain domain;
    buildWall(domain, w);

    // Gravity: 0.3 on every top node, in four steps, then held.
    addTopLoads(domain, w, 1, 0.0, -0.3);
    CTestNormDispIncr test(1.0e-8, 50, 0);
    {
        auto *newton = new NewtonRaphson(test);
        auto *loadControl = new LoadControl(0.25, 1, 0.25, 0.25);
        StaticAnalysis *gravity = makeAnalysis(domain, *newton, *loadControl);
        int result = gravity->analyze(4);
        gravity->clearAll();
        delete gravity;
        if (result < 0)
            return {false, 0, 0, 0.0, 0.0, 0.0};
    }
    domain.setLoadConstant();
    domain.setCurrentTime(0.0);
    domain.setCommittedTime(0.0);

    // The push: a base shear of 1 spread over the top row as the reference,
    // the top left node moved 0.025 a step.
    addTopLoads(domain, w, 2, 1.0 / w.nx, 0.0);
    EquiSolnAlgo *algorithm = make(test);
    auto *control =
        new DisplacementControl(w.node(0, w.ny - 1), 0, 0.025, &domain, 1, 0.025, 0.025);
    StaticAnalysis *analysis = makeAnalysis(domain, *algorithm, *control);

    Result r{true, 0, 0, 0.0, 0.0, 0.0};
    auto start = std::chrono::steady_clock::now();
    for (; r.steps < steps; r.steps++) {
        if (analysis->analyze(1) < 0) {
            r.ok = false;
            break;
        }
        r.iterations += test.getNumIterations();
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.push = domain.getNode(w.node(0, w.ny - 1))->getDisp()(0);
    r.shear = domain.getCurrentTime();
    analysis->clearAll();
    delete analysis;
    domain.clearAll();
    return r;
}

struct Algorithm {
    const char *name;
    std::function<EquiSolnAlgo *(ConvergenceTest &)> make;
};

const Algorithm algorithms[] = {
    {"Newton", [](ConvergenceTest &t) { return new NewtonRaphson(t); }},
    {"ModifiedNewton", [](ConvergenceTest &t) { return new ModifiedNewton(t); }},
    {"PeriodicNewton", [](ConvergenceTest &t) { return new PeriodicNewton(t, 0, 3); }},
    {"KrylovNewton", [](ConvergenceTest &t) { return new KrylovNewton(t, 0, 3); }},
    {"BFGS", [](ConvergenceTest &t) { return new BFGS(t, 0, 10); }},
    {"Broyden", [](ConvergenceTest &t) { return new Broyden(t, 0, 10); }},
    {"LineSearch InitialInterp.",
     [](ConvergenceTest &t) {
         return new NewtonLineSearch(t, new InitialInterpolatedLineSearch(0.8, 10, 0.1, 10.0, 1));
     }},
    {"LineSearch Bisection",
     [](ConvergenceTest &t) {
         return new NewtonLineSearch(t, new BisectionLineSearch(0.8, 10, 0.1, 10.0, 1));
     }},
    {"LineSearch RegulaFalsi",
     [](ConvergenceTest &t) {
         return new NewtonLineSearch(t, new RegulaFalsiLineSearch(0.8, 10, 0.1, 10.0, 1));
     }},
    {"LineSearch Secant",
     [](ConvergenceTest &t) {
         return new NewtonLineSearch(t, new SecantLineSearch(0.8, 10, 0.1, 10.0, 1));
     }},
};

} // namespace

int main(int argc, char **argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("Usage: PushoverBench [nx ny steps]\n"
                    "A displacement-controlled pushover of an nx x ny braced wall of\n"
                    "corotational bars (default 25 60 40, 2,950 equations) with every\n"
                    "equilibrium algorithm: iterations and time per step, and both as\n"
                    "ratios to Newton-Raphson's in the same run.\n");
        return 0;
    }
    Wall w{25, 60};
    int steps = 40;
    if (argc > 3) {
        w.nx = std::atoi(argv[1]);
        w.ny = std::atoi(argv[2]);
        steps = std::atoi(argv[3]);
    }
    if (w.nx < 2 || w.ny < 2 || steps < 1) {
        std::fprintf(stderr, "PushoverBench: nx and ny must be at least 2, steps at least 1\n");
        return 1;
    }
    std::printf("braced wall %d x %d, %d equations, %d steps of 0.025\n", w.nx, w.ny,
                2 * w.nx * (w.ny - 1), steps);
    // A first push, not reported, so that the work areas every run shares
    // are grown before any run is timed.
    push(w, 1, algorithms[0].make);
    double newtonIterations = 0.0, newtonSeconds = 0.0;
    for (const Algorithm &a : algorithms) {
        Result r = push(w, steps, a.make);
        double iterations = r.steps > 0 ? double(r.iterations) / r.steps : 0.0;
        double perStep = r.steps > 0 ? r.seconds / r.steps : 0.0;
        if (newtonSeconds == 0.0 && r.ok) {
            newtonIterations = iterations;
            newtonSeconds = perStep;
        }
        std::printf("%-26s iterations/step %6.2f (%5.2f x Newton)  time/step %8.4f s "
                    "(%5.2f x Newton)  top %.3f  base shear %.4f%s\n",
                    a.name, iterations,
                    newtonIterations > 0.0 ? iterations / newtonIterations : 0.0, perStep,
                    newtonSeconds > 0.0 ? perStep / newtonSeconds : 0.0, r.push, r.shear,
                    r.ok ? "" : "  FAILED");
        std::fflush(stdout);
    }
    return 0;
}
