// Eigen and time-history analyses of a square two-dimensional truss grid of
// N x N nodes with distributed mass, built through the Domain as the `eigen`
// and `analyze` commands build them. Prints the seconds of `eigen 10` with
// each eigen system (general band ARPACK, symmetric sparse ARPACK, and the
// symmetric band LAPACK system, which solves the standard problem only and
// keeps an n x n work matrix, on grids of up to 2,000 dofs), and the seconds
// per step of Newmark steps; each with its ratio to LAPACK's band Cholesky
// (DPBTRF, DPBTRS) of the grid's stiffness on the RCM band, timed in the
// same run.
// Usage: DynamicsBench [--help] [eigen N ...] [newmark N steps]
// (default: eigen 30 71 158 224, newmark 71 1000: about 1,700, 10,000,
// 50,000 and 100,000 dofs).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BenchModels.h"
#include "Yardsticks.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/DirectIntegrationAnalysis.h"
#include "analysis/EigenAnalysis.h"
#include "analysis/EigenIntegrator.h"
#include "analysis/FrequencyAlgo.h"
#include "analysis/Linear.h"
#include "analysis/LoadControl.h"
#include "analysis/Newmark.h"
#include "analysis/PlainHandler.h"
#include "analysis/RCM.h"
#include "analysis/StandardEigenAlgo.h"
#include "analysis/StaticAnalysis.h"
#include "analysis/TransformationConstraintHandler.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "eigen/BandArpackSOE.h"
#include "eigen/BandArpackSolver.h"
#include "eigen/SymArpackSOE.h"
#include "eigen/SymArpackSolver.h"
#include "eigen/SymBandEigenSOE.h"
#include "eigen/SymBandEigenSolver.h"
#include "element/truss/Truss.h"
#include "equations/BandSPDLinLapackSolver.h"
#include "equations/BandSPDLinSOE.h"
#include "equations/ProfileSPDLinDirectSolver.h"
#include "equations/ProfileSPDLinSOE.h"
#include "material/uniaxial/ElasticMaterial.h"

