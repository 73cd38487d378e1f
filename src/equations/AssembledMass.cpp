/*
 * Gathers element and nodal mass blocks into one compressed-row matrix and answers products, dense
 * copies and rank questions from it. setSize lays out the places, zero opens an assembly, add
 * fills it, and dropZeros may compact the result afterwards. The flag complete links these steps:
 * an entry without a place clears it until the next zero or setSize. The queries about mass then
 * give a cautious answer, while multiply, scaleTo and toDense do not test the flag and leave that
 * to the caller.
 */
#include "equations/AssembledMass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

#include "core/ID.h"
#include "core/Matrix.h"

bool AssembledMass::setSize(Graph &theGraph, int n) {
    // Cleared first, so that a failure below leaves an empty matrix that zero cannot mark
    // complete.
    sized = false;
    complete = false;
    size = 0;
    try {
        if (pattern.build(theGraph, n, true, true) != 0)
            return false;
        // values runs parallel to pattern.index: values[p] belongs to column index[p].
        values.assign(pattern.index.size(), 0.0);
    } catch (const std::bad_alloc &) {
        // The swap gives the storage back, which clear() would keep.
        std::vector<double>().swap(values);
        return false;
    }
    size = n;
    sized = true;
    complete = true;
    largest = 0.0;
    total = 0.0;
    factorGiven = 1.0;
    return true;
}

void AssembledMass::zero() {
    std::fill(values.begin(), values.end(), 0.0);
    complete = sized;
    largest = 0.0;
    total = 0.0;
    // New entries arrive unscaled, so a factor left from the last assembly would make scaleTo
    // change them wrongly.
    factorGiven = 1.0;
}

void AssembledMass::add(const Matrix &m, const ID &id) {
    // The scale of the mass is wanted even where its entries are not held;
    // a fixed dof's mass takes no part in it.
    const int rows = std::min(m.noRows(), id.Size()), columns = std::min(m.noCols(), id.Size());
    for (int j = 0; j < rows; j++)
        for (int i = 0; i < columns; i++) {
            if (id(j) < 0 || id(j) >= size || id(i) < 0 || id(i) >= size)
                continue;
            const double value = m(j, i);
            // Once infinite or NaN, by an entry or by overflow, the sum stays so, which
            // mayHoldNonFinite relies on.
            total += std::fabs(value);
            // The first entry that is not finite stays in largest. std::max alone would drop a
            // NaN, since comparisons with it are false.
            if (!std::isfinite(value)) {
                if (std::isfinite(largest))
                    largest = value;
            } else if (std::isfinite(largest)) {
                largest = std::max(largest, std::fabs(value));
            }
        }
    if (!complete)
        return;
    int idSize = id.Size();
    if (m.noRows() != idSize || m.noCols() != idSize) {
        complete = false;
        return;
    }
    for (int j = 0; j < idSize; j++) {
        int row = id(j);
        if (row < 0 || row >= size)
            continue;
        const int *first = pattern.index.data() + pattern.start[row];
        const int *last = pattern.index.data() + pattern.start[row + 1];
        for (int i = 0; i < idSize; i++) {
            int column = id(i);
            double value = m(j, i);
            // A zero needs no place, so a zero coupling outside the pattern leaves the matrix
            // complete. A NaN is not equal to 0 and goes on to be stored.
            if (column < 0 || column >= size || value == 0.0)
                continue;
            // The binary search needs the column indices of each row in ascending order.
            const int *place = std::lower_bound(first, last, column);
            if (place == last || *place != column) {
                complete = false;
                return;
            }
            values[place - pattern.index.data()] += value;
        }
    }
}

void AssembledMass::dropZeros() {
    if (!complete)
        return;
    // The compaction works in place: kept never passes p, so no entry is overwritten before it is
    // read. Starts 0, 2, 4 with values 5, 0, 0, 7 become starts 0, 1, 2 with values 5, 7.
    int kept = 0;
    for (int r = 0; r < size; r++) {
        // Both bounds are read before start[r] changes; start[r + 1] still has its old value here.
        const int first = pattern.start[r], last = pattern.start[r + 1];
        pattern.start[r] = kept;
        for (int p = first; p < last; p++)
            if (values[p] != 0.0) {
                pattern.index[kept] = pattern.index[p];
                values[kept++] = values[p];
            }
    }
    pattern.start[size] = kept;
    pattern.index.resize(static_cast<std::size_t>(kept));
    values.resize(static_cast<std::size_t>(kept));
    // Copies of what is kept, the old arrays freed; without memory for
    // them the arrays stay as they are, only longer than their contents.
    try {
        pattern.index.shrink_to_fit();
        values.shrink_to_fit();
    } catch (const std::bad_alloc &) {
    }
}

