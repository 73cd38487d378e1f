// The small-matrix inverters hand back Matrix::Invert's result and status.

#include <gtest/gtest.h>

#include "core/Matrix.h"
#include "core/SmallMatrixInversion.h"

namespace {

// Reads n * n values without an end check, so a shorter list would be read past its end.
Matrix fromRows(int n, std::initializer_list<double> rowMajor) {
    Matrix m(n, n);
    auto it = rowMajor.begin();
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            m(i, j) = *it++;
    return m;
}

TEST(SmallMatrixInversion, InvertsTwoAndThreeByThree) {
    // [[4, 1], [2, 3]]^-1 = [[3, -1], [-2, 4]] / 10
    Matrix a = fromRows(2, {4, 1, 2, 3});
    Matrix inverse(2, 2);
    // The status comes back as a double here, whereas invertSquareMatrix returns one compared with
    // an integer.
    EXPECT_EQ(invertSmallMatrix(a, inverse), 0.0);
    EXPECT_NEAR(inverse(0, 0), 0.3, 1e-15);
    EXPECT_NEAR(inverse(0, 1), -0.1, 1e-15);
    EXPECT_NEAR(inverse(1, 0), -0.2, 1e-15);
    EXPECT_NEAR(inverse(1, 1), 0.4, 1e-15);

    // A symmetric tridiagonal matrix [[2,-1,0],[-1,2,-1],[0,-1,2]] has the
    // inverse [[3,2,1],[2,4,2],[1,2,3]] / 4.
    Matrix b = fromRows(3, {2, -1, 0, -1, 2, -1, 0, -1, 2});
    Matrix bInverse(3, 3);
    EXPECT_EQ(invertSmallMatrix(b, bInverse), 0.0);
    Matrix expected = fromRows(3, {0.75, 0.5, 0.25, 0.5, 1.0, 0.5, 0.25, 0.5, 0.75});
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            EXPECT_NEAR(bInverse(i, j), expected(i, j), 1e-15);
}

TEST(SmallMatrixInversion, SquareInverseIgnoresTheOrderArgument) {
    // Starts as zeros, so with 1 to 4 on the diagonal and a single entry above it the matrix is
    // upper triangular with determinant 24.
    Matrix a(4, 4);
    for (int i = 0; i < 4; i++)
        a(i, i) = i + 1.0;
    a(0, 3) = 1.0;
    // Only 4 matches the real size; 0 and 17 must give the same correct inverse.
    for (int order : {0, 4, 17}) {
        Matrix inverse(4, 4);
        EXPECT_EQ(invertSquareMatrix(order, a, inverse), 0);
        Matrix product = a * inverse;
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++)
                EXPECT_NEAR(product(i, j), i == j ? 1.0 : 0.0, 1e-14) << "order " << order;
    }
}

TEST(SmallMatrixInversion, SingularMatrixReportsTheSolverStatus) {
    // The second row is twice the first, so no inverse exists and both functions must return a
    // positive status.
    Matrix a = fromRows(2, {1, 2, 2, 4});
    Matrix inverse(2, 2);
    EXPECT_GT(invertSmallMatrix(a, inverse), 0.0);
    EXPECT_GT(invertSquareMatrix(2, a, inverse), 0);
}

} // namespace
