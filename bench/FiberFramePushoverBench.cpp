// The pushover of a 10-storey, 3-bay plane frame of force-based
// beam-columns (5 Lobatto sections each) with fiber sections of Steel01, for
// several fiber counts per section: Newton's method under a lateral load
// that grows in load-control steps past first yield. Prints, per fiber
// count, the Newton iterations, the whole analysis time, the time of one
// state determination (update, tangent and resisting force) per element and
// per element and fiber (the model's update, which each Newton iteration
// calls once), and the share of the state determinations in the analysis. The state determination
// should dominate and its cost per element and fiber stay flat as the fibers grow. Usage:
// FiberFramePushoverBench [fibers ...] (default 8 16 32 64); FiberFramePushoverBench --help.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unistd.h>
#include <vector>

#include "BenchModels.h"
#include "analysis/AnalysisModel.h"
#include "analysis/CTestNormDispIncr.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/LoadControl.h"
#include "analysis/NewtonRaphson.h"
#include "analysis/PlainHandler.h"
#include "analysis/RCM.h"
#include "analysis/StaticAnalysis.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/ElementIter.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "element/frame/ForceBeamColumn2d.h"
#include "element/geometry/LinearCrdTransf2d.h"
#include "element/geometry/LobattoBeamIntegration.h"
#include "equations/BandGenLinLapackSolver.h"
#include "equations/BandGenLinSOE.h"
#include "material/section/FiberSection2d.h"
#include "material/section/UniaxialFiber2d.h"
#include "material/uniaxial/Steel01.h"

namespace {

using bench::seconds;

const int storeys = 10, bays = 3;
const double storeyHeight = 144.0, bayWidth = 288.0;

FILE *table = stdout;

// The model, timing the state determinations that every Newton iteration
// asks of it (each element's update: its iterations on the section forces).
class TimedDomain : public Domain {
public:
    int update() override {
        auto start = std::chrono::steady_clock::now();
        int result = Domain::update();
        updateSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        updates++;
        return result;
    }
    double updateSeconds = 0.0;
    long updates = 0;
};

// Counts the Newton iterations of the analysis.
class CountingTest : public CTestNormDispIncr {
public:
    CountingTest() : CTestNormDispIncr(1e-8, 50, 0) {}
    int test() override {
        count++;
        return CTestNormDispIncr::test();
    }
    long count = 0;
};

// A solid rectangle b x h of n Steel01 fibers through the depth.
FiberSection2d *rectangle(int tag, double b, double h, int n) {
    Steel01 steel(1, 50.0, 29000.0, 0.01, 0.0, 1.0, 0.0, 1.0);
    std::vector<Fiber *> fibers;
    for (int i = 0; i < n; i++)
        fibers.push_back(new UniaxialFiber2d(i, steel, b * h / n, -h / 2 + (i + 0.5) * h / n));
    auto *section = new FiberSection2d(tag, n, fibers.data());
    for (Fiber *fiber : fibers)
        delete fiber;
    return section;
}

void buildFrame(Domain &domain, int numFibers) {
    auto node = [](int i, int k) { return 1 + i + (bays + 1) * k; };
    for (int k = 0; k <= storeys; k++)
        for (int i = 0; i <= bays; i++)
            domain.addNode(new Node(node(i, k), 3, i * bayWidth, k * storeyHeight));
    FiberSection2d *column = rectangle(1, 16.0, 16.0, numFibers);
    FiberSection2d *beam = rectangle(2, 10.0, 20.0, numFibers);
    Vector none(2);
    LinearCrdTransf2d transformation(1, none, none);
    LobattoBeamIntegration lobatto;
    std::vector<SectionForceDeformation *> columnSections(5, column), beamSections(5, beam);
    int tag = 1;
    for (int k = 0; k < storeys; k++)
        for (int i = 0; i <= bays; i++) {
            domain.addElement(new ForceBeamColumn2d(tag++, node(i, k), node(i, k + 1), 5,
                                                    columnSections.data(), lobatto, transformation,
                                                    0.0, 10, 1e-12));
            if (i < bays)
                domain.addElement(new ForceBeamColumn2d(tag++, node(i, k + 1), node(i + 1, k + 1),
                                                        5, beamSections.data(), lobatto,
                                                        transformation, 0.0, 10, 1e-12));
        }
    delete column;
    delete beam;
    int spTag = 1;
    for (int i = 0; i <= bays; i++)
        for (int dof = 0; dof < 3; dof++)
            domain.addSP_Constraint(new SP_Constraint(spTag++, node(i, 0), dof, 0.0, true));
    // A triangular lateral load, 1000 kips of base shear at factor 1.
    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries());
    domain.addLoadPattern(pattern);
    int loadTag = 1;
    double sum = storeys * (storeys + 1) / 2.0;
    for (int k = 1; k <= storeys; k++) {
        Vector load(3);
        load(0) = 1000.0 * k / sum / (bays + 1);
        for (int i = 0; i <= bays; i++)
            domain.addNodalLoad(new NodalLoad(loadTag++, node(i, k), load), 1);
    }
}

void run(int numFibers) {
    TimedDomain domain;
    buildFrame(domain, numFibers);
    auto *handler = new PlainHandler;
    auto *numberer = new DOF_Numberer(*new RCM(false));
    auto *model = new AnalysisModel;
    auto *test = new CountingTest;
    auto *algorithm = new NewtonRaphson(*test);
    auto *system = new BandGenLinSOE(*new BandGenLinLapackSolver());
    const int steps = 50;
    auto *integrator = new LoadControl(0.05, 1, 0.05, 0.05);
    auto *analysis =
        new StaticAnalysis(domain, *handler, *numberer, *model, *algorithm, *system, *integrator);

    int result = 0;
    double total = seconds([&] { result = analysis->analyze(steps); });

    int numElements = domain.getNumElements();
    double perElement = domain.updateSeconds / domain.updates / numElements;
    double share = domain.updateSeconds / total;
    std::fprintf(table,
                 "fibers %3d  elements %d  Newton iterations %ld  analysis %7.3f s  "
                 "state determination %8.3f us per element, %7.4f us per element and fiber  "
                 "share of the analysis %.2f%s\n",
                 numFibers, numElements, test->count, total, 1e6 * perElement,
                 1e6 * perElement / numFibers, share, result != 0 ? "  (analysis FAILED)" : "");
    std::fflush(table);
    analysis->clearAll();
    delete analysis;
    domain.clearAll();
}

} // namespace

int main(int argc, char **argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("FiberFramePushoverBench [fibers ...]: the pushover of a 10-storey, 3-bay "
                    "frame of force-based\nfiber beam-columns (default 8 16 32 64 fibers a "
                    "section), with the time per Newton\niteration per element and its share of "
                    "the analysis.\n");
        return 0;
    }
    table = fdopen(dup(1), "w");
    if (table == nullptr || std::freopen("/dev/null", "w", stdout) == nullptr)
        return 1;
    MessageStream quiet;
    consoleStream = &quiet;
    std::vector<int> counts;
    for (int i = 1; i < argc; i++)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {8, 16, 32, 64};
    for (int n : counts)
        run(n);
    return 0;
}
