/*
 * Condenses the interior equations of a profile system onto its interface by a partial L D L^T, in
 * the system's own arrays. Control runs through condenseA, condenseRHS, the caller's solve with
 * getCondensedA and getCondensedRHS, then setComputedxExt and computeXint. These steps share
 * columnTop, invPivot and the numInt stored in theSOE, which tells the later ones where the
 * interface begins. Interface columns keep their interior part without the D scaling, and both
 * condenseRHS and computeXint rely on that.
 */
#include "equations/ProfileSPDLinSubstrSolver.h"

#include <algorithm>

#include "core/MessageStream.h"
#include "equations/ProfileSPDLinSOE.h"

ProfileSPDLinSubstrSolver::ProfileSPDLinSubstrSolver(double tol)
    : ProfileSPDLinDirectSolver(tol), DomainSolver(5) {}

ProfileSPDLinSubstrSolver::~ProfileSPDLinSubstrSolver() = default;

int ProfileSPDLinSubstrSolver::sendSelf(int, ObjectChannel &) {
    // The factors are rebuilt from the next assembly; nothing of them is
    // worth keeping.
    if (size != 0)
        *consoleStream << "ProfileSPDLinSubstrSolver::sendSelf - does not send itself YET\n";
    return 0;
}

int ProfileSPDLinSubstrSolver::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int ProfileSPDLinSubstrSolver::solve() {
    // After a condensation the matrix holds partial factors, which a plain
    // solve would take for whole ones.
    if (theSOE != nullptr && theSOE->factored && theSOE->numInt != 0) {
        *consoleStream << "ProfileSPDLinSubstrSolver::solve() - the matrix is condensed; "
                       << "assemble it again before solving\n";
        return -1;
    }
    return ProfileSPDLinDirectSolver::solve();
}

int ProfileSPDLinSubstrSolver::setSize() {
    return ProfileSPDLinDirectSolver::setSize();
}

int ProfileSPDLinSubstrSolver::condenseA(int numInt) {
    if (theSOE == nullptr)
        return -1;
    // With no interior equations nothing is factorised, and the getters take the whole system as
    // interface.
    if (numInt == 0) {
        theSOE->numInt = 0;
        return 0;
    }
    const int n = theSOE->size;
    if (numInt < 0 || numInt > n || size != n) {
        *consoleStream << "ProfileSPDLinSubstrSolver::condenseA() - numInt " << numInt
                       << " does not fit a system of " << n << " equations\n";
        return -1;
    }
    // Condensing factors a second time would reduce them twice.
    if (theSOE->factored) {
        // A repeated call with the same numInt finds its result already in the arrays.
        if (theSOE->condensed && theSOE->numInt == numInt)
            return 0;
        *consoleStream << "ProfileSPDLinSubstrSolver::condenseA() - the matrix holds factors; "
                       << "assemble it again before condensing\n";
        return -1;
    }
    if (static_cast<int>(work.size()) < numInt)
        work.resize(static_cast<std::size_t>(numInt));

    // The interior block as L D L^T. A refused pivot leaves no factors to
    // condense with: the condensation fails rather than hand out numbers.
    if (factor(numInt) < 0)
        return -1;

    // The interior part of every interface column: u = L^-1 a, unscaled.
    for (int k = numInt; k < n; k++) {
        const int t = columnTop[k];
        // Rows are taken downward because entry(j, k) needs the entries q < j of its own column
        // already reduced. Row 0 stays as it is, since L has a unit diagonal.
        for (int j = std::max(t, 1); j < numInt; j++) {
            // Above the larger of the two tops one factor is a zero that is not stored, so the sum
            // must not reach there.
            const int first = std::max(t, columnTop[j]);
            double sum = 0.0;
            for (int q = first; q < j; q++)
                sum += entry(q, j) * entry(q, k);
            entry(j, k) -= sum;
        }
    }

    // The Schur complement, column by column down to the diagonal.
    for (int k = numInt; k < n; k++) {
        const int t = columnTop[k];
        // A column that starts in the interface has no interior part, so the Schur complement
        // leaves it unchanged.
        if (t >= numInt)
            continue;
        // work takes D^-1 u for column k, while the column itself keeps u. With interior pivot 4,
        // u = 2 and interface diagonal 3, work[0] is 0.25 * 2 = 0.5 and the diagonal becomes 3 -
        // 0.5 * 2 = 2.
        for (int j = t; j < numInt; j++)
            work[static_cast<std::size_t>(j - t)] = invPivot[j] * entry(j, k);
        // As t lies in the interior, the column stores every row from numInt to k, so no update
        // falls outside the profile. Only interface rows change, which leaves intact the interior
        // parts that later columns read.
        for (int r = std::max(t, numInt); r <= k; r++) {
            const int first = std::max(t, columnTop[r]);
            double sum = 0.0;
            for (int q = first; q < numInt; q++)
                sum += work[static_cast<std::size_t>(q - t)] * entry(q, r);
            entry(r, k) -= sum;
        }
    }

    // Marked only after the factorisation has succeeded, so a refused pivot does not pass for a
    // condensation.
    theSOE->condensed = true;
    theSOE->numInt = numInt;
    *consoleStream << "ProfileSPDLinSubstrSolver::condenseA  numDOF: " << n
                   << "  numInt: " << numInt << "  numExt: " << n - numInt << "\n";
    return 0;
}

