#include "equations/UmfpackGenLinSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include <umfpack.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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
    // AMD, and METIS's nested dissection where AMD leaves much fill, as in
    // the 3-D meshes of solids: there it halves the factors and quarters the
    // work.
    control[UMFPACK_ORDERING] = UMFPACK_ORDERING_CHOLMOD;
    // The estimate needs the size of A^-1 x, not its last digits, and the
    // solution is refined only where it needs it (see solve): their solves
    // go without the library's iterative refinement.
    estimateControl = control;
    estimateControl[UMFPACK_IRSTEP] = 0.0;
}

UmfpackGenLinSolver::~UmfpackGenLinSolver() {
    releaseSymbolic();
}

void UmfpackGenLinSolver::forgetFactors() {
    record.forget();
    refinementRecord = RefinementRecord();
    rowNorms.clear();
}

void UmfpackGenLinSolver::releaseNumeric() {
    forgetFactors();
    if (numeric != nullptr) {
        if (wide)
            umfpack_dl_free_numeric(&numeric);
        else
            umfpack_di_free_numeric(&numeric);
    }
    numeric = nullptr;
}

void UmfpackGenLinSolver::releaseSymbolic() {
    releaseNumeric();
    if (symbolic != nullptr) {
        if (wide)
            umfpack_dl_free_symbolic(&symbolic);
        else
            umfpack_di_free_symbolic(&symbolic);
    }
    symbolic = nullptr;
    wide = false;
    std::vector<long>().swap(start);
    std::vector<long>().swap(index);
}

void UmfpackGenLinSolver::setInterface(Interface choice) {
    interface = choice;
}

int UmfpackGenLinSolver::widen() {
    const int n = theSOE->size;
    try {
        start.assign(theSOE->startA, theSOE->startA + n + 1);
        index.assign(theSOE->indexA, theSOE->indexA + theSOE->startA[n]);
    } catch (const std::bad_alloc &) {
        std::vector<long>().swap(start);
        std::vector<long>().swap(index);
        return UMFPACK_ERROR_out_of_memory;
    }
    wide = true;
    return UMFPACK_OK;
}

// The 32-bit interface addresses the variable part of its factors, and
// counts their entries, in ints: an analysis whose estimates exceed those is
// given up before any factorisation is tried. The library reports a lack
// of room in its integers as a lack of memory, and so does this.
int UmfpackGenLinSolver::analyse(bool narrow) {
    const int n = theSOE->size;
    const double *Ax = theSOE->A;
    if (narrow) {
        int status = umfpack_di_symbolic(n, n, theSOE->startA, theSOE->indexA, Ax, &symbolic,
                                         control.data(), info.data());
        const double most = std::numeric_limits<int>::max();
        if (status == UMFPACK_OK &&
            !(info[UMFPACK_NUMERIC_SIZE_ESTIMATE] < most &&
              info[UMFPACK_VARIABLE_PEAK_ESTIMATE] < most && info[UMFPACK_LNZ_ESTIMATE] < most &&
              info[UMFPACK_UNZ_ESTIMATE] < most))
            status = UMFPACK_ERROR_out_of_memory;
        if (status != UMFPACK_ERROR_out_of_memory)
            return status;
        releaseSymbolic();
    }
    int status = widen();
    if (status != UMFPACK_OK)
        return status;
    return static_cast<int>(umfpack_dl_symbolic(n, n, start.data(), index.data(), Ax, &symbolic,
                                                control.data(), info.data()));
}

int UmfpackGenLinSolver::factorise() {
    const double *Ax = theSOE->A;
    if (wide)
        return static_cast<int>(umfpack_dl_numeric(start.data(), index.data(), Ax, symbolic,
                                                   &numeric, control.data(), info.data()));
    return umfpack_di_numeric(theSOE->startA, theSOE->indexA, Ax, symbolic, &numeric,
                              control.data(), info.data());
}

