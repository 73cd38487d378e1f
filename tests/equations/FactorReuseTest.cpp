// The records that let a system keep the factors of its last matrix: they
// must say "keep" exactly when the matrix assembled again has the values it
// had, and otherwise hand back the matrix as direct assembly makes it.

#include <gtest/gtest.h>

#include <vector>

#include "equations/FactoredMatrixRecord.h"
#include "equations/InPlaceFactorReuse.h"

namespace {

// The four entries of a 2 x 2 matrix (as an in-place solver's array) and
// the contributions an assembly adds to them: (offset, value).
struct Contribution {
    std::size_t offset;
    double value;
};

// Assembles the first matrix directly, "factorises" it (the array is
// overwritten, as a factorisation overwrites it), then assembles the second
// through the reuse record and reports whether the factors may stand; the
// array is left as the solver would find it.
bool assembleTwice(InPlaceFactorReuse &reuse, std::vector<double> &array,
                   const std::vector<Contribution> &first,
                   const std::vector<Contribution> &second) {
    std::fill(array.begin(), array.end(), 0.0);
    for (const Contribution &c : first)
        reuse.add(array.data(), array.size(), c.offset, c.value);
    EXPECT_FALSE(reuse.factorsHold(array.data(), array.size()));
    std::fill(array.begin(), array.end(), -7.0); // the factors
    if (!reuse.keepFactors(true))
        std::fill(array.begin(), array.end(), 0.0);
    for (const Contribution &c : second)
        reuse.add(array.data(), array.size(), c.offset, c.value);
    return reuse.factorsHold(array.data(), array.size());
}

TEST(InPlaceFactorReuse, KeepsTheFactorsOnlyForTheSameMatrix) {
    const std::vector<Contribution> matrix = {{0, 4.0}, {1, 2.0}, {3, 5.0}, {3, 1.0}};
    struct Case {
        const char *name;
        std::vector<Contribution> again;
        bool keep;
        std::vector<double> array; // what the solver factorises when not kept
    };
    const std::vector<Case> cases = {
        {"the same contributions", matrix, true, {}},
        {"the same sums in another order", {{3, 1.0}, {0, 4.0}, {3, 5.0}, {1, 2.0}}, true, {}},
        {"an entry that cancels", {{0, 4.0}, {1, 2.0}, {3, 6.0}, {2, 1.0}, {2, -1.0}}, true, {}},
        {"one value changed", {{0, 4.0}, {1, 2.5}, {3, 6.0}}, false, {4.0, 2.5, 0.0, 6.0}},
        {"an entry missing", {{0, 4.0}, {3, 6.0}}, false, {4.0, 0.0, 0.0, 6.0}},
        {"a new entry", {{0, 4.0}, {1, 2.0}, {3, 6.0}, {2, 0.5}}, false, {4.0, 2.0, 0.5, 6.0}},
    };
    for (const Case &c : cases) {
        InPlaceFactorReuse reuse;
        std::vector<double> array(4);
        bool kept = assembleTwice(reuse, array, matrix, c.again);
        EXPECT_EQ(kept, c.keep) << c.name;
        if (kept)
            EXPECT_EQ(array, std::vector<double>(4, -7.0)) << c.name;
        else
            EXPECT_EQ(array, c.array) << c.name;
    }
}

// Once the factors are gone (a failed factorisation) the next assembly goes
// to the array, however equal its values.
TEST(InPlaceFactorReuse, AForgottenFactorisationIsNotKept) {
    InPlaceFactorReuse reuse;
    std::vector<double> array(2, 0.0);
    reuse.add(array.data(), 2, 0, 3.0);
    EXPECT_FALSE(reuse.factorsHold(array.data(), 2));
    reuse.forget();
    EXPECT_FALSE(reuse.keepFactors(true));
    // A system that was never factorised keeps nothing either.
    InPlaceFactorReuse fresh;
    EXPECT_FALSE(fresh.keepFactors(false));
}

TEST(FactoredMatrixRecord, MatchesTheRecordedBitsOnly) {
    FactoredMatrixRecord record;
    const std::vector<double> values = {1.0, 0.0, 2.0};
    EXPECT_FALSE(record.matches(values.data(), 3));
    record.record(values.data(), 3);
    EXPECT_TRUE(record.matches(values.data(), 3));
    const std::vector<double> negativeZero = {1.0, -0.0, 2.0};
    EXPECT_FALSE(record.matches(negativeZero.data(), 3));
    EXPECT_FALSE(record.matches(values.data(), 2));
    record.forget();
    EXPECT_FALSE(record.matches(values.data(), 3));
}

} // namespace

namespace {

// A solver's use of a record: a matrix that does not match is factorised
// and recorded. Counts the factorisations.
struct RecordingSolver {
    FactoredMatrixRecord record;
    int factorisations = 0;
    void solve(double value) {
        const double matrix[2] = {value, 1.0};
        if (record.matches(matrix, 2))
            return;
        factorisations++;
        record.record(matrix, 2);
    }
};

// The same for a solver that factorises in place: the array is overwritten
// by the factors, which are kept while the next matrix may match them.
struct InPlaceSolver {
    InPlaceFactorReuse reuse;
    std::vector<double> array = std::vector<double>(2, 0.0);
    bool factored = false;
    int factorisations = 0;
    void solve(double value) {
        if (!reuse.keepFactors(factored))
            std::fill(array.begin(), array.end(), 0.0);
        reuse.add(array.data(), 2, 0, value);
        reuse.add(array.data(), 2, 1, 1.0);
        if (!reuse.factorsHold(array.data(), 2)) {
            // What is factorised must be the matrix just assembled.
            EXPECT_EQ(array, (std::vector<double>{value, 1.0}));
            factorisations++;
            std::fill(array.begin(), array.end(), -7.0);
        }
        factored = true;
    }
};

// A matrix that changes at every factorisation is factorised every time,
// however rarely it is recorded; a matrix that stops changing is kept again
// within 16 factorisations; one that never changes is factorised once; and
// one that changes at the first iteration of each step only (a new matrix,
// then two the same) is factorised once a step.
template <class Solver> void expectTheRecordFollowsTheMatrix() {
    Solver linear;
    for (int k = 0; k < 100; k++)
        linear.solve(2.0);
    EXPECT_EQ(linear.factorisations, 1);

    Solver steps;
    for (int step = 0; step < 30; step++)
        for (int iteration = 0; iteration < 3; iteration++)
            steps.solve(1.0 + step);
    EXPECT_EQ(steps.factorisations, 30);

    Solver newton;
    for (int k = 0; k < 100; k++)
        newton.solve(1.0 + k);
    EXPECT_EQ(newton.factorisations, 100);
    for (int k = 0; k < 17; k++)
        newton.solve(-3.0);
    int settled = newton.factorisations;
    for (int k = 0; k < 50; k++)
        newton.solve(-3.0);
    EXPECT_EQ(newton.factorisations, settled);
}

TEST(FactoredMatrixRecord, FollowsAMatrixThatChangesAndOneThatStops) {
    expectTheRecordFollowsTheMatrix<RecordingSolver>();
}

TEST(InPlaceFactorReuse, FollowsAMatrixThatChangesAndOneThatStops) {
    expectTheRecordFollowsTheMatrix<InPlaceSolver>();
}

} // namespace
