// Cholesky within the envelope, block by block.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "equations/BlockEnvelope.h"

namespace {

// A symmetric matrix whose column j holds entries from row first[j] down:
// off the diagonal -(1 + (7 i + 3 j) mod 5) / 8, on it one more than the
// sum of its row's off-diagonal magnitudes, so that it is strictly
// diagonally dominant and positive definite.
struct EnvelopeMatrix {
    int n;
    std::vector<int> first;
    std::vector<double> dense; // column-major, both triangles

    EnvelopeMatrix(int size, const std::vector<int> &firstRows)
        : n(size), first(firstRows), dense(static_cast<std::size_t>(size) * size, 0.0) {
        for (int j = 0; j < n; j++)
            for (int i = first[j]; i < j; i++)
                at(i, j) = at(j, i) = -(1.0 + (7 * i + 3 * j) % 5) / 8.0;
        for (int j = 0; j < n; j++) {
            double sum = 0.0;
            for (int i = 0; i < n; i++)
                if (i != j)
                    sum += std::fabs(at(i, j));
            at(j, j) = 1.0 + sum;
        }
    }
    double &at(int i, int j) { return dense[static_cast<std::size_t>(j) * n + i]; }

    std::vector<double> held(const BlockEnvelope &envelope) {
        std::vector<double> values(envelope.entries(), 0.0);
        for (int j = 0; j < n; j++)
            for (int i = first[j]; i <= j; i++)
                values[envelope.place(i, j)] = at(i, j);
        return values;
    }
};

// Envelopes of several shapes, which take blocks of different widths: a
// band wide enough for the widest, a ragged one, a band whose edge steps,
// narrow ones, a diagonal, a single equation. The solve recovers a known x
// from b = A x formed here.
TEST(BlockEnvelope, FactorisesAndSolvesWithinTheEnvelope) {
    struct Case {
        const char *name;
        int n;
        int (*first)(int j);
    } cases[] = {
        {"ragged, up to 299 rows above the diagonal", 700,
         [](int j) { return std::max(0, j - (37 * j) % 300); }},
        {"regular, 650 rows above", 900, [](int j) { return std::max(0, j - 650); }},
        {"stepped, 100 to 130 rows above", 600,
         [](int j) { return std::max(0, j - 100 - (j / 50) % 4 * 10); }},
        {"narrow, 1 to 3 rows above", 300, [](int j) { return std::max(0, j - 1 - j % 3); }},
        {"a diagonal", 130, [](int j) { return j; }},
        {"one equation", 1, [](int j) { return j; }},
    };
    for (const Case &c : cases) {
        std::vector<int> first(c.n);
        int reach = 0;
        for (int j = 0; j < c.n; j++) {
            first[j] = c.first(j);
            reach = std::max(reach, j - first[j]);
        }
        EnvelopeMatrix a(c.n, first);
        BlockEnvelope envelope;
        ASSERT_TRUE(envelope.setLayout(first)) << c.name;
        EXPECT_EQ(envelope.numEqn(), c.n);
        // Never more than the band it lies in.
        EXPECT_LE(envelope.entries(), static_cast<std::size_t>(c.n) * (reach + 1)) << c.name;
        for (int j = 0; j < c.n; j++)
            EXPECT_LE(envelope.firstRow(j), first[j]) << c.name;

        std::vector<double> x(c.n), b(c.n, 0.0);
        for (int i = 0; i < c.n; i++)
            x[i] = 1.0 + i % 7 - 0.5 * (i % 3);
        for (int j = 0; j < c.n; j++)
            for (int i = 0; i < c.n; i++)
                b[i] += a.at(i, j) * x[j];
        std::vector<double> values = a.held(envelope);
        ASSERT_EQ(envelope.factorise(values.data()), 0) << c.name;
        // Three right-hand sides at once, b, 2 b and -b, in columns of a
        // leading dimension beyond n.
        const int ld = c.n + 3;
        std::vector<double> several(static_cast<std::size_t>(ld) * 3, 99.0);
        for (int k = 0; k < 3; k++)
            for (int i = 0; i < c.n; i++)
                several[static_cast<std::size_t>(k) * ld + i] = (k == 2 ? -1.0 : k + 1.0) * b[i];
        envelope.solve(values.data(), b.data());
        for (int i = 0; i < c.n; i++)
            ASSERT_NEAR(b[i], x[i], 1e-12 * 7.0) << c.name << ", equation " << i;
        envelope.solve(values.data(), several.data(), 3, ld);
        for (int k = 0; k < 3; k++) {
            for (int i = 0; i < c.n; i++)
                ASSERT_NEAR(several[static_cast<std::size_t>(k) * ld + i],
                            (k == 2 ? -1.0 : k + 1.0) * x[i], 2e-12 * 7.0)
                    << c.name << ", right-hand side " << k << ", equation " << i;
            // The rows beyond n are not touched.
            for (int i = c.n; i < ld; i++)
                ASSERT_EQ(several[static_cast<std::size_t>(k) * ld + i], 99.0) << c.name;
        }
    }
}

// The first pivot that is not positive is reported by its column, counted
// from 1: a diagonal entry of -1 in column 100 leaves the leading 100
// columns positive definite.
TEST(BlockEnvelope, ReportsTheColumnOfTheFirstPivotThatIsNotPositive) {
    const int n = 300;
    std::vector<int> first(n);
    for (int j = 0; j < n; j++)
        first[j] = std::max(0, j - 150 + j % 40);
    EnvelopeMatrix a(n, first);
    a.at(100, 100) = -1.0;
    BlockEnvelope envelope;
    ASSERT_TRUE(envelope.setLayout(first));
    std::vector<double> values = a.held(envelope);
    EXPECT_EQ(envelope.factorise(values.data()), 101);

    // Outside the envelope there is no place.
    EXPECT_EQ(envelope.place(0, 299), -1);
    EXPECT_GE(envelope.place(299, 299), 0);
}

} // namespace
