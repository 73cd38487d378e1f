#include <gtest/gtest.h>

#include <string>

#include "core/RecordingStream.h"
#include "equations/ProfileSPDLinSOE.h"
#include "equations/ProfileSPDLinSubstrSolver.h"
#include "equations/SystemBuilders.h"

// The substructure solver condenses the interior equations (the first numInt)
// out of a profile system. The expected numbers are the Schur complement
// A_ee - A_ei A_ii^-1 A_ie and b_e - A_ei A_ii^-1 b_i worked by hand.

namespace {

struct SubstrSystem {
    SubstrSystem(int numEqn, const std::vector<ID> &elements)
        : solver(new ProfileSPDLinSubstrSolver()), system(*solver), graph(numEqn) {
        buildEquationGraph(graph, numEqn, elements);
        EXPECT_EQ(system.setSize(graph), 0);
    }
    ProfileSPDLinSubstrSolver *solver; // owned by the system
    ProfileSPDLinSOE system;
    Graph graph;
};

// [[4, 2], [2, 3]] with one interior equation: the complement is
// 3 - 2 * 2 / 4 = 2, the condensed load 1 - 2 * 2 / 4 = 0 for b = (2, 1), and
// with the interface held at zero the interior takes 2 / 4.
TEST(ProfileSPDLinSubstrSolver, CondensesTwoByTwo) {
    SubstrSystem s(2, {makeID({0, 1})});
    s.system.addA(makeMatrix(2, 2, {4.0, 2.0, 2.0, 3.0}), makeID({0, 1}));
    s.system.addB(makeVector({2.0, 1.0}), makeID({0, 1}));
    ConsoleRecorder console;
    ASSERT_EQ(s.solver->condenseA(1), 0);
    EXPECT_EQ(console.text(),
              "ProfileSPDLinSubstrSolver::condenseA  numDOF: 2  numInt: 1  numExt: 1\n");
    ASSERT_EQ(s.solver->condenseRHS(1), 0);
    const Matrix &a = s.solver->getCondensedA();
    ASSERT_EQ(a.noRows(), 1);
    EXPECT_DOUBLE_EQ(a(0, 0), 2.0);
    ASSERT_EQ(s.solver->getCondensedRHS().Size(), 1);
    EXPECT_NEAR(s.solver->getCondensedRHS()(0), 0.0, 1e-15);
    ASSERT_EQ(s.solver->setComputedxExt(makeVector({0.0})), 0);
    ASSERT_EQ(s.solver->computeXint(), 0);
    EXPECT_DOUBLE_EQ(s.system.getX()(0), 0.5);
    EXPECT_EQ(s.system.getX()(1), 0.0);
}

// tridiag(-1, 2, -1) of three equations, the first two interior:
// A_ii^-1 = [[2, 1], [1, 2]] / 3 and A_ie = (0, -1), so the complement is
// 2 - 2/3 = 4/3; under unit loads the condensed load is 1 + 1 = 2, the
// interface moves 2 / (4/3) = 3/2, and the recovered interior is the full
// solution i (n + 1 - i) / 2.
TEST(ProfileSPDLinSubstrSolver, SchurComplementOfTheSpringChainAndRecovery) {
    SpringChain chain(3);
    SubstrSystem s(3, chain.elements);
    chain.assemble(s.system);
    ASSERT_EQ(s.solver->condenseA(2), 0);
    ASSERT_EQ(s.solver->condenseRHS(2), 0);
    EXPECT_NEAR(s.solver->getCondensedA()(0, 0), 4.0 / 3.0, 1e-15);
    EXPECT_NEAR(s.solver->getCondensedRHS()(0), 2.0, 1e-15);
    const double xExt = s.solver->getCondensedRHS()(0) / s.solver->getCondensedA()(0, 0);
    ASSERT_EQ(s.solver->setComputedxExt(makeVector({xExt})), 0);
    ASSERT_EQ(s.solver->computeXint(), 0);
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(s.system.getX()(i), chain.exact(i), 1e-14) << i;
}

// A longer chain with a wider interface: the condensed 3 x 3 problem solved
// densely and the interior recovered give the same displacements as the
// plain solve of the whole system.
TEST(ProfileSPDLinSubstrSolver, RecoveryEqualsTheFullSolve) {
    const int n = 9;
    const int numInt = 6;
    SpringChain chain(n);
    // An extra coupling between the first interior and the last interface
    // equation makes the interface columns reach up past each other.
    std::vector<ID> elements = chain.elements;
    elements.push_back(makeID({0, n - 1}));
    SubstrSystem s(n, elements);
    chain.assemble(s.system);
    s.system.addA(makeMatrix(2, 2, {0.5, -0.5, -0.5, 0.5}), makeID({0, n - 1}));
    s.system.addB(makeVector({1.0, -2.0}), makeID({n - 2, 3}));

    SubstrSystem full(n, elements);
    chain.assemble(full.system);
    full.system.addA(makeMatrix(2, 2, {0.5, -0.5, -0.5, 0.5}), makeID({0, n - 1}));
    full.system.addB(makeVector({1.0, -2.0}), makeID({n - 2, 3}));
    ASSERT_EQ(full.system.solve(), 0);

    ASSERT_EQ(s.solver->condenseA(numInt), 0);
    ASSERT_EQ(s.solver->condenseRHS(numInt), 0);
    Matrix a = s.solver->getCondensedA();
    Vector b = s.solver->getCondensedRHS();
    ASSERT_EQ(a.noRows(), n - numInt);
    for (int i = 0; i < a.noRows(); i++)
        for (int j = 0; j < i; j++)
            EXPECT_EQ(a(i, j), a(j, i));
    Vector xExt(n - numInt);
    ASSERT_EQ(a.Solve(b, xExt), 0);
    ASSERT_EQ(s.solver->setComputedxExt(xExt), 0);
    ASSERT_EQ(s.solver->computeXint(), 0);
    for (int i = 0; i < n; i++)
        EXPECT_NEAR(s.system.getX()(i), full.system.getX()(i), 1e-12) << i;
}

// With no interior equations nothing is condensed and the solver is the
// plain direct solver.
TEST(ProfileSPDLinSubstrSolver, NoInteriorIsThePlainSolve) {
    SpringChain chain(4);
    SubstrSystem s(4, chain.elements);
    chain.assemble(s.system);
    ASSERT_EQ(s.solver->condenseA(0), 0);
    ASSERT_EQ(s.solver->condenseRHS(0), 0);
    ASSERT_EQ(s.system.solve(), 0);
    for (int i = 0; i < 4; i++)
        EXPECT_NEAR(s.system.getX()(i), chain.exact(i), 1e-14);
}

// The condensation works in the system's own arrays: the partial factors are
// neither condensed again nor taken for whole factors by a plain solve, and a
// load condensed with another interior count is refused.
TEST(ProfileSPDLinSubstrSolver, RefusesToMisuseThePartialFactors) {
    SpringChain chain(3);
    SubstrSystem s(3, chain.elements);
    chain.assemble(s.system);
    ASSERT_EQ(s.solver->condenseA(2), 0);
    // The same condensation again is a no-op, another one is refused.
    EXPECT_EQ(s.solver->condenseA(2), 0);
    EXPECT_NEAR(s.solver->getCondensedA()(0, 0), 4.0 / 3.0, 1e-15);
    {
        ConsoleRecorder console;
        EXPECT_EQ(s.solver->condenseA(1), -1);
        EXPECT_NE(console.text().find("the matrix holds factors"), std::string::npos);
    }
    {
        ConsoleRecorder console;
        EXPECT_EQ(s.solver->condenseRHS(1), -1);
        EXPECT_EQ(console.text(), "ProfileSPDLinSubstrSolver::condenseRHS() - numInt 1does not "
                                  "agree with condensedA numInt 2\n");
    }
    {
        ConsoleRecorder console;
        EXPECT_EQ(s.system.solve(), -1);
        EXPECT_NE(console.text().find("the matrix is condensed"), std::string::npos);
    }
    {
        ConsoleRecorder console;
        EXPECT_EQ(s.solver->setComputedxExt(makeVector({1.0, 2.0})), -1);
        EXPECT_EQ(console.text(),
                  "ProfileSPDLinSubstrSolver::setComputedxExt() : - size mismatch 2 and 1\n");
    }
    {
        ConsoleRecorder console;
        EXPECT_EQ(s.solver->getCondensedMatVect().Size(), 0);
        EXPECT_EQ(s.solver->computeCondensedMatVect(2, makeVector({1.0})), -1);
    }
    // Assembled afresh, the system solves whole again.
    s.system.zeroA();
    s.system.zeroB();
    chain.assemble(s.system);
    ASSERT_EQ(s.system.solve(), 0);
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(s.system.getX()(i), chain.exact(i), 1e-14);
}

// An interior block that is not positive definite leaves no factors to
// condense with: the condensation fails rather than hand out numbers.
TEST(ProfileSPDLinSubstrSolver, RefusedInteriorPivotFailsTheCondensation) {
    SubstrSystem s(2, {makeID({0, 1})});
    s.system.addA(makeMatrix(2, 2, {-1.0, 1.0, 1.0, 3.0}), makeID({0, 1}));
    ConsoleRecorder console;
    EXPECT_LT(s.solver->condenseA(1), 0);
    EXPECT_EQ(console.text().find("numInt: 1"), std::string::npos);
    EXPECT_LT(s.solver->condenseA(3), 0);
}

} // namespace
