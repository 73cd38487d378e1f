#include "eigen/BandArpackSolver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include <arpack/arpack.h>

#include "core/MessageStream.h"
#include "eigen/ArpackMassProduct.h"
#include "eigen/BandArpackSOE.h"
#include "equations/BlasThreads.h"

extern "C" {
void dgbtrf_(const int *m, const int *n, const int *kl, const int *ku, double *ab, const int *ldab,
             int *ipiv, int *info);
void dgbtrs_(const char *trans, const int *n, const int *kl, const int *ku, const int *nrhs,
             const double *ab, const int *ldab, const int *ipiv, double *b, const int *ldb,
             int *info, std::size_t transLength);
void dpbtrf_(const char *uplo, const int *n, const int *kd, double *ab, const int *ldab, int *info,
             std::size_t uploLength);
void dpbtrs_(const char *uplo, const int *n, const int *kd, const int *nrhs, const double *ab,
             const int *ldab, double *b, const int *ldb, int *info, std::size_t uploLength);
}

namespace {

void explainSaupd(int info) {
    switch (info) {
    case -1:
        *consoleStream << "N must be positive.\n";
        break;
    case -2:
        *consoleStream << "NEV must be positive.\n";
        break;
    case -3:
        *consoleStream << "NCV must be greater than NEV and less than or equal to N.\n";
        break;
    case -4:
        *consoleStream << "The maximum number of Arnoldi update iterations allowed";
        break;
    case -5:
        *consoleStream << "WHICH must be one of 'LM', 'SM', 'LA', 'SA' or 'BE'.\n";
        break;
    case -6:
        *consoleStream << "BMAT must be one of 'I' or 'G'.\n";
        break;
    case -7:
        *consoleStream << "Length of private work array WORKL is not sufficient.\n";
        break;
    case -8:
        *consoleStream << "Error return from trid. eigenvalue calculation"
                       << "Informatinal error from LAPACK routine dsteqr.\n";
        break;
    case -9:
        *consoleStream << "Starting vector is zero.\n";
        break;
    case -10:
        *consoleStream << "IPARAM(7) must be 1,2,3,4,5.\n";
        break;
    case -11:
        *consoleStream << "IPARAM(7) = 1 and BMAT = 'G' are incompatable.\n";
        break;
    case -12:
        *consoleStream << "IPARAM(1) must be equal to 0 or 1.\n";
        break;
    case -13:
        *consoleStream << "NEV and WHICH = 'BE' are incompatable.\n";
        break;
    case -9999:
        *consoleStream << "Could not build an Arnoldi factorization."
                       << "IPARAM(5) returns the size of the current Arnoldi\n"
                       << "factorization. The user is advised to check that"
                       << "enough workspace and array storage has been allocated.\n";
        break;
    default:
        *consoleStream << "unrecognised return value\n";
    }
}

void explainSeupd(int info) {
    switch (info) {
    case -1:
        *consoleStream << " N must be positive.\n";
        break;
    case -2:
        *consoleStream << " NEV must be positive.\n";
        break;
    case -3:
        *consoleStream << " NCV must be greater than NEV and less than or equal to N.\n";
        break;
    case -5:
        *consoleStream << " WHICH must be one of 'LM', 'SM', 'LA', 'SA' or 'BE'.\n";
        break;
    case -6:
        *consoleStream << " BMAT must be one of 'I' or 'G'.\n";
        break;
    case -7:
        *consoleStream << " Length of private work WORKL array is not sufficient.\n";
        break;
    case -8:
        *consoleStream << " Error return from trid. eigenvalue calculation"
                       << "Information error from LAPACK routine dsteqr.\n";
        break;
    case -9:
        *consoleStream << " Starting vector is zero.\n";
        break;
    case -10:
        *consoleStream << " IPARAM(7) must be 1,2,3,4,5.\n";
        break;
    case -11:
        *consoleStream << " IPARAM(7) = 1 and BMAT = 'G' are incompatibl\n";
        break;
    case -12:
        *consoleStream << " NEV and WHICH = 'BE' are incompatible.\n";
        break;
    case -14:
        *consoleStream << " DSAUPD did not find any eigenvalues to sufficient accuracy.\n";
        break;
    case -15:
        *consoleStream << " HOWMNY must be one of 'A' or 'S' if RVEC = .true.\n";
        break;
    case -16:
        *consoleStream << " HOWMNY = 'S' not yet implemented\n";
        break;
    default:
        break;
    }
}

} // namespace

BandArpackSolver::BandArpackSolver(int modes)
    : EigenSystemSolver(1), theSOE(nullptr), numModes(modes), value(nullptr), eigenvector(nullptr),
      iPiv(nullptr), pivotCapacity(0), modeVector(new Vector(1)) {}

