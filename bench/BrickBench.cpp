// One linear static step on a cantilever block of eight-node bricks (about
// 10^5 dofs by default), solved with the symmetric sparse system or UMFPACK,
// and the same mesh in CalculiX (C3D8 elements, `ccx` on the PATH; skipped
// when it is not installed): the time, the peak memory and the tip
// deflection of each, side by side, with the beam-theory value for scale.
// Building our model is timed and its heap counted apart, beside the
// yardstick of the same mesh held as flat arrays; the step's yardstick,
// timed in the same run on every machine, is CHOLMOD's factorisation and
// solve of the assembled stiffness with its own ordering.
// Usage: BrickBench [nx ny nz] [-system SparseSPD|UmfPack] [-inprocess]
// (default 80 20 20 elements, SparseSPD 2), --help.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BenchModels.h"
#include "CholmodYardstick.h"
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
#include "element/continuum/Brick.h"
#include "equations/SymSparseLinSOE.h"
#include "equations/SymSparseLinSolver.h"
#include "equations/UmfpackGenLinSOE.h"
#include "equations/UmfpackGenLinSolver.h"
#include "material/continuum/ElasticIsotropicMaterial.h"

namespace {

using bench::seconds;

// The block: length 8 along x, 2 x 2 cross-section, clamped at x = 0, a
// total load P = 1 along z shared by the nodes of the face x = 8.
struct Block {
    int nx, ny, nz;
    double L = 8.0, B = 2.0, H = 2.0;
    double E = 200000.0, nu = 0.3, P = 1.0;
    int node(int i, int j, int k) const { return 1 + i + (nx + 1) * (j + (ny + 1) * k); }
    double x(int i) const { return L * i / nx; }
    double y(int j) const { return B * j / ny; }
    double z(int k) const { return H * k / nz; }
    int faceNodes() const { return (ny + 1) * (nz + 1); }
};

// The block as our model: nodes, bricks of one elastic material, the
// clamped face and the tip load.
void buildBlock(Domain &domain, const Block &b) {
    for (int k = 0; k <= b.nz; k++)
        for (int j = 0; j <= b.ny; j++)
            for (int i = 0; i <= b.nx; i++)
                domain.addNode(new Node(b.node(i, j, k), 3, b.x(i), b.y(j), b.z(k)));
    ElasticIsotropicMaterial material(1, b.E, b.nu, 0.0);
    int tag = 1;
    for (int k = 0; k < b.nz; k++)
        for (int j = 0; j < b.ny; j++)
            for (int i = 0; i < b.nx; i++)
                domain.addElement(
                    new Brick(tag++, b.node(i, j, k), b.node(i + 1, j, k), b.node(i + 1, j + 1, k),
                              b.node(i, j + 1, k), b.node(i, j, k + 1), b.node(i + 1, j, k + 1),
                              b.node(i + 1, j + 1, k + 1), b.node(i, j + 1, k + 1), material));
    int spTag = 1;
    for (int k = 0; k <= b.nz; k++)
        for (int j = 0; j <= b.ny; j++)
            for (int dof = 0; dof < 3; dof++)
                domain.addSP_Constraint(
                    new SP_Constraint(spTag++, b.node(0, j, k), dof, 0.0, true));
    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries());
    domain.addLoadPattern(pattern);
    Vector load(3);
    load(2) = b.P / b.faceNodes();
    int loadTag = 1;
    for (int k = 0; k <= b.nz; k++)
        for (int j = 0; j <= b.ny; j++)
            domain.addNodalLoad(new NodalLoad(loadTag++, b.node(b.nx, j, k), load), 1);
}

