#include "equations/SymSparseFactor.h"

#include <algorithm>
#include <cstdlib>
#include <future>
#include <limits>
#include <new>
#include <system_error>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "core/MessageStream.h"
#include "core/ThreadLimit.h"
#include "equations/BlasThreads.h"
#include "equations/DenseKernels.h"
#include "equations/SymSparseOrderings.h"
#include "equations/VectorKernels.h"

namespace {

// Below these sizes the dense kernels run as plain loops: a BLAS call costs
// more than the arithmetic of a small product.
constexpr double smallUpdateFlops = 4096.0;
constexpr int smallTriangle = 8;
// Columns of a panel factorised together between two dgemm updates.
constexpr int panelGroup = 32;
// An update of many rows is formed a slice of rows at a time, so that its
// product never needs much more than this many values (2 MB: the largest
// update of a large model would otherwise be a buffer beside the factor tens
// of megabytes large), but in slices of no fewer rows than this, so that
// each dgemm stays large: a slice re-reads only the update's columns, a
// small part of its work.
constexpr std::size_t updateValues = std::size_t(1) << 18;
constexpr std::size_t sliceRows = 256;
// The rows of an update's slices in the triangle of the target's own
// columns.
constexpr int triangleRows = 128;

// The rows of one slice of an update of width n1: a multiple of 64, so that
// a slice ends where the dgemm kernels' row tiles end.
std::size_t updateSlice(std::size_t n1) {
    std::size_t rows = updateValues / std::max<std::size_t>(n1, 1);
    return std::max(sliceRows, (rows + 63) / 64 * 64);
}

// Relaxed supernodes: a column joins the run before it when the merged panel
// is narrow, or when the explicit zeros it brings stay a small part of it.
bool mergeable(long long width, long long zeros, long long entries) {
    if (width <= 4)
        return true;
    double share = entries > 0 ? double(zeros) / double(entries) : 0.0;
    if (width <= 16)
        return share <= 0.8;
    if (width <= 48)
        return share <= 0.1;
    return share <= 0.05;
}

// Orders the graph with our own routine and with the library's, and keeps
// in perm the one that leaves less fill (ours on equal fill, or when the
// library refuses the graph). The library's ordering and its count run in a
// thread of their own beside ours, unless the program is bound to one
// thread: neither reads anything the other writes, and the choice is the
// same as one after the other.
template <class Own, class Library>
void lessFillOfTwo(int n, const int *xadj, const int *adjncy, std::vector<int> &perm, Own own,
                   Library library) {
    std::vector<int> other(n);
    auto theirs = [&]() -> long long {
        if (!library(n, xadj, adjncy, other.data()))
            return -1;
        return factorEntries(n, xadj, adjncy, other.data());
    };
    std::future<long long> pending;
    if (ThreadLimit::maxThreads() > 1) {
        try {
            pending = std::async(std::launch::async, theirs);
        } catch (const std::system_error &) {
            // No thread to be had: one after the other.
        }
    }
    own(perm.data());
    long long ours = factorEntries(n, xadj, adjncy, perm.data());
    long long libraries = pending.valid() ? pending.get() : theirs();
    if (libraries >= 0 && libraries < ours)
        perm.swap(other);
}

} // namespace

namespace {

// Arrays from this size on are mapped from the system rather than taken
// from the heap. Not on huge pages: a page of zeros that is only ever read
// (a panel's explicit zeros that no update reaches) then takes no memory.
constexpr std::size_t mappedFrom = std::size_t(8) << 20;

} // namespace

void PanelValues::allocate(std::size_t size) {
    release();
    if (size == 0)
        return;
    if (size > std::numeric_limits<std::size_t>::max() / sizeof(double))
        throw std::bad_alloc();
    std::size_t bytes = size * sizeof(double);
#ifdef __linux__
    if (bytes >= mappedFrom) {
        void *map =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED)
            throw std::bad_alloc();
        first = static_cast<double *>(map);
        count = size;
        mappedBytes = bytes;
        return;
    }
#endif
    first = static_cast<double *>(std::calloc(size, sizeof(double)));
    if (first == nullptr)
        throw std::bad_alloc();
    count = size;
}

void PanelValues::release() {
#ifdef __linux__
    if (mappedBytes > 0)
        munmap(first, mappedBytes);
    else
#endif
        std::free(first);
    first = nullptr;
    count = 0;
    mappedBytes = 0;
}