// Reduces B in place, so B must be loaded anew before each call, while the condensed matrix serves
// further right-hand sides with the same numInt.
int ProfileSPDLinSubstrSolver::condenseRHS(int numInt, Vector *) {
    if (theSOE == nullptr)
        return -1;
    if (numInt == 0) {
        theSOE->numInt = 0;
        return 0;
    }
    // A matrix assembled since the last condensation is condensed afresh.
    if (!theSOE->condensed || !theSOE->factored) {
        int result = condenseA(numInt);
        if (result < 0) {
            *consoleStream << "ProfileSPDLinSubstrSolver::condenseRHS()"
                           << " - failed to condenseA\n";
            return result;
        }
    }
    if (numInt != theSOE->numInt) {
        *consoleStream << "ProfileSPDLinSubstrSolver::condenseRHS()"
                       << " - numInt " << numInt << "does not agree with condensedA"
                       << " numInt " << theSOE->numInt << "\n";
        return -1;
    }

    const int n = theSOE->size;
    double *B = theSOE->B;
    // Forward substitution: column i of the profile holds row i of L, and the B[j] it uses are
    // finished before B[i].
    for (int i = 1; i < numInt; i++) {
        double sum = 0.0;
        for (int j = columnTop[i]; j < i; j++)
            sum += entry(j, i) * B[j];
        B[i] -= sum;
    }
    // The scaling waits for the end of the substitution, which works on unscaled values.
    for (int i = 0; i < numInt; i++)
        B[i] *= invPivot[i];
    // B now carries D^-1 and the columns do not, so the product contains it once. In the example
    // above with b = (8, 7), B[0] = 8 * 0.25 = 2 and B[1] = 7 - 2 * 2 = 3.
    for (int k = numInt; k < n; k++) {
        double sum = 0.0;
        for (int q = columnTop[k]; q < numInt; q++)
            sum += entry(q, k) * B[q];
        B[k] -= sum;
    }
    return 0;
}

int ProfileSPDLinSubstrSolver::computeCondensedMatVect(int, const Vector &) {
    *consoleStream << "ProfileSPDLinSubstrSolver::computeCondensedMatVect() -"
                   << " not implemented yet\n";
    return -1;
}

const Matrix &ProfileSPDLinSubstrSolver::getCondensedA() {
    const int n = theSOE != nullptr ? theSOE->size : 0;
    const int m = theSOE != nullptr ? theSOE->numInt : 0;
    const int k = n - m;
    if (condensedA.noRows() != k) {
        condensedA = Matrix(k, k);
        if (condensedA.noRows() != k)
            *consoleStream << "ProfileSPDLinSubstrSolver::getCondensedA"
                           << "- ran out of memory for matSize " << k << " \n";
    }
    condensedA.Zero();
    if (condensedA.noRows() != k)
        return condensedA;
    for (int i = m; i < n; i++) {
        const int c = i - m;
        // The profile holds the upper triangle only, so each entry is mirrored. Rows above the
        // column's top keep the zero set before.
        for (int r = std::max(columnTop[i], m); r < i; r++) {
            condensedA(r - m, c) = entry(r, i);
            condensedA(c, r - m) = entry(r, i);
        }
        condensedA(c, c) = entry(i, i);
    }
    return condensedA;
}

const Vector &ProfileSPDLinSubstrSolver::getCondensedRHS() {
    const int n = theSOE != nullptr ? theSOE->size : 0;
    const int m = theSOE != nullptr ? theSOE->numInt : 0;
    // A view of B from the first interface equation; re-aimed each time, as
    // a resize of the system may move B.
    if (n - m > 0)
        condensedRHS.setData(theSOE->B + m, n - m);
    return condensedRHS;
}

const Vector &ProfileSPDLinSubstrSolver::getCondensedMatVect() {
    // Not a reason to end the program: the caller gets an empty vector.
    *consoleStream << "ProfileSPDLinSubstrSolver::computeCondensedMatVect() -"
                   << " not implemented yet\n";
    // Static, so that the returned reference outlives the call.
    static const Vector none;
    return none;
}

// Puts the interface solution where computeXint reads it, so it has to run first.
int ProfileSPDLinSubstrSolver::setComputedxExt(const Vector &xExt) {
    const int n = theSOE != nullptr ? theSOE->size : 0;
    const int m = theSOE != nullptr ? theSOE->numInt : 0;
    if (theSOE == nullptr || xExt.Size() != n - m) {
        *consoleStream << "ProfileSPDLinSubstrSolver::setComputedxExt() :"
                       << " - size mismatch " << xExt.Size() << " and " << n - m << "\n";
        return -1;
    }
    double *X = theSOE->X;
    for (int i = 0; i < n - m; i++)
        X[m + i] = xExt(i);
    return 0;
}

int ProfileSPDLinSubstrSolver::computeXint() {
    if (theSOE == nullptr)
        return -1;
    const int n = theSOE->size;
    const int m = theSOE->numInt;
    double *X = theSOE->X;
    const double *B = theSOE->B;
    // The interface columns are unscaled, so D^-1 is taken off B until their share is subtracted.
    // In the example X[1] = 3 / 2 = 1.5, and X[0] goes from 2 / 0.25 = 8 to 8 - 2 * 1.5 = 5, then
    // to 5 * 0.25 = 1.25.
    for (int j = 0; j < m; j++)
        X[j] = B[j] / invPivot[j];
    for (int k = m; k < n; k++) {
        const double xk = X[k];
        for (int q = columnTop[k]; q < m; q++)
            X[q] -= entry(q, k) * xk;
    }
    for (int j = 0; j < m; j++)
        X[j] *= invPivot[j];
    // Solves with L^T from the last interior equation upward: X[i] is final at its turn, and its
    // share then leaves the rows above.
    for (int i = m - 1; i > 0; i--) {
        const double xi = X[i];
        for (int q = columnTop[i]; q < i; q++)
            X[q] -= entry(q, i) * xi;
    }
    return 0;
}
