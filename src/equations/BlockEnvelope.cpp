#include "equations/BlockEnvelope.h"

#include <new>

#include "equations/DenseKernels.h"

namespace {

// The panels' entries for blocks of the width.
std::size_t panelEntries(const std::vector<int> &first, int width) {
    const int n = static_cast<int>(first.size());
    std::size_t entries = 0;
    for (int c0 = 0; c0 < n; c0 += width) {
        const int c1 = std::min(n, c0 + width);
        int top = c0;
        for (int j = c0; j < c1; j++)
            top = std::min(top, first[j]);
        entries += static_cast<std::size_t>(c1 - top) * (c1 - c0);
    }
    return entries;
}

} // namespace

bool BlockEnvelope::setLayout(const std::vector<int> &first) {
    size = 0;
    width = 1;
    blockTop.clear();
    start.clear();
    const int n = static_cast<int>(first.size());
    // Wide blocks make large calls of the dense kernels, and waste the rows
    // above each column's first that its block holds; half a diagonal block
    // is waste too. The widest within a tenth of the envelope itself.
    const std::size_t envelope = panelEntries(first, 1);
    for (int candidate : {64, 32, 16, 8, 4, 2}) {
        if (panelEntries(first, candidate) <= envelope + envelope / 10) {
            width = candidate;
            break;
        }
    }
    try {
        const int blocks = (n + width - 1) / width;
        blockTop.resize(static_cast<std::size_t>(blocks));
        start.resize(static_cast<std::size_t>(blocks) + 1);
    } catch (const std::bad_alloc &) {
        std::vector<int>().swap(blockTop);
        std::vector<std::size_t>().swap(start);
        return false;
    }
    size = n;
    start[0] = 0;
    for (int block = 0; block * width < n; block++) {
        const int c0 = block * width, c1 = blockEnd(block);
        int top = c0;
        for (int j = c0; j < c1; j++)
            top = std::min(top, std::max(0, first[j]));
        blockTop[block] = top;
        start[block + 1] = start[block] + static_cast<std::size_t>(c1 - top) * (c1 - c0);
    }
    return true;
}

// Left-looking, a block of columns at a time: its rows above the diagonal
// block are solved against the factor of the blocks that hold those rows,
// each an update by the rows the two panels share and a triangular solve,
// then its diagonal block is updated by the rows above it and factorised.
int BlockEnvelope::factorise(double *values) const {
    const double one = 1.0, minusOne = -1.0;
    for (int block = 0; block * width < size; block++) {
        const int c0 = block * width, c1 = blockEnd(block), columns = c1 - c0;
        const int top = blockTop[block], height = c1 - top;
        double *panel = values + start[block];
        for (int other = top / width; other < block; other++) {
            const int k0 = other * width, k1 = blockEnd(other);
            const int otherTop = blockTop[other], otherHeight = k1 - otherTop;
            const double *otherPanel = values + start[other];
            const int r0 = std::max(k0, top), rows = k1 - r0; // this panel's rows in that block
            const int s0 = std::max(top, otherTop), shared = r0 - s0; // the rows above them
            const double *otherColumns =
                otherPanel + static_cast<std::size_t>(r0 - k0) * otherHeight;
            if (shared > 0)
                dgemm_("T", "N", &rows, &columns, &shared, &minusOne,
                       otherColumns + (s0 - otherTop), &otherHeight, panel + (s0 - top), &height,
                       &one, panel + (r0 - top), &height, 1, 1);
            dtrsm_("L", "U", "T", "N", &rows, &columns, &one, otherColumns + (r0 - otherTop),
                   &otherHeight, panel + (r0 - top), &height, 1, 1, 1, 1);
        }
        const int above = c0 - top;
        double *diagonal = panel + above;
        if (above > 0)
            dsyrk_("U", "T", &columns, &above, &minusOne, panel, &height, &one, diagonal, &height,
                   1, 1);
        int info = 0;
        dpotrf_("U", &columns, diagonal, &height, &info, 1);
        if (info != 0)
            return info > 0 ? c0 + info : c0 + 1;
    }
    return 0;
}

// U^T y = x block by block forward, then U x = y backward.
void BlockEnvelope::solve(const double *values, double *x) const {
    const double one = 1.0, minusOne = -1.0;
    const int step = 1;
    const int blocks = (size + width - 1) / width;
    for (int block = 0; block < blocks; block++) {
        const Panel p = panel(block);
        const double *a = values + p.start;
        if (p.above > 0)
            dgemv_("T", &p.above, &p.columns, &minusOne, a, &p.height, x + p.top, &step, &one,
                   x + p.c0, &step, 1);
        dtrsv_("U", "T", "N", &p.columns, a + p.above, &p.height, x + p.c0, &step, 1, 1, 1);
    }
    for (int block = blocks - 1; block >= 0; block--) {
        const Panel p = panel(block);
        const double *a = values + p.start;
        dtrsv_("U", "N", "N", &p.columns, a + p.above, &p.height, x + p.c0, &step, 1, 1, 1);
        if (p.above > 0)
            dgemv_("N", &p.above, &p.columns, &minusOne, a, &p.height, x + p.c0, &step, &one,
                   x + p.top, &step, 1);
    }
}

void BlockEnvelope::solve(const double *values, double *x, int count, int ldx) const {
    const double one = 1.0, minusOne = -1.0;
    const int blocks = (size + width - 1) / width;
    for (int block = 0; block < blocks; block++) {
        const Panel p = panel(block);
        const double *a = values + p.start;
        if (p.above > 0)
            dgemm_("T", "N", &p.columns, &count, &p.above, &minusOne, a, &p.height, x + p.top, &ldx,
                   &one, x + p.c0, &ldx, 1, 1);
        dtrsm_("L", "U", "T", "N", &p.columns, &count, &one, a + p.above, &p.height, x + p.c0, &ldx,
               1, 1, 1, 1);
    }
    for (int block = blocks - 1; block >= 0; block--) {
        const Panel p = panel(block);
        const double *a = values + p.start;
        dtrsm_("L", "U", "N", "N", &p.columns, &count, &one, a + p.above, &p.height, x + p.c0, &ldx,
               1, 1, 1, 1);
        if (p.above > 0)
            dgemm_("N", "N", &p.above, &count, &p.columns, &minusOne, a, &p.height, x + p.c0, &ldx,
                   &one, x + p.top, &ldx, 1, 1);
    }
}
