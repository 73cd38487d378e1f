// A linear time history of an elastic space frame: a storeys-high building
// of bays x bays bays of elastic beam-columns on linear transformations,
// with lumped storey masses and Rayleigh damping, shaken sideways by a sine
// ground acceleration (as nodal loads -m a_g(t) on every mass), integrated
// by Newmark (average acceleration) with the linear algorithm. Prints the
// seconds of the steps, the assemblies of the system's matrix (the frame's
// elements promise a constant tangent: one) and the roof displacement.
//
// The yardstick is a factor-once loop in scipy over the same matrices:
// with --write FILE the frame's K, M, load vector and the step's data go to
// FILE, and bench/linear_newmark_yardstick.py FILE times the same 1000
// Newmark updates with one sparse LU of the effective stiffness and prints
// the same roof displacement. scipy is not a dependency of the project;
// for this comparison only, Debian's python3-scipy serves /usr/bin/python3:
//   apt-get install -y python3-scipy
//   build/bench/LinearNewmarkBench --write /tmp/frame.txt
//   OPENBLAS_NUM_THREADS=1 /usr/bin/python3 bench/linear_newmark_yardstick.py /tmp/frame.txt
// (numpy's BLAS on one thread ran the loop faster than on every core;
// OPENBLAS_CORETYPE or OPENBLAS_L2_SIZE set in the environment may slow
// numpy too: unset them for the python command only.) Both print the
// seconds of their steps; timing the two commands as whole processes side
// by side (/usr/bin/time -v, in turn) gives the same comparison with the
// start-up of each included.
// Usage: LinearNewmarkBench [--write FILE] [bays storeys [steps]]
// (default 8 10 1000: 8,640 equations.)

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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
#include "element/frame/ElasticBeam3d.h"
#include "element/geometry/LinearCrdTransf3d.h"
#include "equations/SymSparseLinSOE.h"
#include "equations/SymSparseLinSolver.h"

namespace {

using bench::seconds;

constexpr double bay = 6.0, storey = 3.5;
constexpr double storeyMass = 20.0;           // t per node
constexpr double groundPeak = 2.0;            // m/s^2
constexpr double groundPeriod = 0.5;          // s
constexpr double alphaM = 0.3, betaK = 0.002; // about 5 % near 2 Hz
constexpr double dt = 0.01;

int nodeTag(int bays, int i, int j, int k) {
    return 1 + i + (bays + 1) * (j + (bays + 1) * k);
}

// kN, m, t. Columns 0.5 x 0.5, beams 0.3 wide and 0.6 deep, of concrete.
void buildFrame(Domain &domain, int bays, int storeys) {
    for (int k = 0; k <= storeys; k++)
        for (int j = 0; j <= bays; j++)
            for (int i = 0; i <= bays; i++)
                domain.addNode(new Node(nodeTag(bays, i, j, k), 6, bay * i, bay * j, storey * k));
    Vector none(3), alongX(3), alongZ(3);
    alongX(0) = 1.0;
    alongZ(2) = 1.0;
    LinearCrdTransf3d columnAxes(1, alongX, none, none);
    LinearCrdTransf3d beamAxes(2, alongZ, none, none);
    const double E = 3.0e7, G = 1.25e7;
    int tag = 1;
    auto column = [&](int a, int b) {
        domain.addElement(
            new ElasticBeam3d(tag++, 0.25, E, G, 8.8e-3, 5.2e-3, 5.2e-3, a, b, columnAxes, 0.0, 0));
    };
    auto beam = [&](int a, int b) {
        domain.addElement(
            new ElasticBeam3d(tag++, 0.18, E, G, 3.7e-3, 1.35e-3, 5.4e-3, a, b, beamAxes, 0.0, 0));
    };
    for (int k = 1; k <= storeys; k++)
        for (int j = 0; j <= bays; j++)
            for (int i = 0; i <= bays; i++) {
                int here = nodeTag(bays, i, j, k);
                column(nodeTag(bays, i, j, k - 1), here);
                if (i < bays)
                    beam(here, nodeTag(bays, i + 1, j, k));
                if (j < bays)
                    beam(here, nodeTag(bays, i, j + 1, k));
            }
    int spTag = 1;
    for (int j = 0; j <= bays; j++)
        for (int i = 0; i <= bays; i++)
            for (int dof = 0; dof < 6; dof++)
                domain.addSP_Constraint(
                    new SP_Constraint(spTag++, nodeTag(bays, i, j, 0), dof, 0.0, true));

    // The ground motion as the loads it puts on the masses.
    Matrix mass(6, 6);
    for (int d = 0; d < 3; d++)
        mass(d, d) = storeyMass;
    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new TrigSeries(0.0, 1.0e9, groundPeriod, 0.0, groundPeak));
    domain.addLoadPattern(pattern);
    Vector load(6);
    load(0) = -storeyMass;
    int loadTag = 1;
    for (int k = 1; k <= storeys; k++)
        for (int j = 0; j <= bays; j++)
            for (int i = 0; i <= bays; i++) {
                int n = nodeTag(bays, i, j, k);
                domain.getNode(n)->setMass(mass);
                domain.addNodalLoad(new NodalLoad(loadTag++, n, load), 1);
            }
}

