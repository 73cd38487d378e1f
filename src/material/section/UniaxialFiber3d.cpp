/*
 * Gives the spatial fiber its strain, copy, location and channel records from two factors held by
 * the base class, as[0] = -y and as[1] = z. Only y changes sign, so code that hands out a position
 * turns as[0] back and leaves as[1] alone. Sending and receiving follow the same sequence of ID,
 * Vector and material, and the negative code returned tells at which step the exchange stopped.
 */
#include "material/section/UniaxialFiber3d.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// The position handed to the copy's constructor, shared by the class.
Vector &copyPosition() {
    // Reused to spare a Vector per copy. Its contents matter only until the constructor has read
    // both entries as numbers, so the next getCopy may overwrite them.
    static Vector position(2);
    return position;
}

} // namespace

// The position must hold at least two entries, y then z.
UniaxialFiber3d::UniaxialFiber3d(int tag, UniaxialMaterial &theMat, double A,
                                 const Vector &position)
    : UniaxialFiberBase(tag, classTags::fiber::UniaxialFiber3d, theMat, A,
                        {-position(0), position(1)}) {}

UniaxialFiber3d::UniaxialFiber3d() : UniaxialFiberBase(0, classTags::fiber::UniaxialFiber3d) {}

UniaxialFiber3d::~UniaxialFiber3d() = default;

int UniaxialFiber3d::setTrialFiberStrain(const Vector &deformations) {
    if (theMaterial == nullptr) {
        *consoleStream << "UniaxialFiber3d::setTrialFiberStrain() - no material!\n";
        return -1;
    }
    if (deformations.Size() < 3)
        return -1;
    // For y = 2 and z = 3, an axial strain of 0.001 with curvatures 0.0001 about z and 0.0002
    // about y gives 0.001 - 0.0002 + 0.0006 = 0.0014.
    double strain = deformations(0) + as[0] * deformations(1) + as[1] * deformations(2);
    return theMaterial->setTrialStrain(strain, 0.0);
}

Fiber *UniaxialFiber3d::getCopy() {
    if (theMaterial == nullptr)
        return new UniaxialFiber3d();
    Vector &position = copyPosition();
    // Back to the true y, since the constructor negates it again.
    position(0) = -as[0];
    position(1) = as[1];
    return new UniaxialFiber3d(getTag(), *theMaterial, area, position);
}

void UniaxialFiber3d::getLocation(double &yLoc, double &zLoc) {
    yLoc = -as[0];
    zLoc = as[1];
}

int UniaxialFiber3d::sendSelf(int commitTag, ObjectChannel &channel) {
    if (theMaterial == nullptr) {
        *consoleStream << "UniaxialFiber3d::sendSelf() -  the material failed in sendSelf()\n";
        return -3;
    }
    int dbTag = getDbTag();
    ID idData(3);
    Vector dData(3);
    // Besides filling both records, this may give the material a database tag, so it has to come
    // before the material's own sendSelf.
    fillRecord(channel, idData, dData);
    if (channel.sendID(dbTag, commitTag, idData) < 0) {
        *consoleStream << "UniaxialFiber3d::sendSelf() -  failed to send ID data\n";
        return -1;
    }
    if (channel.sendVector(dbTag, commitTag, dData) < 0) {
        *consoleStream << "UniaxialFiber3d::sendSelf() -  failed to send Vector data\n";
        return -2;
    }
    if (theMaterial->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "UniaxialFiber3d::sendSelf() -  the material failed in sendSelf()\n";
        return -3;
    }
    return 0;
}

int UniaxialFiber3d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int dbTag = getDbTag();
    ID idData(3);
    if (channel.recvID(dbTag, commitTag, idData) < 0) {
        *consoleStream << "UniaxialFiber3d::recvSelf() -  failed to recv ID data\n";
        return -1;
    }
    setTag(idData(0));
    Vector dData(3);
    if (channel.recvVector(dbTag, commitTag, dData) < 0) {
        *consoleStream << "UniaxialFiber3d::recvSelf() -  failed to recv Vector data\n";
        return -2;
    }
    // The record carries the factors as stored, with y already negated, so no sign is changed on
    // arrival.
    readLocation(dData);
    // Must precede the two uses of theMaterial below: it may replace the object or create the
    // first one.
    if (!materialOfClass(idData(1), broker))
        return -3;
    theMaterial->setDbTag(idData(2));
    if (theMaterial->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << "UniaxialFiber3d::recvSelf() -  the material failed in recvSelf()\n";
        return -4;
    }
    return 0;
}
