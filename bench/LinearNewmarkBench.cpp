// Linear time histories of elastic models, each beside a factor-once loop in
// scipy over the same matrices, timed in turn in the same run:
//   frame   a storeys-high space frame of bays x bays bays of elastic
//           beam-columns on linear transformations, lumped storey masses,
//           shaken sideways (the ground motion as nodal loads -m a_g(t));
//   quads   a plane-stress patch of n x n four-node quads, fixed along its
//           bottom edge and pushed sideways along its top edge;
//   shells  a square plate of n x n MITC4 shells, clamped along one edge and
//           pushed up along the opposite edge;
//   bricks  a cantilever block of n x n x n eight-node bricks, fixed at one
//           end and pushed sideways at the other.
// All have Rayleigh damping 0.3 M + 0.002 K and are integrated by Newmark
// (average acceleration) with the linear algorithm: the model's elements
// promise a constant tangent, so the effective stiffness is assembled and
// factorised once and each step forms the unbalance and substitutes.
//
// The yardstick: the model's K, M, load vector and step data go to a file,
// and bench/linear_newmark_yardstick.py runs the same Newmark updates with
// one sparse LU of the effective stiffness in a child process (Debian's
// /usr/bin/python3 with python3-scipy, on one BLAS thread; skipped when it
// is missing). Each round times the program's steps and then the scipy
// loop's; the medians of the rounds and their ratio are printed, with both
// final displacements (which must agree). Both figures include the one
// factorisation. Run the program on one thread (TARVELIN_THREADS=1) to
// compare one thread with one thread.
// Usage: LinearNewmarkBench [frame|quads|shells|bricks] [-system SparseSPD|UmfPack]
//        [-rounds N] [-steps N] [-write FILE] [size [storeys]]
// (frame 8 10: 4,860 equations; quads 50: 5,100; shells 50: 15,300;
// bricks 12: 6,084; 1000 steps, 3 rounds, SparseSPD 2.)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchModels.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/DirectIntegrationAnalysis.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "analysis/Linear.h"
#include "analysis/Newmark.h"
#include "analysis/PlainHandler.h"
#include "analysis/RCM.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/ThreadLimit.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "domain/TrigSeries.h"
#include "element/continuum/Brick.h"
#include "element/continuum/FourNodeQuad.h"
#include "element/continuum/ShellMITC4.h"
#include "element/frame/ElasticBeam3d.h"
#include "element/geometry/LinearCrdTransf3d.h"
#include "equations/SymSparseLinSOE.h"
#include "equations/SymSparseLinSolver.h"
#include "equations/UmfpackGenLinSOE.h"
#include "equations/UmfpackGenLinSolver.h"
#include "material/continuum/ElasticIsotropicMaterial.h"
#include "material/section/ElasticMembranePlateSection.h"

#ifndef BENCH_SOURCE_DIR
#define BENCH_SOURCE_DIR "bench"
#endif

namespace {

using bench::seconds;

constexpr double alphaM = 0.3, betaK = 0.002; // about 5 % near 2 Hz
constexpr double dt = 0.01;
constexpr double loadPeriod = 0.5; // s

// What a model leaves for the report and the yardstick: the node and dof
// whose displacement is printed, and its loads (node, reference load), which
// follow amplitude sin(2 pi t / loadPeriod).
struct Model {
    int watchedNode = 0;
    int watchedDof = 0;
    double amplitude = 1.0;
    std::vector<std::pair<int, Vector>> loads;
};

Model withSineLoads(Domain &domain, int watchedNode, int watchedDof, double amplitude,
                    std::vector<std::pair<int, Vector>> loads) {
    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new TrigSeries(0.0, 1.0e9, loadPeriod, 0.0, amplitude));
    domain.addLoadPattern(pattern);
    int tag = 1;
    for (const auto &load : loads)
        domain.addNodalLoad(new NodalLoad(tag++, load.first, load.second), 1);
    return {watchedNode, watchedDof, amplitude, std::move(loads)};
}

