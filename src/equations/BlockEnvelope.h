#ifndef TARVELIN_EQUATIONS_BLOCKENVELOPE_H
#define TARVELIN_EQUATIONS_BLOCKENVELOPE_H

// The upper triangle of a symmetric matrix held within its envelope (in
// each column, the rows from its first entry down to the diagonal), in
// blocks of adjacent columns: a block keeps the rows from the first entry of
// any of its columns as one dense panel, so that Cholesky's factor U (A =
// U^T U), which fills no entry outside the envelope, is made in place by the
// dense kernels of LAPACK and BLAS, and each solve is one pass over the
// panels each way. Under a numbering whose band is ragged, as reverse
// Cuthill-McKee's is, the envelope holds far less than the band: about two
// thirds of it on a 3-D mesh.
//
// The layout only: the values live in an array of entries() doubles that
// the caller owns.

#include <algorithm>
#include <cstddef>
#include <vector>

class BlockEnvelope {
public:
    // The layout for the columns whose first rows are given (first[j] <= j);
    // the block width is the widest that keeps the panels within a few
    // percent of the envelope itself. False, and no layout, without memory.
    bool setLayout(const std::vector<int> &first);
    int numEqn() const { return size; }
    std::size_t entries() const { return start.empty() ? 0 : start.back(); }

    // The place of entry (row, col), row <= col, in the values; -1 when it
    // lies outside the envelope.
    long long place(int row, int col) const {
        const int block = col / width;
        const int top = blockTop[block];
        if (row < top)
            return -1;
        return static_cast<long long>(start[block]) +
               static_cast<long long>(col - block * width) * (blockEnd(block) - top) + (row - top);
    }
    // The first row the envelope holds in column col.
    int firstRow(int col) const { return blockTop[col / width]; }

    // U in place of the values: 0, or the column (counted from 1) whose
    // pivot is not positive, the values then partly overwritten.
    int factorise(double *values) const;
    // x = A^-1 x with the factor made by factorise.
    void solve(const double *values, double *x) const;
    // The same for count right-hand sides at once, column after column in
    // x with leading dimension ldx (at least numEqn()): each block's work is
    // then one matrix product and one triangular solve for all of them.
    void solve(const double *values, double *x, int count, int ldx) const;

private:
    int blockEnd(int block) const { return std::min(size, (block + 1) * width); }
    // A block's panel in the values: its first column c0, its columns, its
    // first row top, its height and its rows above the diagonal block.
    struct Panel {
        int c0, columns, top, height, above;
        std::size_t start;
    };
    Panel panel(int block) const {
        const int c0 = block * width, c1 = blockEnd(block), top = blockTop[block];
        return {c0, c1 - c0, top, c1 - top, c0 - top, start[block]};
    }

    int size = 0;
    int width = 1;
    std::vector<int> blockTop;      // the first row each block holds
    std::vector<std::size_t> start; // each block's panel in the values, and the end
};

#endif
