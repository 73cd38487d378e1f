/*
 * Handles what depends on the plane fiber's single coordinate: straining the material, copying,
 * and exchanging state over a channel. The base class holds the material, the area and the factor
 * as[0], and forms forces and tangents from them. Records travel as ID, Vector, then material,
 * because the ID names the class and database tag that must be known before the material can be
 * received.
 */
#include "material/section/UniaxialFiber2d.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

UniaxialFiber2d::UniaxialFiber2d(int tag, UniaxialMaterial &theMat, double A, double yLoc)
    : UniaxialFiberBase(tag, classTags::fiber::UniaxialFiber2d, theMat, A, {-yLoc}) {}

UniaxialFiber2d::UniaxialFiber2d() : UniaxialFiberBase(0, classTags::fiber::UniaxialFiber2d) {}

UniaxialFiber2d::~UniaxialFiber2d() = default;

int UniaxialFiber2d::setTrialFiberStrain(const Vector &deformations) {
    // Entries past the second are ignored, so a longer deformation vector is accepted.
    if (theMaterial == nullptr || deformations.Size() < 2)
        return -1;
    // With y = 3, as[0] is -3; an axial strain of 0.001 and a curvature of 0.0002 strain the
    // material by 0.001 - 0.0006 = 0.0004.
    return theMaterial->setTrialStrain(deformations(0) + as[0] * deformations(1), 0.0);
}

Fiber *UniaxialFiber2d::getCopy() {
    if (theMaterial == nullptr)
        return new UniaxialFiber2d();
    // The constructor negates its coordinate, so the sign is turned back first; passing as[0]
    // itself would mirror the copy about the z axis.
    return new UniaxialFiber2d(getTag(), *theMaterial, area, -as[0]);
}

void UniaxialFiber2d::getLocation(double &yLoc, double &zLoc) {
    yLoc = -as[0];
    zLoc = 0.0;
}

int UniaxialFiber2d::sendSelf(int commitTag, ObjectChannel &channel) {
    // Tested before fillRecord, which uses the material without a check of its own.
    if (theMaterial == nullptr) {
        *consoleStream << "UniaxialFiber2d::sendSelf - failed to send UniaxialMaterial\n";
        return -1;
    }
    int dbTag = getDbTag();
    ID idData(3);
    Vector dData(2);
    fillRecord(channel, idData, dData);
    int res = channel.sendID(dbTag, commitTag, idData);
    if (res < 0) {
        *consoleStream << "UniaxialFiber2d::sendSelf - failed to send ID data\n";
        return res;
    }
    res += channel.sendVector(dbTag, commitTag, dData);
    if (res < 0) {
        *consoleStream << "UniaxialFiber2d::sendSelf - failed to send Vector data\n";
        return res;
    }
    res += theMaterial->sendSelf(commitTag, channel);
    if (res < 0)
        *consoleStream << "UniaxialFiber2d::sendSelf - failed to send UniaxialMaterial\n";
    return res;
}

int UniaxialFiber2d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int dbTag = getDbTag();
    ID idData(3);
    int res = channel.recvID(dbTag, commitTag, idData);
    if (res < 0) {
        *consoleStream << "UniaxialFiber2d::rcvSelf - failed to receive ID data\n";
        return res;
    }
    setTag(idData(0));
    Vector dData(2);
    res += channel.recvVector(dbTag, commitTag, dData);
    if (res < 0) {
        *consoleStream << "UniaxialFiber2d::recvSelf - failed to receive Vector data\n";
        return res;
    }
    readLocation(dData);
    // A blank fiber gets its material here and a fiber with one of the right class keeps it, so
    // the pointer is not null below.
    if (!materialOfClass(idData(1), broker))
        return -1;
    // Set before recvSelf so that the material receives under the same tag it was sent with.
    theMaterial->setDbTag(idData(2));
    res += theMaterial->recvSelf(commitTag, channel, broker);
    if (res < 0)
        *consoleStream << "UniaxialFiber2d::recvSelf() - the material failed in recvSelf()\n";
    return res;
}
