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
void dsymv_(const char *uplo, const int *n, const double *alpha, const double *a, const int *lda,
            const double *x, const int *incx, const double *beta, double *y, const int *incy,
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
    const double noise = std::max(w[size - 1], 0.0) * (static_cast<double>(n) * DBL_EPSILON);
    return static_cast<int>(
        std::count_if(w.begin(), w.end(), [noise](double v) { return v > noise; }));
}

// How many of the modes, from the lowest, the pair (A, M) holds to the
// roundings of a double: the residual A x - mu M x of each within 1e-8 of
// |A| |x| + |mu| |M| |x| (infinity norms; the symmetric A and M whole), and
// x^T M x within 1e-8 of 1. A solver that reduces the pair through a nearly
// singular factor keeps both for the modes it resolves; a mode lost in the
// roundings of a huge one misses them (a stiffness of 1e308 beside one of 1
// gave 9e16 for 1e308, its shape a copy of the first mode's, scaled to
// nothing).
int modesHeld(int n, const std::vector<double> &A, const std::vector<double> &M,
              const std::vector<double> &mu, const std::vector<double> &shapes) {
    const std::size_t size = static_cast<std::size_t>(n);
    auto norm = [size](const std::vector<double> &matrix) {
        double largest = 0.0;
        for (std::size_t i = 0; i < size; i++) {
            double row = 0.0;
            for (std::size_t j = 0; j < size; j++)
                row += std::fabs(matrix[j * size + i]);
            largest = std::max(largest, row);
        }
        return largest;
    };
    const double normA = norm(A), normM = norm(M);
    const int one = 1;
    const double unit = 1.0, zero = 0.0;
    std::vector<double> ax(size), mx(size);
    int held = 0;
    for (std::size_t k = 0; k < mu.size(); k++, held++) {
        const double *x = shapes.data() + k * size;
        dsymv_("U", &n, &unit, A.data(), &n, x, &one, &zero, ax.data(), &one, 1);
        dsymv_("U", &n, &unit, M.data(), &n, x, &one, &zero, mx.data(), &one, 1);
        double residual = 0.0, normX = 0.0, massNorm = 0.0;
        for (std::size_t i = 0; i < size; i++) {
            residual = std::max(residual, std::fabs(ax[i] - mu[k] * mx[i]));
            normX = std::max(normX, std::fabs(x[i]));
            massNorm += x[i] * mx[i];
        }
        const double scale = normA * normX + std::fabs(mu[k]) * normM * normX;
        if (!(residual <= 1e-8 * scale) || !(std::fabs(massNorm - 1.0) <= 1e-8))
            break;
    }
    return held;
}

} // namespace

DenseModes::Outcome DenseModes::solve(int n, std::vector<double> &A, std::vector<double> &M,
                                      int numModes) {
    modeValues.clear();
    modeVectors.clear();
    finite = 0;
    info = 0;
    resolved = 0;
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
        // modes the largest nu, the infinite ones at nu = 0. It overwrites
        // A and M, which the check of its modes and the other pair need as
        // they were.
        const std::vector<double> stiffness(A), mass(M);
        info = definitePair(n, M.data(), A.data(), n - numModes + 1, n, w, z);
        if (info == 0) {
            modeValues.resize(modes);
            modeVectors.resize(size * modes);
            std::size_t found = 0;
            for (; found < modes; found++) {
                // Mode k is the (k+1)-th largest nu; x^T A x = 1, so that
                // x^T M x = nu. The rank of M promised this mode: a nu at or
                // below zero is one lost in the roundings of the others.
                const std::size_t column = modes - 1 - found;
                const double nu = w[column];
                if (!(nu > 0.0))
                    break;
                modeValues[found] = 1.0 / nu;
                const double toMass = 1.0 / std::sqrt(nu);
                const double *x = z.data() + column * size;
                std::transform(x, x + size, modeVectors.data() + found * size,
                               [toMass](double v) { return v * toMass; });
            }
            modeValues.resize(found);
            modeVectors.resize(found * size);
            resolved = modesHeld(n, stiffness, mass, modeValues, modeVectors);
            if (resolved == numModes)
                return solved;
            // Modes lie too far above the lowest for this pair (A near
            // singular, or masses many orders apart): the pair (A, M) may
            // still tell them apart, if M is definite, since its lowest mu
            // do not sit beside a huge one.
        } else if (info <= n) {
            return lapackFailure;
        }
        const bool unresolvedHere = info == 0;
        modeValues.clear();
        modeVectors.clear();

        // A x = mu M x, with M definite: A is not positive definite (a shift
        // above the lowest mode), or the first pair did not resolve the
        // modes.
        std::copy(stiffness.begin(), stiffness.end(), A.begin());
        std::copy(mass.begin(), mass.end(), M.begin());
        info = definitePair(n, A.data(), M.data(), 1, numModes, w, z);
        if (info > n)
            return unresolvedHere ? unresolved : notDefinite;
        if (info != 0)
            return lapackFailure;
        modeValues.assign(w.begin(), w.begin() + static_cast<long>(modes));
        modeVectors.assign(z.begin(), z.begin() + static_cast<long>(size * modes));
        if (unresolvedHere) {
            resolved = std::max(resolved, modesHeld(n, stiffness, mass, modeValues, modeVectors));
            if (resolved < numModes) {
                modeValues.clear();
                modeVectors.clear();
                return unresolved;
            }
        }
        return solved;
    } catch (const std::bad_alloc &) {
        modeValues.clear();
        modeVectors.clear();
        return noMemory;
    }
}
