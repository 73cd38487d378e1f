#ifndef TARVELIN_TESTS_EQUATIONS_SYSTEMBUILDERS_H
#define TARVELIN_TESTS_EQUATIONS_SYSTEMBUILDERS_H

// Helpers that drive a linear system the way an analysis does: a graph of
// equation numbers built by hand from element equation lists, then setSize,
// addA, addB and solve.

#include <initializer_list>
#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "equations/LinearSOE.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"

// An ID from a list of equation numbers.
inline ID makeID(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values)
        id(i++) = v;
    return id;
}

inline Matrix makeMatrix(int rows, int cols, std::initializer_list<double> rowMajor) {
    Matrix m(rows, cols);
    auto it = rowMajor.begin();
    for (int i = 0; i < rows; i++)
        for (int j = 0; j < cols; j++)
            m(i, j) = *it++;
    return m;
}

inline Vector makeVector(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

// The graph of numEqn equations in which the equations of each element are
// coupled pairwise; negative entries (constrained dofs) couple nothing.
inline void buildEquationGraph(Graph &graph, int numEqn, const std::vector<ID> &elements) {
    for (int i = 0; i < numEqn; i++)
        graph.addVertex(new Vertex(i, i), false);
    for (const ID &eqns : elements)
        for (int j = 0; j < eqns.Size(); j++)
            for (int k = j + 1; k < eqns.Size(); k++)
                if (eqns(j) >= 0 && eqns(k) >= 0)
                    graph.addEdge(eqns(j), eqns(k));
}

// A chain of n + 1 unit springs between two fixed ends: spring e joins
// equations e-1 and e, the ends (-1) have no equation. The stiffness matrix
// is tridiag(-1, 2, -1) and under unit loads the displacements are
// x_i = i (n + 1 - i) / 2 for i = 1 .. n, because the second difference of
// that parabola is -1 and it vanishes at i = 0 and i = n + 1.
struct SpringChain {
    explicit SpringChain(int n) : n(n), graph(n) {
        for (int e = 0; e <= n; e++)
            elements.push_back(makeID({e - 1, e < n ? e : -1}));
        buildEquationGraph(graph, n, elements);
    }

    void assembleA(LinearSOE &system) const {
        const Matrix k = makeMatrix(2, 2, {1.0, -1.0, -1.0, 1.0});
        for (const ID &eqns : elements)
            system.addA(k, eqns, 1.0);
    }

    void assembleB(LinearSOE &system, double loadFactor = 1.0) const {
        Vector unit(1);
        unit(0) = 1.0;
        for (int i = 0; i < n; i++)
            system.addB(unit, makeID({i}), loadFactor);
    }

    void assemble(LinearSOE &system, double loadFactor = 1.0) const {
        assembleA(system);
        assembleB(system, loadFactor);
    }

    // The exact displacement of equation i (zero-based).
    double exact(int i) const { return 0.5 * (i + 1) * (n - i); }

    int n;
    std::vector<ID> elements;
    Graph graph;
};

#endif
