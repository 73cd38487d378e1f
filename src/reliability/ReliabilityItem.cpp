#include "reliability/ReliabilityItem.h"

ReliabilityItem::ReliabilityItem(int tag, int /*classTag*/) : TaggedObject(tag) {}

ReliabilityItem::~ReliabilityItem() = default;

void ReliabilityItem::setAuxTag(int newAuxTag) {
    auxTag = newAuxTag;
}

int ReliabilityItem::getAuxTag() {
    return auxTag;
}

int ReliabilityItem::setNewTag(int newTag) {
    setTag(newTag);
    return 0;
}
