#include "eigen/DenseModes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <new>

extern "C" {
void dsyev_(const char *jobz, const char *uplo, const int *n, double *a, const int *lda, double *w,
            double *work, const int *lwork, int *info, std::size_t jobzLength,
            std::size_t uploLength);
void dsygvx_(const int *itype, const char *jobz, const char *range, const char *uplo, const int *n,
             double *a, const int *lda, double *b, const int *ldb, const double *vl,
             const double *vu, const int *il, const int *iu, const double *abstol, int *m,
             double *w, double *z, const int *ldz, double *work, const int *lwork, int *iwork,
             int *ifail, int *info, std::size_t jobzLength, std::size_t rangeLength,
             std::size_t uploLength);
}

namespace {

// a x = w b x for the eigenvalues il .. iu (from 1, increasing) of the
// definite pair (a, b), b positive definite; Z^T b Z = I. info as LAPACK's:
// above n when b is not positive definite.
int definitePair(int n, double *a, double *b, int il, int iu, std::vector<double> &w,
                 std::vector<double> &z) {
    const int itype = 1;
    const double unused = 0.0;
    // Twice the underflow threshold: the eigenvalues as accurate as the
    // bisection can make them.
    const double abstol = 2.0 * DBL_MIN;
    const std::size_t size = static_cast<std::size_t>(n);
    const int count = iu - il + 1;
    int found = 0;
    int info = 0;
    int lwork = -1;
    double optimal = 0.0;
    std::vector<int> iwork(5 * size), ifail(size);
    w.assign(size, 0.0);
    z.assign(size * static_cast<std::size_t>(count), 0.0);
    dsygvx_(&itype, "V", "I", "U", &n, a, &n, b, &n, &unused, &unused, &il, &iu, &abstol, &found,
            w.data(), z.data(), &n, &optimal, &lwork, iwork.data(), ifail.data(), &info, 1, 1, 1);
    if (info != 0)
        return info;
    lwork = std::max(static_cast<int>(optimal), 8 * n);
    std::vector<double> work(static_cast<std::size_t>(lwork));
    dsygvx_(&itype, "V", "I", "U", &n, a, &n, b, &n, &unused, &unused, &il, &iu, &abstol, &found,
            w.data(), z.data(), &n, work.data(), &lwork, iwork.data(), ifail.data(), &info, 1, 1,
            1);
    if (info == 0 && found != count)
        info = 1;
    return info;
}

// The rank of the symmetric positive semi-definite M: its nonzero diagonal
// entries when it is diagonal (a lumped mass), else its eigenvalues above
// the roundings of the largest. -1 when LAPACK fails.
int rankOf(int n, const std::vector<double> &M) {
    const std::size_t size = static_cast<std::size_t>(n);
    bool diagonal = true;
    int nonzero = 0;
    for (std::size_t j = 0; j < size && diagonal; j++)
        for (std::size_t i = 0; i < size; i++) {
            const double value = M[j * size + i];
            if (i == j && value != 0.0)
                nonzero++;
            else if (i != j && value != 0.0)
                diagonal = false;
        }
    if (diagonal)
        return nonzero;
    std::vector<double> copy(M), w(size);
    int info = 0;
    int lwork = -1;
    double optimal = 0.0;
    dsyev_("N", "U", &n, copy.data(), &n, w.data(), &optimal, &lwork, &info, 1, 1);
    lwork = std::max(static_cast<int>(optimal), 3 * n);
    std::vector<double> work(static_cast<std::size_t>(lwork));
    dsyev_("N", "U", &n, copy.data(), &n, w.data(), work.data(), &lwork, &info, 1, 1);
    if (info != 0)
        return -1;
    const double noise = std::max(w[size - 1], 0.0) * static_cast<double>(n) * DBL_EPSILON;
    return static_cast<int>(
        std::count_if(w.begin(), w.end(), [noise](double v) { return v > noise; }));
}

} // namespace

DenseModes::Outcome DenseModes::solve(int n, std::vector<double> &A, std::vector<double> &M,
                                      int numModes) {
    modeValues.clear();
    modeVectors.clear();
    finite = 0;
    info = 0;
    if (n <= 0 || numModes <= 0 || numModes > n) {
        finite = std::max(n, 0);
        return tooFewModes;
    }
    const std::size_t size = static_cast<std::size_t>(n);
    const std::size_t modes = static_cast<std::size_t>(numModes);
    try {
        std::vector<double> w, z;
        // Each equation without mass is an infinite mode: the model has as
        // many finite ones as the rank of M.
        finite = rankOf(n, M);
        if (finite < 0) {
            finite = 0;
            info = 1;
            return lapackFailure;
        }
        if (finite < numModes)
            return tooFewModes;
        // The pair (M, A) first: M x = nu A x with nu = 1 / mu, the lowest
        // modes the largest nu, the infinite ones at nu = 0. Its
        // factorisation of A takes A's place, and the other pair needs A as
        // it was.
        std::vector<double> stiffness(A);
        info = definitePair(n, M.data(), A.data(), n - numModes + 1, n, w, z);
        if (info == 0) {
            modeValues.resize(modes);
            modeVectors.resize(size * modes);
            for (std::size_t k = 0; k < modes; k++) {
                // Mode k is the (k+1)-th largest nu; x^T A x = 1, so that
                // x^T M x = nu.
                const std::size_t column = modes - 1 - k;
                const double nu = w[column];
                if (!(nu > 0.0)) {
                    // Fewer modes than the rank of M promised: A is too
                    // near singular to tell them from the infinite ones.
                    finite = static_cast<int>(k);
                    modeValues.clear();
                    modeVectors.clear();
                    return tooFewModes;
                }
                modeValues[k] = 1.0 / nu;
                const double toMass = 1.0 / std::sqrt(nu);
                const double *x = z.data() + column * size;
                std::transform(x, x + size, modeVectors.data() + k * size,
                               [toMass](double v) { return v * toMass; });
            }
            return solved;
        }
        if (info <= n)
            return lapackFailure;

        // A is not positive definite: A x = mu M x, with M definite.
        std::copy(stiffness.begin(), stiffness.end(), A.begin());
        std::vector<double>().swap(stiffness);
        // M was left as it was: the failed factorisation was A's.
        info = definitePair(n, A.data(), M.data(), 1, numModes, w, z);
        if (info > n)
            return notDefinite;
        if (info != 0)
            return lapackFailure;
        modeValues.assign(w.begin(), w.begin() + static_cast<long>(modes));
        modeVectors.assign(z.begin(), z.begin() + static_cast<long>(size * modes));
        return solved;
    } catch (const std::bad_alloc &) {
        modeValues.clear();
        modeVectors.clear();
        return noMemory;
    }
}
