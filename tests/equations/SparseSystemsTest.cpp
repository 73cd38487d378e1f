// The sparse systems: the general ones on SuperLU and UMFPACK, and the
// symmetric one on the package of its own with each ordering.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/RecordingStream.h"
#include "equations/SparseGenColLinSOE.h"
#include "equations/SuperLU.h"
#include "equations/SymSparseLinSOE.h"
#include "equations/SymSparseLinSolver.h"
#include "equations/SystemBuilders.h"
#include "equations/UmfpackGenLinSOE.h"
#include "equations/UmfpackGenLinSolver.h"

namespace {

// UMFPACK through its 64-bit interface alone, which the solver otherwise
// takes only for factors too large for the 32-bit one.
UmfpackGenLinSOE *makeWideUmfpack() {
    auto *solver = new UmfpackGenLinSolver();
    solver->setInterface(UmfpackGenLinSolver::Interface::wideOnly);
    return new UmfpackGenLinSOE(*solver);
}

struct SparseKind {
    const char *name;
    std::function<LinearSOE *()> make;
    const char *missingVertexMessage;
};

const char *const generalMissing =
    "WARNING:SparseGenColLinSOE::setSize : vertex 2 not in graph! - size set to 0\n";
const char *const umfpackMissing =
    "UmfpackGenLinSOE::setSize - n 4 nnz 0 lVal 0\n"
    "WARNING:UmfpackGenLinSOE::setSize : vertex 2 not in graph! - size set to 0\n";
const char *const symmetricMissing =
    "WARNING:SymSparseLinSOE::setSize : vertex 2 not in graph! - size set to 0\n";

const SparseKind sparseKinds[] = {
    {"SparseGeneral", [] { return new SparseGenColLinSOE(*new SuperLU(0, 0.0, 6, 6)); },
     generalMissing},
    {"SparseGeneralPivoting", [] { return new SparseGenColLinSOE(*new SuperLU(0, 1.0, 6, 6)); },
     generalMissing},
    {"SuperLUMinimumDegreeAtA", [] { return new SparseGenColLinSOE(*new SuperLU(1, 1.0, 6, 6)); },
     generalMissing},
    {"SuperLUMinimumDegreeAtPlusA",
     [] { return new SparseGenColLinSOE(*new SuperLU(2, 1.0, 6, 6)); }, generalMissing},
    {"SuperLUApproximateMinimumDegree",
     [] { return new SparseGenColLinSOE(*new SuperLU(3, 1.0, 6, 6)); }, generalMissing},
    {"UmfPack", [] { return new UmfpackGenLinSOE(*new UmfpackGenLinSolver()); }, umfpackMissing},
    {"UmfPackWide", [] { return makeWideUmfpack(); }, umfpackMissing},
    {"SparseSPDMinimumDegree", [] { return new SymSparseLinSOE(*new SymSparseLinSolver(), 1); },
     symmetricMissing},
    {"SparseSPDNestedDissection", [] { return new SymSparseLinSOE(*new SymSparseLinSolver(), 2); },
     symmetricMissing},
    {"SparseSPDReverseCuthillMcKee",
     [] { return new SymSparseLinSOE(*new SymSparseLinSolver(), 3); }, symmetricMissing},
    {"SparseSPDProfile", [] { return new SymSparseLinSOE(*new SymSparseLinSolver(), 4); },
     symmetricMissing},
};

void PrintTo(const SparseKind &kind, std::ostream *os) {
    *os << kind.name;
}

class EverySparseSystem : public ::testing::TestWithParam<SparseKind> {
protected:
    void SetUp() override { system = GetParam().make(); }
    void TearDown() override { delete system; }
    LinearSOE *system = nullptr;
};

INSTANTIATE_TEST_SUITE_P(SparseSystems, EverySparseSystem, ::testing::ValuesIn(sparseKinds),
                         [](const ::testing::TestParamInfo<SparseKind> &info) {
                             return std::string(info.param.name);
                         });

// The five-point Laplacian of an nx x ny grid of unknowns surrounded by fixed
// values, assembled from one unit spring per grid edge (edges to the fixed
// frame have the equation -1 at their outer end). The equations are numbered
// in a scrambled order so that no system can lean on a banded numbering.
struct GridLaplacian {
    GridLaplacian(int nx, int ny) : numEqn(nx * ny), graph(nx * ny) {
        std::vector<int> number(numEqn);
        for (int k = 0; k < numEqn; k++)
            number[k] = k;
        std::mt19937 random(12345);
        for (int k = numEqn - 1; k > 0; k--)
            std::swap(number[k], number[random() % (k + 1)]);
        auto eqn = [&](int i, int j) {
            return i < 0 || j < 0 || i >= nx || j >= ny ? -1 : number[i + nx * j];
        };
        exact.resize(numEqn);
        for (int j = 0; j < ny; j++) {
            for (int i = 0; i < nx; i++) {
                if (i == 0)
                    edges.push_back(makeID({eqn(i - 1, j), eqn(i, j)}));
                if (j == 0)
                    edges.push_back(makeID({eqn(i, j - 1), eqn(i, j)}));
                edges.push_back(makeID({eqn(i, j), eqn(i + 1, j)}));
                edges.push_back(makeID({eqn(i, j), eqn(i, j + 1)}));
                // A smooth field with no symmetry the solvers could exploit.
                exact[eqn(i, j)] = std::sin(0.7 * i + 0.2) * std::cos(0.3 * j) + 0.01 * i * j;
            }
        }
        buildEquationGraph(graph, numEqn, edges);
    }

