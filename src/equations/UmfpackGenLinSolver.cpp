#include "equations/UmfpackGenLinSolver.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <umfpack.h>

#include "core/MessageStream.h"
#include "equations/NumericalSingularity.h"
#include "equations/UmfpackGenLinSOE.h"

namespace {

// Library errors are negative and its warnings (a singular matrix) positive:
// both are failures here.
int failure(int status) {
    return status > 0 ? -status : status;
}

} // namespace

UmfpackGenLinSolver::UmfpackGenLinSolver()
    : LinearSystemSolver(14), control(UMFPACK_CONTROL, 0.0), estimateControl(UMFPACK_CONTROL, 0.0),
      info(UMFPACK_INFO, 0.0), symbolic(nullptr), numeric(nullptr), theSOE(nullptr) {
    umfpack_dl_defaults(control.data());
    // The estimate needs the size of A^-1 x, not its last digits: its solves
    // go without the iterative refinement that the solution itself gets.
    estimateControl = control;
    estimateControl[UMFPACK_IRSTEP] = 0.0;
}

UmfpackGenLinSolver::~UmfpackGenLinSolver() {
    releaseSymbolic();
}

void UmfpackGenLinSolver::releaseNumeric() {
    record.forget();
    if (numeric != nullptr)
        umfpack_dl_free_numeric(&numeric);
    numeric = nullptr;
}

void UmfpackGenLinSolver::releaseSymbolic() {
    releaseNumeric();
    if (symbolic != nullptr)
        umfpack_dl_free_symbolic(&symbolic);
    symbolic = nullptr;
}

int UmfpackGenLinSolver::sendSelf(int, ObjectChannel &) {
    return 0;
}

int UmfpackGenLinSolver::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int UmfpackGenLinSolver::setLinearSOE(UmfpackGenLinSOE &theSystem) {
    theSOE = &theSystem;
    return 0;
}

int UmfpackGenLinSolver::setSize() {
    // A new pattern: the analysis of the old one no longer applies.
    releaseSymbolic();
    return 0;
}

// The reciprocal condition number of the factorised matrix (scaled by its
// diagonal, see ConditionEstimate); the assembled values are still in the
// system, apart from the factors.
double UmfpackGenLinSolver::reciprocalCondition() {
    const int n = theSOE->size;
    const double *Ax = theSOE->A;
    try {
        solution.assign(static_cast<std::size_t>(n), 0.0);
    } catch (const std::bad_alloc &) {
        return 1.0; // without room for the estimate the matrix is not refused
    }
    // The system keeps rows, each with its diagonal.
    double *diagonal = solution.data();
    for (int i = 0; i < n; i++)
        for (long p = start[i]; p < start[i + 1]; p++)
            if (index[p] == i)
                diagonal[i] = Ax[p];
    condition.prepare(n, [&](int i) { return diagonal[i]; });
    for (int i = 0; i < n; i++)
        for (long p = start[i]; p < start[i + 1]; p++)
            condition.addToNorm(i, static_cast<int>(index[p]), Ax[p]);
    // The factors are those of the transpose (see solve).
    return condition.reciprocal(n, [&](double *x, bool transposed) {
        int status = static_cast<int>(
            umfpack_dl_solve(transposed ? UMFPACK_A : UMFPACK_At, start.data(), index.data(), Ax,
                             solution.data(), x, numeric, estimateControl.data(), info.data()));
        std::copy(solution.begin(), solution.end(), x);
        return status == UMFPACK_OK;
    });
}

int UmfpackGenLinSolver::solve() {
    if (theSOE == nullptr) {
        *consoleStream << "WARNING UmfpackGenLinSolver::solve(void)- "
                       << " No LinearSOE object has been set\n";
        return -1;
    }
    int n = theSOE->size;
    if (n == 0)
        return 0;

    // The system keeps compressed rows; read as compressed columns they are
    // the transpose, which the library factorises and then solves with
    // transposed, giving A x = b.
    const double *Ax = theSOE->A;
    const std::size_t nnz = static_cast<std::size_t>(theSOE->startA[n]);

    if (!theSOE->factored && numeric != nullptr && record.matches(Ax, nnz))
        theSOE->factored = true; // the factors of these very values are at hand
    if (!theSOE->factored) {
        int status = UMFPACK_OK;
        if (symbolic == nullptr) {
            try {
                start.assign(theSOE->startA, theSOE->startA + n + 1);
                index.assign(theSOE->indexA, theSOE->indexA + nnz);
            } catch (const std::bad_alloc &) {
                status = UMFPACK_ERROR_out_of_memory;
            }
            if (status == UMFPACK_OK)
                status = static_cast<int>(umfpack_dl_symbolic(
                    n, n, start.data(), index.data(), Ax, &symbolic, control.data(), info.data()));
            if (status != UMFPACK_OK)
                releaseSymbolic();
        }
        if (status == UMFPACK_OK) {
            releaseNumeric();
            status = static_cast<int>(umfpack_dl_numeric(start.data(), index.data(), Ax, symbolic,
                                                         &numeric, control.data(), info.data()));
            // Singular to working precision: the library itself reports
            // only exact zeros.
            if (status == UMFPACK_OK && !(reciprocalCondition() >= dense::singularCondition))
                status = UMFPACK_WARNING_singular_matrix;
            if (status != UMFPACK_OK)
                releaseNumeric();
            else
                record.record(Ax, nnz);
        }
        if (status != UMFPACK_OK) {
            *consoleStream << "WARNING UmfpackGenLinSolver::solve(void)- " << status
                           << " returned in factorization UMD2FA()\n";
            return failure(status);
        }
        theSOE->factored = true;
    }

    int status =
        static_cast<int>(umfpack_dl_solve(UMFPACK_At, start.data(), index.data(), Ax, theSOE->X,
                                          theSOE->B, numeric, control.data(), info.data()));
    if (status != UMFPACK_OK) {
        *consoleStream << "WARNING UmfpackGenLinSolver::solve(void)- " << status
                       << " returned in substitution dgstrs()\n";
        return failure(status);
    }
    return 0;
}
