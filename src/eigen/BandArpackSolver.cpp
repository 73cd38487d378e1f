/*
 * Computes numModes eigenvalues and mode shapes of K phi = lambda M phi for the band system
 * attached to the solver. After scaling the pencil, solve takes one of three routes: condensed
 * modes, shift-invert Lanczos iteration through ARPACK, or a dense solve, which can also stand in
 * when one of the others fails. The first two rest on factorise, which overwrites A, and on
 * solveWithFactor, which reads the flag cholesky to know what kind of factor A holds. Any copy of
 * A for the dense route is therefore taken before factorising. Each successful route ends in
 * keepModes, whose arrays the two getters read. Call setEigenSOE, then setSize, before solve.
 */
#include "eigen/BandArpackSolver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <vector>

#include <arpack/arpack.h>

#include "core/MessageStream.h"
#include "eigen/ArpackRoutes.h"
#include "eigen/BandArpackSOE.h"
#include "eigen/CondensedModes.h"
#include "equations/BlasThreads.h"

extern "C" {
// Band LU with row pivoting, in place. Interchanges widen the upper factor by up to kl rows, so ab
// needs ldab of at least 2 kl + ku + 1: with kl = ku = 3 that is 10 rows for 7 diagonals.
void dgbtrf_(const int *m, const int *n, const int *kl, const int *ku, double *ab, const int *ldab,
             int *ipiv, int *info);
// The last argument is the length of the string trans, which Fortran takes by value after the
// ordinary arguments; the call below passes 1 for "N".
void dgbtrs_(const char *trans, const int *n, const int *kl, const int *ku, const int *nrhs,
             const double *ab, const int *ldab, const int *ipiv, double *b, const int *ldb,
             int *info, std::size_t transLength);
}

