// The sign of the determinant that each linear system reads off its own
// factorisation, from the count of negative pivots and (for the LU systems)
// the parity of the row interchanges; systems whose factors do not show
// their pivots answer 0, "cannot tell".

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// Assembles the full symmetric matrix as one element over every equation and
// solves once; the result of solve.
int assembleAndSolve(LinearSOE &system, const Matrix &K) {
    int n = K.noRows();
    ID all(n);
    for (int i = 0; i < n; i++)
        all(i) = i;
    Graph graph(n);
    buildEquationGraph(graph, n, {all});
    if (system.setSize(graph) < 0)
        return -100;
    system.addA(K, all, 1.0);
    Vector b(n);
    b(0) = 1.0;
    system.addB(b, all, 1.0);
    return system.solve();
}

struct Kind {
    const char *name;
    std::function<LinearSOE *()> make;
    bool indefinite; // factorises a matrix with negative pivots
    bool tells;      // reads the sign off its factors
};

const Kind kinds[] = {
    {"FullGeneral", [] { return new FullGenLinSOE(*new FullGenLinLapackSolver); }, true, true},
    {"BandGeneral", [] { return new BandGenLinSOE(*new BandGenLinLapackSolver); }, true, true},
    {"BandSPD", [] { return new BandSPDLinSOE(*new BandSPDLinLapackSolver); }, false, true},
    {"ProfileSPD", [] { return new ProfileSPDLinSOE(*new ProfileSPDLinDirectSolver(1.0e-12)); },
     true, true},
    {"SparseSPD", [] { return new SymSparseLinSOE(*new SymSparseLinSolver, 1); }, false, true},
    {"SparseGeneral", [] { return new SparseGenColLinSOE(*new SuperLU(0, 1.0, 6, 6)); }, true,
     false},
    {"UmfPack", [] { return new UmfpackGenLinSOE(*new UmfpackGenLinSolver); }, true, false},
};

class EveryLinearSystem : public ::testing::TestWithParam<Kind> {};

INSTANTIATE_TEST_SUITE_P(Systems, EveryLinearSystem, ::testing::ValuesIn(kinds),
                         [](const ::testing::TestParamInfo<Kind> &info) {
                             return std::string(info.param.name);
                         });

} // namespace

// Determinants worked out by hand: a positive definite matrix (det
// 4 (3 - 1) - 1 = 7); one with a negative later pivot (det 2 * -3.5 = -7);
// and one with the block [0 1; 1 2] (det -1) beside 3, det -3, that LU
// factorises only after a row interchange (its first diagonal entry is
// zero). No sign can be told before a factorisation.
TEST_P(EveryLinearSystem, TellsTheSignOfTheDeterminantFromItsFactors) {
    const Kind &kind = GetParam();
    std::unique_ptr<LinearSOE> system(kind.make());
    EXPECT_EQ(system->determinantSign(), 0);

    struct Case {
        Matrix K;
        int sign;
        bool definite;
        bool needsPivoting;
    };
    const Case cases[] = {
        {makeMatrix(3, 3, {4.0, 1.0, 0.0, 1.0, 3.0, 1.0, 0.0, 1.0, 1.0}), 1, true, false},
        {makeMatrix(2, 2, {2.0, 1.0, 1.0, -3.0}), -1, false, false},
        {makeMatrix(3, 3, {0.0, 1.0, 0.0, 1.0, 2.0, 0.0, 0.0, 0.0, 3.0}), -1, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sign);
        // A fresh system each time: a failed factorisation leaves the matrix
        // overwritten.
        system.reset(kind.make());
        int result = assembleAndSolve(*system, c.K);
        bool canFactor =
            c.definite ||
            (kind.indefinite && !(c.needsPivoting && std::string(kind.name) == "ProfileSPD"));
        if (!canFactor) {
            EXPECT_LT(result, 0);
            EXPECT_EQ(system->determinantSign(), 0);
            continue;
        }
        ASSERT_EQ(result, 0);
        EXPECT_EQ(system->determinantSign(), kind.tells ? c.sign : 0);
    }
}

// The product of the pivots underflows long before the sign is in doubt: 501
// equations of -0.001 (det -1e-1503) give a product of -0 that tells
// nothing, while the count of negative pivots gives -1.
TEST(DeterminantSign, CountsPivotsWhereTheirProductUnderflows) {
    const int n = 501;
    Matrix K(n, n);
    for (int i = 0; i < n; i++)
        K(i, i) = -0.001;
    for (const Kind &kind : kinds) {
        if (!kind.indefinite || !kind.tells || std::string(kind.name) == "ProfileSPD")
            continue;
        SCOPED_TRACE(kind.name);
        std::unique_ptr<LinearSOE> system(kind.make());
        ASSERT_EQ(assembleAndSolve(*system, K), 0);
        EXPECT_EQ(system->determinantSign(), -1);
    }
    // The profile system factorises negative pivots after the first one.
    K(0, 0) = 0.001;
    ProfileSPDLinSOE profile(*new ProfileSPDLinDirectSolver(1.0e-12));
    ASSERT_EQ(assembleAndSolve(profile, K), 0);
    EXPECT_EQ(profile.determinant(), 0.0);
    EXPECT_EQ(profile.determinantSign(), 1);
}