void PanelValues::zero() {
    std::fill(first, first + count, 0.0);
}

SymSparseFactor::SymSparseFactor()
    : n(0), numBlocks(0), segmentEntries(0), numSupernodes(0), factorised(false), zeroed(true) {
    clear();
}

SymSparseFactor::~SymSparseFactor() = default;

void SymSparseFactor::clear() {
    n = 0;
    factorised = false;
    zeroed = true;
    numBlocks = 0;
    numSupernodes = 0;
    segmentEntries = 0;
    std::vector<int>(1, 0).swap(blockStart);
    std::vector<int>().swap(newNumber);
    std::vector<int>().swap(blockOfRow);
    std::vector<double>(1, 0.0).swap(diagonal);
    std::vector<int>().swap(envelopeLength);
    std::vector<int>(1, 0).swap(rowSegmentStart);
    std::vector<int>().swap(segmentFirstColumn);
    std::vector<int>(1, 0).swap(superStart);
    std::vector<int>().swap(superOfColumn);
    std::vector<std::size_t>(1, 0).swap(rowStart);
    std::vector<int>().swap(rowIndex);
    std::vector<std::size_t>(1, 0).swap(valueStart);
    values.release();
    std::vector<int>().swap(rowMap);
    std::vector<int>().swap(relativeMap);
    std::vector<double>().swap(update);
    std::vector<int>().swap(head);
    std::vector<int>().swap(link);
    std::vector<int>().swap(nextRow);
    std::vector<double>().swap(solveWork);
}

int SymSparseFactor::symbolicFactor(const int *rowStartA, const int *colA, int size, int ordering) {
    clear();
    if (ordering < 1)
        return -1;
    n = size;
    if (n <= 0) {
        n = 0;
        *consoleStream << "nozeros in row segments " << 0 << "\n";
        return 0;
    }

    // 1. The ordering: perm (position -> equation) and inv (its inverse).
    std::vector<int> perm(n), inv(n);
    bool reorder = ordering <= 3;
    if (ordering == MinimumDegree) {
        lessFillOfTwo(
            n, rowStartA, colA, perm,
            [&](int *order) {
                multipleMinimumDegree(n, rowStartA, colA, order, inv.data(), 1, 9999999);
            },
            approximateMinimumDegree);
    } else if (ordering == NestedDissection) {
        lessFillOfTwo(
            n, rowStartA, colA, perm,
            [&](int *order) { nestedDissection(n, rowStartA, colA, order); },
            multilevelNestedDissection);
    } else if (ordering == ReverseCuthillMcKee) {
        reverseCuthillMcKee(n, rowStartA, colA, perm.data());
    } else {
        for (int i = 0; i < n; i++)
            perm[i] = i;
    }
    for (int i = 0; i < n; i++)
        inv[perm[i]] = i;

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
    //
    // The lower neighbours of every row, sorted without a comparison: the
    // columns are taken in increasing order, each given to the rows below
    // it that it couples.
    std::vector<int> lowerStart(static_cast<std::size_t>(n) + 1, 0);
    for (int c = 0; c < n; c++)
        for (int p = rowStartA[perm[c]]; p < rowStartA[perm[c] + 1]; p++)
            if (newNumber[colA[p]] > c)
                lowerStart[newNumber[colA[p]] + 1]++;
    for (int i = 0; i < n; i++)
        lowerStart[i + 1] += lowerStart[i];
    std::vector<int> lower(static_cast<std::size_t>(lowerStart[n]));
    {
        std::vector<int> fill(lowerStart.begin(), lowerStart.end() - 1);
        for (int c = 0; c < n; c++)
            for (int p = rowStartA[perm[c]]; p < rowStartA[perm[c] + 1]; p++)
                if (newNumber[colA[p]] > c)
                    lower[fill[newNumber[colA[p]]]++] = c;
    }
    envelopeLength.assign(n, 0);
    rowSegmentStart.assign(static_cast<std::size_t>(n) + 1, 0);
    segmentFirstColumn.clear();
    segmentEntries = 0;
    for (int i = 0; i < n; i++) {
        rowSegmentStart[i] = static_cast<int>(segmentFirstColumn.size());
        const int *columns = lower.data() + lowerStart[i];
        const int numColumns = lowerStart[i + 1] - lowerStart[i];

        int nextColumn = 0;
        int f = numColumns == 0 ? i : columns[0];
        while (f < i && i >= blockParentStart[blockOfRow[f]]) {
            int b = blockOfRow[f];
            int end = blockStart[b + 1];
            segmentFirstColumn.push_back(f);
            segmentEntries += static_cast<std::size_t>(end - f);
            while (nextColumn < numColumns && columns[nextColumn] < end)
                nextColumn++;
            int remaining = nextColumn < numColumns ? columns[nextColumn] : i;
            f = std::min(blockParentStart[b], remaining);
        }
        envelopeLength[i] = i - f;
    }
    rowSegmentStart[n] = static_cast<int>(segmentFirstColumn.size());
    *consoleStream << "nozeros in row segments " << static_cast<long>(segmentEntries) << "\n";

    diagonal.assign(static_cast<std::size_t>(n) + 1, 0.0);
    buildSupernodes(blockParentStart);
    return numBlocks;
}

