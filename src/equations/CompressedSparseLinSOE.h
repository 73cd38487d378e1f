#ifndef TARVELIN_EQUATIONS_COMPRESSEDSPARSELINSOE_H
#define TARVELIN_EQUATIONS_COMPRESSEDSPARSELINSOE_H

// The compressed sparse storage that the two general sparse systems share:
// the pattern is the graph of equation numbers plus the diagonal, kept as
// one sorted list per column (compressed columns) or per row (compressed
// rows). The systems differ only in that orientation, in their words and in
// what their solvers do with the arrays.

#include "equations/DenseVectorsLinSOE.h"
#include "equations/ScatterPlaces.h"

class CompressedSparseLinSOE : public DenseVectorsLinSOE {
public:
    ~CompressedSparseLinSOE() override;

    int setSize(Graph &theGraph) override;

    // A(id(j), id(i)) += fact * m(j, i) where the pattern has room; the rest
    // is dropped.
    int addA(const Matrix &m, const ID &id, double fact = 1.0) override;
    void zeroA() override;

protected:
    // byColumns: the lists are the columns and indexA holds row numbers;
    // otherwise the lists are the rows and indexA holds column numbers.
    // indexName is that array's name in the system's own words ("rowA",
    // "colA"), for its out-of-memory message.
    CompressedSparseLinSOE(LinearSystemSolver &theSolver, int classTag, const Messages &messages,
                           bool byColumns, const char *indexName);

    // Called by setSize as soon as nnz is known (0 when the graph could not
    // be read), before any complaint about the graph.
    virtual void reportPattern() {}

    int nnz;     // stored entries: every equation's adjacency and its diagonal
    double *A;   // values, list after list
    int *indexA; // row (by columns) or column (by rows) of each stored value
    int *startA; // size + 1 starts of the lists in A and indexA
    int Asize;   // capacity of A and indexA; startA has Bsize + 1

private:
    bool byColumns;
    const char *indexName;
    ScatterPlaces places; // addA: where each element's entries go in A
};

#endif
