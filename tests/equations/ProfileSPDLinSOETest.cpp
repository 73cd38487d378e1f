#include <gtest/gtest.h>

#include <limits>

#include "core/RecordingStream.h"
#include "equations/ProfileSPDLinDirectSolver.h"
#include "equations/ProfileSPDLinSOE.h"
#include "equations/SystemBuilders.h"

namespace {

// A profile system with its direct solver, sized from the given elements.
struct ProfileSystem {
    ProfileSystem(int numEqn, const std::vector<ID> &elements, double tol = 1.0e-12)
        : solver(new ProfileSPDLinDirectSolver(tol)), system(*solver), graph(numEqn) {
        buildEquationGraph(graph, numEqn, elements);
        EXPECT_EQ(system.setSize(graph), 0);
    }
    ProfileSPDLinDirectSolver *solver; // owned by the system
    ProfileSPDLinSOE system;
    Graph graph;
};

TEST(ProfileSPDLinSOE, OneEquation) {
    ProfileSystem p(1, {});
    p.system.addA(makeMatrix(1, 1, {4.0}), makeID({0}));
    p.system.addB(makeVector({2.0}), makeID({0}));
    ASSERT_EQ(p.system.solve(), 0);
    EXPECT_EQ(p.system.getX()(0), 0.5);
    EXPECT_EQ(p.system.determinant(), 4.0);
}

// [[4, 2, 0], [2, 5, 1], [0, 1, 3]] = L D L^T with pivots 4, 4, 11/4, so the
// determinant is 44; with b = (6, 8, 4) the solution is (1, 1, 1).
TEST(ProfileSPDLinSOE, SolvesAndGivesTheProductOfThePivots) {
    ProfileSystem p(3, {makeID({0, 1}), makeID({1, 2})});
    p.system.addA(makeMatrix(2, 2, {4.0, 2.0, 2.0, 2.5}), makeID({0, 1}));
    p.system.addA(makeMatrix(2, 2, {2.5, 1.0, 1.0, 3.0}), makeID({1, 2}));
    p.system.addB(makeVector({6.0, 8.0, 4.0}), makeID({0, 1, 2}));
    ASSERT_EQ(p.system.solve(), 0);
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(p.system.getX()(i), 1.0, 1e-15);
    EXPECT_NEAR(p.system.determinant(), 44.0, 1e-12);
}

// Only couplings in the graph have storage: the off-diagonal terms of an
// element whose equations the graph does not join are dropped.
TEST(ProfileSPDLinSOE, EntriesOutsideTheProfileAreDropped) {
    ProfileSystem p(2, {});
    p.system.addA(makeMatrix(2, 2, {2.0, 1.0, 1.0, 4.0}), makeID({0, 1}));
    p.system.addB(makeVector({2.0, 4.0}), makeID({0, 1}));
    ASSERT_EQ(p.system.solve(), 0);
    EXPECT_EQ(p.system.getX()(0), 1.0);
    EXPECT_EQ(p.system.getX()(1), 1.0);
}

// Columns 0 and 3 joined, 1 and 2 not: the profile of column 3 reaches up to
// row 0 and holds the zero entries of rows 1 and 2 as well.
TEST(ProfileSPDLinSOE, TallColumnsHoldTheirGap) {
    ProfileSystem p(4, {makeID({0, 3})});
    p.system.addA(makeMatrix(2, 2, {2.0, -1.0, -1.0, 2.0}), makeID({0, 3}));
    p.system.addA(makeMatrix(2, 2, {1.0, 0.0, 0.0, 1.0}), makeID({1, 2}));
    p.system.addB(makeVector({1.0, 2.0, 3.0, 1.0}), makeID({0, 1, 2, 3}));
    ASSERT_EQ(p.system.solve(), 0);
    // [[2, -1], [-1, 2]] (x0, x3) = (1, 1) gives x0 = x3 = 1.
    EXPECT_NEAR(p.system.getX()(0), 1.0, 1e-15);
    EXPECT_NEAR(p.system.getX()(1), 2.0, 1e-15);
    EXPECT_NEAR(p.system.getX()(2), 3.0, 1e-15);
    EXPECT_NEAR(p.system.getX()(3), 1.0, 1e-15);
}

TEST(ProfileSPDLinSOE, FirstPivotMustBePositive) {
    for (double a00 : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        ProfileSystem p(2, {makeID({0, 1})});
        p.system.addA(makeMatrix(2, 2, {a00, 1.0, 1.0, 5.0}), makeID({0, 1}));
        ConsoleRecorder console;
        EXPECT_EQ(p.system.solve(), -2) << a00;
        EXPECT_EQ(console.text(),
                  "ProfileSPDLinDirectSolver::solve() -  aii < 0 (i, aii): (0,0)\n");
    }
}

TEST(ProfileSPDLinSOE, LaterPivotsMustBeNonZeroAndAboveTheTolerance) {
    const struct {
        double a11;
        const char *message;
    } cases[] = {
        // The second pivot of [[1, 1], [1, a11]] is a11 - 1.
        {1.0, "ProfileSPDLinDirectSolver::solve() -  aii < 0 (i, aii): (1, 0)\n"},
        {1.0 + 1e-14, "ProfileSPDLinDirectSolver::solve() -  aii < minDiagTol (i, aii): (1, "},
    };
    for (const auto &c : cases) {
        ProfileSystem p(2, {makeID({0, 1})});
        p.system.addA(makeMatrix(2, 2, {1.0, 1.0, 1.0, c.a11}), makeID({0, 1}));
        ConsoleRecorder console;
        EXPECT_EQ(p.system.solve(), -2);
        EXPECT_EQ(console.text().rfind(c.message, 0), 0u) << console.text();
    }

    // A pivot that is not a number is refused too.
    ProfileSystem p(2, {makeID({0, 1})});
    p.system.addA(makeMatrix(2, 2, {1.0, 1.0, 1.0, std::numeric_limits<double>::quiet_NaN()}),
                  makeID({0, 1}));
    ConsoleRecorder console;
    EXPECT_EQ(p.system.solve(), -2);
}

// A large negative later pivot passes the solve (only zero and tiny pivots
// fail there) but not the partial factorisation.
TEST(ProfileSPDLinSOE, NegativeLaterPivotPassesSolveButNotFactor) {
    ProfileSystem p(2, {makeID({0, 1})});
    p.system.addA(makeMatrix(2, 2, {1.0, 0.0, 0.0, -5.0}), makeID({0, 1}));
    p.system.addB(makeVector({1.0, 10.0}), makeID({0, 1}));
    ASSERT_EQ(p.system.solve(), 0);
    EXPECT_EQ(p.system.getX()(1), -2.0);
    EXPECT_EQ(p.system.determinant(), -5.0);

    ProfileSystem q(2, {makeID({0, 1})});
    q.system.addA(makeMatrix(2, 2, {1.0, 0.0, 0.0, -5.0}), makeID({0, 1}));
    ConsoleRecorder console;
    EXPECT_EQ(q.solver->factor(2), -2);
    EXPECT_EQ(console.text(), "ProfileSPDLinDirectSolver::solve() -  aii < 0 (i, aii): (1, -5)\n");
}

TEST(ProfileSPDLinSOE, FactorTestsTheFirstPivotLikeTheOthers) {
    for (double a00 : {0.0, -2.0, 1e-13}) {
        ProfileSystem p(2, {makeID({0, 1})});
        p.system.addA(makeMatrix(2, 2, {a00, 0.0, 0.0, 1.0}), makeID({0, 1}));
        ConsoleRecorder console;
        EXPECT_EQ(p.solver->factor(1), -2) << a00;
        EXPECT_NE(console.text().find("(i, aii): (0, "), std::string::npos) << console.text();
    }
}

TEST(ProfileSPDLinSOE, FactorChecksItsArguments) {
    ProfileSystem p(2, {makeID({0, 1})});
    p.system.addA(makeMatrix(2, 2, {4.0, 2.0, 2.0, 3.0}), makeID({0, 1}));
    ConsoleRecorder console;
    EXPECT_EQ(p.solver->factor(3), -1);
    EXPECT_EQ(console.text(),
              "ProfileSPDLinDirectSolver::factor:  - n 3 greater than size of system2\n");
    EXPECT_EQ(p.solver->factor(0), 0);
    EXPECT_EQ(p.solver->factor(2), 0);
    // Pivots 4 and 3 - 2*2/4 = 2.
    EXPECT_DOUBLE_EQ(p.system.determinant(), 8.0);
    // Already factored: nothing more happens.
    EXPECT_EQ(p.solver->factor(2), 0);
}

// After a solve the factors are kept through zeroA while the same values
// are assembled again; a partial factorisation then still works on the
// matrix just assembled, here [[4, 2], [2, 5]]: pivots 4 and 4.
TEST(ProfileSPDLinSOE, APartialFactorisationWorksOnTheMatrixJustAssembled) {
    ProfileSystem p(2, {makeID({0, 1})});
    const Matrix k = makeMatrix(2, 2, {4.0, 2.0, 2.0, 5.0});
    p.system.addA(k, makeID({0, 1}));
    p.system.addB(makeVector({6.0, 7.0}), makeID({0, 1}));
    ASSERT_EQ(p.system.solve(), 0);
    p.system.zeroA();
    p.system.addA(k, makeID({0, 1}));
    ASSERT_EQ(p.solver->factor(2), 0);
    EXPECT_DOUBLE_EQ(p.system.determinant(), 16.0);
    ASSERT_EQ(p.system.solve(), 0);
    EXPECT_DOUBLE_EQ(p.system.getX()(0), 1.0);
    EXPECT_DOUBLE_EQ(p.system.getX()(1), 1.0);
}

TEST(ProfileSPDLinSOE, SolverWithoutSystem) {
    ProfileSPDLinDirectSolver solver;
    ConsoleRecorder console;
    EXPECT_EQ(solver.solve(), -1);
    EXPECT_EQ(console.text(), "ProfileSPDLinDirectSolver::solve(void):  - No ProfileSPDSOE has "
                              "been assigned\n");
    console.clear();
    EXPECT_EQ(solver.setSize(), -1);
    EXPECT_EQ(console.text(), "ProfileSPDLinDirectSolver::setSize() No system has been set\n");
    console.clear();
    EXPECT_EQ(solver.factor(1), -1);
    EXPECT_EQ(console.text(),
              "ProfileSPDLinDirectSolver::factor:  - No ProfileSPDSOE has been assigned\n");
    EXPECT_EQ(solver.getDeterminant(), 1.0);
}

TEST(ProfileSPDLinSOE, SetProfileSOEOnlyOnce) {
    ProfileSystem p(1, {});
    ConsoleRecorder console;
    ProfileSPDLinSOE other(*new ProfileSPDLinDirectSolver());
    EXPECT_EQ(p.solver->setProfileSOE(other), -1);
    EXPECT_EQ(console.text(),
              "ProfileSPDLinDirectSolver::setProfileSOE() -  has already been called \n");
}

} // namespace
