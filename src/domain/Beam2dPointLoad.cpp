/*
 * Carries three numbers for a list of elements, hands them out as one vector and saves or restores
 * them through a channel. The tag list itself is kept, sent and received by the base class, after
 * the numbers.
 */
#include "domain/Beam2dPointLoad.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

Beam2dPointLoad::Beam2dPointLoad(int tag, double theP, double theXDivL, const ID &theElementTags,
                                 double theN)
    : ElementalLoad(tag, classTags::elementalLoad::Beam2dPointLoad, theElementTags), P(theP),
      N(theN), xDivL(theXDivL) {}

// A blank load for recvSelf to fill; only the class tag is already right.
Beam2dPointLoad::Beam2dPointLoad()
    : ElementalLoad(classTags::elementalLoad::Beam2dPointLoad), P(0.0), N(0.0), xDivL(0.0) {}

Beam2dPointLoad::~Beam2dPointLoad() = default;

// The vector is shared by all loads of this class, so a caller must use it before the next call
// overwrites it. The load factor is ignored: the values are unscaled.
const Vector &Beam2dPointLoad::getData(int &type, double) {
    static Vector data(3);
    type = 4;
    data(0) = P;
    data(1) = N;
    data(2) = xDivL;
    return data;
}

void Beam2dPointLoad::Print(MessageStream &s, int) {
    s << "Beam2dPointLoad - reference load : (" << P << ", " << N << ") acting at : " << xDivL
      << " relative to length\n";
    s << "  elements acted on: " << getElementTags();
}

int Beam2dPointLoad::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(4);
    data(0) = P;
    data(1) = N;
    data(2) = xDivL;
    // The tag count travels as a double in the fourth entry, because recvSelf needs it to receive
    // the tags that follow.
    data(3) = getNumElementTags();
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "Beam2dPointLoad::sendSelf - failed to send data\n";
        return res;
    }
    return sendElementTags(commitTag, channel, "Beam2dPointLoad");
}

int Beam2dPointLoad::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(4);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "Beam2dPointLoad::sendSelf - failed to send data\n";
        return res;
    }
    P = data(0);
    N = data(1);
    xDivL = data(2);
    return recvElementTags(commitTag, channel, intFromReceived(data(3)), "Beam2dPointLoad");
}