// Cuts every block into supernodes and lays out their panels.
void SymSparseFactor::buildSupernodes(const std::vector<int> &blockParentStart) {
    // The rows that touch each block, with the first column they touch
    // there: its own rows with an envelope, then the rows below with a
    // segment in it, rows increasing.
    struct Touch {
        int row;
        int first;
    };
    std::vector<int> touchStart(static_cast<std::size_t>(numBlocks) + 1, 0);
    for (int i = 0; i < n; i++) {
        if (envelopeLength[i] > 0)
            touchStart[blockOfRow[i] + 1]++;
        for (int g = rowSegmentStart[i]; g < rowSegmentStart[i + 1]; g++)
            touchStart[blockOfRow[segmentFirstColumn[g]] + 1]++;
    }
    for (int b = 0; b < numBlocks; b++)
        touchStart[b + 1] += touchStart[b];
    std::vector<Touch> touches(touchStart[numBlocks]);
    {
        std::vector<int> fill(touchStart.begin(), touchStart.end() - 1);
        for (int i = 0; i < n; i++) {
            if (envelopeLength[i] > 0)
                touches[fill[blockOfRow[i]]++] = {i, i - envelopeLength[i]};
            for (int g = rowSegmentStart[i]; g < rowSegmentStart[i + 1]; g++) {
                int f = segmentFirstColumn[g];
                touches[fill[blockOfRow[f]]++] = {i, f};
            }
        }
    }

    // Off-diagonal entries of every column of L: a touching row r covers
    // the columns from its first to the end of the block (or to r - 1).
    std::vector<int> count(static_cast<std::size_t>(n) + 1, 0);
    for (int b = 0; b < numBlocks; b++) {
        int e = blockStart[b + 1];
        for (int t = touchStart[b]; t < touchStart[b + 1]; t++) {
            count[touches[t].first]++;
            count[std::min(touches[t].row, e)]--;
        }
    }
    for (int c = 1; c < n; c++)
        count[c] += count[c - 1];

    // Runs of columns. A run may go on from a block into the next one when
    // the first is the last child of the second (its top's parent is the
    // next column): a row that touches the first then runs on through the
    // second from its start, so every row of the run is still a row of its
    // last column.
    superStart.clear();
    superOfColumn.assign(n, 0);
    int c0 = 0;
    long long nonzeros = 0;
    for (int b = 0; b < numBlocks; b++) {
        int s = blockStart[b], e = blockStart[b + 1];
        int j = s;
        if (b == 0 || blockParentStart[b - 1] != s) {
            c0 = s;
            nonzeros = count[s] + 1;
            superStart.push_back(s);
            j = s + 1;
        }
        for (; j < e; j++) {
            long long width = j - c0 + 1;
            long long entries = width * (width + 1) / 2 + width * count[j];
            long long withJ = nonzeros + count[j] + 1;
            if (mergeable(width, entries - withJ, entries)) {
                nonzeros = withJ;
            } else {
                superStart.push_back(j);
                c0 = j;
                nonzeros = count[j] + 1;
            }
        }
    }
    numSupernodes = static_cast<int>(superStart.size());
    superStart.push_back(n);
    for (int s = 0; s < numSupernodes; s++)
        for (int c = superStart[s]; c < superStart[s + 1]; c++)
            superOfColumn[c] = s;

    // The rows of every panel: its own columns, then the rows of its last
    // column below it.
    rowStart.assign(static_cast<std::size_t>(numSupernodes) + 1, 0);
    valueStart.assign(static_cast<std::size_t>(numSupernodes) + 1, 0);
    for (int s = 0; s < numSupernodes; s++) {
        std::size_t width = superStart[s + 1] - superStart[s];
        std::size_t rows = width + count[superStart[s + 1] - 1];
        rowStart[s + 1] = rowStart[s] + rows;
        valueStart[s + 1] = valueStart[s] + rows * width;
    }
    rowIndex.assign(rowStart[numSupernodes], 0);
    std::vector<std::size_t> fill(rowStart.begin(), rowStart.end() - 1);
    for (int s = 0; s < numSupernodes; s++)
        for (int c = superStart[s]; c < superStart[s + 1]; c++)
            rowIndex[fill[s]++] = c;
    // A row joins the panels whose last column it touches: those ending in
    // the block whose list names it (a run that began in a child block
    // gets its rows from the block it ends in).
    for (int b = 0; b < numBlocks; b++) {
        int e = blockStart[b + 1];
        for (int t = touchStart[b]; t < touchStart[b + 1]; t++) {
            int r = touches[t].row;
            int last = superOfColumn[std::min(r, e) - 1];
            for (int s = superOfColumn[touches[t].first]; s <= last; s++)
                if (r >= superStart[s + 1] && superStart[s + 1] <= e)
                    rowIndex[fill[s]++] = r;
        }
    }
    values.allocate(valueStart[numSupernodes]);

    // Scratch: the largest update of one panel by another and the largest
    // number of rows below a panel.
    std::size_t largestUpdate = 1, largestBelow = 1, largestScaled = 1, widest = 1;
    for (int s = 0; s < numSupernodes; s++) {
        std::size_t width = superStart[s + 1] - superStart[s];
        std::size_t rows = rowStart[s + 1] - rowStart[s];
        largestBelow = std::max(largestBelow, rows - width);
        widest = std::max(widest, width);
        const int *r = &rowIndex[rowStart[s]];
        for (std::size_t p = width; p < rows;) {
            int target = superOfColumn[r[p]];
            std::size_t q = p;
            while (q < rows && r[q] < superStart[target + 1])
                q++;
            largestUpdate =
                std::max(largestUpdate, std::min(rows - p, updateSlice(q - p)) * (q - p));
            largestScaled = std::max(largestScaled, (q - p) * width);
            p = q;
        }
    }
    rowMap.assign(n, 0);
    relativeMap.assign(largestBelow, 0);
    update.assign(largestUpdate, 0.0);
    scaled.assign(std::max(largestScaled, widest * panelGroup), 0.0);
    head.assign(numSupernodes, -1);
    link.assign(numSupernodes, -1);
    nextRow.assign(numSupernodes, 0);
    solveWork.assign(largestBelow, 0.0);
}

