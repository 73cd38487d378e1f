#include "equations/BandSPDLinLapackSolver.h"

#include <algorithm>

#include <cstddef>

#include "core/MessageStream.h"
#include "equations/BandSPDLinSOE.h"
#include "equations/BlasThreads.h"
#include "equations/DenseKernels.h"

extern "C" {
void dpbsv_(const char *uplo, const int *n, const int *kd, const int *nrhs, double *ab,
            const int *ldab, double *b, const int *ldb, int *info, std::size_t uploLength);
void dpbtrs_(const char *uplo, const int *n, const int *kd, const int *nrhs, const double *ab,
             const int *ldab, double *b, const int *ldb, int *info, std::size_t uploLength);
}

BandSPDLinLapackSolver::BandSPDLinLapackSolver() : BandSPDLinSolver(3) {}

BandSPDLinLapackSolver::~BandSPDLinLapackSolver() = default;

int BandSPDLinLapackSolver::sendSelf(int, ObjectChannel &) {
    return 0;
}

int BandSPDLinLapackSolver::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int BandSPDLinLapackSolver::setSize() {
    return 0;
}

int BandSPDLinLapackSolver::solve() {
    if (theSOE == nullptr) {
        *consoleStream << "WARNING BandSPDLinLapackSolver::solve(void)- "
                       << " No LinearSOE object has been set\n";
        return -1;
    }

    int n = theSOE->size;
    // LAPACK refuses a leading dimension of 0, so an empty system is solved
    // here.
    if (n == 0)
        return 0;

    int kd = theSOE->bandRows - 1;
    int ldA = theSOE->bandRows;
    int nrhs = 1;
    int ldB = n;
    int info = 0;
    double *A = theSOE->A;
    double *X = theSOE->X;
    const double *B = theSOE->B;
    for (int i = 0; i < n; i++)
        X[i] = B[i];

    std::size_t length = static_cast<std::size_t>(ldA) * n;
    if (!theSOE->factored && theSOE->reuse.factorsHold(A, length))
        theSOE->factored = true;
    if (theSOE->factored) {
        dpbtrs_("U", &n, &kd, &nrhs, A, &ldA, X, &ldB, &info, 1);
    } else {
        BlasThreads threads(BlasThreads::forWork(double(n) * kd * (kd + 1.0)));
        // Entry (r, k), r <= k, of the upper band sits at A[k ldA + kd - (k - r)].
        condition.prepare(n, [&](int k) { return A[k * static_cast<std::size_t>(ldA) + kd]; });
        for (int k = 0; k < n; k++) {
            for (int r = std::max(0, k - kd); r <= k; r++) {
                double value = A[k * static_cast<std::size_t>(ldA) + kd - (k - r)];
                condition.addToNorm(r, k, value);
                if (r != k)
                    condition.addToNorm(k, r, value);
            }
        }
        dpbsv_("U", &n, &kd, &nrhs, A, &ldA, X, &ldB, &info, 1);
        // Singular to working precision, as LAPACK's expert driver says it.
        if (info == 0) {
            double rcond = condition.reciprocal(n, [&](double *x, bool) {
                int solved = 0;
                dpbtrs_("U", &n, &kd, &nrhs, A, &ldA, x, &ldB, &solved, 1);
                return solved == 0;
            });
            if (!(rcond >= dense::singularCondition))
                info = n + 1;
        }
    }

    if (info != 0) {
        theSOE->reuse.forget();
        int equation = condition.failedEquation(info, n);
        if (equation >= 0)
            theSOE->noteSingularEquation(equation, condition.assembledDiagonal(equation) == 0.0);
        *consoleStream << "WARNING BandSPDLinLapackSolver::solve() - the LAPACK"
                       << " routines returned " << info << "\n";
        // A positive INFO names a leading minor that is not positive
        // definite, a negative one an argument LAPACK refused: both are
        // failures, so both give a negative result.
        return info > 0 ? -info : info;
    }

    theSOE->factored = true;
    return 0;
}

int BandSPDLinLapackSolver::getDeterminantSign() {
    return theSOE != nullptr && theSOE->factored ? 1 : 0;
}
