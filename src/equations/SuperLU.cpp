#include "equations/SuperLU.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <slu_ddefs.h>

#include "core/MessageStream.h"
#include "equations/BlasThreads.h"
#include "equations/NumericalSingularity.h"
#include "equations/SparseGenColLinSOE.h"

struct SuperLU::Library {
    SuperMatrix A;  // view of the system's compressed columns
    SuperMatrix AC; // A with its columns permuted, over the same arrays
    SuperMatrix L;
    SuperMatrix U;
    SuperMatrix B; // view of the system's X, one column
    superlu_options_t options;
    SuperLUStat_t stat;
    GlobalLU_t Glu;
    bool descriptors = false; // A, AC, B and stat exist
    bool factors = false;     // L and U hold memory the library allocated
};

SuperLU::SuperLU(int permc_spec, double diag_pivot_thresh, int relax, int panel_size)
    : SparseGenColLinSolver(11), library(new Library), perm_r(nullptr), perm_c(nullptr),
      etree(nullptr), permCapacity(0), relax(relax), permc_spec(permc_spec), panel_size(panel_size),
      diag_pivot_thresh(static_cast<float>(diag_pivot_thresh)), refact('N') {
    set_default_options(&library->options);
}

SuperLU::~SuperLU() {
    releaseDescriptors();
    delete library;
    delete[] perm_r;
    delete[] perm_c;
    delete[] etree;
}

void SuperLU::releaseFactors() {
    record.forget();
    if (library->factors) {
        Destroy_SuperNode_Matrix(&library->L);
        Destroy_CompCol_Matrix(&library->U);
        library->factors = false;
    }
}

void SuperLU::releaseDescriptors() {
    releaseFactors();
    if (library->descriptors) {
        // The values belong to the system: only the library's own records
        // (and the permuted column starts) are freed.
        Destroy_SuperMatrix_Store(&library->A);
        Destroy_CompCol_Permuted(&library->AC);
        Destroy_SuperMatrix_Store(&library->B);
        StatFree(&library->stat);
        library->descriptors = false;
    }
}

int SuperLU::sendSelf(int, ObjectChannel &) {
    return 0;
}

int SuperLU::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int SuperLU::setLinearSOE(SparseGenColLinSOE &theSystem) {
    theSOE = &theSystem;
    return 0;
}

int SuperLU::setSize() {
    if (theSOE == nullptr)
        return 0;
    int n = theSOE->size;
    if (n < 0) {
        *consoleStream << "WARNING SuperLU::setSize()"
                       << " - order of system <  0\n";
        return -1;
    }
    // The arrays the descriptors point at may have been replaced.
    releaseDescriptors();
    if (n == 0)
        return 0;

    // The library knows only these orderings and sizes its panel statistics
    // by its own panel size: anything else would end the program or write
    // past its arrays.
    if (permc_spec < 0 || permc_spec > 3 || panel_size < 1 ||
        panel_size > (sp_ienv(1) > sp_ienv(2) ? sp_ienv(1) : sp_ienv(2)) || relax < 1) {
        *consoleStream << "WARNING SuperLU::setSize()"
                       << " - unknown column ordering " << permc_spec << " or panel size "
                       << panel_size << " or relaxation " << relax << "\n";
        return -1;
    }

    if (n > permCapacity) {
        delete[] perm_r;
        delete[] perm_c;
        delete[] etree;
        perm_r = new (std::nothrow) int[n];
        perm_c = new (std::nothrow) int[n];
        etree = new (std::nothrow) int[n];
        if (perm_r == nullptr || perm_c == nullptr || etree == nullptr) {
            *consoleStream << "WARNING SuperLU::setSize()"
                           << " - ran out of memory\n";
            delete[] perm_r;
            delete[] perm_c;
            delete[] etree;
            perm_r = perm_c = etree = nullptr;
            permCapacity = 0;
            return -1;
        }
        permCapacity = n;
    }

    Library &lib = *library;
    StatInit(&lib.stat);
    dCreate_CompCol_Matrix(&lib.A, n, n, theSOE->nnz, theSOE->A, theSOE->indexA, theSOE->startA,
                           SLU_NC, SLU_D, SLU_GE);
    get_perm_c(permc_spec, &lib.A, perm_c);
    lib.options.Fact = DOFACT;
    lib.options.DiagPivotThresh = diag_pivot_thresh;
    sp_preorder(&lib.options, &lib.A, perm_c, etree, &lib.AC);
    dCreate_Dense_Matrix(&lib.B, n, 1, theSOE->X, n, SLU_DN, SLU_D, SLU_GE);
    lib.descriptors = true;
    refact = 'N';
    return 0;
}

