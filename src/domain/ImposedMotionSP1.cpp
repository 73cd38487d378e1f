#include "domain/ImposedMotionSP1.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/GroundMotion.h"

ImposedMotionSP1::ImposedMotionSP1(int tag, int node, int dof, GroundMotion *theMotion,
                                   bool destroy)
    : SP_Constraint(tag, node, dof, classTags::constraint::ImposedMotionSP1),
      theGroundMotion(theMotion), theGroundMotionResponse(3), destroyMotion(destroy) {}

ImposedMotionSP1::~ImposedMotionSP1() {
    if (destroyMotion)
        delete theGroundMotion;
}

int ImposedMotionSP1::applyConstraint(double time) {
    Domain *theDomain = getDomain();
    if (theDomain == nullptr || theDomain->getNode(nodeTag) == nullptr)
        return -1;
    if (theGroundMotion != nullptr)
        theGroundMotionResponse = theGroundMotion->getDispVelAccel(time);
    return 0;
}

double ImposedMotionSP1::getValue() {
    return theGroundMotionResponse(0);
}

bool ImposedMotionSP1::isHomogeneous() const {
    return false;
}

void ImposedMotionSP1::Print(MessageStream &s, int) {
    s << "ImposedMotionSP1: " << getTag() << "\t Node: " << nodeTag << " DOF: " << dofNumber
      << "\n";
}

int ImposedMotionSP1::sendSelf(int, ObjectChannel &) {
    return -1;
}

int ImposedMotionSP1::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return -1;
}
