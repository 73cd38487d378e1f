#include "equations/SymSparseFactor.h"

#include <algorithm>
#include <cstdio>

#include "equations/SymSparseOrderings.h"

namespace {

// Dot product with eight partial sums: enough independent additions in
// flight to keep the floating-point units busy in the long segment updates.
inline double dot(const double *a, const double *b, int length) {
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0, s5 = 0.0, s6 = 0.0, s7 = 0.0;
    int k = 0;
    for (; k + 8 <= length; k += 8) {
        s0 += a[k] * b[k];
        s1 += a[k + 1] * b[k + 1];
        s2 += a[k + 2] * b[k + 2];
        s3 += a[k + 3] * b[k + 3];
        s4 += a[k + 4] * b[k + 4];
        s5 += a[k + 5] * b[k + 5];
        s6 += a[k + 6] * b[k + 6];
        s7 += a[k + 7] * b[k + 7];
    }
    for (; k < length; k++)
        s0 += a[k] * b[k];
    return ((s0 + s1) + (s2 + s3)) + ((s4 + s5) + (s6 + s7));
}

// y -= factor * x
inline void subtractMultiple(double *y, const double *x, double factor, int length) {
    for (int k = 0; k < length; k++)
        y[k] -= factor * x[k];
}

inline bool acceptablePivot(double d) {
    return d >= SymSparseFactor::minimumPivot; // false for NaN too
}

} // namespace

SymSparseFactor::SymSparseFactor() : n(0), numBlocks(0), factorised(false) {
    clear();
}

SymSparseFactor::~SymSparseFactor() = default;

void SymSparseFactor::clear() {
    n = 0;
    factorised = false;
    numBlocks = 0;
    std::vector<int>(1, 0).swap(blockStart);
    std::vector<int>().swap(newNumber);
    std::vector<int>().swap(blockOfRow);
    std::vector<double>(1, 0.0).swap(diagonal);
    std::vector<double>(1, 0.0).swap(envelopeValues);
    std::vector<double *>(1, envelopeValues.data()).swap(rowEnvelope);
    std::vector<RowSegment>().swap(segments);
    std::vector<int>(1, 0).swap(rowSegmentStart);
    std::vector<double>().swap(segmentValues);
    std::vector<RowSegment>().swap(blockSegments);
    std::vector<int>(1, 0).swap(blockSegmentStart);
    std::vector<int>().swap(positionInBlock);
    std::vector<UpdateTarget>().swap(updateTarget);
    std::vector<int>().swap(runDone);
}