namespace {

using bench::seconds;

// The yardstick: LAPACK's band Cholesky factorisation and solve of the
// grid's stiffness, numbered by RCM as the analyses number it.
double bandYardstick(Domain &domain) {
    auto *handler = new PlainHandler;
    auto *numberer = new DOF_Numberer(*new RCM(true));
    auto *model = new AnalysisModel;
    auto *integrator = new LoadControl(1.0, 1, 1.0, 1.0);
    auto *analysis =
        new StaticAnalysis(domain, *handler, *numberer, *model, *new Linear,
                           *new BandSPDLinSOE(*new BandSPDLinLapackSolver), *integrator);
    domain.hasDomainChanged();
    handler->handle();
    int numEqn = numberer->numberDOF();
    yardstick::AssembledMatrix matrix;
    yardstick::collectMatrix(*model, *integrator, numEqn, matrix);
    matrix.rhs.assign(numEqn, 1.0);
    matrix.compress();
    double time = yardstick::runBandCholesky(matrix, 1e12);
    analysis->clearAll();
    delete analysis;
    return time;
}

enum class EigenSystem { genBandArpack, symmSparseArpack, symmBandLapack };

const char *label(EigenSystem kind) {
    switch (kind) {
    case EigenSystem::genBandArpack:
        return "genBandArpack";
    case EigenSystem::symmSparseArpack:
        return "symmSparseArpack";
    case EigenSystem::symmBandLapack:
        return "symmBandLapack (standard)";
    }
    return "";
}

void runEigen(int n, EigenSystem kind) {
    Domain domain;
    int numEqn = bench::buildTrussGrid(domain, n, 1000.0, 1.0);
    const int numModes = 10;

    auto *model = new AnalysisModel;
    EigenSystemSolver *solver = nullptr;
    EigenSOE *system = nullptr;
    EigenSolnAlgo *algorithm = nullptr;
    if (kind == EigenSystem::symmBandLapack) {
        auto *s = new SymBandEigenSolver;
        solver = s;
        system = new SymBandEigenSOE(*s, *model);
        algorithm = new StandardEigenAlgo;
    } else if (kind == EigenSystem::symmSparseArpack) {
        auto *s = new SymArpackSolver(numModes);
        solver = s;
        system = new SymArpackSOE(*s, *model, 0.0);
        algorithm = new FrequencyAlgo;
    } else {
        auto *s = new BandArpackSolver(numModes);
        solver = s;
        system = new BandArpackSOE(*s, *model, 0.0);
        algorithm = new FrequencyAlgo;
    }
    auto *analysis = new EigenAnalysis(domain, *new TransformationConstraintHandler,
                                       *new DOF_Numberer(*new RCM(true)), *model, *algorithm,
                                       *system, *new EigenIntegrator);
    double band = bandYardstick(domain);
    int result = 0;
    double time = seconds([&] { result = analysis->analyze(numModes); });
    double lowest = result == 0 ? domain.getEigenvalues()(0) : 0.0;
    std::printf("eigen %-2d %-26s N = %3d  equations %6d  %8.3f s (%6.2f x LAPACK band %7.3f s)"
                "  lowest eigenvalue %.6e%s\n",
                numModes, label(kind), n, numEqn, time, time / band, band, lowest,
                result != 0 ? "  FAILED" : "");
    std::fflush(stdout);
    delete analysis;
    delete solver;
    domain.clearAll();
}

void runNewmark(int n, int steps, bool band) {
    Domain domain;
    int numEqn = bench::buildTrussGrid(domain, n, 1000.0, 1.0);
    LinearSOE *system =
        band ? static_cast<LinearSOE *>(new BandSPDLinSOE(*new BandSPDLinLapackSolver))
             : new ProfileSPDLinSOE(*new ProfileSPDLinDirectSolver(1.0e-12));
    auto *analysis = new DirectIntegrationAnalysis(
        domain, *new PlainHandler, *new DOF_Numberer(*new RCM(true)), *new AnalysisModel,
        *new Linear, *system, *new Newmark(0.5, 0.25));
    double yard = bandYardstick(domain);
    int result = 0;
    double time = seconds([&] { result = analysis->analyze(steps, 0.01); });
    std::printf("Newmark %-11s N = %3d  equations %6d  %5d steps  %.4f s per step (%5.2f x "
                "LAPACK band %7.3f s)%s\n",
                band ? "BandSPD" : "ProfileSPD", n, numEqn, steps, time / steps,
                time / steps / yard, yard, result != 0 ? "  FAILED" : "");
    std::fflush(stdout);
    analysis->clearAll();
    delete analysis;
    domain.clearAll();
}

} // namespace

int main(int argc, char **argv) {
    std::vector<int> eigenSizes;
    int newmarkSize = 0;
    int newmarkSteps = 0;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("DynamicsBench [eigen N ...] [newmark N steps]: eigen 10 with every eigen\n"
                        "system and Newmark steps on an N x N 2-D truss grid, each against\n"
                        "LAPACK's band Cholesky of its stiffness in the same run (default:\n"
                        "eigen 30 71 158 224, newmark 71 1000).\n");
            return 0;
        }
        if (std::strcmp(argv[i], "eigen") == 0) {
            while (i + 1 < argc && std::atoi(argv[i + 1]) > 0)
                eigenSizes.push_back(std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "newmark") == 0 && i + 2 < argc) {
            newmarkSize = std::atoi(argv[++i]);
            newmarkSteps = std::atoi(argv[++i]);
        }
    }
    if (argc == 1) {
        eigenSizes = {30, 71, 158, 224};
        newmarkSize = 71;
        newmarkSteps = 1000;
    }
    for (int n : eigenSizes) {
        runEigen(n, EigenSystem::genBandArpack);
        runEigen(n, EigenSystem::symmSparseArpack);
        // The LAPACK solver accumulates an n x n transformation (time n^2
        // times the bandwidth): only the smallest grids.
        if (2 * n * (n - 1) <= 2000)
            runEigen(n, EigenSystem::symmBandLapack);
    }
    if (newmarkSize > 0)
        for (bool band : {false, true})
            runNewmark(newmarkSize, newmarkSteps, band);
    return 0;
}
