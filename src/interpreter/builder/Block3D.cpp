/*
 * Turns eight corners and up to nineteen further control points into the node positions and
 * eight-node cells of a structured three-dimensional grid. The constructor reports a missing
 * corner through errorFlag and fills the other absent points with averages of corners, so
 * getNodalCoords can sum over all 27 points without asking which were given. The caller checks
 * isInError before using the grid. Both getters hand back a member that their next call
 * overwrites.
 */
#include "interpreter/builder/Block3D.h"

#include "core/Matrix.h"
#include "core/MessageStream.h"

namespace {

// Row n belongs to the control point of coordinate row n, and from row 8 on to row n - 8 of the
// defaults table; reordering one of them alone would give points the wrong shape functions.
const int natural3D[27][3] = {
    {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1},  {1, 1, 1},
    {-1, 1, 1},   {-1, -1, 0}, {1, -1, 0}, {1, 1, 0},   {-1, 1, 0},  {0, -1, -1}, {1, 0, -1},
    {0, 1, -1},   {-1, 0, -1}, {0, 0, -1}, {0, -1, 1},  {1, 0, 1},   {0, 1, 1},   {-1, 0, 1},
    {0, 0, 1},    {0, -1, 0},  {1, 0, 0},  {0, 1, 0},   {-1, 0, 0},  {0, 0, 0}};

// The points each default averages (block-node numbers from 1), for
// points 9 to 27 in order.
const int defaults[19][8] = {{1, 5},
                             {2, 6},
                             {3, 7},
                             {4, 8},
                             {1, 2},
                             {2, 3},
                             {3, 4},
                             {4, 1},
                             {1, 2, 3, 4},
                             {5, 6},
                             {6, 7},
                             {7, 8},
                             {8, 5},
                             {5, 6, 7, 8},
                             {1, 2, 6, 5},
                             {2, 3, 7, 6},
                             {3, 4, 8, 7},
                             {1, 4, 8, 5},
                             {1, 2, 3, 4, 5, 6, 7, 8}};

double lagrange(int c, double s) {
    if (c < 0)
        return 0.5 * s * (s - 1.0);
    if (c > 0)
        return 0.5 * s * (s + 1.0);
    return 1.0 - s * s;
}

} // namespace

Block3D::Block3D(int nx, int ny, int nz, const ID &nodeTags, const Matrix &coordinates)
    : numX(nx), numY(ny), numZ(nz), coor{}, point(3), elementNodes(8), errorFlag(0) {
    for (int k = 0; k < 8; k++) {
        if (nodeTags(k) == -1) {
            *consoleStream << "Warning : in Block3D, block node " << (k + 1)
                           << " is not defined.  No Generation will take place."
                           << "\n";
            errorFlag = 1;
            break;
        }
    }
    for (int k = 0; k < 27; k++)
        for (int d = 0; d < 3; d++)
            coor[d][k] = coordinates(k, d);
    // Defaults in tag order, from the corners only.
    for (int p = 0; p < 19; p++) {
        if (nodeTags(8 + p) != -1)
            continue;
        int count = 0;
        double sum[3] = {0.0, 0.0, 0.0};
        // Unwritten entries of a row are zero, and block nodes count from 1, so a zero ends the
        // row. Point 9 has {1, 5}: count ends at 2 and the sum is halved.
        for (int q = 0; q < 8 && defaults[p][q] != 0; q++, count++)
            for (int d = 0; d < 3; d++)
                sum[d] += coor[d][defaults[p][q] - 1];
        for (int d = 0; d < 3; d++)
            coor[d][8 + p] = sum[d] / count;
    }
}

Block3D::~Block3D() = default;

const Vector &Block3D::getNodalCoords(int i, int j, int k) {
    double xi = 2.0 * i / numX - 1.0;
    double eta = 2.0 * j / numY - 1.0;
    double zeta = 2.0 * k / numZ - 1.0;
    for (int d = 0; d < 3; d++)
        point(d) = 0.0;
    for (int n = 0; n < 27; n++) {
        double N = lagrange(natural3D[n][0], xi) * lagrange(natural3D[n][1], eta) *
                   lagrange(natural3D[n][2], zeta);
        for (int d = 0; d < 3; d++)
            point(d) += N * coor[d][n];
    }
    return point;
}

const ID &Block3D::getElementNodes(int i, int j, int k) {
    // d is the step between rows and e between layers: with numX = 2 and numY = 1, d = 3 and e =
    // 6, so cell (0, 0, 0) has 0, 1, 4, 3 below and 6, 7, 10, 9 above.
    int d = numX + 1;
    int e = d * (numY + 1);
    int a = i + j * d + k * e;
    elementNodes(0) = a;
    elementNodes(1) = a + 1;
    elementNodes(2) = a + d + 1;
    elementNodes(3) = a + d;
    elementNodes(4) = a + e;
    elementNodes(5) = a + e + 1;
    elementNodes(6) = a + e + d + 1;
    elementNodes(7) = a + e + d;
    return elementNodes;
}
