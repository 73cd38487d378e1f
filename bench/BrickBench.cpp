// One linear static step on a cantilever block of eight-node bricks (about
// 10^5 dofs by default), solved with the symmetric sparse system or UMFPACK,
// and the same mesh in CalculiX (C3D8 elements, `ccx` on the PATH; skipped
// when it is not installed): the time and peak memory of each and the tip
// deflection, side by side, with the beam-theory value for scale. The
// yardstick timed in the same run on every machine is CHOLMOD's
// factorisation and solve of the assembled stiffness with its own ordering.
// Usage: BrickBench [nx ny nz] [-system SparseSPD|UmfPack] (default 80 20 20
// elements, SparseSPD 2), --help.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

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

// Peak resident memory of this process in megabytes.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Our own analysis: the time of the step and the mean tip deflection; the
// assembled stiffness into matrix for the yardstick.
bool solveHere(const Block &b, bool umfpack, double &time, double &tip, int &numEqn,
               yardstick::AssembledMatrix &matrix) {
    Domain domain;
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
    time = seconds([&] { result = analysis->analyze(1); });
    numEqn = system->getNumEqn();
    tip = 0.0;
    for (int k = 0; k <= b.nz; k++)
        for (int j = 0; j <= b.ny; j++)
            tip += domain.getNode(b.node(b.nx, j, k))->getDisp()(2);
    tip /= b.faceNodes();
    yardstick::collectMatrix(*model, *integrator, numEqn, matrix);
    matrix.rhs.assign(numEqn, 1.0);
    matrix.compress();
    analysis->clearAll();
    delete analysis;
    domain.clearAll();
    return result == 0;
}

bool haveCalculix() {
    return std::system("command -v ccx > /dev/null 2>&1") == 0;
}

// The same block as a CalculiX deck, solved by ccx; the mean tip
// deflection read back from its node print, and the peak memory of ccx in
// megabytes (-1 when it could not be measured).
bool solveCalculix(const Block &b, double &time, double &tip, double &memory) {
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

    // GNU time, where there is one, gives the peak memory of ccx alone: the
    // children this process forks start with its own pages counted.
    const bool timed = std::system("test -x /usr/bin/time") == 0;
    const std::string run = (timed ? "/usr/bin/time -f %M -o " + job + ".memory " : std::string()) +
                            "ccx -i " + job + " > " + job + ".log 2>&1";
    int status = 0;
    time = seconds([&] { status = std::system(run.c_str()); });
    if (status != 0)
        return false;
    memory = -1.0;
    std::ifstream kilobytes(job + ".memory");
    double peak = 0.0;
    if (timed && kilobytes >> peak)
        memory = peak / 1024.0;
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
        std::printf("Usage: BrickBench [nx ny nz] [-system SparseSPD|UmfPack]\n"
                    "Solves a cantilever block of nx x ny x nz eight-node bricks (default 80 20 "
                    "20, about 10^5 dofs)\nwith SparseSPD 2 (default) or UmfPack, once here "
                    "and once in CalculiX (ccx) when it is\ninstalled, and prints the times, "
                    "peak memory and tip deflections, and the time of\nCHOLMOD's "
                    "factorisation and solve of the same stiffness.\n");
        return 0;
    }
    bool umfpack = false;
    std::vector<std::string> sizes;
    for (int i = 1; i < argc; i++) {
        std::string word = argv[i];
        if (word == "-system" && i + 1 < argc) {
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

    double time = 0.0, tip = 0.0;
    int numEqn = 0;
    yardstick::AssembledMatrix matrix;
    bool ok = solveHere(b, umfpack, time, tip, numEqn, matrix);
    // The peak of the whole process: the model, the analysis and the system.
    double memory = peakMegabytes();
    std::printf("mesh %d x %d x %d bricks, %d equations; beam theory (Timoshenko) tip %.6e\n", b.nx,
                b.ny, b.nz, numEqn, beam);
    const char *name = umfpack ? "tarvelin  Brick + UmfPack:  " : "tarvelin  Brick + SparseSPD:";
    // The fastest of three: a busy machine must not flatter the ratio.
    yardstick::CholmodRun cholmod = yardstick::runCholmod(matrix, nullptr);
    for (int k = 1; k < 3; k++) {
        yardstick::CholmodRun again = yardstick::runCholmod(matrix, nullptr);
        if (again.total() < cholmod.total())
            cholmod = again;
    }
    std::printf("%s %8.3f s  %7.0f MB peak  tip %.8e  %.2f x CHOLMOD's %.3f s%s\n", name, time,
                memory, tip, time / cholmod.total(), cholmod.total(), ok ? "" : "  FAILED");
    if (!haveCalculix()) {
        std::printf("CalculiX  C3D8: skipped (ccx is not installed)\n");
        return ok ? 0 : 1;
    }
    double ccxTime = 0.0, ccxTip = 0.0, ccxMemory = -1.0;
    bool ccxOk = solveCalculix(b, ccxTime, ccxTip, ccxMemory);
    std::printf("CalculiX  C3D8:               %8.3f s  %7.0f MB peak  tip %.8e%s\n", ccxTime,
                ccxMemory, ccxTip, ccxOk ? "" : "  FAILED");
    if (ccxOk)
        std::printf("tarvelin / CalculiX: time %.2f (the step against the whole run), memory "
                    "%.2f; tip difference %.2e relative\n",
                    time / ccxTime, memory / ccxMemory,
                    std::fabs(tip - ccxTip) / std::fabs(ccxTip));
    return ok && ccxOk ? 0 : 1;
}
