// The curvature-to-deflection influence matrix against the double integrals
// of polynomial curvatures with zero end deflections.

#include <gtest/gtest.h>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "element/geometry/CBDIinfluenceMatrix.h"

namespace {

TEST(CBDIinfluenceMatrix, TwoEndPointsGiveNoDeflection) {
    const double xi[] = {0.0, 1.0};
    Matrix ls(2, 2);
    ls(0, 0) = 99.0; // replaced, not added to
    getCBDIinfluenceMatrix(2, xi, 3.0, ls);
    for (int i = 0; i < 2; i++)
        for (int j = 0; j < 2; j++)
            EXPECT_NEAR(ls(i, j), 0.0, 1e-15);
}

TEST(CBDIinfluenceMatrix, ThreePointsHaveTheHandMiddleRow) {
    const double xi[] = {0.0, 0.5, 1.0};
    Matrix ls(3, 3);
    getCBDIinfluenceMatrix(3, xi, 1.0, ls);
    const double middle[] = {-1.0 / 96.0, -5.0 / 48.0, -1.0 / 96.0};
    for (int j = 0; j < 3; j++) {
        EXPECT_NEAR(ls(0, j), 0.0, 1e-15);
        EXPECT_NEAR(ls(2, j), 0.0, 1e-15);
        EXPECT_NEAR(ls(1, j), middle[j], 1e-15);
    }
}

TEST(CBDIinfluenceMatrix, ConstantCurvatureGivesTheParabola) {
    // w(x) = L^2 kappa (x^2 - x) / 2 at any points.
    const double xi[] = {0.0, 0.1727, 0.5, 0.8273, 1.0};
    const double L = 120.0, kappa = 0.002;
    Matrix ls(5, 5);
    getCBDIinfluenceMatrix(5, xi, L, ls);
    Vector curvature(5);
    for (int i = 0; i < 5; i++)
        curvature(i) = kappa;
    Vector w = ls * curvature;
    for (int i = 0; i < 5; i++)
        EXPECT_NEAR(w(i), L * L * kappa * (xi[i] * xi[i] - xi[i]) / 2, 1e-10) << i;
    EXPECT_NEAR(w(2), -L * L * kappa / 8, 1e-10);

    // The matrix form of the points gives the same matrix.
    Matrix points(5, 1);
    for (int i = 0; i < 5; i++)
        points(i, 0) = xi[i];
    Matrix fromMatrix(5, 5);
    getCBDIinfluenceMatrix(5, points, L, fromMatrix);
    for (int i = 0; i < 5; i++)
        for (int j = 0; j < 5; j++)
            EXPECT_EQ(fromMatrix(i, j), ls(i, j));
}

} // namespace
