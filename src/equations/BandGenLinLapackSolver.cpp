/*
 * Solves the band system in place: B is copied to X, the system's matrix array is overwritten by
 * its LU factors, and X ends as the solution. setSize must provide the pivot space before solve.
 * The pivots in iPiv and the factors in the system's array belong together, so later substitutions
 * and the determinant sign need both unchanged. The system's factored flag says whether the array
 * holds factors or an assembled matrix.
 */
#include "equations/BandGenLinLapackSolver.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "core/MessageStream.h"
#include "equations/BandGenLinSOE.h"
#include "equations/BlasThreads.h"
#include "equations/DenseKernels.h"

extern "C" {
void dgbsv_(const int *n, const int *kl, const int *ku, const int *nrhs, double *ab,
            const int *ldab, int *ipiv, double *b, const int *ldb, int *info);
// transLength is the hidden length Fortran compilers append for a character argument, 1 for a
// single letter.
void dgbtrs_(const char *trans, const int *n, const int *kl, const int *ku, const int *nrhs,
             const double *ab, const int *ldab, const int *ipiv, double *b, const int *ldb,
             int *info, std::size_t transLength);
}

BandGenLinLapackSolver::BandGenLinLapackSolver()
    : BandGenLinSolver(2), iPiv(nullptr), pivotCapacity(0) {}

BandGenLinLapackSolver::~BandGenLinLapackSolver() {
    delete[] iPiv;
}

int BandGenLinLapackSolver::sendSelf(int, ObjectChannel &) {
    return 0;
}

int BandGenLinLapackSolver::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int BandGenLinLapackSolver::setSize() {
    if (theSOE == nullptr)
        return 0;
    int n = theSOE->size;
    // The buffer only grows, and growing discards the old pivots, so factors made with them cannot
    // be used afterwards.
    if (pivotCapacity < n) {
        delete[] iPiv;
        iPiv = new (std::nothrow) int[n];
        if (iPiv == nullptr) {
            *consoleStream << "WARNING BandGenLinLapackSolver::setSize() "
                           << " - ran out of memory for iPiv of size " << n << "\n";
            // With no capacity, solve refuses any system that has equations.
            pivotCapacity = 0;
            return -1;
        }
        pivotCapacity = n;
    }
    return 0;
}

int BandGenLinLapackSolver::solve() {
    if (theSOE == nullptr) {
        *consoleStream << "WARNING BandGenLinLapackSolver::solve(void)- "
                       << " No LinearSOE object has been set\n";
        return -1;
    }

    int n = theSOE->size;
    if (pivotCapacity < n) {
        *consoleStream << "WARNING BandGenLinLapackSolver::solve(void)- "
                       << " iPiv not large enough - has setSize() been called?\n";
        return -1;
    }
    // LAPACK refuses a leading dimension of 0, so an empty system is solved
    // here.
    if (n == 0)
        return 0;

    int kl = theSOE->numSubD;
    int ku = theSOE->numSuperD;
    // The extra kl rows take the fill-in from row interchanges: kl = 1 and ku = 2 give 5 rows,
    // with the diagonal in row 3 counted from 0.
    int ldA = 2 * kl + ku + 1;
    int nrhs = 1;
    int ldB = n;
    int info = 0;
    double *A = theSOE->A;
    double *X = theSOE->X;
    const double *B = theSOE->B;
    // LAPACK overwrites the right-hand side it is given, so B itself stays intact.
    for (int i = 0; i < n; i++)
        X[i] = B[i];

    std::size_t length = static_cast<std::size_t>(ldA) * n;
    // A newly assembled matrix whose factors are still held skips the factorisation and goes
    // straight to substitution.
    if (!theSOE->factored && theSOE->reuse.factorsHold(A, length))
        theSOE->factored = true;
    if (theSOE->factored) {
        dgbtrs_("N", &n, &kl, &ku, &nrhs, A, &ldA, iPiv, X, &ldB, &info, 1);
    } else {
        // The estimate grows with the size and both bandwidths: n = 1000 with kl = ku = 10 gives
        // 462000. The object lives to the end of this branch, so it also spans the condition
        // estimate.
        BlasThreads threads(BlasThreads::forWork(2.0 * n * (kl + 1.0) * (kl + ku + 1.0)));
        // The matrix sits below the kl rows kept free for the fill-in.
        const std::size_t diagonalRow = static_cast<std::size_t>(kl) + ku;
        // The diagonal and the norm must be taken now, because dgbsv_ replaces the matrix with its
        // factors.
        condition.prepare(
            n, [&](int k) { return A[k * static_cast<std::size_t>(ldA) + diagonalRow]; });
        for (int k = 0; k < n; k++)
            for (int r = std::max(0, k - ku); r <= std::min(n - 1, k + kl); r++)
                condition.addToNorm(r, k,
                                    A[k * static_cast<std::size_t>(ldA) + diagonalRow + r - k]);
        dgbsv_(&n, &kl, &ku, &nrhs, A, &ldA, iPiv, X, &ldB, &info);
        // Singular to working precision, as LAPACK's expert driver says it.
        if (info == 0) {
            // The estimate asks for solves with the matrix and its transpose; both use the factors
            // just made.
            double rcond = condition.reciprocal(n, [&](double *x, bool transposed) {
                int solved = 0;
                dgbtrs_(transposed ? "T" : "N", &n, &kl, &ku, &nrhs, A, &ldA, iPiv, x, &ldB,
                        &solved, 1);
                return solved == 0;
            });
            // Written as a negation so that a NaN estimate also counts as singular. n + 1 keeps
            // this case apart from a zero pivot, which gives 1 .. n.
            if (!(rcond >= dense::singularCondition))
                info = n + 1;
        }
    }

    if (info != 0) {
        // The array may now hold unusable factors, so they must not be matched by a later solve.
        theSOE->reuse.forget();
        int equation = condition.failedEquation(info, n);
        if (equation >= 0)
            theSOE->noteSingularEquation(equation, condition.assembledDiagonal(equation) == 0.0);
        *consoleStream << "WARNING BandGenLinLapackSolver::solve() -"
                       << "LAPACK routine returned " << info << "\n";
        // A positive INFO names a zero pivot, a negative one an argument
        // LAPACK refused: both are failures, so both give a negative result.
        return info > 0 ? -info : info;
    }

    theSOE->factored = true;
    return 0;
}

int BandGenLinLapackSolver::getDeterminantSign() {
    // 0 means the sign is unknown, as there are no factors to read it from.
    if (theSOE == nullptr || !theSOE->factored)
        return 0;
    int n = theSOE->size;
    int kl = theSOE->numSubD;
    int ku = theSOE->numSuperD;
    std::size_t ldA = 2 * kl + ku + 1;
    const double *A = theSOE->A;
    int sign = 1;
    for (int i = 0; i < n; i++) {
        // LAPACK pivots count from 1, so iPiv[i] == i + 1 means that row was not interchanged.
        // Pivots {2, 2} with U diagonal 3, -1 give one interchange and one negative entry, so the
        // sign is +1.
        if (iPiv[i] != i + 1)
            sign = -sign;
        // U(i,i) sits in row kl + ku of the band storage.
        if (A[kl + ku + i * ldA] < 0.0)
            sign = -sign;
    }
    return sign;
}
