// Saving and restoring a model against solving it: a square two-dimensional
// truss grid of N x N nodes (2 N^2 dofs; N = 224 gives 10^5) takes one linear
// static step, is saved through the file database, saved again under a new
// commit tag (the files known, as in an analysis that saves as it goes),
// restored in place (the same model refreshed) and restored after the Domain
// was cleared (every object made again by the broker). Prints the seconds of
// each and their ratios to the static step.
// Usage: PersistenceBench [--help] [N ...] (default 224); the database files
// go to a directory of their own under $TMPDIR (or /tmp), removed at the end.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchModels.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/Linear.h"
#include "analysis/LoadControl.h"
#include "analysis/PlainHandler.h"
#include "analysis/RCM.h"
#include "analysis/StaticAnalysis.h"
#include "broker/FEM_ObjectBrokerAllClasses.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "element/truss/Truss.h"
#include "equations/ProfileSPDLinDirectSolver.h"
#include "equations/ProfileSPDLinSOE.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "output/FileDatastore.h"

namespace {

using bench::seconds;

void run(int n, const std::filesystem::path &dir) {
    Domain domain;
    bench::buildTrussGrid(domain, n, 200000.0);
    const int topRight = n * n;

    auto *handler = new PlainHandler;
    auto *numberer = new DOF_Numberer(*new RCM(true));
    auto *model = new AnalysisModel;
    auto *algorithm = new Linear;
    auto *system = new ProfileSPDLinSOE(*new ProfileSPDLinDirectSolver(1.0e-12));
    auto *integrator = new LoadControl(1.0, 1, 1.0, 1.0);
    auto *analysis =
        new StaticAnalysis(domain, *handler, *numberer, *model, *algorithm, *system, *integrator);

    int failures = 0;
    double solve = seconds([&] { failures += analysis->analyze(1) < 0; });
    const double saved = domain.getNode(topRight)->getDisp()(0);
    // The analysis is done with the model: what follows is the database's.
    analysis->clearAll();
    delete analysis;

    FEM_ObjectBrokerAllClasses broker;
    const std::string base = (dir / "grid").string();
    double save = 0.0;
    double again = 0.0;
    double inPlace = 0.0;
    double rebuild = 0.0;
    {
        FileDatastore database(base.c_str(), domain, broker);
        save = seconds([&] { failures += database.commitState(1) < 0; });
        again = seconds([&] { failures += database.commitState(2) < 0; });
        inPlace = seconds([&] { failures += database.restoreState(1) < 0; });
        domain.clearAll();
        rebuild = seconds([&] { failures += database.restoreState(1) < 0; });
    }
    // The restored model must be the saved one.
    Node *node = domain.getNode(topRight);
    if (node == nullptr || node->getDisp()(0) != saved)
        failures++;

    std::uintmax_t bytes = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        bytes += entry.file_size();

    std::printf("N = %3d  dofs %6d  static step %7.3f s  save %7.3f s (%.3f)  "
                "save again %7.3f s (%.3f)  restore in place %7.3f s (%.3f)  "
                "restore after clearing %7.3f s (%.3f)  files %.1f MB%s\n",
                n, 2 * n * n, solve, save, save / solve, again, again / solve, inPlace,
                inPlace / solve, rebuild, rebuild / solve, double(bytes) / 1.0e6,
                failures != 0 ? "  FAILED" : "");
    std::fflush(stdout);
    domain.clearAll();
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove(entry.path());
}

} // namespace

int main(int argc, char **argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("Usage: %s [N ...]\nSaves and restores an N x N truss grid "
                        "(2 N^2 dofs, default N = 224: 10^5 dofs) through the file database\n"
                        "and compares the times with one static step of it.\n",
                        argv[0]);
            return 0;
        }
        sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty())
        sizes = {224};

    const char *tmp = std::getenv("TMPDIR");
    std::filesystem::path dir = std::filesystem::path(tmp != nullptr ? tmp : "/tmp") /
                                ("tarvelin-persistence-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (int n : sizes)
        if (n > 1)
            run(n, dir);
    std::filesystem::remove_all(dir);
    return 0;
}
