#include <gtest/gtest.h>

#include "tensor/VKmatrix.h"
#include "tensor/VKtensor.h"

namespace {

VKmatrix fromRows(int n, std::initializer_list<double> values) {
    VKmatrix m(n, n, 0.0);
    int k = 0;
    for (double v : values) {
        m.at(k / n, k % n) = v;
        k++;
    }
    return m;
}

TEST(VKmatrix, DeterminantOfIdentityAndColumnExchange) {
    VKmatrix unit("I", 3);
    EXPECT_DOUBLE_EQ(unit.determinant(), 1.0);
    VKmatrix a = fromRows(3, {2, 1, 0, 1, 3, 1, 0, 1, 4});
    double det = a.determinant();
    EXPECT_NEAR(det, 2 * (12 - 1) - 1 * (4 - 0), 1e-12);
    a.switch_columns(0, 1);
    EXPECT_NEAR(a.determinant(), -det, 1e-12);
}

TEST(VKmatrix, DiagonalDeterminantAndInverse) {
    VKmatrix d = fromRows(3, {2, 0, 0, 0, 3, 0, 0, 0, 4});
    EXPECT_DOUBLE_EQ(d.determinant(), 24.0);
    VKmatrix inv = d.inverse();
    EXPECT_DOUBLE_EQ(inv.at(0, 0), 0.5);
    EXPECT_DOUBLE_EQ(inv.at(1, 1), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(inv.at(2, 2), 0.25);
}

TEST(VKmatrix, InverseOfANonSymmetricMatrixIsARealInverse) {
    // The final transpose of the transposed Crout scheme matters here.
    VKmatrix a = fromRows(3, {1, 2, 0, 0, 1, 3, 4, 0, 1});
    VKmatrix inv = a.inverse();
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            double sum = 0.0;
            for (int k = 0; k < 3; k++)
                sum += inv.at(i, k) * a.at(k, j);
            EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-14);
        }
}

TEST(VKmatrix, AnExactlyZeroPivotIsNudgedNotReported) {
    // The pivot of the last step vanishes: the matrix is singular but no
    // column is, so the factors carry 1e-20 and no error is raised.
    VKmatrix a = fromRows(3, {1, 2, 3, 2, 4, 6, 1, 1, 1});
    VKmatrix indx(3, 1, 0.0);
    int d = 0;
    VKmatrix lu = a.lu_decompose(indx, d);
    bool nudged = false;
    for (int i = 0; i < 3; i++)
        nudged = nudged || lu.at(i, i) == 1.0e-20;
    EXPECT_TRUE(nudged);
}

TEST(VKmatrix, LinearSolveThroughTheFactors) {
    VKmatrix a = fromRows(3, {3, 1, 0, 1, 4, 2, 0, 2, 5});
    VKmatrix indx(3, 1, 0.0);
    int d = 0;
    VKmatrix lu = a.lu_decompose(indx, d);
    // The factors solve the transposed system; a is symmetric, so
    // a x = (4, 7, 7) has x = (1, 1, 1).
    VKmatrix b(3, 1, 0.0);
    b.at(0, 0) = 4;
    b.at(1, 0) = 7;
    b.at(2, 0) = 7;
    lu.lu_back_subst(indx, b);
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(b.at(i, 0), 1.0, 1e-14);
}

TEST(VKmatrixDeathTest, WrongRightHandSideSize) {
    VKmatrix a = fromRows(3, {3, 1, 0, 1, 4, 2, 0, 2, 5});
    VKmatrix indx(3, 1, 0.0);
    int d = 0;
    VKmatrix lu = a.lu_decompose(indx, d);
    VKmatrix b(2, 1, 1.0);
    EXPECT_EXIT(lu.lu_back_subst(indx, b), testing::ExitedWithCode(1),
                "wrong size B vector passed to lu_back_subst");
}

TEST(VKmatrix, ToTensorFourMapsRowsAndColumnsToIndexPairs) {
    VKmatrix m(9, 9, 0.0);
    for (int r = 0; r < 9; r++)
        for (int c = 0; c < 9; c++)
            m.at(r, c) = 100 * r + c;
    VKtensor t = m.to_tensor4();
    EXPECT_EQ(t.value(1, 2, 3, 1), m.at(1, 6));
    // And back through the tensor's own matrix layout.
    VKmatrix back = t.to_matrix();
    EXPECT_EQ(back.at(4, 7), m.at(4, 7));
}

} // namespace
