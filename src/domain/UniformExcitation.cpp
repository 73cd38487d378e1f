/*
 * Shakes the nodes of a domain with one ground motion along a single dof. Before each load or
 * sensitivity pass it writes the nodes' influence matrices, then leaves the rest to
 * EarthquakePattern. The motion is registered with that base class and also kept in theMotion, so
 * the two must change together, as they do in recvSelf. An initial velocity, if given, is imposed
 * when the pattern joins a domain.
 */
#include "domain/UniformExcitation.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/GroundMotion.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

UniformExcitation::UniformExcitation(GroundMotion &motion, int excitedDof, int tag,
                                     double initialVel)
    : EarthquakePattern(tag, classTags::pattern::UniformExcitation), theMotion(&motion),
      dof(excitedDof), vel0(initialVel) {
    addMotion(motion);
}

UniformExcitation::UniformExcitation()
    : EarthquakePattern(0, classTags::pattern::UniformExcitation), theMotion(nullptr), dof(0),
      vel0(0.0) {}

UniformExcitation::~UniformExcitation() = default;

// The base class is told first, so the domain is also recorded when there is no initial velocity
// or the pointer is null.
void UniformExcitation::setDomain(Domain *theDomain) {
    LoadPattern::setDomain(theDomain);
    if (vel0 == 0.0 || theDomain == nullptr)
        return;
    Node *node;
    NodeIter &theNodes = theDomain->getNodes();
    while ((node = theNodes()) != nullptr) {
        // Working on a copy keeps the other components: with dof 0 and vel0 0.5, a velocity of
        // (0.1, 0.2, 0) becomes (0.5, 0.2, 0). A node without this dof is left alone.
        Vector velocity(node->getVel());
        if (dof >= 0 && dof < velocity.Size()) {
            velocity(dof) = vel0;
            node->setTrialVel(velocity);
            // The commit makes the velocity part of the node's starting state, not just a trial
            // value.
            node->commitState();
        }
    }
}

// One motion needs one column, with a 1 in the row of the excited dof. The matrices are held by
// the nodes, not by this pattern, so they are set again before each pass. The column count must be
// set before the entry is written.
void UniformExcitation::setInfluence() {
    Node *node;
    NodeIter &theNodes = getDomain()->getNodes();
    while ((node = theNodes()) != nullptr) {
        node->setNumColR(1);
        node->setR(dof, 0, 1.0);
    }
}

// The domain test has to come before setInfluence, which dereferences the domain.
void UniformExcitation::applyLoad(double time) {
    if (getDomain() == nullptr)
        return;
    setInfluence();
    EarthquakePattern::applyLoad(time);
}

void UniformExcitation::applyLoadSensitivity(double time) {
    if (getDomain() == nullptr)
        return;
    setInfluence();
    EarthquakePattern::applyLoadSensitivity(time);
}

LoadPattern *UniformExcitation::getCopy() {
    UniformExcitation *theCopy = new UniformExcitation();
    theCopy->setTag(getTag());
    theCopy->dof = dof;
    if (theMotion != nullptr) {
        // The copy uses the same motion object as this pattern; the motion is not duplicated.
        theCopy->addMotion(sharedMotion(0));
        theCopy->theMotion = theMotion;
    }
    return theCopy;
}

void UniformExcitation::Print(MessageStream &s, int) {
    s << "UniformExcitation - Need to Print the GroundMotion\n";
}

int UniformExcitation::sendSelf(int commitTag, ObjectChannel &channel) {
    if (theMotion == nullptr)
        return -1;
    // The motion needs its database tag before the vector is filled, because the tag is part of
    // the data. A tag it already has is kept.
    if (theMotion->getDbTag() == 0)
        theMotion->setDbTag(channel.newDbTag());
    Vector data(5);
    data(0) = getTag();
    data(1) = dof;
    data(2) = vel0;
    data(3) = theMotion->getClassTag();
    data(4) = theMotion->getDbTag();
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "UniformExcitation::sendSelf() - channel failed to send data\n";
        return res;
    }
    // The motion goes after the vector, as the receiver needs the class tag in it to make a motion
    // of the right kind.
    res = theMotion->sendSelf(commitTag, channel);
    if (res < 0) {
        *consoleStream << "UniformExcitation::sendSelf() - ground motion to send self\n";
        return res;
    }
    return 0;
}

int UniformExcitation::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    Vector data(5);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "UniformExcitation::recvSelf() - channel failed to recv data\n";
        return res;
    }
    setTag(intFromReceived(data(0)));
    dof = intFromReceived(data(1));
    vel0 = data(2);
    int motionClassTag = intFromReceived(data(3));
    int motionDbTag = intFromReceived(data(4));

    // A motion of the right class is reused and just refilled; otherwise the broker makes a blank
    // one.
    if (theMotion == nullptr || theMotion->getClassTag() != motionClassTag) {
        GroundMotion *newMotion = broker.getPtrGroundMotion(motionClassTag);
        if (newMotion == nullptr) {
            *consoleStream << "UniformExcitation::recvSelf() - could not create a grond motion\n";
            return -3;
        }
        // An existing first motion is replaced, not added to, so that the base class does not go
        // on using the old one.
        if (getNumMotions() > 0)
            replaceMotion(0, newMotion);
        else
            addMotion(*newMotion);
        theMotion = newMotion;
    }
    // The tag must be set before the motion receives itself, since its data was sent under that
    // tag.
    theMotion->setDbTag(motionDbTag);
    res = theMotion->recvSelf(commitTag, channel, broker);
    if (res < 0) {
        *consoleStream << "UniformExcitation::recvSelf() - motion could not receive itself \n";
        return res;
    }
    return 0;
}