int SuperLU::solve() {
    if (theSOE == nullptr) {
        *consoleStream << "WARNING SuperLU::solve(void)- "
                       << " No LinearSOE object has been set\n";
        return -1;
    }
    int n = theSOE->size;
    if (n == 0)
        return 0;
    if (permCapacity == 0 || !library->descriptors) {
        *consoleStream << "WARNING SuperLU::solve(void)- "
                       << " size for row and col permutations 0 - has setSize() been called?\n";
        return -1;
    }

    // The library solves in place in the dense descriptor over X.
    const double *B = theSOE->B;
    double *X = theSOE->X;
    for (int i = 0; i < n; i++)
        X[i] = B[i];

    Library &lib = *library;
    int info = 0;
    // The library's dense kernels work on one supernode's panel at a time:
    // calls too small to be worth waking the BLAS threads for.
    BlasThreads threads(BlasThreads::SmallCalls);
    const std::size_t nnz = static_cast<std::size_t>(theSOE->nnz);
    if (!theSOE->factored && lib.factors && record.matches(theSOE->A, nnz))
        theSOE->factored = true; // L and U are the factors of these very values
    if (!theSOE->factored) {
        // The library allocates new factors at every factorisation.
        releaseFactors();
        lib.options.Fact = refact == 'Y' ? SamePattern : DOFACT;
        lib.options.DiagPivotThresh = diag_pivot_thresh;
        dgstrf(&lib.options, &lib.AC, relax, panel_size, etree, nullptr, 0, perm_c, perm_r, &lib.L,
               &lib.U, &lib.Glu, &lib.stat, &info);
        // Up to n, info names a zero pivot of factors that were completed;
        // beyond n the library ran out of memory before making them.
        lib.factors = info >= 0 && info <= n;
        if (info != 0) {
            *consoleStream << "WARNING SuperLU::solve(void)- "
                           << " Error " << info << " returned in factorization dgstrf()\n";
            if (info > n)
                *consoleStream << "SuperLU::solve() - ran out of memory for the factors of "
                               << n << " equations, after " << info - n << " bytes\n";
            // Up to n, info counts from 1 the column of the column-permuted
            // matrix whose pivot U(info, info) is 0; perm_c[c] is the
            // position there of the system's column c. The values of A are
            // the library's input, still as assembled.
            for (int c = 0; info <= n && c < n; c++) {
                if (perm_c[c] == info - 1) {
                    double diagonal = 0.0;
                    for (int p = theSOE->startA[c]; p < theSOE->startA[c + 1]; p++)
                        if (theSOE->indexA[p] == c)
                            diagonal = theSOE->A[p];
                    theSOE->noteSingularEquation(c, diagonal == 0.0);
                    break;
                }
            }
            releaseFactors();
            return info > 0 ? -info : info;
        }
        // Singular to working precision, as the library's expert driver
        // says it (INFO = n + 1), judged on the matrix scaled by its
        // diagonal (see ConditionEstimate).
        const int *start = theSOE->startA;
        const int *rows = theSOE->indexA;
        const double *values = theSOE->A;
        condition.prepare(n, [&](int j) {
            for (int p = start[j]; p < start[j + 1]; p++)
                if (rows[p] == j)
                    return values[p];
            return 0.0;
        });
        for (int j = 0; j < n; j++)
            for (int p = start[j]; p < start[j + 1]; p++)
                condition.addToNorm(rows[p], j, values[p]);
        double rcond = condition.reciprocal(n, [&](double *x, bool transposed) {
            SuperMatrix right;
            dCreate_Dense_Matrix(&right, n, 1, x, n, SLU_DN, SLU_D, SLU_GE);
            int solved = 0;
            dgstrs(transposed ? TRANS : NOTRANS, &lib.L, &lib.U, perm_c, perm_r, &right, &lib.stat,
                   &solved);
            Destroy_SuperMatrix_Store(&right);
            return solved == 0;
        });
        if (!(rcond >= dense::singularCondition)) {
            info = n + 1;
            int equation = condition.dominantEquation();
            if (equation >= 0)
                theSOE->noteSingularEquation(equation,
                                             condition.assembledDiagonal(equation) == 0.0);
            *consoleStream << "WARNING SuperLU::solve(void)- "
                           << " Error " << info << " returned in factorization dgstrf()\n";
            releaseFactors();
            return -info;
        }
        refact = 'Y';
        theSOE->factored = true;
        record.record(theSOE->A, nnz);
    }

    dgstrs(NOTRANS, &lib.L, &lib.U, perm_c, perm_r, &lib.B, &lib.stat, &info);
    if (info != 0) {
        *consoleStream << "WARNING SuperLU::solve(void)- "
                       << " Error " << info << " returned in substitution dgstrs()\n";
        return info > 0 ? -info : info;
    }
    return 0;
}
