#ifndef TARVELIN_EQUATIONS_SYMSPARSELINSOE_H
#define TARVELIN_EQUATIONS_SYMSPARSELINSOE_H

// A symmetric positive definite sparse system stored for L D L^T in the
// block structure of the symmetric sparse package (diagonal, in-block row
// envelopes and row segments; see SymSparseFactor). setSize orders the
// equations to reduce fill (1 minimum degree, 2 nested dissection, 3 reverse
// Cuthill-McKee, 4 and above the model's own numbering) and builds the
// structure; assembly keeps the lower triangle in the factor's numbering.
// The right-hand side and the solution stay in the model's equation order.
//
// The assembled matrix is kept apart from the factor, entry by entry of the
// graph's pattern, and copied into it when it is factorised; the factors of
// the last factorisation stay until a matrix with other values is solved,
// so that a matrix assembled again to the same values is not factorised
// again. The values they were made from are recorded when the next
// assembly begins, so that no copy of them is held while they are
// factorised.

#include <vector>

#include "equations/DenseVectorsLinSOE.h"
#include "equations/FactoredMatrixRecord.h"
#include "equations/ScatterPlaces.h"
#include "equations/SymSparseFactor.h"

class SymSparseLinSolver;

class SymSparseLinSOE : public DenseVectorsLinSOE {
public:
    SymSparseLinSOE(SymSparseLinSolver &theSolver, int ordering = 1);
    ~SymSparseLinSOE() override;

    // -1 also for an ordering below 1, which names no ordering.
    int setSize(Graph &theGraph) override;

    int addA(const Matrix &m, const ID &id, double fact = 1.0) override;
    void zeroA() override;

    // The factor structure, for inspection.
    const SymSparseFactor &getFactor() const { return factor; }

private:
    friend class SymSparseLinSolver;

    // For the solver, when the system is not factored: the factor of the
    // assembled matrix, made now or kept from a factorisation of the same
    // values. The package's result: 0, or b + 1 for a failing block b.
    int factorise();
    void buildAssembly();

    int nnz;        // total length of the neighbour lists
    int *colA;      // neighbours of each equation, increasing; setSize only
    int *rowStartA; // size + 1 starts of the lists in colA; Bsize + 1 entries
    int ordering;
    int numBlocks;
    SymSparseFactor factor;
    ScatterPlaces places;     // addA: where each element's entries go in assembled
    std::vector<double> work; // solve: the right-hand side in factor order

    // The assembled matrix in the factor's numbering: the diagonal, then
    // for every row its lower neighbours lowerColumn[lowerStart[r] ..] in
    // increasing order.
    std::vector<int> lowerStart;
    std::vector<int> lowerColumn;
    std::vector<double> assembled;
    FactoredMatrixRecord record;
    // assembled holds the values of the factors at hand, not yet recorded.
    bool assembledIsFactored = false;
};

#endif