double *SymSparseFactor::entry(int row, int column) {
    if (row < 0 || row >= n || column < 0 || column >= row)
        return nullptr;
    // The caller may write through the place.
    zeroed = false;
    int block = blockOfRow[row];
    if (column >= blockStart[block]) {
        if (row - column > envelopeLength[row])
            return nullptr;
    } else {
        // The row's segments are in increasing column order: the last one
        // that starts at or before the column is the only candidate.
        const int *first = segmentFirstColumn.data() + rowSegmentStart[row];
        const int *last = segmentFirstColumn.data() + rowSegmentStart[row + 1];
        const int *found = std::upper_bound(first, last, column);
        if (found == first || column >= blockStart[blockOfRow[*(found - 1)] + 1])
            return nullptr;
    }

    int s = superOfColumn[column];
    int c0 = superStart[s], c1 = superStart[s + 1];
    std::size_t rows = rowStart[s + 1] - rowStart[s];
    std::size_t place;
    if (row < c1) {
        place = static_cast<std::size_t>(row - c0);
    } else {
        const int *below = rowIndex.data() + rowStart[s] + (c1 - c0);
        const int *end = rowIndex.data() + rowStart[s + 1];
        const int *found = std::lower_bound(below, end, row);
        place = static_cast<std::size_t>(found - (below - (c1 - c0)));
    }
    return values.data() + valueStart[s] + static_cast<std::size_t>(column - c0) * rows + place;
}

void SymSparseFactor::zeroValues() {
    factorised = false;
    std::fill(diagonal.begin(), diagonal.end(), 0.0);
    values.zero();
    zeroed = true;
}

