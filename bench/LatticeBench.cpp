// The 3-D truss lattice: nodes on an N x N x N grid joined to all 26
// neighbours (edges, face and body diagonals), the face z = 0 fixed, a load
// on the face z = N-1. N = 11, 17, 25 and 33 give 3,630, 13,872, 45,000 and
// 104,544 equations. Everything is built through the Domain and numbered by
// the RCM numberer as the analysis commands do; every figure is printed with
// its ratio to a yardstick timed in the same run on the same matrix:
//
//   static   one static solve with every linear system. Yardsticks: CHOLMOD
//            on the assembled matrix with its own ordering and, for the
//            SparseSPD orderings, with the same ordering; LAPACK's band
//            Cholesky (DPBTRF/DPBTRS) on the RCM band for the band and
//            profile systems. Columns: seconds of numbering, setSize,
//            assembly, solve; the ratio of the solve to the yardstick's
//            factorisation and solve; the ratio of the whole to CHOLMOD's
//            analysis, factorisation and solve; the largest difference from
//            CHOLMOD's displacements relative to their largest; at the end,
//            the RCM numberer alone, timed again on the same graph, and its
//            share of the whole.
//   newmark  Newmark steps with every linear system: linear (Linear
//            algorithm, elastic bars), on request linear assembled at every
//            step (elastic bars that promise no constant tangent), and
//            nonlinear (Newton-Raphson, yielding bars). Seconds of the first
//            step and per later step, the ratio of a later step to one
//            forward/back substitution with the system's kept factors and to
//            one CHOLMOD factorisation and solve of K; assemblies per step,
//            the share of formTangent and of addA alone in a later step; the
//            largest difference of the final displacements from those of the
//            first system.
//   eigen    the lowest modes with symmSparseArpack and genBandArpack:
//            seconds, linear solves per mode, and the ratio of the seconds
//            to one CHOLMOD factorisation and solve of K; then each of the
//            two again in a process of its own, beside CalculiX's *FREQUENCY
//            on the same lattice as axial springs and point masses, with its
//            seconds and peak memory against CalculiX's.
//
//   memory   the peak memory of one static step with a system, each run in a
//            child process of its own, beside CalculiX (ccx, when installed)
//            on the same lattice as axial springs, which has the same
//            equations; the corner node's displacement of each.
//   process  whole processes with one thread each: the program on
//            bench/models/lattice.tcl (the model built by its commands, one
//            static step) with the RCM and the Plain numberer, beside a
//            process of CHOLMOD that reads the same stiffness and load from
//            Matrix Market files (written by this benchmark from the
//            analysis's own assembly) with CHOLMOD's reader, analyses it with
//            its own ordering, factorises and solves; round after round, with
//            the medians of the seconds, the peaks and the ratios of each
//            round, to CHOLMOD's whole process and to its solver alone, of
//            the RCM run to the Plain one and, with -calculix, of each peak to
//            CalculiX's on the same lattice as springs. Other builds of the
//            program (-program) run in the same rounds.
//
// Usage: LatticeBench [--help] [static [N ...]] [memory [N ...]]
//                     [newmark [N [steps]] [kinds]] [eigen [N [modes]]]
//                     [process [N ...]] [-rounds k] [-program path]
//                     [-numberers a,b] [-calculix]
//                     [-systems name,name,...] [-maxband GB] [-repeat k]
// Without a part, all three at the sizes above (the static part up to N =
// 33, newmark at 11 with 200 steps, eigen at 17 with 10 modes). Band, profile
// and full systems whose matrix would exceed -maxband gigabytes (default 4)
// are skipped and say so, and so is the full system beyond 5,000 equations.
// Each static figure is the fastest of -repeat runs (default 1), each
// yardstick the fastest of at least three (five for newmark and eigen).
// BLAS threads are the program's own choice; OPENBLAS_NUM_THREADS overrides
// it for the program and for the yardsticks alike.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <cholmod.h>
#include <unistd.h>

#include "CholmodYardstick.h"
#include "Yardsticks.h"
#include "analysis/AnalysisModel.h"
#include "analysis/CTestNormDispIncr.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/DirectIntegrationAnalysis.h"
#include "analysis/EigenAnalysis.h"
#include "analysis/EigenIntegrator.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "analysis/FrequencyAlgo.h"
#include "analysis/Linear.h"
#include "analysis/LoadControl.h"
#include "analysis/Newmark.h"
#include "analysis/NewtonRaphson.h"
#include "analysis/PlainHandler.h"
#include "analysis/RCM.h"
#include "analysis/StaticAnalysis.h"
#include "analysis/TransformationConstraintHandler.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "domain/SP_Constraint.h"
#include "eigen/BandArpackSOE.h"
#include "eigen/BandArpackSolver.h"
#include "eigen/SymArpackSOE.h"
#include "eigen/SymArpackSolver.h"
#include "element/truss/Truss.h"
#include "equations/BandGenLinLapackSolver.h"
#include "equations/BandGenLinSOE.h"
#include "equations/BandSPDLinLapackSolver.h"
#include "equations/BandSPDLinSOE.h"
#include "equations/FullGenLinLapackSolver.h"
#include "equations/FullGenLinSOE.h"
#include "equations/ProfileSPDLinDirectSolver.h"
#include "equations/ProfileSPDLinSOE.h"
#include "equations/SparseGenColLinSOE.h"
#include "equations/SuperLU.h"
#include "equations/SymSparseLinSOE.h"
#include "equations/SymSparseLinSolver.h"
#include "equations/UmfpackGenLinSOE.h"
#include "equations/UmfpackGenLinSolver.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/Steel01.h"

namespace {

using yardstick::AssembledMatrix;
using yardstick::CholmodRun;
using yardstick::collectMatrix;
using yardstick::runBandCholesky;
using yardstick::runCholmod;
using yardstick::seconds;

FILE *table = stdout;

void print(const char *format, ...) __attribute__((format(printf, 1, 2)));
void print(const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(table, format, arguments);
    va_end(arguments);
    std::fflush(table);
}

// ---------------------------------------------------------------------------
// The model

int equationsOf(int n) {
    return 3 * n * n * (n - 1);
}

// The elastic material without its promise of a constant tangent: a model of
// such bars assembles its matrix at every step, as a model of elements that
// make no promise does.
class UnpromisedElastic : public ElasticMaterial {
public:
    UnpromisedElastic(int tag, double E) : ElasticMaterial(tag, E, 0.0), modulus(E) {}
    bool hasConstantTangent() const override { return false; }
    using ElasticMaterial::getCopy;
    UniaxialMaterial *getCopy() override { return new UnpromisedElastic(getTag(), modulus); }

private:
    double modulus;
};

enum class Bars { elastic, unpromised, yielding };

// Bars of area 1 and mass 1 per unit length; the material's modulus 1000
// (elastic) or a yielding steel whose yield strain the loads below pass.
void buildLattice(Domain &domain, int n, Bars bars = Bars::elastic) {
    auto node = [n](int i, int j, int k) { return 1 + i + n * (j + n * k); };
    for (int k = 0; k < n; k++)
        for (int j = 0; j < n; j++)
            for (int i = 0; i < n; i++)
                domain.addNode(new Node(node(i, j, k), 3, double(i), double(j), double(k)));

    std::unique_ptr<UniaxialMaterial> material;
    if (bars == Bars::yielding)
        material = std::make_unique<Steel01>(1, 0.5, 1000.0, 0.02, 0.0, 1.0, 0.0, 1.0);
    else if (bars == Bars::unpromised)
        material = std::make_unique<UnpromisedElastic>(1, 1000.0);
    else
        material = std::make_unique<ElasticMaterial>(1, 1000.0, 0.0);
    // One of each pair of opposite directions.
    static const int directions[13][3] = {
        {1, 0, 0}, {0, 1, 0},  {0, 0, 1}, {1, 1, 0},  {1, -1, 0}, {1, 0, 1},  {1, 0, -1},
        {0, 1, 1}, {0, 1, -1}, {1, 1, 1}, {1, 1, -1}, {1, -1, 1}, {1, -1, -1}};
    int tag = 1;
    for (int k = 0; k < n; k++)
        for (int j = 0; j < n; j++)
            for (int i = 0; i < n; i++)
                for (const auto &d : directions) {
                    int a = i + d[0], b = j + d[1], c = k + d[2];
                    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n)
                        continue;
                    domain.addElement(
                        new Truss(tag++, 3, node(i, j, k), node(a, b, c), *material, 1.0, 1.0));
                }

