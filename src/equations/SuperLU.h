#ifndef TARVELIN_EQUATIONS_SUPERLU_H
#define TARVELIN_EQUATIONS_SUPERLU_H

// Solves a SparseGenColLinSOE by sparse LU with partial pivoting through the
// SuperLU library. setSize chooses the column ordering (permc_spec: 0 natural,
// 1 minimum degree on A^T A, 2 minimum degree on A^T + A, 3 approximate
// minimum degree) and the elimination tree; the first solve after an
// assembly factorises, reusing that ordering, and every solve substitutes.

#include "equations/ConditionEstimate.h"
#include "equations/FactoredMatrixRecord.h"
#include "equations/SparseGenColLinSolver.h"

class SuperLU : public SparseGenColLinSolver {
public:
    // The pivot threshold (0 always takes the diagonal when it is not zero,
    // 1 is classical partial pivoting) is kept in single precision. relax
    // and panel_size tune the library's supernodes and panels.
    SuperLU(int permc_spec = 0, double diag_pivot_thresh = 1.0, int relax = 6, int panel_size = 6);
    ~SuperLU() override;

    SuperLU(const SuperLU &) = delete;
    SuperLU &operator=(const SuperLU &) = delete;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    // 0 solved; -1 no system or not sized; a library failure gives the
    // negative of its code (a zero pivot in column i gives -i).
    int solve() override;
    int setSize() override;
    int setLinearSOE(SparseGenColLinSOE &theSystem) override;

private:
    struct Library; // the library's descriptors, options and statistics

    void releaseFactors();
    void releaseDescriptors();

    Library *library;
    int *perm_r;
    int *perm_c;
    int *etree;
    int permCapacity;
    int relax;
    int permc_spec;
    int panel_size;
    float diag_pivot_thresh;
    char refact; // 'N' factorise afresh, 'Y' reuse the ordering of the last factorisation
    // The values of the matrix the factors L and U belong to.
    FactoredMatrixRecord record;
    ConditionEstimate condition;
};

#endif
