#ifndef TARVELIN_TESTS_ELEMENT_GEOMETRY_GEOMETRYTESTSUPPORT_H
#define TARVELIN_TESTS_ELEMENT_GEOMETRY_GEOMETRYTESTSUPPORT_H

// Helpers of the transformation tests: two free nodes to hang a
// transformation on, displacements set on them, and small vector and matrix
// builders.

#include <cmath>
#include <initializer_list>
#include <memory>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Node.h"

inline Vector vec(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

// Two nodes of a plane (3 dofs) or spatial (6 dofs) frame.
struct NodePair {
    std::unique_ptr<Node> I, J;
    NodePair(double xI, double yI, double xJ, double yJ)
        : I(new Node(1, 3, xI, yI)), J(new Node(2, 3, xJ, yJ)) {}
    NodePair(double xI, double yI, double zI, double xJ, double yJ, double zJ)
        : I(new Node(1, 6, xI, yI, zI)), J(new Node(2, 6, xJ, yJ, zJ)) {}

    // ug: the displacements of node I, then of node J.
    void set(const Vector &ug) {
        int n = I->getNumDOF();
        Vector uI(n), uJ(n);
        for (int i = 0; i < n; i++) {
            uI(i) = ug(i);
            uJ(i) = ug(n + i);
        }
        I->setTrialDisp(uI);
        J->setTrialDisp(uJ);
    }
    void commit() {
        I->commitState();
        J->commitState();
    }
};

// A deterministic spread of numbers in [-1, 1].
inline double pseudoRandom(int k) {
    return std::sin(12.9898 * k + 78.233 * k * k * 0.001);
}

inline double maxAbs(const Matrix &M) {
    double m = 0.0;
    for (int i = 0; i < M.noRows(); i++)
        for (int j = 0; j < M.noCols(); j++)
            m = std::fmax(m, std::fabs(M(i, j)));
    return m;
}

#endif
