/*
 * Samples a ground motion for one constrained dof and offers its displacement as the prescribed
 * value, without writing to the node. applyConstraint stores the motion's three responses in
 * theGroundMotionResponse, and getValue hands out entry 0, so the value is only as recent as the
 * last application. Ownership of the motion decides both its deletion and whether sendSelf sends
 * it along. A shared motion is absent after recvSelf until setGroundMotion links it by the
 * database tag that was received.
 */
#include "domain/ImposedMotionSP1.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/GroundMotion.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

ImposedMotionSP1::ImposedMotionSP1(int tag, int node, int dof, GroundMotion *theMotion,
                                   bool destroy)
    : SP_Constraint(tag, node, dof, classTags::constraint::ImposedMotionSP1),
      theGroundMotion(theMotion), theGroundMotionResponse(3), destroyMotion(destroy),
      motionDbTag(0) {}

ImposedMotionSP1::~ImposedMotionSP1() {
    if (destroyMotion)
        delete theGroundMotion;
}

int ImposedMotionSP1::applyConstraint(double time) {
    Domain *theDomain = getDomain();
    // The node is looked up only to learn whether it exists. When it does not, the response is
    // left alone and getValue goes on giving the earlier displacement.
    if (theDomain == nullptr || theDomain->getNode(nodeTag) == nullptr)
        return -1;
    // Velocity and acceleration are stored along with the displacement, though getValue reads only
    // entry 0.
    if (theGroundMotion != nullptr)
        theGroundMotionResponse = theGroundMotion->getDispVelAccel(time);
    return 0;
}

double ImposedMotionSP1::getValue() {
    return theGroundMotionResponse(0);
}

// False even while the ground displacement happens to be 0.0: the answer describes the kind of
// constraint, not its present value.
bool ImposedMotionSP1::isHomogeneous() const {
    return false;
}

void ImposedMotionSP1::Print(MessageStream &s, int) {
    s << "ImposedMotionSP1: " << getTag() << "\t Node: " << nodeTag << " DOF: " << dofNumber
      << "\n";
}

ImposedMotionSP1::ImposedMotionSP1()
    : SP_Constraint(0, 0, 0, classTags::constraint::ImposedMotionSP1), theGroundMotion(nullptr),
      theGroundMotionResponse(3), destroyMotion(false), motionDbTag(0) {}

// The constraint's own Vector, then an ID of whether it owns its motion,
// the motion's class and database tags. A motion it owns is sent with it;
// one it shares (the motions of a multi-support pattern) is found again by
// its database tag when the pattern is received.
int ImposedMotionSP1::sendSelf(int commitTag, ObjectChannel &channel) {
    if (SP_Constraint::sendSelf(commitTag, channel) < 0)
        return -1;
    ID data(3);
    data(0) = destroyMotion ? 1 : 0;
    data(1) = theGroundMotion != nullptr ? theGroundMotion->getClassTag() : -1;
    // Tagged before the ID is filled, so that data(2) carries the tag under which the motion can
    // be found again. A motion that already has a tag keeps it, which lets several constraints
    // name the same one.
    if (theGroundMotion != nullptr && theGroundMotion->getDbTag() == 0)
        theGroundMotion->setDbTag(channel.newDbTag());
    data(2) = theGroundMotion != nullptr ? theGroundMotion->getDbTag() : 0;
    if (channel.sendID(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "ImposedMotionSP1::sendSelf() - failed to send the ID\n";
        return -1;
    }
    if (destroyMotion && theGroundMotion != nullptr &&
        theGroundMotion->sendSelf(commitTag, channel) < 0) {
        *consoleStream
            << "ImposedMotionSP1::sendSelf() - the ground motion failed to send itself\n";
        return -1;
    }
    return 0;
}

int ImposedMotionSP1::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    if (SP_Constraint::recvSelf(commitTag, channel, broker) < 0)
        return -1;
    ID data(3);
    if (channel.recvID(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "ImposedMotionSP1::recvSelf() - failed to receive the ID\n";
        return -1;
    }
    // The old motion is freed while destroyMotion still describes it; the next lines overwrite the
    // flag with the sender's.
    if (destroyMotion)
        delete theGroundMotion;
    theGroundMotion = nullptr;
    destroyMotion = data(0) == 1;
    motionDbTag = data(2);
    // For a shared motion this block is skipped: only motionDbTag is known, and theGroundMotion
    // stays null.
    if (destroyMotion && data(1) != -1) {
        theGroundMotion = broker.getPtrGroundMotion(data(1));
        if (theGroundMotion == nullptr) {
            destroyMotion = false;
            return -1;
        }
        // The tag is set before the motion receives itself, so that it carries the sender's
        // database tag by then.
        theGroundMotion->setDbTag(motionDbTag);
        if (theGroundMotion->recvSelf(commitTag, channel, broker) < 0) {
            *consoleStream << "ImposedMotionSP1::recvSelf() - the ground motion failed to receive "
                              "itself\n";
            return -1;
        }
    }
    return 0;
}

int ImposedMotionSP1::getMotionDbTag() const {
    return motionDbTag;
}

// The argument is borrowed, never owned. Clearing destroyMotion matters because a constraint that
// owned its earlier motion would otherwise delete this one too.
void ImposedMotionSP1::setGroundMotion(GroundMotion *theMotion) {
    if (destroyMotion)
        delete theGroundMotion;
    theGroundMotion = theMotion;
    destroyMotion = false;
}
