#include "equations/ProfileSPDLinDirectSolver.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/MessageStream.h"
#include "equations/ProfileSPDLinSOE.h"

ProfileSPDLinDirectSolver::ProfileSPDLinDirectSolver(double tol)
    : ProfileSPDLinSolver(4), minDiagTol(tol), size(0), columnTop(nullptr), columnStart(nullptr),
      invPivot(nullptr) {}

ProfileSPDLinDirectSolver::~ProfileSPDLinDirectSolver() {
    delete[] columnTop;
    delete[] columnStart;
    delete[] invPivot;
}

int ProfileSPDLinDirectSolver::sendSelf(int, ObjectChannel &) {
    return 0;
}

int ProfileSPDLinDirectSolver::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int ProfileSPDLinDirectSolver::setProfileSOE(ProfileSPDLinSOE &theSystem) {
    if (theSOE != nullptr) {
        *consoleStream << "ProfileSPDLinDirectSolver::setProfileSOE() - "
                       << " has already been called \n";
        return -1;
    }
    theSOE = &theSystem;
    return 0;
}

int ProfileSPDLinDirectSolver::setSize() {
    if (theSOE == nullptr) {
        *consoleStream << "ProfileSPDLinDirectSolver::setSize()"
                       << " No system has been set\n";
        return -1;
    }

    int n = theSOE->size;
    if (n == 0)
        return 0;

    delete[] columnTop;
    delete[] columnStart;
    delete[] invPivot;
    columnTop = new (std::nothrow) int[n];
    columnStart = new (std::nothrow) double *[n];
    invPivot = new (std::nothrow) double[n]();
    if (columnTop == nullptr || columnStart == nullptr || invPivot == nullptr) {
        *consoleStream << "Warning :ProfileSPDLinDirectSolver::ProfileSPDLinDirectSolver :"
                       << " ran out of memory for work areas \n";
        delete[] columnTop;
        delete[] columnStart;
        delete[] invPivot;
        columnTop = nullptr;
        columnStart = nullptr;
        invPivot = nullptr;
        size = 0;
        return -1;
    }
    size = n;

    const int *iDiagLoc = theSOE->iDiagLoc;
    double *A = theSOE->A;
    columnTop[0] = 0;
    columnStart[0] = A;
    for (int i = 1; i < n; i++) {
        columnTop[i] = i - (iDiagLoc[i] - iDiagLoc[i - 1]) + 1;
        columnStart[i] = A + iDiagLoc[i - 1];
    }
    return 0;
}

// The inner product of two contiguous stretches, the kernel of the
// factorisation. Four partial sums keep the additions from waiting on each
// other.
static double dot(const double *a, const double *b, int n) {
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        s0 += a[i] * b[i];
        s1 += a[i + 1] * b[i + 1];
        s2 += a[i + 2] * b[i + 2];
        s3 += a[i + 3] * b[i + 3];
    }
    for (; i < n; i++)
        s0 += a[i] * b[i];
    return (s0 + s1) + (s2 + s3);
}

// Reduces the stored entries of column i above the diagonal with the already
// scaled columns before it: a(j,i) -= sum over m of l(m,j) a(m,i).
void ProfileSPDLinDirectSolver::reduceColumn(int i) {
    int top = columnTop[i];
    double *column = columnStart[i];
    for (int j = top; j < i; j++) {
        int topJ = columnTop[j];
        int first = std::max(top, topJ);
        column[j - top] -= dot(columnStart[j] + (first - topJ), column + (first - top), j - first);
    }
}

// Scales the reduced column i into L, returns its pivot and, when X is given,
// carries out the forward substitution of row i.
double ProfileSPDLinDirectSolver::scaleColumn(int i, double *X) {
    int top = columnTop[i];
    double *column = columnStart[i];
    double pivot = column[i - top];
    double sum = 0.0;
    for (int j = top; j < i; j++) {
        double u = column[j - top];
        double l = u * invPivot[j];
        column[j - top] = l;
        pivot -= u * l;
        if (X != nullptr)
            sum -= l * X[j];
    }
    if (X != nullptr)
        X[i] += sum;
    return pivot;
}

