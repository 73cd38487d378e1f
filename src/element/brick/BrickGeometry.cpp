/*
 * Tabulates shape functions, global derivatives, Jacobian determinants and integration weights at
 * the Gauss points of a brick. The constructor fills what depends only on the natural coordinates;
 * compute() adds what depends on the nodes and must succeed before dNdx(), detJ() or weight() are
 * used. The arrays are flat and ordered by point, then by node.
 */
#include "element/brick/BrickGeometry.h"

#include <cmath>

#include "core/Vector.h"
#include "domain/Node.h"
#include "element/brick/BrickShapeFunctions.h"

using namespace brick_shape;

BrickGeometry::BrickGeometry(int numNodes, int order)
    : nodes(numNodes), pointsPerDirection(order), points(order * order * order),
      shape(static_cast<std::size_t>(points * numNodes), 0.0),
      derivatives(static_cast<std::size_t>(3 * points * numNodes), 0.0),
      determinants(static_cast<std::size_t>(points), 0.0),
      weights(static_cast<std::size_t>(points), 0.0) {
    for (int g = 0; g < points; g++)
        shapeFunctions(nodes, natural(g, 0), natural(g, 1), natural(g, 2),
                       &shape[static_cast<std::size_t>(g * nodes)]);
}

// Undoes the point numbering, in which the third direction runs fastest. With n = 3, g = 14 gives
// 14 / 9 + 1 = 2, 4 % 3 + 1 = 2 and 14 % 3 + 1 = 3.
int BrickGeometry::index(int g, int direction) const {
    const int n = pointsPerDirection;
    switch (direction) {
    case 0:
        return g / (n * n) + 1;
    case 1:
        return (g / n) % n + 1;
    default:
        return g % n + 1;
    }
}

double BrickGeometry::natural(int g, int direction) const {
    return gaussAbscissa(pointsPerDirection, index(g, direction));
}

double BrickGeometry::ruleWeight(int g, int direction) const {
    return gaussWeight(pointsPerDirection, index(g, direction));
}

// Works through all points even after a bad one, and returns the first bad index. A bad point
// still gets its determinant and weight, but its derivatives keep their former values.
int BrickGeometry::compute(Node *const *nodePointers) {
    double dh[3 * maxNodes];
    int bad = -1;
    for (int g = 0; g < points; g++) {
        naturalDerivatives(nodes, natural(g, 0), natural(g, 1), natural(g, 2), dh);
        // J(j, k) = sum over nodes of dh(K, j) x(K, k).
        double J[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        for (int K = 0; K < nodes; K++) {
            const Vector &x = nodePointers[K]->getCoords();
            for (int j = 0; j < 3; j++)
                for (int k = 0; k < 3; k++)
                    J[j][k] += dh[3 * K + j] * x(k);
        }
        const double det = J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) -
                           J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
                           J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
        // A determinant never exceeds the product of its row lengths in magnitude, so comparing
        // the two is independent of size: a cube of side 2a has det = a^3 and lengths = a^3, a
        // ratio of 1 for any a.
        double lengths = 1.0;
        for (int j = 0; j < 3; j++)
            lengths *= std::sqrt(J[j][0] * J[j][0] + J[j][1] * J[j][1] + J[j][2] * J[j][2]);
        determinants[static_cast<std::size_t>(g)] = det;
        // The weights add up to the volume: a unit cube with n = 2 has det = 0.125 at 8 points of
        // rule weight 1, which gives 1.
        weights[static_cast<std::size_t>(g)] =
            ruleWeight(g, 0) * ruleWeight(g, 1) * ruleWeight(g, 2) * det;
        // Written as a negated test so that a NaN determinant also counts as bad; a collapsed
        // element with 0 > 0 fails as well.
        if (!(det > 1e-10 * lengths)) {
            if (bad < 0)
                bad = g;
            continue;
        }
        // The inverse by cofactors: Jinv(k, j) = dxi_j / dx_k.
        double Jinv[3][3];
        Jinv[0][0] = (J[1][1] * J[2][2] - J[1][2] * J[2][1]) / det;
        Jinv[0][1] = (J[0][2] * J[2][1] - J[0][1] * J[2][2]) / det;
        Jinv[0][2] = (J[0][1] * J[1][2] - J[0][2] * J[1][1]) / det;
        Jinv[1][0] = (J[1][2] * J[2][0] - J[1][0] * J[2][2]) / det;
        Jinv[1][1] = (J[0][0] * J[2][2] - J[0][2] * J[2][0]) / det;
        Jinv[1][2] = (J[0][2] * J[1][0] - J[0][0] * J[1][2]) / det;
        Jinv[2][0] = (J[1][0] * J[2][1] - J[1][1] * J[2][0]) / det;
        Jinv[2][1] = (J[0][1] * J[2][0] - J[0][0] * J[2][1]) / det;
        Jinv[2][2] = (J[0][0] * J[1][1] - J[0][1] * J[1][0]) / det;
        double *d = &derivatives[static_cast<std::size_t>(3 * g * nodes)];
        for (int K = 0; K < nodes; K++)
            for (int k = 0; k < 3; k++) {
                // Chain rule: dN/dx_k is the sum over j of dN/dxi_j times dxi_j/dx_k.
                double sum = 0.0;
                for (int j = 0; j < 3; j++)
                    sum += dh[3 * K + j] * Jinv[k][j];
                d[3 * K + k] = sum;
            }
    }
    return bad;
}

void BrickGeometry::position(int g, Node *const *nodePointers, double *x) const {
    const double *h = N(g);
    x[0] = x[1] = x[2] = 0.0;
    for (int K = 0; K < nodes; K++) {
        const Vector &c = nodePointers[K]->getCoords();
        for (int d = 0; d < 3; d++)
            x[d] += h[K] * c(d);
    }
}
