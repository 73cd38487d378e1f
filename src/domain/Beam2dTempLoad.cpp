#include "domain/Beam2dTempLoad.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"

Beam2dTempLoad::Beam2dTempLoad(int tag, double top1, double bot1, double top2, double bot2,
                               const ID &theElementTags)
    : ElementalLoad(tag, classTags::elementalLoad::Beam2dTempLoad, theElementTags), Ttop1(top1),
      Tbot1(bot1), Ttop2(top2), Tbot2(bot2) {}

Beam2dTempLoad::Beam2dTempLoad(int tag, double uniform, const ID &theElementTags)
    : Beam2dTempLoad(tag, uniform, uniform, uniform, uniform, theElementTags) {}

Beam2dTempLoad::Beam2dTempLoad(int tag, double top, double bot, const ID &theElementTags)
    : Beam2dTempLoad(tag, top, bot, top, bot, theElementTags) {}

Beam2dTempLoad::Beam2dTempLoad(int tag, const ID &theElementTags)
    : Beam2dTempLoad(tag, 0.0, 0.0, 0.0, 0.0, theElementTags) {}

Beam2dTempLoad::~Beam2dTempLoad() = default;

const Vector &Beam2dTempLoad::getData(int &type, double) {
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

int Beam2dTempLoad::sendSelf(int, ObjectChannel &) {
    return -1;
}

int Beam2dTempLoad::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return -1;
}