// The yardstick of building: the same mesh as flat arrays (coordinates,
// connectivity, and the 6 x 6 elastic matrix of each of the eight points of
// every brick), the least a program that keeps each point's tangent holds.
// Returns its bytes.
double buildFlatArrays(const Block &b) {
    const int numNodes = (b.nx + 1) * (b.ny + 1) * (b.nz + 1);
    const int numBricks = b.nx * b.ny * b.nz;
    std::vector<double> xyz(3 * static_cast<std::size_t>(numNodes));
    std::vector<int> corners(8 * static_cast<std::size_t>(numBricks));
    std::vector<double> tangents(8 * 36 * static_cast<std::size_t>(numBricks));
    for (int k = 0; k <= b.nz; k++)
        for (int j = 0; j <= b.ny; j++)
            for (int i = 0; i <= b.nx; i++) {
                std::size_t at = 3 * static_cast<std::size_t>(b.node(i, j, k) - 1);
                xyz[at] = b.x(i);
                xyz[at + 1] = b.y(j);
                xyz[at + 2] = b.z(k);
            }
    const double mu2 = b.E / (1.0 + b.nu), lambda = b.nu * mu2 / (1.0 - 2.0 * b.nu);
    std::size_t e = 0;
    for (int k = 0; k < b.nz; k++)
        for (int j = 0; j < b.ny; j++)
            for (int i = 0; i < b.nx; i++, e++) {
                const int c[8] = {b.node(i, j, k),
                                  b.node(i + 1, j, k),
                                  b.node(i + 1, j + 1, k),
                                  b.node(i, j + 1, k),
                                  b.node(i, j, k + 1),
                                  b.node(i + 1, j, k + 1),
                                  b.node(i + 1, j + 1, k + 1),
                                  b.node(i, j + 1, k + 1)};
                for (int a = 0; a < 8; a++)
                    corners[8 * e + a] = c[a];
                for (int p = 0; p < 8; p++) {
                    double *D = &tangents[(8 * e + p) * 36];
                    for (int r = 0; r < 6; r++)
                        for (int s = 0; s < 6; s++)
                            D[6 * r + s] = r < 3 && s < 3 ? lambda + (r == s ? mu2 : 0.0)
                                                          : (r == s ? 0.5 * mu2 : 0.0);
                }
            }
    // Keeps the compiler from dropping the work.
    volatile double sink = xyz.back() + corners.back() + tangents.back();
    (void)sink;
    return 8.0 * xyz.size() + 4.0 * corners.size() + 8.0 * tangents.size();
}

// What a run of our own hands back from its child process.
struct Run {
    double buildSeconds = 0.0, buildBytes = 0.0, stepSeconds = 0.0, tip = 0.0;
    double cholmodSeconds = 0.0;
    int numEqn = 0;
};

// Our own analysis: the time and heap of building the model, the time of
// the step and the mean tip deflection; with `yardstick`, CHOLMOD's time on
// the assembled stiffness too (a run of its own: its memory would add to the
// step's peak).
bool solveHere(const Block &b, bool umfpack, bool yardstick, Run &run) {
    Domain domain;
    double before = yardstick::heapInUse();
    run.buildSeconds = seconds([&] { buildBlock(domain, b); });
    run.buildBytes = yardstick::heapInUse() - before;

    auto *handler = new PlainHandler;
    auto *numberer = new DOF_Numberer(*new RCM(true));
    auto *model = new AnalysisModel;
    auto *algorithm = new Linear;
    LinearSOE *system =
        umfpack ? static_cast<LinearSOE *>(new UmfpackGenLinSOE(*new UmfpackGenLinSolver))
                : new SymSparseLinSOE(*new SymSparseLinSolver, 2);
    auto *integrator = new LoadControl(1.0, 1, 1.0, 1.0);
    auto *analysis =
        new StaticAnalysis(domain, *handler, *numberer, *model, *algorithm, *system, *integrator);
    int result = 0;
    run.stepSeconds = seconds([&] { result = analysis->analyze(1); });
    run.numEqn = system->getNumEqn();
    run.tip = 0.0;
    for (int k = 0; k <= b.nz; k++)
        for (int j = 0; j <= b.ny; j++)
            run.tip += domain.getNode(b.node(b.nx, j, k))->getDisp()(2);
    run.tip /= b.faceNodes();
    if (yardstick) {
        yardstick::AssembledMatrix matrix;
        yardstick::collectMatrix(*model, *integrator, run.numEqn, matrix);
        matrix.rhs.assign(run.numEqn, 1.0);
        matrix.compress();
        // The fastest of three: a busy machine must not flatter the ratio.
        run.cholmodSeconds = 1e30;
        for (int k = 0; k < 3; k++)
            run.cholmodSeconds =
                std::min(run.cholmodSeconds, yardstick::runCholmod(matrix, nullptr).total());
    }
    analysis->clearAll();
    delete analysis;
    domain.clearAll();
    return result == 0;
}

