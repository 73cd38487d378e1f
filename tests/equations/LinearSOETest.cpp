// Behaviour shared by every linear system: each test runs on all of them.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "core/RecordingStream.h"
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
#include "equations/SystemBuilders.h"
#include "equations/UmfpackGenLinSOE.h"
#include "equations/UmfpackGenLinSolver.h"

namespace {

// One row of the table the tests run over: how to build a system, and the answers that differ from
// one kind to another. The message texts are compared character by character, tabs and double
// spaces included.
struct SystemKind {
    const char *name;
    // Makes a new system with a new solver on each call. The caller owns the system and deletes
    // it; the solver goes with it.
    std::function<LinearSOE *()> make;
    int classTag;
    const char *addAMessage;
    const char *addBMessage;
    const char *getXMessage;
    const char *getBMessage;
    // Rows that end before this member keep this text; the SymSparseLinSOE rows replace it.
    const char *setBMessage = "WARNING BandGenLinSOE::setB() -";
};

// Rows built on the same system class share their class tag and messages and differ in the
// solver's or the system's arguments: SuperLU appears with two settings, SymSparseLinSOE with its
// last argument from 1 to 4. A new row here is enough to put another system through every TEST_P
// below.
const SystemKind kinds[] = {
    {"ProfileSPD", [] { return new ProfileSPDLinSOE(*new ProfileSPDLinDirectSolver(1.0e-12)); }, 4,
     "FullGenLinSOE::addA()\t- Matrix and ID not of similar sizes\n",
     "ProfileSPDLinSOE::addB() - Vector and ID not of similar sizes\n",
     "FATAL ProfileSPDLinSOE::getX - vectX == 0", "FATAL ProfileSPDLinSOE::getB - vectB == 0"},
    {"BandSPD", [] { return new BandSPDLinSOE(*new BandSPDLinLapackSolver()); }, 3,
     "BandSPDLinSOE::addA()\t- Matrix and ID not of similar sizes\n",
     "BandSPDLinSOE::addB()\t- Vector and ID not of similar sizes\n",
     "FATAL BandSPDLinSOE::getX - vectX == 0", "FATAL BandSPDLinSOE::getB - vectB == 0"},
    {"BandGeneral", [] { return new BandGenLinSOE(*new BandGenLinLapackSolver()); }, 2,
     "BandGenLinSOE::addA()\t- Matrix and ID not of similar sizes\n",
     "BandGenLinSOE::addB()\t- Vector and ID not of similar sizes\n",
     "FATAL BandGenLinSOE::getX - vectX == 0!", "FATAL BandGenLinSOE::getB - vectB == 0!"},
    {"FullGeneral", [] { return new FullGenLinSOE(*new FullGenLinLapackSolver()); }, 1,
     "FullGenLinSOE::addA()\t- Matrix and ID not of similar sizes\n",
     "FullGenLinSOE::addB()\t- Vector and ID not of similar sizes\n",
     "FATAL FullGenLinSOE::getX - vectX == 0", "FATAL FullGenLinSOE::getB - vectB == 0"},
    {"SparseGeneral", [] { return new SparseGenColLinSOE(*new SuperLU(0, 0.0, 6, 6)); }, 6,
     "SparseGenColLinSOE::addA()  - Matrix and ID not of similar sizes\n",
     "SparseGenColLinSOE::addB()  - Vector and ID not of similar sizes\n",
     "FATAL SparseGenColLinSOE::getX - vectX == 0", "FATAL SparseGenColLinSOE::getB - vectB == 0"},
    {"SparseGeneralPivoting", [] { return new SparseGenColLinSOE(*new SuperLU(3, 1.0, 6, 6)); }, 6,
     "SparseGenColLinSOE::addA()  - Matrix and ID not of similar sizes\n",
     "SparseGenColLinSOE::addB()  - Vector and ID not of similar sizes\n",
     "FATAL SparseGenColLinSOE::getX - vectX == 0", "FATAL SparseGenColLinSOE::getB - vectB == 0"},
    {"UmfPack", [] { return new UmfpackGenLinSOE(*new UmfpackGenLinSolver()); }, 10,
     "UmfpackGenLinSOE::addA()  - Matrix and ID not of similar sizes\n",
     "UmfpackGenLinSOE::addB()  - Vector and ID not of similar sizes\n",
     "FATAL UmfpackGenLinSOE::getX - vectX == 0", "FATAL UmfpackGenLinSOE::getB - vectB == 0"},
    {"SparseSPDMinimumDegree", [] { return new SymSparseLinSOE(*new SymSparseLinSolver(), 1); }, 11,
     "SymSparseLinSOE::addA()  - Matrix and ID not of similar sizes\n",
     "SymSparseLinSOE::addB()  - Vector and ID not of similar sizes\n",
     "FATAL SymSparseLinSOE::getX - vectX == 0", "FATAL SymSparseLinSOE::getB - vectB == 0",
     "WARNING SymSparseLinSOE::setB() -"},
    {"SparseSPDNestedDissection", [] { return new SymSparseLinSOE(*new SymSparseLinSolver(), 2); },
     11, "SymSparseLinSOE::addA()  - Matrix and ID not of similar sizes\n",
     "SymSparseLinSOE::addB()  - Vector and ID not of similar sizes\n",
     "FATAL SymSparseLinSOE::getX - vectX == 0", "FATAL SymSparseLinSOE::getB - vectB == 0",
     "WARNING SymSparseLinSOE::setB() -"},
    {"SparseSPDReverseCuthillMcKee",
     [] { return new SymSparseLinSOE(*new SymSparseLinSolver(), 3); }, 11,
     "SymSparseLinSOE::addA()  - Matrix and ID not of similar sizes\n",
     "SymSparseLinSOE::addB()  - Vector and ID not of similar sizes\n",
     "FATAL SymSparseLinSOE::getX - vectX == 0", "FATAL SymSparseLinSOE::getB - vectB == 0",
     "WARNING SymSparseLinSOE::setB() -"},
    {"SparseSPDProfile", [] { return new SymSparseLinSOE(*new SymSparseLinSolver(), 4); }, 11,
     "SymSparseLinSOE::addA()  - Matrix and ID not of similar sizes\n",
     "SymSparseLinSOE::addB()  - Vector and ID not of similar sizes\n",
     "FATAL SymSparseLinSOE::getX - vectX == 0", "FATAL SymSparseLinSOE::getB - vectB == 0",
     "WARNING SymSparseLinSOE::setB() -"},
};

// Test names and messages show the kind by name.
void PrintTo(const SystemKind &kind, std::ostream *os) {
    *os << kind.name;
}

// Gives each test a system of its own, not yet sized, so a test must call setSize before it
// assembles. No state passes from one test or kind to the next.
class EverySystem : public ::testing::TestWithParam<SystemKind> {
protected:
    void SetUp() override { system = GetParam().make(); }
    // GoogleTest calls this after a failed ASSERT too, so the system is freed even when a test
    // body returns early.
    void TearDown() override { delete system; }
    LinearSOE *system = nullptr;
};

// Each TEST_P is run once for each row of kinds, under a name such as
// LinearSOE/EverySystem.EmptySystemSolves/UmfPack.
INSTANTIATE_TEST_SUITE_P(LinearSOE, EverySystem, ::testing::ValuesIn(kinds),
                         [](const ::testing::TestParamInfo<SystemKind> &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and no two may be equal; a new row's name must keep to that.
                             return std::string(info.param.name);
                         });

TEST_P(EverySystem, SolvesTheTridiagonalSystemOfOrder1000) {
    SpringChain chain(1000);
    ASSERT_EQ(system->setSize(chain.graph), 0);
    EXPECT_EQ(system->getNumEqn(), 1000);
    EXPECT_EQ(system->getClassTag(), GetParam().classTag);
    chain.assemble(*system);
    // The chain puts a load of size 1 on each equation, so the norm is the root of 1000 ones.
    EXPECT_DOUBLE_EQ(system->normRHS(), std::sqrt(1000.0));
    ASSERT_EQ(system->solve(), 0);

    const Vector &x = system->getX();
    ASSERT_EQ(x.Size(), 1000);
    // The tolerance is relative, since the displacements differ greatly in size along the chain.
    // ASSERT stops at the first wrong equation instead of printing up to 1000 failures.
    for (int i = 0; i < 1000; i++)
        ASSERT_NEAR(x(i), chain.exact(i), 1.0e-9 * chain.exact(i)) << "equation " << i;

    // A new right-hand side is solved with the factors already in place.
    system->zeroB();
    chain.assembleB(*system, 0.0); // adds nothing with factor 0
    // The vector holds ones; the factor 2 given to setB makes each load 2. The system is linear,
    // so the answer is twice the first one.
    Vector twos(1000);
    for (int i = 0; i < 1000; i++)
        twos(i) = 1.0;
    ASSERT_EQ(system->setB(twos, 2.0), 0);
    ASSERT_EQ(system->solve(), 0);
    for (int i = 0; i < 1000; i++)
        ASSERT_NEAR(system->getX()(i), 2.0 * chain.exact(i), 2.0e-9 * chain.exact(i));

    // After zeroA a fresh assembly is factorised again.
    system->zeroA();
    system->zeroB();
    // The answer expected is minus the first, so the -1 has to act on the loads and not on the
    // matrix: with both negated the signs would cancel, and the matrix would no longer be positive
    // definite.
    chain.assemble(*system, -1.0);
    ASSERT_EQ(system->solve(), 0);
    // Steps of 37 sample the chain and still reach its last equation, as 27 * 37 = 999.
    for (int i = 0; i < 1000; i += 37)
        EXPECT_NEAR(system->getX()(i), -chain.exact(i), 1.0e-9 * chain.exact(i));
}

// A system may keep the factors of its last matrix for a matrix assembled
// again to the same values; any other values must be factorised anew. The
// chain stiffened by a spring of 3 at its first equation is solved in the
// same way by a fresh system, for reference.
TEST_P(EverySystem, AMatrixAssembledAgainIsSolvedWithItsOwnValues) {
    SpringChain chain(200);
    // Assembles from zero and solves, on whichever system is passed, so that the fresh reference
    // and the system under test get the same calls in the same order.
    auto solveChain = [&](LinearSOE &target, double extra) {
        target.zeroA();
        target.zeroB();
        chain.assemble(target);
        if (extra != 0.0)
            target.addA(makeMatrix(1, 1, {extra}), makeID({0}));
        // The ASSERT macros return without a value and so cannot stand in a lambda that returns a
        // vector; EXPECT records the failure and goes on.
        EXPECT_EQ(target.solve(), 0);
        std::vector<double> x(200);
        for (int i = 0; i < 200; i++)
            x[i] = target.getX()(i);
        // The values are copied out of the system because its next solve changes what getX shows,
        // and the results of several solves are compared.
        return x;
    };
    LinearSOE *reference = GetParam().make();
    ASSERT_EQ(reference->setSize(chain.graph), 0);
    const std::vector<double> stiffened = solveChain(*reference, 3.0);
    delete reference;

    ASSERT_EQ(system->setSize(chain.graph), 0);
    const std::vector<double> plain = solveChain(*system, 0.0);
    // The matrices come in the order plain, plain, stiffened, plain, stiffened. That covers a
    // repeated matrix and changes in both directions; factors kept for too long would show up in
    // the solve after a change.
    for (int round = 0; round < 2; round++) {
        // Equal bits are asked for, not a tolerance: the same matrix and loads must give the same
        // solution, whether the factors were kept or made again.
        EXPECT_EQ(solveChain(*system, 0.0), plain) << "round " << round;
        std::vector<double> x = solveChain(*system, 3.0);
        for (int i = 0; i < 200; i++)
            ASSERT_NEAR(x[i], stiffened[i], 1e-9 * std::fabs(stiffened[i])) << "round " << round;
        // This shows that the comparison above can fail: the two solutions lie about 37 apart
        // here, while the tolerance is near 5e-6, so a solution from the wrong factors could not
        // slip through.
        EXPECT_LT(x[100], plain[100] - 10.0); // 5012.5 against 5050
    }
}

// The same with an entry that sums to zero: two couplings of equations 0 and
// 2 that cancel, and then one of them alone. Each round must solve the
// matrix it assembled, whatever the factors kept from the round before.
TEST_P(EverySystem, AnEntryThatSumsToZeroIsNoPartOfTheKeptMatrix) {
    SpringChain chain(50);
    Graph graph(50);
    std::vector<ID> elements = chain.elements;
    // The graph must know of the pair 0 and 2 before setSize, as a sparse system has places only
    // for the couplings in its graph. The chain itself joins neighbours only.
    elements.push_back(makeID({0, 2}));
    buildEquationGraph(graph, 50, elements);
    // The diagonal is zero, so this touches only the entries (0, 2) and (2, 0).
    const Matrix coupling = makeMatrix(2, 2, {0.0, 0.5, 0.5, 0.0});
    // With the factors {1, -1} each of the two entries becomes 0.5 - 0.5 = 0 exactly, which leaves
    // the chain's own matrix; with {1} it stays at 0.5.
    auto solveWith = [&](LinearSOE &target, std::initializer_list<double> factors) {
        target.zeroA();
        target.zeroB();
        chain.assemble(target);
        for (double factor : factors)
            target.addA(coupling, makeID({0, 2}), factor);
        EXPECT_EQ(target.solve(), 0);
        std::vector<double> x(50);
        for (int i = 0; i < 50; i++)
            x[i] = target.getX()(i);
        return x;
    };
    LinearSOE *reference = GetParam().make();
    ASSERT_EQ(reference->setSize(graph), 0);
    const std::vector<double> coupled = solveWith(*reference, {1.0});
    delete reference;

    ASSERT_EQ(system->setSize(graph), 0);
    for (int round = 0; round < 2; round++) {
        // The cancelled matrix is solved twice in a row and then the coupled one. The second round
        // starts from the factors of the coupled matrix, so each change is met in both directions.
        std::vector<double> cancelled = solveWith(*system, {1.0, -1.0});
        for (int i = 0; i < 50; i++)
            ASSERT_NEAR(cancelled[i], chain.exact(i), 1e-9 * chain.exact(i)) << "round " << round;
        EXPECT_EQ(solveWith(*system, {1.0, -1.0}), cancelled) << "round " << round;
        std::vector<double> x = solveWith(*system, {1.0});
        for (int i = 0; i < 50; i++)
            ASSERT_NEAR(x[i], coupled[i], 1e-9 * std::fabs(coupled[i])) << "round " << round;
    }
    // The coupling must move the solution visibly, or the loop could not tell the two matrices
    // apart.
    EXPECT_GT(std::fabs(coupled[1] - chain.exact(1)), 0.1);
}

// Every matrix of an assembly counts, however many go to the same entries:
// two equations with a unit spring to the ground each and n unit springs
// between them, K = [[1 + n, -n], [-n, 1 + n]], loaded by b = (1, 0), so
// x = ((1 + n), n) / (1 + 2 n). The places of the matrices worked out in one
// assembly serve the next; so many matrices on so few entries outnumber the
// places a system keeps, and the rest are placed anew each time.
TEST_P(EverySystem, ManyMatricesOnTheSameEquationsAreAllAssembled) {
    Graph graph(2);
    buildEquationGraph(graph, 2, {makeID({0, 1})});
    ASSERT_EQ(system->setSize(graph), 0);
    const Matrix ground = makeMatrix(1, 1, {1.0});
    const Matrix spring = makeMatrix(2, 2, {1.0, -1.0, -1.0, 1.0});
    // With the two ground springs this makes 402 calls of addA for a matrix of four entries.
    const int springs = 400;
    auto solveWith = [&](double fact) {
        system->zeroA();
        system->zeroB();
        system->addA(ground, makeID({0}));
        system->addA(ground, makeID({1}));
        for (int k = 0; k < springs; k++)
            system->addA(spring, makeID({0, 1}), fact);
        system->addB(makeVector({1.0}), makeID({0}));
        EXPECT_EQ(system->solve(), 0);
        return std::vector<double>{system->getX()(0), system->getX()(1)};
    };
    // The factors repeat once, change, and change back. For 1.0, n = 400 and x = (401, 400) / 801;
    // for 0.5, n = 200 and x = (201, 200) / 401. A single matrix lost or counted twice changes n
    // by 1 or 0.5, which the tolerance of 1e-12 would catch.
    for (double fact : {1.0, 1.0, 0.5, 1.0}) {
        double n = springs * fact;
        std::vector<double> x = solveWith(fact);
        EXPECT_NEAR(x[0], (1.0 + n) / (1.0 + 2.0 * n), 1e-12) << "springs of " << fact;
        EXPECT_NEAR(x[1], n / (1.0 + 2.0 * n), 1e-12) << "springs of " << fact;
    }
}

// An assembly need not repeat the one before: the same elements in another
// order, or an element on other equations (the spring between equations 2
// and 3 moved to 5 and 6), give the matrix a fresh system assembles from the
// same calls.
TEST_P(EverySystem, AnAssemblyUnlikeTheOneBeforeIsAssembledAsItComes) {
    SpringChain chain(30);
    std::vector<ID> asBefore = chain.elements;
    std::vector<ID> reversed(asBefore.rbegin(), asBefore.rend());
    std::vector<ID> moved = asBefore;
    // Element 3 is the spring between equations 2 and 3. The number of calls stays the same and
    // only the ID differs, so a system that goes by the position of a call alone would put the
    // spring in its old place.
    moved[3] = makeID({5, 6});
    struct Round {
        const char *name;
        // A reference, so the three vectors above must outlive the rounds; the elements are not
        // copied.
        const std::vector<ID> &elements;
    };
    const Round rounds[] = {{"as before", asBefore},
                            {"as before, again", asBefore},
                            {"in reverse order", reversed},
                            {"one element moved", moved},
                            {"as at first", asBefore}};
    const Matrix k = makeMatrix(2, 2, {1.0, -1.0, -1.0, 1.0});
    auto solveWith = [&](LinearSOE &target, const std::vector<ID> &elements) {
        target.zeroA();
        target.zeroB();
        for (const ID &e : elements)
            target.addA(k, e);
        chain.assembleB(target);
        EXPECT_EQ(target.solve(), 0);
        std::vector<double> x(30);
        for (int i = 0; i < 30; i++)
            x[i] = target.getX()(i);
        return x;
    };
    ASSERT_EQ(system->setSize(chain.graph), 0);
    for (const Round &round : rounds) {
        // The reference is new in every round. It has no earlier assembly to draw on, while the
        // system under test carries its state from round to round.
        LinearSOE *reference = GetParam().make();
        ASSERT_EQ(reference->setSize(chain.graph), 0);
        std::vector<double> expected = solveWith(*reference, round.elements);
        delete reference;
        std::vector<double> x = solveWith(*system, round.elements);
        for (int i = 0; i < 30; i++)
            ASSERT_NEAR(x[i], expected[i], 1e-12 * std::fabs(expected[i])) << round.name;
    }
    // The moved spring stiffens 5-6 and leaves 2-3 free: no displacement
    // like the chain's.
    LinearSOE *fresh = GetParam().make();
    // The chain's graph serves for the moved element too, since equations 5 and 6 are neighbours
    // that it already couples.
    ASSERT_EQ(fresh->setSize(chain.graph), 0);
    std::vector<double> x = solveWith(*fresh, moved);
    delete fresh;
    EXPECT_GT(std::fabs(x[3] - chain.exact(3)), 1.0);
}

// Sized anew for a pattern with one more coupling (equations 0 and 10),
// the chain's elements, the same calls as before, have other places.
TEST_P(EverySystem, ANewPatternIsAssembledInItsOwnPlaces) {
    SpringChain chain(20);
    std::vector<ID> coupled = chain.elements;
    coupled.push_back(makeID({0, 10}));
    Graph wider(20);
    buildEquationGraph(wider, 20, coupled);
    const Matrix k = makeMatrix(2, 2, {1.0, -1.0, -1.0, 1.0});
    // The pair 0 and 10 is always passed to addA, but with a coupling of 0 the call returns before
    // it looks at the ID. So the same function also works on the chain's own graph, which has no
    // such pair.
    auto solveChain = [&](LinearSOE &target, double coupling) {
        target.zeroA();
        target.zeroB();
        chain.assemble(target);
        target.addA(k, makeID({0, 10}), coupling);
        EXPECT_EQ(target.solve(), 0);
        std::vector<double> x(20);
        for (int i = 0; i < 20; i++)
            x[i] = target.getX()(i);
        return x;
    };
    ASSERT_EQ(system->setSize(chain.graph), 0);
    solveChain(*system, 0.0);
    // The second assembly can use the places worked out in the first, so there is something
    // outdated to drop when setSize brings the wider pattern.
    solveChain(*system, 0.0);
    ASSERT_EQ(system->setSize(wider), 0);
    std::vector<double> x = solveChain(*system, 2.0);
    LinearSOE *reference = GetParam().make();
    ASSERT_EQ(reference->setSize(wider), 0);
    std::vector<double> expected = solveChain(*reference, 2.0);
    delete reference;
    for (int i = 0; i < 20; i++)
        ASSERT_NEAR(x[i], expected[i], 1e-12 * std::fabs(expected[i])) << "equation " << i;
    // Without this check the test would pass even if the coupling were lost in both systems.
    EXPECT_LT(expected[5], chain.exact(5) - 1.0);
}

// The refused calls must also leave no trace: the values of B and the solution at the end are
// checked on the same system.
TEST_P(EverySystem, AssemblyRefusesMismatchedSizesAndSkipsNegativeEquations) {
    Graph graph(3);
    buildEquationGraph(graph, 3, {makeID({0, 1, 2})});
    ASSERT_EQ(system->setSize(graph), 0);

    ConsoleRecorder console;
    // Two rows fit the ID of two equations, three columns do not; one wrong dimension is enough
    // for a refusal.
    const Matrix wrong(2, 3);
    EXPECT_EQ(system->addA(wrong, makeID({0, 1}), 1.0), -1);
    EXPECT_EQ(console.text(), GetParam().addAMessage);
    // With factor 0 nothing is looked at, not even the sizes.
    console.clear();
    EXPECT_EQ(system->addA(wrong, makeID({0, 1}), 0.0), 0);
    EXPECT_EQ(console.text(), "");

    EXPECT_EQ(system->addB(makeVector({1.0, 2.0}), makeID({0}), 1.0), -1);
    EXPECT_EQ(console.text(), GetParam().addBMessage);
    console.clear();
    // The loads follow the ID: 5 goes to equation 2, 9 to equation 0, and the 7 at -1 is dropped
    // without a message. The next call takes 1 from equation 0 and drops its second entry, since 3
    // lies past the last equation. This leaves B = (8, 0, 5), whose norm is the root of 64 + 25 =
    // 89.
    EXPECT_EQ(system->addB(makeVector({5.0, 7.0, 9.0}), makeID({2, -1, 0}), 1.0), 0);
    EXPECT_EQ(system->addB(makeVector({1.0, 1.0}), makeID({0, 3}), -1.0), 0);
    const Vector &b = system->getB();
    EXPECT_EQ(b(0), 8.0);
    EXPECT_EQ(b(1), 0.0);
    EXPECT_EQ(b(2), 5.0);
    EXPECT_EQ(console.text(), "");
    EXPECT_DOUBLE_EQ(system->normRHS(), std::sqrt(89.0));

    // A diagonal matrix assembled through an ID with a fixed dof: only the
    // free entries count.
    const Matrix k = makeMatrix(2, 2, {2.0, 0.0, 0.0, 3.0});
    // Only the 3 has both its row and column free and lands at (0, 0). The next call adds 2 * 2 =
    // 4 at (1, 1) and 2 * 3 = 6 at (2, 2), so x = (8 / 3, 0 / 4, 5 / 6).
    EXPECT_EQ(system->addA(k, makeID({-1, 0}), 1.0), 0);
    EXPECT_EQ(system->addA(k, makeID({1, 2}), 2.0), 0);
    ASSERT_EQ(system->solve(), 0);
    EXPECT_NEAR(system->getX()(0), 8.0 / 3.0, 1e-15);
    EXPECT_NEAR(system->getX()(1), 0.0, 1e-15);
    EXPECT_NEAR(system->getX()(2), 5.0 / 6.0, 1e-15);
}

TEST_P(EverySystem, SetBCopiesScalesOrKeeps) {
    Graph graph(2);
    buildEquationGraph(graph, 2, {});
    ASSERT_EQ(system->setSize(graph), 0);
    ASSERT_EQ(system->setB(makeVector({1.0, 2.0}), 1.0), 0);
    EXPECT_EQ(system->getB()(1), 2.0);
    // A factor of 0 means that the call does nothing; it does not clear B.
    ASSERT_EQ(system->setB(makeVector({4.0, 6.0}), 0.0), 0);
    EXPECT_EQ(system->getB()(1), 2.0);
    // setB replaces, where addB adds: 4 * -0.5 = -2 stands alone, without the 1 that was there
    // before.
    ASSERT_EQ(system->setB(makeVector({4.0, 6.0}), -0.5), 0);
    EXPECT_EQ(system->getB()(0), -2.0);
    EXPECT_EQ(system->getB()(1), -3.0);

    ConsoleRecorder console;
    EXPECT_EQ(system->setB(makeVector({1.0, 2.0, 3.0}), 1.0), -1);
    EXPECT_EQ(console.text(), std::string(GetParam().setBMessage) + " incomptable sizes 2 and 3\n");
    // A refused vector leaves B as it was.
    EXPECT_EQ(system->getB()(0), -2.0);
}

TEST_P(EverySystem, SetXWritesOnlyInsideTheSystem) {
    Graph graph(3);
    buildEquationGraph(graph, 3, {});
    ASSERT_EQ(system->setSize(graph), 0);
    system->setX(makeVector({1.0, 2.0, 3.0}));
    system->setX(makeVector({9.0, 9.0})); // wrong size: ignored
    // The form with an index sets one value and leaves the others. For three equations the indices
    // 3 and -1 are the nearest ones outside the range, and both are ignored without a return code.
    system->setX(1, 7.0);
    system->setX(3, 9.0);
    system->setX(-1, 9.0);
    const Vector &x = system->getX();
    EXPECT_EQ(x(0), 1.0);
    EXPECT_EQ(x(1), 7.0);
    EXPECT_EQ(x(2), 3.0);
}

// No equations is a valid size: solve must report success and not treat the missing matrix as
// singular.
TEST_P(EverySystem, EmptySystemSolves) {
    Graph empty(0);
    ASSERT_EQ(system->setSize(empty), 0);
    EXPECT_EQ(system->getNumEqn(), 0);
    EXPECT_EQ(system->solve(), 0);
    EXPECT_EQ(system->normRHS(), 0.0);
    EXPECT_EQ(system->getX().Size(), 0);
}

// Goes from 40 equations to 7 and back to 40, so storage is used below its former size and then
// filled again.
TEST_P(EverySystem, ResizingKeepsWorking) {
    SpringChain large(40), small(7);
    ASSERT_EQ(system->setSize(large.graph), 0);
    large.assemble(*system);
    ASSERT_EQ(system->solve(), 0);

    ASSERT_EQ(system->setSize(small.graph), 0);
    EXPECT_EQ(system->getNumEqn(), 7);
    // The system starts empty again: nothing of the large one is left.
    EXPECT_EQ(system->normRHS(), 0.0);
    small.assemble(*system);
    ASSERT_EQ(system->solve(), 0);
    // The size of getX is left unchecked after the shrink because the full system keeps its longer
    // vector; only the first 7 values have a meaning common to all systems.
    for (int i = 0; i < 7; i++)
        EXPECT_NEAR(system->getX()(i), small.exact(i), 1e-12);

    ASSERT_EQ(system->setSize(large.graph), 0);
    large.assemble(*system);
    ASSERT_EQ(system->solve(), 0);
    EXPECT_EQ(system->getX().Size(), 40);
    for (int i = 0; i < 40; i++)
        EXPECT_NEAR(system->getX()(i), large.exact(i), 1e-10);
}

// A system asked before it was sized says so and answers no equations; it
// does not end the program (an analysis of an empty model asks).
TEST_P(EverySystem, AskingForTheVectorsBeforeSizingGivesNoEquations) {
    ConsoleRecorder console;
    // SetUp only constructs the system, so no vectors exist yet. The order of these two calls
    // matters, as the recorded text must hold the getX message first.
    EXPECT_EQ(system->getX().Size(), 0);
    EXPECT_EQ(system->getB().Size(), 0);
    EXPECT_EQ(console.text(),
              std::string(GetParam().getXMessage) + "\n" + GetParam().getBMessage + "\n");
}

// A solver that counts its deletions, for each kind of system.
int deletedSolvers = 0;

// Deleting through a base pointer reaches this destructor because the base's is virtual. The
// numerics are inherited unchanged, as in the other counting solvers below.
struct CountedProfileSolver : ProfileSPDLinDirectSolver {
    ~CountedProfileSolver() override { deletedSolvers++; }
};
struct CountedBandSPDSolver : BandSPDLinLapackSolver {
    ~CountedBandSPDSolver() override { deletedSolvers++; }
};
struct CountedBandGenSolver : BandGenLinLapackSolver {
    ~CountedBandGenSolver() override { deletedSolvers++; }
};
struct CountedFullGenSolver : FullGenLinLapackSolver {
    ~CountedFullGenSolver() override { deletedSolvers++; }
};
// Built with SuperLU's default arguments, unlike the two rows in kinds; the settings play no part
// in a count of deletions.
struct CountedSuperLU : SuperLU {
    ~CountedSuperLU() override { deletedSolvers++; }
};
struct CountedUmfpackSolver : UmfpackGenLinSolver {
    ~CountedUmfpackSolver() override { deletedSolvers++; }
};
struct CountedSymSparseSolver : SymSparseLinSolver {
    ~CountedSymSparseSolver() override { deletedSolvers++; }
};

// This is the opposite of the eigenvalue systems, which leave their solver alone. A solver handed
// to a linear system must come from new and must not be deleted or shared by the caller.
TEST(LinearSOE, DeletingASystemDeletesItsSolverOnce) {
    deletedSolvers = 0;
    delete new ProfileSPDLinSOE(*new CountedProfileSolver());
    delete new BandSPDLinSOE(*new CountedBandSPDSolver());
    delete new BandGenLinSOE(*new CountedBandGenSolver());
    delete new FullGenLinSOE(*new CountedFullGenSolver());
    delete new SparseGenColLinSOE(*new CountedSuperLU());
    delete new UmfpackGenLinSOE(*new CountedUmfpackSolver());
    delete new SymSparseLinSOE(*new CountedSymSparseSolver());
    // One for each system deleted above: a solver left behind would give less, one deleted twice
    // could give more.
    EXPECT_EQ(deletedSolvers, 7);
}

} // namespace
