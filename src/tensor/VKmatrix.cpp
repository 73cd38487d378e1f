/*
 * Factors square matrices and uses the factors for determinants and inverses, next to column
 * helpers and conversions to tensors. lu_decompose works on its own copy and returns both
 * triangles packed in one matrix, with the column swaps in indx and their sign in d. determinant
 * needs that sign, and lu_back_subst needs the same indx to reorder its right-hand side. Failed
 * checks print a message and exit the process, so a caller gets no error to handle.
 */
#include "tensor/VKmatrix.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tensor/VKtensor.h"

namespace {

[[noreturn]] void error(const char *message) {
    std::fprintf(stderr, "VKmatrix error: %s %s\n", message, "");
    std::exit(1);
}

const int threeByThree[4] = {3, 3, 3, 3};

} // namespace

VKmatrix::VKmatrix(int rows, int cols, double initval) : nDarray(2, rows, cols, initval) {}

VKmatrix::VKmatrix(const char *flag, int n) : nDarray(2, n, n, 0.0) {
    if (flag == nullptr || (flag[0] != 'I' && flag[0] != 'e')) {
        std::printf("\nTo create a 2nd rank Kronecker delta type: nDarray (\"I\",2);\n");
        std::exit(1);
    }
    for (int i = 0; i < n; i++)
        at(i, i) = 1.0;
}

VKmatrix::VKmatrix(const nDarray &array) : nDarray(array) {}

VKmatrix::VKmatrix(const VKmatrix &other) : nDarray(other) {}

VKmatrix &VKmatrix::operator=(const VKmatrix &other) {
    nDarray::operator=(other);
    return *this;
}

VKmatrix VKmatrix::transpose() const {
    VKmatrix result(cols(), rows(), 0.0);
    for (int i = 0; i < rows(); i++)
        for (int j = 0; j < cols(); j++)
            result.at(j, i) = at(i, j);
    return result;
}

void VKmatrix::copy_column(const VKmatrix &src, int src_col, int dst_col) {
    if (rows() != src.rows())
        error("number of rows must be equal for copy_column()");
    for (int i = 0; i < rows(); i++)
        at(i, dst_col) = src.at(i, src_col);
}

void VKmatrix::switch_columns(int a, int b) {
    VKmatrix work(rows(), 1, 0.0);
    for (int i = 0; i < rows(); i++)
        work.at(i, 0) = at(i, a);
    for (int i = 0; i < rows(); i++)
        at(i, a) = at(i, b);
    for (int i = 0; i < rows(); i++)
        at(i, b) = work.at(i, 0);
}

// Copies between its two arguments into elements dst already has; the object it is called on plays
// no part.
void VKmatrix::deepcopy(const VKmatrix &src, VKmatrix &dst) const {
    if (src.rows() != dst.rows() || src.cols() != dst.cols())
        error("matrices must be equal dimensions for deepcopy()");
    for (int i = 0; i < src.rows(); i++)
        for (int j = 0; j < src.cols(); j++)
            dst.at(i, j) = src.at(i, j);
}

// Entry j of the result is one over the largest magnitude in column j, so a column (0, -4, 2)
// gives 0.25.
VKmatrix VKmatrix::scale() const {
    if (rows() < 1 || cols() < 1)
        error("bad VKmatrix size for scale()");
    if (rows() != cols())
        error("VKmatrix must be square for scale()");
    VKmatrix result(rows(), 1, 0.0);
    const double eps = machine_epsilon();
    for (int j = 0; j < cols(); j++) {
        double big = 0.0;
        for (int i = 0; i < rows(); i++)
            if (std::fabs(at(i, j)) > big)
                big = std::fabs(at(i, j));
        // Negated so that a column of NaNs, which leaves big at 0, stops here too.
        if (!(big > eps))
            error("singular VKmatrix in scale()");
        result.at(j, 0) = 1.0 / big;
    }
    return result;
}

