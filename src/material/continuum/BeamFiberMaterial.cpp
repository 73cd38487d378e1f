#include "material/continuum/BeamFiberMaterial.h"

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

const int wrapperClassTag = classTags::ndMaterial::BeamFiberMaterial;
const int order = 3;
const int solved = 3;
const int maxPasses = 25;
// Local position of each three-dimensional component.
const int localOf[6] = {0, 3, 4, 1, 5, 2};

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

BeamFiberMaterial::BeamFiberMaterial(int tag, NDMaterial &the3DMaterial)
    : NDMaterial(tag, wrapperClassTag), Teps22(0.0), Teps33(0.0), Tgamma23(0.0), Ceps22(0.0),
      Ceps33(0.0), Cgamma23(0.0), theMaterial(the3DMaterial.getCopy("ThreeDimensional")),
      strain(order) {
    if (theMaterial == nullptr)
        *consoleStream
            << "BeamFiberMaterial::BeamFiberMaterial -- failed to get copy of material\n";
}

BeamFiberMaterial::BeamFiberMaterial()
    : NDMaterial(0, wrapperClassTag), Teps22(0.0), Teps33(0.0), Tgamma23(0.0), Ceps22(0.0),
      Ceps33(0.0), Cgamma23(0.0), theMaterial(nullptr), strain(order) {}

BeamFiberMaterial::~BeamFiberMaterial() {
    delete theMaterial;
}

int BeamFiberMaterial::refuseWithoutMaterial(const char *operation) const {
    *consoleStream << "BeamFiberMaterial::" << operation << " - no three-dimensional material\n";
    return -1;
}

int BeamFiberMaterial::setTrialStrain(const Vector &v) {
    if (theMaterial == nullptr)
        return refuseWithoutMaterial("setTrialStrain");
    if (v.Size() != order)
        return refuseSize("BeamFiberMaterial::setTrialStrain", v.Size(), order);
    strain = v;
    Scratch &s = scratch();
    double scale = 0.0;
    for (int pass = 1; pass <= maxPasses; pass++) {
        const double e[6] = {v(0), Teps22, Teps33, v(1), Tgamma23, v(2)};
        for (int i = 0; i < 6; i++)
            s.strain3D(i) = e[i];
        if (theMaterial->setTrialStrain(s.strain3D) < 0) {
            *consoleStream
                << "BeamFiberMaterial::setTrialStrain - setStrain failed in material with strain "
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
            *consoleStream << "BeamFiberMaterial::setTrialStrain - singular tangent of the solved "
                              "components\n";
            return -1;
        }
        const Vector &x = s.correction;
        Teps22 -= x(0);
        Teps33 -= x(1);
        Tgamma23 -= x(2);
        // The last correction is always applied; the test reads the stress of
        // the pass before it.
        if (residualNorm <= relativeTolerance * scale)
            return 0;
    }
    *consoleStream << "BeamFiberMaterial::setTrialStrain - no convergence of the solved strains in "
                   << maxPasses << " passes\n";
    return -1;
}

const Vector &BeamFiberMaterial::getStrain() {
    return strain;
}

const Vector &BeamFiberMaterial::getStress() {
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

const Matrix &BeamFiberMaterial::condensedTangent(const Matrix &tangent3D) {
    Scratch &s = scratch();
    reorder(tangent3D, localOf, s.localTangent);
    if (condense(s.localTangent, order, s.tangent) < 0) {
        *consoleStream
            << "BeamFiberMaterial::getTangent - singular tangent of the solved components\n";
        s.tangent.Zero();
    }
    return s.tangent;
}

const Matrix &BeamFiberMaterial::getTangent() {
    if (theMaterial == nullptr) {
        scratch().tangent.Zero();
        return scratch().tangent;
    }
    return condensedTangent(theMaterial->getTangent());
}

const Matrix &BeamFiberMaterial::getInitialTangent() {
    if (theMaterial == nullptr)
        return getTangent();
    return condensedTangent(theMaterial->getInitialTangent());
}

double BeamFiberMaterial::getDensity() {
    return theMaterial != nullptr ? theMaterial->getDensity() : 0.0;
}

int BeamFiberMaterial::commitState() {
    Ceps22 = Teps22;
    Ceps33 = Teps33;
    Cgamma23 = Tgamma23;
    return theMaterial != nullptr ? theMaterial->commitState() : 0;
}

int BeamFiberMaterial::revertToLastCommit() {
    Teps22 = Ceps22;
    Teps33 = Ceps33;
    Tgamma23 = Cgamma23;
    return theMaterial != nullptr ? theMaterial->revertToLastCommit() : 0;
}

int BeamFiberMaterial::revertToStart() {
    Teps22 = 0.0;
    Ceps22 = 0.0;
    Teps33 = 0.0;
    Ceps33 = 0.0;
    Tgamma23 = 0.0;
    Cgamma23 = 0.0;
    return theMaterial != nullptr ? theMaterial->revertToStart() : 0;
}

NDMaterial *BeamFiberMaterial::getCopy(const char *type) {
    if (type != nullptr && std::strcmp(type, "BeamFiber") == 0)
        return getCopy();
    return nullptr;
}

NDMaterial *BeamFiberMaterial::getCopy() {
    if (theMaterial == nullptr)
        return nullptr;
    // The wrapped material starts afresh; the solved strains come along.
    auto *copy = new BeamFiberMaterial(getTag(), *theMaterial);
    if (!copy->hasMaterial()) {
        delete copy;
        return nullptr;
    }
    copy->Teps22 = Teps22;
    copy->Ceps22 = Ceps22;
    copy->Teps33 = Teps33;
    copy->Ceps33 = Ceps33;
    copy->Tgamma23 = Tgamma23;
    copy->Cgamma23 = Cgamma23;
    return copy;
}

const char *BeamFiberMaterial::getType() const {
    return "BeamFiber";
}

int BeamFiberMaterial::getOrder() const {
    return order;
}

void BeamFiberMaterial::Print(MessageStream &s, int flag) {
    s << "BeamFiberMaterial, tag: " << getTag() << "\n";
    s << "\tWrapped material: " << (theMaterial ? theMaterial->getTag() : 0) << "\n";
    if (theMaterial != nullptr)
        theMaterial->Print(s, flag);
}

int BeamFiberMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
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
        *consoleStream << "BeamFiberMaterial::sendSelf() - failed to send id data\n";
        return result;
    }
    Vector data(solved);
    data(0) = Ceps22;
    data(1) = Ceps33;
    data(2) = Cgamma23;
    result = channel.sendVector(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << "BeamFiberMaterial::sendSelf() - failed to send vector data\n";
        return result;
    }
    result = theMaterial->sendSelf(commitTag, channel);
    if (result < 0)
        *consoleStream << "BeamFiberMaterial::sendSelf() - failed to send vector material\n";
    return result;
}

int BeamFiberMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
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
    Ceps22 = data(0);
    Ceps33 = data(1);
    Cgamma23 = data(2);
    Teps22 = Ceps22;
    Teps33 = Ceps33;
    Tgamma23 = Cgamma23;
    result = theMaterial->recvSelf(commitTag, channel, broker);
    if (result < 0)
        *consoleStream << "BeamFiberMaterial::sendSelf() - failed to send vector material\n";
    return result;
}
