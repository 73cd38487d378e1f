#include "eigen/BandArpackSOE.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "eigen/BandArpackSolver.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"
#include "graph/VertexIter.h"

BandArpackSOE::BandArpackSOE(BandArpackSolver &theSolver, AnalysisModel &model, double theShift)
    : EigenSOE(theSolver, 1), size(0), numSuperD(0), numSubD(0), A(nullptr), Asize(0),
      factored(false), shift(theShift), theModel(&model) {
    theSolver.setEigenSOE(*this);
}

BandArpackSOE::~BandArpackSOE() {
    delete[] A;
}

int BandArpackSOE::sendSelf(int, ObjectChannel &) {
    return 0;
}

int BandArpackSOE::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int BandArpackSOE::getNumEqn() const {
    return size;
}

double BandArpackSOE::getShift() const {
    return shift;
}

int BandArpackSOE::setSize(Graph &theGraph) {
    int result = 0;
    size = theGraph.getNumVertex();

    // The bandwidths, and the first row of each column's upper triangle.
    numSuperD = 0;
    numSubD = 0;
    std::vector<int> first;
    try {
        first.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc &) {
        size = 0;
    }
    for (int j = 0; j < size; j++)
        first[j] = j;
    VertexIter &vertices = theGraph.getVertices();
    Vertex *vertex;
    while ((vertex = vertices()) != nullptr) {
        int vertexNum = vertex->getTag();
        if (vertexNum < 0 || vertexNum >= size)
            continue;
        const ID &adjacency = vertex->getAdjacency();
        for (int i = 0; i < adjacency.Size(); i++) {
            int otherNum = adjacency(i);
            if (otherNum < 0 || otherNum >= size)
                continue;
            int diff = vertexNum - otherNum;
            if (diff > 0) {
                if (diff > numSuperD)
                    numSuperD = diff;
                first[vertexNum] = std::min(first[vertexNum], otherNum);
            } else if (diff < 0) {
                numSubD = std::min(numSubD, diff);
                first[otherNum] = std::min(first[otherNum], vertexNum);
            }
        }
    }
    numSubD = -numSubD;

    // A graph's band is symmetric; a matrix not symmetric in it turns the
    // storage general when it comes.
    const bool wasEnvelope = upperEnvelope;
    upperEnvelope = numSubD == numSuperD && envelope.setLayout(first);
    std::vector<int>().swap(first);
    long long required = upperEnvelope ? static_cast<long long>(envelope.entries())
                                       : (numSuperD + 2LL * numSubD + 1) * size;
    if (required > Asize || upperEnvelope != wasEnvelope) {
        delete[] A;
        A = required <= INT_MAX ? new (std::nothrow) double[required] : nullptr;
        if (A == nullptr) {
            *consoleStream << "WARNING BandGenLinSOE::BandGenLinSOE :"
                           << " ran out of memory for A (size,super,sub) (" << size << ", "
                           << numSuperD << ", " << numSubD << ") \n";
            Asize = 0;
            size = 0;
            numSubD = 0;
            numSuperD = 0;
            upperEnvelope = false;
            result = -1;
        } else {
            Asize = static_cast<int>(required);
        }
    }
    zeroA();

    // Without room for M itself the products come from the model.
    mass.setSize(theGraph, size);
    int solverOK = static_cast<BandArpackSolver *>(theSolver)->setSize();
    if (solverOK < 0) {
        *consoleStream << "WARNING:BandArpackSOE::setSize :"
                       << " solver failed setSize()\n";
        return solverOK;
    }
    return result;
}

// Symmetric means equal to within a few roundings: elements that form
// B^T D B in floating point give the two triangles last digits of their own,
// and the upper one alone moves the eigenvalues by no more. A non-finite
// entry is never symmetric.
bool BandArpackSOE::fitsUpperEnvelope(const Matrix &m, const ID &id) const {
    const double tolerance = 16.0 * std::numeric_limits<double>::epsilon();
    const int n = id.Size();
    for (int i = 0; i < n; i++) {
        const int a = id(i);
        if (a < 0 || a >= size)
            continue;
        for (int j = i + 1; j < n; j++) {
            const int b = id(j);
            if (b < 0 || b >= size)
                continue;
            const double upper = m(i, j), lower = m(j, i);
            if (upper != lower &&
                !(std::fabs(upper - lower) <= tolerance * std::sqrt(std::fabs(m(i, i) * m(j, j)))))
                return false;
            const int row = std::min(a, b), col = std::max(a, b);
            if ((upper != 0.0 || lower != 0.0) && col - row <= numSuperD &&
                row < envelope.firstRow(col))
                return false;
        }
    }
    return true;
}