int ProfileSPDLinDirectSolver::solve() {
    if (theSOE == nullptr) {
        *consoleStream << "ProfileSPDLinDirectSolver::solve(void): "
                       << " - No ProfileSPDSOE has been assigned\n";
        return -1;
    }

    int n = theSOE->size;
    if (n == 0)
        return 0;
    if (size != n) {
        // Only a failed setSize leaves the work areas out of step.
        *consoleStream << "ProfileSPDLinDirectSolver::solve(void): "
                       << " - work areas not set up, has setSize() failed?\n";
        return -1;
    }

    double *X = theSOE->X;
    const double *B = theSOE->B;
    for (int i = 0; i < n; i++)
        X[i] = B[i];

    if (!theSOE->factored) {
        // A pivot that is not a number is refused like a zero one: the
        // comparisons are written so that NaN fails them.
        double a00 = theSOE->A[0];
        if (!(a00 > 0.0)) {
            *consoleStream << "ProfileSPDLinDirectSolver::solve() - "
                           << " aii < 0 (i, aii): (0,0)\n";
            return -2;
        }
        invPivot[0] = 1.0 / a00;

        for (int i = 1; i < n; i++) {
            reduceColumn(i);
            double aii = scaleColumn(i, X);
            if (aii == 0.0) {
                *consoleStream << "ProfileSPDLinDirectSolver::solve() - "
                               << " aii < 0 (i, aii): (" << i << ", " << aii << ")\n";
                return -2;
            }
            if (!(std::fabs(aii) > minDiagTol)) {
                *consoleStream << "ProfileSPDLinDirectSolver::solve() - "
                               << " aii < minDiagTol (i, aii): (" << i << ", " << aii << ")\n";
                return -2;
            }
            invPivot[i] = 1.0 / aii;
        }
        theSOE->factored = true;
        theSOE->numInt = 0;
    } else {
        for (int i = 1; i < n; i++) {
            int top = columnTop[i];
            const double *column = columnStart[i];
            double sum = 0.0;
            for (int j = top; j < i; j++)
                sum += column[j - top] * X[j];
            X[i] -= sum;
        }
    }

    for (int i = 0; i < n; i++)
        X[i] *= invPivot[i];

    for (int i = n - 1; i > 0; i--) {
        int top = columnTop[i];
        const double *column = columnStart[i];
        double xi = X[i];
        for (int j = top; j < i; j++)
            X[j] -= column[j - top] * xi;
    }
    return 0;
}

double ProfileSPDLinDirectSolver::getDeterminant() {
    if (theSOE == nullptr || theSOE->size == 0 || invPivot == nullptr)
        return 1.0;
    double determinant = 1.0;
    for (int i = 0; i < size; i++)
        determinant *= 1.0 / invPivot[i];
    return determinant;
}

int ProfileSPDLinDirectSolver::getDeterminantSign() {
    if (theSOE == nullptr || !theSOE->factored || theSOE->numInt != 0 || size != theSOE->size)
        return 0;
    int sign = 1;
    for (int i = 0; i < size; i++)
        if (invPivot[i] < 0.0)
            sign = -sign;
    return sign;
}

int ProfileSPDLinDirectSolver::factor(int n) {
    if (theSOE == nullptr) {
        *consoleStream << "ProfileSPDLinDirectSolver::factor: "
                       << " - No ProfileSPDSOE has been assigned\n";
        return -1;
    }
    int systemSize = theSOE->size;
    if (n > systemSize) {
        *consoleStream << "ProfileSPDLinDirectSolver::factor: "
                       << " - n " << n << " greater than size of system" << systemSize << "\n";
        return -1;
    }
    if (systemSize == 0 || n <= 0 || theSOE->factored)
        return 0;
    if (size != systemSize) {
        *consoleStream << "ProfileSPDLinDirectSolver::factor: "
                       << " - work areas not set up, has setSize() failed?\n";
        return -1;
    }

    // The first pivot is tested like every other one.
    for (int i = 0; i < n; i++) {
        double aii;
        if (i == 0) {
            aii = theSOE->A[0];
        } else {
            reduceColumn(i);
            aii = scaleColumn(i, nullptr);
        }
        if (!(aii > 0.0)) {
            *consoleStream << "ProfileSPDLinDirectSolver::solve() - "
                           << " aii < 0 (i, aii): (" << i << ", " << aii << ")\n";
            return -2;
        }
        if (aii <= minDiagTol) {
            *consoleStream << "ProfileSPDLinDirectSolver::solve() - "
                           << " aii < minDiagTol (i, aii): (" << i << ", " << aii << ")\n";
            return -2;
        }
        invPivot[i] = 1.0 / aii;
    }

    theSOE->factored = true;
    theSOE->numInt = n;
    return 0;
}