namespace {

// Prints the meaning of a negative dsaupd code. solve also calls it with -2 before ARPACK has run,
// when no modes are asked for.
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

// The table for dseupd is kept apart because the same code can mean something else there: -12
// concerns IPARAM(1) in dsaupd, but NEV and WHICH here. A code not listed prints nothing.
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

// modeVector starts with length 1 so that getEigenvector has something to return by reference
// before any solve. With pivotCapacity 0, solve refuses a system that has equations until setSize
// has run.
BandArpackSolver::BandArpackSolver(int modes)
    : EigenSystemSolver(1), theSOE(nullptr), numModes(modes), value(nullptr), eigenvector(nullptr),
      iPiv(nullptr), pivotCapacity(0), modeVector(new Vector(1)) {}

// theSOE is not deleted: the solver only points to the system and owns its results, pivots and
// modeVector.
BandArpackSolver::~BandArpackSolver() {
    freeResults();
    delete[] iPiv;
    delete modeVector;
}

// The null pointers mark that there are no results; both getters test them, and a second call is
// harmless.
void BandArpackSolver::freeResults() {
    delete[] value;
    delete[] eigenvector;
    value = nullptr;
    eigenvector = nullptr;
}

// Nothing is sent and success is returned, so the mode count does not travel; the receiving solver
// keeps the one it was constructed with.
int BandArpackSolver::sendSelf(int, ObjectChannel &) {
    return 0;
}

int BandArpackSolver::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

// Keeps the address only, so the system must outlive its use here. Pivots and modeVector are not
// resized until setSize.
int BandArpackSolver::setEigenSOE(BandArpackSOE &theSystem) {
    theSOE = &theSystem;
    return 0;
}

// Fits the pivots and modeVector to the system's equation count, taken as 0 while no system is
// set.
int BandArpackSolver::setSize() {
    int n = theSOE != nullptr ? theSOE->size : 0;
    // The pivot array only grows: after 500 equations, a system of 300 reuses it and pivotCapacity
    // stays 500.
    if (pivotCapacity < n) {
        delete[] iPiv;
        iPiv = new (std::nothrow) int[n];
        if (iPiv == nullptr) {
            *consoleStream << "WARNING BandGenLinLapackSolver::setSize() "
                           << " - ran out of memory for iPiv of size " << n << "\n";
            // The old array is gone already, so the capacity must say 0; otherwise solve would let
            // dgbtrf_ write its pivots through a null pointer.
            pivotCapacity = 0;
            return -1;
        }
        pivotCapacity = n;
    }
    if (modeVector == nullptr || modeVector->Size() != n) {
        delete modeVector;
        modeVector = new (std::nothrow) Vector(n);
        // A vector that exists but has another length also counts as out of memory.
        if (modeVector == nullptr || modeVector->Size() != n) {
            *consoleStream << "WARNING BandGenLinLapackSolver::setSize() "
                           << " - ran out of memory for eigenVector of size " << n << "\n";
            return -2;
        }
    }
    return 0;
}

// Cholesky of the system's upper envelope, in place. Half the band and no
// pivots make both the factorisation and every solve of the iteration about
// twice as quick as LU; leaving out the empty rows of a ragged band makes
// them quicker still. A matrix that is not positive definite (a shifted
// one, a buckled structure) stops the factorisation at a pivot that is not
// positive, with the values partly overwritten; LU then needs the matrix as
// assembled, so its entries are kept aside first: each one that is not 0
// with its place where the matrix is sparse, as a mesh's is, else all of
// them.
BandArpackSolver::Cholesky BandArpackSolver::factorCholesky() {
    const BlockEnvelope &envelope = theSOE->envelope;
    double *values = theSOE->A;
    const std::size_t entries = envelope.entries();
    // The exact count matters: it sizes the reserves below, so the push_backs outside the try
    // block never reallocate and cannot throw. A NaN differs from 0 and is counted and kept.
    const std::size_t nonzeros = static_cast<std::size_t>(
        std::count_if(values, values + entries, [](double v) { return v != 0.0; }));
    // A place and a value for each entry kept aside.
    const bool sparse = 2 * nonzeros <= entries;
    std::vector<std::size_t> places;
    std::vector<double> kept;
    try {
        // A sparse copy costs two words per nonzero where a word is 8 bytes. With 1000 entries and
        // 400 nonzeros that is 800 words against 1000 for the full copy; with 600 nonzeros it
        // would be 1200, so all entries are copied.
        if (sparse) {
            places.reserve(nonzeros);
            kept.reserve(nonzeros);
        } else {
            kept.assign(values, values + entries);
        }
    } catch (const std::bad_alloc &) {
        // Nothing has been overwritten yet, so A is still as assembled.
        return Cholesky::noMemory;
    }
    if (sparse)
        for (std::size_t k = 0; k < entries; k++)
            if (values[k] != 0.0) {
                places.push_back(k);
                kept.push_back(values[k]);
            }

    int failedColumn = 0;
    {
        // Each call is a block's, a few million operations at most, where
        // waking more threads costs about what they bring.
        BlasThreads threads(BlasThreads::SmallCalls);
        // Returns 0 on success, anything else when it stopped at a pivot; A then holds a partial
        // factor.
        failedColumn = envelope.factorise(values);
    }
    if (failedColumn == 0)
        return Cholesky::factored;
    if (sparse) {
        // Entries that were 0 may have been filled in by the factorisation, so all are cleared
        // before the kept ones go back to their places.
        std::fill(values, values + entries, 0.0);
        for (std::size_t k = 0; k < places.size(); k++)
            values[places[k]] = kept[k];
    } else {
        std::copy(kept.begin(), kept.end(), values);
    }
    return Cholesky::notDefinite;
}

// The argument is ignored: the number of modes is the one given to the constructor.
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
    // From here on a failed solve leaves no results, so old modes cannot be taken for those of the
    // present system.
    freeResults();

    int nev = numModes;
    if (nev <= 0) {
        *consoleStream << "BandArpackSolver::Error with _saupd info = " << -2 << "\n";
        explainSaupd(-2);
        return -2;
    }
    // The pencil in units where its largest entries are near 1.
    arpack::Pencil pencil;
    // The scaling has to come before any copy or factorisation of A, so that all routes work on
    // the same scaled pencil and keepModes can undo it once.
    if (!arpack::SystemSteps::preparePencil("BandArpackSolver", *theSOE, false, pencil))
        return -1;
    {
        // The inner scope releases the condensation data before the Lanczos arrays are allocated.
        CondensedModes condensed;
        if (arpack::SystemSteps::condenses(*theSOE, nev, pencil, condensed))
            return solveCondensed(condensed, pencil.massRows);
    }

