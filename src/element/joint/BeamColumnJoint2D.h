#ifndef TARVELIN_ELEMENT_JOINT_BEAMCOLUMNJOINT2D_H
#define TARVELIN_ELEMENT_JOINT_BEAMCOLUMNJOINT2D_H

// The beam-column joint of plane models (3 dofs per node): the local dofs
// are the global ones; the width is measured along x between nodes 2 and 4,
// the height along y between nodes 1 and 3.

#include "element/joint/BeamColumnJointCore.h"

class BeamColumnJoint2D : public BeamColumnJointCore {
public:
    BeamColumnJoint2D(int tag, int node1, int node2, int node3, int node4, UniaxialMaterial &m1,
                      UniaxialMaterial &m2, UniaxialMaterial &m3, UniaxialMaterial &m4,
                      UniaxialMaterial &m5, UniaxialMaterial &m6, UniaxialMaterial &m7,
                      UniaxialMaterial &m8, UniaxialMaterial &m9, UniaxialMaterial &m10,
                      UniaxialMaterial &m11, UniaxialMaterial &m12, UniaxialMaterial &m13);
    BeamColumnJoint2D(int tag, int node1, int node2, int node3, int node4,
                      UniaxialMaterial *const materials[numComponents]);

    BeamColumnJoint2D(); // blank, for the object broker

    void Print(MessageStream &s, int flag = 0) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

protected:
    void measure(const double coords[4][3], double &a, double &b, Matrix &transformation) override;
};

#endif
