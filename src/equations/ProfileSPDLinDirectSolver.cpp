#include "equations/ProfileSPDLinDirectSolver.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/MessageStream.h"
#include "equations/BlasThreads.h"
#include "equations/DenseKernels.h"
#include "equations/ProfileSPDLinSOE.h"
#include "equations/VectorKernels.h"

namespace {

// Rows of L factorised together, and the stretch of earlier columns they
// are reduced with in one dgemm.
constexpr int blockRows = 64;
constexpr int stretch = 256;

} // namespace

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
    int widest = 0;
    for (int i = 1; i < n; i++) {
        columnTop[i] = i - (iDiagLoc[i] - iDiagLoc[i - 1]) + 1;
        columnStart[i] = A + iDiagLoc[i - 1];
        widest = std::max(widest, i - columnTop[i]);
    }

    // A block of rows reaches at most the widest row's width left of its
    // first row.
    std::size_t reach = static_cast<std::size_t>(widest) + blockRows;
    try {
        panel.assign(blockRows * reach, 0.0);
        earlier.assign(stretch * reach, 0.0);
        scaledPanel.assign(blockRows * reach, 0.0);
    } catch (const std::bad_alloc &) {
        *consoleStream << "Warning :ProfileSPDLinDirectSolver::ProfileSPDLinDirectSolver :"
                       << " ran out of memory for work areas \n";
        std::vector<double>().swap(panel);
        std::vector<double>().swap(earlier);
        std::vector<double>().swap(scaledPanel);
        size = 0;
        return -1;
    }
    return 0;
}

int ProfileSPDLinDirectSolver::testPivot(int i, double aii, bool inFactor) {
    // The comparisons are written so that a pivot that is not a number
    // fails them.
    bool zero = inFactor ? !(aii > 0.0) : aii == 0.0;
    // The stored diagonal keeps the assembled value.
    double assembled = columnStart[i][i - columnTop[i]];
    if (zero) {
        *consoleStream << "ProfileSPDLinDirectSolver::solve() - "
                       << " aii < 0 (i, aii): (" << i << ", " << aii << ")\n";
        theSOE->noteSingularEquation(i, assembled == 0.0);
        return -2;
    }
    bool tiny = inFactor ? aii <= minDiagTol : !(std::fabs(aii) > minDiagTol);
    // A pivot that cancellation has left with no digits of the assembled
    // diagonal it came from belongs to a mechanism, however large the
    // model's units make it.
    if (std::fabs(aii) < dense::singularPivot * std::fabs(assembled))
        tiny = true;
    if (tiny) {
        *consoleStream << "ProfileSPDLinDirectSolver::solve() - "
                       << " aii < minDiagTol (i, aii): (" << i << ", " << aii << ")\n";
        theSOE->noteSingularEquation(i, assembled == 0.0);
        return -2;
    }
    invPivot[i] = 1.0 / aii;
    return 0;
}

