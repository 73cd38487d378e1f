// The sparse systems against SuiteSparse's CHOLMOD on the same matrices: the
// 2-D Laplacian on N x N grids (N = 100, 300, 600) and the 3-D one on
// n x n x n grids (n = 20, 40), with the equations numbered as a banded
// numberer leaves them (grid order). For each system the table gives the
// seconds of setSize (pattern, ordering and symbolic phase), of the assembly
// (zeroA, one addA per grid edge, setB) and of the solve (factorisation and
// substitution), the total, its ratio to CHOLMOD's analyse + factorise +
// solve, and the largest error against the manufactured solution. Each
// figure is the fastest of up to three runs.
//
//   SparseSolverBench          every size
//   SparseSolverBench quick    the smaller sizes only
//   SparseSolverBench --help   this text, nothing run

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <cholmod.h>
#include <unistd.h>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "equations/ProfileSPDLinDirectSolver.h"
#include "equations/ProfileSPDLinSOE.h"
#include "equations/SparseGenColLinSOE.h"
#include "equations/SuperLU.h"
#include "equations/SymSparseLinSOE.h"
#include "equations/SymSparseLinSolver.h"
#include "equations/UmfpackGenLinSOE.h"
#include "equations/UmfpackGenLinSolver.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"

namespace {

FILE *table = stdout;
double cholmodError = -1.0; // of the last CHOLMOD run

double seconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

// The grid Laplacian as unit springs along the grid edges; the edges to the
// fixed frame have the equation -1 at their outer end.
struct Problem {
    Problem(const std::string &name, int nx, int ny, int nz) : name(name) {
        numEqn = nx * ny * nz;
        auto eqn = [&](int i, int j, int k) {
            if (i < 0 || j < 0 || k < 0 || i >= nx || j >= ny || k >= nz)
                return -1;
            return i + nx * (j + ny * k);
        };
        exact.resize(numEqn);
        for (int k = 0; k < nz; k++)
            for (int j = 0; j < ny; j++)
                for (int i = 0; i < nx; i++) {
                    int e = eqn(i, j, k);
                    exact[e] = std::sin(0.07 * i + 0.2) * std::cos(0.05 * j) + 0.001 * k;
                    const int step[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
                    for (int d = 0; d < (nz > 1 ? 3 : 2); d++) {
                        const int *s = step[d];
                        int lower = eqn(i - s[0], j - s[1], k - s[2]);
                        if (lower < 0)
                            edges.push_back({lower, e});
                        edges.push_back({e, eqn(i + s[0], j + s[1], k + s[2])});
                    }
                }
        rhs.assign(numEqn, 0.0);
        for (auto [p, q] : edges) {
            double xp = p >= 0 ? exact[p] : 0.0;
            double xq = q >= 0 ? exact[q] : 0.0;
            if (p >= 0)
                rhs[p] += xp - xq;
            if (q >= 0)
                rhs[q] += xq - xp;
        }
    }

    void buildGraph(Graph &graph) const {
        for (int i = 0; i < numEqn; i++)
            graph.addVertex(new Vertex(i, i), false);
        for (auto [p, q] : edges)
            if (p >= 0 && q >= 0)
                graph.addEdge(p, q);
    }

    std::string name;
    int numEqn;
    std::vector<std::pair<int, int>> edges;
    std::vector<double> exact, rhs;
};

template <class Values> double maxError(const Problem &problem, const Values &x) {
    double error = 0.0;
    for (int i = 0; i < problem.numEqn; i++)
        error = std::max(error, std::fabs(x[i] - problem.exact[i]));
    return error;
}

void printRow(const Problem &problem, const char *system, double setup, double assemble,
              double solve, double reference, double error) {
    double total = setup + assemble + solve;
    std::fprintf(table, "%-14s %7d  %-28s %8.3f %8.3f %8.3f %8.3f %8.2f   %.1e\n",
                 problem.name.c_str(), problem.numEqn, system, setup, assemble, solve, total,
                 total / reference, error);
    std::fflush(table);
}

// CHOLMOD on the upper triangle of the same matrix; returns its seconds.
double runCholmod(const Problem &problem) {
    cholmod_common common;
    cholmod_start(&common);
    std::size_t entries = problem.edges.size() * 3; // two diagonal terms and one coupling
    cholmod_triplet *triplet =
        cholmod_allocate_triplet(problem.numEqn, problem.numEqn, entries, 1, CHOLMOD_REAL, &common);
    int *ti = static_cast<int *>(triplet->i);
    int *tj = static_cast<int *>(triplet->j);
    double *tx = static_cast<double *>(triplet->x);
    std::size_t t = 0;
    for (auto [p, q] : problem.edges) {
        for (int e : {p, q}) {
            if (e >= 0) {
                ti[t] = tj[t] = e;
                tx[t++] = 1.0;
            }
        }
        if (p >= 0 && q >= 0) {
            ti[t] = std::min(p, q);
            tj[t] = std::max(p, q);
            tx[t++] = -1.0;
        }
    }
    triplet->nnz = t;
    cholmod_sparse *A = cholmod_triplet_to_sparse(triplet, t, &common);
    cholmod_dense *b = cholmod_zeros(problem.numEqn, 1, CHOLMOD_REAL, &common);
    std::memcpy(b->x, problem.rhs.data(), sizeof(double) * problem.numEqn);

    double start = seconds();
    cholmod_factor *L = cholmod_analyze(A, &common);
    cholmod_factorize(A, L, &common);
    cholmod_dense *x = cholmod_solve(CHOLMOD_A, L, b, &common);
    double elapsed = seconds() - start;

    cholmodError = maxError(problem, static_cast<double *>(x->x));
    cholmod_free_dense(&x, &common);
    cholmod_free_dense(&b, &common);
    cholmod_free_factor(&L, &common);
    cholmod_free_sparse(&A, &common);
    cholmod_free_triplet(&triplet, &common);
    cholmod_finish(&common);
    return elapsed;
}

struct Timing {
    double setup = 0.0, assemble = 0.0, solve = 0.0, error = -1.0;
    double total() const { return setup + assemble + solve; }
};

// One run on a fresh system.
Timing timeSystem(const Problem &problem, Graph &graph, LinearSOE *system) {
    Timing timing;
    double start = seconds();
    int ok = system->setSize(graph);
    timing.setup = seconds() - start;

    start = seconds();
    system->zeroA();
    Matrix k(2, 2);
    k(0, 0) = k(1, 1) = 1.0;
    k(0, 1) = k(1, 0) = -1.0;
    ID id(2);
    for (auto [p, q] : problem.edges) {
        id(0) = p;
        id(1) = q;
        system->addA(k, id);
    }
    Vector b(const_cast<double *>(problem.rhs.data()), problem.numEqn);
    system->setB(b);
    timing.assemble = seconds() - start;

    start = seconds();
    if (ok == 0)
        ok = system->solve();
    timing.solve = seconds() - start;
    if (ok == 0)
        timing.error = maxError(problem, system->getX());
    delete system;
    return timing;
}

// The fastest of up to three runs (fewer when they are slow): the machine
// may be busy with other work.
void runSystem(const Problem &problem, Graph &graph, const char *name,
               const std::function<LinearSOE *()> &make, double reference) {
    Timing best = timeSystem(problem, graph, make());
    double spent = best.total();
    for (int run = 1; run < 3 && spent < 5.0; run++) {
        Timing next = timeSystem(problem, graph, make());
        spent += next.total();
        if (next.total() < best.total())
            best = next;
    }
    printRow(problem, name, best.setup, best.assemble, best.solve, reference, best.error);
}

} // namespace

int main(int argc, char **argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("SparseSolverBench [quick]: the sparse systems, ProfileSPD and CHOLMOD on\n"
                    "2-D and 3-D grid Laplacians; every total with its ratio to CHOLMOD's\n"
                    "analysis, factorisation and solve in the same run. quick: the smaller\n"
                    "grids only.\n");
        return 0;
    }
    bool quick = argc > 1 && std::strcmp(argv[1], "quick") == 0;

