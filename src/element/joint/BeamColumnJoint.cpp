#include "element/joint/BeamColumnJoint.h"

#include <array>
#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

namespace {

const BeamColumnJointCore::Variant spaceJoint = {
    6, "ERROR : BeamColumnJoint::setDomain -- number of DOF associated with the node incorrect",
    "ERROR : BeamColumnJoint::setDomain -- height or width not correct, division by zero occurs",
    "WARNING : BeamColumnJoint::getGlobalDispls() - convergence problem in state determination"};

} // namespace

BeamColumnJoint::BeamColumnJoint()
    : BeamColumnJointCore(classTags::element::BeamColumnJoint, spaceJoint) {}

BeamColumnJoint::BeamColumnJoint(int tag, int node1, int node2, int node3, int node4,
                                 UniaxialMaterial *const materials[numComponents])
    : BeamColumnJointCore(tag, classTags::element::BeamColumnJoint, spaceJoint, node1, node2, node3,
                          node4, materials) {}

BeamColumnJoint::BeamColumnJoint(int tag, int node1, int node2, int node3, int node4,
                                 UniaxialMaterial &m1, UniaxialMaterial &m2, UniaxialMaterial &m3,
                                 UniaxialMaterial &m4, UniaxialMaterial &m5, UniaxialMaterial &m6,
                                 UniaxialMaterial &m7, UniaxialMaterial &m8, UniaxialMaterial &m9,
                                 UniaxialMaterial &m10, UniaxialMaterial &m11,
                                 UniaxialMaterial &m12, UniaxialMaterial &m13)
    : BeamColumnJoint(tag, node1, node2, node3, node4,
                      std::array<UniaxialMaterial *, numComponents>{
                          &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13}
                          .data()) {}

void BeamColumnJoint::measure(const double x[4][3], double &a, double &b, Matrix &T) {
    double e1[3], e2[3];
    for (int d = 0; d < 3; d++) {
        e1[d] = x[1][d] - x[3][d];
        e2[d] = x[2][d] - x[0][d];
    }
    a = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
    b = std::sqrt(e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2]);
    if (a == 0.0 || b == 0.0)
        return;
    for (int d = 0; d < 3; d++) {
        e1[d] /= a;
        e2[d] /= b;
    }
    double e3[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                    e1[0] * e2[1] - e1[1] * e2[0]};
    // One 3 x 6 block per node: u along e1, v along e2 from the
    // translations, the rotation about e1 x e2 from the rotations.
    for (int n = 0; n < 4; n++)
        for (int d = 0; d < 3; d++) {
            T(3 * n, 6 * n + d) = e1[d];
            T(3 * n + 1, 6 * n + d) = e2[d];
            T(3 * n + 2, 6 * n + 3 + d) = e3[d];
        }
}

void BeamColumnJoint::Print(MessageStream &s, int) {
    printNodes(s);
    s << "\nResisting Forces :" << R;
}

int BeamColumnJoint::displaySelf(Renderer &, int, float) {
    return -1;
}