    int spTag = 1;
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++)
            for (int dof = 0; dof < 3; dof++)
                domain.addSP_Constraint(new SP_Constraint(spTag++, node(i, j, 0), dof, 0.0, true));

    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries());
    domain.addLoadPattern(pattern);
    Vector load(3);
    load(0) = 1.0;
    load(1) = 0.5;
    load(2) = -0.25;
    int loadTag = 1;
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++)
            domain.addNodalLoad(new NodalLoad(loadTag++, node(i, j, n - 1), load), 1);
}

// ---------------------------------------------------------------------------
// Yardsticks

double difference(const Vector &x, const std::vector<double> &reference) {
    if (reference.empty() || x.Size() < int(reference.size()))
        return -1.0;
    double largest = 0.0, diff = 0.0;
    for (std::size_t i = 0; i < reference.size(); i++) {
        largest = std::max(largest, std::fabs(reference[i]));
        diff = std::max(diff, std::fabs(x(int(i)) - reference[i]));
    }
    return largest > 0.0 ? diff / largest : diff;
}

// ---------------------------------------------------------------------------
// Static solves

struct SystemKind {
    std::string name;
    std::function<LinearSOE *()> make;
    enum Storage { Sparse, Band, Profile, Full } storage;
    int ordering; // SparseSPD only
};

std::vector<SystemKind> allSystems() {
    return {
        {"SparseSPD 1", [] { return new SymSparseLinSOE(*new SymSparseLinSolver(), 1); },
         SystemKind::Sparse, 1},
        {"SparseSPD 2", [] { return new SymSparseLinSOE(*new SymSparseLinSolver(), 2); },
         SystemKind::Sparse, 2},
        {"SparseSPD 3", [] { return new SymSparseLinSOE(*new SymSparseLinSolver(), 3); },
         SystemKind::Sparse, 3},
        {"UmfPack", [] { return new UmfpackGenLinSOE(*new UmfpackGenLinSolver()); },
         SystemKind::Sparse, 0},
        {"SparseGeneral", [] { return new SparseGenColLinSOE(*new SuperLU(0, 0.0, 6, 6)); },
         SystemKind::Sparse, 0},
        {"ProfileSPD", [] { return new ProfileSPDLinSOE(*new ProfileSPDLinDirectSolver(1.0e-12)); },
         SystemKind::Profile, 0},
        {"BandSPD", [] { return new BandSPDLinSOE(*new BandSPDLinLapackSolver()); },
         SystemKind::Band, 0},
        {"BandGeneral", [] { return new BandGenLinSOE(*new BandGenLinLapackSolver()); },
         SystemKind::Band, 0},
        {"FullGeneral", [] { return new FullGenLinSOE(*new FullGenLinLapackSolver()); },
         SystemKind::Full, 0},
    };
}

struct StaticTiming {
    double numbering = 0.0, sizing = 0.0, assembly = 0.0, solve = 0.0;
    double rcm = 0.0; // of the numbering: the RCM numberer alone, timed again on its graph
    int result = 0;
    double total() const { return numbering + sizing + assembly + solve; }
};

// One static solve of the lattice with the system, the way a static analysis
// runs its first step; the domain is left as it was. When matrix is given,
// the assembled matrix and right-hand side are copied into it; when perm is
// given and the system is a SparseSPD one, its factor order.
StaticTiming staticSolve(Domain &domain, LinearSOE *system, std::vector<double> *x,
                         AssembledMatrix *matrix, std::vector<int> *perm) {
    StaticTiming t;
    auto *handler = new PlainHandler;
    auto *numberer = new DOF_Numberer(*new RCM(true));
    auto *model = new AnalysisModel;
    auto *algorithm = new Linear;
    auto *integrator = new LoadControl(1.0, 1, 1.0, 1.0);
    auto *analysis =
        new StaticAnalysis(domain, *handler, *numberer, *model, *algorithm, *system, *integrator);
    domain.hasDomainChanged();

    int numEqn = 0;
    t.numbering = seconds([&] {
        model->clearAll();
        handler->clearAll();
        t.result |= handler->handle() < 0;
        numEqn = numberer->numberDOF();
    });
    // The numbering again, the numberer alone: it writes the same order.
    RCM alone(true);
    t.rcm = seconds([&] { alone.number(model->getDOFGroupGraph(), -1); });
    t.sizing = seconds([&] { t.result |= system->setSize(model->getDOFGraph()) < 0; });
    t.assembly = seconds([&] {
        t.result |= integrator->newStep() < 0;
        t.result |= integrator->formTangent(0) < 0;
        t.result |= integrator->formUnbalance() < 0;
    });
    if (matrix != nullptr) {
        collectMatrix(*model, *integrator, numEqn, *matrix);
        const Vector &b = system->getB();
        matrix->rhs.assign(numEqn, 0.0);
        for (int i = 0; i < numEqn; i++)
            matrix->rhs[i] = b(i);
        matrix->compress();
    }
    if (perm != nullptr) {
        auto *sparse = dynamic_cast<SymSparseLinSOE *>(system);
        if (sparse != nullptr && t.result == 0) {
            const int *newNumber = sparse->getFactor().getNewNumber();
            perm->assign(numEqn, 0);
            for (int i = 0; i < numEqn; i++)
                (*perm)[newNumber[i]] = i;
        }
    }
    if (t.result == 0)
        t.solve = seconds([&] { t.result |= system->solve() < 0; });
    if (t.result == 0 && x != nullptr) {
        const Vector &solution = system->getX();
        x->assign(numEqn, 0.0);
        for (int i = 0; i < numEqn; i++)
            (*x)[i] = solution(i);
    }
    analysis->clearAll();
    delete analysis;
    // The step's load factor goes back, so that every system solves the same step.
    domain.revertToLastCommit();
    return t;
}

double storageBytes(const SystemKind &kind, int numEqn, int halfBand) {
    switch (kind.storage) {
    case SystemKind::Band:
        return 8.0 * double(numEqn) *
               (kind.name == "BandGeneral" ? 3.0 * halfBand + 1.0 : halfBand + 1.0);
    case SystemKind::Profile:
        return 8.0 * double(numEqn) * (halfBand + 1.0); // at most
    case SystemKind::Full:
        return 8.0 * double(numEqn) * double(numEqn);
    case SystemKind::Sparse:
        break;
    }
    return 0.0;
}