// K (from the elements), the nodal masses and the load vector, by the
// analysis's own equation numbers: "n", then "K i j v" and "M i v" lines,
// "b i v", and the step's data.
bool writeMatrices(const char *file, AnalysisModel &model, int equations, int steps, int roof) {
    std::FILE *out = std::fopen(file, "w");
    if (out == nullptr)
        return false;
    std::fprintf(out, "n %d\nsteps %d\ndt %.17g\nalphaM %.17g\nbetaK %.17g\n", equations, steps, dt,
                 alphaM, betaK);
    std::fprintf(out, "ground %.17g %.17g\nroof %d\n", groundPeak, groundPeriod, roof);
    FE_EleIter &elements = model.getFEs();
    while (FE_Element *fe = elements()) {
        fe->zeroTangent();
        fe->addKToTang(1.0);
        const Matrix &k = fe->getTangent(nullptr);
        const ID &id = fe->getID();
        for (int a = 0; a < id.Size(); a++)
            for (int b = 0; b < id.Size(); b++)
                if (id(a) >= 0 && id(b) >= 0 && k(a, b) != 0.0)
                    std::fprintf(out, "K %d %d %.17g\n", id(a), id(b), k(a, b));
    }
    DOF_GrpIter &groups = model.getDOFs();
    while (DOF_Group *group = groups()) {
        const ID &id = group->getID();
        for (int a = 0; a < id.Size() && a < 3; a++)
            if (id(a) >= 0) {
                std::fprintf(out, "M %d %.17g\n", id(a), storeyMass);
                if (a == 0)
                    std::fprintf(out, "b %d %.17g\n", id(a), -storeyMass);
            }
    }
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char **argv) {
    ThreadLimit::startUp();
    const char *file = nullptr;
    std::vector<int> sizes;
    for (int a = 1; a < argc; a++) {
        if (std::strcmp(argv[a], "--help") == 0) {
            std::printf("Usage: LinearNewmarkBench [--write FILE] [bays storeys [steps]]\n");
            return 0;
        }
        if (std::strcmp(argv[a], "--write") == 0 && a + 1 < argc) {
            file = argv[++a];
            continue;
        }
        sizes.push_back(std::atoi(argv[a]));
    }
    int bays = sizes.size() > 0 ? sizes[0] : 8;
    int storeys = sizes.size() > 1 ? sizes[1] : 10;
    int steps = sizes.size() > 2 ? sizes[2] : 1000;
    if (bays < 1 || storeys < 1 || steps < 1) {
        std::fprintf(stderr, "bays, storeys and steps must be positive\n");
        return 1;
    }

    Domain domain;
    buildFrame(domain, bays, storeys);
    auto *model = new AnalysisModel;
    auto *system = new SymSparseLinSOE(*new SymSparseLinSolver(), 2);
    auto *analysis = new DirectIntegrationAnalysis(
        domain, *new PlainHandler, *new DOF_Numberer(*new RCM(true)), *model, *new Linear, *system,
        *new Newmark(0.5, 0.25, alphaM, betaK, 0.0, 0.0));
    int failed = 0;
    double elapsed = seconds([&] {
        for (int k = 0; k < steps && failed == 0; k++)
            failed = analysis->analyze(1, dt);
    });
    if (failed != 0) {
        std::fprintf(stderr, "a step failed: %d\n", failed);
        return 1;
    }
    Node *roofNode = domain.getNode(nodeTag(bays, bays, bays, storeys));
    std::printf("frame %d x %d bays, %d storeys: %d equations, %d steps\n", bays, bays, storeys,
                system->getNumEqn(), steps);
    std::printf("steps %.3f s, assemblies %lld\n", elapsed, system->getAssemblyCount());
    std::printf("roof x displacement %.12e\n", roofNode->getDisp()(0));
    if (file != nullptr) {
        int roof = -1;
        DOF_GrpIter &groups = model->getDOFs();
        while (DOF_Group *group = groups())
            if (group->getNodeTag() == roofNode->getTag())
                roof = group->getID()(0);
        if (!writeMatrices(file, *model, system->getNumEqn(), steps, roof)) {
            std::fprintf(stderr, "cannot write %s\n", file);
            return 1;
        }
    }
    analysis->clearAll();
    delete analysis;
    return 0;
}
