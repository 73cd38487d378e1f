#include "material/section/UniaxialFiber2d.h"

#include <cstring>

#include "core/ClassTags.h"
#include "core/Fatal.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/section/FiberResponseHandle.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

struct SharedResults {
    Vector force{2};
    Matrix tangent{2, 2};
    ID code{2};
    SharedResults() {
        code(0) = 2; // P
        code(1) = 1; // Mz
    }
};

SharedResults &shared() {
    static SharedResults results;
    return results;
}

} // namespace

UniaxialFiber2d::UniaxialFiber2d(int tag, UniaxialMaterial &theMat, double A, double yLoc)
    : Fiber(tag, classTags::fiber::UniaxialFiber2d), theMaterial(nullptr), area(A), y(-yLoc) {
    theMaterial = theMat.getCopy();
    if (theMaterial == nullptr) {
        fatal("UniaxialFiber2d::UniaxialFiber2d  -- failed to get copy of "
              "UniaxialMaterial\n");
    }
}

UniaxialFiber2d::UniaxialFiber2d()
    : Fiber(0, classTags::fiber::UniaxialFiber2d), theMaterial(nullptr), area(0.0), y(0.0) {}

UniaxialFiber2d::~UniaxialFiber2d() {
    delete theMaterial;
}

int UniaxialFiber2d::setTrialFiberStrain(const Vector &deformations) {
    if (theMaterial == nullptr || deformations.Size() < 2)
        return -1;
    return theMaterial->setTrialStrain(deformations(0) + y * deformations(1), 0.0);
}

const Vector &UniaxialFiber2d::getStressResultantContribution() {
    Vector &fs = shared().force;
    double f = theMaterial != nullptr ? theMaterial->getStress() * area : 0.0;
    fs(0) = f;
    fs(1) = f * y;
    return fs;
}

const Matrix &UniaxialFiber2d::getTangentContribution() {
    Matrix &ks = shared().tangent;
    double k = theMaterial != nullptr ? theMaterial->getTangent() * area : 0.0;
    ks(0, 0) = k;
    ks(0, 1) = ks(1, 0) = k * y;
    ks(1, 1) = k * y * y;
    return ks;
}

int UniaxialFiber2d::commitState() {
    return theMaterial != nullptr ? theMaterial->commitState() : -1;
}

int UniaxialFiber2d::revertToLastCommit() {
    return theMaterial != nullptr ? theMaterial->revertToLastCommit() : -1;
}

int UniaxialFiber2d::revertToStart() {
    return theMaterial != nullptr ? theMaterial->revertToStart() : -1;
}

Fiber *UniaxialFiber2d::getCopy() {
    if (theMaterial == nullptr)
        return new UniaxialFiber2d();
    return new UniaxialFiber2d(getTag(), *theMaterial, area, -y);
}

int UniaxialFiber2d::getOrder() {
    return 2;
}

const ID &UniaxialFiber2d::getType() {
    return shared().code;
}

ResponseHandle *UniaxialFiber2d::setResponse(const char **argv, int argc, Information &info) {
    if (argc == 0)
        return nullptr;
    if (std::strcmp(argv[0], "force") == 0 || std::strcmp(argv[0], "forces") == 0)
        return new FiberResponseHandle(this, 1, Vector(2));
    if (theMaterial == nullptr)
        return nullptr;
    return theMaterial->setResponse(argv, argc, info);
}

int UniaxialFiber2d::getResponse(int responseID, Information &info) {
    if (responseID == 1)
        return info.setVector(getStressResultantContribution());
    return -1;
}

void UniaxialFiber2d::getLocation(double &yLoc, double &zLoc) {
    yLoc = -y;
    zLoc = 0.0;
}

UniaxialMaterial *UniaxialFiber2d::getMaterial() {
    return theMaterial;
}

double UniaxialFiber2d::getArea() {
    return area;
}

void UniaxialFiber2d::Print(MessageStream &s, int) {
    s << "\nUniaxialFiber2d, tag: " << getTag() << "\n";
    s << "\tArea: " << area << "\n";
    s << "\tMatrix as: " << 1.0 << " " << y << "\n";
    s << "\tMaterial, tag: " << (theMaterial != nullptr ? theMaterial->getTag() : 0) << "\n";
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
    dData(1) = y;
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
    y = dData(1);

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
