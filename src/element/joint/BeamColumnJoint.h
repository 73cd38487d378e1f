#ifndef TARVELIN_ELEMENT_JOINT_BEAMCOLUMNJOINT_H
#define TARVELIN_ELEMENT_JOINT_BEAMCOLUMNJOINT_H

// The beam-column joint of space models (6 dofs per node): a planar joint
// placed anywhere in space. Its local u axis runs from node 4 to node 2,
// its v axis from node 1 to node 3, and its rotation about their cross
// product; each element keeps its own transformation.

#include "element/joint/BeamColumnJointCore.h"

class BeamColumnJoint : public BeamColumnJointCore {
public:
    BeamColumnJoint(int tag, int node1, int node2, int node3, int node4, UniaxialMaterial &m1,
                    UniaxialMaterial &m2, UniaxialMaterial &m3, UniaxialMaterial &m4,
                    UniaxialMaterial &m5, UniaxialMaterial &m6, UniaxialMaterial &m7,
                    UniaxialMaterial &m8, UniaxialMaterial &m9, UniaxialMaterial &m10,
                    UniaxialMaterial &m11, UniaxialMaterial &m12, UniaxialMaterial &m13);
    // The thirteen components in order.
    BeamColumnJoint(int tag, int node1, int node2, int node3, int node4,
                    UniaxialMaterial *const materials[numComponents]);

    BeamColumnJoint(); // blank, for the object broker

    void Print(MessageStream &s, int flag = 0) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

protected:
    void measure(const double coords[4][3], double &a, double &b, Matrix &transformation) override;
};

#endif
