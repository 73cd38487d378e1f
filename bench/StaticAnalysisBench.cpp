// One linear static step on a square two-dimensional truss grid of N x N
// nodes, built through the Domain, with the profile, symmetric band and
// general band systems. Prints the seconds spent numbering the equations
// (handler and RCM numberer), sizing the system from the equation graph,
// assembling the tangent and the unbalance, and factorising (the solve),
// and the ratio of the solve to LAPACK's band Cholesky (DPBTRF, DPBTRS) of
// the same matrix on the same band, timed in the same run.
// Usage: StaticAnalysisBench [--help] [N ...] (default 50 100 200).

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchModels.h"
#include "Yardsticks.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/Linear.h"
#include "analysis/LoadControl.h"
#include "analysis/PlainHandler.h"
#include "analysis/RCM.h"
#include "analysis/StaticAnalysis.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "element/truss/Truss.h"
#include "equations/BandGenLinLapackSolver.h"
#include "equations/BandGenLinSOE.h"
#include "equations/BandSPDLinLapackSolver.h"
#include "equations/BandSPDLinSOE.h"
#include "equations/ProfileSPDLinDirectSolver.h"
#include "equations/ProfileSPDLinSOE.h"
#include "material/uniaxial/ElasticMaterial.h"

namespace {

using bench::seconds;

LinearSOE *makeSystem(const std::string &name) {
    if (name == "ProfileSPD")
        return new ProfileSPDLinSOE(*new ProfileSPDLinDirectSolver(1.0e-12));
    if (name == "BandSPD")
        return new BandSPDLinSOE(*new BandSPDLinLapackSolver);
    return new BandGenLinSOE(*new BandGenLinLapackSolver);
}

void run(int n, const std::string &systemName) {
    Domain domain;
    bench::buildTrussGrid(domain, n, 200000.0);

    auto *handler = new PlainHandler;
    auto *numberer = new DOF_Numberer(*new RCM(true));
    auto *model = new AnalysisModel;
    auto *algorithm = new Linear;
    LinearSOE *system = makeSystem(systemName);
    auto *integrator = new LoadControl(1.0, 1, 1.0, 1.0);
    auto *analysis =
        new StaticAnalysis(domain, *handler, *numberer, *model, *algorithm, *system, *integrator);
    domain.hasDomainChanged();

    int numEqn = 0;
    int failures = 0;
    double numbering = seconds([&] {
        model->clearAll();
        handler->clearAll();
        failures += handler->handle() < 0;
        numEqn = numberer->numberDOF();
    });
    double sizing = seconds([&] { failures += system->setSize(model->getDOFGraph()) < 0; });
    double assembly = seconds([&] {
        failures += integrator->newStep() < 0;
        failures += integrator->formTangent(0) < 0;
        failures += integrator->formUnbalance() < 0;
    });
    yardstick::AssembledMatrix matrix;
    yardstick::collectMatrix(*model, *integrator, numEqn, matrix);
    matrix.rhs.assign(numEqn, 1.0);
    matrix.compress();
    double band = yardstick::runBandCholesky(matrix, 1e12);
    double factorisation = seconds([&] { failures += system->solve() < 0; });

    // The step must have solved the model: the unbalance at the new state
    // is round-off only.
    double load = system->normRHS();
    failures += integrator->update(system->getX()) < 0;
    failures += integrator->formUnbalance() < 0;
    double residual = system->normRHS() / load;

    std::printf("%-11s N = %3d  equations %6d  numbering %7.3f s  sizing %7.3f s  "
                "assembly %7.3f s  factorisation %7.3f s  (%5.2f x LAPACK band %7.3f s)  "
                "relative residual %.1e%s\n",
                systemName.c_str(), n, numEqn, numbering, sizing, assembly, factorisation,
                factorisation / band, band, residual, failures != 0 ? "  FAILED" : "");
    std::fflush(stdout);

    analysis->clearAll();
    delete analysis;
    domain.clearAll();
}

} // namespace

int main(int argc, char **argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; i++) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::printf("StaticAnalysisBench [N ...]: one linear static step on an N x N 2-D truss "
                        "grid\nwith ProfileSPD, BandSPD and BandGeneral, each solve against "
                        "LAPACK's band\nCholesky of the same matrix (default N = 50 100 200).\n");
            return 0;
        }
        sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty())
        sizes = {50, 100, 200};
    for (int n : sizes)
        for (const char *system : {"ProfileSPD", "BandSPD", "BandGeneral"})
            run(n, system);
    return 0;
}