// Through the library's substitution on workspace of its own, made at the
// first solve of a size: the library's plain solve would allocate it at
// every call. Without room for it the plain solve serves.
int UmfpackGenLinSolver::substitute(int system, double *x, const double *b,
                                    const double *controls) {
    const double *Ax = theSOE->A;
    const std::size_t n = static_cast<std::size_t>(theSOE->size);
    substitutions++;
    // The library's refinement needs four more vectors of it.
    const std::size_t doubles = controls[UMFPACK_IRSTEP] > 0.0 ? 5 * n : n;
    bool workspace = true;
    try {
        work.resize(std::max(work.size(), doubles));
        if (wide)
            wideWork.resize(std::max(wideWork.size(), n));
        else
            narrowWork.resize(std::max(narrowWork.size(), n));
    } catch (const std::bad_alloc &) {
        workspace = false;
    }
    if (wide) {
        if (!workspace)
            return static_cast<int>(umfpack_dl_solve(system, start.data(), index.data(), Ax, x, b,
                                                     numeric, controls, info.data()));
        return static_cast<int>(umfpack_dl_wsolve(system, start.data(), index.data(), Ax, x, b,
                                                  numeric, controls, info.data(), wideWork.data(),
                                                  work.data()));
    }
    if (!workspace)
        return umfpack_di_solve(system, theSOE->startA, theSOE->indexA, Ax, x, b, numeric, controls,
                                info.data());
    return umfpack_di_wsolve(system, theSOE->startA, theSOE->indexA, Ax, x, b, numeric, controls,
                             info.data(), narrowWork.data(), work.data());
}

void UmfpackGenLinSolver::noteZeroPivot() {
    const int n = theSOE->size;
    if (numeric == nullptr || n <= 0)
        return;
    // Column k of the factored matrix is column q[k] of the one the library
    // was given: the system's rows, read as columns, so an equation either
    // way.
    long column = -1;
    try {
        std::vector<double> pivots(static_cast<std::size_t>(n));
        // The same reading through either interface, with its own integers.
        auto firstZeroPivot = [&](auto index, auto getNumeric) {
            using Index = decltype(index);
            std::vector<Index> q(static_cast<std::size_t>(n));
            Index reciprocalScales = 0;
            if (getNumeric(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, q.data(),
                           pivots.data(), &reciprocalScales, nullptr, numeric) != UMFPACK_OK)
                return;
            for (int k = 0; k < n && column < 0; k++)
                if (pivots[k] == 0.0)
                    column = q[k];
        };
        if (wide)
            firstZeroPivot(long{0}, umfpack_dl_get_numeric);
        else
            firstZeroPivot(int{0}, umfpack_di_get_numeric);
    } catch (const std::bad_alloc &) {
        return;
    }
    if (column < 0 || column >= n)
        return;
    const int i = static_cast<int>(column);
    double diagonal = 0.0;
    for (int p = theSOE->startA[i]; p < theSOE->startA[i + 1]; p++)
        if (theSOE->indexA[p] == i)
            diagonal = theSOE->A[p];
    theSOE->noteSingularEquation(i, diagonal == 0.0);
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

// Whether A(i, j) equals A(j, i) for every stored entry, the pattern
// included: then the system's rows are also the matrix's columns, and the
// library factorises A itself instead of its transpose. The rows are sorted,
// so each mirror entry is a binary search away; an unsymmetric matrix
// usually shows at its first rows.
bool UmfpackGenLinSolver::valuesAreSymmetric() const {
    const int n = theSOE->size;
    const int *rowStart = theSOE->startA;
    const int *column = theSOE->indexA;
    const double *Ax = theSOE->A;
    for (int i = 0; i < n; i++)
        for (int p = rowStart[i]; p < rowStart[i + 1]; p++) {
            int j = column[p];
            if (j <= i)
                continue;
            const int *first = column + rowStart[j], *last = column + rowStart[j + 1];
            const int *mirror = std::lower_bound(first, last, i);
            if (mirror == last || *mirror != i || Ax[mirror - column] != Ax[p])
                return false;
        }
    return true;
}

// The factors are those of what the library read, the transpose, unless
// the matrix is symmetric: A x = b is then solved with the untransposed
// substitutions, which are the quicker ones, and so is A^T x = b.
int UmfpackGenLinSolver::ownSystem() const {
    return symmetric ? UMFPACK_A : UMFPACK_At;
}

int UmfpackGenLinSolver::transposedSystem() const {
    return UMFPACK_A;
}

// The componentwise backward error of x as a solution of A x = b, the
// measure the library's iterative refinement works on (Arioli, Demmel and
// Duff): the largest |b - A x|_i / (|b| + |A| |x|)_i, with the row's norm
// times the largest |x_j| added to the denominator of a row whose own is
// too small to trust; and the normwise one, |b - A x| / (|A| |x| + |b|) in
// the largest entries. The system's rows make the products one pass; the
// rows' norms belong to the factorised matrix and are summed once for it.
UmfpackGenLinSolver::BackwardErrors UmfpackGenLinSolver::backwardError(const double *x,
                                                                       const double *b, double *r) {
    const int n = theSOE->size;
    const int *rowStart = theSOE->startA;
    const int *column = theSOE->indexA;
    const double *Ax = theSOE->A;
    auto rowNorm = [&](int i) {
        double sum = 0.0;
        for (int p = rowStart[i]; p < rowStart[i + 1]; p++)
            sum += std::fabs(Ax[p]);
        return sum;
    };
    if (rowNorms.size() != static_cast<std::size_t>(n)) {
        try {
            rowNorms.resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; i++)
                rowNorms[i] = rowNorm(i);
        } catch (const std::bad_alloc &) {
            rowNorms.clear(); // summed again for every row instead
        }
    }
    const bool kept = !rowNorms.empty();
    double xNorm = 0.0;
    for (int j = 0; j < n; j++)
        xNorm = std::max(xNorm, std::fabs(x[j]));
    const double eps = std::numeric_limits<double>::epsilon();
    const double infinity = std::numeric_limits<double>::infinity();
    double omega = 0.0, largestResidual = 0.0, bNorm = 0.0, aNorm = 0.0;
    for (int i = 0; i < n; i++) {
        double residual = b[i], size = std::fabs(b[i]);
        for (int p = rowStart[i]; p < rowStart[i + 1]; p++) {
            double term = Ax[p] * x[column[p]];
            residual -= term;
            size += std::fabs(term);
        }
        const double norm = kept ? rowNorms[i] : rowNorm(i);
        r[i] = residual;
        double trusted =
            1000.0 * (rowStart[i + 1] - rowStart[i] + 1) * eps * (norm * xNorm + std::fabs(b[i]));
        double denominator = size > trusted ? size : size + norm * xNorm;
        if (residual != 0.0)
            omega =
                std::max(omega, denominator > 0.0 ? std::fabs(residual) / denominator : infinity);
        if (!(omega == omega)) // a residual that is not a number
            return {infinity, infinity};
        largestResidual = std::max(largestResidual, std::fabs(residual));
        bNorm = std::max(bNorm, std::fabs(b[i]));
        aNorm = std::max(aNorm, norm);
    }
    const double scale = aNorm * xNorm + bNorm;
    const double normwise = largestResidual == 0.0 ? 0.0
                            : scale > 0.0          ? largestResidual / scale
                                                   : infinity;
    return {omega, normwise};
}

