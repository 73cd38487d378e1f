/*
 * Checks how an eigenvalue system hands its work to its solver, using stubs that do no numerics so
 * that the base class is seen alone. One test follows a call from the system to the solver and the
 * answer back, also after the solver is exchanged. The other counts destructor calls to settle who
 * owns the solver; the count is static, so that test sets it to zero first.
 */
#include <gtest/gtest.h>

#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "equations/EigenSOE.h"
#include "equations/EigenSystemSolver.h"

namespace {

// The smallest eigen pair the bases need: the solver remembers what it was
// asked and answers mode m with eigenvalue m squared.
struct StubEigenSolver : EigenSystemSolver {
    StubEigenSolver() : EigenSystemSolver(99), vector(2) {}
    ~StubEigenSolver() override { deleted++; }
    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }
    int solve() override { return solve(1); }
    int solve(int numModes) override {
        askedModes = numModes;
        // The -3 differs from the -1 of the system's own refusal, so a test can tell which of the
        // two answered.
        return numModes > 0 ? 0 : -3;
    }
    const Vector &getEigenvector(int mode) override {
        vector(0) = mode;
        return vector;
    }
    double getEigenvalue(int mode) override { return mode * mode; }
    int setSize() override { return 0; }

    int askedModes = 0;
    static int deleted;
    Vector vector;
};
int StubEigenSolver::deleted = 0;

struct StubEigenSOE : EigenSOE {
    explicit StubEigenSOE(EigenSystemSolver &solver) : EigenSOE(solver, 98) {}
    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }
    int addA(const Matrix &, const ID &, double) override { return 0; }
    int addM(const Matrix &, const ID &, double) override { return 0; }
    int setSize(Graph &) override { return 0; }
    void zeroA() override {}
    void zeroM() override {}
};

TEST(EigenSOE, SolveNeedsAModeCountAndForwardsToTheSolver) {
    StubEigenSolver solver;
    StubEigenSOE system(solver);
    ConsoleRecorder console;
    EXPECT_EQ(system.solve(), -1);
    EXPECT_EQ(console.text(), "ERROR EigenSOE::solve(void) - need to specify numModes\n");
    EXPECT_EQ(solver.askedModes, 0);

    EXPECT_EQ(system.solve(3), 0);
    EXPECT_EQ(solver.askedModes, 3);
    EXPECT_EQ(system.solve(0), -3);
    EXPECT_EQ(system.getEigenvalue(3), 9.0);
    EXPECT_EQ(system.getEigenvector(2)(0), 2.0);

    StubEigenSolver other;
    EXPECT_EQ(system.setSolver(other), 0);
    system.solve(5);
    EXPECT_EQ(other.askedModes, 5);
    // The 0 is left from solve(0) above; a 5 here would mean that the old solver was still being
    // called.
    EXPECT_EQ(solver.askedModes, 0);
}

TEST(EigenSOE, DoesNotDeleteItsSolver) {
    StubEigenSolver::deleted = 0;
    StubEigenSolver *solver = new StubEigenSolver();
    // The system holds a solver it did not create, and deleting the system must leave that solver
    // to its creator.
    delete new StubEigenSOE(*solver);
    EXPECT_EQ(StubEigenSolver::deleted, 0);
    delete solver;
    EXPECT_EQ(StubEigenSolver::deleted, 1);
}

} // namespace