int SymSparseFactor::symbolicFactor(const int *rowStartA, const int *colA, int size, int ordering) {
    clear();
    if (ordering < 1)
        return -1;
    n = size;
    if (n <= 0) {
        n = 0;
        std::printf("nozeros in row segments %d\n", 0);
        return 0;
    }

    // 1. The ordering: perm (position -> equation) and inv (its inverse).
    std::vector<int> perm(n), inv(n);
    bool reorder = ordering <= 3;
    if (ordering == MinimumDegree) {
        multipleMinimumDegree(n, rowStartA, colA, perm.data(), inv.data(), 1, 9999999);
    } else if (ordering == NestedDissection || ordering == ReverseCuthillMcKee) {
        if (ordering == NestedDissection)
            nestedDissection(n, rowStartA, colA, perm.data());
        else
            reverseCuthillMcKee(n, rowStartA, colA, perm.data());
        for (int i = 0; i < n; i++)
            inv[perm[i]] = i;
    } else {
        for (int i = 0; i < n; i++)
            perm[i] = inv[i] = i;
    }

    newNumber.assign(n, 0);
    blockOfRow.assign(n, 0);
    // The block each block feeds into starts here (n when it ends in a root).
    std::vector<int> blockParentStart;

    if (reorder) {
        // 2. Elimination tree in the ordering's numbering (Liu's algorithm
        // with path compression). Roots keep parent -1: the graph may fall
        // apart into several trees.
        std::vector<int> parent(n, -1), ancestor(n, -1);
        for (int i = 0; i < n; i++) {
            int equation = perm[i];
            for (int p = rowStartA[equation]; p < rowStartA[equation + 1]; p++) {
                int k = inv[colA[p]];
                if (k >= i)
                    continue;
                int r = k;
                while (ancestor[r] != -1 && ancestor[r] != i) {
                    int t = ancestor[r];
                    ancestor[r] = i;
                    r = t;
                }
                if (ancestor[r] == -1) {
                    ancestor[r] = i;
                    parent[r] = i;
                }
            }
        }

        // 3. Child lists, the highest-numbered child first; the roots of the
        // forest hang under a virtual root n.
        std::vector<int> firstChild(n + 1, -1), nextSibling(n, -1), numChildren(n, 0);
        for (int i = 0; i < n; i++) {
            int p = parent[i] < 0 ? n : parent[i];
            nextSibling[i] = firstChild[p];
            firstChild[p] = i;
            if (p < n)
                numChildren[p]++;
        }

        // 4. Post-order without recursion (chains can be as long as the
        // system). A node with no child or with several children opens a
        // new block; a node with a single child follows it in its block.
        std::vector<int> position(n);
        std::vector<int> postPerm(n);
        int next = 0;
        int block = -1;
        blockStart.clear();
        int v = firstChild[n];
        while (v >= 0) {
            while (firstChild[v] >= 0)
                v = firstChild[v];
            while (true) {
                if (numChildren[v] != 1) {
                    block++;
                    blockStart.push_back(next);
                }
                position[v] = next;
                postPerm[next] = perm[v];
                blockOfRow[next] = block;
                next++;
                if (nextSibling[v] >= 0) {
                    v = nextSibling[v];
                    break;
                }
                v = parent[v];
                if (v < 0)
                    break; // the virtual root: every tree is done
            }
        }
        numBlocks = block + 1;
        blockStart.push_back(n);

        blockParentStart.assign(numBlocks, n);
        for (int b = 0; b < numBlocks; b++) {
            int top = blockStart[b + 1] - 1; // factor position of the block's last node
            int node = postPerm[top];
            int treeNode = inv[node];
            if (parent[treeNode] >= 0)
                blockParentStart[b] = position[parent[treeNode]];
        }
        perm.swap(postPerm);
    } else {
        numBlocks = 1;
        blockStart.assign({0, n});
        blockParentStart.assign(1, n);
    }
    for (int i = 0; i < n; i++)
        newNumber[perm[i]] = i;

    // 5. Row structure. The lower neighbours of row i, walked in increasing
    // order: the smallest column f in an earlier block opens a segment to
    // the end of f's block; the path of the elimination tree then goes on at
    // the start of the block f's block feeds into. What is left in i's own
    // block is its envelope.
    std::vector<int> envelopeLength(n, 0);
    struct PendingSegment {
        int row;
        int firstColumn;
        int length;
    };
    std::vector<PendingSegment> pending;
    std::vector<int> columns;
    rowSegmentStart.assign(n + 1, 0);
    std::size_t segmentEntries = 0;
    std::size_t envelopeEntries = 0;
    for (int i = 0; i < n; i++) {
        rowSegmentStart[i] = static_cast<int>(pending.size());
        columns.clear();
        int equation = perm[i];
        for (int p = rowStartA[equation]; p < rowStartA[equation + 1]; p++) {
            int k = newNumber[colA[p]];
            if (k < i)
                columns.push_back(k);
        }
        std::sort(columns.begin(), columns.end());

        std::size_t nextColumn = 0;
        int f = columns.empty() ? i : columns[0];
        while (f < i && i >= blockParentStart[blockOfRow[f]]) {
            int b = blockOfRow[f];
            int end = blockStart[b + 1];
            pending.push_back({i, f, end - f});
            segmentEntries += static_cast<std::size_t>(end - f);
            while (nextColumn < columns.size() && columns[nextColumn] < end)
                nextColumn++;
            int remaining = nextColumn < columns.size() ? columns[nextColumn] : i;
            f = std::min(blockParentStart[b], remaining);
        }
        envelopeLength[i] = i - f;
        envelopeEntries += static_cast<std::size_t>(i - f);
    }
    rowSegmentStart[n] = static_cast<int>(pending.size());
    std::printf("nozeros in row segments %lld\n", static_cast<long long>(segmentEntries));

    // 6. Storage, all zero.
    diagonal.assign(static_cast<std::size_t>(n) + 1, 0.0);
    envelopeValues.assign(envelopeEntries + 1, 0.0);
    rowEnvelope.assign(static_cast<std::size_t>(n) + 1, nullptr);
    double *envelope = envelopeValues.data();
    for (int i = 0; i < n; i++) {
        rowEnvelope[i] = envelope;
        envelope += envelopeLength[i];
    }
    rowEnvelope[n] = envelope;

    segmentValues.assign(segmentEntries, 0.0);
    segments.resize(pending.size());
    blockSegmentStart.assign(static_cast<std::size_t>(numBlocks) + 1, 0);
    double *values = segmentValues.data();
    for (std::size_t sg = 0; sg < pending.size(); sg++) {
        segments[sg] = {pending[sg].row, pending[sg].firstColumn, values};
        values += pending[sg].length;
        blockSegmentStart[blockOfRow[pending[sg].firstColumn] + 1]++;
    }
    for (int b = 0; b < numBlocks; b++)
        blockSegmentStart[b + 1] += blockSegmentStart[b];
    blockSegments.resize(pending.size());
    positionInBlock.resize(pending.size());
    std::vector<int> next(blockSegmentStart.begin(), blockSegmentStart.end() - 1);
    for (std::size_t sg = 0; sg < segments.size(); sg++) {
        int p = next[blockOfRow[segments[sg].firstColumn]]++;
        blockSegments[p] = segments[sg];
        positionInBlock[sg] = p;
    }
    updateTarget.assign(static_cast<std::size_t>(n), UpdateTarget{nullptr, 0});
    runDone.assign(static_cast<std::size_t>(numBlocks), -1);
    return numBlocks;
}