// The reciprocal condition number of the factorised matrix (scaled by its
// diagonal, see ConditionEstimate); the assembled values are still in the
// system, apart from the factors.
double UmfpackGenLinSolver::reciprocalCondition() {
    const int n = theSOE->size;
    const int *rowStart = theSOE->startA;
    const int *column = theSOE->indexA;
    const double *Ax = theSOE->A;
    try {
        solution.assign(static_cast<std::size_t>(n), 0.0);
    } catch (const std::bad_alloc &) {
        return 1.0; // without room for the estimate the matrix is not refused
    }
    // The system keeps rows, each with its diagonal.
    double *diagonal = solution.data();
    for (int i = 0; i < n; i++)
        for (int p = rowStart[i]; p < rowStart[i + 1]; p++)
            if (column[p] == i)
                diagonal[i] = Ax[p];
    condition.prepare(n, [&](int i) { return diagonal[i]; });
    for (int i = 0; i < n; i++)
        for (int p = rowStart[i]; p < rowStart[i + 1]; p++)
            condition.addToNorm(i, column[p], Ax[p]);
    return condition.reciprocal(n, [&](double *x, bool transposed) {
        int status = substitute(transposed ? transposedSystem() : ownSystem(), solution.data(), x,
                                estimateControl.data());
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
    // the transpose, which is the matrix itself when it is symmetric (see
    // ownSystem).
    const double *Ax = theSOE->A;
    const std::size_t nnz = static_cast<std::size_t>(theSOE->startA[n]);

    if (!theSOE->factored && numeric != nullptr && record.matches(Ax, nnz))
        theSOE->factored = true; // the factors of these very values are at hand
    if (!theSOE->factored) {
        int status = UMFPACK_OK;
        symmetric = valuesAreSymmetric();
        if (symbolic == nullptr) {
            status = analyse(interface == Interface::narrowFirst);
            if (status != UMFPACK_OK)
                releaseSymbolic();
#ifdef __GLIBC__
            // The ordering's work arrays leave their pages in the middle of
            // the heap, where the allocator keeps them: they are given back
            // before the factors take their memory beside them (for a large
            // pattern: the pass over the heap costs milliseconds).
            if (theSOE->startA[n] >= 200000)
                malloc_trim(0);
#endif
        }
        if (status == UMFPACK_OK) {
            releaseNumeric();
            status = factorise();
            if (status == UMFPACK_ERROR_out_of_memory && !wide) {
                // What ran out may have been the 32-bit interface's
                // integers rather than memory: the 64-bit one has more.
                releaseSymbolic();
                status = analyse(false);
                if (status == UMFPACK_OK)
                    status = factorise();
                else
                    releaseSymbolic();
            }
            // Singular to working precision: the library itself reports
            // only exact zeros.
            if (status == UMFPACK_WARNING_singular_matrix) {
                noteZeroPivot();
            } else if (status == UMFPACK_OK &&
                       !(reciprocalCondition() >= dense::singularCondition)) {
                status = UMFPACK_WARNING_singular_matrix;
                int equation = condition.dominantEquation();
                if (equation >= 0)
                    theSOE->noteSingularEquation(equation,
                                                 condition.assembledDiagonal(equation) == 0.0);
            }
            if (status != UMFPACK_OK)
                releaseNumeric();
            else
                record.record(Ax, nnz);
        }
        if (status != UMFPACK_OK) {
            *consoleStream << "WARNING UmfpackGenLinSolver::solve(void)- " << status
                           << " returned in factorization UMD2FA()\n";
            if (status == UMFPACK_ERROR_out_of_memory)
                *consoleStream << "UmfpackGenLinSolver::solve() - ran out of memory for the "
                                  "factors of "
                               << theSOE->size << " equations\n";
            return failure(status);
        }
        theSOE->factored = true;
    }

    int status = substitute(ownSystem(), theSOE->X, theSOE->B, estimateControl.data());
    if (status == UMFPACK_OK)
        status = refine();
    if (status != UMFPACK_OK) {
        *consoleStream << "WARNING UmfpackGenLinSolver::solve(void)- " << status
                       << " returned in substitution dgstrs()\n";
        return failure(status);
    }
    return 0;
}

// The substitution alone gives the solution of a few roundings in every row
// for most matrices. Where it does not (a poorly pivoted factor, a badly
// scaled matrix, or the rows of a frame whose entries are small beside the
// largest), the residual at hand gives a correction, one substitution each,
// at most as many as the library would take (its IRSTEP), and only while
// each halves the backward error, as the library's own refinement does; a
// correction that does not lower it is undone.
//
// Each refinement shows what it did: a correction that moved some entry of
// the solution by more than round-off of the largest means the factors need
// it, and every later solve with them that asks for refinement is refined.
// One that moved none, of a solution stable in the norm, shows its
// componentwise backward error harmless for these factors: a later stable
// solution whose error is no larger keeps the substitution's answer, which
// is the refined one to round-off. A poorly pivoted factor shows in the
// normwise error, and a larger componentwise error is refined again and
// shows anew what refining does.
int UmfpackGenLinSolver::refine() {
    const int n = theSOE->size;
    double *x = theSOE->X;
    const double *b = theSOE->B;
    try {
        residual.resize(static_cast<std::size_t>(n));
        correction.resize(static_cast<std::size_t>(n));
        previous.resize(static_cast<std::size_t>(n));
        unrefined.resize(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc &) {
        return UMFPACK_OK; // without room the substitution's solution stands
    }
    const BackwardErrors errors = backwardError(x, b, residual.data());
    double omega = errors.componentwise;
    if (omega <= refinedBackwardError)
        return UMFPACK_OK;
    RefinementRecord &shown = refinementRecord;
    const bool stable = errors.normwise <= refinedBackwardError;
    if (stable && !shown.pays && omega <= shown.harmless)
        return UMFPACK_OK;

    std::copy(x, x + n, unrefined.begin());
    const int steps = static_cast<int>(control[UMFPACK_IRSTEP]);
    for (int step = 0; step < steps && !(omega <= refinedBackwardError); step++) {
        int status =
            substitute(ownSystem(), correction.data(), residual.data(), estimateControl.data());
        if (status != UMFPACK_OK)
            return status;
        std::copy(x, x + n, previous.begin());
        for (int i = 0; i < n; i++)
            x[i] += correction[i];
        const double refined = backwardError(x, b, residual.data()).componentwise;
        if (!(refined < omega)) {
            std::copy(previous.begin(), previous.end(), x);
            break;
        }
        if (refined > 0.5 * omega)
            break;
        omega = refined;
    }

    double move = 0.0, largest = 0.0;
    for (int i = 0; i < n; i++) {
        move = std::max(move, std::fabs(x[i] - unrefined[i]));
        largest = std::max(largest, std::fabs(x[i]));
    }
    if (!(move <= roundOffMove * largest))
        shown.pays = true;
    else if (stable)
        shown.harmless = std::max(shown.harmless, errors.componentwise);
    return UMFPACK_OK;
}