    // ARPACK needs 0 < nev < ncv <= n, and a basis within the equations
    // with mass; without room for one beside the modes (a small model, or
    // one with few masses) the modes are found densely.
    int ncv = arpack::basisSize(nev, n, pencil.massRows);
    if (ncv <= nev) {
        if (n > DenseModes::maximumEquations)
            return arpack::refuseDenseRoute("BandArpackSolver", n, nev, pencil.massRows);
        // A has not been factorised yet, so the dense route can read it directly and needs no kept
        // copy.
        return solveDensely(nullptr);
    }
    BandArpackSOE::KeptEntries kept;
    // Must precede factorise, which destroys the entries. When nothing is kept, the dense route is
    // closed and failures are returned as they are.
    const bool keeping = arpack::SystemSteps::keepForDenseRoute(*theSOE, pencil.massRows, kept);
    auto denseInstead = [&](int code) {
        if (!keeping)
            return code;
        arpack::reportDenseInstead("BandArpackSolver", code);
        return solveDensely(&kept);
    };

    // ARPACK asks for at least ncv * ncv + 8 * ncv doubles: ncv = 20 gives 20 * 28 = 560.
    int lworkl = ncv * (ncv + 8);
    int ldv = n;
    const char *bmat = "G";
    // Largest magnitude refers to the inverted operator, whose eigenvalues are 1 / (lambda -
    // shift), so the modes found are those nearest the shift. With shift 0, lambda = 4 and 100
    // become 0.25 and 0.01, and 4 is found first.
    const char *which = "LM";
    // Zero makes ARPACK use machine precision as its tolerance.
    double tol = 0.0;
    // Zero on entry lets ARPACK generate the starting vector itself; resid needs no values.
    int info = 0;
    int ido = 0;
    int iparam[11] = {0};
    int ipntr[11] = {0};
    // ARPACK chooses the implicit shifts itself, so the loop below needs no branch for a request
    // to supply them.
    iparam[0] = 1;
    // The cap on restarts; reaching it ends the iteration with info = 1.
    iparam[2] = 1000;
    // Shift-invert mode: the operator applied is inverse(A) M, with M as the inner product.
    iparam[6] = 3;

