/*
 * Moves supports by handing the current time to the pattern's constraints, which read the ground
 * motions held here. Motions enter through addMotion, and motions[i] and motionTags(i) describe
 * the same motion, so the two lists must change together and keep the same order. Saving and
 * restoring leave the constraints to the base class; recvSelf then connects them to the newly
 * received motions. The motions are freed with the pattern.
 */
#include "domain/MultiSupportPattern.h"

#include <new>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/GroundMotion.h"
#include "domain/ImposedMotionSP.h"
#include "domain/ImposedMotionSP1.h"
#include "domain/SP_Constraint.h"
#include "domain/SP_ConstraintIter.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

MultiSupportPattern::MultiSupportPattern(int tag)
    : LoadPattern(tag, classTags::pattern::MultiSupportPattern), motionTags(0, 16) {}

MultiSupportPattern::MultiSupportPattern() : MultiSupportPattern(0) {}

MultiSupportPattern::~MultiSupportPattern() {
    for (GroundMotion *motion : motions)
        delete motion;
}

// A duplicate tag is refused before anything is stored, since the tag is all that getMotion has to
// tell two motions apart. After a return of 0 the destructor deletes the motion, so it must come
// from new and the caller must not free it.
int MultiSupportPattern::addMotion(GroundMotion &theMotion, int tag) {
    if (motionTags.getLocation(tag) >= 0) {
        *consoleStream << "MultiSupportPattern::addMotion - could not add new, motion wih same tag "
                          "exists\n";
        return -1;
    }
    // A push_back that throws leaves the vector as it was, and motionTags has not been touched
    // yet, so the two lists still agree.
    try {
        motions.push_back(&theMotion);
    } catch (const std::bad_alloc &) {
        *consoleStream << "MultiSupportPattern::addMotion - could not add new, out of mem\n";
        return -1;
    }
    // The index is taken after push_back and so belongs to the motion just added: the third motion
    // gets entry 2. Square brackets are needed because that entry lies one past the present end of
    // the ID, which has to grow for it.
    motionTags[static_cast<int>(motions.size()) - 1] = tag;
    return 0;
}

// The place of the tag in motionTags serves as the index into motions. With tags 5, 9 and 12 added
// in that order, 9 is found at place 1 and gives motions[1]; a negative place means the tag is
// unknown.
GroundMotion *MultiSupportPattern::getMotion(int tag) {
    int loc = motionTags.getLocation(tag);
    return loc >= 0 ? motions[loc] : nullptr;
}

bool MultiSupportPattern::addNodalLoad(NodalLoad *) {
    *consoleStream << "MultiSupportPattern::addNodalLoad() - cannot add NodalLoad to EQ pattern\n";
    return false;
}

bool MultiSupportPattern::addElementalLoad(ElementalLoad *) {
    *consoleStream << "MultiSupportPattern::addElementalLoad() - cannot add ElementalLoad to EQ "
                      "pattern\n";
    return false;
}

void MultiSupportPattern::applyLoad(double time) {
    SP_Constraint *sp;
    SP_ConstraintIter &theSPs = getSPs();
    while ((sp = theSPs()) != nullptr)
        sp->applyConstraint(time);
}

// The motions are left out of the copy because each pattern deletes those it holds: two patterns
// with the same pointers would free them twice.
LoadPattern *MultiSupportPattern::getCopy() {
    return new MultiSupportPattern(getTag());
}

void MultiSupportPattern::Print(MessageStream &s, int flag) {
    s << "MultiSupportPattern  tag: " << getTag() << "\n";
    SP_Constraint *sp;
    SP_ConstraintIter &theSPs = getSPs();
    while ((sp = theSPs()) != nullptr)
        sp->Print(s, flag);
}

