/*
 * Computes the lowest eigenpairs of the band matrix held by the attached SymBandEigenSOE and keeps
 * them for reading by mode number. setEigenSOE() links the two objects, setSize() fits modeVector
 * to the system, and solve() replaces the stored results. The getters read only what the last
 * solve() left, and numModes is the bound they check. LAPACK works in place on the system's own
 * array, so the matrix has to be assembled again before another solve.
 */
#include "eigen/SymBandEigenSolver.h"

#include <cstddef>
#include <new>
#include <vector>

#include "core/MessageStream.h"
#include "eigen/NonFiniteEntry.h"
#include "eigen/SymBandEigenSOE.h"

extern "C" {
// The Fortran routine takes its arguments by pointer; the three trailing lengths are the hidden
// ones that Fortran compilers add for character arguments.
void dsbevx_(const char *jobz, const char *range, const char *uplo, const int *n, const int *kd,
             double *ab, const int *ldab, double *q, const int *ldq, const double *vl,
             const double *vu, const int *il, const int *iu, const double *abstol, int *m,
             double *w, double *z, const int *ldz, double *work, int *iwork, int *ifail, int *info,
             std::size_t jobzLength, std::size_t rangeLength, std::size_t uploLength);
}

SymBandEigenSolver::SymBandEigenSolver()
    : EigenSystemSolver(3), theSOE(nullptr), numModes(0), eigenvalue(nullptr), eigenvector(nullptr),
      modeVector(new Vector(1)) {}

SymBandEigenSolver::~SymBandEigenSolver() {
    delete[] eigenvalue;
    delete[] eigenvector;
    delete modeVector;
}

int SymBandEigenSolver::sendSelf(int, ObjectChannel &) {
    return 0;
}

int SymBandEigenSolver::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int SymBandEigenSolver::setEigenSOE(SymBandEigenSOE &theSystem) {
    theSOE = &theSystem;
    return 0;
}

int SymBandEigenSolver::setSize() {
    int n = theSOE != nullptr ? theSOE->size : 0;
    // getEigenvector() uses the length of modeVector as the column stride, so it must equal the
    // system size before modes are read. The vector is kept when the size has not changed.
    if (modeVector == nullptr || modeVector->Size() != n) {
        delete modeVector;
        modeVector = new (std::nothrow) Vector(n);
        if (modeVector == nullptr || modeVector->Size() != n) {
            *consoleStream << "SymBandEigenSolver::ssetSize() -- ran out of memory for "
                              "eigenvector of size "
                           << n << "\n";
            return -2;
        }
    }
    return 0;
}

// Without a system this passes 0, and the null check in solve(int) still reports the error.
int SymBandEigenSolver::solve() {
    return solve(theSOE != nullptr ? theSOE->size : 0);
}

