// The modes of models whose masses lie on a few dofs, which the eigen
// systems find by condensing the stiffness onto those dofs, beside one
// linear static step of the same model: a chain of springs with ten lumped
// masses, and a plane frame modelled in detail (columns and beams each cut
// into ten elastic elements, four bays) with a lateral mass on one node of
// each floor. Prints the seconds of `eigen 10` (of every finite mode for
// fewer than ten masses) with the general band system and its ratio to a
// static step with the band SPD system, and with the symmetric sparse
// system and its ratio to a static step with the symmetric sparse linear
// system; each the median of five rounds, the eigen analysis and the static
// step taken in turns, each built afresh as the commands build them.
// Usage: FewMassesBench [--help] [chain N ...] [frame storeys ...]
// (default: chain 1990 20000 200000, frame 6 15: about 2,000, 20,000 and
// 200,000 equations, and 1,700 and 4,300).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BenchModels.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/EigenAnalysis.h"
#include "analysis/EigenIntegrator.h"
#include "analysis/FrequencyAlgo.h"
#include "analysis/Linear.h"
#include "analysis/LoadControl.h"
#include "analysis/PlainHandler.h"
#include "analysis/RCM.h"
#include "analysis/StaticAnalysis.h"
#include "analysis/TransformationConstraintHandler.h"
#include "core/Matrix.h"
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
#include "element/frame/ElasticBeam2d.h"
#include "element/geometry/LinearCrdTransf2d.h"
#include "element/truss/Truss.h"
#include "equations/BandSPDLinLapackSolver.h"
#include "equations/BandSPDLinSOE.h"
#include "equations/SymSparseLinSOE.h"
#include "equations/SymSparseLinSolver.h"
#include "material/uniaxial/ElasticMaterial.h"

namespace {

using bench::seconds;

// The masses of each model: one pattern with a unit load on each.
void loadMassNodes(Domain &domain, const std::vector<int> &massNodes, int ndf) {
    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries());
    domain.addLoadPattern(pattern);
    Vector load(ndf);
    load(0) = 1.0;
    int tag = 1;
    for (int node : massNodes)
        domain.addNodalLoad(new NodalLoad(tag++, node, load), 1);
}

// n unit springs from a wall along x, a mass of 2 on every (n / 10)-th node.
// Returns the number of equations.
int buildChain(Domain &domain, int n, std::vector<int> &massNodes) {
    ElasticMaterial spring(1, 1.0, 0.0);
    domain.addNode(new Node(1, 1, 0.0));
    domain.addSP_Constraint(new SP_Constraint(1, 1, 0, 0.0, true));
    const int every = std::max(1, n / 10);
    Matrix mass(1, 1);
    mass(0, 0) = 2.0;
    for (int i = 1; i <= n; i++) {
        auto *node = new Node(i + 1, 1, double(i));
        if (i % every == 0) {
            node->setMass(mass);
            massNodes.push_back(i + 1);
        }
        domain.addNode(node);
        domain.addElement(new Truss(i, 1, i, i + 1, spring, 1.0, 0.0));
    }
    loadMassNodes(domain, massNodes, 1);
    return n;
}

// A plane steel frame (kN, m) of the given storeys (3 m) and four bays
// (5 m), each column and beam of ten elastic elements, fixed at the base; a
// lateral mass of 50 t on the left node of each floor, none elsewhere.
int buildFrame(Domain &domain, int storeys, std::vector<int> &massNodes) {
    const int bays = 4, parts = 10;
    const double storey = 3.0, bay = 5.0;
    Vector none(2);
    LinearCrdTransf2d axes(1, none, none);
    int nodeTag = 0, elementTag = 0, spTag = 0;
    auto addNode = [&](double x, double y) {
        domain.addNode(new Node(++nodeTag, 3, x, y));
        return nodeTag;
    };
    auto member = [&](int from, int to, bool column) {
        domain.addElement(new ElasticBeam2d(++elementTag, column ? 0.02 : 0.015, 2.0e8,
                                            column ? 8.0e-5 : 1.2e-4, from, to, axes, 0.0, 0.0,
                                            0.0));
    };
    // The column lines' nodes at every part of every storey.
    std::vector<std::vector<int>> line(bays + 1);
    for (int c = 0; c <= bays; c++)
        for (int y = 0; y <= storeys * parts; y++) {
            line[c].push_back(addNode(c * bay, y * storey / parts));
            if (y == 0)
                for (int dof = 0; dof < 3; dof++)
                    domain.addSP_Constraint(new SP_Constraint(++spTag, line[c][0], dof, 0.0, true));
            else
                member(line[c][y - 1], line[c][y], true);
        }
    Matrix mass(3, 3);
    mass(0, 0) = 50.0;
    for (int s = 1; s <= storeys; s++) {
        for (int c = 0; c < bays; c++) {
            int previous = line[c][s * parts];
            for (int k = 1; k <= parts; k++) {
                int next = k < parts ? addNode((c + double(k) / parts) * bay, s * storey)
                                     : line[c + 1][s * parts];
                member(previous, next, false);
                previous = next;
            }
        }
        domain.getNode(line[0][s * parts])->setMass(mass);
        massNodes.push_back(line[0][s * parts]);
    }
    loadMassNodes(domain, massNodes, 3);
    return 3 * nodeTag - 3 * (bays + 1);
}

