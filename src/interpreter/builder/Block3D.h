#ifndef TARVELIN_INTERPRETER_BUILDER_BLOCK3D_H
#define TARVELIN_INTERPRETER_BUILDER_BLOCK3D_H

// The geometry of a structured hexahedral block: a numX x numY x numZ grid
// of eight-node cells mapped into the block by the 27-node Lagrangian shape
// functions of its control points (1-8 the corners, bottom face then top
// face; 9-27 the edge, face and centre points, which default to the
// straight-edged block). A block without all eight corners is in error and
// makes nothing.

#include "core/ID.h"
#include "core/Vector.h"

class Matrix;

class Block3D {
public:
    // nodeTags: 27 entries, -1 for a control point not given; coordinates:
    // 27 x 3, one row per control point.
    Block3D(int numX, int numY, int numZ, const ID &nodeTags, const Matrix &coordinates);
    virtual ~Block3D();

    bool isInError() const { return errorFlag != 0; }

    const Vector &getNodalCoords(int i, int j, int k);
    // The grid offsets of cell (i, j, k): the bottom face counter-clockwise,
    // then the top face.
    const ID &getElementNodes(int i, int j, int k);

private:
    int numX;
    int numY;
    int numZ;
    double coor[3][27];
    Vector point;
    ID elementNodes;
    int errorFlag;
};

#endif
