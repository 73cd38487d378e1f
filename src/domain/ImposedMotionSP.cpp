#include "domain/ImposedMotionSP.h"

#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/GroundMotion.h"
#include "domain/Node.h"

ImposedMotionSP::ImposedMotionSP(int tag, int node, int dof, GroundMotion *theMotion, bool destroy)
    : SP_Constraint(tag, node, dof, classTags::constraint::ImposedMotionSP),
      theGroundMotion(theMotion), theNodeResponse(nullptr), theGroundMotionResponse(3),
      destroyMotion(destroy) {}

ImposedMotionSP::~ImposedMotionSP() {
    delete theNodeResponse;
    if (destroyMotion)
        delete theGroundMotion;
}

int ImposedMotionSP::applyConstraint(double time) {
    // The node is looked up at every application rather than kept: a node
    // removed from the domain must not be written through a stale pointer.
    Domain *theDomain = getDomain();
    Node *theNode = theDomain != nullptr ? theDomain->getNode(nodeTag) : nullptr;
    if (theNode == nullptr)
        return -1;
    int numDOF = theNode->getNumDOF();
    if (theNodeResponse == nullptr || theNodeResponse->Size() != numDOF) {
        delete theNodeResponse;
        theNodeResponse = new (std::nothrow) Vector(numDOF);
        if (theNodeResponse == nullptr || theNodeResponse->Size() != numDOF) {
            delete theNodeResponse;
            theNodeResponse = nullptr;
            return -2;
        }
    }
    if (theGroundMotion != nullptr)
        theGroundMotionResponse = theGroundMotion->getDispVelAccel(time);
    if (dofNumber < 0 || dofNumber >= numDOF)
        return 0;

    *theNodeResponse = theNode->getTrialDisp();
    (*theNodeResponse)(dofNumber) = theGroundMotionResponse(0);
    theNode->setTrialDisp(*theNodeResponse);

    *theNodeResponse = theNode->getTrialVel();
    (*theNodeResponse)(dofNumber) = theGroundMotionResponse(1);
    theNode->setTrialVel(*theNodeResponse);

    *theNodeResponse = theNode->getTrialAccel();
    (*theNodeResponse)(dofNumber) = theGroundMotionResponse(2);
    theNode->setTrialAccel(*theNodeResponse);
    return 0;
}

double ImposedMotionSP::getValue() {
    return theGroundMotionResponse(0);
}

bool ImposedMotionSP::isHomogeneous() const {
    return true;
}

void ImposedMotionSP::Print(MessageStream &s, int) {
    s << "ImposedMotionSP: " << getTag() << "\t Node: " << nodeTag << " DOF: " << dofNumber << "\n";
}

int ImposedMotionSP::sendSelf(int, ObjectChannel &) {
    return -1;
}

int ImposedMotionSP::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return -1;
}