    std::vector<double> v, workl, workd, d, z, resid;
    std::vector<int> select;
    try {
        // The casts come before the product because it can exceed an int: 1,000,000 equations with
        // 3,000 basis vectors make 3e9 entries.
        v.resize(static_cast<size_t>(n) * static_cast<size_t>(ncv));
        workl.resize(static_cast<size_t>(lworkl) + 1);
        workd.resize(3 * static_cast<size_t>(n) + 1);
        d.resize(static_cast<size_t>(nev));
        z.resize(static_cast<size_t>(n) * static_cast<size_t>(nev));
        resid.resize(static_cast<size_t>(n));
        select.resize(static_cast<size_t>(ncv));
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

    if (factorise() < 0)
        return -1;

    AnalysisModel &theModel = *theSOE->theModel;
    numLinearSolves = 0;
    auto massTimes = [&](const double *x, double *y) {
        arpack::pencilMassTimes(pencil, theSOE->mass, theModel, const_cast<double *>(x), y, n);
    };
    // Reverse communication: dsaupd returns to ask for one product at a time, named by ido, and is
    // called again with all its arrays untouched except y.
    for (;;) {
        dsaupd_c(&ido, bmat, n, which, nev, tol, resid.data(), ncv, v.data(), ldv, iparam, ipntr,
                 workd.data(), workl.data(), lworkl, &info);
        if (ido != -1 && ido != 1 && ido != 2)
            break;
        // ipntr holds Fortran positions counted from 1, hence the - 1.
        double *x = &workd[static_cast<size_t>(ipntr[0] - 1)];
        double *y = &workd[static_cast<size_t>(ipntr[1] - 1)];
        if (ido == 2) {
            massTimes(x, y);
            continue;
        }
        // For ido = -1 ARPACK has no M x at hand and it must be formed. For ido = 1 it already
        // lies at ipntr[2], and copying it saves a mass product. Either way y holds M x, which
        // solveWithFactor turns into inverse(A) M x.
        if (ido == -1) {
            massTimes(x, y);
        } else {
            const double *Mx = &workd[static_cast<size_t>(ipntr[2] - 1)];
            std::copy(Mx, Mx + n, y);
        }
        numLinearSolves++;
        if (!solveWithFactor(y)) {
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
        return denseInstead(info);
    }
    // These two codes only warn; the number of converged values in iparam[4] decides below whether
    // the solve goes on.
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
        return denseInstead(-14);
    }

    // The shift is in A already: the eigenvalues of the scaled pencil come
    // back, to be unscaled and shifted.
    dseupd_c(1, "A", select.data(), d.data(), z.data(), n, 0.0, bmat, n, which, nev, tol,
             resid.data(), ncv, v.data(), ldv, iparam, ipntr, workd.data(), workl.data(), lworkl,
             &info);
    if (info != 0) {
        *consoleStream << "BandArpackSolver::Error with dseupd_" << info << "\n";
        explainSeupd(info);
        // A positive code is negated, since callers see failure as a negative result: info = 1 is
        // returned as -1 when there is no dense route.
        return denseInstead(info < 0 ? info : -info);
    }
    // A lumped mass has the rank of its rows with mass, which bound the
    // basis: its modes need no check.
    const int missing =
        theSOE->mass.isDiagonal()
            ? 0
            : arpack::missingMode(n, nev, d.data(), z.data(), [&](const double *x, double *y) {
                  massTimes(x, y);
                  if (!solveWithFactor(y))
                      std::fill(y, y + n, std::numeric_limits<double>::quiet_NaN());
              });
    if (missing > 0) {
        *consoleStream << "BandArpackSolver::solve() - mode " << missing
                       << " of the Lanczos iteration is no mode of the model\n";
        return denseInstead(-14);
    }
    return keepModes(theSOE->pencilScale, d.data(), z.data());
}

// K - shift M factorised once for every solve that follows: by band
// Cholesky when it is symmetric positive definite, as the stiffness of a
// structure without mechanism is, otherwise by band LU, for which a
// symmetric band is first made general.
int BandArpackSolver::factorise() {
    int n = theSOE->size;
    int kl = theSOE->numSubD;
    int ku = theSOE->numSuperD;
    int ldab = ku + 2 * kl + 1;
    // Reset first, so that a Cholesky factor from an earlier solve is not assumed for a matrix
    // that now goes to LU.
    cholesky = false;
    if (theSOE->upperEnvelope) {
        Cholesky outcome = factorCholesky();
        cholesky = outcome == Cholesky::factored;
        if (outcome == Cholesky::noMemory ||
            (outcome == Cholesky::notDefinite && !theSOE->expandToGeneralBand())) {
            *consoleStream << "WARNING BandArpackSolver::solve() - ran out of memory for the "
                           << (outcome == Cholesky::noMemory ? "copy of the band"
                                                             : "general band for LU")
                           << " (size, super, sub) (" << n << ", " << ku << ", " << kl << ")\n";
            return -1;
        }
    }
    // Reached by a system that was general from the start, or by one just expanded after Cholesky
    // failed with its entries restored.
    if (!cholesky) {
        int info = 0;
        // An estimate of the LU's operations, by which the threads are chosen: n = 10000 with kl =
        // ku = 100 gives 2 * 10000 * 101 * 201, about 4.1e8. The factors are doubles, so the
        // product cannot overflow an int.
        BlasThreads threads(BlasThreads::forWork(2.0 * n * (kl + 1.0) * (kl + ku + 1.0)));
        dgbtrf_(&n, &n, &kl, &ku, theSOE->A, &ldab, iPiv, &info);
        // A positive info is a pivot of exactly zero: the shifted matrix is singular and cannot be
        // solved with.
        if (info != 0) {
            *consoleStream << " BandArpackSolver::Error in dgbtrf_ "
                           << "\n";
            return -1;
        }
    }
    return 0;
}

// Overwrites x, count right-hand sides of n entries stored one after another, with the solutions.
// Needs a successful factorise, whose factor and pivots it only reads. False comes from the LU
// branch alone.
bool BandArpackSolver::solveWithFactor(double *x, int count) {
    int n = theSOE->size;
    if (cholesky) {
        if (count == 1)
            theSOE->envelope.solve(theSOE->A, x);
        else
            theSOE->envelope.solve(theSOE->A, x, count, n);
        return true;
    }
    int kl = theSOE->numSubD;
    int ku = theSOE->numSuperD;
    int ldab = ku + 2 * kl + 1;
    int info = 0;
    dgbtrs_("N", &n, &kl, &ku, &count, theSOE->A, &ldab, iPiv, x, &n, &info, 1);
    return info == 0;
}

int BandArpackSolver::solveCondensed(CondensedModes &condensed, int massRows) {
    // Refused before any factorisation, as the condensed problem has fewer finite eigenvalues than
    // the modes asked for.
    if (numModes > condensed.finiteModes())
        return arpack::tooFewModes("BandArpackSolver", numModes, condensed.finiteModes());
    // A stiffness too near singular to condense (a free body) still has its
    // modes found densely where the model is small enough for it.
    BandArpackSOE::KeptEntries kept;
    const bool keeping = arpack::SystemSteps::keepForDenseRoute(*theSOE, massRows, kept);
    auto denseInstead = [&](int failure) {
        if (!keeping)
            return failure;
        arpack::reportDenseInsteadOfCondensed("BandArpackSolver");
        return solveDensely(&kept);
    };
    // Unlike the Lanczos route, a failed factorisation here still tries the dense one.
    if (factorise() < 0)
        return denseInstead(-1);
    numLinearSolves = 0;
    // The condensation asks for solves in blocks, so each call adds count to the tally. The
    // callback returns nothing, so a failed solve is signalled by filling the block with NaN
    // rather than leaving numbers that look like a solution.
    const CondensedModes::Outcome outcome = condensed.solve(numModes, [this](double *x, int count) {
        numLinearSolves += count;
        if (!solveWithFactor(x, count))
            std::fill(x, x + static_cast<std::size_t>(theSOE->size) * count,
                      std::numeric_limits<double>::quiet_NaN());
    });
    // Only an unresolved outcome goes to the dense route; the others, and an unresolved one
    // without a kept copy, are reported as failures.
    if (outcome == CondensedModes::unresolved && keeping)
        return denseInstead(-1);
    if (outcome != CondensedModes::solved)
        return arpack::reportCondensed("BandArpackSolver", outcome, numModes, condensed);
    return keepModes(theSOE->pencilScale, condensed.values().data(), condensed.vectors().data());
}

// kept is null while A still holds its entries, and the copy taken beforehand once A has been
// factorised.
int BandArpackSolver::solveDensely(const BandArpackSOE::KeptEntries *kept) {
    DenseModes dense;
    const int result =
        arpack::SystemSteps::solveDensely("BandArpackSolver", *theSOE, numModes, kept, dense);
    if (result < 0)
        return result;
    return keepModes(theSOE->pencilScale, dense.values().data(), dense.vectors().data());
}

// Takes copies, because the arrays passed in belong to the caller and die with its route. Expects
// the old results to be freed, as solve has done, since it overwrites both pointers.
int BandArpackSolver::keepModes(const PencilScale &scale, const double *values,
                                const double *shapes) {
    const std::size_t n = static_cast<std::size_t>(theSOE->size);
    const std::size_t nev = static_cast<std::size_t>(numModes);
    value = new (std::nothrow) double[nev];
    eigenvector = new (std::nothrow) double[nev * n];
    if (value == nullptr || eigenvector == nullptr) {
        *consoleStream << "WARNING BandArpackSolver::solve() - ran out of memory for the "
                          "eigenvectors\n";
        freeResults();
        return -1;
    }
    std::copy(values, values + nev, value);
    std::copy(shapes, shapes + nev * n, eigenvector);
    // Works in place on the copies, turning values of the scaled, shifted pencil into those of K
    // and M. On failure both arrays are freed, so the getters report no results rather than scaled
    // ones.
    if (!arpack::unscale("BandArpackSolver", scale, theSOE->getShift(), value, numModes,
                         eigenvector, n)) {
        freeResults();
        return -1;
    }
    theSOE->factored = true;
    return 0;
}

// Modes count from 1. A mode out of range gives -1.0 and a missing solution -2.0, each with a
// message.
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

// Returns the one modeVector the solver owns, so the next call overwrites the shape; copy it to
// keep two. After an error message the vector comes back with whatever it held before.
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
    // Shapes lie one after another, n entries each: with n = 6, mode 3 starts at entry 12. The
    // length of modeVector serves as that stride, so it must match the system's equation count.
    const double *column = eigenvector + static_cast<size_t>(mode - 1) * static_cast<size_t>(n);
    for (int i = 0; i < n; i++)
        (*modeVector)(i) = column[i];
    return *modeVector;
}
