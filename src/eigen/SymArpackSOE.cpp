/*
 * Assembles A = K - shift M directly into the storage of a sparse factor, and keeps M beside it.
 * setSize must come first: it fixes the pattern and the factor numbering through which addA and
 * addM then place element matrices. Values are assembled in place, so factorising overwrites them.
 * The flag factored marks that state, and zeroA clears it for a new assembly. The walk in
 * forEachEntry serves the finiteness check, the scaling and the dense copies alike.
 */
#include "eigen/SymArpackSOE.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "eigen/SymArpackSolver.h"
#include "equations/SparsityPattern.h"
#include "graph/Graph.h"

SymArpackSOE::SymArpackSOE(SymArpackSolver &theSolver, AnalysisModel &model, double theShift)
    : EigenSOE(theSolver, 2), size(0), nnz(0), colA(nullptr), rowStartA(nullptr), factored(false),
      shift(theShift), theModel(&model), numBlocks(0) {
    // The solver keeps a pointer to this system and reads its size, so setSize below can call the
    // solver without passing anything.
    theSolver.setEigenSOE(*this);
}

SymArpackSOE::~SymArpackSOE() {
    delete[] colA;
    delete[] rowStartA;
}

int SymArpackSOE::sendSelf(int, ObjectChannel &) {
    return 0;
}

int SymArpackSOE::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int SymArpackSOE::getNumEqn() const {
    return size;
}

double SymArpackSOE::getShift() const {
    return shift;
}

// On failure size ends at 0, which makes addA skip every equation and forEachEntry visit nothing,
// so stale arrays are never indexed.
int SymArpackSOE::setSize(Graph &theGraph) {
    int result = 0;
    size = theGraph.getNumVertex();
    factored = false;
    scaled = false;
    largestAdded.reset();
    factor.clear();
    numBlocks = 0;

    // The neighbour lists, made symmetric whatever the graph says: the
    // ordering and the elimination tree rely on it.
    SparsityPattern pattern;
    int built = 0;
    try {
        built = pattern.build(theGraph, size, false, true);
    } catch (const std::bad_alloc &) {
        built = -2;
    }
    // After a failed build nnz is 0, so the request for colA below stays trivial and the shared
    // out-of-memory branch reports the failure.
    nnz = built == 0 ? pattern.start[size] : 0;
    if (built == -1) {
        *consoleStream << "WARNING:SymArpackSOE::setSize :"
                       << " vertex " << pattern.missingVertex << " not in graph! - size set to 0\n";
        size = 0;
        return -1;
    }

    delete[] colA;
    colA = new (std::nothrow) int[nnz];
    if (colA == nullptr || built == -2) {
        *consoleStream << "WARNING SymArpackSOE::SymArpackSOE :"
                       << " ran out of memory for colA with nnz = " << nnz << " \n";
        size = 0;
        nnz = 0;
        result = -1;
    }

    delete[] rowStartA;
    rowStartA = new (std::nothrow) int[size + 1];
    if (rowStartA == nullptr) {
        *consoleStream << "SymArpackSOE::ran out of memory for rowStartA."
                       << "\n";
        size = 0;
        nnz = 0;
        result = -1;
    }

    // The symbolic phase, always with minimum degree ordering.
    if (size > 0) {
        std::copy(pattern.start.begin(), pattern.start.end(), rowStartA);
        std::copy(pattern.index.begin(), pattern.index.end(), colA);
        try {
            numBlocks =
                factor.symbolicFactor(rowStartA, colA, size, SymSparseFactor::MinimumDegree);
        } catch (const std::bad_alloc &) {
            *consoleStream << "WARNING SymArpackSOE::SymArpackSOE :"
                           << " ran out of memory for the factor structure (size) (" << size
                           << ") \n";
            factor.clear();
            numBlocks = 0;
            size = 0;
            result = -1;
        }
    }

    // Without room for M itself the products come from the model.
    mass.setSize(theGraph, size);
    // This comes after size is settled, because the solver sizes its vectors from it. It runs
    // after an allocation failure too, with size 0, so that the solver drops the modes of the
    // former system.
    int solverOK = static_cast<SymArpackSolver *>(theSolver)->setSize();
    if (solverOK < 0) {
        *consoleStream << "WARNING:BandArpackSOE::setSize :"
                       << " solver failed setSize()\n";
        return solverOK;
    }
    return result;
}