void runStatic(int n, const std::vector<std::string> &only, double maxBytes, int repeat) {
    Domain domain;
    double building = seconds([&] { buildLattice(domain, n); });
    int numEqn = equationsOf(n);

    // The reference matrix, the CHOLMOD solution and the LAPACK band.
    AssembledMatrix matrix;
    {
        LinearSOE *system = new SymSparseLinSOE(*new SymSparseLinSolver(), 1);
        staticSolve(domain, system, nullptr, &matrix, nullptr);
    }
    int halfBand = matrix.halfBand();
    // The yardsticks are cheap beside the systems: always the fastest of
    // at least three runs.
    const int yardRepeat = std::max(repeat, 3);
    CholmodRun own = runCholmod(matrix, nullptr);
    for (int k = 1; k < yardRepeat; k++) {
        CholmodRun again = runCholmod(matrix, nullptr);
        if (again.total() < own.total())
            own = again;
    }
    double band = runBandCholesky(matrix, maxBytes);
    for (int k = 1; k < yardRepeat && band > 0.0 && band < 30.0; k++)
        band = std::min(band, runBandCholesky(matrix, maxBytes));

    print("\nlattice N = %d: %d equations, %zu stored entries of the upper triangle, RCM "
          "half-band %d (model built in %.2f s)\n",
          n, numEqn, matrix.value.size(), halfBand, building);
    print("%-26s %9s %9s %9s %9s %9s %10s %9s   %s\n", "system", "number", "setSize", "assemble",
          "solve", "total", "solve/yard", "all/CHOL", "difference");
    print("%-26s (number: the handler, the RCM numberer and the equation numbers; RCM alone as a "
          "share of the total at the end of each line)\n",
          "");
    print("%-26s %9s %9.3f %9s %9.3f %9.3f %10.2f %9.2f   %.1e\n", "CHOLMOD (own ordering)", "",
          own.analyse, "", own.numeric(), own.total(), 1.0, 1.0, 0.0);
    if (band > 0.0)
        print("%-26s %9s %9s %9s %9.3f %9.3f %10.2f %9.2f\n", "LAPACK DPBTRF (RCM band)", "", "",
              "", band, band, 1.0, band / own.total());
    else
        print("%-26s  skipped: the band does not fit in -maxband\n", "LAPACK DPBTRF (RCM band)");

    for (const SystemKind &kind : allSystems()) {
        if (!only.empty() && std::find(only.begin(), only.end(), kind.name) == only.end())
            continue;
        // The full system's n^3 work is meant for small models only.
        if (kind.storage == SystemKind::Full && numEqn > 5000) {
            print("%-26s  skipped: only up to 5,000 equations\n", kind.name.c_str());
            continue;
        }
        if (storageBytes(kind, numEqn, halfBand) > maxBytes) {
            print("%-26s  skipped: its matrix needs %.1f GB (-maxband %.1f)\n", kind.name.c_str(),
                  storageBytes(kind, numEqn, halfBand) / 1e9, maxBytes / 1e9);
            continue;
        }
        std::vector<double> x;
        std::vector<int> perm;
        StaticTiming best;
        for (int k = 0; k < repeat; k++) {
            StaticTiming t = staticSolve(domain, kind.make(), k == 0 ? &x : nullptr, nullptr,
                                         kind.ordering > 0 && k == 0 ? &perm : nullptr);
            if (k == 0 || (t.result == 0 && t.total() < best.total()))
                best = t;
        }
        double yardstick = own.numeric();
        const char *yardName = "CHOLMOD own ordering";
        std::string sameOrdering;
        if (kind.ordering > 0 && !perm.empty()) {
            CholmodRun same = runCholmod(matrix, perm.data());
            for (int k = 1; k < yardRepeat; k++) {
                CholmodRun again = runCholmod(matrix, perm.data());
                if (again.numeric() < same.numeric())
                    same = again;
            }
            yardstick = same.numeric();
            yardName = "CHOLMOD same ordering";
            char line[160];
            std::snprintf(line, sizeof(line),
                          "  (CHOLMOD on this ordering: %.3f s analysis, %.3f s "
                          "factorisation and solve)",
                          same.analyse, same.numeric());
            sameOrdering = line;
        } else if (kind.storage != SystemKind::Sparse && band > 0.0) {
            yardstick = band;
            yardName = "LAPACK band Cholesky";
        }
        Vector solution(x.data(), int(x.size()));
        double diff = best.result == 0 ? difference(solution, own.x) : -1.0;
        if (best.result != 0)
            print("%-26s FAILED\n", kind.name.c_str());
        else
            print("%-26s %9.3f %9.3f %9.3f %9.3f %9.3f %10.2f %9.2f   %.1e  [%s]%s  RCM %.3f s, "
                  "%.1f%%\n",
                  kind.name.c_str(), best.numbering, best.sizing, best.assembly, best.solve,
                  best.total(), best.solve / yardstick, best.total() / own.total(), diff, yardName,
                  sameOrdering.c_str(), best.rcm, 100.0 * best.rcm / best.total());
    }
    domain.clearAll();
}

// ---------------------------------------------------------------------------
// Newmark steps

// One CHOLMOD factorisation and solve of the stiffness; its RCM half-band
// goes to halfBand when given.
CholmodRun stiffnessYardstick(Domain &domain, int *halfBand = nullptr) {
    AssembledMatrix matrix;
    staticSolve(domain, new SymSparseLinSOE(*new SymSparseLinSolver(), 1), nullptr, &matrix,
                nullptr);
    // The fastest of five: a busy machine must not flatter the ratios.
    CholmodRun best = runCholmod(matrix, nullptr);
    for (int k = 1; k < 5; k++) {
        CholmodRun again = runCholmod(matrix, nullptr);
        if (again.numeric() < best.numeric())
            best = again;
    }
    if (halfBand != nullptr)
        *halfBand = matrix.halfBand();
    return best;
}

// A Newmark integrator that keeps the time its formTangent takes: the
// forming and assembly of the effective stiffness.
class TimedNewmark : public Newmark {
public:
    TimedNewmark() : Newmark(0.5, 0.25) {}
    int formTangent(int statusFlag) override {
        int result = 0;
        tangentSeconds += seconds([&] { result = Newmark::formTangent(statusFlag); });
        return result;
    }
    double tangentSeconds = 0.0;
};

// The nodal displacements of the domain, node after node.
std::vector<double> displacements(Domain &domain) {
    std::vector<double> all;
    NodeIter &nodes = domain.getNodes();
    Node *node;
    while ((node = nodes()) != nullptr) {
        const Vector &u = node->getDisp();
        for (int i = 0; i < u.Size(); i++)
            all.push_back(u(i));
    }
    return all;
}

double largestDifference(const std::vector<double> &x, const std::vector<double> &reference) {
    if (x.size() != reference.size())
        return -1.0;
    double largest = 0.0, diff = 0.0;
    for (std::size_t i = 0; i < x.size(); i++) {
        largest = std::max(largest, std::fabs(reference[i]));
        diff = std::max(diff, std::fabs(x[i] - reference[i]));
    }
    return largest > 0.0 ? diff / largest : diff;
}

// Seconds of one addA pass over every matrix the integrator assembles
// (groups, then elements, as formTangent hands them over), the system in the
// state the analysis left it in, its factors kept; the fastest of three.
double addA_Pass(AnalysisModel &model, Integrator &integrator, LinearSOE &system) {
    std::vector<Matrix> matrices;
    std::vector<const ID *> ids;
    DOF_GrpIter &groups = model.getDOFs();
    DOF_Group *group;
    while ((group = groups()) != nullptr) {
        matrices.push_back(group->getTangent(&integrator));
        ids.push_back(&group->getID());
    }
    FE_EleIter &elements = model.getFEs();
    FE_Element *fe;
    while ((fe = elements()) != nullptr) {
        matrices.push_back(fe->getTangent(&integrator));
        ids.push_back(&fe->getID());
    }
    auto pass = [&] {
        system.zeroA();
        for (std::size_t i = 0; i < matrices.size(); i++)
            system.addA(matrices[i], *ids[i]);
    };
    // A pass and a solve first, as the steps do: a system that keeps its
    // factors learns the matrix before the timed passes assemble it again.
    pass();
    system.solve();
    double best = 0.0;
    for (int k = 0; k < 3; k++) {
        double time = seconds(pass);
        best = k == 0 ? time : std::min(best, time);
    }
    return best;
}

// Newmark steps with each system: linear (Linear algorithm, elastic bars),
// linear assembled at every step (bars whose material makes no promise of a
// constant tangent) and nonlinear (Newton-Raphson, yielding bars), those of
// kinds ("linear", "assembled", "newton"). For each the first step (which
// factorises) and the later steps are timed apart; the yardsticks are one
// forward/back substitution with the system's kept factors, timed after the
// run (the fastest of twenty), and one CHOLMOD factorisation and solve of K.
// The assemblies per later step (zeroA calls), the share of formTangent
// (forming and assembling the effective stiffness) in the later steps, and
// of the addA calls alone (one pass timed after the run, times the
// assemblies per step), show where a step goes. The final displacements are
// compared with those of the first system run.
void runNewmark(int n, int steps, const std::vector<std::string> &only, double maxBytes,
                const std::string &kinds) {
    print("\nNewmark steps of the lattice N = %d (%d equations), dt = 0.01, load growing with "
          "time\n",
          n, equationsOf(n));
    int numEqn = equationsOf(n);
    struct Kind {
        const char *word;
        Bars bars;
        const char *title;
    };
    const Kind runs[] = {
        {"linear", Bars::elastic, "Linear, elastic bars"},
        {"assembled", Bars::unpromised, "Linear, elastic bars that promise no constant tangent"},
        {"newton", Bars::yielding, "Newton-Raphson, yielding bars"}};
    for (const Kind &run : runs) {
        if (kinds.find(run.word) == std::string::npos)
            continue;
        bool yielding = run.bars == Bars::yielding;
        Domain domain;
        buildLattice(domain, n, run.bars);
        int halfBand = 0;
        CholmodRun reference = stiffnessYardstick(domain, &halfBand);
        domain.clearAll();
        print("\n%s: CHOLMOD factorisation and solve of K %.5f s\n", run.title,
              reference.numeric());
        print("%-15s %9s %11s %10s %8s %9s %8s %10s %8s %8s   %s\n", "system", "first s",
              "later s/st", "subst s", "st/subst", "st/CHOL", "assem/st", "formT shr", "addA s",
              "addA shr", "difference");
        std::vector<double> first;
        for (const SystemKind &kind : allSystems()) {
            bool named = std::find(only.begin(), only.end(), kind.name) != only.end();
            if (!only.empty() && !named)
                continue;
            // The full system's n^3 factorisation at every Newton iteration
            // is left out unless asked for; its matrix is meant for small
            // models only.
            if (kind.storage == SystemKind::Full && (numEqn > 5000 || (yielding && !named)))
                continue;
            if (storageBytes(kind, numEqn, halfBand) > maxBytes) {
                print("%-15s  skipped: its matrix needs %.1f GB (-maxband %.1f)\n",
                      kind.name.c_str(), storageBytes(kind, numEqn, halfBand) / 1e9,
                      maxBytes / 1e9);
                continue;
            }
            Domain fresh;
            buildLattice(fresh, n, run.bars);
            EquiSolnAlgo *algorithm = yielding ? static_cast<EquiSolnAlgo *>(new NewtonRaphson(
                                                     *new CTestNormDispIncr(1.0e-8, 25, 0)))
                                               : new Linear;
            auto *model = new AnalysisModel;
            auto *integrator = new TimedNewmark;
            LinearSOE *system = kind.make();
            auto *analysis = new DirectIntegrationAnalysis(
                fresh, *new PlainHandler, *new DOF_Numberer(*new RCM(true)), *model, *algorithm,
                *system, *integrator);
            int result = 0;
            double firstStep = seconds([&] { result = analysis->analyze(1, 0.01); });
            integrator->tangentSeconds = 0.0;
            long long assembliesBefore = system->getAssemblyCount();
            int later = std::max(steps - 1, 1);
            double time = 0.0;
            if (result == 0)
                time = seconds([&] { result = analysis->analyze(later, 0.01); });
            if (result != 0) {
                print("%-15s FAILED (%d)\n", kind.name.c_str(), result);
            } else {
                double perStep = time / later;
                double assembliesPerStep =
                    double(system->getAssemblyCount() - assembliesBefore) / later;
                double substitution = 0.0;
                for (int k = 0; k < 20; k++) {
                    double t = seconds([&] { system->solve(); });
                    substitution = k == 0 ? t : std::min(substitution, t);
                }
                std::vector<double> u = displacements(fresh);
                if (first.empty())
                    first = u;
                double addA = addA_Pass(*model, *integrator, *system);
                print("%-15s %9.5f %11.5f %10.6f %8.2f %9.2f %8.2f %10.2f %8.5f %8.2f   %.1e\n",
                      kind.name.c_str(), firstStep, perStep, substitution, perStep / substitution,
                      perStep / reference.numeric(), assembliesPerStep,
                      integrator->tangentSeconds / time, addA, addA * assembliesPerStep / perStep,
                      largestDifference(u, first));
            }
            analysis->clearAll();
            delete analysis;
            fresh.clearAll();
        }
    }
}

