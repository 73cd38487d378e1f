/*
 * Holds one transverse and one axial intensity for a set of 2-D beams and hands them to the
 * elements as the pair wt, wa under type code 3. sendSelf packs the pair and the number of element
 * tags into one vector and leaves the tags to sendElementTags; recvSelf unpacks the same three
 * places and passes the count on to receive the tags.
 */
#include "domain/Beam2dUniformLoad.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

Beam2dUniformLoad::Beam2dUniformLoad(int tag, double thewt, double thewa, const ID &theElementTags)
    : ElementalLoad(tag, classTags::elementalLoad::Beam2dUniformLoad, theElementTags), wt(thewt),
      wa(thewa) {}

Beam2dUniformLoad::Beam2dUniformLoad()
    : ElementalLoad(classTags::elementalLoad::Beam2dUniformLoad), wt(0.0), wa(0.0) {}

Beam2dUniformLoad::~Beam2dUniformLoad() = default;

const Vector &Beam2dUniformLoad::getData(int &type, double) {
    // The vector is static and shared by all loads of this class: the next getData call overwrites
    // it. The load factor is not applied.
    static Vector data(2);
    type = 3;
    data(0) = wt;
    data(1) = wa;
    return data;
}

void Beam2dUniformLoad::Print(MessageStream &s, int) {
    s << "Beam2dUniformLoad - Reference load"
      << "\n";
    s << "  Transverse: " << wt << "\n";
    s << "  Axial:      " << wa << "\n";
    s << "  Elements acted on: " << getElementTags();
}

int Beam2dUniformLoad::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(3);
    data(0) = wt;
    data(1) = wa;
    data(2) = getNumElementTags();
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "Beam2dUniformLoad::sendSelf - failed to send data\n";
        return res;
    }
    return sendElementTags(commitTag, channel, "Beam2dUniformLoad");
}

int Beam2dUniformLoad::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(3);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "Beam2dUniformLoad::sendSelf - failed to send data\n";
        return res;
    }
    wt = data(0);
    wa = data(1);
    return recvElementTags(commitTag, channel, intFromReceived(data(2)), "Beam2dUniformLoad");
}
