/*
 * Carries four temperature changes, top and bottom at each beam end, to the elements it names. The
 * shorter constructors fill the four fields through the full one, getData hands them out under
 * type code 8, and sendSelf and recvSelf move them through a channel in one shared layout. The
 * fifth entry of that message is the number of element tags, which recvSelf needs before it can
 * receive the tags themselves.
 */
#include "domain/Beam2dTempLoad.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

Beam2dTempLoad::Beam2dTempLoad(int tag, double top1, double bot1, double top2, double bot2,
                               const ID &theElementTags)
    : ElementalLoad(tag, classTags::elementalLoad::Beam2dTempLoad, theElementTags), Ttop1(top1),
      Tbot1(bot1), Ttop2(top2), Tbot2(bot2) {}

Beam2dTempLoad::Beam2dTempLoad(int tag, double uniform, const ID &theElementTags)
    : Beam2dTempLoad(tag, uniform, uniform, uniform, uniform, theElementTags) {}

// One top and bottom pair serves both ends: top 30 and bot 10 give 30, 10, 30, 10.
Beam2dTempLoad::Beam2dTempLoad(int tag, double top, double bot, const ID &theElementTags)
    : Beam2dTempLoad(tag, top, bot, top, bot, theElementTags) {}

Beam2dTempLoad::Beam2dTempLoad(int tag, const ID &theElementTags)
    : Beam2dTempLoad(tag, 0.0, 0.0, 0.0, 0.0, theElementTags) {}

Beam2dTempLoad::~Beam2dTempLoad() = default;

const Vector &Beam2dTempLoad::getData(int &type, double) {
    // The static vector is shared by all loads of this class, so a caller must read it before the
    // next getData call. The load factor is ignored and the values come unscaled.
    static Vector data(4);
    type = 8;
    data(0) = Ttop1;
    data(1) = Tbot1;
    data(2) = Ttop2;
    data(3) = Tbot2;
    return data;
}

void Beam2dTempLoad::Print(MessageStream &s, int) {
    s << "Beam2dTempLoad - reference load : " << Ttop1
      << " change in temp at top of node 1 : " << Tbot1 << " change in temp at bottom of node 1\n"
      << Ttop2 << " change in temp at top of node 2 : " << Tbot2
      << " change in temp at bottom of node 2\n";
    s << "  elements acted on: " << getElementTags();
}

Beam2dTempLoad::Beam2dTempLoad()
    : ElementalLoad(classTags::elementalLoad::Beam2dTempLoad), Ttop1(0.0), Tbot1(0.0), Ttop2(0.0),
      Tbot2(0.0) {}

int Beam2dTempLoad::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(5);
    data(0) = Ttop1;
    data(1) = Tbot1;
    data(2) = Ttop2;
    data(3) = Tbot2;
    data(4) = getNumElementTags();
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "Beam2dTempLoad::sendSelf - failed to send data\n";
        return -1;
    }
    return sendElementTags(commitTag, channel, "Beam2dTempLoad");
}

int Beam2dTempLoad::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(5);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "Beam2dTempLoad::recvSelf - failed to receive data\n";
        return -1;
    }
    Ttop1 = data(0);
    Tbot1 = data(1);
    Ttop2 = data(2);
    Tbot2 = data(3);
    return recvElementTags(commitTag, channel, intFromReceived(data(4)), "Beam2dTempLoad");
}