// The pattern with its imposed-motion constraints, then an ID of the number
// of motions and one of (user tag, class tag, database tag) for each, and
// each motion. The constraints share the motions: they are linked to them
// again, by database tag, once both are received.
int MultiSupportPattern::sendSelf(int commitTag, ObjectChannel &channel) {
    const int numMotions = static_cast<int>(motions.size());
    // Database tags are given out before the base class sends the constraints, because recvSelf
    // asks each imposed-motion constraint for the tag of its motion and looks for it among the
    // motions.
    for (GroundMotion *motion : motions)
        if (motion->getDbTag() == 0)
            motion->setDbTag(channel.newDbTag());
    int res = LoadPattern::sendSelf(commitTag, channel);
    if (res < 0)
        return res;
    // The count travels ahead of the list because the receiver must size its ID first. Both use
    // the same key but cannot be confused by size: one has a single entry, the other a multiple of
    // three.
    ID count(1);
    count(0) = numMotions;
    if (channel.sendID(getDbTag(), commitTag, count) < 0) {
        *consoleStream << "MultiSupportPattern::sendSelf() - failed to send the motion count\n";
        return -1;
    }
    if (numMotions == 0)
        return 0;
    // Motion i starts at entry 3 * i, so the third motion fills entries 6, 7 and 8. recvSelf reads
    // them by the same arithmetic.
    ID list(3 * numMotions);
    for (int i = 0; i < numMotions; i++) {
        list(3 * i) = motionTags(i);
        list(3 * i + 1) = motions[static_cast<std::size_t>(i)]->getClassTag();
        list(3 * i + 2) = motions[static_cast<std::size_t>(i)]->getDbTag();
    }
    if (channel.sendID(getDbTag(), commitTag, list) < 0) {
        *consoleStream << "MultiSupportPattern::sendSelf() - failed to send the motion list\n";
        return -1;
    }
    for (GroundMotion *motion : motions)
        if (motion->sendSelf(commitTag, channel) < 0) {
            *consoleStream << "MultiSupportPattern::sendSelf() - a ground motion failed to send "
                              "itself\n";
            return -1;
        }
    return 0;
}

// The motions are built in local lists and replace the pattern's own only when all have arrived. A
// failure before that keeps the earlier motions, although the base class part has already been
// received.
int MultiSupportPattern::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int res = LoadPattern::recvSelf(commitTag, channel, broker);
    if (res < 0)
        return res;
    ID count(1);
    if (channel.recvID(getDbTag(), commitTag, count) < 0 || count(0) < 0) {
        *consoleStream << "MultiSupportPattern::recvSelf() - failed to receive the motion "
                          "count\n";
        return -1;
    }
    const int numMotions = count(0);
    // The list's stored size is compared with the count before anything is allocated from it. 3LL
    // makes the product 64 bits wide: a count of 1000000000 gives 3000000000, which an int cannot
    // hold.
    if (numMotions > 0 && !channel.holdsID(getDbTag(), commitTag, 3LL * numMotions)) {
        *consoleStream << "MultiSupportPattern::recvSelf() - the saved motion count is damaged\n";
        return -1;
    }
    ID list(3 * numMotions);
    if (numMotions > 0 && channel.recvID(getDbTag(), commitTag, list) < 0) {
        *consoleStream << "MultiSupportPattern::recvSelf() - failed to receive the motion "
                          "list\n";
        return -1;
    }
    std::vector<GroundMotion *> received;
    ID receivedTags(0, numMotions);
    for (int i = 0; i < numMotions; i++) {
        GroundMotion *motion = broker.getPtrGroundMotion(list(3 * i + 1));
        if (motion == nullptr) {
            for (GroundMotion *m : received)
                delete m;
            return -1;
        }
        // Listed before its recvSelf, so that the clean-up loop on failure frees this motion along
        // with the earlier ones.
        received.push_back(motion);
        receivedTags[i] = list(3 * i);
        // The key must be set first, since objects read their messages back under their database
        // tag.
        motion->setDbTag(list(3 * i + 2));
        if (motion->recvSelf(commitTag, channel, broker) < 0) {
            *consoleStream << "MultiSupportPattern::recvSelf() - a ground motion failed to "
                              "receive itself\n";
            for (GroundMotion *m : received)
                delete m;
            return -1;
        }
    }

    // The constraints refer to the motions of this pattern: the old ones go
    // only once every constraint has its new one.
    for (GroundMotion *motion : motions)
        delete motion;
    // Copying the pointers hands over ownership; the local vector goes out of scope without
    // freeing any motion.
    motions = received;
    motionTags = receivedTags;
    SP_Constraint *sp;
    SP_ConstraintIter &theSPs = getSPs();
    while ((sp = theSPs()) != nullptr) {
        // Only the two imposed-motion kinds refer to a motion. Other constraints in the pattern
        // are passed over.
        int motionDbTag = 0;
        if (auto *imposed = dynamic_cast<ImposedMotionSP *>(sp))
            motionDbTag = imposed->getMotionDbTag();
        else if (auto *imposed1 = dynamic_cast<ImposedMotionSP1 *>(sp))
            motionDbTag = imposed1->getMotionDbTag();
        else
            continue;
        GroundMotion *found = nullptr;
        for (GroundMotion *motion : motions)
            if (motion->getDbTag() == motionDbTag)
                found = motion;
        if (auto *imposed = dynamic_cast<ImposedMotionSP *>(sp))
            imposed->setGroundMotion(found);
        else
            static_cast<ImposedMotionSP1 *>(sp)->setGroundMotion(found);
    }
    return 0;
}
