#ifndef TARVELIN_ELEMENT_FRAME_DISPBEAMCOLUMN2D_H
#define TARVELIN_ELEMENT_FRAME_DISPBEAMCOLUMN2D_H

// The displacement-based beam-column of plane frames: sections at the
// Gauss-Legendre points of the member take their deformations from the
// three basic deformations through linear axial and cubic transverse shape
// functions, and the element sums their stiffness and forces. One state
// determination per call and no iteration of its own, so it needs several
// elements per member where the curvature is far from linear (a plastic
// hinge). It also forms the response sensitivities of a direct
// differentiation analysis.
//
// An element that cannot be built (1 to 10 sections, a section it cannot
// copy, a section order above 33) or set up on the model (a missing node,
// nodes without 3 dofs, a zero length) says why and stays unconnected: the
// element command refuses it, and an analysis that meets one fails. Results
// live in storage shared by every DispBeamColumn2d; a result is valid until
// the next call on any of them. What it shares with the space element is in
// DispBeamColumnBase.

#include "element/frame/DispBeamColumnBase.h"

class CrdTransf2d;
class SectionForceDeformation;

class DispBeamColumn2d : public DispBeamColumnBase<Frame2d> {
public:
    DispBeamColumn2d(int tag, int nodeI, int nodeJ, int numSections,
                     SectionForceDeformation **sections, CrdTransf2d &transformation, double rho);
    DispBeamColumn2d(); // blank, for the object broker

    void Print(MessageStream &s, int flag = 0) override;

    // "rho" 1; "section tag words..." the section's own identifier.
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;

    int addLoad(ElementalLoad *theLoad, double loadFactor) override;

    const Vector &getResistingForceSensitivity(int gradNumber) override;
    const Matrix &getInitialStiffSensitivity(int gradNumber) override;
    const Matrix &getMassSensitivity(int gradNumber) override;
    int commitSensitivity(int gradNumber, int numGrads) override;

private:
    // d(1/L) of a random nodal coordinate, 0 without one.
    double inverseLengthSensitivity();
};

#endif