int BandArpackSOE::addA(const Matrix &m, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;
    int idSize = id.Size();
    if (idSize != m.noRows() || idSize != m.noCols()) {
        *consoleStream << "BandArpackSOE::addA()\t- Matrix and ID not of similar sizes\n";
        return -1;
    }
    if (upperEnvelope && !fitsUpperEnvelope(m, id) && !expandToGeneralBand()) {
        *consoleStream << "WARNING BandArpackSOE::addA() - ran out of memory for the general band "
                          "(size, super, sub) ("
                       << size << ", " << numSuperD << ", " << numSubD << ")\n";
        return -1;
    }
    if (upperEnvelope) {
        // Entry (row, col) of the upper triangle, row <= col: each column of
        // the envelope is contiguous, ending at the diagonal. As in the
        // general band, what lies beyond the band is not held.
        for (int i = 0; i < idSize; i++) {
            int col = id(i);
            if (col < 0 || col >= size)
                continue;
            const int firstRow = std::max(envelope.firstRow(col), col - numSuperD);
            double *diagonal = A + envelope.place(col, col);
            for (int j = 0; j < idSize; j++) {
                int row = id(j);
                if (row >= firstRow && row <= col) {
                    diagonal[row - col] += fact * m(j, i);
                    largestAdded.see(fact * m(j, i));
                }
            }
        }
        return 0;
    }
    const long long ldA = numSuperD + 2LL * numSubD + 1;
    for (int i = 0; i < idSize; i++) {
        int col = id(i);
        if (col < 0 || col >= size)
            continue;
        double *diagonal = A + col * ldA + numSubD + numSuperD;
        for (int j = 0; j < idSize; j++) {
            int row = id(j);
            if (row < 0 || row >= size)
                continue;
            int diff = col - row;
            if ((diff >= 0 && diff <= numSuperD) || (diff < 0 && -diff <= numSubD)) {
                diagonal[row - col] += fact * m(j, i);
                largestAdded.see(fact * m(j, i));
            }
        }
    }
    return 0;
}

bool BandArpackSOE::expandToGeneralBand() {
    const long long kb = numSuperD;
    const long long ldA = 3 * kb + 1;
    const long long required = ldA * size;
    double *general = required <= INT_MAX ? new (std::nothrow) double[required] : nullptr;
    if (general == nullptr)
        return false;
    // A block of columns at a time, so that the envelope is read along its
    // columns for the mirrored entries too. The first kb rows of each
    // general column are the LU's fill, which it sets itself: left untouched
    // they take no memory.
    const int block = 64;
    for (int j0 = 0; j0 < size; j0 += block) {
        const int j1 = std::min(j0 + block, size);
        for (int j = j0; j < j1; j++) {
            double *column = general + j * ldA;
            std::fill(column + kb, column + ldA, 0.0);
            // Entry (i, j) above the diagonal is at column[2 kb + i - j].
            const int from = std::max(envelope.firstRow(j), static_cast<int>(j - kb));
            const double *held = A + envelope.place(from, j);
            std::copy(held, held + (j - from + 1), column + 2 * kb + from - j);
        }
        // Entry (i, j) below it is entry (j, i) of column i above.
        for (int i = j0 + 1;
             i < std::min(static_cast<long long>(j1) + kb, static_cast<long long>(size)); i++) {
            const int from = std::max({j0, envelope.firstRow(i), static_cast<int>(i - kb)});
            if (from >= std::min(j1, i))
                continue;
            const double *held = A + envelope.place(from, i);
            for (int j = from; j < std::min(j1, i); j++)
                general[j * ldA + 2 * kb + i - j] = held[j - from];
        }
    }
    delete[] A;
    A = general;
    Asize = static_cast<int>(required);
    upperEnvelope = false;
    return true;
}

int BandArpackSOE::addM(const Matrix &m, const ID &id, double) {
    mass.add(m, id);
    return addA(m, id, -shift);
}

