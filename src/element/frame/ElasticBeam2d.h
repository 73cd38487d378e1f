#ifndef TARVELIN_ELEMENT_FRAME_ELASTICBEAM2D_H
#define TARVELIN_ELEMENT_FRAME_ELASTICBEAM2D_H

// The linear elastic beam-column of plane frames: three dofs per node,
// axial and bending stiffness from A, E and I, an optional lumped mass and
// the fixed-end forces of the beam loads (uniform, point and thermal). Its
// own copy of a plane transformation decides whether it is geometrically
// linear, P-Delta or corotational.
//
// An element that cannot be set up (a missing node, nodes without 3 dofs, a
// transformation that cannot be initialised or a zero length) says why and
// stays unconnected: it contributes nothing, and the element command
// refuses it. Results live in storage shared by every ElasticBeam2d and are
// valid until the next call on any of them. The frame it shares with the
// space beam is in ElasticBeamBase.

#include "element/frame/ElasticBeamBase.h"

class CrdTransf2d;

class ElasticBeam2d : public ElasticBeamBase<Frame2d> {
public:
    ElasticBeam2d(int tag, double A, double E, double I, int nodeI, int nodeJ,
                  CrdTransf2d &transformation, double alpha, double d, double rho);
    ElasticBeam2d(); // blank, for the object broker

    void Print(MessageStream &s, int flag = 0) override;

    // "E" 1, "A" 2, "I" 3.
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;

    int addLoad(ElementalLoad *theLoad, double loadFactor) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    void formBasicForces(const Vector &v) override;
    void fillBasicStiffness() override;
    void localForces(Vector &pl) const override;

    double A;
    double E;
    double I;
    double alpha;
    double d;
};

#endif
