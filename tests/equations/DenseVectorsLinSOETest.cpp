// The steps of setSize that every linear system takes from its shared base:
// the arrays of B and X only grow, and a solver that cannot be sized is
// reported in the system's own words (the symmetric sparse system never asks
// its solver).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

int solverSizings = 0;

// A solver of the given kind whose setSize always fails.
template <class Solver> struct RefusingSolver : Solver {
    int setSize() override {
        solverSizings++;
        return -7;
    }
};

struct SystemKind {
    const char *name;
    std::function<LinearSOE *()> make;
    std::function<LinearSOE *()> makeWithRefusingSolver;
    // What setSize of a three-equation chain prints when the solver refuses;
    // empty for a system that does not size its solver.
    const char *solverFailure;
    // The full system's views cover the whole capacity of B and X.
    bool viewsCoverCapacity = false;
};

const SystemKind kinds[] = {
    {"ProfileSPD", [] { return new ProfileSPDLinSOE(*new ProfileSPDLinDirectSolver(1.0e-12)); },
     [] { return new ProfileSPDLinSOE(*new RefusingSolver<ProfileSPDLinDirectSolver>()); },
     "WARNING ProfileSPDLinSOE::setSize : solver failed setSize()\n"},
    {"BandSPD", [] { return new BandSPDLinSOE(*new BandSPDLinLapackSolver()); },
     [] { return new BandSPDLinSOE(*new RefusingSolver<BandSPDLinLapackSolver>()); },
     "WARNING:BandSPDLinSOE::setSize : solver failed setSize()\n"},
    {"BandGeneral", [] { return new BandGenLinSOE(*new BandGenLinLapackSolver()); },
     [] { return new BandGenLinSOE(*new RefusingSolver<BandGenLinLapackSolver>()); },
     "WARNING:BandGenLinSOE::setSize : solver failed setSize()\n"},
    {"FullGeneral", [] { return new FullGenLinSOE(*new FullGenLinLapackSolver()); },
     [] { return new FullGenLinSOE(*new RefusingSolver<FullGenLinLapackSolver>()); },
     "WARNING:FullGenLinSOE::setSize : solver failed setSize()\n", true},
    {"SparseGeneral", [] { return new SparseGenColLinSOE(*new SuperLU(0, 0.0, 6, 6)); },
     [] { return new SparseGenColLinSOE(*new RefusingSolver<SuperLU>()); },
     "WARNING:SparseGenColLinSOE::setSize : solver failed setSize()\n"},
    // Three diagonal entries and the two couplings seen from both ends.
    {"UmfPack", [] { return new UmfpackGenLinSOE(*new UmfpackGenLinSolver()); },
     [] { return new UmfpackGenLinSOE(*new RefusingSolver<UmfpackGenLinSolver>()); },
     "UmfpackGenLinSOE::setSize - n 3 nnz 7 lVal 7\n"
     "WARNING:UmfpackGenLinSOE::setSize : solver failed setSize()\n"},
    {"SparseSPD", [] { return new SymSparseLinSOE(*new SymSparseLinSolver(), 1); },
     [] { return new SymSparseLinSOE(*new RefusingSolver<SymSparseLinSolver>(), 1); }, ""},
};

void PrintTo(const SystemKind &kind, std::ostream *os) {
    *os << kind.name;
}

class EverySystemsVectors : public ::testing::TestWithParam<SystemKind> {};

INSTANTIATE_TEST_SUITE_P(DenseVectorsLinSOE, EverySystemsVectors, ::testing::ValuesIn(kinds),
                         [](const ::testing::TestParamInfo<SystemKind> &info) {
                             return std::string(info.param.name);
                         });

// Where a view looks: the system's own array.
const double *address(const Vector &view) {
    return &const_cast<Vector &>(view)(0);
}

TEST_P(EverySystemsVectors, ShrinkingKeepsTheArraysAndResizesTheViews) {
    std::unique_ptr<LinearSOE> system(GetParam().make());
    SpringChain large(40), small(7);
    ASSERT_EQ(system->setSize(large.graph), 0);
    const double *x = address(system->getX());
    const double *b = address(system->getB());

    ASSERT_EQ(system->setSize(small.graph), 0);
    int viewLength = GetParam().viewsCoverCapacity ? 40 : 7;
    EXPECT_EQ(system->getX().Size(), viewLength);
    EXPECT_EQ(system->getB().Size(), viewLength);
    EXPECT_EQ(address(system->getX()), x);
    EXPECT_EQ(address(system->getB()), b);
    small.assemble(*system);
    ASSERT_EQ(system->solve(), 0);
    for (int i = 0; i < 7; i++)
        EXPECT_NEAR(system->getX()(i), small.exact(i), 1e-12);
    for (int i = 7; i < viewLength; i++)
        EXPECT_EQ(system->getX()(i), 0.0);

    // Back to the old size: still the same arrays, views of the whole system.
    ASSERT_EQ(system->setSize(large.graph), 0);
    EXPECT_EQ(system->getX().Size(), 40);
    EXPECT_EQ(address(system->getX()), x);
    EXPECT_EQ(address(system->getB()), b);
    EXPECT_EQ(system->normRHS(), 0.0);
}

TEST_P(EverySystemsVectors, ASolverThatCannotBeSizedIsReported) {
    std::unique_ptr<LinearSOE> system(GetParam().makeWithRefusingSolver());
    Graph graph(3);
    buildEquationGraph(graph, 3, {makeID({0, 1}), makeID({1, 2})});
    solverSizings = 0;
    ConsoleRecorder console;
    int result = system->setSize(graph);
    // The symmetric sparse system reports its segment count at every
    // setSize; that line is no failure.
    std::string text = console.text();
    const std::string segments = "nozeros in row segments ";
    if (text.rfind(segments, 0) == 0)
        text.erase(0, text.find('\n') + 1);
    EXPECT_EQ(text, GetParam().solverFailure);
    if (std::string(GetParam().solverFailure).empty()) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(solverSizings, 0);
    } else {
        EXPECT_EQ(result, -7);
        EXPECT_EQ(solverSizings, 1);
    }
    // The system itself is sized all the same.
    EXPECT_EQ(system->getNumEqn(), 3);
    EXPECT_EQ(system->getX().Size(), 3);
}

} // namespace
