#ifndef TARVELIN_ELEMENT_FRAME_FORCEBEAMCOLUMN2D_H
#define TARVELIN_ELEMENT_FRAME_FORCEBEAMCOLUMN2D_H

// The force-based (flexibility) beam-column of plane frames. The section
// forces follow from the three basic forces by exact equilibrium, so the
// element needs no mesh refinement along a member: it iterates on its basic
// forces until the integrated section deformations match the basic
// deformations of its transformation, subdividing the step and falling back
// to the initial section flexibility when that iteration stalls. Sections sit
// at the points of a beam integration (Lobatto, user-defined or a
// plastic-hinge rule, whose elastic interior it integrates exactly). The
// state determination is the spatial element's too (ForceBeamColumnBase);
// this class keeps the plane's printed forms, drawing and responses.
//
// An element that cannot be built (more than 10 sections, a section it
// cannot copy, an iteration limit below 1, a tolerance
// that is not a positive number) or set up on the model (a missing
// node, nodes without 3 dofs, a zero length, hinges longer than the member
// or negative) says why and stays unconnected: the element command (or the
// Domain) refuses it, and an analysis that meets one fails. A state determination that finds no
// compatible forces fails the analysis step. Results and the trial section state live in storage
// shared by every ForceBeamColumn2d; a result is valid until the next call
// on any of them.

#include <vector>

#include "element/frame/ForceBeamColumnBase.h"

class CrdTransf2d;

class ForceBeamColumn2d final : public ForceBeamColumnBase<ForceBeamColumn2dTraits> {
public:
    ForceBeamColumn2d(int tag, int nodeI, int nodeJ, int numSections,
                      SectionForceDeformation **sections, BeamIntegration &integration,
                      CrdTransf2d &transformation, double rho, int maxIters, double tol);
    ForceBeamColumn2d(); // blank, for the object broker

    void Print(MessageStream &s, int flag = 0) override;

    // Those of ForceBeamColumnBase, and the inflection point (5, the
    // distance from end I) and the tangent drifts of the two ends (6).
    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

private:
    void compSectionDispls(std::vector<Vector> &coords, std::vector<Vector> &displs);
};

#endif