// ---------------------------------------------------------------------------
// Modes

// The eigen analysis of the eigen command with the sparse or the band
// system; the solver's count of linear solves in solves.
struct ModesAnalysis {
    EigenAnalysis *analysis = nullptr;
    EigenSystemSolver *solver = nullptr;
    std::function<int()> solves;
    const char *name = "";
    ~ModesAnalysis() {
        delete analysis;
        delete solver;
    }
};

void makeModesAnalysis(Domain &domain, bool sparse, int modes, ModesAnalysis &made) {
    auto *model = new AnalysisModel;
    EigenSOE *system = nullptr;
    if (sparse) {
        auto *symmetric = new SymArpackSolver(modes);
        made.solver = symmetric;
        made.solves = [symmetric] { return symmetric->getNumLinearSolves(); };
        system = new SymArpackSOE(*symmetric, *model, 0.0);
        made.name = "symmSparseArpack";
    } else {
        auto *banded = new BandArpackSolver(modes);
        made.solver = banded;
        made.solves = [banded] { return banded->getNumLinearSolves(); };
        system = new BandArpackSOE(*banded, *model, 0.0);
        made.name = "genBandArpack";
    }
    made.analysis = new EigenAnalysis(domain, *new TransformationConstraintHandler,
                                      *new DOF_Numberer(*new RCM(true)), *model, *new FrequencyAlgo,
                                      *system, *new EigenIntegrator);
}

void runEigen(int n, int modes) {
    Domain domain;
    buildLattice(domain, n);
    CholmodRun reference = stiffnessYardstick(domain);
    print("\n%d modes of the lattice N = %d (%d equations)\n", modes, n, equationsOf(n));
    print("%-34s %10s %10s %14s %12s   %s\n", "eigen system", "seconds", "solves", "solves/mode",
          "s/CHOLMOD", "lowest eigenvalue");
    print("%-34s %10.3f %10s %14s %12.2f\n", "CHOLMOD factorisation and solve of K",
          reference.numeric(), "1", "", 1.0);
    for (bool sparse : {true, false}) {
        ModesAnalysis made;
        makeModesAnalysis(domain, sparse, modes, made);
        int result = 0;
        double time = seconds([&] { result = made.analysis->analyze(modes); });
        int solves = made.solves();
        if (result != 0)
            print("%-34s FAILED (%d)\n", made.name, result);
        else
            print("%-34s %10.3f %10d %14.1f %12.2f   %.6e\n", made.name, time, solves,
                  double(solves) / modes, time / reference.numeric(), domain.getEigenvalues()(0));
    }
    domain.clearAll();
}

// ---------------------------------------------------------------------------
// Peak memory of the modes

struct ModesRun {
    double seconds = 0.0; // of the eigen analysis; CalculiX's: of its whole run
    double lowest = 0.0, highest = 0.0;
};

bool haveCalculix();
void writeCalculixDeck(int n, const std::string &path, int modes = 0);

bool modesOfCalculix(int n, int modes, ModesRun &run) {
    const std::string job = "latticebench-modes";
    writeCalculixDeck(n, job + ".inp", modes);
    int status = 0;
    run.seconds = seconds(
        [&] { status = std::system(("ccx -i " + job + " > " + job + ".log 2>&1").c_str()); });
    if (status != 0)
        return false;
    std::FILE *dat = std::fopen((job + ".dat").c_str(), "r");
    if (dat == nullptr)
        return false;
    char line[256];
    bool table = false;
    int found = 0;
    while (std::fgets(line, sizeof(line), dat) != nullptr) {
        if (std::strstr(line, "E I G E N V A L U E   O U T P U T") != nullptr)
            table = true;
        int mode = 0;
        double value = 0.0;
        if (table && std::sscanf(line, "%d %lf", &mode, &value) == 2 && mode == found + 1) {
            found = mode;
            if (mode == 1)
                run.lowest = value;
            run.highest = value;
        }
    }
    std::fclose(dat);
    return found == modes;
}

// The modes in this process, as the eigen command finds them.
bool modesOnce(int n, int modes, bool sparse, ModesRun &run) {
    Domain domain;
    buildLattice(domain, n);
    bool ok = false;
    {
        ModesAnalysis made;
        makeModesAnalysis(domain, sparse, modes, made);
        int result = 0;
        run.seconds = seconds([&] { result = made.analysis->analyze(modes); });
        ok = result == 0 && domain.getEigenvalues().Size() == modes;
        if (ok) {
            run.lowest = domain.getEigenvalues()(0);
            run.highest = domain.getEigenvalues()(modes - 1);
        }
    }
    domain.clearAll();
    return ok;
}

bool modesInFreshProcess(int n, int modes, bool sparse, ModesRun &run) {
    const std::string output = "latticebench-modes.txt";
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    std::string command = std::string("'") + path + "' eigen " + std::to_string(n) + " " +
                          std::to_string(modes) + " -systems " +
                          (sparse ? "symmSparseArpack" : "genBandArpack") + " -inprocess > " +
                          output + " 2> /dev/null";
    if (std::system(command.c_str()) != 0)
        return false;
    std::FILE *file = std::fopen(output.c_str(), "r");
    if (file == nullptr)
        return false;
    char line[512];
    bool found = false;
    while (std::fgets(line, sizeof(line), file) != nullptr)
        if (std::sscanf(line, "result %lf %lf %lf", &run.seconds, &run.lowest, &run.highest) == 3)
            found = true;
    std::fclose(file);
    return found;
}