    // The systems' own progress lines (standard output and the console
    // stream) would break up the table: it goes to the original standard
    // output, they go nowhere.
    table = fdopen(dup(1), "w");
    if (table == nullptr || std::freopen("/dev/null", "w", stdout) == nullptr)
        return 1;
    MessageStream quiet;
    consoleStream = &quiet;

    std::vector<Problem> problems;
    for (int n : {100, 300, 600})
        if (!quick || n < 600)
            problems.emplace_back("2-D " + std::to_string(n) + "^2", n, n, 1);
    for (int n : {20, 40})
        if (!quick || n < 40)
            problems.emplace_back("3-D " + std::to_string(n) + "^3", n, n, n);

    std::fprintf(table, "%-14s %7s  %-28s %8s %8s %8s %8s %8s   %s\n", "problem", "n", "system",
                 "setSize", "assemble", "solve", "total", "/CHOLMOD", "max error");
    using Make = std::function<LinearSOE *()>;
    const std::vector<std::pair<const char *, Make>> systems = {
        {"SparseSPD 1 (min. degree)",
         [] { return new SymSparseLinSOE(*new SymSparseLinSolver(), 1); }},
        {"SparseSPD 2 (nested dissect.)",
         [] { return new SymSparseLinSOE(*new SymSparseLinSolver(), 2); }},
        {"SparseSPD 3 (RCM)", [] { return new SymSparseLinSOE(*new SymSparseLinSolver(), 3); }},
        {"UmfPack", [] { return new UmfpackGenLinSOE(*new UmfpackGenLinSolver()); }},
        {"SparseGeneral (natural)",
         [] { return new SparseGenColLinSOE(*new SuperLU(0, 0.0, 6, 6)); }},
        {"SparseGeneral (permc_spec 3)",
         [] { return new SparseGenColLinSOE(*new SuperLU(3, 0.0, 6, 6)); }},
        {"ProfileSPD", [] { return new ProfileSPDLinSOE(*new ProfileSPDLinDirectSolver()); }},
    };

    for (const Problem &problem : problems) {
        Graph graph(problem.numEqn);
        problem.buildGraph(graph);
        // The first call pays for loading and warming the library; then the
        // fastest of three.
        runCholmod(problem);
        double reference = std::min(runCholmod(problem), runCholmod(problem));
        reference = std::min(reference, runCholmod(problem));
        printRow(problem, "CHOLMOD (direct)", 0.0, 0.0, reference, reference, cholmodError);
        for (const auto &[name, make] : systems)
            runSystem(problem, graph, name, make, reference);
        std::fprintf(table, "\n");
    }
    return 0;
}
