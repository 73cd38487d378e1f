/*
 * Feeds small matrices with results known in closed form to MatrixOperations and compares what it
 * stores with those values. The usual path is to construct with a matrix, call a compute method
 * that returns 0 or -1, and read the result through its getter. Results that were never computed,
 * or whose computation was refused, are expected to read as zeros. Refusals also print a message,
 * which a ConsoleRecorder created beforehand picks up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "reliability/MatrixOperations.h"

namespace {

// The list needs rows * cols values, because the iterator moves on once per entry without looking
// at the list's end.
Matrix make(int rows, int cols, std::initializer_list<double> rowMajor) {
    Matrix m(rows, cols);
    auto it = rowMajor.begin();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            m(i, j) = *it++;
    return m;
}

void expectMatrixNear(const Matrix &actual, const Matrix &expected, double tolerance) {
    ASSERT_EQ(actual.noRows(), expected.noRows());
    ASSERT_EQ(actual.noCols(), expected.noCols());
    for (int i = 0; i < expected.noRows(); ++i)
        for (int j = 0; j < expected.noCols(); ++j)
            EXPECT_NEAR(actual(i, j), expected(i, j), tolerance) << "(" << i << ", " << j << ")";
}

} // namespace

TEST(MatrixOperations, IdentityGivesIdentityEverywhere) {
    Matrix identity = make(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    MatrixOperations ops(identity);
    EXPECT_EQ(ops.computeCholeskyAndItsInverse(), 0);
    EXPECT_EQ(ops.computeInverse(), 0);
    EXPECT_EQ(ops.computeTranspose(), 0);
    EXPECT_EQ(ops.computeTrace(), 0);
    expectMatrixNear(ops.getLowerCholesky(), identity, 0.0);
    expectMatrixNear(ops.getInverseLowerCholesky(), identity, 0.0);
    expectMatrixNear(ops.getInverse(), identity, 0.0);
    expectMatrixNear(ops.getTranspose(), identity, 0.0);
    // The product 1 * 1 * 1, not the sum 3.
    EXPECT_EQ(ops.getTrace(), 1.0);
}

TEST(MatrixOperations, CholeskyOfATwoByTwo) {
    MatrixOperations ops(make(2, 2, {4, 2, 2, 3}));
    EXPECT_EQ(ops.computeLowerCholesky(), 0);
    // By hand: l11 = sqrt(4) = 2, l21 = 2 / 2 = 1, l22 = sqrt(3 - 1 * 1) = sqrt(2).
    expectMatrixNear(ops.getLowerCholesky(), make(2, 2, {2, 0, 1, std::sqrt(2.0)}), 1e-15);
    EXPECT_EQ(ops.computeCholeskyAndItsInverse(), 0);
    expectMatrixNear(ops.getInverseLowerCholesky(),
                     make(2, 2, {0.5, 0, -1 / (2 * std::sqrt(2.0)), 1 / std::sqrt(2.0)}), 1e-15);
}

TEST(MatrixOperations, CholeskyAndInverseOfAThreeByThree) {
    // The second-difference matrix: L has sqrt((k+1)/k) on the diagonal and
    // the inverse is (1/4) [[3,2,1],[2,4,2],[1,2,3]].
    Matrix A = make(3, 3, {2, -1, 0, -1, 2, -1, 0, -1, 2});
    MatrixOperations ops(A);
    EXPECT_EQ(ops.computeCholeskyAndItsInverse(), 0);
    Matrix L = ops.getLowerCholesky();
    expectMatrixNear(L,
                     make(3, 3,
                          {std::sqrt(2.0), 0, 0, -1 / std::sqrt(2.0), std::sqrt(1.5), 0, 0,
                           -std::sqrt(2.0 / 3.0), std::sqrt(4.0 / 3.0)}),
                     1e-15);
    // Checks the inverse factor against the factor just verified, so it needs no closed form of
    // its own.
    expectMatrixNear(ops.getInverseLowerCholesky() * L, make(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}),
                     1e-15);
    EXPECT_EQ(ops.computeInverse(), 0);
    expectMatrixNear(ops.getInverse(), make(3, 3, {0.75, 0.5, 0.25, 0.5, 1, 0.5, 0.25, 0.5, 0.75}),
                     1e-15);
}

TEST(MatrixOperations, NotPositiveDefiniteIsRefused) {
    // The four fail differently: a first pivot of 0, a second pivot of 1 - 4 = -3, a second pivot
    // of 1 - 1 = 0, and a NaN, which a plain "pivot <= 0" test would let through because
    // comparisons with NaN are false.
    for (Matrix A : {make(2, 2, {0, 1, 1, 0}), make(2, 2, {1, 2, 2, 1}), make(2, 2, {1, 1, 1, 1}),
                     make(2, 2, {NAN, 0, 0, 1})}) {
        MatrixOperations ops(A);
        ConsoleRecorder console;
        EXPECT_EQ(ops.computeLowerCholesky(), -1);
        EXPECT_EQ(console.text(), "WARNING: MatrixOperations::computeLowerCholesky()\n"
                                  " ... matrix may be close to singular. \n");
        console.clear();
        EXPECT_EQ(ops.computeCholeskyAndItsInverse(), -1);
        EXPECT_EQ(console.text(), "WARNING: MatrixOperations::computeCholeskyAndItsInverse()\n"
                                  " ... matrix may be close to singular. \n");
        // Nothing half-computed is left behind.
        expectMatrixNear(ops.getLowerCholesky(), Matrix(2, 2), 0.0);
    }
}

TEST(MatrixOperations, InverseWithAZeroOnTheDiagonal) {
    // Elimination without row exchanges would divide by the zero pivot here. This matrix swaps two
    // rows and is its own inverse.
    MatrixOperations ops(make(2, 2, {0, 1, 1, 0}));
    EXPECT_EQ(ops.computeInverse(), 0);
    expectMatrixNear(ops.getInverse(), make(2, 2, {0, 1, 1, 0}), 0.0);

    // The first pivot is 0 again, but the determinant is -2 * 2 + 1 * 1 = -3, so an inverse
    // exists.
    MatrixOperations general(make(3, 3, {0, 2, 1, 1, 0, 0, 3, 1, 2}));
    EXPECT_EQ(general.computeInverse(), 0);
    Matrix product = general.getInverse() * make(3, 3, {0, 2, 1, 1, 0, 0, 3, 1, 2});
    expectMatrixNear(product, make(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}), 1e-15);
}

TEST(MatrixOperations, SingularInverseIsRefused) {
    // The second row is twice the first, so the determinant is 4 - 4 = 0.
    MatrixOperations ops(make(2, 2, {1, 2, 2, 4}));
    ConsoleRecorder console;
    EXPECT_EQ(ops.computeInverse(), -1);
    EXPECT_EQ(console.text(),
              "WARNING: MatrixOperations::computeInverse()\n ... matrix is singular. \n");
    expectMatrixNear(ops.getInverse(), Matrix(2, 2), 0.0);
}

TEST(MatrixOperations, ResultsBeforeComputingAreZero) {
    MatrixOperations ops(make(2, 2, {4, 2, 2, 3}));
    expectMatrixNear(ops.getInverse(), Matrix(2, 2), 0.0);
    expectMatrixNear(ops.getLowerCholesky(), Matrix(2, 2), 0.0);
    EXPECT_EQ(ops.getTrace(), 0.0);
}

TEST(MatrixOperations, SetMatrixStartsAfresh) {
    MatrixOperations ops(make(2, 2, {4, 2, 2, 3}));
    ops.computeInverse();
    EXPECT_EQ(ops.setMatrix(make(3, 3, {2, 0, 0, 0, 4, 0, 0, 0, 8})), 0);
    // The earlier 2 by 2 inverse has to be gone: the getter must already have the new size, filled
    // with zeros.
    expectMatrixNear(ops.getInverse(), Matrix(3, 3), 0.0);
    EXPECT_EQ(ops.computeInverse(), 0);
    expectMatrixNear(ops.getInverse(), make(3, 3, {0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.125}), 0.0);
}

TEST(MatrixOperations, TraceIsTheProductOfTheDiagonal) {
    // 2 * 3 * 4 = 24; the nines show that entries off the diagonal play no part.
    MatrixOperations ops(make(3, 3, {2, 9, 9, 9, 3, 9, 9, 9, 4}));
    EXPECT_EQ(ops.computeTrace(), 0);
    EXPECT_EQ(ops.getTrace(), 24.0);

    // An empty product is 1. The braces matter, since MatrixOperations empty(Matrix()) would
    // declare a function.
    MatrixOperations empty{Matrix()};
    EXPECT_EQ(empty.computeTrace(), 0);
    EXPECT_EQ(empty.getTrace(), 1.0);
}

TEST(MatrixOperations, NonSquareMatrices) {
    Matrix A = make(2, 3, {1, 2, 3, 4, 5, 6});
    MatrixOperations ops(A);
    ConsoleRecorder console;
    EXPECT_EQ(ops.computeTrace(), -1);
    EXPECT_EQ(console.text(), "MatrixOperations::computeTrace() - can not\n"
                              " compute the trace of a non-quadratic matrix.\n");
    EXPECT_EQ(ops.getTrace(), 0.0);
    console.clear();
    EXPECT_EQ(ops.computeLowerCholesky(), -1);
    EXPECT_EQ(ops.computeInverse(), -1);
    EXPECT_NE(console.text().find("non-quadratic"), std::string::npos);
    // Transposing has no need of a square matrix, so it succeeds where the other operations
    // refuse.
    EXPECT_EQ(ops.computeTranspose(), 0);
    expectMatrixNear(ops.getTranspose(), make(3, 2, {1, 4, 2, 5, 3, 6}), 0.0);
}