    void assembleA(LinearSOE &system, double fact) const {
        const Matrix k = makeMatrix(2, 2, {1.0, -1.0, -1.0, 1.0});
        for (const ID &edge : edges)
            system.addA(k, edge, fact);
    }

    // b = fact K x_exact, formed edge by edge outside any system.
    Vector rightHandSide(double fact) const {
        Vector b(numEqn);
        for (const ID &edge : edges) {
            double x0 = edge(0) >= 0 ? exact[edge(0)] : 0.0;
            double x1 = edge(1) >= 0 ? exact[edge(1)] : 0.0;
            if (edge(0) >= 0)
                b(edge(0)) += fact * (x0 - x1);
            if (edge(1) >= 0)
                b(edge(1)) += fact * (x1 - x0);
        }
        return b;
    }

    int numEqn;
    std::vector<ID> edges;
    std::vector<double> exact;
    Graph graph;
};

TEST_P(EverySparseSystem, RecoversAManufacturedLaplacianSolution) {
    GridLaplacian grid(23, 17);
    ASSERT_EQ(system->setSize(grid.graph), 0);
    ASSERT_EQ(system->getNumEqn(), grid.numEqn);

    // Twice: the second assembly is factorised again on the kept ordering.
    for (double fact : {1.0, 2.5}) {
        system->zeroA();
        system->zeroB();
        grid.assembleA(*system, fact);
        ASSERT_EQ(system->setB(grid.rightHandSide(fact)), 0);
        ASSERT_EQ(system->solve(), 0);
        const Vector &x = system->getX();
        for (int k = 0; k < grid.numEqn; k++)
            ASSERT_NEAR(x(k), grid.exact[k], 1e-10) << "equation " << k << " factor " << fact;
        // B is untouched by the solve, in the model's order.
        EXPECT_EQ(system->getB()(7), grid.rightHandSide(fact)(7));
    }
}

// Two separate spring chains and an equation coupled to nothing: the graph
// falls apart into three pieces (a forest of elimination trees).
TEST_P(EverySparseSystem, SolvesAModelInSeveralPieces) {
    // Equations scattered over the pieces: chain A of 5 (fixed at both ends),
    // chain B of 8, and the lone equation 6.
    const int a[5] = {3, 9, 0, 12, 7};
    const int b[8] = {1, 13, 4, 10, 2, 8, 11, 5};
    const int lone = 6;
    std::vector<ID> elements;
    for (int e = 0; e <= 5; e++)
        elements.push_back(makeID({e > 0 ? a[e - 1] : -1, e < 5 ? a[e] : -1}));
    for (int e = 0; e <= 8; e++)
        elements.push_back(makeID({e > 0 ? b[e - 1] : -1, e < 8 ? b[e] : -1}));
    Graph graph(14);
    buildEquationGraph(graph, 14, elements);
    ASSERT_EQ(system->setSize(graph), 0);

    const Matrix k = makeMatrix(2, 2, {1.0, -1.0, -1.0, 1.0});
    for (const ID &element : elements)
        system->addA(k, element);
    system->addA(makeMatrix(1, 1, {4.0}), makeID({lone}));
    for (int i = 0; i < 14; i++)
        system->addB(makeVector({1.0}), makeID({i}));
    ASSERT_EQ(system->solve(), 0);

    // Under unit loads a chain of n gives x_i = i (n + 1 - i) / 2.
    const Vector &x = system->getX();
    for (int i = 1; i <= 5; i++)
        EXPECT_NEAR(x(a[i - 1]), 0.5 * i * (6 - i), 1e-12) << "chain A " << i;
    for (int i = 1; i <= 8; i++)
        EXPECT_NEAR(x(b[i - 1]), 0.5 * i * (9 - i), 1e-12) << "chain B " << i;
    EXPECT_NEAR(x(lone), 0.25, 1e-15);
}

TEST_P(EverySparseSystem, RefusesAGraphWithoutSomeEquation) {
    Graph graph(4);
    for (int tag : {0, 1, 3})
        graph.addVertex(new Vertex(tag, tag), false);
    graph.addVertex(new Vertex(7, 7), false); // four vertices, but no equation 2
    ConsoleRecorder console;
    EXPECT_EQ(system->setSize(graph), -1);
    EXPECT_EQ(console.text(), GetParam().missingVertexMessage);
    EXPECT_EQ(system->getNumEqn(), 0);
    EXPECT_EQ(system->getX().Size(), 0);
    EXPECT_EQ(system->solve(), 0);

    // The system stays usable.
    SpringChain chain(6);
    ASSERT_EQ(system->setSize(chain.graph), 0);
    chain.assemble(*system);
    ASSERT_EQ(system->solve(), 0);
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(system->getX()(i), chain.exact(i), 1e-12);
}

// Two springs of 1000 in series from a fixed base, the far end moved by
// 0.01 through a penalty of 1e12 on its equation: the middle moves 0.005 and
// the base carries 5 (to within the penalty's slack, 2.5e-12).
TEST_P(EverySparseSystem, SolvesSpringsInSeriesUnderAPenalty) {
    const double alpha = 1.0e12;
    Graph graph(2);
    buildEquationGraph(graph, 2, {makeID({0, 1})});
    ASSERT_EQ(system->setSize(graph), 0);
    const Matrix spring = makeMatrix(2, 2, {1000.0, -1000.0, -1000.0, 1000.0});
    system->addA(spring, makeID({-1, 0}));
    system->addA(spring, makeID({0, 1}));
    system->addA(makeMatrix(1, 1, {alpha}), makeID({1}));
    system->addB(makeVector({alpha * 0.01}), makeID({1}));
    ASSERT_EQ(system->solve(), 0);
    EXPECT_NEAR(system->getX()(0), 0.005, 1e-8);
    EXPECT_NEAR(system->getX()(1), 0.01, 1e-8);
    EXPECT_NEAR(1000.0 * system->getX()(0), 5.0, 1e-8);
}

// The general systems: unsymmetric matrices and zero diagonals.
struct GeneralKind {
    const char *name;
    std::function<LinearSOE *()> make;
};

const GeneralKind generalKinds[] = {
    {"SuperLU without pivoting", [] { return new SparseGenColLinSOE(*new SuperLU(0, 0.0)); }},
    {"SuperLU with pivoting", [] { return new SparseGenColLinSOE(*new SuperLU(0, 1.0)); }},
    {"UMFPACK", [] { return new UmfpackGenLinSOE(*new UmfpackGenLinSolver()); }},
    {"UMFPACK 64-bit", [] { return makeWideUmfpack(); }},
};

TEST(GeneralSparseSystems, SolveUnsymmetricAndIndefiniteSystems) {
    const struct {
        const char *what;
        Matrix a;
        Vector b, x;
    } cases[] = {
        // Upper triangular: the transpose would give (1.5, 0.5).
        {"[[2, 1], [0, 3]]", makeMatrix(2, 2, {2.0, 1.0, 0.0, 3.0}), makeVector({3.0, 3.0}),
         makeVector({1.0, 1.0})},
        // A zero diagonal, as a Lagrange multiplier gives.
        {"[[0, 1], [1, 0]]", makeMatrix(2, 2, {0.0, 1.0, 1.0, 0.0}), makeVector({1.0, 2.0}),
         makeVector({2.0, 1.0})},
        {"[[1000, 1], [1, 0]]", makeMatrix(2, 2, {1000.0, 1.0, 1.0, 0.0}), makeVector({0.0, 0.01}),
         makeVector({0.01, -10.0})},
    };
    for (const GeneralKind &kind : generalKinds) {
        for (const auto &c : cases) {
            LinearSOE *system = kind.make();
            Graph graph(2);
            buildEquationGraph(graph, 2, {makeID({0, 1})});
            ASSERT_EQ(system->setSize(graph), 0);
            system->addA(c.a, makeID({0, 1}));
            system->addB(c.b, makeID({0, 1}));
            ASSERT_EQ(system->solve(), 0) << kind.name << " " << c.what;
            EXPECT_NEAR(system->getX()(0), c.x(0), 1e-14) << kind.name << " " << c.what;
            EXPECT_NEAR(system->getX()(1), c.x(1), 1e-14) << kind.name << " " << c.what;
            delete system;
        }
    }
}

// The same springs with the end displacement imposed by a Lagrange
// multiplier (equation 2, tangent [[0, 1], [1, 0]] with the end's equation):
// the system is indefinite, so only the general systems solve it; the
// multiplier is the force on the end, -5.
TEST(GeneralSparseSystems, SolveSpringsInSeriesUnderALagrangeMultiplier) {
    auto assemble = [](LinearSOE &system) {
        Graph graph(3);
        buildEquationGraph(graph, 3, {makeID({0, 1}), makeID({1, 2})});
        EXPECT_EQ(system.setSize(graph), 0);
        const Matrix spring = makeMatrix(2, 2, {1000.0, -1000.0, -1000.0, 1000.0});
        system.addA(spring, makeID({-1, 0}));
        system.addA(spring, makeID({0, 1}));
        system.addA(makeMatrix(2, 2, {0.0, 1.0, 1.0, 0.0}), makeID({1, 2}));
        system.addB(makeVector({0.01}), makeID({2}));
    };
    for (const GeneralKind &kind : generalKinds) {
        LinearSOE *system = kind.make();
        assemble(*system);
        ASSERT_EQ(system->solve(), 0) << kind.name;
        EXPECT_NEAR(system->getX()(0), 0.005, 1e-15) << kind.name;
        EXPECT_NEAR(system->getX()(1), 0.01, 1e-15) << kind.name;
        EXPECT_NEAR(system->getX()(2), -5.0, 1e-12) << kind.name;
        delete system;
    }
    for (int ordering = 1; ordering <= 4; ordering++) {
        SymSparseLinSOE system(*new SymSparseLinSolver(), ordering);
        assemble(system);
        ConsoleRecorder console;
        EXPECT_EQ(system.solve(), -1) << ordering;
        EXPECT_EQ(console.text(), "In SymSparseLinSolver: error in factorization.\n");
    }
}

// An exactly singular matrix (equation 1 coupled to nothing it could solve
// for) fails with the library's code made negative; the system recovers
// after a new assembly, and the factors of the failed attempt are freed.
TEST(GeneralSparseSystems, SingularMatricesFailAndTheSystemRecovers) {
    const struct {
        const char *name;
        std::function<LinearSOE *()> make;
        const char *message;
        int result;
    } kinds[] = {
        {"SuperLU", [] { return new SparseGenColLinSOE(*new SuperLU(0, 1.0)); },
         "WARNING SuperLU::solve(void)-  Error 2 returned in factorization dgstrf()\n", -2},
        {"UMFPACK", [] { return new UmfpackGenLinSOE(*new UmfpackGenLinSolver()); },
         "WARNING UmfpackGenLinSolver::solve(void)- 1 returned in factorization UMD2FA()\n", -1},
        {"UMFPACK 64-bit", [] { return makeWideUmfpack(); },
         "WARNING UmfpackGenLinSolver::solve(void)- 1 returned in factorization UMD2FA()\n", -1},
    };
    for (const auto &kind : kinds) {
        LinearSOE *system = kind.make();
        Graph graph(3);
        buildEquationGraph(graph, 3, {makeID({0, 1, 2})});
        ConsoleRecorder console;
        ASSERT_EQ(system->setSize(graph), 0);
        for (int attempt = 0; attempt < 3; attempt++) {
            console.clear();
            system->zeroA();
            // Column and row 1 are zero.
            system->addA(makeMatrix(3, 3, {2.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 2.0}),
                         makeID({0, 1, 2}));
            system->setB(makeVector({1.0, 1.0, 1.0}));
            EXPECT_EQ(system->solve(), kind.result) << kind.name;
            EXPECT_EQ(console.text(), kind.message) << kind.name;
        }
        system->zeroA();
        system->addA(makeMatrix(3, 3, {2.0, 0.0, 1.0, 0.0, 5.0, 0.0, 1.0, 0.0, 2.0}),
                     makeID({0, 1, 2}));
        ASSERT_EQ(system->solve(), 0) << kind.name;
        EXPECT_NEAR(system->getX()(0), 1.0 / 3.0, 1e-15);
        EXPECT_NEAR(system->getX()(1), 0.2, 1e-15);
        EXPECT_NEAR(system->getX()(2), 1.0 / 3.0, 1e-15);
        delete system;
    }
}

// [[a, 1], [1, 1]] x = (a + 2, 3) has x = (1, 2) and a condition number
// near 3 whatever a. The library takes a small diagonal pivot a as long as
// it is a thousandth of its column, and the growth of 1 / a spoils the
// substitution's last three digits (an error near 1e-13); the refinement
// brings them back to a few roundings. With a = 0.5 the substitution alone
// is that good. Both for a symmetric and an unsymmetric matrix.
TEST(GeneralSparseSystems, UmfpackRefinesWhereASmallPivotSpoiltTheSolution) {
    for (double a : {0.0011, 0.5}) {
        for (double lower : {1.0, 1.0 + 1e-3}) {
            UmfpackGenLinSOE system(*new UmfpackGenLinSolver());
            Graph graph(2);
            buildEquationGraph(graph, 2, {makeID({0, 1})});
            ASSERT_EQ(system.setSize(graph), 0);
            // With lower = 1 + 1e-3 the matrix is unsymmetric: x = (1, 2)
            // for b = (a + 2, lower + 2).
            system.addA(makeMatrix(2, 2, {a, 1.0, lower, 1.0}), makeID({0, 1}));
            system.addB(makeVector({a + 2.0, lower + 2.0}), makeID({0, 1}));
            ASSERT_EQ(system.solve(), 0);
            EXPECT_NEAR(system.getX()(0), 1.0, 4e-15) << a << " " << lower;
            EXPECT_NEAR(system.getX()(1), 2.0, 8e-15) << a << " " << lower;
        }
    }
}

// Factors whose refinement moved a solution beyond round-off keep being
// refined: with the small pivot above, every right-hand side solved with
// the one factorisation comes back to a few roundings, each after a
// substitution and at least one correction.
TEST(GeneralSparseSystems, UmfpackKeepsRefiningWithFactorsWhoseRefinementPays) {
    auto *solver = new UmfpackGenLinSolver();
    UmfpackGenLinSOE system(*solver);
    Graph graph(2);
    buildEquationGraph(graph, 2, {makeID({0, 1})});
    ASSERT_EQ(system.setSize(graph), 0);
    const double a = 0.0011;
    system.addA(makeMatrix(2, 2, {a, 1.0, 1.0, 1.0}), makeID({0, 1}));
    const double solutions[][2] = {{1.0, 2.0}, {0.25, -4.0}, {-1.0, 3.0}, {2.0, -5.0}};
    long long substitutions = 0;
    for (const auto &x : solutions) {
        system.setB(makeVector({a * x[0] + x[1], x[0] + x[1]}));
        ASSERT_EQ(system.solve(), 0);
        EXPECT_NEAR(system.getX()(0), x[0], 4e-15 * std::fabs(x[0])) << x[0] << " " << x[1];
        EXPECT_NEAR(system.getX()(1), x[1], 4e-15 * std::fabs(x[1])) << x[0] << " " << x[1];
        if (&x != &solutions[0]) {
            EXPECT_GE(solver->getSubstitutionCount() - substitutions, 2) << x[0] << " " << x[1];
        }
        substitutions = solver->getSubstitutionCount();
    }
}

// The library's two interfaces run one algorithm: the 32-bit one, taken
// whenever it can hold the factors, gives the very bits of the 64-bit one,
// for a symmetric matrix (solved untransposed) and for an unsymmetric one
// (solved transposed), on the first factorisation and on a refactorisation
// over the kept analysis.
TEST(GeneralSparseSystems, UmfpackGivesTheSameBitsThroughEitherInterface) {
    GridLaplacian grid(23, 17);
    // An unsymmetric coupling along a scrambled chain of the equations.
    std::vector<ID> skew;
    for (int k = 0; k + 7 < grid.numEqn; k += 5)
        skew.push_back(makeID({k, k + 7}));
    std::vector<ID> all = grid.edges;
    all.insert(all.end(), skew.begin(), skew.end());
    Graph graph(grid.numEqn);
    buildEquationGraph(graph, grid.numEqn, all);

    auto *narrowSolver = new UmfpackGenLinSolver(), *wideSolver = new UmfpackGenLinSolver();
    wideSolver->setInterface(UmfpackGenLinSolver::Interface::wideOnly);
    UmfpackGenLinSOE narrow(*narrowSolver), wide(*wideSolver);
    const Matrix coupling = makeMatrix(2, 2, {0.5, 0.3, -0.2, 0.5});
    for (bool unsymmetric : {false, true}) {
        std::vector<std::vector<double>> solutions;
        for (UmfpackGenLinSOE *system : {&narrow, &wide}) {
            ASSERT_EQ(system->setSize(graph), 0);
            for (double fact : {1.0, 2.5}) {
                system->zeroA();
                grid.assembleA(*system, fact);
                if (unsymmetric)
                    for (const ID &pair : skew)
                        system->addA(coupling, pair, fact);
                ASSERT_EQ(system->setB(grid.rightHandSide(fact)), 0);
                ASSERT_EQ(system->solve(), 0);
                const Vector &x = system->getX();
                solutions.emplace_back();
                for (int i = 0; i < grid.numEqn; i++)
                    solutions.back().push_back(x(i));
            }
        }
        EXPECT_FALSE(narrowSolver->usesWideInterface());
        EXPECT_TRUE(wideSolver->usesWideInterface());
        for (std::size_t k = 0; k < 2; k++)
            for (int i = 0; i < grid.numEqn; i++)
                ASSERT_EQ(solutions[k][i], solutions[k + 2][i])
                    << "equation " << i << " assembly " << k << " unsymmetric " << unsymmetric;
    }
}

TEST(GeneralSparseSystems, UmfpackReportsItsSizeAtEverySetSize) {
    UmfpackGenLinSOE system(*new UmfpackGenLinSolver());
    SpringChain chain(4);
    ConsoleRecorder console;
    ASSERT_EQ(system.setSize(chain.graph), 0);
    ASSERT_EQ(system.setSize(chain.graph), 0);
    // Four equations, three couplings seen from both ends, four diagonals.
    EXPECT_EQ(console.text(), "UmfpackGenLinSOE::setSize - n 4 nnz 10 lVal 10\n"
                              "UmfpackGenLinSOE::setSize - n 4 nnz 10 lVal 10\n");
}

TEST(GeneralSparseSystems, SuperLURefusesAnOrderingTheLibraryDoesNotKnow) {
    SparseGenColLinSOE system(*new SuperLU(7, 1.0));
    SpringChain chain(4);
    ConsoleRecorder console;
    EXPECT_LT(system.setSize(chain.graph), 0);
    EXPECT_EQ(console.text(), "WARNING SuperLU::setSize() - unknown column ordering 7 or panel "
                              "size 6 or relaxation 6\n"
                              "WARNING:SparseGenColLinSOE::setSize : solver failed setSize()\n");
    chain.assemble(system);
    console.clear();
    EXPECT_EQ(system.solve(), -1);
    EXPECT_EQ(console.text(), "WARNING SuperLU::solve(void)-  size for row and col permutations "
                              "0 - has setSize() been called?\n");
}

TEST(SparseSolvers, WithoutASystemTheyRefuseToSolve) {
    ConsoleRecorder console;
    SuperLU superLU;
    EXPECT_EQ(superLU.solve(), -1);
    EXPECT_EQ(console.text(), "WARNING SuperLU::solve(void)-  No LinearSOE object has been set\n");
    EXPECT_EQ(superLU.setSize(), 0);
    console.clear();
    UmfpackGenLinSolver umfpack;
    EXPECT_EQ(umfpack.solve(), -1);
    EXPECT_EQ(console.text(),
              "WARNING UmfpackGenLinSolver::solve(void)-  No LinearSOE object has been set\n");
    console.clear();
    SymSparseLinSolver symmetric;
    EXPECT_EQ(symmetric.solve(), -1);
    EXPECT_EQ(console.text(),
              "WARNING SymSparseLinSolver::solve(void)-  No LinearSOE object has been set\n");
    EXPECT_EQ(superLU.getDeterminant(), 1.0);
    EXPECT_EQ(umfpack.getDeterminant(), 1.0);
    EXPECT_EQ(symmetric.getDeterminant(), 1.0);
    EXPECT_EQ(superLU.getClassTag(), 11);
    EXPECT_EQ(umfpack.getClassTag(), 14);
    EXPECT_EQ(symmetric.getClassTag(), 15);
}

// Pivots of the symmetric factorisation must be positive: zero, negative,
// tiny and undefined ones fail, wherever they occur in the structure.
TEST(SymSparseLinSOE, PivotsThatAreNotPositiveFail) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char *what;
        int numEqn;
        std::vector<ID> elements;
        Matrix k;
    } cases[] = {
        {"a zero first pivot", 1, {makeID({0})}, makeMatrix(1, 1, {0.0})},
        {"a negative first pivot", 1, {makeID({0})}, makeMatrix(1, 1, {-2.0})},
        {"an undefined pivot", 1, {makeID({0})}, makeMatrix(1, 1, {nan})},
        {"a tiny pivot", 1, {makeID({0})}, makeMatrix(1, 1, {1.0e-17})},
        // Second pivot 1 - 1 = 0 inside one block.
        {"a zero pivot in a block", 2, {makeID({0, 1})}, makeMatrix(2, 2, {1.0, 1.0, 1.0, 1.0})},
        {"a negative pivot in a block",
         2,
         {makeID({0, 1})},
         makeMatrix(2, 2, {1.0, 2.0, 2.0, 1.0})},
        // A star: the leaves 0 and 1 come first, each in a block of its own,
        // and the centre's pivot 2 - 1 - 1 = 0 is the first of its block.
        {"a zero pivot after segment updates",
         3,
         {makeID({0, 1, 2})},
         makeMatrix(3, 3, {1.0, 0.0, 1.0, 0.0, 1.0, 1.0, 1.0, 1.0, 2.0})},
        {"a negative pivot after segment updates",
         3,
         {makeID({0, 1, 2})},
         makeMatrix(3, 3, {1.0, 0.0, 1.0, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0})},
    };
    for (int ordering = 1; ordering <= 4; ordering++) {
        for (const auto &c : cases) {
            SymSparseLinSOE system(*new SymSparseLinSolver(), ordering);
            Graph graph(c.numEqn);
            // The star's leaves are not coupled to each other.
            if (c.numEqn == 3)
                buildEquationGraph(graph, 3, {makeID({0, 2}), makeID({1, 2})});
            else
                buildEquationGraph(graph, c.numEqn, c.elements);
            ASSERT_EQ(system.setSize(graph), 0);
            system.addA(c.k, c.elements[0]);
            Vector ones(c.numEqn);
            ones += 1.0;
            system.setB(ones);

            ConsoleRecorder console;
            EXPECT_EQ(system.solve(), -1) << c.what << ", ordering " << ordering;
            EXPECT_EQ(console.text(), "In SymSparseLinSolver: error in factorization.\n");
            // The values are half factorised now: solving again without a
            // new assembly must not pretend to succeed.
            EXPECT_EQ(system.solve(), -1) << c.what << ", ordering " << ordering;

            system.zeroA();
            Matrix good(c.numEqn, c.numEqn);
            for (int i = 0; i < c.numEqn; i++)
                good(i, i) = 2.0;
            system.addA(good, c.elements[0]);
            ASSERT_EQ(system.solve(), 0) << c.what << ", ordering " << ordering;
            for (int i = 0; i < c.numEqn; i++)
                EXPECT_EQ(system.getX()(i), 0.5);
        }
    }
}

