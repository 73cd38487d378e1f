#include "domain/BrickSelfWeight.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"

BrickSelfWeight::BrickSelfWeight(int tag, const ID &theElementTags)
    : ElementalLoad(tag, classTags::elementalLoad::BrickSelfWeight, theElementTags) {}

BrickSelfWeight::BrickSelfWeight() : ElementalLoad(classTags::elementalLoad::BrickSelfWeight) {}

BrickSelfWeight::~BrickSelfWeight() = default;

const Vector &BrickSelfWeight::getData(int &type, double) {
    static const Vector data(1);
    type = 7;
    return data;
}

void BrickSelfWeight::Print(MessageStream &s, int) {
    s << "BrickSelfWeight..."
      << "  elements acted on: " << getElementTags();
}

int BrickSelfWeight::sendSelf(int, ObjectChannel &) {
    return -1;
}

int BrickSelfWeight::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return -1;
}
