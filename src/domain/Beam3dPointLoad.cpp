/*
 * Holds two transverse forces, an axial force and their relative position for a set of 3-D beams,
 * and hands them to the elements under type code 6. For a channel the four values and the number
 * of element tags go as one vector, followed by the tags through sendElementTags; recvSelf
 * reverses both steps.
 */
#include "domain/Beam3dPointLoad.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

Beam3dPointLoad::Beam3dPointLoad(int tag, double thePy, double thePz, double theXDivL,
                                 const ID &theElementTags, double theN)
    : ElementalLoad(tag, classTags::elementalLoad::Beam3dPointLoad, theElementTags), Py(thePy),
      Pz(thePz), N(theN), xDivL(theXDivL) {}

Beam3dPointLoad::Beam3dPointLoad()
    : ElementalLoad(classTags::elementalLoad::Beam3dPointLoad), Py(0.0), Pz(0.0), N(0.0),
      xDivL(0.0) {}

Beam3dPointLoad::~Beam3dPointLoad() = default;

const Vector &Beam3dPointLoad::getData(int &type, double) {
    // Shared by all loads of this class, so the values hold only until the next getData call; the
    // load factor is left to the caller.
    static Vector data(4);
    type = 6;
    data(0) = Py;
    data(1) = Pz;
    data(2) = N;
    data(3) = xDivL;
    return data;
}

void Beam3dPointLoad::Print(MessageStream &s, int) {
    s << "Beam3dPointLoad - Reference load"
      << "\n";
    s << "  Transverse (y): " << Py << "\n";
    s << "  Transverse (z): " << Pz << "\n";
    s << "  Axial (x):      " << N << "\n";
    s << "  Elements acted on: " << getElementTags();
}

int Beam3dPointLoad::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(5);
    // The channel order starts with N, unlike getData, which starts with Py. recvSelf reads by
    // these places, so both must change together.
    data(0) = N;
    data(1) = Py;
    data(2) = Pz;
    data(3) = xDivL;
    data(4) = getNumElementTags();
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "Beam3dPointLoad::sendSelf - failed to send data\n";
        return res;
    }
    return sendElementTags(commitTag, channel, "Beam3dPointLoad");
}

int Beam3dPointLoad::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(5);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "Beam3dPointLoad::sendSelf - failed to send data\n";
        return res;
    }
    N = data(0);
    Py = data(1);
    Pz = data(2);
    xDivL = data(3);
    return recvElementTags(commitTag, channel, intFromReceived(data(4)), "Beam3dPointLoad");
}