TARVELIN_VECTOR_KERNEL
int ProfileSPDLinDirectSolver::factorRows(int first, int end, double *X, bool inFactor) {
    BlasThreads threads(BlasThreads::SmallCalls);
    for (int r0 = first; r0 < end; r0 += blockRows) {
        const int r1 = std::min(end, r0 + blockRows);
        const int rows = r1 - r0;
        int reach = r0; // the first column any row of the block reaches
        for (int i = r0; i < r1; i++)
            reach = std::min(reach, columnTop[i]);
        const int left = r0 - reach;
        const int width = r1 - reach;

        // The block as a dense panel: P(ii, c) is row r0 + ii of L at
        // column reach + c, zero left of the row's top and right of its
        // diagonal, the diagonal included.
        double *P = panel.data();
        std::fill(P, P + static_cast<std::size_t>(rows) * width, 0.0);
        for (int i = r0; i < r1; i++) {
            const double *row = columnStart[i];
            for (int j = columnTop[i]; j <= i; j++)
                P[(i - r0) + static_cast<std::size_t>(j - reach) * rows] = row[j - columnTop[i]];
        }

        // The columns left of the block, a stretch at a time: first the
        // stretch is reduced with the columns before it (one dgemm), then
        // solved with its own triangle of rows (dtrsm). G holds the rows of
        // the stretch over the columns up to its end, scaled by the pivots,
        // the pivots on its diagonal.
        for (int c0 = reach; c0 < r0; c0 += stretch) {
            const int c1 = std::min(r0, c0 + stretch);
            const int cw = c1 - c0;
            const int before = c0 - reach;
            double *G = earlier.data();
            std::fill(G, G + static_cast<std::size_t>(cw) * (c1 - reach), 0.0);
            for (int j = c0; j < c1; j++) {
                const double *row = columnStart[j];
                int from = std::max(columnTop[j], reach);
                for (int k = from; k < j; k++)
                    G[(j - c0) + static_cast<std::size_t>(k - reach) * cw] =
                        row[k - columnTop[j]] / invPivot[k];
                G[(j - c0) + static_cast<std::size_t>(j - reach) * cw] = 1.0 / invPivot[j];
            }
            double *Pc = P + static_cast<std::size_t>(before) * rows;
            if (before > 0) {
                double flops = 2.0 * rows * double(cw) * before;
                threads.use(BlasThreads::forWork(flops));
                dense::multiplyTransposed(rows, cw, before, -1.0, P, rows, G, cw, 1.0, Pc, rows);
            }
            dense::solveRightLowerTransposed(rows, cw, G + static_cast<std::size_t>(before) * cw,
                                             cw, Pc, rows);
        }

        // The block's own triangle, reduced with the columns left of it.
        double *Pd = P + static_cast<std::size_t>(left) * rows;
        if (left > 0) {
            double *S = scaledPanel.data();
            for (int k = 0; k < left; k++) {
                double d = 1.0 / invPivot[reach + k];
                for (int ii = 0; ii < rows; ii++)
                    S[ii + static_cast<std::size_t>(k) * rows] =
                        P[ii + static_cast<std::size_t>(k) * rows] * d;
            }
            double flops = 2.0 * rows * double(rows) * left;
            threads.use(BlasThreads::forWork(flops));
            dense::multiplyTransposed(rows, rows, left, -1.0, P, rows, S, rows, 1.0, Pd, rows);
        }

        // Row by row within the block, in Crout order: the row is reduced
        // with the scaled rows above it, scaled, and its pivot tested.
        auto at = [Pd, rows](int ii, int jj) -> double & {
            return Pd[ii + static_cast<std::size_t>(jj) * rows];
        };
        int failed = 0;
        int done = rows;
        for (int ii = 0; ii < rows; ii++) {
            const int i = r0 + ii;
            const int top = std::max(columnTop[i] - r0, 0);
            for (int jj = top; jj < ii; jj++) {
                double sum = 0.0;
                for (int kk = top; kk < jj; kk++)
                    sum += at(jj, kk) * at(ii, kk);
                at(ii, jj) -= sum;
            }
            double aii = at(ii, ii);
            for (int jj = top; jj < ii; jj++) {
                double u = at(ii, jj);
                double l = u * invPivot[r0 + jj];
                at(ii, jj) = l;
                aii -= u * l;
            }
            failed = testPivot(i, aii, inFactor);
            if (failed != 0) {
                done = ii;
                break;
            }
        }

        // Back into the profile (the stored diagonal keeps the assembled
        // value), then the forward substitution of the block's rows.
        for (int ii = 0; ii < done; ii++) {
            const int i = r0 + ii;
            double *row = columnStart[i];
            for (int j = columnTop[i]; j < i; j++)
                row[j - columnTop[i]] = P[ii + static_cast<std::size_t>(j - reach) * rows];
            if (X != nullptr) {
                double sum = 0.0;
                for (int j = columnTop[i]; j < i; j++)
                    sum += row[j - columnTop[i]] * X[j];
                X[i] -= sum;
            }
        }
        if (failed != 0)
            return failed;
    }
    return 0;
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

    if (!theSOE->factored &&
        theSOE->reuse.factorsHold(theSOE->A, static_cast<std::size_t>(theSOE->profileLength)))
        theSOE->factored = true;
    if (!theSOE->factored) {
        // A pivot that is not a number is refused like a zero one: the
        // comparisons are written so that NaN fails them.
        double a00 = theSOE->A[0];
        if (!(a00 > 0.0)) {
            *consoleStream << "ProfileSPDLinDirectSolver::solve() - "
                           << " aii < 0 (i, aii): (0,0)\n";
            theSOE->noteSingularEquation(0, a00 == 0.0);
            theSOE->reuse.forget();
            return -2;
        }
        invPivot[0] = 1.0 / a00;
        if (factorRows(1, n, X, false) != 0) {
            theSOE->reuse.forget();
            return -2;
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

    // A partial factorisation works on the assembled matrix, and is not
    // kept for a later assembly.
    theSOE->reuse.forget(theSOE->A, static_cast<std::size_t>(theSOE->profileLength));
    // The first pivot is tested like every other one.
    if (testPivot(0, theSOE->A[0], true) != 0 || factorRows(1, n, nullptr, true) != 0)
        return -2;

    theSOE->factored = true;
    theSOE->numInt = n;
    return 0;
}
