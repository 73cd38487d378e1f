#include "domain/MultiSupportPattern.h"

#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "domain/GroundMotion.h"
#include "domain/SP_Constraint.h"
#include "domain/SP_ConstraintIter.h"

MultiSupportPattern::MultiSupportPattern(int tag)
    : LoadPattern(tag, classTags::pattern::MultiSupportPattern), motionTags(0, 16) {}

MultiSupportPattern::~MultiSupportPattern() {
    for (GroundMotion *motion : motions)
        delete motion;
}

int MultiSupportPattern::addMotion(GroundMotion &theMotion, int tag) {
    if (motionTags.getLocation(tag) >= 0) {
        *consoleStream << "MultiSupportPattern::addMotion - could not add new, motion wih same tag "
                          "exists\n";
        return -1;
    }
    try {
        motions.push_back(&theMotion);
    } catch (const std::bad_alloc &) {
        *consoleStream << "MultiSupportPattern::addMotion - could not add new, out of mem\n";
        return -1;
    }
    motionTags[static_cast<int>(motions.size()) - 1] = tag;
    return 0;
}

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

int MultiSupportPattern::sendSelf(int, ObjectChannel &) {
    return -1;
}

int MultiSupportPattern::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return -1;
}