bool haveCalculix() {
    return std::system("command -v ccx > /dev/null 2>&1") == 0;
}

// The same block as a CalculiX deck, solved by ccx; the mean tip
// deflection read back from its node print.
bool solveCalculix(const Block &b, double &time, double &tip) {
    const std::string job = "brickbench";
    std::ofstream deck(job + ".inp");
    deck << "*NODE, NSET=NALL\n";
    for (int k = 0; k <= b.nz; k++)
        for (int j = 0; j <= b.ny; j++)
            for (int i = 0; i <= b.nx; i++)
                deck << b.node(i, j, k) << ", " << b.x(i) << ", " << b.y(j) << ", " << b.z(k)
                     << "\n";
    deck << "*ELEMENT, TYPE=C3D8, ELSET=EALL\n";
    int tag = 1;
    for (int k = 0; k < b.nz; k++)
        for (int j = 0; j < b.ny; j++)
            for (int i = 0; i < b.nx; i++)
                deck << tag++ << ", " << b.node(i, j, k) << ", " << b.node(i + 1, j, k) << ", "
                     << b.node(i + 1, j + 1, k) << ", " << b.node(i, j + 1, k) << ", "
                     << b.node(i, j, k + 1) << ", " << b.node(i + 1, j, k + 1) << ", "
                     << b.node(i + 1, j + 1, k + 1) << ", " << b.node(i, j + 1, k + 1) << "\n";
    deck << "*NSET, NSET=FIXED\n";
    for (int k = 0; k <= b.nz; k++)
        for (int j = 0; j <= b.ny; j++)
            deck << b.node(0, j, k) << "\n";
    deck << "*NSET, NSET=TIP\n";
    for (int k = 0; k <= b.nz; k++)
        for (int j = 0; j <= b.ny; j++)
            deck << b.node(b.nx, j, k) << "\n";
    deck << "*MATERIAL, NAME=STEEL\n*ELASTIC\n" << b.E << ", " << b.nu << "\n";
    deck << "*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL\n";
    deck << "*BOUNDARY\nFIXED, 1, 3\n";
    deck << "*STEP\n*STATIC\n*CLOAD\n";
    deck.precision(17);
    for (int k = 0; k <= b.nz; k++)
        for (int j = 0; j <= b.ny; j++)
            deck << b.node(b.nx, j, k) << ", 3, " << b.P / b.faceNodes() << "\n";
    deck << "*NODE PRINT, NSET=TIP\nU\n*END STEP\n";
    deck.close();

    int status = 0;
    time = seconds(
        [&] { status = std::system(("ccx -i " + job + " > " + job + ".log 2>&1").c_str()); });
    if (status != 0)
        return false;
    std::ifstream dat(job + ".dat");
    std::string line;
    double sum = 0.0;
    int count = 0;
    while (std::getline(dat, line)) {
        std::istringstream words(line);
        int node = 0;
        double ux = 0.0, uy = 0.0, uz = 0.0;
        if (words >> node >> ux >> uy >> uz) {
            sum += uz;
            count++;
        }
    }
    tip = count > 0 ? sum / count : 0.0;
    return count == b.faceNodes();
}

} // namespace

