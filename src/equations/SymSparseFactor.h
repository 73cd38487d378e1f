#ifndef TARVELIN_EQUATIONS_SYMSPARSEFACTOR_H
#define TARVELIN_EQUATIONS_SYMSPARSEFACTOR_H

// The symmetric sparse factorisation package: a symmetric positive definite
// matrix stored and factorised in place as L D L^T. The symbolic phase orders
// the equations to reduce fill, builds the elimination tree of the ordered
// matrix (a forest when the graph falls apart into pieces), post-orders it
// and cuts it into blocks: chains of consecutive equations that climb from a
// leaf, or from an equation with several children, through parents with a
// single child. Every row then has
//   - its diagonal,
//   - its entries inside its own block as one contiguous envelope that ends
//     left of the diagonal, and
//   - for every earlier block it touches, one contiguous row segment that
//     runs to that block's last column,
// which is exactly the fill the elimination tree predicts.
//
// The values are kept by supernodes: runs of consecutive columns of one block
// whose rows below are (nearly) the same, each stored as one dense panel
// (its columns one after the other, the rows it touches in increasing order,
// a few explicit zeros where a row enters the run late). Because a row that
// touches a block runs to its last column, every row of a run's columns is a
// row of its last column, so a panel holds the whole fill of its columns.
// The numeric phase is left-looking over supernodes with dense BLAS-3 kernels:
// every update of a panel by an earlier one is one dgemm, and a panel is
// factorised a group of columns at a time, each group brought up to date by
// one dgemm. A panel holds the unit L below its diagonal; the pivots D stay
// on the diagonal, so that D is at hand after the factorisation and a
// diagonal matrix is solved exactly.
//
// Everything here works in the factor numbering; newNumber translates the
// model's equation numbers into it.

#include <cstddef>
#include <vector>

class BlasThreads;

// The panels' values: an array of doubles that starts as zeros straight
// from the system, without a pass to clear it, so that its pages are taken
// only as they are written: the explicit zeros of the panels that nothing
// writes cost no memory. It is the largest storage of an analysis.
class PanelValues {
public:
    PanelValues() = default;
    ~PanelValues() { release(); }
    PanelValues(const PanelValues &) = delete;
    PanelValues &operator=(const PanelValues &) = delete;

    // count zeros in place of what was held; throws std::bad_alloc.
    void allocate(std::size_t count);
    void release();
    void zero();

    double *data() const { return first; }
    std::size_t size() const { return count; }
    double &operator[](std::size_t i) { return first[i]; }

private:
    double *first = nullptr;
    std::size_t count = 0;
    std::size_t mappedBytes = 0; // 0 when the array came from the heap
};

class SymSparseFactor {
public:
    SymSparseFactor();
    ~SymSparseFactor();

    SymSparseFactor(const SymSparseFactor &) = delete;
    SymSparseFactor &operator=(const SymSparseFactor &) = delete;

    // Orderings (ordering argument of symbolicFactor).
    enum { MinimumDegree = 1, NestedDissection = 2, ReverseCuthillMcKee = 3 };

    // The symbolic phase for n equations whose neighbours (zero-based,
    // symmetric, without the equation itself) are
    // colA[rowStartA[i]] .. colA[rowStartA[i+1]-1]. Ordering 1 minimum
    // degree, 2 nested dissection (each the better, by the fill it leaves, of
    // our own and the library's: AMD, METIS), 3 reverse Cuthill-McKee; 4 and
    // above keep the model's numbering as one block stored as a row profile.
    // Returns the number of blocks, or -1 for an ordering below 1. Prints the
    // number of segment entries on the message stream, where a script's own
    // standard output does not see it. Every stored value is
    // zero afterwards. Throws std::bad_alloc when memory runs out.
    int symbolicFactor(const int *rowStartA, const int *colA, int n, int ordering);

    // Factorises the assembled values in place. 0 on success; b + 1 when a
    // pivot of block b is not positive (zero, negative, below 1.0e-16 or
    // not a number). The values then hold factors, complete or (after a
    // failure) partial: until zeroValues every further call returns 1
    // rather than factorise them a second time.
    int numericFactor();
    // After a numericFactor that failed at a pivot: the row (factor
    // numbering) whose pivot failed, and the diagonal assembled for it; -1
    // when the last numericFactor did not fail at a pivot.
    int getFailedRow() const { return failedRow; }
    double getFailedRowDiagonal() const { return failedRowDiagonal; }

