#ifndef TARVELIN_INTERPRETER_BUILDER_BLOCK2D_H
#define TARVELIN_INTERPRETER_BUILDER_BLOCK2D_H

// The geometry of a structured quadrilateral block: a numX x numY grid of
// cells mapped into the block by the nine-node Lagrangian shape functions of
// its control points (1-4 the corners counter-clockwise from (-1, -1), 5-8
// the mid-sides, 9 the centre; 5-9 default to the straight-sided block).
// Cells have 4 nodes, or 9 when numX and numY are even. A block without all
// four corners, or with a cell size it cannot make, is in error and makes
// nothing.

#include "core/ID.h"
#include "core/Vector.h"

class Matrix;

class Block2D {
public:
    // nodeTags: 9 entries, -1 for a control point not given; coordinates:
    // 9 x 3, one row per control point.
    Block2D(int numX, int numY, const ID &nodeTags, const Matrix &coordinates, int numEleNodes);

    bool isInError() const { return errorFlag != 0; }

    // The position of grid node (i, j), i = 0..numX, j = 0..numY.
    const Vector &getNodalCoords(int i, int j);
    // The grid offsets of cell (i, j)'s nodes: the corners counter-clockwise
    // from the lower left, then (9-node cells) the mid-sides bottom, right,
    // top, left and the centre.
    const ID &getElementNodes(int i, int j);

private:
    int numX;
    int numY;
    double coor[3][9];
    Vector point;
    ID elementNodes;
    int numEleNodes;
    int errorFlag;
};

#endif