int main(int argc, char **argv) {
    Block b{80, 20, 20};
    if (argc > 1 && std::string(argv[1]) == "--help") {
        std::printf("Usage: BrickBench [nx ny nz] [-system SparseSPD|UmfPack] [-inprocess]\n"
                    "Solves a cantilever block of nx x ny x nz eight-node bricks (default 80 20 "
                    "20, about 10^5 dofs)\nwith SparseSPD 2 (default) or UmfPack, once here and "
                    "once in CalculiX (ccx) when it is\ninstalled, each in a child process, and "
                    "prints the times, peak memory and tip\ndeflections, and the time of "
                    "CHOLMOD's factorisation and solve of the same stiffness.\n-inprocess: only "
                    "our own analysis, in this process (for profilers that do not\nfollow "
                    "children).\n");
        return 0;
    }
    bool inProcess = false, umfpack = false;
    std::vector<std::string> sizes;
    for (int i = 1; i < argc; i++) {
        std::string word = argv[i];
        if (word == "-inprocess") {
            inProcess = true;
        } else if (word == "-system" && i + 1 < argc) {
            std::string name = argv[++i];
            if (name != "SparseSPD" && name != "UmfPack") {
                std::printf("BrickBench: the system is SparseSPD or UmfPack, not %s\n",
                            name.c_str());
                return 1;
            }
            umfpack = name == "UmfPack";
        } else {
            sizes.push_back(word);
        }
    }
    if (sizes.size() >= 3) {
        b.nx = std::atoi(sizes[0].c_str());
        b.ny = std::atoi(sizes[1].c_str());
        b.nz = std::atoi(sizes[2].c_str());
    }
    if (b.nx < 1 || b.ny < 1 || b.nz < 1) {
        std::printf("BrickBench: the element counts must be positive\n");
        return 1;
    }
    const double I = b.B * b.H * b.H * b.H / 12.0, G = b.E / (2 * (1 + b.nu));
    const double beam =
        b.P * b.L * b.L * b.L / (3 * b.E * I) + b.P * b.L / (5.0 / 6.0 * G * b.B * b.H);

    if (inProcess) {
        Run run;
        bool done = solveHere(b, umfpack, false, run);
        std::printf("%d equations: building %.3f s, %.1f MB of heap; step %.3f s; tip %.8e%s\n",
                    run.numEqn, run.buildSeconds, run.buildBytes / 1.0e6, run.stepSeconds, run.tip,
                    done ? "" : "  FAILED");
        return done ? 0 : 1;
    }

    // Each analysis in a child process of its own, so that each peak of
    // memory is its own.
    Run here;
    double herePeak = yardstick::peakMemoryOfChild<Run>(
        [&](Run &run) { return solveHere(b, umfpack, false, run); }, here);
    bool ok = herePeak > 0.0;
    Run withYardstick;
    ok = ok && yardstick::peakMemoryOfChild<Run>(
                   [&](Run &run) { return solveHere(b, umfpack, true, run); }, withYardstick) > 0.0;
    double flatBytes = 0.0, flatSeconds = 1e30;
    for (int k = 0; k < 3; k++)
        flatSeconds = std::min(flatSeconds, seconds([&] { flatBytes = buildFlatArrays(b); }));
    const double MB = 1.0e6;
    std::printf("mesh %d x %d x %d bricks, %d equations; beam theory (Timoshenko) tip %.6e\n", b.nx,
                b.ny, b.nz, here.numEqn, beam);
    std::printf("building the model: %.3f s, %.1f MB of heap; the flat arrays of the mesh: %.3f "
                "s, %.1f MB; ratios %.2f in time, %.2f in memory\n",
                here.buildSeconds, here.buildBytes / MB, flatSeconds, flatBytes / MB,
                here.buildSeconds / flatSeconds, here.buildBytes / flatBytes);
    std::printf("tarvelin  Brick + %s: step %8.3f s, peak %7.1f MB, tip %.8e; %.2f x "
                "CHOLMOD's %.3f s%s\n",
                umfpack ? "UmfPack  " : "SparseSPD", here.stepSeconds, herePeak / MB, here.tip,
                here.stepSeconds / withYardstick.cholmodSeconds, withYardstick.cholmodSeconds,
                ok ? "" : "  FAILED");
    if (!haveCalculix()) {
        std::printf("CalculiX  C3D8: skipped (ccx is not installed)\n");
        return ok ? 0 : 1;
    }
    struct CalculixRun {
        double seconds = 0.0, tip = 0.0;
    } there;
    double therePeak = yardstick::peakMemoryOfChild<CalculixRun>(
        [&](CalculixRun &run) { return solveCalculix(b, run.seconds, run.tip); }, there);
    bool ccxOk = therePeak > 0.0;
    std::printf("CalculiX  C3D8:              whole %7.3f s, peak %7.1f MB, tip %.8e%s\n",
                there.seconds, therePeak / MB, there.tip, ccxOk ? "" : "  FAILED");
    if (ccxOk && ok)
        std::printf("ratios tarvelin / CalculiX: %.2f in time (build and step), %.2f in peak "
                    "memory; tip difference %.2e relative\n",
                    (here.buildSeconds + here.stepSeconds) / there.seconds, herePeak / therePeak,
                    std::fabs(here.tip - there.tip) / std::fabs(there.tip));
    return ok && ccxOk ? 0 : 1;
}