double eigenSeconds(Domain &domain, bool sparse, int numModes, double &lowest) {
    auto *model = new AnalysisModel;
    EigenSOE *system = nullptr;
    EigenSystemSolver *solver = nullptr;
    if (sparse) {
        auto *s = new SymArpackSolver(numModes);
        solver = s;
        system = new SymArpackSOE(*s, *model, 0.0);
    } else {
        auto *s = new BandArpackSolver(numModes);
        solver = s;
        system = new BandArpackSOE(*s, *model, 0.0);
    }
    auto *analysis = new EigenAnalysis(domain, *new TransformationConstraintHandler,
                                       *new DOF_Numberer(*new RCM(true)), *model,
                                       *new FrequencyAlgo, *system, *new EigenIntegrator);
    int result = 0;
    const double time = seconds([&] { result = analysis->analyze(numModes); });
    lowest = result == 0 ? domain.getEigenvalues()(0) : -1.0;
    delete analysis;
    delete solver;
    return time;
}

double staticSeconds(Domain &domain, bool sparse) {
    LinearSOE *system =
        sparse ? static_cast<LinearSOE *>(new SymSparseLinSOE(*new SymSparseLinSolver, 1))
               : new BandSPDLinSOE(*new BandSPDLinLapackSolver);
    auto *analysis = new StaticAnalysis(domain, *new PlainHandler,
                                        *new DOF_Numberer(*new RCM(true)), *new AnalysisModel,
                                        *new Linear, *system, *new LoadControl(1.0, 1, 1.0, 1.0));
    int result = 0;
    const double time = seconds([&] { result = analysis->analyze(1); });
    analysis->clearAll();
    delete analysis;
    return result == 0 ? time : -1.0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void run(const char *name, int size, bool frame) {
    Domain domain;
    std::vector<int> massNodes;
    const int numEqn =
        frame ? buildFrame(domain, size, massNodes) : buildChain(domain, size, massNodes);
    const int numModes = std::min(10, static_cast<int>(massNodes.size()));
    for (bool sparse : {false, true}) {
        std::vector<double> eigenTimes, staticTimes;
        double lowest = 0.0;
        for (int round = 0; round < 5; round++) {
            eigenTimes.push_back(eigenSeconds(domain, sparse, numModes, lowest));
            staticTimes.push_back(staticSeconds(domain, sparse));
        }
        const double eigen = median(eigenTimes), step = median(staticTimes);
        std::printf("%-6s %7d equations %3zu masses  eigen %-2d %-16s %8.4f s  static step %-9s "
                    "%8.4f s  ratio %5.2f  lowest eigenvalue %.6e%s\n",
                    name, numEqn, massNodes.size(), numModes,
                    sparse ? "symmSparseArpack" : "genBandArpack", eigen,
                    sparse ? "SparseSPD" : "BandSPD", step, eigen / step, lowest,
                    lowest < 0.0 || step < 0.0 ? "  FAILED" : "");
        std::fflush(stdout);
    }
    domain.clearAll();
}

} // namespace

int main(int argc, char **argv) {
    std::vector<int> chains, frames;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("FewMassesBench [chain N ...] [frame storeys ...]: eigen 10 of a chain of\n"
                        "N springs with ten masses and of a detailed plane frame with a mass on\n"
                        "each floor, beside a static step of the same model in the same run\n"
                        "(default: chain 1990 20000 200000, frame 6 15).\n");
            return 0;
        }
        std::vector<int> *sizes = std::strcmp(argv[i], "chain") == 0   ? &chains
                                  : std::strcmp(argv[i], "frame") == 0 ? &frames
                                                                       : nullptr;
        if (sizes != nullptr)
            while (i + 1 < argc && std::atoi(argv[i + 1]) > 0)
                sizes->push_back(std::atoi(argv[++i]));
    }
    if (argc == 1) {
        chains = {1990, 20000, 200000};
        frames = {6, 15};
    }
    for (int n : chains)
        run("chain", n, false);
    for (int storeys : frames)
        run("frame", storeys, true);
    return 0;
}
