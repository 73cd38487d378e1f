#ifndef TARVELIN_ELEMENT_FRAME_FORCEBEAMCOLUMN3D_H
#define TARVELIN_ELEMENT_FRAME_FORCEBEAMCOLUMN3D_H

// The force-based (flexibility) beam-column of space frames: the plane
// element's formulation over six basic forces (axial, the end moments about
// local z and local y, torque). A member whose sections carry no torque gets
// a torsional stiffness GJ/L of 1e10 of its own. The section
// forces follow from the three basic forces by exact equilibrium, so the
// element needs no mesh refinement along a member: it iterates on its basic
// forces until the integrated section deformations match the basic
// deformations of its transformation, subdividing the step and falling back
// to the initial section flexibility when that iteration stalls. Sections sit
// at the points of a beam integration (Lobatto, user-defined or a
// plastic-hinge rule, whose elastic interior it integrates exactly). The
// state determination is the plane element's too (ForceBeamColumnBase);
// this class keeps the space's printed forms, drawing and responses.
//
// An element that cannot be built (more than 10 sections, a section it
// cannot copy, an iteration limit below 1, a tolerance
// that is not a positive number) or set up on the model (a missing
// node, nodes without 6 dofs, a zero length, hinges longer than the member
// or negative) says why and stays unconnected: the element command (or the
// Domain) refuses it, and an analysis that meets one fails. A state determination that finds no
// compatible forces fails the analysis step. Results and the trial section state live in storage
// shared by every ForceBeamColumn3d (apart from the plane element's); a result is valid until the
// next call on any of them.

#include <vector>

#include "element/frame/ForceBeamColumnBase.h"

class CrdTransf3d;

class ForceBeamColumn3d final : public ForceBeamColumnBase<ForceBeamColumn3dTraits> {
public:
    ForceBeamColumn3d(int tag, int nodeI, int nodeJ, int numSections,
                      SectionForceDeformation **sections, BeamIntegration &integration,
                      CrdTransf3d &transformation, double rho, int maxIters, double tol);
    ForceBeamColumn3d(); // blank, for the object broker

    void Print(MessageStream &s, int flag = 0) override;

    // Those of ForceBeamColumnBase, and the inflection points (5, their
    // distances from end I in the z and the y plane) and the tangent drifts
    // of the two ends in each plane (6).
    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

private:
    // The distances of the two inflection points from end I (z, y planes).
    void inflectionPoints(double L, Vector &points) const;
    void compSectionDispls(std::vector<Vector> &coords, std::vector<Vector> &displs);
};

#endif