void SymSparseFactor::loadMatrix(const double *diagonalValues, const int *lowerStart,
                                 const int *lowerColumn, const double *lower) {
    // The panels are the largest storage there is: they are cleared only
    // when a factorisation has written into them.
    if (!zeroed)
        values.zero();
    factorised = false;
    zeroed = false;
    std::copy(diagonalValues, diagonalValues + n, diagonal.begin());
    diagonal[n] = 0.0;
    for (int r = 0; r < n; r++) {
        // The entries of one supernode's columns share the place of row r in
        // that supernode's panel: one search for each.
        int s = -1, c0 = 0, c1 = 0;
        std::size_t base = 0, rows = 0;
        for (int p = lowerStart[r]; p < lowerStart[r + 1]; p++) {
            const int c = lowerColumn[p];
            if (s < 0 || c >= c1) {
                s = superOfColumn[c];
                c0 = superStart[s];
                c1 = superStart[s + 1];
                rows = rowStart[s + 1] - rowStart[s];
                std::size_t row;
                if (r < c1) {
                    row = static_cast<std::size_t>(r - c0);
                } else {
                    const int *below = rowIndex.data() + rowStart[s] + (c1 - c0);
                    const int *end = rowIndex.data() + rowStart[s + 1];
                    row = static_cast<std::size_t>(std::lower_bound(below, end, r) - below) +
                          static_cast<std::size_t>(c1 - c0);
                }
                base = valueStart[s] + row;
            }
            values[base + static_cast<std::size_t>(c - c0) * rows] = lower[p];
        }
    }
}

// Subtracts from panel s the product L D L^T of the rows [firstRow, end) of
// panel d with its rows [firstRow, endRow), which are rows of s's own
// columns.
TARVELIN_VECTOR_KERNEL
void SymSparseFactor::updateFrom(int d, int s, int firstRow, int endRow, BlasThreads &threads) {
    const int c0 = superStart[s];
    const int ld = static_cast<int>(rowStart[s + 1] - rowStart[s]);
    double *target = values.data() + valueStart[s];
    const int firstD = superStart[d];
    const int widthD = superStart[d + 1] - firstD;
    const int rowsD = static_cast<int>(rowStart[d + 1] - rowStart[d]);
    const int *rows = rowIndex.data() + rowStart[d];
    const double *source = values.data() + valueStart[d];
    const double *pivots = diagonal.data() + firstD;
    const int n1 = endRow - firstRow;
    const int n2 = rowsD - firstRow;
    for (int i = 0; i < n2; i++)
        relativeMap[i] = rowMap[rows[firstRow + i]];

    // W = D L^T of the rows in s's columns.
    double *w = scaled.data();
    for (int t = 0; t < widthD; t++) {
        const double *l = source + static_cast<std::size_t>(t) * rowsD + firstRow;
        for (int j = 0; j < n1; j++)
            w[j + static_cast<std::size_t>(t) * n1] = l[j] * pivots[t];
    }

    // C = L W^T, the lower part of its first n1 rows and all rows below.
    double *c = update.data();
    double flops = 2.0 * n1 * double(n2) * widthD;
    if (flops < smallUpdateFlops) {
        for (int j = 0; j < n1; j++) {
            double *cj = c + static_cast<std::size_t>(j) * n2;
            for (int i = j; i < n2; i++)
                cj[i] = 0.0;
            for (int t = 0; t < widthD; t++) {
                const double *l = source + static_cast<std::size_t>(t) * rowsD + firstRow;
                double wjt = w[j + static_cast<std::size_t>(t) * n1];
                for (int i = j; i < n2; i++)
                    cj[i] += l[i] * wjt;
            }
        }
        for (int j = 0; j < n1; j++) {
            double *column = target + static_cast<std::size_t>(rows[firstRow + j] - c0) * ld;
            const double *product = c + static_cast<std::size_t>(j) * n2;
            for (int i = j; i < n2; i++)
                column[relativeMap[i]] -= product[i];
        }
        return;
    }
    // Every entry of a slice is the same sum over the columns of d as in
    // the product of all rows at once. Only the lower triangle of the first
    // n1 rows is wanted: they are taken a few rows at a time, each slice
    // with the columns up to its last row, so that no more than a sliver
    // above the diagonal is formed (a product of all n1 columns would form
    // the whole upper triangle, up to a third of the update's work). The
    // rows below take every column, in slices as large as the buffer holds.
    threads.use(BlasThreads::forWork(flops));
    auto subtractSlice = [&](int i0, int height, int columns) {
        dense::multiplyTransposed(height, columns, widthD, 1.0, source + firstRow + i0, rowsD, w,
                                  n1, 0.0, c, height);
        for (int j = 0; j < columns; j++) {
            double *column = target + static_cast<std::size_t>(rows[firstRow + j] - c0) * ld;
            const double *product = c + static_cast<std::size_t>(j) * height;
            for (int i = std::max(j, i0); i < i0 + height; i++)
                column[relativeMap[i]] -= product[i - i0];
        }
    };
    for (int i0 = 0; i0 < n1; i0 += triangleRows) {
        const int height = std::min(triangleRows, n1 - i0);
        subtractSlice(i0, height, i0 + height);
    }
    const int slice = static_cast<int>(std::min<std::size_t>(n2, updateSlice(n1)));
    for (int i0 = n1; i0 < n2; i0 += slice)
        subtractSlice(i0, std::min(slice, n2 - i0), n1);
}