// Columns reordered, the matrix is the product of two factors: the lower triangle with the
// diagonal, and an upper triangle whose diagonal of ones is not stored. Rows (1, 2) and (3, 4)
// swap columns first, since 2/4 beats 1/3, and end as (2, 0.5) and (4, 1) with d = -1. The caller
// supplies indx with n rows.
VKmatrix VKmatrix::lu_decompose(VKmatrix &indx, int &d) const {
    if (rows() != cols())
        error("Matrix must be square to L-U decompose#\n");
    const int n = rows();
    d = 1;
    VKmatrix lu(n, n, 0.0);
    deepcopy(*this, lu);
    VKmatrix vv = lu.scale();
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < i; j++) {
            double sum = lu.at(i, j);
            for (int k = 0; k < j; k++)
                sum -= lu.at(i, k) * lu.at(k, j);
            lu.at(i, j) = sum;
        }
        double big = 0.0;
        int imax = 0;
        for (int j = i; j < n; j++) {
            double sum = lu.at(i, j);
            for (int k = 0; k < i; k++)
                sum -= lu.at(i, k) * lu.at(k, j);
            lu.at(i, j) = sum;
            double candidate = vv.at(j, 0) * std::fabs(sum);
            // On a tie the later column wins, which also decides the sign in d.
            if (candidate >= big) {
                big = candidate;
                imax = j;
            }
        }
        if (imax != i) {
            lu.switch_columns(imax, i);
            d = -d;
            // A scale factor belongs to its column, so it has to move with the swap.
            double t = vv.at(imax, 0);
            vv.at(imax, 0) = vv.at(i, 0);
            vv.at(i, 0) = t;
        }
        indx.at(i, 0) = imax;
        if (i < n - 1) {
            // An exactly zero pivot is nudged instead of reported.
            if (lu.at(i, i) == 0.0)
                lu.at(i, i) = 1.0e-20;
            double factor = 1.0 / lu.at(i, i);
            for (int j = i + 1; j < n; j++)
                lu.at(i, j) *= factor;
        }
    }
    // The loop skips the last pivot because nothing lies to its right to be divided, but
    // lu_back_subst divides by it as well.
    if (lu.at(n - 1, n - 1) == 0.0)
        lu.at(n - 1, n - 1) = 1.0e-20;
    return lu;
}

// Solves with the transpose of the factored matrix, hence at(j, i) in both passes, and overwrites
// b with the solution. For rows (1, 2) and (3, 4) and b = (1, 0) it leaves (-2, 1), the first row
// of the inverse.
void VKmatrix::lu_back_subst(const VKmatrix &indx, VKmatrix &b) const {
    if (rows() != cols())
        error("non-square lu_decomp VKmatrix in lu_back_subst()");
    const int n = rows();
    if (b.rows() != n)
        error("wrong size B vector passed to lu_back_subst()");
    if (indx.rows() != n)
        error("wrong size indx vector passed to lu_back_subst()");
    // Row of the first nonzero right-hand value. Earlier rows would only subtract zeros, so the
    // sums start there, which shortens the work for the unit columns from inverse().
    int first = -1;
    for (int i = 0; i < n; i++) {
        int ip = static_cast<int>(indx.at(i, 0));
        double sum = b.at(ip, 0);
        // Replays the column swaps on b in the order they were made; a different order would give
        // a different permutation.
        b.at(ip, 0) = b.at(i, 0);
        if (first >= 0) {
            for (int j = first; j < i; j++)
                sum -= at(j, i) * b.at(j, 0);
        } else if (sum != 0.0) {
            first = i;
        }
        b.at(i, 0) = sum;
    }
    for (int i = n - 1; i >= 0; i--) {
        double sum = b.at(i, 0);
        for (int j = i + 1; j < n; j++)
            sum -= at(j, i) * b.at(j, 0);
        b.at(i, 0) = sum / at(i, i);
    }
}

double VKmatrix::determinant() const {
    if (rows() != cols())
        error("VKmatrix must be square for determinant()");
    VKmatrix indx(rows(), 1, 0.0);
    int d = 1;
    VKmatrix lu = lu_decompose(indx, d);
    // Starting from the swap sign, the factors (2, 0.5) and (4, 1) with d = -1 give -1 * 2 * 1 =
    // -2.
    double result = d;
    for (int i = 0; i < rows(); i++)
        result *= lu.at(i, i);
    return result;
}

VKmatrix VKmatrix::inverse() const {
    if (rows() != cols())
        error("VKmatrix must be square for inverse()");
    const int n = rows();
    VKmatrix y("I", n);
    VKmatrix indx(n, 1, 0.0);
    int d = 1;
    VKmatrix lu = lu_decompose(indx, d);
    VKmatrix col(n, 1, 0.0);
    for (int i = 0; i < n; i++) {
        // y is both input and output: its unit column i is read before the solution replaces it,
        // and one factorization serves all n solves.
        for (int k = 0; k < n; k++)
            col.at(k, 0) = y.at(k, i);
        lu.lu_back_subst(indx, col);
        y.copy_column(col, 0, i);
    }
    return y.transpose();
}

// Both sides are row-major, so the nine values are copied in storage order; the matrix has to be 3
// x 3.
VKtensor VKmatrix::to_tensor2() const {
    VKtensor result(2, threeByThree, 0.0);
    for (int i = 0; i < 9; i++)
        result.data()[i] = data()[i];
    return result;
}

// Each index pair becomes one matrix subscript, so the matrix has to be 9 x 9: entry (2, 3, 1, 2)
// comes from row 5, column 1.
VKtensor VKmatrix::to_tensor4() const {
    VKtensor result(4, threeByThree, 0.0);
    for (int i1 = 1; i1 <= 3; i1++)
        for (int i2 = 1; i2 <= 3; i2++)
            for (int i3 = 1; i3 <= 3; i3++)
                for (int i4 = 1; i4 <= 3; i4++)
                    result.entry(i1, i2, i3, i4) = at((i1 - 1) * 3 + i2 - 1, (i3 - 1) * 3 + i4 - 1);
    return result;
}
