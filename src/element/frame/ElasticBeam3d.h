#ifndef TARVELIN_ELEMENT_FRAME_ELASTICBEAM3D_H
#define TARVELIN_ELEMENT_FRAME_ELASTICBEAM3D_H

// The linear elastic beam-column of space frames: six dofs per node, axial
// stiffness EA, bending about the local z and y axes (E Iz, E Iy), torsion
// G J, an optional lumped mass and the fixed-end forces of the uniform and
// point beam loads. Its own copy of a spatial transformation maps the
// twelve end dofs to the six basic deformations and fixes the local axes.
//
// Its local end forces carry the signs of its transformation's local axes,
// in the response as in the printed record. An element that cannot be set
// up says why and stays unconnected: it contributes nothing, and the element
// command refuses it. Results live in storage shared by every ElasticBeam3d.
// The frame it shares with the plane beam is in ElasticBeamBase.

#include "element/frame/ElasticBeamBase.h"

class CrdTransf3d;
class SectionForceDeformation;

class ElasticBeam3d : public ElasticBeamBase<Frame3d> {
public:
    ElasticBeam3d(int tag, double A, double E, double G, double Jx, double Iy, double Iz, int nodeI,
                  int nodeJ, CrdTransf3d &transformation, double rho, int sectionTag);
    // The rigidities from the section's tangent with E = G = 1: its axial,
    // z-bending, y-bending and torsion entries become A, Iz, Iy and Jx. A
    // section without torsion gets GJ = 1.0e10, with a message.
    ElasticBeam3d(int tag, int nodeI, int nodeJ, SectionForceDeformation &section,
                  CrdTransf3d &transformation, double rho);
    ElasticBeam3d(); // blank, for the object broker

    void Print(MessageStream &s, int flag = 0) override;

    int addLoad(ElementalLoad *theLoad, double loadFactor) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    void formBasicForces(const Vector &v) override;
    void fillBasicStiffness() override;
    // Forces then moments at I, then at J, along the transformation's local
    // axes.
    void localForces(Vector &pl) const override;

    double A;
    double E;
    double G;
    double Jx;
    double Iy;
    double Iz;
    int sectionTag;
};

#endif
