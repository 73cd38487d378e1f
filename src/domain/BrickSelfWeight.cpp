/*
 * Tells elements to apply their own weight: the load names the elements and a type code, and holds
 * no values. Its channel message is therefore just the number of element tags, followed by the
 * tags, and recvSelf uses that number to know how many to receive.
 */
#include "domain/BrickSelfWeight.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

BrickSelfWeight::BrickSelfWeight(int tag, const ID &theElementTags)
    : ElementalLoad(tag, classTags::elementalLoad::BrickSelfWeight, theElementTags) {}

BrickSelfWeight::BrickSelfWeight() : ElementalLoad(classTags::elementalLoad::BrickSelfWeight) {}

BrickSelfWeight::~BrickSelfWeight() = default;

const Vector &BrickSelfWeight::getData(int &type, double) {
    // Nothing here fills the one entry; the message of the call is type code 7. Being const, the
    // shared vector cannot be overwritten by another load.
    static const Vector data(1);
    type = 7;
    return data;
}

void BrickSelfWeight::Print(MessageStream &s, int) {
    s << "BrickSelfWeight..."
      << "  elements acted on: " << getElementTags();
}

// The load has no data of its own: only the elements it acts on.
int BrickSelfWeight::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(1);
    data(0) = getNumElementTags();
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "BrickSelfWeight::sendSelf - failed to send data\n";
        return -1;
    }
    return sendElementTags(commitTag, channel, "BrickSelfWeight");
}

int BrickSelfWeight::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(1);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "BrickSelfWeight::recvSelf - failed to receive data\n";
        return -1;
    }
    return recvElementTags(commitTag, channel, intFromReceived(data(0)), "BrickSelfWeight");
}