void fix(Domain &domain, int &spTag, int node, int dofs) {
    for (int dof = 0; dof < dofs; dof++)
        domain.addSP_Constraint(new SP_Constraint(spTag++, node, dof, 0.0, true));
}

// kN, m, t. Columns 0.5 x 0.5, beams 0.3 wide and 0.6 deep, of concrete;
// 20 t at every node above the ground, which moves at 2 m/s^2.
Model buildFrame(Domain &domain, int bays, int storeys) {
    constexpr double bay = 6.0, storey = 3.5, storeyMass = 20.0, groundPeak = 2.0;
    auto nodeTag = [bays](int i, int j, int k) {
        return 1 + i + (bays + 1) * (j + (bays + 1) * k);
    };
    for (int k = 0; k <= storeys; k++)
        for (int j = 0; j <= bays; j++)
            for (int i = 0; i <= bays; i++)
                domain.addNode(new Node(nodeTag(i, j, k), 6, bay * i, bay * j, storey * k));
    Vector none(3), alongX(3), alongZ(3);
    alongX(0) = 1.0;
    alongZ(2) = 1.0;
    LinearCrdTransf3d columnAxes(1, alongX, none, none);
    LinearCrdTransf3d beamAxes(2, alongZ, none, none);
    const double E = 3.0e7, G = 1.25e7;
    int tag = 1;
    for (int k = 1; k <= storeys; k++)
        for (int j = 0; j <= bays; j++)
            for (int i = 0; i <= bays; i++) {
                int here = nodeTag(i, j, k);
                domain.addElement(new ElasticBeam3d(tag++, 0.25, E, G, 8.8e-3, 5.2e-3, 5.2e-3,
                                                    nodeTag(i, j, k - 1), here, columnAxes, 0.0,
                                                    0));
                for (int next :
                     {i < bays ? nodeTag(i + 1, j, k) : 0, j < bays ? nodeTag(i, j + 1, k) : 0})
                    if (next != 0)
                        domain.addElement(new ElasticBeam3d(tag++, 0.18, E, G, 3.7e-3, 1.35e-3,
                                                            5.4e-3, here, next, beamAxes, 0.0, 0));
            }
    int spTag = 1;
    for (int j = 0; j <= bays; j++)
        for (int i = 0; i <= bays; i++)
            fix(domain, spTag, nodeTag(i, j, 0), 6);

    Matrix mass(6, 6);
    for (int d = 0; d < 3; d++)
        mass(d, d) = storeyMass;
    Vector load(6);
    load(0) = -storeyMass;
    std::vector<std::pair<int, Vector>> loads;
    for (int k = 1; k <= storeys; k++)
        for (int j = 0; j <= bays; j++)
            for (int i = 0; i <= bays; i++) {
                domain.getNode(nodeTag(i, j, k))->setMass(mass);
                loads.emplace_back(nodeTag(i, j, k), load);
            }
    return withSineLoads(domain, nodeTag(bays, bays, storeys), 0, groundPeak, std::move(loads));
}

// A 10 m square wall 0.1 m thick of n x n quads (kN, m, t): E 2e7, nu 0.25,
// density 2.4; 10 kN sideways at every node of the top edge.
Model buildQuads(Domain &domain, int n) {
    const double h = 10.0 / n;
    auto nodeTag = [n](int i, int j) { return 1 + i + (n + 1) * j; };
    for (int j = 0; j <= n; j++)
        for (int i = 0; i <= n; i++)
            domain.addNode(new Node(nodeTag(i, j), 2, h * i, h * j));
    ElasticIsotropicMaterial concrete(1, 2.0e7, 0.25, 2.4);
    int tag = 1;
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++)
            domain.addElement(new FourNodeQuad(tag++, nodeTag(i, j), nodeTag(i + 1, j),
                                               nodeTag(i + 1, j + 1), nodeTag(i, j + 1), concrete,
                                               "PlaneStress", 0.1));
    int spTag = 1;
    for (int i = 0; i <= n; i++)
        fix(domain, spTag, nodeTag(i, 0), 2);
    Vector load(2);
    load(0) = 1.0;
    std::vector<std::pair<int, Vector>> loads;
    for (int i = 0; i <= n; i++)
        loads.emplace_back(nodeTag(i, n), load);
    return withSineLoads(domain, nodeTag(n, n), 0, 10.0, std::move(loads));
}

