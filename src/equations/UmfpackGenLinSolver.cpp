#include "equations/UmfpackGenLinSolver.h"

#include <umfpack.h>

#include "core/MessageStream.h"
#include "equations/UmfpackGenLinSOE.h"

namespace {

// Library errors are negative and its warnings (a singular matrix) positive:
// both are failures here.
int failure(int status) {
    return status > 0 ? -status : status;
}

} // namespace

UmfpackGenLinSolver::UmfpackGenLinSolver()
    : LinearSystemSolver(14), control(UMFPACK_CONTROL, 0.0), info(UMFPACK_INFO, 0.0),
      symbolic(nullptr), numeric(nullptr), theSOE(nullptr) {
    umfpack_di_defaults(control.data());
}

UmfpackGenLinSolver::~UmfpackGenLinSolver() {
    releaseSymbolic();
}

void UmfpackGenLinSolver::releaseNumeric() {
    if (numeric != nullptr)
        umfpack_di_free_numeric(&numeric);
    numeric = nullptr;
}

void UmfpackGenLinSolver::releaseSymbolic() {
    releaseNumeric();
    if (symbolic != nullptr)
        umfpack_di_free_symbolic(&symbolic);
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
    const int *Ap = theSOE->startA;
    const int *Ai = theSOE->indexA;
    const double *Ax = theSOE->A;

    if (!theSOE->factored) {
        int status = UMFPACK_OK;
        if (symbolic == nullptr) {
            status = umfpack_di_symbolic(n, n, Ap, Ai, Ax, &symbolic, control.data(), info.data());
            if (status != UMFPACK_OK)
                releaseSymbolic();
        }
        if (status == UMFPACK_OK) {
            releaseNumeric();
            status =
                umfpack_di_numeric(Ap, Ai, Ax, symbolic, &numeric, control.data(), info.data());
            if (status != UMFPACK_OK)
                releaseNumeric();
        }
        if (status != UMFPACK_OK) {
            *consoleStream << "WARNING UmfpackGenLinSolver::solve(void)- " << status
                           << " returned in factorization UMD2FA()\n";
            return failure(status);
        }
        theSOE->factored = true;
    }

    int status = umfpack_di_solve(UMFPACK_At, Ap, Ai, Ax, theSOE->X, theSOE->B, numeric,
                                  control.data(), info.data());
    if (status != UMFPACK_OK) {
        *consoleStream << "WARNING UmfpackGenLinSolver::solve(void)- " << status
                       << " returned in substitution dgstrs()\n";
        return failure(status);
    }
    return 0;
}