// Each eigen system in a process of its own, timed from outside too (the
// whole run: building the model, numbering, the analysis), beside CalculiX.
void runEigenMemory(int n, int modes) {
    const double MB = 1.0e6;
    print("\n%d modes of the lattice N = %d (%d equations), each in a process of its own\n", modes,
          n, equationsOf(n));
    print("%-26s %10s %10s %10s %10s %10s   %s\n", "program and system", "eigen s", "run s",
          "run/ccx", "peak MB", "peak/ccx", "lowest and highest eigenvalue");
    ModesRun there;
    double therePeak = -1.0, thereSeconds = 0.0;
    if (haveCalculix()) {
        thereSeconds = seconds([&] {
            therePeak = yardstick::peakMemoryOfChild<ModesRun>(
                [&](ModesRun &run) { return modesOfCalculix(n, modes, run); }, there);
        });
        if (therePeak > 0.0)
            print("%-26s %10s %10.3f %10.2f %10.1f %10.2f   %.6e %.6e\n", "CalculiX (*FREQUENCY)",
                  "", thereSeconds, 1.0, therePeak / MB, 1.0, there.lowest, there.highest);
        else
            print("%-26s FAILED\n", "CalculiX (*FREQUENCY)");
    } else {
        print("%-26s skipped: ccx is not installed\n", "CalculiX (*FREQUENCY)");
    }
    for (bool sparse : {true, false}) {
        const char *name = sparse ? "symmSparseArpack" : "genBandArpack";
        ModesRun here;
        double peak = -1.0;
        double whole = seconds([&] {
            peak = yardstick::peakMemoryOfChild<ModesRun>(
                [&](ModesRun &run) { return modesInFreshProcess(n, modes, sparse, run); }, here);
        });
        if (peak <= 0.0) {
            print("%-26s FAILED\n", name);
        } else if (therePeak > 0.0) {
            print("%-26s %10.3f %10.3f %10.2f %10.1f %10.2f   %.6e %.6e\n", name, here.seconds,
                  whole, whole / thereSeconds, peak / MB, peak / therePeak, here.lowest,
                  here.highest);
        } else {
            print("%-26s %10.3f %10.3f %10s %10.1f %10s   %.6e %.6e\n", name, here.seconds, whole,
                  "", peak / MB, "", here.lowest, here.highest);
        }
    }
}

// ---------------------------------------------------------------------------
// Peak memory of one static solve

bool haveCalculix() {
    return std::system("command -v ccx > /dev/null 2>&1") == 0;
}

// The node whose displacement the memory runs compare: a corner of the
// loaded face.
int cornerNode(int n) {
    return n * n * n;
}

// The lattice as a CalculiX deck: axial springs (SPRINGA) of stiffness
// E A / L = 1000 / L between the same nodes, so that it has our equations,
// with the same supports and loads; the corner node's displacement printed.
// With modes, a frequency step instead of the static one, and at each node
// the mass of our bars' lumped matrices: half of each bar's mass rho A L =
// L, one element set for each value.
void writeCalculixDeck(int n, const std::string &path, int modes) {
    auto node = [n](int i, int j, int k) { return 1 + i + n * (j + n * k); };
    std::FILE *deck = std::fopen(path.c_str(), "w");
    if (deck == nullptr)
        return;
    std::fprintf(deck, "*NODE, NSET=NALL\n");
    for (int k = 0; k < n; k++)
        for (int j = 0; j < n; j++)
            for (int i = 0; i < n; i++)
                std::fprintf(deck, "%d, %d, %d, %d\n", node(i, j, k), i, j, k);
    static const int directions[13][3] = {
        {1, 0, 0}, {0, 1, 0},  {0, 0, 1}, {1, 1, 0},  {1, -1, 0}, {1, 0, 1},  {1, 0, -1},
        {0, 1, 1}, {0, 1, -1}, {1, 1, 1}, {1, 1, -1}, {1, -1, 1}, {1, -1, -1}};
    // One element set for each length: 1, sqrt 2, sqrt 3. Its reader takes
    // short numbers only: the stiffnesses go to twelve decimals.
    int tag = 1;
    for (int length = 1; length <= 3; length++) {
        std::fprintf(deck, "*ELEMENT, TYPE=SPRINGA, ELSET=E%d\n", length);
        for (int k = 0; k < n; k++)
            for (int j = 0; j < n; j++)
                for (int i = 0; i < n; i++)
                    for (const auto &d : directions) {
                        if (std::abs(d[0]) + std::abs(d[1]) + std::abs(d[2]) != length)
                            continue;
                        int a = i + d[0], b = j + d[1], c = k + d[2];
                        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n)
                            continue;
                        std::fprintf(deck, "%d, %d, %d\n", tag++, node(i, j, k), node(a, b, c));
                    }
    }
    if (modes > 0) {
        std::map<long long, std::vector<int>> nodesOfMass; // in units of 1e-12
        for (int k = 0; k < n; k++)
            for (int j = 0; j < n; j++)
                for (int i = 0; i < n; i++) {
                    double mass = 0.0;
                    for (const auto &d : directions)
                        for (int sign : {1, -1}) {
                            int a = i + sign * d[0], b = j + sign * d[1], c = k + sign * d[2];
                            if (a >= 0 && b >= 0 && c >= 0 && a < n && b < n && c < n)
                                mass += 0.5 * std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
                        }
                    nodesOfMass[std::llround(mass * 1e12)].push_back(node(i, j, k));
                }
        int set = 1;
        for (const auto &[mass, nodes] : nodesOfMass) {
            std::fprintf(deck, "*ELEMENT, TYPE=MASS, ELSET=M%d\n", set++);
            for (int m : nodes)
                std::fprintf(deck, "%d, %d\n", tag++, m);
        }
        set = 1;
        for (const auto &entry : nodesOfMass)
            std::fprintf(deck, "*MASS, ELSET=M%d\n%.12f\n", set++, entry.first * 1e-12);
    }
    for (int length = 1; length <= 3; length++)
        std::fprintf(deck, "*SPRING, ELSET=E%d\n\n%.12f\n", length, 1000.0 / std::sqrt(length));
    std::fprintf(deck, "*NSET, NSET=FIXED\n");
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++)
            std::fprintf(deck, "%d\n", node(i, j, 0));
    if (modes > 0) {
        std::fprintf(deck, "*BOUNDARY\nFIXED, 1, 3\n*STEP\n*FREQUENCY\n%d\n*END STEP\n", modes);
        std::fclose(deck);
        return;
    }
    std::fprintf(deck, "*NSET, NSET=CORNER\n%d\n", cornerNode(n));
    std::fprintf(deck, "*BOUNDARY\nFIXED, 1, 3\n*STEP\n*STATIC\n*CLOAD\n");
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++) {
            int m = node(i, j, n - 1);
            std::fprintf(deck, "%d, 1, 1.0\n%d, 2, 0.5\n%d, 3, -0.25\n", m, m, m);
        }
    std::fprintf(deck, "*NODE PRINT, NSET=CORNER\nU\n*END STEP\n");
    std::fclose(deck);
}

struct MemoryRun {
    double seconds = 0.0;
    double corner[3] = {0.0, 0.0, 0.0};
};

bool solveCalculix(int n, MemoryRun &run) {
    const std::string job = "latticebench";
    writeCalculixDeck(n, job + ".inp");
    int status = 0;
    run.seconds = seconds(
        [&] { status = std::system(("ccx -i " + job + " > " + job + ".log 2>&1").c_str()); });
    if (status != 0)
        return false;
    std::FILE *dat = std::fopen((job + ".dat").c_str(), "r");
    if (dat == nullptr)
        return false;
    char line[256];
    bool found = false;
    while (std::fgets(line, sizeof(line), dat) != nullptr) {
        int tag = 0;
        double u[3];
        if (std::sscanf(line, "%d %lf %lf %lf", &tag, &u[0], &u[1], &u[2]) == 4 &&
            tag == cornerNode(n)) {
            std::copy(u, u + 3, run.corner);
            found = true;
        }
    }
    std::fclose(dat);
    return found;
}

// One static step of the lattice with the system, as the analysis commands
// run it: built, numbered, solved.
bool solveOnce(int n, const SystemKind &kind, MemoryRun &run) {
    Domain domain;
    buildLattice(domain, n, Bars::elastic);
    auto *analysis = new StaticAnalysis(
        domain, *new PlainHandler, *new DOF_Numberer(*new RCM(true)), *new AnalysisModel,
        *new Linear, *kind.make(), *new LoadControl(1.0, 1, 1.0, 1.0));
    int result = 0;
    run.seconds = seconds([&] { result = analysis->analyze(1); });
    const Vector &u = domain.getNode(cornerNode(n))->getDisp();
    for (int k = 0; k < 3; k++)
        run.corner[k] = u(k);
    analysis->clearAll();
    delete analysis;
    domain.clearAll();
    return result == 0;
}

// One static step in a new process of this program (the -inprocess form of
// the memory part), its result read back from what it prints.
bool solveInFreshProcess(int n, const SystemKind &kind, MemoryRun &run) {
    const std::string output = "latticebench-run.txt";
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    std::string command = std::string("'") + path + "' memory " + std::to_string(n) +
                          " -systems '" + kind.name + "' -inprocess > " + output + " 2> /dev/null";
    if (std::system(command.c_str()) != 0)
        return false;
    std::FILE *file = std::fopen(output.c_str(), "r");
    if (file == nullptr)
        return false;
    char line[512];
    bool found = false;
    while (std::fgets(line, sizeof(line), file) != nullptr)
        if (std::sscanf(line, "result %lf %lf %lf %lf", &run.seconds, &run.corner[0],
                        &run.corner[1], &run.corner[2]) == 4)
            found = true;
    std::fclose(file);
    return found;
}