// Factorises the panel of supernode s, whose updates from earlier panels
// have all been made, as L D L^T: unit L in the panel below its diagonal,
// the pivots D in the diagonal. Columns are taken in groups; the group is
// first updated with the columns before it by one dgemm, then its diagonal
// block is factorised column by column, and the rows below it are solved
// with that block by one dtrsm (the rows times L^-T give the rows of L times
// D) and divided by the pivots. 0, or the failing column + 1.
TARVELIN_VECTOR_KERNEL
int SymSparseFactor::factorSupernode(int s, BlasThreads &threads) {
    const int c0 = superStart[s];
    const int width = superStart[s + 1] - c0;
    const int rows = static_cast<int>(rowStart[s + 1] - rowStart[s]);
    double *panel = values.data() + valueStart[s];
    double *pivots = diagonal.data() + c0;
    auto at = [panel, rows](int i, int j) -> double & {
        return panel[i + static_cast<std::size_t>(j) * rows];
    };

    for (int g = 0; g < width; g += panelGroup) {
        const int groupEnd = std::min(width, g + panelGroup);
        const int groupWidth = groupEnd - g;
        if (g > 0) {
            // Columns g .. groupEnd-1, rows g and below, minus L D L^T of
            // the columns before.
            double *w = scaled.data();
            for (int t = 0; t < g; t++)
                for (int j = 0; j < groupWidth; j++)
                    w[j + static_cast<std::size_t>(t) * groupWidth] = at(g + j, t) * pivots[t];
            double flops = 2.0 * double(rows - g) * groupWidth * g;
            threads.use(BlasThreads::forWork(flops));
            dense::multiplyTransposed(rows - g, groupWidth, g, -1.0, &at(g, 0), rows, w, groupWidth,
                                      1.0, &at(g, g), rows);
        }
        // A few rows below a narrow group are solved with it column by
        // column, as the block is: a dtrsm would cost more than its work.
        const int below = rows - groupEnd;
        const bool solveBelow =
            double(below) * groupWidth * groupWidth >= smallUpdateFlops && groupWidth > 1;
        const int blockEnd = solveBelow ? groupEnd : rows;
        for (int j = g; j < groupEnd; j++) {
            double *cj = &at(0, j);
            for (int t = g; t < j; t++) {
                const double *ct = &at(0, t);
                double vt = ct[j] * pivots[t];
                for (int i = j; i < blockEnd; i++)
                    cj[i] -= ct[i] * vt;
            }
            double d = cj[j];
            // pivots[j] still holds the assembled diagonal.
            if (!(d >= minimumPivot) || d < relativePivot * pivots[j]) {
                failedRow = c0 + j;
                failedRowDiagonal = pivots[j];
                return c0 + j + 1;
            }
            pivots[j] = d;
            for (int i = j + 1; i < blockEnd; i++)
                cj[i] /= d;
        }
        if (solveBelow) {
            threads.use(BlasThreads::forWork(double(below) * groupWidth * groupWidth));
            dense::solveRightLowerTransposed(below, groupWidth, &at(g, g), rows, &at(groupEnd, g),
                                             rows, true);
            for (int j = g; j < groupEnd; j++) {
                double *cj = &at(0, j);
                const double d = pivots[j];
                for (int i = groupEnd; i < rows; i++)
                    cj[i] /= d;
            }
        }
    }
    return 0;
}