// Of the general band only the rows of each column that hold the matrix are
// zeroed: the first numSubD rows are room for the band LU's fill, which the
// factorisation sets itself.
void BandArpackSOE::zeroA() {
    if (upperEnvelope) {
        if (envelope.entries() <= static_cast<std::size_t>(Asize))
            std::fill(A, A + envelope.entries(), 0.0);
    } else {
        const long long ldA = numSuperD + 2LL * numSubD + 1;
        if (ldA * size <= Asize)
            for (long long j = 0; j < size; j++)
                std::fill(A + j * ldA + numSubD, A + (j + 1) * ldA, 0.0);
    }
    factored = false;
    scaled = false;
    largestAdded.reset();
}

void BandArpackSOE::zeroM() {
    mass.zero();
}

// The envelope's panels hold 0 below each block's diagonal, and the first
// numSubD rows of each general band column are the LU's fill, not entries:
// they are left as they are.
void BandArpackSOE::scale(double factor) {
    if (upperEnvelope) {
        if (envelope.entries() <= static_cast<std::size_t>(Asize))
            for (std::size_t k = 0; k < envelope.entries(); k++)
                A[k] *= factor;
        return;
    }
    const long long ldA = numSuperD + 2LL * numSubD + 1;
    for (long long j = 0; j < size; j++)
        for (double *v = A + j * ldA + numSubD; v != A + (j + 1) * ldA; v++)
            *v *= factor;
}

int BandArpackSOE::nonFiniteEntry(double &value) const {
    const long long ldA = numSuperD + 2LL * numSubD + 1;
    for (int col = 0; col < size; col++) {
        const double *first, *last;
        if (upperEnvelope) {
            first = A + envelope.place(std::max(envelope.firstRow(col), col - numSuperD), col);
            last = A + envelope.place(col, col) + 1;
        } else {
            first = A + col * ldA + numSubD;
            last = A + (col + 1) * ldA;
        }
        const double *found = std::find_if(first, last, [](double v) { return !std::isfinite(v); });
        if (found != last) {
            value = *found;
            return col;
        }
    }
    return -1;
}

void BandArpackSOE::toDense(std::vector<double> &dense) const {
    fillDense(dense, A, upperEnvelope, numSuperD + 2LL * numSubD + 1, numSubD);
}

void BandArpackSOE::keepEntries(KeptEntries &kept) const {
    kept.envelope = upperEnvelope;
    if (upperEnvelope) {
        kept.values.assign(A, A + envelope.entries());
        return;
    }
    // The general band without the rows of the LU's fill.
    const long long ldA = numSuperD + 2LL * numSubD + 1;
    const long long held = numSuperD + numSubD + 1LL;
    kept.values.resize(static_cast<std::size_t>(held * size));
    for (long long j = 0; j < size; j++)
        std::copy(A + j * ldA + numSubD, A + (j + 1) * ldA, kept.values.data() + j * held);
}

void BandArpackSOE::toDense(std::vector<double> &dense, const KeptEntries &kept) const {
    fillDense(dense, kept.values.data(), kept.envelope, numSuperD + numSubD + 1LL, 0);
}

// values holds the envelope as A does, or the general band of leading
// dimension ld whose diagonal is at row offset + numSuperD of each column.
void BandArpackSOE::fillDense(std::vector<double> &dense, const double *values, bool inEnvelope,
                              long long ld, int offset) const {
    const std::size_t n = static_cast<std::size_t>(size);
    dense.assign(n * n, 0.0);
    if (inEnvelope) {
        for (int col = 0; col < size; col++)
            for (int row = std::max(envelope.firstRow(col), col - numSuperD); row <= col; row++) {
                const double value = values[envelope.place(row, col)];
                dense[col * n + row] = value;
                dense[row * n + col] = value;
            }
        return;
    }
    for (int col = 0; col < size; col++) {
        const double *diagonal = values + col * ld + offset + numSuperD;
        for (int row = std::max(0, col - numSuperD); row <= std::min(size - 1, col + numSubD);
             row++)
            dense[col * n + row] = diagonal[row - col];
    }
    // The symmetric problem of a matrix that is not quite symmetric: the
    // mean of its triangles.
    for (std::size_t col = 0; col < n; col++)
        for (std::size_t row = 0; row < col; row++) {
            const double mean = 0.5 * (dense[col * n + row] + dense[row * n + col]);
            dense[col * n + row] = mean;
            dense[row * n + col] = mean;
        }
}