double *SymSparseFactor::entry(int row, int column) {
    int block = blockOfRow[row];
    if (column >= blockStart[block]) {
        int distance = row - column;
        if (distance <= 0 || distance > getEnvelopeLength(row))
            return nullptr;
        return rowEnvelope[row + 1] - distance;
    }
    // The row's segments are in increasing column order: the last one that
    // starts at or before the column is the only candidate.
    const RowSegment *first = segments.data() + rowSegmentStart[row];
    const RowSegment *last = segments.data() + rowSegmentStart[row + 1];
    const RowSegment *found = std::upper_bound(
        first, last, column, [](int c, const RowSegment &s) { return c < s.firstColumn; });
    if (found == first)
        return nullptr;
    const RowSegment &segment = *(found - 1);
    if (column >= blockStart[blockOfRow[segment.firstColumn] + 1])
        return nullptr;
    return segment.values + (column - segment.firstColumn);
}

void SymSparseFactor::zeroValues() {
    factorised = false;
    std::fill(diagonal.begin(), diagonal.end(), 0.0);
    std::fill(envelopeValues.begin(), envelopeValues.end(), 0.0);
    std::fill(segmentValues.begin(), segmentValues.end(), 0.0);
}

// The segments blockSegments[first, runEnd) of block bc belong to rows of the
// block being factorised, those of [runEnd, listEnd) to later rows. The first
// become rows of L, and every pair of the run and of the run with a later row
// updates the entry where the two rows meet.
void SymSparseFactor::eliminateRun(int bc, int first, int runEnd, int listEnd) {
    // Rows are taken a few at a time so that every segment they meet is
    // read once for the whole group rather than once for each row.
    const int group = 8;
    const int c1 = blockStart[bc + 1];
    auto update = [&](const RowSegment &row, const RowSegment &column) {
        // column.values already L(j, .), row.values still D L(k, .).
        int start = std::max(column.firstColumn, row.firstColumn);
        double sum = dot(column.values + (start - column.firstColumn),
                         row.values + (start - row.firstColumn), c1 - start);
        const UpdateTarget &target = updateTarget[row.row];
        target.values[column.row - target.firstColumn] -= sum;
    };

    for (int g0 = first; g0 < runEnd; g0 += group) {
        int g1 = std::min(g0 + group, runEnd);
        for (int a = first; a < g0; a++)
            for (int t = g0; t < g1; t++)
                update(blockSegments[t], blockSegments[a]);
        for (int t = g0; t < g1; t++) {
            for (int a = g0; a < t; a++)
                update(blockSegments[t], blockSegments[a]);
            // The row of L: D L(j, .) divided by the pivots, and the
            // row's contribution to its own pivot.
            const RowSegment &g = blockSegments[t];
            const double *pivots = diagonal.data() + g.firstColumn;
            double d = 0.0;
            for (int m = 0, length = c1 - g.firstColumn; m < length; m++) {
                double value = g.values[m];
                g.values[m] = value / pivots[m];
                d += g.values[m] * value;
            }
            diagonal[g.row] -= d;
        }
    }

    // The later rows, whose entries for the current block are updated.
    for (int g0 = first; g0 < runEnd; g0 += group) {
        int g1 = std::min(g0 + group, runEnd);
        for (int h = runEnd; h < listEnd; h++)
            for (int t = g0; t < g1; t++)
                update(blockSegments[h], blockSegments[t]);
    }
}