int SymSparseFactor::numericFactor() {
    failedRow = -1;
    if (n <= 0)
        return 0;
    if (factorised)
        return 1;
    // From here on the values are factors, complete or (after a failure)
    // partial, no longer the assembled matrix.
    factorised = true;
    zeroed = false;
    BlasThreads threads(BlasThreads::SmallCalls);
    std::fill(head.begin(), head.end(), -1);
    for (int s = 0; s < numSupernodes; s++) {
        const int c0 = superStart[s], c1 = superStart[s + 1];
        const int width = c1 - c0;
        const std::size_t rows = rowStart[s + 1] - rowStart[s];
        double *panel = values.data() + valueStart[s];
        const int *r = rowIndex.data() + rowStart[s];
        for (int j = 0; j < width; j++)
            panel[static_cast<std::size_t>(j) * rows + j] = diagonal[c0 + j];
        for (std::size_t i = 0; i < rows; i++)
            rowMap[r[i]] = static_cast<int>(i);

        // Every earlier panel with rows in this one's columns.
        for (int d = head[s]; d >= 0;) {
            int following = link[d];
            const int rowsD = static_cast<int>(rowStart[d + 1] - rowStart[d]);
            const int *rd = rowIndex.data() + rowStart[d];
            int first = nextRow[d];
            int end = first;
            while (end < rowsD && rd[end] < c1)
                end++;
            updateFrom(d, s, first, end, threads);
            nextRow[d] = end;
            if (end < rowsD) {
                int target = superOfColumn[rd[end]];
                link[d] = head[target];
                head[target] = d;
            }
            d = following;
        }

        int failed = factorSupernode(s, threads);
        if (failed > 0)
            return blockOfRow[failed - 1] + 1;
        if (static_cast<std::size_t>(width) < rows) {
            nextRow[s] = width;
            int target = superOfColumn[r[width]];
            link[s] = head[target];
            head[target] = s;
        }
    }
    return 0;
}

TARVELIN_VECTOR_KERNEL
void SymSparseFactor::forwardBackSolve(double *x) const {
    BlasThreads threads(BlasThreads::SmallCalls);
    double *work = solveWork.data();

    // Forward: L y = x.
    for (int s = 0; s < numSupernodes; s++) {
        const int c0 = superStart[s];
        const int width = superStart[s + 1] - c0;
        const int rows = static_cast<int>(rowStart[s + 1] - rowStart[s]);
        const int below = rows - width;
        const double *panel = values.data() + valueStart[s];
        const int *r = rowIndex.data() + rowStart[s];
        double *xs = x + c0;
        if (width <= smallTriangle) {
            for (int j = 0; j < width; j++) {
                const double *cj = panel + static_cast<std::size_t>(j) * rows;
                double value = xs[j];
                if (value == 0.0)
                    continue;
                for (int i = j + 1; i < width; i++)
                    xs[i] -= cj[i] * value;
                for (int i = width; i < rows; i++)
                    x[r[i]] -= cj[i] * value;
            }
        } else {
            dense::solveLower(false, true, width, panel, rows, xs);
            if (below > 0) {
                dense::multiplyVector(false, below, width, 1.0, panel + width, rows, xs, 0.0, work);
                for (int i = 0; i < below; i++)
                    x[r[width + i]] -= work[i];
            }
        }
    }

    // Backward: D L^T z = y.
    for (int s = numSupernodes - 1; s >= 0; s--) {
        const int c0 = superStart[s];
        const int width = superStart[s + 1] - c0;
        const int rows = static_cast<int>(rowStart[s + 1] - rowStart[s]);
        const int below = rows - width;
        const double *panel = values.data() + valueStart[s];
        const int *r = rowIndex.data() + rowStart[s];
        double *xs = x + c0;
        for (int j = 0; j < width; j++)
            xs[j] /= diagonal[c0 + j];
        if (width <= smallTriangle) {
            for (int j = width - 1; j >= 0; j--) {
                const double *cj = panel + static_cast<std::size_t>(j) * rows;
                double value = xs[j];
                for (int i = j + 1; i < width; i++)
                    value -= cj[i] * xs[i];
                for (int i = width; i < rows; i++)
                    value -= cj[i] * x[r[i]];
                xs[j] = value;
            }
        } else {
            if (below > 0) {
                for (int i = 0; i < below; i++)
                    work[i] = x[r[width + i]];
                dense::multiplyVector(true, below, width, -1.0, panel + width, rows, work, 1.0, xs);
            }
            dense::solveLower(true, true, width, panel, rows, xs);
        }
    }
}
