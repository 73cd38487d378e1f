#ifndef TARVELIN_EQUATIONS_DENSEKERNELS_H
#define TARVELIN_EQUATIONS_DENSEKERNELS_H

// The BLAS and LAPACK routines of the factorisation kernels, declared with the
// Fortran calling convention of the installed libraries (arguments by
// reference, the hidden lengths of character arguments at the end), and thin
// wrappers that take values. Matrices are column-major.

#include <cstddef>

#include "equations/NumericalSingularity.h"

extern "C" {
void dtrsm_(const char *side, const char *uplo, const char *transa, const char *diag, const int *m,
            const int *n, const double *alpha, const double *a, const int *lda, double *b,
            const int *ldb, std::size_t, std::size_t, std::size_t, std::size_t);
void dgemm_(const char *transa, const char *transb, const int *m, const int *n, const int *k,
            const double *alpha, const double *a, const int *lda, const double *b, const int *ldb,
            const double *beta, double *c, const int *ldc, std::size_t, std::size_t);
void dtrsv_(const char *uplo, const char *trans, const char *diag, const int *n, const double *a,
            const int *lda, double *x, const int *incx, std::size_t, std::size_t, std::size_t);
void dgemv_(const char *trans, const int *m, const int *n, const double *alpha, const double *a,
            const int *lda, const double *x, const int *incx, const double *beta, double *y,
            const int *incy, std::size_t);
void dsyrk_(const char *uplo, const char *trans, const int *n, const int *k, const double *alpha,
            const double *a, const int *lda, const double *beta, double *c, const int *ldc,
            std::size_t, std::size_t);
void dpotrf_(const char *uplo, const int *n, double *a, const int *lda, int *info, std::size_t);
}

namespace dense {

// b = b L^-T for the m x n matrix b and the lower triangular L, whose
// diagonal is taken as ones when unit is set.
inline void solveRightLowerTransposed(int m, int n, const double *l, int ldl, double *b, int ldb,
                                      bool unit = false) {
    const double one = 1.0;
    dtrsm_("R", "L", "T", unit ? "U" : "N", &m, &n, &one, l, &ldl, b, &ldb, 1, 1, 1, 1);
}

// c = alpha a b^T + beta c, a being m x k and b n x k.
inline void multiplyTransposed(int m, int n, int k, double alpha, const double *a, int lda,
                               const double *b, int ldb, double beta, double *c, int ldc) {
    dgemm_("N", "T", &m, &n, &k, &alpha, a, &lda, b, &ldb, &beta, c, &ldc, 1, 1);
}

// x = L^-1 x (transposed false) or L^-T x (true) for the lower triangular L,
// whose diagonal is taken as ones when unit is set.
inline void solveLower(bool transposed, bool unit, int n, const double *l, int ldl, double *x) {
    const int one = 1;
    dtrsv_("L", transposed ? "T" : "N", unit ? "U" : "N", &n, l, &ldl, x, &one, 1, 1, 1);
}

// y = alpha a x + beta y (transposed false) or alpha a^T x + beta y, a m x n.
inline void multiplyVector(bool transposed, int m, int n, double alpha, const double *a, int lda,
                           const double *x, double beta, double *y) {
    const int one = 1;
    dgemv_(transposed ? "T" : "N", &m, &n, &alpha, a, &lda, x, &one, &beta, y, &one, 1);
}

} // namespace dense

#endif
