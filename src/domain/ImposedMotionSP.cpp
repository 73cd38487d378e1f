/*
 * Drives one dof of a node with a ground motion by writing straight into the node's trial state.
 * applyConstraint asks the motion for its displacement, velocity and acceleration at a time, keeps
 * the three in theGroundMotionResponse and copies them to the node; getValue later reads the kept
 * displacement. The motion is either owned, and then deleted and sent with the constraint, or
 * shared. After recvSelf a shared motion is known only by its database tag, and setGroundMotion
 * has to supply the object itself.
 */
#include "domain/ImposedMotionSP.h"

#include <new>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/GroundMotion.h"
#include "domain/Node.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

ImposedMotionSP::ImposedMotionSP(int tag, int node, int dof, GroundMotion *theMotion, bool destroy)
    : SP_Constraint(tag, node, dof, classTags::constraint::ImposedMotionSP),
      theGroundMotion(theMotion), theNodeResponse(nullptr), theGroundMotionResponse(3),
      destroyMotion(destroy), motionDbTag(0) {}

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
    // The work vector is as long as the node has dofs; it is kept between calls and remade only
    // when that number changes.
    if (theNodeResponse == nullptr || theNodeResponse->Size() != numDOF) {
        delete theNodeResponse;
        theNodeResponse = new (std::nothrow) Vector(numDOF);
        // A size other than numDOF counts as a failed allocation too. The pointer goes back to
        // null so that the next application tries again.
        if (theNodeResponse == nullptr || theNodeResponse->Size() != numDOF) {
            delete theNodeResponse;
            theNodeResponse = nullptr;
            return -2;
        }
    }
    // Read before the dof is checked, so getValue follows the ground even when dofNumber lies
    // outside the node and the call returns 0 without touching it. With no motion the previous
    // response is used again.
    if (theGroundMotion != nullptr)
        theGroundMotionResponse = theGroundMotion->getDispVelAccel(time);
    if (dofNumber < 0 || dofNumber >= numDOF)
        return 0;

    *theNodeResponse = theNode->getTrialDisp();
    (*theNodeResponse)(dofNumber) = theGroundMotionResponse(0);
    // The setter takes the values of the whole node, so the current trial vector is copied first
    // and one entry replaced: with 6 dofs and dofNumber 2, the other five go back unchanged.
    // Velocity and acceleration follow the same pattern.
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

ImposedMotionSP::ImposedMotionSP()
    : SP_Constraint(0, 0, 0, classTags::constraint::ImposedMotionSP), theGroundMotion(nullptr),
      theNodeResponse(nullptr), theGroundMotionResponse(3), destroyMotion(false), motionDbTag(0) {}

// The constraint's own Vector, then an ID of whether it owns its motion,
// the motion's class and database tags. A motion it owns is sent with it;
// one it shares (the motions of a multi-support pattern) is found again by
// its database tag when the pattern is received.
int ImposedMotionSP::sendSelf(int commitTag, ObjectChannel &channel) {
    if (SP_Constraint::sendSelf(commitTag, channel) < 0)
        return -1;
    ID data(3);
    data(0) = destroyMotion ? 1 : 0;
    // A class tag of -1 stands for no motion, and recvSelf then asks the broker for nothing.
    data(1) = theGroundMotion != nullptr ? theGroundMotion->getClassTag() : -1;
    // The motion needs a database tag before data(2) is filled, because the receiver gives that
    // tag to its own copy or uses it to find the shared one.
    if (theGroundMotion != nullptr && theGroundMotion->getDbTag() == 0)
        theGroundMotion->setDbTag(channel.newDbTag());
    data(2) = theGroundMotion != nullptr ? theGroundMotion->getDbTag() : 0;
    if (channel.sendID(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "ImposedMotionSP::sendSelf() - failed to send the ID\n";
        return -1;
    }
    if (destroyMotion && theGroundMotion != nullptr &&
        theGroundMotion->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "ImposedMotionSP::sendSelf() - the ground motion failed to send itself\n";
        return -1;
    }
    return 0;
}

int ImposedMotionSP::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    if (SP_Constraint::recvSelf(commitTag, channel, broker) < 0)
        return -1;
    ID data(3);
    if (channel.recvID(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "ImposedMotionSP::recvSelf() - failed to receive the ID\n";
        return -1;
    }
    if (destroyMotion)
        delete theGroundMotion;
    theGroundMotion = nullptr;
    destroyMotion = data(0) == 1;
    // Kept for a shared motion as well: theGroundMotion is null at this point, and getMotionDbTag
    // offers this tag for finding it.
    motionDbTag = data(2);
    if (destroyMotion && data(1) != -1) {
        theGroundMotion = broker.getPtrGroundMotion(data(1));
        if (theGroundMotion == nullptr) {
            destroyMotion = false;
            return -1;
        }
        theGroundMotion->setDbTag(motionDbTag);
        if (theGroundMotion->recvSelf(commitTag, channel, broker) < 0) {
            *consoleStream << "ImposedMotionSP::recvSelf() - the ground motion failed to receive "
                              "itself\n";
            // The motion stays attached and owned after this failure, so the destructor still
            // frees it.
            return -1;
        }
    }
    return 0;
}

int ImposedMotionSP::getMotionDbTag() const {
    return motionDbTag;
}

// Frees a motion the constraint owned, then only borrows the new one: the caller keeps it alive
// for as long as the constraint uses it.
void ImposedMotionSP::setGroundMotion(GroundMotion *theMotion) {
    if (destroyMotion)
        delete theGroundMotion;
    theGroundMotion = theMotion;
    destroyMotion = false;
}
