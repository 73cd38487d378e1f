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
    if (theMaterial == nullptr || deformations.Size() < 2)
        return -1;
    return theMaterial->setTrialStrain(deformations(0) + as[0] * deformations(1), 0.0);
}

Fiber *UniaxialFiber2d::getCopy() {
    if (theMaterial == nullptr)
        return new UniaxialFiber2d();
    return new UniaxialFiber2d(getTag(), *theMaterial, area, -as[0]);
}

void UniaxialFiber2d::getLocation(double &yLoc, double &zLoc) {
    yLoc = -as[0];
    zLoc = 0.0;
}

int UniaxialFiber2d::sendSelf(int commitTag, ObjectChannel &channel) {
    if (theMaterial == nullptr) {
        *consoleStream << "UniaxialFiber2d::sendSelf - failed to send UniaxialMaterial\n";
        return -1;
    }
    int dbTag = getDbTag();
    int matDbTag = theMaterial->getDbTag();
    if (matDbTag == 0) {
        matDbTag = channel.newDbTag();
        if (matDbTag != 0)
            theMaterial->setDbTag(matDbTag);
    }

    ID idData(3);
    idData(0) = getTag();
    idData(1) = theMaterial->getClassTag();
    idData(2) = matDbTag;
    int res = channel.sendID(dbTag, commitTag, idData);
    if (res < 0) {
        *consoleStream << "UniaxialFiber2d::sendSelf - failed to send ID data\n";
        return res;
    }

    Vector dData(2);
    dData(0) = area;
    dData(1) = as[0];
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
    area = dData(0);
    as[0] = dData(1);

    int matClassTag = idData(1);
    if (theMaterial != nullptr && theMaterial->getClassTag() != matClassTag) {
        delete theMaterial;
        theMaterial = nullptr;
    }
    if (theMaterial == nullptr) {
        theMaterial = broker.getNewUniaxialMaterial(matClassTag);
        if (theMaterial == nullptr) {
            *consoleStream << "UniaxialFiber2d::recvSelf() - "
                           << "failed to get a UniaxialMaterial of type " << matClassTag << "\n";
            return -1;
        }
    }
    theMaterial->setDbTag(idData(2));
    res += theMaterial->recvSelf(commitTag, channel, broker);
    if (res < 0)
        *consoleStream << "UniaxialFiber2d::recvSelf() - the material failed in recvSelf()\n";
    return res;
}
