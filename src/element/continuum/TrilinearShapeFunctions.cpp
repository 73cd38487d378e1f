/*
 * Evaluates the eight corner functions and their natural derivatives at one point, builds the
 * Jacobian from those derivatives and the corner coordinates, and inverts it through its adjugate
 * to turn the derivatives into global ones. The function values need no Jacobian and are finished
 * in the first loop; the global derivatives depend on it and come last.
 */
#include "element/continuum/TrilinearShapeFunctions.h"

namespace {

// Corner signs of nodes 1 to 8.
const double cornerXi[8] = {-1, 1, 1, -1, -1, 1, 1, -1};
// The signs fix the node order: nodes 1 to 4 run round the face zeta = -1, and 5 to 8 repeat it at
// zeta = 1. The edge pairs in the Jacobian rely on this.
const double cornerEta[8] = {-1, -1, 1, 1, -1, -1, 1, 1};
const double cornerZeta[8] = {-1, -1, -1, -1, 1, 1, 1, 1};

} // namespace

void trilinearShapeFunctions(const double point[3], double &detJ, double shape[4][8],
                             const double coords[3][8]) {
    const double xi = point[0], eta = point[1], zeta = point[2];
    double d[3][8]; // natural derivatives
    for (int a = 0; a < 8; a++) {
        const double fx = 1.0 + cornerXi[a] * xi;
        const double fy = 1.0 + cornerEta[a] * eta;
        const double fz = 1.0 + cornerZeta[a] * zeta;
        shape[3][a] = 0.125 * fx * fy * fz;
        d[0][a] = 0.125 * cornerXi[a] * fy * fz;
        d[1][a] = 0.125 * cornerEta[a] * fx * fz;
        d[2][a] = 0.125 * cornerZeta[a] * fx * fy;
    }
    // J(i, j) = dx_i / dxi_j from the edge differences, each taken against
    // the derivative of the edge's positive corner (0-based node numbers).
    double J[3][3];
    for (int i = 0; i < 3; i++) {
        const double *x = coords[i];
        // The two corners of an edge have opposite derivatives along it, so four edge differences
        // replace eight terms. At the centre of an axis-aligned cube of side 2, each edge gives 2
        // * 0.125 and J[0][0] is 1.
        J[i][0] = (x[1] - x[0]) * d[0][1] + (x[2] - x[3]) * d[0][2] + (x[5] - x[4]) * d[0][5] +
                  (x[6] - x[7]) * d[0][6];
        J[i][1] = (x[3] - x[0]) * d[1][3] + (x[2] - x[1]) * d[1][2] + (x[7] - x[4]) * d[1][7] +
                  (x[6] - x[5]) * d[1][6];
        J[i][2] = (x[4] - x[0]) * d[2][4] + (x[5] - x[1]) * d[2][5] + (x[6] - x[2]) * d[2][6] +
                  (x[7] - x[3]) * d[2][7];
    }
    double adj[3][3];
    // The transposed cofactors, so that the inverse is adj / detJ and the determinant can reuse
    // the first column.
    adj[0][0] = J[1][1] * J[2][2] - J[1][2] * J[2][1];
    adj[0][1] = J[0][2] * J[2][1] - J[0][1] * J[2][2];
    adj[0][2] = J[0][1] * J[1][2] - J[0][2] * J[1][1];
    adj[1][0] = J[1][2] * J[2][0] - J[1][0] * J[2][2];
    adj[1][1] = J[0][0] * J[2][2] - J[0][2] * J[2][0];
    adj[1][2] = J[0][2] * J[1][0] - J[0][0] * J[1][2];
    adj[2][0] = J[1][0] * J[2][1] - J[1][1] * J[2][0];
    adj[2][1] = J[0][1] * J[2][0] - J[0][0] * J[2][1];
    adj[2][2] = J[0][0] * J[1][1] - J[0][1] * J[1][0];
    detJ = J[0][0] * adj[0][0] + J[0][1] * adj[1][0] + J[0][2] * adj[2][0];
    const double inv = 1.0 / detJ;
    // dN/dx_i = sum_j Jinv(j, i) dN/dxi_j.
    for (int a = 0; a < 8; a++)
        for (int i = 0; i < 3; i++)
            shape[i][a] = (adj[0][i] * d[0][a] + adj[1][i] * d[1][a] + adj[2][i] * d[2][a]) * inv;
}
