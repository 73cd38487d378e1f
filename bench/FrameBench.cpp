// One linear static step on a space frame of n x n bays in plan and n
// storeys (elastic beam-columns on linear transformations, fixed bases,
// gravity on the beams and a lateral load at every floor), solved with the
// symmetric sparse system. Prints the seconds spent in the element and
// transformation work alone (every element's tangent and resisting force),
// in assembling the system, and in factorising and solving it, and the
// share of the element work in the whole.
// Usage: FrameBench [n ...] (default 11 17 25: about 1e4, 3.5e4 and 1e5
// equations); FrameBench --help.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unistd.h>
#include <vector>

#include "BenchModels.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/Linear.h"
#include "analysis/LoadControl.h"
#include "analysis/PlainHandler.h"
#include "analysis/RCM.h"
#include "analysis/StaticAnalysis.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Beam3dUniformLoad.h"
#include "domain/Domain.h"
#include "domain/ElementIter.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "element/frame/ElasticBeam3d.h"
#include "element/geometry/LinearCrdTransf3d.h"
#include "equations/SymSparseLinSOE.h"
#include "equations/SymSparseLinSolver.h"

namespace {

using bench::seconds;

const double bay = 6.0, storey = 3.5;

// The table goes to the original standard output; the systems' own
// progress lines go nowhere.
FILE *table = stdout;

// Steel members, kN and m: columns and beams of one section each.
void buildFrame(Domain &domain, int n) {
    int m = n + 1;
    auto node = [m](int i, int j, int k) { return 1 + i + m * (j + m * k); };
    for (int k = 0; k <= n; k++)
        for (int j = 0; j <= n; j++)
            for (int i = 0; i <= n; i++)
                domain.addNode(new Node(node(i, j, k), 6, i * bay, j * bay, k * storey));

    Vector none(3), vertical(3), horizontal(3);
    vertical(0) = 1.0;   // columns: local z along global X
    horizontal(2) = 1.0; // beams: local z up
    LinearCrdTransf3d columnAxes(1, vertical, none, none);
    LinearCrdTransf3d beamAxes(2, horizontal, none, none);
    const double E = 2.0e8, G = 7.7e7;
    int tag = 1;
    for (int k = 0; k <= n; k++)
        for (int j = 0; j <= n; j++)
            for (int i = 0; i <= n; i++) {
                if (k < n)
                    domain.addElement(new ElasticBeam3d(tag++, 0.02, E, G, 1e-6, 3e-4, 3e-4,
                                                        node(i, j, k), node(i, j, k + 1),
                                                        columnAxes, 0.0, 0));
                if (k == 0)
                    continue;
                if (i < n)
                    domain.addElement(new ElasticBeam3d(tag++, 0.01, E, G, 5e-7, 2e-5, 2.5e-4,
                                                        node(i, j, k), node(i + 1, j, k), beamAxes,
                                                        0.0, 0));
                if (j < n)
                    domain.addElement(new ElasticBeam3d(tag++, 0.01, E, G, 5e-7, 2e-5, 2.5e-4,
                                                        node(i, j, k), node(i, j + 1, k), beamAxes,
                                                        0.0, 0));
            }

    int spTag = 1;
    for (int j = 0; j <= n; j++)
        for (int i = 0; i <= n; i++)
            for (int dof = 0; dof < 6; dof++)
                domain.addSP_Constraint(new SP_Constraint(spTag++, node(i, j, 0), dof, 0.0, true));

    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries());
    domain.addLoadPattern(pattern);
    Vector lateral(6);
    lateral(0) = 10.0;
    int loadTag = 1;
    for (int k = 1; k <= n; k++)
        for (int j = 0; j <= n; j++)
            for (int i = 0; i <= n; i++)
                domain.addNodalLoad(new NodalLoad(loadTag++, node(i, j, k), lateral), 1);
    // Gravity on every beam: -20 kN/m along local z.
    ID beams(tag - 1);
    int numBeams = 0;
    ElementIter &elements = domain.getElements();
    Element *element;
    while ((element = elements()) != nullptr)
        beams(numBeams++) = element->getTag();
    domain.addElementalLoad(new Beam3dUniformLoad(1, 0.0, -20.0, 0.0, beams), 1);
}

void run(int n) {
    Domain domain;
    buildFrame(domain, n);

    auto *handler = new PlainHandler;
    auto *numberer = new DOF_Numberer(*new RCM(true));
    auto *model = new AnalysisModel;
    auto *algorithm = new Linear;
    auto *system = new SymSparseLinSOE(*new SymSparseLinSolver(), 2);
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
    failures += integrator->newStep() < 0;

    // The element and transformation work alone: what assembly asks of
    // every element.
    double checksum = 0.0;
    double elementWork = seconds([&] {
        ElementIter &elements = domain.getElements();
        Element *element;
        while ((element = elements()) != nullptr) {
            checksum += element->getTangentStiff()(0, 0);
            checksum += element->getResistingForce()(0);
        }
    });
    double assembly = seconds([&] {
        failures += integrator->formTangent(0) < 0;
        failures += integrator->formUnbalance() < 0;
    });
    double solution = seconds([&] { failures += system->solve() < 0; });

    double load = system->normRHS();
    failures += integrator->update(system->getX()) < 0;
    failures += integrator->formUnbalance() < 0;
    double residual = system->normRHS() / load;

    std::fprintf(table,
                 "n = %2d  elements %6d  equations %6d  numbering %6.3f s  sizing %6.3f s  "
                 "element work %6.3f s  assembly %6.3f s  factorisation and solve %7.3f s  "
                 "element work / solve %.3f  relative residual %.1e%s\n",
                 n, domain.getNumElements(), numEqn, numbering, sizing, elementWork, assembly,
                 solution, elementWork / solution, residual,
                 failures != 0 || checksum != checksum ? "  FAILED" : "");
    std::fflush(table);

    analysis->clearAll();
    delete analysis;
    domain.clearAll();
}

} // namespace

int main(int argc, char **argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("FrameBench [n ...]: one linear static step on a space frame of n x n bays "
                    "and n storeys\n(default 11 17 25), with the time of the element work, the "
                    "assembly and the solve.\n");
        return 0;
    }
    table = fdopen(dup(1), "w");
    if (table == nullptr || std::freopen("/dev/null", "w", stdout) == nullptr)
        return 1;
    MessageStream quiet;
    consoleStream = &quiet;

    std::vector<int> sizes;
    for (int i = 1; i < argc; i++)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {11, 17, 25};
    for (int n : sizes)
        run(n);
    return 0;
}
