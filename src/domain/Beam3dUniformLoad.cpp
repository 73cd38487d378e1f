/*
 * Holds the load intensities of 3-D beams along y, z and x and hands them to the elements in that
 * order under type code 5. sendSelf puts them with the number of element tags into one vector and
 * then sends the tags; recvSelf restores the fields first and uses the count to receive the tags.
 */
#include "domain/Beam3dUniformLoad.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

Beam3dUniformLoad::Beam3dUniformLoad(int tag, double thewy, double thewz, double thewx,
                                     const ID &theElementTags)
    : ElementalLoad(tag, classTags::elementalLoad::Beam3dUniformLoad, theElementTags), wy(thewy),
      wz(thewz), wx(thewx) {}

Beam3dUniformLoad::Beam3dUniformLoad()
    : ElementalLoad(classTags::elementalLoad::Beam3dUniformLoad), wy(0.0), wz(0.0), wx(0.0) {}

Beam3dUniformLoad::~Beam3dUniformLoad() = default;

const Vector &Beam3dUniformLoad::getData(int &type, double) {
    // One static vector serves all loads of this class, so a second getData call replaces the
    // values of the first. They are reference values, without the load factor.
    static Vector data(3);
    type = 5;
    data(0) = wy;
    data(1) = wz;
    data(2) = wx;
    return data;
}

void Beam3dUniformLoad::Print(MessageStream &s, int) {
    s << "Beam3dUniformLoad - Reference load"
      << "\n";
    s << "  Transverse (y): " << wy << "\n";
    s << "  Transverse (z): " << wz << "\n";
    s << "  Axial (x):      " << wx << "\n";
    s << "  Elements acted on: " << getElementTags();
}

int Beam3dUniformLoad::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(4);
    // The axial value comes first here but last in getData; recvSelf relies on this order.
    data(0) = wx;
    data(1) = wy;
    data(2) = wz;
    data(3) = getNumElementTags();
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "Beam3dUniformLoad::sendSelf - failed to send data\n";
        return res;
    }
    return sendElementTags(commitTag, channel, "Beam3dUniformLoad");
}

int Beam3dUniformLoad::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(4);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "Beam3dUniformLoad::sendSelf - failed to send data\n";
        return res;
    }
    wx = data(0);
    wy = data(1);
    wz = data(2);
    return recvElementTags(commitTag, channel, intFromReceived(data(3)), "Beam3dUniformLoad");
}
