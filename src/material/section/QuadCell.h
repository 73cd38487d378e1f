#ifndef TARVELIN_MATERIAL_SECTION_QUADCELL_H
#define TARVELIN_MATERIAL_SECTION_QUADCELL_H

// A quadrilateral cell given by its four vertices (y, z) in order. Its area
// is positive for counter-clockwise vertices; the centroid is the same either
// way.

#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/section/Cell.h"

class QuadCell : public Cell {
public:
    // Reverses the order of the vertices after the first when the four run
    // clockwise, so that the cell
    // made of them has a positive area: a patch's cells, and so its fibers,
    // must not depend on the order in which its corners were given.
    static void orderCounterClockwise(Matrix &vertexCoords);

    // vertexCoords: 4 x 2, one vertex (y, z) per row.
    explicit QuadCell(const Matrix &vertexCoords);

    double getArea() const override;
    const Vector &getCentroidPosition() override;
    void Print(MessageStream &s, int flag = 0) const override;

    const Matrix &getVertCoords() const { return vertCoord; }

private:
    Matrix vertCoord;
    Vector centroid;
};

#endif
