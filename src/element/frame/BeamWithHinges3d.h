#ifndef TARVELIN_ELEMENT_FRAME_BEAMWITHHINGES3D_H
#define TARVELIN_ELEMENT_FRAME_BEAMWITHHINGES3D_H

// A space frame element of the flexibility kind: a linear-elastic interior of
// E, A, Iz, Iy, G and J between two plastic-hinge zones whose behaviour comes from a
// section model, each integrated at its midpoint with its length as weight.
// The element iterates until the deformations that follow from its basic
// forces agree with those its transformation imposes. The algorithm is the
// plane element's too (BeamWithHingesBase); this class keeps the space's
// member loads and printed form.
//
// No command builds one: it comes only from a restored model, blank from the
// object broker, and recvSelf gives it its data and committed state. An
// element that cannot be set up on the model (a missing node, nodes without 6
// dofs, a transformation that does not initialize, a zero length) says why
// and stays unconnected instead of ending the program. Results live in
// storage shared by every BeamWithHinges3d and are valid until the next call
// on any of them.

#include "element/frame/BeamWithHingesBase.h"

class BeamWithHinges3d final : public BeamWithHingesBase<BeamWithHinges3dTraits> {
public:
    BeamWithHinges3d(); // blank: only the object broker makes one

    void Print(MessageStream &s, int flag = 0) override;

private:
    int addMemberLoad(int type, const Vector &data, double loadFactor) override;
};

#endif