// A 10 m square steel plate 0.05 m thick of n x n shells, clamped along
// x = 0; 1 kN up at every node of the edge x = 10.
Model buildShells(Domain &domain, int n) {
    const double h = 10.0 / n;
    auto nodeTag = [n](int i, int j) { return 1 + i + (n + 1) * j; };
    for (int j = 0; j <= n; j++)
        for (int i = 0; i <= n; i++)
            domain.addNode(new Node(nodeTag(i, j), 6, h * i, h * j, 0.0));
    ElasticMembranePlateSection plate(1, 2.0e8, 0.3, 0.05, 7.85);
    int tag = 1;
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++)
            domain.addElement(new ShellMITC4(tag++, nodeTag(i, j), nodeTag(i + 1, j),
                                             nodeTag(i + 1, j + 1), nodeTag(i, j + 1), plate));
    int spTag = 1;
    for (int j = 0; j <= n; j++)
        fix(domain, spTag, nodeTag(0, j), 6);
    Vector load(6);
    load(2) = 1.0;
    std::vector<std::pair<int, Vector>> loads;
    for (int j = 0; j <= n; j++)
        loads.emplace_back(nodeTag(n, j), load);
    return withSineLoads(domain, nodeTag(n, n), 2, 1.0, std::move(loads));
}

// A block of n x n x n unit bricks of concrete along x, fixed at x = 0;
// 10 kN along y at every node of the end x = n.
Model buildBricks(Domain &domain, int n) {
    auto nodeTag = [n](int i, int j, int k) { return 1 + i + (n + 1) * (j + (n + 1) * k); };
    for (int k = 0; k <= n; k++)
        for (int j = 0; j <= n; j++)
            for (int i = 0; i <= n; i++)
                domain.addNode(new Node(nodeTag(i, j, k), 3, double(i), double(j), double(k)));
    ElasticIsotropicMaterial concrete(1, 2.0e7, 0.25, 2.4);
    int tag = 1;
    for (int k = 0; k < n; k++)
        for (int j = 0; j < n; j++)
            for (int i = 0; i < n; i++)
                domain.addElement(new Brick(
                    tag++, nodeTag(i, j, k), nodeTag(i + 1, j, k), nodeTag(i + 1, j + 1, k),
                    nodeTag(i, j + 1, k), nodeTag(i, j, k + 1), nodeTag(i + 1, j, k + 1),
                    nodeTag(i + 1, j + 1, k + 1), nodeTag(i, j + 1, k + 1), concrete));
    int spTag = 1;
    for (int k = 0; k <= n; k++)
        for (int j = 0; j <= n; j++)
            fix(domain, spTag, nodeTag(0, j, k), 3);
    Vector load(3);
    load(1) = 1.0;
    std::vector<std::pair<int, Vector>> loads;
    for (int k = 0; k <= n; k++)
        for (int j = 0; j <= n; j++)
            loads.emplace_back(nodeTag(n, j, k), load);
    return withSineLoads(domain, nodeTag(n, n, n), 1, 10.0, std::move(loads));
}

struct Options {
    std::string model = "frame";
    std::string system = "SparseSPD";
    int size = 0;
    int storeys = 10;
    int steps = 1000;
    int rounds = 3;
    const char *write = nullptr;
};

Model build(Domain &domain, const Options &o) {
    if (o.model == "quads")
        return buildQuads(domain, o.size);
    if (o.model == "shells")
        return buildShells(domain, o.size);
    if (o.model == "bricks")
        return buildBricks(domain, o.size);
    return buildFrame(domain, o.size, o.storeys);
}

