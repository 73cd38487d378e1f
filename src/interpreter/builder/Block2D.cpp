/*
 * Turns up to nine control points into the node positions and cell connectivity of a structured
 * quadrilateral grid. The constructor checks the cell size and the corners, fills in the control
 * points left out and records errors in errorFlag; it makes no nodes itself. The caller asks
 * isInError first, then takes positions by grid index and cell nodes as offsets from its own first
 * node tag. Both getters return a reference to a member that their next call overwrites, so a
 * result must be used or copied before asking again.
 */
#include "interpreter/builder/Block2D.h"

#include "core/Matrix.h"
#include "core/MessageStream.h"

namespace {

// The natural coordinates of the nine control points.
const int natural2D[9][2] = {{-1, -1}, {1, -1}, {1, 1},  {-1, 1}, {0, -1},
                             {1, 0},   {0, 1},  {-1, 0}, {0, 0}};

// The one-dimensional quadratic Lagrange function of the point at natural
// coordinate c (-1, 0 or 1), at s.
double lagrange(int c, double s) {
    // Each branch is 1 at its own point and 0 at the other two: for c = -1, s = -1 gives 0.5 * -1
    // * -2 = 1, while s = 0 and s = 1 give 0.
    if (c < 0)
        return 0.5 * s * (s - 1.0);
    if (c > 0)
        return 0.5 * s * (s + 1.0);
    return 1.0 - s * s;
}

} // namespace

Block2D::Block2D(int nx, int ny, const ID &nodeTags, const Matrix &coordinates, int eleNodes)
    : numX(nx), numY(ny), coor{}, point(3), elementNodes(eleNodes == 9 ? 9 : 4),
      numEleNodes(eleNodes), errorFlag(0) {
    if (numEleNodes == 9 && (numX % 2 != 0 || numY % 2 != 0)) {
        *consoleStream << "ERROR: Block2D::Block2D - numX & numY for nine noded elements must be "
                          "even\n";
        errorFlag = 1;
    } else if (numEleNodes != 4 && numEleNodes != 9) {
        *consoleStream << "ERROR: Block2D::Block2D - numNode must be either 4 or 9\n";
        errorFlag = 1;
    }
    for (int k = 0; k < 4; k++) {
        if (nodeTags(k) == -1) {
            *consoleStream << "Warning : in Block2D, block node " << (k + 1)
                           << " is not defined.  No Generation will take place."
                           << "\n";
            errorFlag = 1;
            break;
        }
    }
    for (int k = 0; k < 9; k++)
        for (int d = 0; d < 3; d++)
            coor[d][k] = coordinates(k, d);
    // The mid-sides and the centre that were not given: the straight-sided
    // block's.
    const int ends[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    for (int m = 0; m < 4; m++)
        if (nodeTags(4 + m) == -1)
            for (int d = 0; d < 3; d++)
                coor[d][4 + m] = 0.5 * (coor[d][ends[m][0]] + coor[d][ends[m][1]]);
    // The centre averages the corners alone, so a curved mid-side that was given does not move it.
    if (nodeTags(8) == -1)
        for (int d = 0; d < 3; d++)
            coor[d][8] = 0.25 * (coor[d][0] + coor[d][1] + coor[d][2] + coor[d][3]);
}

const Vector &Block2D::getNodalCoords(int i, int j) {
    // Index 0..numX becomes -1..1: with numX = 4, i = 1 gives 2 / 4 - 1 = -0.5. The 2.0 keeps the
    // division real.
    double xi = 2.0 * i / numX - 1.0;
    double eta = 2.0 * j / numY - 1.0;
    for (int d = 0; d < 3; d++)
        point(d) = 0.0;
    for (int k = 0; k < 9; k++) {
        double N = lagrange(natural2D[k][0], xi) * lagrange(natural2D[k][1], eta);
        for (int d = 0; d < 3; d++)
            point(d) += N * coor[d][k];
    }
    return point;
}

const ID &Block2D::getElementNodes(int i, int j) {
    if (errorFlag != 0)
        return elementNodes;
    if (numEleNodes == 4) {
        int a = i + j * (numX + 1);
        elementNodes(0) = a;
        elementNodes(1) = a + 1;
        elementNodes(2) = a + numX + 2;
        elementNodes(3) = a + numX + 1;
    } else {
        int c = numX + 1;
        // The cell spans two grid intervals each way: with numX = 4, cell (1, 0) starts at 2 and
        // its corners are 2, 4, 14 and 12.
        int a = 2 * (i + j * c);
        elementNodes(0) = a;
        elementNodes(1) = a + 2;
        elementNodes(2) = a + 2 * c + 2;
        elementNodes(3) = a + 2 * c;
        elementNodes(4) = a + 1;
        elementNodes(5) = a + c + 2;
        elementNodes(6) = a + 2 * c + 1;
        elementNodes(7) = a + c;
        elementNodes(8) = a + c + 1;
    }
    return elementNodes;
}
