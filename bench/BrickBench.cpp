// One linear static step on a cantilever block of eight-node bricks (about
// 10^5 dofs by default), solved with the symmetric sparse system, and the
// same mesh in CalculiX (C3D8 elements, `ccx` on the PATH; skipped when it
// is not installed): the time of each and the tip deflection, side by side,
// with the beam-theory value for scale.
// Usage: BrickBench [nx ny nz] (default 80 20 20 elements), --help.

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

// Our own analysis: the time of the step and the mean tip deflection.
bool solveHere(const Block &b, double &time, double &tip, int &numEqn) {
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
    auto *system = new SymSparseLinSOE(*new SymSparseLinSolver, 2);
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
        std::printf("Usage: BrickBench [nx ny nz]\n"
                    "Solves a cantilever block of nx x ny x nz eight-node bricks (default 80 20 "
                    "20, about 10^5 dofs)\nonce here and once in CalculiX (ccx) when it is "
                    "installed, and prints the times and tip deflections.\n");
        return 0;
    }
    if (argc >= 4) {
        b.nx = std::atoi(argv[1]);
        b.ny = std::atoi(argv[2]);
        b.nz = std::atoi(argv[3]);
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
    bool ok = solveHere(b, time, tip, numEqn);
    std::printf("mesh %d x %d x %d bricks, %d equations; beam theory (Timoshenko) tip %.6e\n", b.nx,
                b.ny, b.nz, numEqn, beam);
    std::printf("tarvelin  Brick + SparseSPD: %8.3f s  tip %.8e%s\n", time, tip,
                ok ? "" : "  FAILED");
    if (!haveCalculix()) {
        std::printf("CalculiX  C3D8: skipped (ccx is not installed)\n");
        return ok ? 0 : 1;
    }
    double ccxTime = 0.0, ccxTip = 0.0;
    bool ccxOk = solveCalculix(b, ccxTime, ccxTip);
    std::printf("CalculiX  C3D8:              %8.3f s  tip %.8e%s\n", ccxTime, ccxTip,
                ccxOk ? "" : "  FAILED");
    if (ccxOk)
        std::printf("time ratio tarvelin / CalculiX %.2f, tip difference %.2e relative\n",
                    time / ccxTime, std::fabs(tip - ccxTip) / std::fabs(ccxTip));
    return ok && ccxOk ? 0 : 1;
}