// K and M (of the elements and the nodes) and the reference load, by the
// analysis's own equation numbers: "n", the step's data, then "K i j v",
// "M i j v" and "b i v" lines.
bool writeMatrices(const char *file, Domain &domain, AnalysisModel &model, int equations,
                   const Options &o, const Model &m, int watched) {
    std::FILE *out = std::fopen(file, "w");
    if (out == nullptr)
        return false;
    std::fprintf(out, "n %d\nsteps %d\ndt %.17g\nalphaM %.17g\nbetaK %.17g\n", equations, o.steps,
                 dt, alphaM, betaK);
    std::fprintf(out, "series %.17g %.17g\nwatched %d\n", m.amplitude, loadPeriod, watched);
    FE_EleIter &elements = model.getFEs();
    while (FE_Element *fe = elements()) {
        const ID &id = fe->getID();
        for (const char *kind : {"K", "M"}) {
            fe->zeroTangent();
            if (kind[0] == 'K')
                fe->addKToTang(1.0);
            else
                fe->addMToTang(1.0);
            const Matrix &a = fe->getTangent(nullptr);
            for (int i = 0; i < id.Size(); i++)
                for (int j = 0; j < id.Size(); j++)
                    if (id(i) >= 0 && id(j) >= 0 && a(i, j) != 0.0)
                        std::fprintf(out, "%s %d %d %.17g\n", kind, id(i), id(j), a(i, j));
        }
    }
    DOF_GrpIter &groups = model.getDOFs();
    while (DOF_Group *group = groups()) {
        const ID &id = group->getID();
        Node *node = domain.getNode(group->getNodeTag());
        const Matrix &mass = node->getMass();
        for (int i = 0; i < id.Size(); i++)
            for (int j = 0; j < id.Size(); j++)
                if (id(i) >= 0 && id(j) >= 0 && mass(i, j) != 0.0)
                    std::fprintf(out, "M %d %d %.17g\n", id(i), id(j), mass(i, j));
    }
    for (const auto &load : m.loads) {
        const ID &id = domain.getNode(load.first)->getDOF_Group()->getID();
        const Vector &p = load.second;
        for (int i = 0; i < id.Size() && i < p.Size(); i++)
            if (id(i) >= 0 && p(i) != 0.0)
                std::fprintf(out, "b %d %.17g\n", id(i), p(i));
    }
    return std::fclose(out) == 0;
}

struct Run {
    double seconds = 0.0;
    double watched = 0.0;
    int equations = 0;
    long long assemblies = 0;
    bool ok = false;
};

Run runProgram(const Options &o, const char *writeTo) {
    Run run;
    Domain domain;
    Model m = build(domain, o);
    auto *model = new AnalysisModel;
    LinearSOE *system;
    if (o.system == "UmfPack")
        system = new UmfpackGenLinSOE(*new UmfpackGenLinSolver());
    else
        system = new SymSparseLinSOE(*new SymSparseLinSolver(), 2);
    auto *analysis = new DirectIntegrationAnalysis(
        domain, *new PlainHandler, *new DOF_Numberer(*new RCM(true)), *model, *new Linear, *system,
        *new Newmark(0.5, 0.25, alphaM, betaK, 0.0, 0.0));
    int failed = 0;
    run.seconds = seconds([&] {
        for (int k = 0; k < o.steps && failed == 0; k++)
            failed = analysis->analyze(1, dt);
    });
    if (failed != 0) {
        std::fprintf(stderr, "a step failed: %d\n", failed);
    } else {
        Node *node = domain.getNode(m.watchedNode);
        run.watched = node->getDisp()(m.watchedDof);
        run.equations = system->getNumEqn();
        run.assemblies = system->getAssemblyCount();
        run.ok = true;
        if (writeTo != nullptr) {
            int watched = node->getDOF_Group()->getID()(m.watchedDof);
            if (!writeMatrices(writeTo, domain, *model, run.equations, o, m, watched)) {
                std::fprintf(stderr, "cannot write %s\n", writeTo);
                run.ok = false;
            }
        }
    }
    analysis->clearAll();
    delete analysis;
    return run;
}

