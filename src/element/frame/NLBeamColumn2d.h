#ifndef TARVELIN_ELEMENT_FRAME_NLBEAMCOLUMN2D_H
#define TARVELIN_ELEMENT_FRAME_NLBEAMCOLUMN2D_H

// The older flexibility-based beam-column of plane frames: nonlinear sections
// at the Gauss-Lobatto points of the member take section forces interpolated
// exactly from the three basic forces, and the element iterates on those
// forces until the integrated section deformations match the basic
// deformations of its transformation. A stalled iteration is retried with the
// initial section flexibility and then with smaller sub-increments. What it
// shares with the spatial element (commit and revert, mass, loads'
// bookkeeping, resisting force, saved form) is NLBeamColumnBase's.
//
// No command builds one: it comes to life only when a saved model is
// restored, blank from the object broker, and recvSelf gives it its tag,
// nodes, sections, transformation and committed state. An element that
// cannot be set up on the model (a missing node, nodes without 3 dofs, a
// transformation that does not initialize, a zero length) says why and stays
// unconnected; its state determination then fails rather than the program
// ending. Results live in storage shared by every NLBeamColumn2d and are
// valid until the next call on any of them.

#include <vector>

#include "element/frame/NLBeamColumnBase.h"

class NLBeamColumn2d final : public NLBeamColumnBase<NLBeamColumn2dTraits> {
public:
    NLBeamColumn2d(); // blank: only the object broker makes one

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    // "rho" 1; "section tag words..." the sections' own identifiers.
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;

    // The state determination: 0, or -1 when no compatible section forces
    // are found (or the element is not connected).
    int update() override;

    const Matrix &getInitialStiff() override;

    int addLoad(ElementalLoad *theLoad, double loadFactor) override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    // The section positions and displacements in the global system, from
    // the curvatures integrated by the CBDI influence matrix; false when a
    // section has no moment response.
    bool compSectionDispls(std::vector<Vector> &coords, std::vector<Vector> &displs);

private:
    // The section forces b(xi) q plus the member loads' part, at section i.
    void sectionForces(int i, double xi, double L, const Vector &q, Vector &s) const;
    // f += w b^T F b and, with d given, vr += w b^T d, over the codes of
    // section i.
    void addFlexibility(int i, double xi, double w, double L, const Matrix &F, Matrix &f,
                        const Vector *d, Vector &vr) const;
    // The curvature of section i, or false without a moment code.
    bool curvature(int i, double &kappa);
    const Vector &localForces(const Vector &q);

    double chordCos, chordSin;
    int maxSubdivisions;
};

#endif
