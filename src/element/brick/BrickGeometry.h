#ifndef TARVELIN_ELEMENT_BRICK_BRICKGEOMETRY_H
#define TARVELIN_ELEMENT_BRICK_BRICKGEOMETRY_H

// What a tensor brick knows of its shape at its Gauss points: the shape
// functions, their derivatives in global coordinates, det J and the point
// weights, computed once from the nodes' (undeformed) coordinates when the
// element finds its nodes, so that forming a tangent or a residual reads
// them and allocates nothing. Points are numbered g = ((i-1) n + (j-1)) n +
// (k-1) for the indices i, j, k along r, s, t.
//
// A point whose Jacobian is not positive (relative to the lengths of its
// rows, so that a badly shaped or inside-out element is caught whatever
// its size) makes compute() fail.

#include <vector>

class Node;

class BrickGeometry {
public:
    BrickGeometry(int numNodes, int order);

    int numNodes() const { return nodes; }
    int order() const { return pointsPerDirection; }
    int numPoints() const { return points; }

    // The point's indices (1-based), natural coordinates and rule weights.
    int index(int g, int direction) const;
    double natural(int g, int direction) const;
    double ruleWeight(int g, int direction) const;

    // -1 when every point is fine; otherwise the first point whose
    // Jacobian is not positive.
    int compute(Node *const *nodePointers);

    const double *N(int g) const { return &shape[static_cast<std::size_t>(g * nodes)]; }
    // dN_K/dx_i at [3K + i].
    const double *dNdx(int g) const {
        return &derivatives[static_cast<std::size_t>(3 * g * nodes)];
    }
    double detJ(int g) const { return determinants[static_cast<std::size_t>(g)]; }
    // The rule weights times det J.
    double weight(int g) const { return weights[static_cast<std::size_t>(g)]; }

    // The global position of point g from the nodes' coordinates.
    void position(int g, Node *const *nodePointers, double *x) const;

private:
    int nodes;
    int pointsPerDirection;
    int points;
    std::vector<double> shape;
    std::vector<double> derivatives;
    std::vector<double> determinants;
    std::vector<double> weights;
};

#endif