    // Solves L D L^T y = x in place; x in factor order.
    void forwardBackSolve(double *x) const;

    // Every stored value becomes 0 (and can be factorised again).
    void zeroValues();
    // Every stored value becomes that of the matrix given by its diagonal
    // and, for every row r, its entries lower[lowerStart[r] ..] in the
    // columns lowerColumn[lowerStart[r] ..] (increasing, left of r, all in
    // the structure); factor numbering.
    void loadMatrix(const double *diagonalValues, const int *lowerStart, const int *lowerColumn,
                    const double *lower);
    // Releases the structure: no equations.
    void clear();

    // The stored entry at (row, column) of the lower triangle, factor
    // numbering, column < row; null outside the structure.
    double *entry(int row, int column);
    // The assembled diagonal; after numericFactor the pivots D.
    double &diagonalEntry(int row) { return diagonal[row]; }

    int getNumEqn() const { return n; }
    int getNumBlocks() const { return numBlocks; }
    // Factor position of each model equation.
    const int *getNewNumber() const { return newNumber.data(); }
    int getBlockStart(int block) const { return blockStart[block]; }
    int getEnvelopeLength(int row) const { return envelopeLength[row]; }
    int getNumSegments(int row) const { return rowSegmentStart[row + 1] - rowSegmentStart[row]; }
    std::size_t getNumSegmentEntries() const { return segmentEntries; }
    int getNumSupernodes() const { return numSupernodes; }
    // The values the panels hold, the explicit zeros of late rows included.
    std::size_t getNumStoredValues() const { return values.size(); }

    // Smallest pivot the factorisation accepts.
    static constexpr double minimumPivot = 1.0e-16;

    // A pivot below this share of the diagonal it came from fails too (0,
    // the default, tests only against minimumPivot).
    void setRelativePivotTolerance(double tolerance) { relativePivot = tolerance; }

private:
    void buildSupernodes(const std::vector<int> &blockParentStart);
    int factorSupernode(int s, BlasThreads &threads);
    void updateFrom(int d, int s, int firstRow, int endRow, BlasThreads &threads);

    int n;
    int numBlocks;
    std::vector<int> blockStart; // numBlocks + 1 entries, the last n
    std::vector<int> newNumber;  // model equation -> factor position
    std::vector<int> blockOfRow;
    std::vector<double> diagonal; // n + 1: the assembled diagonal, then the pivots
    // The structure row by row: the envelope's length, and the first column
    // of each of the row's segments (blocks increasing).
    std::vector<int> envelopeLength;
    std::vector<int> rowSegmentStart; // n + 1
    std::vector<int> segmentFirstColumn;
    std::size_t segmentEntries;

    // Supernode s: columns superStart[s] .. superStart[s+1]-1; its rows
    // rowIndex[rowStart[s] ..] (its own columns, then the rows below in
    // increasing order); its panel values[valueStart[s] ..], one column of
    // all its rows after the other.
    int numSupernodes;
    std::vector<int> superStart;
    std::vector<int> superOfColumn;
    std::vector<std::size_t> rowStart;
    std::vector<int> rowIndex;
    std::vector<std::size_t> valueStart;
    PanelValues values;

    // Scratch of the numeric phase, sized by the symbolic one.
    std::vector<int> rowMap;      // row -> its place in the panel being factorised
    std::vector<int> relativeMap; // the places of an update's rows
    std::vector<double> update;   // the product of an update
    std::vector<double> scaled;   // D L^T of the rows an update or a group of columns uses
    std::vector<int> head, link;  // the supernodes that still update supernode s
    std::vector<int> nextRow;     // of each factorised supernode, the first row not yet used
    mutable std::vector<double> solveWork;
    bool factorised; // the values hold factors
    bool zeroed;     // every panel value is 0: a load need not clear them first
    double relativePivot = 0.0;
    int failedRow = -1;
    double failedRowDiagonal = 0.0;
};

#endif
