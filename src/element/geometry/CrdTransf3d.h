#ifndef TARVELIN_ELEMENT_GEOMETRY_CRDTRANSF3D_H
#define TARVELIN_ELEMENT_GEOMETRY_CRDTRANSF3D_H

// The transformations of space frame elements: 12 global end dofs (ux, uy,
// uz, rx, ry, rz at each node) and 6 basic deformations (elongation,
// rotations about local z at I and J, about local y at I and J, twist).

#include "element/geometry/CrdTransf.h"

class CrdTransf3d : public CrdTransf {
public:
    CrdTransf3d(int tag, int classTag);
    ~CrdTransf3d() override;

    // A new transformation of the same class, owned by the caller.
    virtual CrdTransf3d *getCopy() = 0;
    // The local axes as unit vectors in global components; negative when
    // they cannot be formed.
    virtual int getLocalAxes(Vector &xAxis, Vector &yAxis, Vector &zAxis) = 0;
};

#endif