// Each run in a child process forked while this one is still small, so that
// each peak is that run's own.
void runMemory(int n, const std::vector<std::string> &only, double maxBytes, bool inProcess) {
    const double MB = 1.0e6;
    if (inProcess) {
        // For profilers that do not follow children: the first system only.
        for (const SystemKind &kind : allSystems())
            if (!only.empty() && kind.name == only[0]) {
                MemoryRun run;
                bool ok = solveOnce(n, kind, run);
                print("%s: %.3f s%s\n", kind.name.c_str(), run.seconds, ok ? "" : " FAILED");
                if (ok)
                    print("result %.17g %.17g %.17g %.17g\n", run.seconds, run.corner[0],
                          run.corner[1], run.corner[2]);
            }
        return;
    }
    print("\npeak memory of one static step of the lattice N = %d (%d equations), each in a "
          "process of its own\n",
          n, equationsOf(n));
    print("%-26s %10s %10s %10s   %s\n", "program and system", "seconds", "peak MB", "peak/ccx",
          "corner displacement");
    MemoryRun there;
    double therePeak = -1.0;
    if (haveCalculix()) {
        therePeak = yardstick::peakMemoryOfChild<MemoryRun>(
            [&](MemoryRun &run) { return solveCalculix(n, run); }, there);
        if (therePeak > 0.0)
            print("%-26s %10.3f %10.1f %10.2f   %.6e %.6e %.6e\n", "CalculiX (SPRINGA)",
                  there.seconds, therePeak / MB, 1.0, there.corner[0], there.corner[1],
                  there.corner[2]);
        else
            print("%-26s FAILED\n", "CalculiX (SPRINGA)");
    } else {
        print("%-26s skipped: ccx is not installed\n", "CalculiX (SPRINGA)");
    }
    const std::vector<std::string> standard = {"SparseSPD 1", "SparseSPD 2", "BandSPD"};
    const std::vector<std::string> &names = only.empty() ? standard : only;
    int halfBand = 3 * n * n + 3 * n; // the RCM band of the lattice, about
    for (const SystemKind &kind : allSystems()) {
        if (std::find(names.begin(), names.end(), kind.name) == names.end())
            continue;
        if ((kind.storage == SystemKind::Full && equationsOf(n) > 5000) ||
            storageBytes(kind, equationsOf(n), halfBand) > maxBytes) {
            print("%-26s skipped: too large for -maxband\n", kind.name.c_str());
            continue;
        }
        // A fresh process of this program, as CalculiX's is one: a forked
        // copy would count this process's pages too.
        MemoryRun here;
        double peak = yardstick::peakMemoryOfChild<MemoryRun>(
            [&](MemoryRun &run) { return solveInFreshProcess(n, kind, run); }, here);
        if (peak <= 0.0) {
            print("%-26s FAILED\n", kind.name.c_str());
            continue;
        }
        if (therePeak > 0.0)
            print("%-26s %10.3f %10.1f %10.2f   %.6e %.6e %.6e\n", kind.name.c_str(), here.seconds,
                  peak / MB, peak / therePeak, here.corner[0], here.corner[1], here.corner[2]);
        else
            print("%-26s %10.3f %10.1f %10s   %.6e %.6e %.6e\n", kind.name.c_str(), here.seconds,
                  peak / MB, "", here.corner[0], here.corner[1], here.corner[2]);
    }
}

// ---------------------------------------------------------------------------
// Whole processes

// The stiffness and load of the lattice as the analysis assembles them (RCM
// numbering), written for the CHOLMOD process as Matrix Market files, the
// format CHOLMOD's own reader takes: the lower triangle and a dense column.
bool writeMatrixFiles(int n, const std::string &matrixPath, const std::string &rhsPath) {
    Domain domain;
    buildLattice(domain, n);
    AssembledMatrix matrix;
    StaticTiming t = staticSolve(domain, new SymSparseLinSOE(*new SymSparseLinSolver(), 1), nullptr,
                                 &matrix, nullptr);
    domain.clearAll();
    if (t.result != 0)
        return false;
    std::FILE *file = std::fopen(matrixPath.c_str(), "w");
    if (file == nullptr)
        return false;
    std::fprintf(file, "%%%%MatrixMarket matrix coordinate real symmetric\n%d %d %zu\n", matrix.n,
                 matrix.n, matrix.value.size());
    for (int c = 0; c < matrix.n; c++)
        for (int p = matrix.column[c]; p < matrix.column[c + 1]; p++)
            std::fprintf(file, "%d %d %.17g\n", c + 1, matrix.row[p] + 1, matrix.value[p]);
    bool written = std::fclose(file) == 0;
    file = std::fopen(rhsPath.c_str(), "w");
    if (file == nullptr)
        return false;
    std::fprintf(file, "%%%%MatrixMarket matrix array real general\n%d 1\n", matrix.n);
    for (double b : matrix.rhs)
        std::fprintf(file, "%.17g\n", b);
    return std::fclose(file) == 0 && written;
}

// The CHOLMOD process: reads the files, analyses (its own ordering),
// factorises and solves; prints the seconds of each and the largest
// displacement.
int cholmodProcess(const char *matrixPath, const char *rhsPath) {
    cholmod_common common;
    cholmod_start(&common);
    common.supernodal = CHOLMOD_SUPERNODAL;
    cholmod_sparse *a = nullptr;
    cholmod_dense *b = nullptr;
    double reading = seconds([&] {
        if (std::FILE *file = std::fopen(matrixPath, "r")) {
            a = cholmod_read_sparse(file, &common);
            std::fclose(file);
        }
        if (std::FILE *file = std::fopen(rhsPath, "r")) {
            b = cholmod_read_dense(file, &common);
            std::fclose(file);
        }
    });
    if (a == nullptr || b == nullptr)
        return 1;
    cholmod_factor *L = nullptr;
    double analysing = seconds([&] { L = cholmod_analyze(a, &common); });
    double factorising = seconds([&] { cholmod_factorize(a, L, &common); });
    cholmod_dense *x = nullptr;
    double solving = seconds([&] { x = cholmod_solve(CHOLMOD_A, L, b, &common); });
    if (x == nullptr || common.status != CHOLMOD_OK)
        return 1;
    double largest = 0.0;
    for (std::size_t i = 0; i < x->nrow; i++)
        largest = std::max(largest, std::fabs(static_cast<double *>(x->x)[i]));
    std::printf("cholmod %.6f %.6f %.6f %.6f %.17g\n", reading, analysing, factorising, solving,
                largest);
    cholmod_free_dense(&x, &common);
    cholmod_free_dense(&b, &common);
    cholmod_free_factor(&L, &common);
    cholmod_free_sparse(&a, &common);
    cholmod_finish(&common);
    return 0;
}

struct ProcessRun {
    double seconds = -1.0; // wall
    double peak = -1.0;    // bytes
    std::string output;    // what it printed
};

