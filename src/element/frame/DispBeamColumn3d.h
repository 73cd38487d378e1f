#ifndef TARVELIN_ELEMENT_FRAME_DISPBEAMCOLUMN3D_H
#define TARVELIN_ELEMENT_FRAME_DISPBEAMCOLUMN3D_H

// The displacement-based beam-column of space frames: the plane element
// with bending about local y and twist added (six basic deformations). It
// forms no response sensitivities. Sections at the
// Gauss-Legendre points of the member take their deformations from the
// basic deformations through linear axial and cubic transverse shape
// functions, and the element sums their stiffness and forces. One state
// determination per call and no iteration of its own, so it needs several
// elements per member where the curvature is far from linear (a plastic
// hinge).
//
// An element that cannot be built (1 to 10 sections, a section it cannot
// copy, a section order above 33) or set up on the model (a missing node,
// nodes without 6 dofs, a zero length) says why and stays unconnected: the
// element command refuses it, and an analysis that meets one fails. Results
// live in storage shared by every DispBeamColumn3d; a result is valid until
// the next call on any of them. What it shares with the plane element is in
// DispBeamColumnBase.

#include "element/frame/DispBeamColumnBase.h"

class CrdTransf3d;
class SectionForceDeformation;

class DispBeamColumn3d : public DispBeamColumnBase<Frame3d> {
public:
    DispBeamColumn3d(int tag, int nodeI, int nodeJ, int numSections,
                     SectionForceDeformation **sections, CrdTransf3d &transformation, double rho);
    DispBeamColumn3d(); // blank, for the object broker

    void Print(MessageStream &s, int flag = 0) override;

    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
};

#endif
