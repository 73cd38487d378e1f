#ifndef TARVELIN_ELEMENT_GEOMETRY_CRDTRANSF2D_H
#define TARVELIN_ELEMENT_GEOMETRY_CRDTRANSF2D_H

// The transformations of plane frame elements: 6 global end dofs (ux, uy,
// rz at each node) and 3 basic deformations (chord elongation, rotation of
// each end relative to the chord).

#include "element/geometry/CrdTransf.h"

class CrdTransf2d : public CrdTransf {
public:
    CrdTransf2d(int tag, int classTag);
    ~CrdTransf2d() override;

    // A new transformation of the same class, owned by the caller.
    virtual CrdTransf2d *getCopy() = 0;
};

#endif