// Runs the command with one thread for every pool (BLAS, OpenMP, the
// program's own), its output kept; the wall seconds and the peak resident
// memory of the process. This process must be small when it forks: the
// child's peak counts the pages it shares with its parent before exec.
ProcessRun runProcess(const std::vector<std::string> &words) {
    ProcessRun run;
    const std::string outputPath = "latticebench-process.txt";
    std::vector<char *> argv;
    for (const std::string &word : words)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0)
        return run;
    if (pid == 0) {
        std::FILE *out = std::freopen(outputPath.c_str(), "w", stdout);
        if (out == nullptr || dup2(fileno(out), 2) < 0)
            _exit(126);
        setenv("TARVELIN_THREADS", "1", 1);
        setenv("OPENBLAS_NUM_THREADS", "1", 1);
        setenv("OMP_NUM_THREADS", "1", 1);
        setenv("OMP_THREAD_LIMIT", "1", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage = {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    run.seconds = wall;
    run.peak = 1024.0 * double(usage.ru_maxrss);
    if (std::FILE *file = std::fopen(outputPath.c_str(), "r")) {
        char line[1024];
        while (std::fgets(line, sizeof(line), file) != nullptr)
            run.output += line;
        std::fclose(file);
    }
    return run;
}

std::string selfPath() {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return "";
    path[length] = '\0';
    return path;
}

// The line of the output that begins with the word, without it, its runs
// of blanks made one.
std::string lineOf(const std::string &output, const std::string &word) {
    std::size_t at = output.find(word);
    if (at == std::string::npos)
        return "";
    std::size_t end = output.find('\n', at);
    std::string line =
        output.substr(at + word.size(), end == std::string::npos ? end : end - at - word.size());
    std::string single;
    for (char c : line)
        if (c != ' ' || (!single.empty() && single.back() != ' '))
            single += c;
    return single;
}

double median(std::vector<double> values) {
    if (values.empty())
        return -1.0;
    std::sort(values.begin(), values.end());
    std::size_t m = values.size() / 2;
    return values.size() % 2 ? values[m] : 0.5 * (values[m - 1] + values[m]);
}

std::string loadAverage() {
    std::string text;
    if (std::FILE *file = std::fopen("/proc/loadavg", "r")) {
        char line[128];
        if (std::fgets(line, sizeof(line), file) != nullptr)
            text = line;
        std::fclose(file);
    }
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// tarvelin on bench/models/lattice.tcl with each numberer and system, each
// program given (this build's and any other, an older build for instance),
// beside the CHOLMOD process on the same stiffness and, on request, CalculiX
// on the same lattice as springs; every process with one thread, in turn,
// round after round. The medians of the seconds and peaks, and the medians
// of the ratios of each round: to the CHOLMOD process (reading, analysis,
// factorisation and solve), to its analysis, factorisation and solve alone,
// and to the same program and system with the Plain numberer.
void runProcesses(int n, int rounds, const std::vector<std::string> &programs,
                  const std::vector<std::string> &numberers,
                  const std::vector<std::string> &systems, bool calculix) {
    const double MB = 1.0e6;
    const std::string self = selfPath();
    const std::string matrixPath = "latticebench-K.mtx", rhsPath = "latticebench-b.mtx";
    ProcessRun writer = runProcess({self, "write-matrix", std::to_string(n), matrixPath, rhsPath});
    if (writer.seconds < 0.0) {
        print("lattice N = %d: the matrix could not be written\n", n);
        return;
    }
    if (calculix && haveCalculix())
        writeCalculixDeck(n, "latticebench.inp");
    else
        calculix = false;

    struct Entry {
        std::string name;
        std::vector<std::string> words;
        std::vector<double> seconds, peaks;
        std::string result;
        int plain = -1; // the entry of the same program and system with Plain
    };
    std::vector<Entry> entries;
    entries.push_back({"CHOLMOD", {self, "cholmod-process", matrixPath, rhsPath}, {}, {}, "", -1});
    for (std::size_t p = 0; p < programs.size(); p++)
        for (const std::string &system : systems)
            for (const std::string &numberer : numberers) {
                Entry entry;
                entry.name = (programs.size() > 1 ? "[" + std::to_string(p + 1) + "] " : "") +
                             system + ", " + numberer;
                entry.words = {programs[p], TARVELIN_LATTICE_SCRIPT, std::to_string(n), numberer};
                std::size_t from = 0;
                for (std::size_t at; (at = system.find(' ', from)) != std::string::npos;
                     from = at + 1)
                    entry.words.push_back(system.substr(from, at - from));
                entry.words.push_back(system.substr(from));
                entries.push_back(entry);
            }
    for (Entry &entry : entries)
        for (std::size_t k = 0; k < entries.size(); k++)
            if (entry.name != "CHOLMOD" && &entries[k] != &entry &&
                entries[k].words.size() == entry.words.size() &&
                entries[k].words[0] == entry.words[0] && entries[k].words[3] == "Plain" &&
                std::equal(entry.words.begin() + 4, entry.words.end(),
                           entries[k].words.begin() + 4))
                entry.plain = int(k);
    if (calculix)
        entries.push_back(
            {"CalculiX", {"/bin/sh", "-c", "exec ccx -i latticebench"}, {}, {}, "", -1});

    std::vector<double> cholmodSolver; // analysis, factorisation and solve of each round
    std::vector<std::vector<double>> toCholmod(entries.size()), toSolver(entries.size()),
        toPlain(entries.size()), toCalculix(entries.size());
    const std::size_t calculixEntry = calculix ? entries.size() - 1 : entries.size();
    std::string loadBefore = loadAverage();
    for (int round = 0; round < rounds; round++) {
        std::vector<double> wall(entries.size(), -1.0), peak(entries.size(), -1.0);
        for (std::size_t k = 0; k < entries.size(); k++) {
            ProcessRun run = runProcess(entries[k].words);
            wall[k] = run.seconds;
            peak[k] = run.peak;
            if (run.seconds < 0.0)
                continue;
            entries[k].seconds.push_back(run.seconds);
            entries[k].peaks.push_back(run.peak);
            if (entries[k].name == "CHOLMOD") {
                double read = 0, analyse = 0, factorise = 0, solve = 0;
                if (std::sscanf(lineOf(run.output, "cholmod ").c_str(), "%lf %lf %lf %lf", &read,
                                &analyse, &factorise, &solve) == 4)
                    cholmodSolver.push_back(analyse + factorise + solve);
                char text[64];
                double largest = 0.0;
                std::sscanf(lineOf(run.output, "cholmod ").c_str(), "%*f %*f %*f %*f %lf",
                            &largest);
                std::snprintf(text, sizeof(text), "largest displacement %.15g", largest);
                entries[k].result = text;
            } else if (entries[k].name != "CalculiX") {
                entries[k].result = lineOf(run.output, "corner: ");
            }
        }
        for (std::size_t k = 1; k < entries.size(); k++) {
            if (wall[k] < 0.0 || wall[0] < 0.0)
                continue;
            toCholmod[k].push_back(wall[k] / wall[0]);
            if (!cholmodSolver.empty() && int(cholmodSolver.size()) == round + 1)
                toSolver[k].push_back(wall[k] / cholmodSolver.back());
            if (entries[k].plain >= 0 && wall[entries[k].plain] > 0.0)
                toPlain[k].push_back(wall[k] / wall[entries[k].plain]);
        }
        for (std::size_t k = 0; k < calculixEntry && calculixEntry < entries.size(); k++)
            if (wall[k] > 0.0 && wall[calculixEntry] > 0.0)
                toCalculix[k].push_back(peak[k] / peak[calculixEntry]);
    }

    print("\nwhole processes on the lattice N = %d (%d equations), one thread each, medians of "
          "%d rounds\n",
          n, equationsOf(n), rounds);
    print("load average before: %s; after: %s\n", loadBefore.c_str(), loadAverage().c_str());
    for (std::size_t p = 0; p < programs.size() && programs.size() > 1; p++)
        print("[%zu] %s\n", p + 1, programs[p].c_str());
    print("%-30s %9s %9s %9s %9s %9s %9s   %s\n", "process", "seconds", "peak MB", "/CHOLMOD",
          "/solver", "/Plain", "peak/ccx", "result");
    print("%-30s (CHOLMOD: reads the matrix, analyses, factorises, solves; /solver: to its "
          "analysis, factorisation and solve alone, %.3f s; peak/ccx: to CalculiX's peak, "
          "with -calculix)\n",
          "", median(cholmodSolver));
    for (std::size_t k = 0; k < entries.size(); k++) {
        const Entry &e = entries[k];
        if (e.seconds.empty()) {
            print("%-30s FAILED\n", e.name.c_str());
            continue;
        }
        auto ratio = [](const std::vector<double> &r) {
            char text[32];
            if (r.empty())
                std::snprintf(text, sizeof(text), "%9s", "");
            else
                std::snprintf(text, sizeof(text), "%9.2f", median(r));
            return std::string(text);
        };
        print("%-30s %9.3f %9.1f %s %s %s %s   %s\n", e.name.c_str(), median(e.seconds),
              median(e.peaks) / MB, k == 0 ? "     1.00" : ratio(toCholmod[k]).c_str(),
              ratio(toSolver[k]).c_str(), ratio(toPlain[k]).c_str(), ratio(toCalculix[k]).c_str(),
              e.result.c_str());
    }
}

void usage() {
    std::printf(
        "LatticeBench: static solves, Newmark steps and modes of the 3-D truss lattice\n"
        "(N x N x N nodes, 26 neighbours each, fixed at z = 0, loaded at z = N-1),\n"
        "each figure with its ratio to a yardstick timed in the same run.\n\n"
        "  LatticeBench --help                  this text\n"
        "  LatticeBench static [N ...]          one static solve with every system\n"
        "                                       (default N = 11 17 25 33)\n"
        "  LatticeBench memory [N ...]          peak memory of one static step, each run\n"
        "                                       in a process of its own, beside CalculiX\n"
        "                                       (ccx) on the same springs when installed\n"
        "                                       (default N = 33; SparseSPD 1 and 2, BandSPD)\n"
        "  LatticeBench newmark [N [steps]] [kinds]\n"
        "                                       Newmark steps of the kinds, a list of\n"
        "                                       linear, assembled (linear, assembled\n"
        "                                       at every step) and newton (default\n"
        "                                       linear,newton)\n"
        "                                       (default N = 11, 200 steps)\n"
        "  LatticeBench eigen [N [modes]]       symmSparseArpack and genBandArpack, then\n"
        "                                       each in a process of its own beside\n"
        "                                       CalculiX's *FREQUENCY on the same lattice\n"
        "                                       (default N = 17, 10 modes)\n"
        "  LatticeBench process [N ...]         whole processes, one thread each: tarvelin on\n"
        "                                       bench/models/lattice.tcl with each numberer\n"
        "                                       beside CHOLMOD reading the same stiffness (a\n"
        "                                       Matrix Market file) and solving it, round\n"
        "                                       after round (default N = 25 33)\n"
        "  -rounds k          rounds of the process part (3)\n"
        "  -program path      a tarvelin to run in the process part (repeatable; default\n"
        "                     this build's), for instance an older build beside this one\n"
        "  -numberers a,b     the numberers of the process part (RCM,Plain)\n"
        "  -calculix          the process part runs CalculiX too (ccx, on the same springs)\n"
        "  -systems a,b,...   only these systems in the static and newmark parts, and the\n"
        "                     systems of the process part (SparseSPD 2) (the full\n"
        "                     system runs Newton steps only when named)\n"
        "                     (SparseSPD 1, SparseSPD 2, SparseSPD 3, UmfPack,\n"
        "                      SparseGeneral, ProfileSPD, BandSPD, BandGeneral, FullGeneral)\n"
        "  -maxband GB        skip band, profile and full systems larger than this (4)\n"
        "  -repeat k          the fastest of k runs of each static figure (1)\n"
        "  -inprocess         the memory part runs the first of -systems only, in this\n"
        "                     process (for profilers that do not follow children); so\n"
        "                     does the eigen part, with genBandArpack or symmSparseArpack\n\n"
        "Without a part, all three at their default sizes. OPENBLAS_NUM_THREADS sets the\n"
        "BLAS threads of the program and of the yardsticks alike; CHOLMOD runs some loops of\n"
        "its own on 4 OpenMP threads, which OMP_THREAD_LIMIT caps (set both to 1 to compare\n"
        "one core with one core).\n");
}

std::vector<std::string> splitList(const char *text);

// A list of the newmark part's kinds.
bool isNewmarkKinds(const char *text) {
    std::vector<std::string> words = splitList(text);
    for (const std::string &word : words)
        if (word != "linear" && word != "assembled" && word != "newton")
            return false;
    return !words.empty();
}

std::vector<std::string> splitList(const char *text) {
    std::vector<std::string> names;
    std::string current;
    for (const char *c = text;; c++) {
        if (*c == ',' || *c == '\0') {
            if (!current.empty())
                names.push_back(current);
            current.clear();
            if (*c == '\0')
                break;
        } else {
            current += *c;
        }
    }
    return names;
}

} // namespace

int main(int argc, char **argv) {
    // The pieces of the process part, each a process of its own.
    if (argc == 5 && std::strcmp(argv[1], "write-matrix") == 0) {
        MessageStream quiet;
        consoleStream = &quiet;
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            return 1;
        return writeMatrixFiles(std::atoi(argv[2]), argv[3], argv[4]) ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "cholmod-process") == 0)
        return cholmodProcess(argv[2], argv[3]);

    std::vector<int> staticSizes, memorySizes, processSizes;
    int rounds = 3;
    std::vector<std::string> programs, numberers = {"RCM", "Plain"};
    bool calculix = false;
    int newmarkSize = 0, newmarkSteps = 200, eigenSize = 0, eigenModes = 10;
    std::string newmarkKinds = "linear,newton";
    bool anyPart = false;
    std::vector<std::string> only;
    double maxBytes = 4e9;
    int repeat = 1;
    bool inProcess = false;
    auto number = [&](int i) { return i < argc && std::atoi(argv[i]) > 0; };
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage();
            return 0;
        } else if (std::strcmp(argv[i], "static") == 0) {
            anyPart = true;
            while (number(i + 1))
                staticSizes.push_back(std::atoi(argv[++i]));
            if (staticSizes.empty())
                staticSizes = {11, 17, 25, 33};
        } else if (std::strcmp(argv[i], "memory") == 0) {
            anyPart = true;
            while (number(i + 1))
                memorySizes.push_back(std::atoi(argv[++i]));
            if (memorySizes.empty())
                memorySizes = {33};
        } else if (std::strcmp(argv[i], "process") == 0) {
            anyPart = true;
            while (number(i + 1))
                processSizes.push_back(std::atoi(argv[++i]));
            if (processSizes.empty())
                processSizes = {25, 33};
        } else if (std::strcmp(argv[i], "-rounds") == 0 && number(i + 1)) {
            rounds = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "-program") == 0 && i + 1 < argc) {
            programs.push_back(argv[++i]);
        } else if (std::strcmp(argv[i], "-numberers") == 0 && i + 1 < argc) {
            numberers = splitList(argv[++i]);
        } else if (std::strcmp(argv[i], "-calculix") == 0) {
            calculix = true;
        } else if (std::strcmp(argv[i], "newmark") == 0) {
            anyPart = true;
            newmarkSize = number(i + 1) ? std::atoi(argv[++i]) : 11;
            if (number(i + 1))
                newmarkSteps = std::atoi(argv[++i]);
            if (i + 1 < argc && isNewmarkKinds(argv[i + 1]))
                newmarkKinds = argv[++i];
        } else if (std::strcmp(argv[i], "eigen") == 0) {
            anyPart = true;
            eigenSize = number(i + 1) ? std::atoi(argv[++i]) : 17;
            if (number(i + 1))
                eigenModes = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "-systems") == 0 && i + 1 < argc) {
            only = splitList(argv[++i]);
        } else if (std::strcmp(argv[i], "-maxband") == 0 && i + 1 < argc) {
            maxBytes = std::atof(argv[++i]) * 1e9;
        } else if (std::strcmp(argv[i], "-inprocess") == 0) {
            inProcess = true;
        } else if (std::strcmp(argv[i], "-repeat") == 0 && number(i + 1)) {
            repeat = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "LatticeBench: unknown argument %s (try --help)\n", argv[i]);
            return 1;
        }
    }
    if (!anyPart) {
        staticSizes = {11, 17, 25, 33};
        newmarkSize = 11;
        eigenSize = 17;
    }

    // The systems' own progress lines would break up the tables: the tables
    // go to the original standard output, those lines nowhere.
    table = fdopen(dup(1), "w");
    if (table == nullptr || std::freopen("/dev/null", "w", stdout) == nullptr)
        return 1;
    MessageStream quiet;
    consoleStream = &quiet;

    const char *threads = std::getenv("OPENBLAS_NUM_THREADS");
    const char *openmp = std::getenv("OMP_THREAD_LIMIT");
    print("BLAS threads: %s; OpenMP threads of CHOLMOD's own loops: %s\n",
          threads != nullptr ? threads : "the program's choice",
          openmp != nullptr ? openmp : "the library's (4)");
    if (eigenSize > 0 && inProcess) {
        // One eigen system in this process, for runEigenMemory.
        bool sparse = !only.empty() && only[0] == "symmSparseArpack";
        ModesRun run;
        if (!modesOnce(eigenSize, eigenModes, sparse, run))
            return 1;
        print("result %.17g %.17g %.17g\n", run.seconds, run.lowest, run.highest);
        return 0;
    }
    // First, while this process is small: its children start as copies.
    if (!processSizes.empty()) {
        if (programs.empty())
            programs.push_back(TARVELIN_PROGRAM);
        std::vector<std::string> systems =
            only.empty() ? std::vector<std::string>{"SparseSPD 2"} : only;
        for (int n : processSizes)
            runProcesses(n, rounds, programs, numberers, systems, calculix);
    }
    for (int n : memorySizes)
        runMemory(n, only, maxBytes, inProcess);
    if (eigenSize > 0)
        runEigenMemory(eigenSize, eigenModes);
    for (int n : staticSizes)
        runStatic(n, only, maxBytes, repeat);
    if (newmarkSize > 0)
        runNewmark(newmarkSize, newmarkSteps, only, maxBytes, newmarkKinds);
    if (eigenSize > 0)
        runEigen(eigenSize, eigenModes);
    return 0;
}
