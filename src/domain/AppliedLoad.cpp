/*
 * Stores whatever pattern tag it is handed without checking it, so setting -1 marks the load
 * unheld again.
 */
#include "domain/AppliedLoad.h"

AppliedLoad::AppliedLoad(int tag, int classTag) : DomainItem(tag, classTag), loadPatternTag(-1) {}

AppliedLoad::~AppliedLoad() = default;

void AppliedLoad::setLoadPatternTag(int tag) {
    loadPatternTag = tag;
}

int AppliedLoad::getLoadPatternTag() const {
    return loadPatternTag;
}
