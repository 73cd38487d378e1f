#include "material/continuum/PlateFiberMaterial.h"

#include "core/ClassTags.h"
#include <cmath>
#include <cstring>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "material/continuum/StrainSize.h"
#include "material/continuum/WrapperCondensation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

using namespace wrapper_condensation;

namespace {

const int wrapperClassTag = classTags::ndMaterial::PlateFiberMaterial;
const int order = 5;
const int solved = 1;
const int maxPasses = 10;
// Local position of each three-dimensional component.
const int localOf[6] = {0, 1, 5, 2, 3, 4};

struct Scratch {
    Vector strain3D{6};
    Vector localStress{6};
    Matrix localTangent{6, 6};
    Vector residual{solved};
    Vector correction{solved};
    Vector stress{order};
    Matrix tangent{order, order};
};

Scratch &scratch() {
    static Scratch s;
    return s;
}

double norm(const Vector &v) {
    double sum = 0.0;
    for (int i = 0; i < v.Size(); i++)
        sum += v(i) * v(i);
    return std::sqrt(sum);
}

} // namespace

PlateFiberMaterial::PlateFiberMaterial(int tag, NDMaterial &the3DMaterial)
    : NDMaterial(tag, wrapperClassTag), Teps33(0.0), Ceps33(0.0),
      theMaterial(the3DMaterial.getCopy("ThreeDimensional")), strain(order) {}

PlateFiberMaterial::PlateFiberMaterial()
    : NDMaterial(0, wrapperClassTag), Teps33(0.0), Ceps33(0.0), theMaterial(nullptr),
      strain(order) {}

PlateFiberMaterial::~PlateFiberMaterial() {
    delete theMaterial;
}

int PlateFiberMaterial::refuseWithoutMaterial(const char *operation) const {
    *consoleStream << "PlateFiberMaterial::" << operation << " - no three-dimensional material\n";
    return -1;
}

int PlateFiberMaterial::setTrialStrain(const Vector &v) {
    if (theMaterial == nullptr)
        return refuseWithoutMaterial("setTrialStrain");
    if (v.Size() != order)
        return refuseSize("PlateFiberMaterial::setTrialStrain", v.Size(), order);
    strain = v;
    Scratch &s = scratch();
    double scale = 0.0;
    for (int pass = 1; pass <= maxPasses; pass++) {
        const double e[6] = {v(0), v(1), Teps33, v(2), v(3), v(4)};
        for (int i = 0; i < 6; i++)
            s.strain3D(i) = e[i];
        if (theMaterial->setTrialStrain(s.strain3D) < 0) {
            *consoleStream << "PlateFiberMaterial::setTrialStrain - material failed in "
                              "setTrialStrain() with strain "
                           << s.strain3D;
            return -1;
        }
        reorder(theMaterial->getStress(), localOf, s.localStress);
        reorder(theMaterial->getTangent(), localOf, s.localTangent);
        for (int k = 0; k < solved; k++)
            s.residual(k) = s.localStress(order + k);
        const double residualNorm = norm(s.residual);
        scale = std::fmax(scale, norm(s.localStress));
        if (solveTrailing(s.localTangent, s.residual, s.correction) < 0) {
            *consoleStream << "PlateFiberMaterial::setTrialStrain - singular tangent of the solved "
                              "components\n";
            return -1;
        }
        const Vector &x = s.correction;
        Teps33 -= x(0);
        // The last correction is always applied; the test reads the stress of
        // the pass before it.
        if (residualNorm <= relativeTolerance * scale)
            return 0;
    }
    *consoleStream
        << "PlateFiberMaterial::setTrialStrain - no convergence of the solved strains in "
        << maxPasses << " passes\n";
    return -1;
}

const Vector &PlateFiberMaterial::getStrain() {
    return strain;
}

const Vector &PlateFiberMaterial::getStress() {
    Scratch &s = scratch();
    if (theMaterial == nullptr) {
        s.stress.Zero();
        return s.stress;
    }
    reorder(theMaterial->getStress(), localOf, s.localStress);
    for (int i = 0; i < order; i++)
        s.stress(i) = s.localStress(i);
    return s.stress;
}

const Matrix &PlateFiberMaterial::condensedTangent(const Matrix &tangent3D) {
    Scratch &s = scratch();
    reorder(tangent3D, localOf, s.localTangent);
    if (condense(s.localTangent, order, s.tangent) < 0) {
        *consoleStream
            << "PlateFiberMaterial::getTangent - singular tangent of the solved components\n";
        s.tangent.Zero();
    }
    return s.tangent;
}