BandArpackSolver::~BandArpackSolver() {
    freeResults();
    delete[] iPiv;
    delete modeVector;
}

void BandArpackSolver::freeResults() {
    delete[] value;
    delete[] eigenvector;
    value = nullptr;
    eigenvector = nullptr;
}

int BandArpackSolver::sendSelf(int, ObjectChannel &) {
    return 0;
}

int BandArpackSolver::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int BandArpackSolver::setEigenSOE(BandArpackSOE &theSystem) {
    theSOE = &theSystem;
    return 0;
}

int BandArpackSolver::setSize() {
    int n = theSOE != nullptr ? theSOE->size : 0;
    if (pivotCapacity < n) {
        delete[] iPiv;
        iPiv = new (std::nothrow) int[n];
        if (iPiv == nullptr) {
            *consoleStream << "WARNING BandGenLinLapackSolver::setSize() "
                           << " - ran out of memory for iPiv of size " << n << "\n";
            pivotCapacity = 0;
            return -1;
        }
        pivotCapacity = n;
    }
    if (modeVector == nullptr || modeVector->Size() != n) {
        delete modeVector;
        modeVector = new (std::nothrow) Vector(n);
        if (modeVector == nullptr || modeVector->Size() != n) {
            *consoleStream << "WARNING BandGenLinLapackSolver::setSize() "
                           << " - ran out of memory for eigenVector of size " << n << "\n";
            return -2;
        }
    }
    return 0;
}

// Band Cholesky of the system's A, when A is symmetric. The upper band of
// every column, LAPACK's storage for DPBTRF (a third of the general one), is
// factorised; half the band and no pivots make both the factorisation and
// every solve of the iteration about twice as quick as LU. A matrix that is
// not positive definite (a shifted one, a buckled structure) stops DPBTRF at
// a pivot that is not positive, and the matrix as assembled then goes to LU.
//
// Where the band is sparse, as the band of a mesh is, its entries are kept
// aside and the upper band of each column is moved to the front of the
// system's own array, each column right after the one before, and factorised
// there: beyond what the assembly took, only the LU's fill rows of the
// columns moved over take memory. On failure the entries go back. A dense band (a small model) is copied
// into a Cholesky band of the solver's own instead, and the system's A is
// left as it was. False (and A as assembled) when the matrix is not
// symmetric, when there is no memory for the copy or when the Cholesky
// factorisation failed.
//
// Symmetric means equal to within a few roundings: elements that form
// B^T D B in floating point give the two triangles last digits of their
// own, and factorising the upper one moves the eigenvalues by no more.
bool BandArpackSolver::factorCholesky() {
    const int n = theSOE->size;
    const int kd = theSOE->numSuperD;
    if (theSOE->numSubD != kd)
        return false;
    const long long ldab = 3LL * kd + 1; // the general storage of the system
    const long long diagonalRow = 2LL * kd;
    double *ab = theSOE->A;
    auto at = [&](long long i, long long j) -> double & {
        return ab[j * ldab + diagonalRow + i - j];
    };
    // Entry (i, j) of the upper band against (j, i), a column of the upper
    // band against a row of the lower one: a block of columns at a time, so
    // that both are read along the storage.
    const double tolerance = 16.0 * std::numeric_limits<double>::epsilon();
    const long long block = 64;
    std::size_t nonzeros = 0;
    for (long long j0 = 0; j0 < n; j0 += block) {
        const long long j1 = std::min<long long>(j0 + block, n);
        for (long long i = std::max(0LL, j0 - kd); i < j1; i++)
            for (long long j = std::max(i + 1, j0); j < j1 && j <= i + kd; j++) {
                double upper = at(i, j), lower = at(j, i);
                if (upper != lower && !(std::fabs(upper - lower) <=
                                        tolerance * std::sqrt(std::fabs(at(i, i) * at(j, j)))))
                    return false;
                nonzeros += (upper != 0.0) + (lower != 0.0);
            }
        for (long long j = j0; j < j1; j++)
            nonzeros += at(j, j) != 0.0;
    }
    choleskyLd = kd + 1;
    const std::size_t choleskyEntries = static_cast<std::size_t>(n) * choleskyLd;
    // A place and a value for each entry kept aside.
    const bool inPlace = 2 * nonzeros <= choleskyEntries;
    std::vector<std::size_t> places;
    std::vector<double> values;
    try {
        if (inPlace) {
            std::vector<double>().swap(ownBand);
            places.reserve(nonzeros);
            values.reserve(nonzeros);
        } else {
            ownBand.resize(choleskyEntries);
        }
    } catch (const std::bad_alloc &) {
        return false;
    }
    if (inPlace) {
        for (long long j = 0; j < n; j++)
            for (long long r = kd; r < ldab; r++) {
                std::size_t place = static_cast<std::size_t>(j * ldab + r);
                if (ab[place] != 0.0) {
                    places.push_back(place);
                    values.push_back(ab[place]);
                }
            }
        // Column j moves from j * ldab + kd to j * (kd + 1): never onto the
        // columns still to be moved.
        for (long long j = 0; j < n; j++)
            std::memmove(ab + j * choleskyLd, ab + j * ldab + kd, sizeof(double) * choleskyLd);
        factor = ab;
    } else {
        for (long long j = 0; j < n; j++)
            std::copy(ab + j * ldab + kd, ab + j * ldab + kd + choleskyLd,
                      ownBand.begin() + j * choleskyLd);
        factor = ownBand.data();
    }
    int info = 0;
    {
        BlasThreads threads(BlasThreads::forWork(double(n) * choleskyLd * choleskyLd));
        dpbtrf_("U", &n, &kd, factor, &choleskyLd, &info, 1);
    }
    if (info == 0)
        return true;

    std::vector<double>().swap(ownBand);
    if (inPlace) {
        for (long long j = 0; j < n; j++)
            std::fill(ab + j * ldab + kd, ab + (j + 1) * ldab, 0.0);
        for (std::size_t k = 0; k < places.size(); k++)
            ab[places[k]] = values[k];
    }
    return false;
}

