#ifndef TARVELIN_EQUATIONS_SYMSPARSEFACTOR_H
#define TARVELIN_EQUATIONS_SYMSPARSEFACTOR_H

// The symmetric sparse factorisation package: a symmetric matrix stored and
// factorised in place as L D L^T. The symbolic phase orders the equations to
// reduce fill, builds the elimination tree of the ordered matrix (a forest
// when the graph falls apart into pieces), post-orders it and cuts it into
// blocks: chains of consecutive equations that climb from a leaf, or from an
// equation with several children, through parents with a single child.
// Every row then keeps
//   - its diagonal,
//   - its entries inside its own block as one contiguous envelope that ends
//     left of the diagonal, and
//   - for every earlier block it touches, one contiguous row segment that
//     runs to that block's last column,
// which is exactly the fill the elimination tree predicts. The numeric phase
// is left-looking over blocks, so the updates are dense dot products over
// contiguous arrays.
//
// Everything here works in the factor numbering; newNumber translates the
// model's equation numbers into it.

#include <cstddef>
#include <vector>

// One row's entries for one earlier block: columns firstColumn .. the last
// column of that block, contiguous.
struct RowSegment {
    int row;
    int firstColumn;
    double *values;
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
    // degree, 2 nested dissection, 3 reverse Cuthill-McKee; 4 and above keep
    // the model's numbering as one block stored as a row profile. Returns the
    // number of blocks, or -1 for an ordering below 1. Prints the number of
    // segment entries on standard output. Every stored value is zero
    // afterwards. Throws std::bad_alloc when memory runs out.
    int symbolicFactor(const int *rowStartA, const int *colA, int n, int ordering);

    // Factorises the assembled values in place. 0 on success; b + 1 when a
    // pivot of block b is not positive (zero, negative, below 1.0e-16 or
    // not a number). The values then hold factors, complete or (after a
    // failure) partial: until zeroValues every further call returns 1
    // rather than factorise them a second time.
    int numericFactor();

    // Solves L D L^T y = x in place; x in factor order.
    void forwardBackSolve(double *x) const;

    // Every stored value becomes 0 (and can be factorised again).
    void zeroValues();
    // Releases the structure: no equations.
    void clear();

    // The stored entry at (row, column) of the lower triangle, factor
    // numbering, column < row; null outside the structure.
    double *entry(int row, int column);
    double &diagonalEntry(int row) { return diagonal[row]; }

    int getNumEqn() const { return n; }
    int getNumBlocks() const { return numBlocks; }
    // Factor position of each model equation.
    const int *getNewNumber() const { return newNumber.data(); }
    int getBlockStart(int block) const { return blockStart[block]; }
    int getEnvelopeLength(int row) const {
        return static_cast<int>(rowEnvelope[row + 1] - rowEnvelope[row]);
    }
    int getNumSegments(int row) const { return rowSegmentStart[row + 1] - rowSegmentStart[row]; }
    std::size_t getNumSegmentEntries() const { return segmentValues.size(); }

    // Smallest pivot the factorisation accepts.
    static constexpr double minimumPivot = 1.0e-16;

private:
    void eliminateRun(int bc, int first, int runEnd, int listEnd);

    int n;
    int numBlocks;
    std::vector<int> blockStart; // numBlocks + 1 entries, the last n
    std::vector<int> newNumber;  // model equation -> factor position
    std::vector<int> blockOfRow;
    std::vector<double> diagonal; // n + 1: the assembled diagonal, then the pivots
    std::vector<double> envelopeValues;
    std::vector<double *> rowEnvelope; // n + 1 pointers into envelopeValues
    // The segments row by row (blocks increasing within a row), and again
    // block by block (rows increasing within a block), both as arrays so
    // that a row's segment for a block is found by a binary search and a
    // block's list is walked from anywhere in it.
    std::vector<RowSegment> segments;
    std::vector<int> rowSegmentStart; // n + 1
    std::vector<double> segmentValues;
    std::vector<RowSegment> blockSegments;
    std::vector<int> blockSegmentStart; // numBlocks + 1
    std::vector<int> positionInBlock;   // of each segment in blockSegments

    // Where the numeric phase sends the updates of the current block's
    // columns, row by row: the row's envelope or its segment for the block.
    struct UpdateTarget {
        double *values;
        int firstColumn; // the column of values[0]
    };
    std::vector<UpdateTarget> updateTarget;
    std::vector<int> runDone; // per block: the last block that took its segments
    bool factorised;          // the values hold factors
};

#endif