const Matrix &PlateFiberMaterial::getTangent() {
    if (theMaterial == nullptr) {
        scratch().tangent.Zero();
        return scratch().tangent;
    }
    return condensedTangent(theMaterial->getTangent());
}

const Matrix &PlateFiberMaterial::getInitialTangent() {
    *consoleStream << "PlateFiberMaterial::getInitialTangent() - not yet implemented\n";
    return getTangent();
}

double PlateFiberMaterial::getDensity() {
    return theMaterial != nullptr ? theMaterial->getDensity() : 0.0;
}

int PlateFiberMaterial::commitState() {
    Ceps33 = Teps33;
    return theMaterial != nullptr ? theMaterial->commitState() : 0;
}

int PlateFiberMaterial::revertToLastCommit() {
    Teps33 = Ceps33;
    return theMaterial != nullptr ? theMaterial->revertToLastCommit() : 0;
}

int PlateFiberMaterial::revertToStart() {
    Teps33 = 0.0;
    Ceps33 = 0.0;
    return theMaterial != nullptr ? theMaterial->revertToStart() : 0;
}

NDMaterial *PlateFiberMaterial::getCopy(const char *type) {
    // One form only: every word gets it.
    (void)type;
    return getCopy();
}

NDMaterial *PlateFiberMaterial::getCopy() {
    if (theMaterial == nullptr)
        return nullptr;
    // The wrapped material starts afresh; the solved strains come along.
    auto *copy = new PlateFiberMaterial(getTag(), *theMaterial);
    if (!copy->hasMaterial()) {
        delete copy;
        return nullptr;
    }
    copy->Teps33 = Teps33;
    copy->Ceps33 = Ceps33;
    return copy;
}

const char *PlateFiberMaterial::getType() const {
    return "PlateFiber";
}

int PlateFiberMaterial::getOrder() const {
    return order;
}

void PlateFiberMaterial::Print(MessageStream &s, int flag) {
    s << "General Plate Fiber Material \n";
    s << " Tag: " << getTag() << "\n";
    s << "using the 3D material : \n";
    if (theMaterial != nullptr)
        theMaterial->Print(s, flag);
}

int PlateFiberMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    if (theMaterial == nullptr)
        return refuseWithoutMaterial("sendSelf");
    ID idData(3);
    idData(0) = getTag();
    idData(1) = theMaterial->getClassTag();
    int matDbTag = theMaterial->getDbTag();
    if (matDbTag == 0) {
        matDbTag = channel.newDbTag();
        theMaterial->setDbTag(matDbTag);
    }
    idData(2) = matDbTag;
    int result = channel.sendID(getDbTag(), commitTag, idData);
    if (result < 0) {
        *consoleStream << "PlateFiberMaterial::sendSelf() - failed to send id data\n";
        return result;
    }
    Vector data(solved);
    data(0) = Ceps33;
    result = channel.sendVector(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << "PlateFiberMaterial::sendSelf() - failed to send vector data\n";
        return result;
    }
    result = theMaterial->sendSelf(commitTag, channel);
    if (result < 0)
        *consoleStream << "PlateFiberMaterial::sendSelf() - failed to send vector material\n";
    return result;
}

// The receive messages name the beam-fiber wrapper: kept as specified.
int PlateFiberMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    ID idData(3);
    int result = channel.recvID(getDbTag(), commitTag, idData);
    if (result < 0) {
        *consoleStream << "BeamFiberMaterial::sendSelf() - failed to send id data\n";
        return result;
    }
    setTag(idData(0));
    const int matClassTag = idData(1);
    if (theMaterial == nullptr || theMaterial->getClassTag() != matClassTag) {
        delete theMaterial;
        theMaterial = broker.getNewNDMaterial(matClassTag);
        if (theMaterial == nullptr) {
            *consoleStream << "BeamFiberMaterial::recvSelf() - failed to get a material of type: "
                           << matClassTag << "\n";
            return -1;
        }
    }
    theMaterial->setDbTag(idData(2));
    Vector data(solved);
    result = channel.recvVector(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << "BeamFiberMaterial::sendSelf() - failed to send vector data\n";
        return result;
    }
    Ceps33 = data(0);
    Teps33 = Ceps33;
    result = theMaterial->recvSelf(commitTag, channel, broker);
    if (result < 0)
        *consoleStream << "BeamFiberMaterial::sendSelf() - failed to send vector material\n";
    return result;
}
