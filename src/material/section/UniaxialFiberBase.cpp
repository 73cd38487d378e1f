/*
 * Forms a fiber's force and tangent contributions from one material and the row (1, as[0], ...),
 * alike for one or two coordinates. Stress times area scales the row, and tangent times area
 * scales its outer product. Both results go into storage shared by all fibers of the same Traits,
 * so a caller must use one fiber's result before asking the next. The derived classes set the
 * trial strain first; the getters here read the material in the state that left it.
 */
#include "material/section/UniaxialFiberBase.h"

#include <cstring>

#include "core/Fatal.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/section/FiberResponseHandle.h"
#include "material/section/SharedResults.h"
#include "material/section/UniaxialFiber2d.h"
#include "material/section/UniaxialFiber3d.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

template <class Traits>
UniaxialFiberBase<Traits>::UniaxialFiberBase(int tag, int classTag)
    : Fiber(tag, classTag), theMaterial(nullptr), area(0.0), as{} {}

template <class Traits>
UniaxialFiberBase<Traits>::UniaxialFiberBase(int tag, int classTag, UniaxialMaterial &theMat,
                                             double A, const double (&coords)[numCoords])
    : Fiber(tag, classTag), theMaterial(nullptr), area(A), as{} {
    // An array member cannot be initialized from another array, hence the loop.
    for (int i = 0; i < numCoords; i++)
        as[i] = coords[i];
    // The fiber owns this copy and deletes it in its destructor; the caller keeps theMat.
    theMaterial = theMat.getCopy();
    if (theMaterial == nullptr) {
        fatal(Traits::copyFailed);
    }
}

template <class Traits> UniaxialFiberBase<Traits>::~UniaxialFiberBase() {
    delete theMaterial;
}

template <class Traits> const Vector &UniaxialFiberBase<Traits>::getStressResultantContribution() {
    Vector &fs = sharedResults<Traits>().resultant;
    // Without a material the contribution is zero. With stress 10, area 2 and y = 3 the plane
    // fiber gives f = 20 and the result (20, -60).
    double f = theMaterial != nullptr ? theMaterial->getStress() * area : 0.0;
    fs(0) = f;
    for (int i = 0; i < numCoords; i++)
        fs(1 + i) = f * as[i];
    return fs;
}

template <class Traits> const Matrix &UniaxialFiberBase<Traits>::getTangentContribution() {
    Matrix &ks = sharedResults<Traits>().tangent;
    // With tangent 100, area 2 and y = 3, k is 200 and the plane fiber's matrix has the rows (200,
    // -600) and (-600, 1800).
    double k = theMaterial != nullptr ? theMaterial->getTangent() * area : 0.0;
    ks(0, 0) = k;
    for (int i = 0; i < numCoords; i++) {
        ks(0, 1 + i) = ks(1 + i, 0) = k * as[i];
        // Starting at j = i visits each pair of coordinates once; the double assignment mirrors it
        // and keeps the matrix symmetric.
        for (int j = i; j < numCoords; j++)
            ks(1 + i, 1 + j) = ks(1 + j, 1 + i) = k * as[i] * as[j];
    }
    return ks;
}

// A fiber without a material reports -1 here and in both reverts, although its contributions are
// answered as zeros.
template <class Traits> int UniaxialFiberBase<Traits>::commitState() {
    return theMaterial != nullptr ? theMaterial->commitState() : -1;
}

template <class Traits> int UniaxialFiberBase<Traits>::revertToLastCommit() {
    return theMaterial != nullptr ? theMaterial->revertToLastCommit() : -1;
}

template <class Traits> int UniaxialFiberBase<Traits>::revertToStart() {
    return theMaterial != nullptr ? theMaterial->revertToStart() : -1;
}

template <class Traits> const ID &UniaxialFiberBase<Traits>::getType() {
    return sharedResults<Traits>().code;
}

template <class Traits>
ResponseHandle *UniaxialFiberBase<Traits>::setResponse(const char **argv, int argc,
                                                       Information &info) {
    if (argc == 0)
        return nullptr;
    // The fiber's own words are tested first, so "force" means the resultant contribution and does
    // not reach the material. Other words are passed on, which leaves 1 as the only number
    // getResponse knows.
    if (std::strcmp(argv[0], "force") == 0 || std::strcmp(argv[0], "forces") == 0)
        return new FiberResponseHandle(this, 1, Vector(Traits::order));
    if (theMaterial == nullptr)
        return nullptr;
    return theMaterial->setResponse(argv, argc, info);
}

template <class Traits>
int UniaxialFiberBase<Traits>::getResponse(int responseID, Information &info) {
    if (responseID == 1)
        return info.setVector(getStressResultantContribution());
    return -1;
}

template <class Traits> void UniaxialFiberBase<Traits>::Print(MessageStream &s, int) {
    s << "\n" << Traits::name << ", tag: " << getTag() << "\n";
    s << "\tArea: " << area << "\n";
    // The leading 1.0 is the factor of the axial component, which as does not store.
    s << "\tMatrix as: " << 1.0;
    for (int i = 0; i < numCoords; i++)
        s << " " << as[i];
    s << "\n";
    s << "\tMaterial, tag: " << (theMaterial != nullptr ? theMaterial->getTag() : 0) << "\n";
}

// Needs a material, three entries in idData and 1 + numCoords in dData. The layout of dData must
// stay in step with readLocation.
template <class Traits>
void UniaxialFiberBase<Traits>::fillRecord(ObjectChannel &channel, ID &idData, Vector &dData) {
    int matDbTag = theMaterial->getDbTag();
    // A tag of 0 means none assigned yet. A new one is stored in the material, so later sends
    // reuse it; if the channel also answers 0, the material stays untagged.
    if (matDbTag == 0) {
        matDbTag = channel.newDbTag();
        if (matDbTag != 0)
            theMaterial->setDbTag(matDbTag);
    }
    idData(0) = getTag();
    idData(1) = theMaterial->getClassTag();
    idData(2) = matDbTag;
    dData(0) = area;
    for (int i = 0; i < numCoords; i++)
        dData(1 + i) = as[i];
}

template <class Traits> void UniaxialFiberBase<Traits>::readLocation(const Vector &dData) {
    area = dData(0);
    for (int i = 0; i < numCoords; i++)
        as[i] = dData(1 + i);
}

template <class Traits>
bool UniaxialFiberBase<Traits>::materialOfClass(int classTag, FEM_ObjectBroker &broker) {
    // A material of the matching class is kept and refilled by the caller's recvSelf; one of
    // another class cannot take the incoming data and is dropped.
    if (theMaterial != nullptr && theMaterial->getClassTag() != classTag) {
        delete theMaterial;
        // Cleared so that the next test asks the broker for a replacement instead of keeping a
        // deleted object.
        theMaterial = nullptr;
    }
    if (theMaterial == nullptr) {
        theMaterial = broker.getNewUniaxialMaterial(classTag);
        if (theMaterial == nullptr) {
            *consoleStream << Traits::name << "::recvSelf() - "
                           << "failed to get a UniaxialMaterial of type " << classTag << "\n";
            return false;
        }
    }
    return true;
}

// The headers declare these two instantiations extern, and the template bodies are defined only
// here, so a further Traits struct needs its own line.
template class UniaxialFiberBase<UniaxialFiber2dTraits>;
template class UniaxialFiberBase<UniaxialFiber3dTraits>;