// Each coupling is stored once, in the row of the larger factor position. With positions {1, 5},
// the pair i = 1, j = 0 adds m(0, 1) at (5, 1), and i = 0, j = 1 is skipped.
int SymArpackSOE::addA(const Matrix &m, const ID &id, double fact) {
    int idSize = id.Size();
    if (fact == 0.0 || idSize == 0)
        return 0;
    if (idSize != m.noRows() || idSize != m.noCols()) {
        *consoleStream << "SymArpackSOE::addA() "
                       << " - Matrix and ID not of similar sizes\n";
        return -1;
    }

    // The factor position of each entry (-1 for no equation of the system).
    if (static_cast<int>(positions.size()) < idSize)
        positions.resize(idSize);
    const int *newNumber = factor.getNewNumber();
    for (int i = 0; i < idSize; i++) {
        int eqn = id(i);
        positions[i] = eqn >= 0 && eqn < size ? newNumber[eqn] : -1;
    }

    // The lower triangle in the factor's numbering (row ri, column rj <= ri),
    // each entry read from the upper triangle of m in local positions.
    for (int i = 0; i < idSize; i++) {
        int ri = positions[i];
        if (ri < 0)
            continue;
        for (int j = 0; j < idSize; j++) {
            int rj = positions[j];
            // Equal positions pass on purpose: an ID naming one equation twice gets m(0, 0) + 2
            // m(0, 1) + m(1, 1) on its diagonal.
            if (rj < 0 || rj > ri)
                continue;
            double value = fact * (i < j ? m(i, j) : m(j, i));
            largestAdded.see(value);
            if (rj == ri) {
                factor.diagonalEntry(ri) += value;
            } else {
                double *place = factor.entry(ri, rj);
                if (place != nullptr)
                    *place += value;
            }
        }
    }
    return 0;
}

// With a shift of 0 addA returns at once, so only the separate mass changes.
int SymArpackSOE::addM(const Matrix &m, const ID &id, double) {
    mass.add(m, id);
    return addA(m, id, -shift);
}

// The pattern, the numbering and the symbolic phase survive, so assembly can restart without
// setSize.
void SymArpackSOE::zeroA() {
    factor.zeroValues();
    factored = false;
    scaled = false;
    largestAdded.reset();
}

// The -shift M already added to A stays there until zeroA, so a new mass needs both calls when the
// shift is not 0.
void SymArpackSOE::zeroM() {
    mass.zero();
}

// The places are found through the pattern, as addA finds them: the panels'
// explicit zeros are never touched, so that their pages stay unmapped.
template <class Visit> void SymArpackSOE::forEachEntry(Visit visit, bool evenFactored) {
    // Once factored, the places hold factor values, not entries of A; evenFactored is for callers
    // that need only the order of the places.
    if ((factored && !evenFactored) || rowStartA == nullptr)
        return;
    const int *newNumber = factor.getNewNumber();
    for (int i = 0; i < size; i++) {
        const int ri = newNumber[i];
        visit(i, i, &factor.diagonalEntry(ri));
        for (int p = rowStartA[i]; p < rowStartA[i + 1]; p++) {
            const int j = colA[p];
            const int rj = newNumber[j];
            // The lists are symmetric, so each coupled pair turns up twice; this keeps the turn
            // whose row comes later in the factor. In model numbering i can therefore be smaller
            // than j.
            if (rj < ri) {
                double *place = factor.entry(ri, rj);
                if (place != nullptr)
                    visit(i, j, place);
            }
        }
    }
}

// The walk cannot stop early, so the test on equation keeps the first find. When there is none,
// value is left untouched.
int SymArpackSOE::nonFiniteEntry(double &value) {
    int equation = -1;
    forEachEntry([&](int i, int, double *place) {
        if (equation < 0 && !std::isfinite(*place)) {
            equation = i;
            value = *place;
        }
    });
    return equation;
}

// Does nothing once A is factored. The mass and largestAdded keep their unscaled values.
void SymArpackSOE::scale(double factor) {
    forEachEntry([factor](int, int, double *place) { *place *= factor; });
}

// Both triangles are written because the walk gives each pair once, in either order of i and j.
void SymArpackSOE::toDense(std::vector<double> &dense) {
    const std::size_t n = static_cast<std::size_t>(size);
    dense.assign(n * n, 0.0);
    forEachEntry([&dense, n](int i, int j, double *place) {
        dense[static_cast<std::size_t>(j) * n + static_cast<std::size_t>(i)] = *place;
        dense[static_cast<std::size_t>(i) * n + static_cast<std::size_t>(j)] = *place;
    });
}

// Must run before the factorisation; afterwards the walk visits nothing and kept stays empty.
void SymArpackSOE::keepEntries(std::vector<double> &kept) {
    kept.clear();
    forEachEntry([&kept](int, int, double *place) { kept.push_back(*place); });
}

// The places come in the same order whatever they hold: the kept values
// take their turns.
void SymArpackSOE::toDense(std::vector<double> &dense, const std::vector<double> &kept) {
    const std::size_t n = static_cast<std::size_t>(size);
    dense.assign(n * n, 0.0);
    // With two coupled equations numbered alike in model and factor, the walk gives (0, 0), (1,
    // 1), (1, 0), so kept[2] lands in dense[1] and dense[2].
    std::size_t next = 0;
    forEachEntry(
        [&](int i, int j, double *) {
            const double value = next < kept.size() ? kept[next] : 0.0;
            next++;
            dense[static_cast<std::size_t>(j) * n + static_cast<std::size_t>(i)] = value;
            dense[static_cast<std::size_t>(i) * n + static_cast<std::size_t>(j)] = value;
        },
        true);
}