int AssembledMass::rowsWithMass() const {
    if (!complete)
        return size;
    int rows = 0;
    for (int r = 0; r < size; r++) {
        for (int p = pattern.start[r]; p < pattern.start[r + 1]; p++) {
            // The value is tested too, because places may hold 0 until dropZeros has run.
            if (values[p] != 0.0) {
                rows++;
                break;
            }
        }
    }
    return rows;
}

// x and y must not overlap, as y[r] is written while later rows still read x.
void AssembledMass::multiply(const double *x, double *y) const {
    const int *start = pattern.start.data();
    const int *index = pattern.index.data();
    const double *value = values.data();
    for (int r = 0; r < size; r++) {
        double sum = 0.0;
        for (int p = start[r]; p < start[r + 1]; p++)
            sum += value[p] * x[index[p]];
        y[r] = sum;
    }
}

// value is left untouched when the result is -1.
int AssembledMass::nonFiniteRow(double &value) const {
    if (!complete)
        return -1;
    for (int r = 0; r < size; r++)
        for (int p = pattern.start[r]; p < pattern.start[r + 1]; p++)
            if (!std::isfinite(values[p])) {
                value = values[p];
                return r;
            }
    return -1;
}

bool AssembledMass::isDiagonal() const {
    if (!complete)
        return false;
    for (int r = 0; r < size; r++)
        for (int p = pattern.start[r]; p < pattern.start[r + 1]; p++)
            if (pattern.index[p] != r && values[p] != 0.0)
                return false;
    return true;
}

void AssembledMass::scaleTo(double factor) {
    if (factor == factorGiven)
        return;
    // The change is relative to the factor already applied: going from 4 to 0.5 multiplies by
    // 0.125. A factor of 0 would wipe the entries and make the next different factor divide by 0.
    const double change = factor / factorGiven;
    for (double &value : values)
        value *= change;
    factorGiven = factor;
}

void AssembledMass::toDense(double *dense) const {
    const std::size_t n = static_cast<std::size_t>(size);
    for (int r = 0; r < size; r++)
        for (int p = pattern.start[r]; p < pattern.start[r + 1]; p++)
            dense[static_cast<std::size_t>(pattern.index[p]) * n + static_cast<std::size_t>(r)] +=
                values[p];
}

std::vector<int> AssembledMass::equationsWithMass() const {
    std::vector<int> equations;
    if (!complete)
        return equations;
    std::vector<char> held(static_cast<std::size_t>(size), 0);
    for (int r = 0; r < size; r++)
        for (int p = pattern.start[r]; p < pattern.start[r + 1]; p++)
            if (values[p] != 0.0) {
                // Row and column are both marked, since a block need not be symmetric.
                held[r] = 1;
                held[pattern.index[p]] = 1;
            }
    for (int r = 0; r < size; r++)
        if (held[r] != 0)
            equations.push_back(r);
    return equations;
}

void AssembledMass::toDense(const std::vector<int> &equations, double *dense) const {
    const std::size_t m = equations.size();
    // Maps an equation number to its position in the given list, -1 for those left out. With
    // equations {2, 5}, M(2, 5) has a = 0 and b = 1 and lands in dense[2]. The numbers must lie in
    // 0 .. size-1 without repeats, or an earlier position would be lost.
    std::vector<int> place(static_cast<std::size_t>(size), -1);
    for (std::size_t a = 0; a < m; a++)
        place[equations[a]] = static_cast<int>(a);
    for (std::size_t a = 0; a < m; a++) {
        const int r = equations[a];
        for (int p = pattern.start[r]; p < pattern.start[r + 1]; p++) {
            const int b = place[pattern.index[p]];
            if (b >= 0)
                dense[static_cast<std::size_t>(b) * m + a] += values[p];
        }
    }
}
