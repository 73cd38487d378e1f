#include "element/joint/BeamColumnJoint2D.h"

#include <array>
#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Node.h"
#include "domain/Renderer.h"

namespace {

const BeamColumnJointCore::Variant planeJoint = {
    3, "ERROR : BeamColumnJoint::setDomain -- number of DOF associated with the node incorrect",
    "ERROR : BeamColumnJoint::setDomain -- length or width not correct, division by zero occurs",
    "WARNING : BeamColumnJoint2D::getGlobalDispls() - convergence problem in state "
    "determination"};

} // namespace

BeamColumnJoint2D::BeamColumnJoint2D()
    : BeamColumnJointCore(classTags::element::BeamColumnJoint2D, planeJoint) {}

BeamColumnJoint2D::BeamColumnJoint2D(int tag, int node1, int node2, int node3, int node4,
                                     UniaxialMaterial *const materials[numComponents])
    : BeamColumnJointCore(tag, classTags::element::BeamColumnJoint2D, planeJoint, node1, node2,
                          node3, node4, materials) {}

BeamColumnJoint2D::BeamColumnJoint2D(
    int tag, int node1, int node2, int node3, int node4, UniaxialMaterial &m1, UniaxialMaterial &m2,
    UniaxialMaterial &m3, UniaxialMaterial &m4, UniaxialMaterial &m5, UniaxialMaterial &m6,
    UniaxialMaterial &m7, UniaxialMaterial &m8, UniaxialMaterial &m9, UniaxialMaterial &m10,
    UniaxialMaterial &m11, UniaxialMaterial &m12, UniaxialMaterial &m13)
    : BeamColumnJoint2D(tag, node1, node2, node3, node4,
                        std::array<UniaxialMaterial *, numComponents>{
                            &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13}
                            .data()) {}

void BeamColumnJoint2D::measure(const double x[4][3], double &a, double &b, Matrix &T) {
    a = std::fabs(x[3][0] - x[1][0]);
    b = std::fabs(x[2][1] - x[0][1]);
    for (int i = 0; i < 12; i++)
        T(i, i) = 1.0;
}

void BeamColumnJoint2D::Print(MessageStream &s, int) {
    printNodes(s);
}

int BeamColumnJoint2D::displaySelf(Renderer &viewer, int, float factor) {
    for (Node *node : nodePtrs)
        if (node == nullptr)
            return 0;
    Vector P[4] = {Vector(3), Vector(3), Vector(3), Vector(3)};
    for (int i = 0; i < 4; i++) {
        const Vector &x = nodePtrs[i]->getCoords();
        const Vector &d = nodePtrs[i]->getDisp();
        for (int k = 0; k < 2 && k < x.Size(); k++)
            P[i](k) = x(k) + factor * d(k);
    }
    Vector Vx = P[0] - P[2];
    Vector Vy = P[1] - P[3];
    Vector A = P[0] - Vy * 0.5;
    Vector B = A + Vy;
    Vector C = P[3] + Vx * 0.5;
    Vector D = P[3] + Vx;
    viewer.drawLine(A, B, 1.0, 1.0, 1, 1);
    viewer.drawLine(B, D, 1.0, 1.0, 1, 1);
    viewer.drawLine(D, C, 1.0, 1.0, 1, 1);
    viewer.drawLine(C, A, 1.0, 1.0, 1, 1);
    return 0;
}