int SymBandEigenSolver::solve(int modes) {
    if (theSOE == nullptr) {
        *consoleStream << "SymBandEigenSolver::solve() -- no EigenSOE has been set yet\n";
        return -1;
    }
    int n = theSOE->size;
    // Old results go first and the pointers become null, so an early return below leaves nothing
    // stale to read and nothing to delete twice.
    delete[] eigenvalue;
    delete[] eigenvector;
    eigenvalue = nullptr;
    eigenvector = nullptr;
    if (modes <= 0) {
        numModes = 0;
        return 0;
    }
    // Asking for 10 modes of a 6-equation system gives 6; an empty system gives 0 and succeeds
    // without calling LAPACK.
    numModes = modes > n ? n : modes;
    if (numModes == 0)
        return 0;
    // The reduction would spread an entry that is not finite over every
    // mode, or leave modes that look like numbers.
    double nonFinite = 0.0;
    const int equation = theSOE->nonFiniteEntry(nonFinite);
    if (equation >= 0) {
        reportNonFiniteEntry("SymBandEigenSolver", "stiffness", nonFinite, equation,
                             *theSOE->theModel);
        numModes = 0;
        return -1;
    }

    int kd = theSOE->numSuperD;
    int ldab = kd + 1;
    size_t size = static_cast<size_t>(n);
    std::vector<double> work, q;
    std::vector<int> iwork, ifail;
    try {
        // These are the lengths dsbevx documents: 7n reals, 5n integers, an n by n matrix for the
        // reduction to tridiagonal form and n failure flags. eigenvalue needs n entries even when
        // fewer modes are wanted, while eigenvector holds numModes columns of n.
        work.resize(7 * size);
        iwork.resize(5 * size);
        q.resize(size * size);
        ifail.resize(size);
        eigenvalue = new double[size];
        eigenvector = new double[static_cast<size_t>(numModes) * size];
    } catch (const std::bad_alloc &) {
        *consoleStream << "SymBandEigenSolver::solve() -- ran out of memory for the work "
                          "arrays of size "
                       << n << "\n";
        // eigenvector is the last allocation in the try block, so it is still null whenever
        // bad_alloc arrives here.
        delete[] eigenvalue;
        eigenvalue = nullptr;
        numModes = 0;
        return -1;
    }

    // With range "I" the routine selects by index, il to iu, and ignores vl and vu. Eigenvalues
    // come back in ascending order, so 1 to numModes are the lowest.
    double vl = 0.0;
    double vu = 1.0;
    int il = 1;
    int iu = numModes;
    // A tolerance that is not positive lets LAPACK choose one from the machine precision and the
    // norm of the tridiagonal matrix.
    double abstol = -1.0;
    int m = 0;
    int info = 0;
    dsbevx_("V", "I", "U", &n, &kd, theSOE->A, &ldab, q.data(), &n, &vl, &vu, &il, &iu, &abstol, &m,
            eigenvalue, eigenvector, &n, work.data(), iwork.data(), ifail.data(), &info, 1, 1, 1);

    if (info < 0) {
        *consoleStream << "SymBandEigenSolver::solve() -- invalid argument number " << -info
                       << " passed to LAPACK dsbevx\n";
        return info;
    }
    // A positive info counts eigenvectors that failed to converge. It is negated so that every
    // failure of solve() is negative: info = 2 returns -2.
    if (info > 0) {
        *consoleStream << "SymBandEigenSolver::solve() -- LAPACK dsbevx returned error code "
                       << info << "\n";
        return -info;
    }
    if (m < numModes) {
        // The modes that were not computed would be read as zeros.
        *consoleStream << "SymBandEigenSolver::solve() -- LAPACK dsbevx only computed " << m
                       << " eigenvalues, " << numModes << "were requested\n";
        numModes = m;
        return -1;
    }
    theSOE->factored = true;
    return 0;
}

double SymBandEigenSolver::getEigenvalue(int mode) {
    if (mode < 1 || mode > numModes) {
        *consoleStream << "SymBandEigenSolver::getEigenvalue() -- mode " << mode
                       << " is out of range (1 - " << numModes << ")\n";
        return 0.0;
    }
    if (eigenvalue == nullptr) {
        *consoleStream << "SymBandEigenSolver::getEigenvalue() -- eigenvalues not yet computed\n";
        return 0.0;
    }
    return eigenvalue[mode - 1];
}

// The result refers to the one shared modeVector, so the next call overwrites it; copy it to keep
// two modes at once. A mode out of range gives a zero vector.
const Vector &SymBandEigenSolver::getEigenvector(int mode) {
    int n = modeVector->Size();
    if (mode < 1 || mode > numModes) {
        *consoleStream << "SymBandEigenSolver::getEigenVector() -- mode " << mode
                       << " is out of range (1 - " << numModes << ")\n";
        modeVector->Zero();
        return *modeVector;
    }
    if (eigenvector == nullptr) {
        *consoleStream << "SymBandEigenSolver::getEigenVector() -- eigenvectors not yet "
                          "computed\n";
        modeVector->Zero();
        return *modeVector;
    }
    // Modes are stored as consecutive columns of n values: with n = 100, mode 3 starts at offset
    // 200.
    const double *column = eigenvector + static_cast<size_t>(mode - 1) * static_cast<size_t>(n);
    for (int i = 0; i < n; i++)
        (*modeVector)(i) = column[i];
    return *modeVector;
}
