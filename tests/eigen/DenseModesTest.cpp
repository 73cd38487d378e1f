#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "eigen/DenseModes.h"

namespace {

// Column-major n x n from rows written out.
std::vector<double> dense(int n, std::initializer_list<double> rows) {
    std::vector<double> byRow(rows);
    std::vector<double> m(static_cast<std::size_t>(n * n));
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            m[static_cast<std::size_t>(j * n + i)] = byRow[static_cast<std::size_t>(i * n + j)];
    return m;
}

double massNorm(const std::vector<double> &M, const double *phi, int n) {
    double sum = 0.0;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            sum += phi[i] * M[static_cast<std::size_t>(j * n + i)] * phi[j];
    return sum;
}

// The two-storey shear building k1 = 200, k2 = 100, m1 = 2, m2 = 1:
// det(K - lambda M) = 2 lambda^2 - 500 lambda + 20000 = 0, lambda = 50 and
// 200; the shapes (1, 2) / sqrt(6) and (1, -1) / sqrt(3), mass-normalised.
TEST(DenseModes, TheShearBuilding) {
    const std::vector<double> K = dense(2, {300, -100, -100, 100});
    const std::vector<double> M = dense(2, {2, 0, 0, 1});
    std::vector<double> A = K, B = M;
    DenseModes modes;
    ASSERT_EQ(modes.solve(2, A, B, 2), DenseModes::solved);
    EXPECT_NEAR(modes.values()[0], 50.0, 1e-12);
    EXPECT_NEAR(modes.values()[1], 200.0, 1e-12);
    const double *phi1 = modes.vectors().data();
    const double *phi2 = phi1 + 2;
    double sign1 = phi1[0] > 0 ? 1.0 : -1.0, sign2 = phi2[0] > 0 ? 1.0 : -1.0;
    EXPECT_NEAR(sign1 * phi1[0], 1.0 / std::sqrt(6.0), 1e-14);
    EXPECT_NEAR(sign1 * phi1[1], 2.0 / std::sqrt(6.0), 1e-14);
    EXPECT_NEAR(sign2 * phi2[0], 1.0 / std::sqrt(3.0), 1e-14);
    EXPECT_NEAR(sign2 * phi2[1], -1.0 / std::sqrt(3.0), 1e-14);

    // One mode: the lowest.
    A = K;
    B = M;
    ASSERT_EQ(modes.solve(2, A, B, 1), DenseModes::solved);
    ASSERT_EQ(modes.values().size(), 1u);
    EXPECT_NEAR(modes.values()[0], 50.0, 1e-12);
}

// The chain K = [[2, -1, 0], [-1, 2, -1], [0, -1, 1]] with no mass on its
// middle equation. Condensing it by hand, K_c = K_mm - K_m0 K_00^-1 K_0m =
// [[1.5, -0.5], [-0.5, 0.5]] with M = I: lambda^2 - 2 lambda + 0.5 = 0,
// lambda = 1 -+ sqrt(0.5); the middle moves as (phi_0 + phi_2) / 2. There
// are two finite modes, and a third is refused with that count.
TEST(DenseModes, AMassWithAnEmptyRow) {
    const std::vector<double> K = dense(3, {2, -1, 0, -1, 2, -1, 0, -1, 1});
    const std::vector<double> M = dense(3, {1, 0, 0, 0, 0, 0, 0, 0, 1});
    std::vector<double> A = K, B = M;
    DenseModes modes;
    ASSERT_EQ(modes.solve(3, A, B, 2), DenseModes::solved);
    const double root = std::sqrt(0.5);
    EXPECT_NEAR(modes.values()[0], 1.0 - root, 1e-13);
    EXPECT_NEAR(modes.values()[1], 1.0 + root, 1e-13);
    for (int k = 0; k < 2; k++) {
        const double *phi = modes.vectors().data() + 3 * k;
        EXPECT_NEAR(massNorm(M, phi, 3), 1.0, 1e-13) << k;
        EXPECT_NEAR(phi[1], 0.5 * (phi[0] + phi[2]), 1e-13) << k;
        // (K_c - lambda) phi_m = 0, first row.
        EXPECT_NEAR((1.5 - modes.values()[k]) * phi[0] - 0.5 * phi[2], 0.0, 1e-13) << k;
    }

    A = K;
    B = M;
    EXPECT_EQ(modes.solve(3, A, B, 3), DenseModes::tooFewModes);
    EXPECT_EQ(modes.finiteModes(), 2);
    EXPECT_TRUE(modes.values().empty());
}

// A shifted pencil A = K - 100 M of the shear building is indefinite
// (lambda - 100 = -50 and 100): it is solved as (A, M) with M definite.
// With a singular M too neither pair is definite, and the route refuses.
TEST(DenseModes, AnIndefinitePencil) {
    const std::vector<double> shifted = dense(2, {300 - 200, -100, -100, 100 - 100});
    std::vector<double> A = shifted, B = dense(2, {2, 0, 0, 1});
    DenseModes modes;
    ASSERT_EQ(modes.solve(2, A, B, 2), DenseModes::solved);
    EXPECT_NEAR(modes.values()[0], -50.0, 1e-12);
    EXPECT_NEAR(modes.values()[1], 100.0, 1e-12);
    const std::vector<double> M = dense(2, {2, 0, 0, 1});
    EXPECT_NEAR(massNorm(M, modes.vectors().data(), 2), 1.0, 1e-13);

    A = shifted;
    B = dense(2, {2, 0, 0, 0});
    EXPECT_EQ(modes.solve(2, A, B, 1), DenseModes::notDefinite);
}

// Two unit masses joined by a spring of 4 and held by nothing: a rigid
// mode at 0 and lambda = 4 (1/m1 + 1/m2) = 8. K is singular, exactly or
// within a rounding of its entries (then its factor exists, with a pivot
// of that rounding, and the rigid mode has a huge 1 / lambda beside which
// the other looks small); either way both modes are finite and found.
TEST(DenseModes, AFreeBodyHasItsRigidMode) {
    for (double rounding : {0.0, 2.0 * DBL_EPSILON}) {
        SCOPED_TRACE(rounding);
        std::vector<double> A = dense(2, {4, -4, -4, 4 * (1 + rounding)});
        std::vector<double> B = dense(2, {1, 0, 0, 1});
        DenseModes modes;
        ASSERT_EQ(modes.solve(2, A, B, 2), DenseModes::solved);
        EXPECT_NEAR(modes.values()[0], 0.0, 1e-12);
        EXPECT_NEAR(modes.values()[1], 8.0, 1e-12);
        // The rigid mode moves both masses alike, the other opposes them.
        const double *phi = modes.vectors().data();
        EXPECT_NEAR(std::fabs(phi[0]), 1.0 / std::sqrt(2.0), 1e-8);
        EXPECT_NEAR(phi[0], phi[1], 1e-8);
        EXPECT_NEAR(phi[2], -phi[3], 1e-8);
    }
}

// A spring of 1e308 to the ground beside one of 1 to a second unit mass:
// lambda = ((k + 2) -+ sqrt(k^2 + 4)) / 2, about 1 and k + 2 = 1e308. A
// third node without mass, on a spring of 1, condenses to the same pair.
// Every mode the route gives holds A x = mu M x and x^T M x = 1.
TEST(DenseModes, ModesFarAboveTheLowest) {
    const double k = 1e308;
    std::vector<double> A = dense(2, {k + 1, -1, -1, 1}), B = dense(2, {1, 0, 0, 1});
    DenseModes modes;
    ASSERT_EQ(modes.solve(2, A, B, 2), DenseModes::solved);
    EXPECT_NEAR(modes.values()[0], 1.0, 1e-12);
    EXPECT_NEAR(modes.values()[1] / k, 1.0, 1e-12);
    EXPECT_NEAR(massNorm(dense(2, {1, 0, 0, 1}), modes.vectors().data() + 2, 2), 1.0, 1e-12);

    A = dense(3, {k + 1, -1, 0, -1, 2, -1, 0, -1, 1});
    B = dense(3, {1, 0, 0, 0, 1, 0, 0, 0, 0});
    ASSERT_EQ(modes.solve(3, A, B, 2), DenseModes::solved);
    EXPECT_NEAR(modes.values()[0], 1.0, 1e-12);
    EXPECT_NEAR(modes.values()[1] / k, 1.0, 1e-12);
}

} // namespace