TEST(SymSparseLinSOE, RefusesAnOrderingBelowOne) {
    SymSparseLinSOE system(*new SymSparseLinSolver(), 0);
    SpringChain chain(3);
    ConsoleRecorder console;
    EXPECT_EQ(system.setSize(chain.graph), -1);
    EXPECT_EQ(console.text(), "WARNING SymSparseLinSOE::setSize : ordering 0 unknown (1 minimum "
                              "degree, 2 nested dissection, 3 reverse Cuthill-McKee)\n");
    EXPECT_EQ(system.getNumEqn(), 0);
    EXPECT_EQ(system.solve(), 0);
}

// The right-hand side stays in the model's order (algorithms read it back),
// however the factor renumbers the equations.
TEST(SymSparseLinSOE, KeepsTheRightHandSideInTheModelsOrder) {
    GridLaplacian grid(9, 7);
    for (int ordering = 1; ordering <= 4; ordering++) {
        SymSparseLinSOE system(*new SymSparseLinSolver(), ordering);
        ASSERT_EQ(system.setSize(grid.graph), 0);
        Vector b = grid.rightHandSide(1.0);
        for (int i = 0; i < grid.numEqn; i++)
            system.addB(makeVector({b(i)}), makeID({i}));
        grid.assembleA(system, 1.0);
        ASSERT_EQ(system.solve(), 0);
        for (int i = 0; i < grid.numEqn; i++) {
            ASSERT_EQ(system.getB()(i), b(i)) << "ordering " << ordering;
            ASSERT_NEAR(system.getX()(i), grid.exact[i], 1e-12) << "ordering " << ordering;
        }
    }
}

} // namespace