int SymSparseFactor::numericFactor() {
    if (n <= 0)
        return 0;
    if (factorised)
        return 1;
    // From here on the values are factors, complete or (after a failure)
    // partial, no longer the assembled matrix.
    factorised = true;
    std::fill(runDone.begin(), runDone.end(), -1);
    for (int b = 0; b < numBlocks; b++) {
        int s = blockStart[b];
        int e = blockStart[b + 1];

        // Where the updates of this block's columns go: the envelopes of
        // its own rows and the segments of later rows for this block.
        for (int k = s; k < e; k++)
            updateTarget[k] = {rowEnvelope[k], k - getEnvelopeLength(k)};
        for (int h = blockSegmentStart[b]; h < blockSegmentStart[b + 1]; h++)
            updateTarget[blockSegments[h].row] = {blockSegments[h].values,
                                                  blockSegments[h].firstColumn};

        // The segments of the block's rows, taken by the earlier block
        // their columns lie in: they become rows of L and update the later
        // rows that share that block.
        for (int j = s; j < e; j++) {
            for (int sg = rowSegmentStart[j]; sg < rowSegmentStart[j + 1]; sg++) {
                int bc = blockOfRow[segments[sg].firstColumn];
                if (runDone[bc] == b)
                    continue;
                runDone[bc] = b;
                int first = positionInBlock[sg];
                int listEnd = blockSegmentStart[bc + 1];
                int runEnd = first;
                while (runEnd < listEnd && blockSegments[runEnd].row < e)
                    runEnd++;
                eliminateRun(bc, first, runEnd, listEnd);
            }
        }

        // The block's own envelope, row by row.
        if (!acceptablePivot(diagonal[s]))
            return b + 1;
        for (int i = s + 1; i < e; i++) {
            int m = getEnvelopeLength(i);
            double *env = rowEnvelope[i];
            int c = i - m; // first column of the envelope
            for (int t = 1; t < m; t++) {
                int mc = std::min(t, getEnvelopeLength(c + t));
                env[t] -= dot(rowEnvelope[c + t + 1] - mc, env + t - mc, mc);
            }
            double d = diagonal[i];
            for (int t = 0; t < m; t++) {
                double value = env[t];
                env[t] = value / diagonal[c + t];
                d -= env[t] * value;
            }
            diagonal[i] = d;
            if (!acceptablePivot(d))
                return b + 1;
        }

        // The later rows' segments for this block: forward substitution with
        // the block's unit lower factor.
        for (int h = blockSegmentStart[b]; h < blockSegmentStart[b + 1]; h++) {
            int c0 = blockSegments[h].firstColumn;
            double *w = blockSegments[h].values;
            for (int t = 1; t < e - c0; t++) {
                int m = std::min(t, getEnvelopeLength(c0 + t));
                w[t] -= dot(rowEnvelope[c0 + t + 1] - m, w + t - m, m);
            }
        }
    }
    return 0;
}

void SymSparseFactor::forwardBackSolve(double *x) const {
    // Forward: L y = x.
    for (int b = 0; b < numBlocks; b++) {
        int s = blockStart[b];
        int e = blockStart[b + 1];
        for (int i = s + 1; i < e; i++) {
            int m = getEnvelopeLength(i);
            x[i] -= dot(rowEnvelope[i], x + i - m, m);
        }
        for (int h = blockSegmentStart[b]; h < blockSegmentStart[b + 1]; h++) {
            const RowSegment &segment = blockSegments[h];
            x[segment.row] -= dot(segment.values, x + segment.firstColumn, e - segment.firstColumn);
        }
    }

    // Backward: D L^T z = y.
    for (int b = numBlocks - 1; b >= 0; b--) {
        int s = blockStart[b];
        int e = blockStart[b + 1];
        for (int i = s; i < e; i++)
            x[i] /= diagonal[i];
        for (int h = blockSegmentStart[b]; h < blockSegmentStart[b + 1]; h++) {
            const RowSegment &segment = blockSegments[h];
            subtractMultiple(x + segment.firstColumn, segment.values, x[segment.row],
                             e - segment.firstColumn);
        }
        for (int i = e - 1; i > s; i--) {
            int m = getEnvelopeLength(i);
            if (m > 0 && x[i] != 0.0)
                subtractMultiple(x + i - m, rowEnvelope[i], x[i], m);
        }
    }
}
