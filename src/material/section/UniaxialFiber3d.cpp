#include "material/section/UniaxialFiber3d.h"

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
    Vector force{3};
    Matrix tangent{3, 3};
    ID code{3};
    Vector position{2};
    SharedResults() {
        code(0) = 2; // P
        code(1) = 1; // Mz
        code(2) = 4; // My
    }
};

SharedResults &shared() {
    static SharedResults results;
    return results;
}

} // namespace

UniaxialFiber3d::UniaxialFiber3d(int tag, UniaxialMaterial &theMat, double A,
                                 const Vector &position)
    : Fiber(tag, classTags::fiber::UniaxialFiber3d), theMaterial(nullptr),
      area(A), as{-position(0), position(1)} {
    theMaterial = theMat.getCopy();
    if (theMaterial == nullptr) {
        fatal("UniaxialFiber3d::UniaxialFiber2d -- failed to get copy of "
              "UniaxialMaterial\n");
    }
}

UniaxialFiber3d::UniaxialFiber3d()
    : Fiber(0, classTags::fiber::UniaxialFiber3d), theMaterial(nullptr), area(0.0), as{0.0, 0.0} {}

UniaxialFiber3d::~UniaxialFiber3d() {
    delete theMaterial;
}

int UniaxialFiber3d::setTrialFiberStrain(const Vector &deformations) {
    if (theMaterial == nullptr) {
        *consoleStream << "UniaxialFiber3d::setTrialFiberStrain() - no material!\n";
        return -1;
    }
    if (deformations.Size() < 3)
        return -1;
    double strain = deformations(0) + as[0] * deformations(1) + as[1] * deformations(2);
    return theMaterial->setTrialStrain(strain, 0.0);
}

const Vector &UniaxialFiber3d::getStressResultantContribution() {
    Vector &fs = shared().force;
    double f = theMaterial != nullptr ? theMaterial->getStress() * area : 0.0;
    fs(0) = f;
    fs(1) = as[0] * f;
    fs(2) = as[1] * f;
    return fs;
}

const Matrix &UniaxialFiber3d::getTangentContribution() {
    Matrix &ks = shared().tangent;
    double k = theMaterial != nullptr ? theMaterial->getTangent() * area : 0.0;
    double ys = as[0];
    double zs = as[1];
    ks(0, 0) = k;
    ks(0, 1) = ks(1, 0) = k * ys;
    ks(0, 2) = ks(2, 0) = k * zs;
    ks(1, 1) = k * ys * ys;
    ks(1, 2) = ks(2, 1) = k * ys * zs;
    ks(2, 2) = k * zs * zs;
    return ks;
}

int UniaxialFiber3d::commitState() {
    return theMaterial != nullptr ? theMaterial->commitState() : -1;
}

int UniaxialFiber3d::revertToLastCommit() {
    return theMaterial != nullptr ? theMaterial->revertToLastCommit() : -1;
}

int UniaxialFiber3d::revertToStart() {
    return theMaterial != nullptr ? theMaterial->revertToStart() : -1;
}

Fiber *UniaxialFiber3d::getCopy() {
    if (theMaterial == nullptr)
        return new UniaxialFiber3d();
    Vector &position = shared().position;
    position(0) = -as[0];
    position(1) = as[1];
    return new UniaxialFiber3d(getTag(), *theMaterial, area, position);
}

int UniaxialFiber3d::getOrder() {
    return 3;
}

const ID &UniaxialFiber3d::getType() {
    return shared().code;
}

ResponseHandle *UniaxialFiber3d::setResponse(const char **argv, int argc, Information &info) {
    if (argc == 0)
        return nullptr;
    if (std::strcmp(argv[0], "force") == 0 || std::strcmp(argv[0], "forces") == 0)
        return new FiberResponseHandle(this, 1, Vector(3));
    if (theMaterial == nullptr)
        return nullptr;
    return theMaterial->setResponse(argv, argc, info);
}

int UniaxialFiber3d::getResponse(int responseID, Information &info) {
    if (responseID == 1)
        return info.setVector(getStressResultantContribution());
    return -1;
}

void UniaxialFiber3d::getLocation(double &yLoc, double &zLoc) {
    yLoc = -as[0];
    zLoc = as[1];
}

UniaxialMaterial *UniaxialFiber3d::getMaterial() {
    return theMaterial;
}

double UniaxialFiber3d::getArea() {
    return area;
}

void UniaxialFiber3d::Print(MessageStream &s, int) {
    s << "\nUniaxialFiber3d, tag: " << getTag() << "\n";
    s << "\tArea: " << area << "\n";
    s << "\tMatrix as: " << 1.0 << " " << as[0] << " " << as[1] << "\n";
    s << "\tMaterial, tag: " << (theMaterial != nullptr ? theMaterial->getTag() : 0) << "\n";
}

int UniaxialFiber3d::sendSelf(int commitTag, ObjectChannel &channel) {
    if (theMaterial == nullptr) {
        *consoleStream << "UniaxialFiber3d::sendSelf() -  the material failed in sendSelf()\n";
        return -3;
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
    if (channel.sendID(dbTag, commitTag, idData) < 0) {
        *consoleStream << "UniaxialFiber3d::sendSelf() -  failed to send ID data\n";
        return -1;
    }

    Vector dData(3);
    dData(0) = area;
    dData(1) = as[0];
    dData(2) = as[1];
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
    area = dData(0);
    as[0] = dData(1);
    as[1] = dData(2);

    int matClassTag = idData(1);
    if (theMaterial != nullptr && theMaterial->getClassTag() != matClassTag) {
        delete theMaterial;
        theMaterial = nullptr;
    }
    if (theMaterial == nullptr) {
        theMaterial = broker.getNewUniaxialMaterial(matClassTag);
        if (theMaterial == nullptr) {
            *consoleStream << "UniaxialFiber3d::recvSelf() - "
                           << "failed to get a UniaxialMaterial of type " << matClassTag << "\n";
            return -3;
        }
    }
    theMaterial->setDbTag(idData(2));
    if (theMaterial->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << "UniaxialFiber3d::recvSelf() -  the material failed in recvSelf()\n";
        return -4;
    }
    return 0;
}
