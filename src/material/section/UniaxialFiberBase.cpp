#include "material/section/UniaxialFiberBase.h"

#include <cstring>

#include "core/Fatal.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/section/FiberResponseHandle.h"
#include "material/section/UniaxialFiber2d.h"
#include "material/section/UniaxialFiber3d.h"
#include "material/uniaxial/UniaxialMaterial.h"

namespace {

template <class Traits> struct SharedResults {
    Vector force{Traits::order};
    Matrix tangent{Traits::order, Traits::order};
    ID code{Traits::order};
    SharedResults() {
        for (int i = 0; i < Traits::order; i++)
            code(i) = Traits::codes[i];
    }
};

template <class Traits> SharedResults<Traits> &shared() {
    static SharedResults<Traits> results;
    return results;
}

} // namespace

template <class Traits>
UniaxialFiberBase<Traits>::UniaxialFiberBase(int tag, int classTag)
    : Fiber(tag, classTag), theMaterial(nullptr), area(0.0), as{} {}

template <class Traits>
UniaxialFiberBase<Traits>::UniaxialFiberBase(int tag, int classTag, UniaxialMaterial &theMat,
                                             double A, const double (&coords)[numCoords])
    : Fiber(tag, classTag), theMaterial(nullptr), area(A), as{} {
    for (int i = 0; i < numCoords; i++)
        as[i] = coords[i];
    theMaterial = theMat.getCopy();
    if (theMaterial == nullptr) {
        fatal(Traits::copyFailed);
    }
}

template <class Traits> UniaxialFiberBase<Traits>::~UniaxialFiberBase() {
    delete theMaterial;
}

template <class Traits> const Vector &UniaxialFiberBase<Traits>::getStressResultantContribution() {
    Vector &fs = shared<Traits>().force;
    double f = theMaterial != nullptr ? theMaterial->getStress() * area : 0.0;
    fs(0) = f;
    for (int i = 0; i < numCoords; i++)
        fs(1 + i) = f * as[i];
    return fs;
}

template <class Traits> const Matrix &UniaxialFiberBase<Traits>::getTangentContribution() {
    Matrix &ks = shared<Traits>().tangent;
    double k = theMaterial != nullptr ? theMaterial->getTangent() * area : 0.0;
    ks(0, 0) = k;
    for (int i = 0; i < numCoords; i++) {
        ks(0, 1 + i) = ks(1 + i, 0) = k * as[i];
        for (int j = i; j < numCoords; j++)
            ks(1 + i, 1 + j) = ks(1 + j, 1 + i) = k * as[i] * as[j];
    }
    return ks;
}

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
    return shared<Traits>().code;
}

template <class Traits>
ResponseHandle *UniaxialFiberBase<Traits>::setResponse(const char **argv, int argc,
                                                       Information &info) {
    if (argc == 0)
        return nullptr;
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
    s << "\tMatrix as: " << 1.0;
    for (int i = 0; i < numCoords; i++)
        s << " " << as[i];
    s << "\n";
    s << "\tMaterial, tag: " << (theMaterial != nullptr ? theMaterial->getTag() : 0) << "\n";
}

template class UniaxialFiberBase<UniaxialFiber2dTraits>;
template class UniaxialFiberBase<UniaxialFiber3dTraits>;
