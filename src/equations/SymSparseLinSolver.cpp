/*
 * Solves the attached system by permuting the right-hand side into the factor's numbering,
 * substituting in place and permuting the result back. The system owns the factor, the work vector
 * and the factored flag, and a solve asks it to factorise only while that flag is false. A system
 * must be attached before the first solve.
 */
#include "equations/SymSparseLinSolver.h"

#include "core/MessageStream.h"
#include "equations/SymSparseLinSOE.h"

SymSparseLinSolver::SymSparseLinSolver() : LinearSystemSolver(15), theSOE(nullptr) {}

SymSparseLinSolver::~SymSparseLinSolver() = default;

int SymSparseLinSolver::sendSelf(int, ObjectChannel &) {
    return 0;
}

int SymSparseLinSolver::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int SymSparseLinSolver::setLinearSOE(SymSparseLinSOE &theSystem) {
    theSOE = &theSystem;
    return 0;
}

int SymSparseLinSolver::setSize() {
    return 0;
}

int SymSparseLinSolver::solve() {
    if (theSOE == nullptr) {
        *consoleStream << "WARNING SymSparseLinSolver::solve(void)- "
                       << " No LinearSOE object has been set\n";
        return -1;
    }
    int n = theSOE->size;
    // An empty system counts as solved, and its factored flag is left as it was.
    if (n == 0)
        return 0;

    SymSparseFactor &factor = theSOE->factor;
    if (!theSOE->factored) {
        if (theSOE->factorise() > 0) {
            *consoleStream << "In SymSparseLinSolver: error in factorization.\n";
            // The failing pivot's row is in the factor's numbering.
            int row = factor.getFailedRow();
            const int *newNumber = factor.getNewNumber();
            // newNumber maps model to factor numbering, so the model equation is found by
            // searching for row; a negative row skips the search.
            for (int i = 0; row >= 0 && i < theSOE->size; i++) {
                if (newNumber[i] == row) {
                    theSOE->noteSingularEquation(i, factor.getFailedRowDiagonal() == 0.0);
                    break;
                }
            }
            return -1;
        }
        theSOE->factored = true;
    }

    // B and X are in the model's order, the factors in their own.
    const int *newNumber = factor.getNewNumber();
    double *work = theSOE->work.data();
    const double *B = theSOE->B;
    double *X = theSOE->X;
    // With newNumber = {2, 0, 1}, B[0] goes to work[2] and X[0] is read back from there.
    for (int i = 0; i < n; i++)
        work[newNumber[i]] = B[i];
    factor.forwardBackSolve(work);
    for (int i = 0; i < n; i++)
        X[i] = work[newNumber[i]];
    return 0;
}

int SymSparseLinSolver::getDeterminantSign() {
    if (theSOE == nullptr || !theSOE->factored)
        return 0;
    // Renumbering rows and columns alike leaves the determinant unchanged, so the pivots can be
    // counted in factor order.
    SymSparseFactor &factor = theSOE->factor;
    int sign = 1;
    for (int i = 0; i < factor.getNumEqn(); i++)
        if (factor.diagonalEntry(i) < 0.0)
            sign = -sign;
    return sign;
}
