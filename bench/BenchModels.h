#ifndef TARVELIN_BENCH_BENCHMODELS_H
#define TARVELIN_BENCH_BENCHMODELS_H

// What several benchmarks share: a wall-clock timer and the plane truss grid
// the static, dynamic and persistence benchmarks run on.

#include <chrono>
#include <functional>

#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "element/truss/Truss.h"
#include "material/uniaxial/ElasticMaterial.h"

namespace bench {

inline double seconds(const std::function<void()> &work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Nodes on a unit grid of n x n, bars of unit area along every row and column
// and one diagonal per cell (with the given mass per unit length), the bottom
// row pinned, a sideways load of 1 at every node of the top row in pattern 1.
// Returns the number of equations.
inline int buildTrussGrid(Domain &domain, int n, double youngsModulus, double density = 0.0) {
    auto node = [n](int i, int j) { return 1 + i + n * j; };
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++)
            domain.addNode(new Node(node(i, j), 2, double(i), double(j)));

    ElasticMaterial steel(1, youngsModulus, 0.0);
    int tag = 1;
    auto bar = [&](int a, int b) {
        domain.addElement(new Truss(tag++, 2, a, b, steel, 1.0, density));
    };
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++) {
            if (i + 1 < n)
                bar(node(i, j), node(i + 1, j));
            if (j + 1 < n)
                bar(node(i, j), node(i, j + 1));
            if (i + 1 < n && j + 1 < n)
                bar(node(i, j), node(i + 1, j + 1));
        }

    int spTag = 1;
    for (int i = 0; i < n; i++)
        for (int dof : {0, 1})
            domain.addSP_Constraint(new SP_Constraint(spTag++, node(i, 0), dof, 0.0, true));

    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries());
    domain.addLoadPattern(pattern);
    Vector load(2);
    load(0) = 1.0;
    for (int i = 0; i < n; i++)
        domain.addNodalLoad(new NodalLoad(i + 1, node(i, n - 1), load), 1);
    return 2 * n * (n - 1);
}

} // namespace bench

#endif