int BandArpackSolver::solve(int) {
    return solve();
}

int BandArpackSolver::solve() {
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
    freeResults();

    int nev = numModes;
    // ARPACK needs 0 < nev < ncv <= n. Its own check would come after the
    // arrays are made, and a mode count near the model's equation count or
    // beyond it would ask for n x nev doubles first: refuse as it would.
    // The Lanczos basis is the library's usual twice the modes, never fewer
    // than 8 vectors, never more than the equations that carry mass (see
    // SymArpackSolver).
    long long massive = std::max<long long>(theSOE->mass.rowsWithMass(), nev + 1LL);
    int ncv = static_cast<int>(std::min<long long>({std::max(2LL * nev, 8LL), n, massive}));
    if (nev <= 0 || ncv <= nev) {
        int code = nev <= 0 ? -2 : -3;
        *consoleStream << "BandArpackSolver::Error with _saupd info = " << code << "\n";
        explainSaupd(code);
        return code;
    }
    int lworkl = ncv * (ncv + 8);
    int kl = theSOE->numSubD;
    int ku = theSOE->numSuperD;
    int ldab = ku + 2 * kl + 1;
    int ldv = n;
    const char *bmat = "G";
    const char *which = "LM";
    double tol = 0.0;
    int info = 0;
    int ido = 0;
    int iparam[11] = {0};
    int ipntr[11] = {0};
    iparam[0] = 1;
    iparam[2] = 1000;
    iparam[6] = 3;

    std::vector<double> v, workl, workd, d, z, resid;
    std::vector<int> select;
    try {
        v.resize(static_cast<size_t>(n) * static_cast<size_t>(ncv > 0 ? ncv : 1));
        workl.resize(static_cast<size_t>(lworkl > 0 ? lworkl : 0) + 1);
        workd.resize(3 * static_cast<size_t>(n) + 1);
        d.resize(static_cast<size_t>(nev > 0 ? nev : 1));
        z.resize(static_cast<size_t>(n) * static_cast<size_t>(nev > 0 ? nev : 1));
        resid.resize(static_cast<size_t>(n > 0 ? n : 1));
        select.resize(static_cast<size_t>(ncv > 0 ? ncv : 1));
        if (modeVector->Size() != n) {
            delete modeVector;
            modeVector = new Vector(n);
        }
    } catch (const std::bad_alloc &) {
        *consoleStream << "WARNING BandArpackSolver::solve() - ran out of memory for the "
                          "Lanczos vectors of size "
                       << n << "\n";
        return -1;
    }

    // K - shift M factorised once for every solve of the iteration: by band
    // Cholesky when it is symmetric positive definite, as the stiffness of
    // a structure without mechanism is, otherwise by band LU.
    cholesky = n > 0 && factorCholesky();
    if (n > 0 && !cholesky) {
        BlasThreads threads(BlasThreads::forWork(2.0 * n * (kl + 1.0) * (kl + ku + 1.0)));
        dgbtrf_(&n, &n, &kl, &ku, theSOE->A, &ldab, iPiv, &info);
        if (info != 0) {
            *consoleStream << " BandArpackSolver::Error in dgbtrf_ "
                           << "\n";
            return -1;
        }
    }

    AnalysisModel &theModel = *theSOE->theModel;
    int one = 1;
    numLinearSolves = 0;
    auto massTimes = [&](double *x, double *y) {
        if (theSOE->mass.isComplete())
            theSOE->mass.multiply(x, y);
        else
            arpack::massTimes(theModel, x, y, n);
    };
    for (;;) {
        dsaupd_c(&ido, bmat, n, which, nev, tol, resid.data(), ncv, v.data(), ldv, iparam, ipntr,
                 workd.data(), workl.data(), lworkl, &info);
        if (ido != -1 && ido != 1 && ido != 2)
            break;
        double *x = &workd[static_cast<size_t>(ipntr[0] - 1)];
        double *y = &workd[static_cast<size_t>(ipntr[1] - 1)];
        if (ido == 2) {
            massTimes(x, y);
            continue;
        }
        if (ido == -1) {
            massTimes(x, y);
        } else {
            const double *Mx = &workd[static_cast<size_t>(ipntr[2] - 1)];
            std::copy(Mx, Mx + n, y);
        }
        int ierr = 0;
        numLinearSolves++;
        if (cholesky)
            dpbtrs_("U", &n, &ku, &one, factor, &choleskyLd, y, &n, &ierr, 1);
        else
            dgbtrs_("N", &n, &kl, &ku, &one, theSOE->A, &ldab, iPiv, y, &n, &ierr, 1);
        if (ierr != 0) {
            // The factorisation cannot be used: the solve fails, the program goes on.
            *consoleStream << (ido == -1 ? "BandArpackSolver::Error with dgbtrs_ 1"
                                         : "BandArpackSolver::Error with dgbtrs_ 2")
                           << "\n";
            return -1;
        }
    }

    if (info < 0) {
        *consoleStream << "BandArpackSolver::Error with _saupd info = " << info << "\n";
        explainSaupd(info);
        return info;
    }
    if (info == 1)
        *consoleStream << "BandArpackSolver::Maximum number of iteration reached."
                       << "\n";
    else if (info == 3)
        *consoleStream << "BandArpackSolver::No Shifts could be applied during implicit,"
                       << "\n"
                       << "Arnoldi update, try increasing NCV."
                       << "\n";

    // Fewer converged values than modes asked would hand out numbers that
    // are not eigenvalues: the solve fails instead.
    if (iparam[4] < nev) {
        *consoleStream << "BandArpackSolver::Error with dseupd_" << -14 << "\n";
        explainSeupd(-14);
        return -14;
    }

    double sigma = theSOE->getShift();
    dseupd_c(1, "A", select.data(), d.data(), z.data(), n, sigma, bmat, n, which, nev, tol,
             resid.data(), ncv, v.data(), ldv, iparam, ipntr, workd.data(), workl.data(), lworkl,
             &info);
    if (info != 0) {
        *consoleStream << "BandArpackSolver::Error with dseupd_" << info << "\n";
        explainSeupd(info);
        return info < 0 ? info : -info;
    }

    value = new (std::nothrow) double[static_cast<size_t>(nev)];
    eigenvector = new (std::nothrow) double[static_cast<size_t>(nev) * static_cast<size_t>(n)];
    if (value == nullptr || eigenvector == nullptr) {
        *consoleStream << "WARNING BandArpackSolver::solve() - ran out of memory for the "
                          "eigenvectors\n";
        freeResults();
        return -1;
    }
    std::copy(d.begin(), d.begin() + nev, value);
    std::copy(z.begin(), z.begin() + static_cast<long>(nev) * n, eigenvector);
    theSOE->factored = true;
    return 0;
}

double BandArpackSolver::getEigenvalue(int mode) {
    if (mode <= 0 || mode > numModes) {
        *consoleStream << "BandArpackSOE::getEigenvalue() - mode is out of range(1 - nev)";
        return -1.0;
    }
    if (value == nullptr) {
        *consoleStream << "BandArpackSOE::getEigenvalue() - eigenvalues not yet determined";
        return -2.0;
    }
    return value[mode - 1];
}

const Vector &BandArpackSolver::getEigenvector(int mode) {
    if (mode <= 0 || mode > numModes) {
        *consoleStream << "BandArpackSOE::getEigenvector() - mode is out of range(1 - nev)";
        return *modeVector;
    }
    if (eigenvector == nullptr) {
        *consoleStream << "BandArpackSOE::getEigenvalue() - eigenvectors not yet determined";
        return *modeVector;
    }
    int n = modeVector->Size();
    const double *column = eigenvector + static_cast<size_t>(mode - 1) * static_cast<size_t>(n);
    for (int i = 0; i < n; i++)
        (*modeVector)(i) = column[i];
    return *modeVector;
}