// The scipy loop on the file, in a child process; its seconds and its
// final displacement.
bool runYardstick(const std::string &file, Run &run) {
    std::string command = "env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE OPENBLAS_NUM_THREADS=1 "
                          "/usr/bin/python3 " BENCH_SOURCE_DIR "/linear_newmark_yardstick.py " +
                          file + " 2>/dev/null";
    std::FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return false;
    char line[256];
    bool timed = false, watched = false;
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        timed = timed || std::sscanf(line, "steps %lf", &run.seconds) == 1;
        watched = watched || std::sscanf(line, "watched displacement %lf", &run.watched) == 1;
    }
    return pclose(pipe) == 0 && timed && watched;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    ThreadLimit::startUp();
    Options o;
    std::vector<int> sizes;
    for (int a = 1; a < argc; a++) {
        std::string word = argv[a];
        if (word == "-help" || word == "--help") {
            std::printf("Usage: LinearNewmarkBench [frame|quads|shells|bricks] "
                        "[-system SparseSPD|UmfPack] [-rounds N] [-steps N] [-write FILE] "
                        "[size [storeys]]\n");
            return 0;
        }
        if (word == "frame" || word == "quads" || word == "shells" || word == "bricks") {
            o.model = word;
        } else if (word == "-system" && a + 1 < argc) {
            o.system = argv[++a];
        } else if (word == "-rounds" && a + 1 < argc) {
            o.rounds = std::atoi(argv[++a]);
        } else if (word == "-steps" && a + 1 < argc) {
            o.steps = std::atoi(argv[++a]);
        } else if (word == "-write" && a + 1 < argc) {
            o.write = argv[++a];
        } else {
            sizes.push_back(std::atoi(argv[a]));
        }
    }
    const int defaultSize = o.model == "frame" ? 8 : o.model == "bricks" ? 12 : 50;
    o.size = sizes.size() > 0 ? sizes[0] : defaultSize;
    if (sizes.size() > 1)
        o.storeys = sizes[1];
    if (o.size < 1 || o.storeys < 1 || o.steps < 1 || o.rounds < 1 ||
        (o.system != "SparseSPD" && o.system != "UmfPack")) {
        std::fprintf(stderr, "sizes, steps and rounds must be positive, the system SparseSPD or "
                             "UmfPack\n");
        return 1;
    }

    // The first round writes the matrices the yardstick reads.
    std::string file =
        o.write != nullptr ? o.write : "/tmp/linear-newmark-" + std::to_string(getpid()) + ".txt";
    std::vector<double> ours, theirs;
    Run mine, scipy;
    bool yardstick = true;
    for (int r = 0; r < o.rounds; r++) {
        mine = runProgram(o, r == 0 ? file.c_str() : nullptr);
        if (!mine.ok)
            return 1;
        ours.push_back(mine.seconds);
        if (yardstick && runYardstick(file, scipy))
            theirs.push_back(scipy.seconds);
        else
            yardstick = false;
    }
    if (o.write == nullptr)
        std::remove(file.c_str());

    std::printf("%s %d%s, %s: %d equations, %d steps, %d rounds, assemblies %lld\n",
                o.model.c_str(), o.size,
                o.model == "frame" ? (" x " + std::to_string(o.storeys) + " storeys").c_str() : "",
                o.system.c_str(), mine.equations, o.steps, o.rounds, mine.assemblies);
    const double ourStep = median(ours) / o.steps;
    std::printf("tarvelin  %8.3f ms a step (median), watched displacement %.12e\n", 1e3 * ourStep,
                mine.watched);
    if (!yardstick) {
        std::printf("scipy     skipped: /usr/bin/python3 with scipy is needed\n");
        return 0;
    }
    const double theirStep = median(theirs) / o.steps;
    std::printf("scipy     %8.3f ms a step (median), watched displacement %.12e\n", 1e3 * theirStep,
                scipy.watched);
    std::printf("ratio     %8.2f (tarvelin / scipy)\n", ourStep / theirStep);
    return 0;
}
