/*
 * Solves a dense system in place: the LU factors overwrite the matrix A, and the solution
 * overwrites a copy of B in X. setSize must have made room for the pivots before solve. A solve
 * first asks the system's reuse record whether kept factors still hold, then either substitutes
 * with them or factorises and checks the condition. The factored flag, shared with the system,
 * tells later solves and the determinant sign that A and iPiv hold factors.
 */
#include "equations/FullGenLinLapackSolver.h"

#include <cstddef>
#include <new>

#include "core/MessageStream.h"
#include "equations/BlasThreads.h"
#include "equations/DenseKernels.h"
#include "equations/FullGenLinSOE.h"

extern "C" {
void dgesv_(const int *n, const int *nrhs, double *a, const int *lda, int *ipiv, double *b,
            const int *ldb, int *info);
void dgetrs_(const char *trans, const int *n, const int *nrhs, const double *a, const int *lda,
             const int *ipiv, double *b, const int *ldb, int *info, std::size_t transLength);
}

FullGenLinLapackSolver::FullGenLinLapackSolver()
    : FullGenLinSolver(1), iPiv(nullptr), pivotCapacity(0) {}

FullGenLinLapackSolver::~FullGenLinLapackSolver() {
    delete[] iPiv;
}

int FullGenLinLapackSolver::sendSelf(int, ObjectChannel &) {
    return 0;
}

int FullGenLinLapackSolver::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int FullGenLinLapackSolver::setSize() {
    if (theSOE == nullptr)
        return 0;
    int n = theSOE->size;
    // The pivot array only grows, so a smaller system keeps the larger one.
    if (n > 0 && n > pivotCapacity) {
        delete[] iPiv;
        iPiv = new (std::nothrow) int[n];
        if (iPiv == nullptr) {
            *consoleStream << "WARNING FullGenLinLapackSolver::setSize()"
                           << " - ran out of memory\n";
            pivotCapacity = 0;
            return -1;
        }
        pivotCapacity = n;
    }
    return 0;
}

int FullGenLinLapackSolver::solve() {
    if (theSOE == nullptr) {
        *consoleStream << "WARNING FullGenLinLapackSolver::solve(void)- "
                       << " No LinearSOE object has been set\n";
        return -1;
    }

    int n = theSOE->size;
    if (n == 0)
        return 0;
    if (pivotCapacity < n) {
        *consoleStream << "WARNING FullGenLinLapackSolver::solve(void)- "
                       << " iPiv not large enough - has setSize() been called?\n";
        return -1;
    }

    int nrhs = 1;
    int ldA = n;
    int ldB = n;
    int info = 0;
    double *A = theSOE->A;
    double *X = theSOE->X;
    const double *B = theSOE->B;
    // LAPACK overwrites its right-hand side with the solution; working in X keeps B intact.
    for (int i = 0; i < n; i++)
        X[i] = B[i];

    std::size_t length = static_cast<std::size_t>(n) * n;
    // This must come before the factorisation: on a mismatch it puts the new assembly into A, and
    // it may record those values, which dgesv then overwrites.
    if (!theSOE->factored && theSOE->reuse.factorsHold(A, length))
        theSOE->factored = true;
    if (theSOE->factored) {
        dgetrs_("N", &n, &nrhs, A, &ldA, iPiv, X, &ldB, &info, 1);
    } else {
        BlasThreads threads(BlasThreads::forWork(2.0 / 3.0 * n * double(n) * n));
        // The diagonal and the norm are taken now because A holds the assembled matrix only until
        // dgesv replaces it with L and U.
        condition.prepare(n, [&](int i) { return A[i + static_cast<std::size_t>(i) * n]; });
        for (int j = 0; j < n; j++)
            for (int i = 0; i < n; i++)
                condition.addToNorm(i, j, A[i + static_cast<std::size_t>(j) * n]);
        dgesv_(&n, &nrhs, A, &ldA, iPiv, X, &ldB, &info);
        // Singular to working precision, as LAPACK's expert driver says it.
        if (info == 0) {
            // The estimate gets its solves with the matrix or its transpose from the fresh
            // factors, without another factorisation.
            double rcond = condition.reciprocal(n, [&](double *x, bool transposed) {
                int solved = 0;
                dgetrs_(transposed ? "T" : "N", &n, &nrhs, A, &ldA, iPiv, x, &ldB, &solved, 1);
                return solved == 0;
            });
            // Written as a negated comparison so that a NaN estimate also counts as singular. The
            // code n + 1 lies outside the pivot numbers 1 to n: for n = 5 it is 6, and solve
            // returns -6.
            if (!(rcond >= dense::singularCondition))
                info = n + 1;
        }
    }

    if (info != 0) {
        // The record must not vouch for factors after a failure, so the next solve cannot reuse
        // them through it.
        theSOE->reuse.forget();
        int equation = condition.failedEquation(info, n);
        if (equation >= 0)
            theSOE->noteSingularEquation(equation, condition.assembledDiagonal(equation) == 0.0);
        *consoleStream << "WARNING FullGenLinLapackSolver::solve()"
                       << " - lapack solver failed - " << info << " returned\n";
        // A positive INFO names a zero pivot, a negative one an argument
        // LAPACK refused: both are failures, so both give a negative result.
        return info > 0 ? -info : info;
    }

    theSOE->factored = true;
    return 0;
}

int FullGenLinLapackSolver::getDeterminantSign() {
    if (theSOE == nullptr || !theSOE->factored)
        return 0;
    int n = theSOE->size;
    const double *A = theSOE->A;
    int sign = 1;
    // Each real row interchange and each negative diagonal entry of U flips the sign. With pivots
    // (2, 2) and a diagonal of (3, -1), the first row gives -1 for its interchange and the second
    // gives +1 for its negative entry.
    for (int i = 0; i < n; i++) {
        // LAPACK numbers the pivot rows from 1.
        if (iPiv[i] != i + 1)
            sign = -sign;
        if (A[i + static_cast<std::size_t>(i) * n] < 0.0)
            sign = -sign;
    }
    return sign;
}
