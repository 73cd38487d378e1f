/*
 * Implements the four-node plane quad shared by two element classes, each a set of compile-time
 * traits. Attaching to a domain resolves the nodes and forms the edge-pressure load. After that,
 * update() turns nodal trial displacements into strains at four points, and the stiffness methods
 * integrate the materials' tangents over those points. Shape functions and the last linear update
 * are cached against the domain's parameter stamp, so whatever replaces nodes or alters material
 * state has to invalidate them. Matrices are formed in static storage, so a caller must use or
 * copy one before asking for the next.
 */
#include "element/continuum/FourNodeQuadBase.h"

#include <cstring>

#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "element/continuum/BilinearQuad.h"
#include "element/continuum/ContinuumElementSupport.h"
#include "material/continuum/NDMaterial.h"

template <class Traits>
FourNodeQuadBase<Traits>::FourNodeQuadBase(int tag, int nd1, int nd2, int nd3, int nd4, double t,
                                           double r, double p)
    : Element(tag, Traits::classTag), pointMaterials(nullptr),
      externalNodes(4), nodePointers{nullptr, nullptr, nullptr, nullptr}, elementLoad(numDOF),
      pressureNodalLoad(numDOF), thickness(t), rho(r), pressure(p), initialStiffness(nullptr) {
    externalNodes(0) = nd1;
    externalNodes(1) = nd2;
    externalNodes(2) = nd3;
    externalNodes(3) = nd4;
}

template <class Traits>
FourNodeQuadBase<Traits>::FourNodeQuadBase()
    : Element(0, Traits::classTag), pointMaterials(nullptr),
      externalNodes(4), nodePointers{nullptr, nullptr, nullptr, nullptr}, elementLoad(numDOF),
      pressureNodalLoad(numDOF), thickness(0.0), rho(0.0), pressure(0.0),
      initialStiffness(nullptr) {}

// The element owns its point materials, the array holding them and the kept initial stiffness; the
// nodes are only pointed to and are left alone.
template <class Traits> FourNodeQuadBase<Traits>::~FourNodeQuadBase() {
    if (pointMaterials != nullptr)
        for (int i = 0; i < 4; i++)
            delete pointMaterials[i];
    delete[] pointMaterials;
    delete initialStiffness;
}

template <class Traits> typename FourNodeQuadBase<Traits>::Work &FourNodeQuadBase<Traits>::work() {
    static Work w;
    return w;
}

// Builds the four copies in a local array and publishes it only when all have passed, so
// pointMaterials is either null or fully filled. The other methods rely on this when they test
// just the array pointer. An array already held is not released here, so the element must have no
// materials when this is called.
template <class Traits>
void FourNodeQuadBase<Traits>::copyMaterials(NDMaterial &m, const char *type) {
    NDMaterial **copies = new NDMaterial *[4] {};
    for (int i = 0; i < 4; i++) {
        copies[i] = m.getCopy(type);
        // A copy of another order would be read past its end.
        if (copies[i] == nullptr || copies[i]->getOrder() != 3) {
            *consoleStream << Traits::name << "::" << Traits::name
                           << " -- failed to get a copy of material model\n";
            // Includes index i, because the rejected copy may be a real object of the wrong order;
            // deleting a null one does nothing.
            for (int k = 0; k <= i; k++)
                delete copies[k];
            delete[] copies;
            return;
        }
    }
    pointMaterials = copies;
}

template <class Traits> void FourNodeQuadBase<Traits>::setDomain(Domain *theDomain) {
    // Both caches go first: the stamp alone cannot tell that the element now stands on different
    // nodes.
    shapesStamp = 0;
    forgetUpdate();
    if (theDomain == nullptr) {
        for (Node *&n : nodePointers)
            n = nullptr;
        return;
    }
    if (!continuum_support::findNodes(*theDomain, externalNodes, nodePointers, Traits::dofsPerNode,
                                      2, Traits::name, getTag()))
        return;
    // Reached only with all nodes found, and the pressure load comes last because it is formed
    // from them.
    DomainItem::setDomain(theDomain);
    formPressureNodalLoad();
}

// A stamp of 0 never counts as a match, so the shapes are then formed on every call. Otherwise an
// equal stamp means detJ and shape are still current.
template <class Traits> void FourNodeQuadBase<Traits>::evaluateShapes() {
    const long long stamp = currentParameterStamp();
    if (stamp != 0 && stamp == shapesStamp)
        return;
    for (int i = 0; i < 4; i++)
        detJ[i] = bilinear_quad::evaluate(nodePointers, bilinear_quad::points[i][0],
                                          bilinear_quad::points[i][1], shape[i]);
    shapesStamp = stamp;
}

template <class Traits> int FourNodeQuadBase<Traits>::update() {
    if (!attached() || pointMaterials == nullptr) {
        *consoleStream << Traits::name << "::update - element " << getTag()
                       << " has no nodes or materials to work with\n";
        return -1;
    }
    Work &w = work();
    // Comes before the displacement test, so the shapes are current even when the strains are not
    // set again.
    evaluateShapes();
    double u[2][4];
    bilinear_quad::trialDisplacements(nodePointers, u);
    // Compared bit for bit: the strains they give are those held.
    if (updatedDisplacements() != nullptr && std::memcmp(u, updated, sizeof u) == 0)
        return updateResult;
    // Material results are summed, and a failing point does not stop the others from receiving
    // their strains.
    int result = 0;
    for (int i = 0; i < 4; i++) {
        bilinear_quad::strain(shape[i], u, w.strain);
        result += pointMaterials[i]->setTrialStrain(w.strain);
    }
    // Only linear points are remembered: for others, setting the same strain again may matter. The
    // result is stored too, so a skipped update reports the same failure as the one it repeats.
    if (everyPoint(&NDMaterial::hasLinearStress)) {
        std::memcpy(updated, u, sizeof u);
        updateResult = result;
        updateStamp = currentParameterStamp();
    }
    return result;
}

template <class Traits>
bool FourNodeQuadBase<Traits>::everyPoint(bool (NDMaterial::*promise)() const) const {
    if (pointMaterials == nullptr)
        return false;
    for (int i = 0; i < 4; i++)
        if (pointMaterials[i] == nullptr || !(pointMaterials[i]->*promise)())
            return false;
    return true;
}

template <class Traits>
const double (*FourNodeQuadBase<Traits>::updatedDisplacements() const)[4] {
    const long long stamp = currentParameterStamp();
    if (stamp == 0 || stamp != updateStamp)
        return nullptr;
    return updated;
}

// Sums the contributions of the four points into the shared matrix. Without nodes or materials the
// result is a zero matrix of full size.
template <class Traits> const Matrix &FourNodeQuadBase<Traits>::formStiffness(bool initial) {
    Work &w = work();
    Matrix &K = w.K;
    K.Zero();
    if (!attached() || pointMaterials == nullptr)
        return K;
    evaluateShapes();
    for (int i = 0; i < 4; i++) {
        // Volume belonging to the point: thickness 0.5, weight 1 and determinant 0.25 give 0.125.
        const double dV = thickness * bilinear_quad::weights[i] * detJ[i];
        const Matrix &D =
            initial ? pointMaterials[i]->getInitialTangent() : pointMaterials[i]->getTangent();
        // The dofs per node set the spacing of the entries, which leaves room for the pressure dof
        // where there is one.
        bilinear_quad::addStiffness(K, D, shape[i], dV, Traits::dofsPerNode);
    }
    return K;
}

template <class Traits> const Matrix &FourNodeQuadBase<Traits>::getTangentStiff() {
    return formStiffness(false);
}

template <class Traits> const Matrix &FourNodeQuadBase<Traits>::getInitialStiff() {
    if (initialStiffness != nullptr)
        return *initialStiffness;
    // K lies in the shared storage, so keeping it takes a copy. The zero matrix of an unattached
    // element is not kept, or it would still be returned after attaching.
    const Matrix &K = formStiffness(true);
    if (attached() && pointMaterials != nullptr)
        initialStiffness = new Matrix(K);
    return K;
}

// Leaves the edge-pressure load alone, since that is held in its own vector.
template <class Traits> void FourNodeQuadBase<Traits>::zeroLoad() {
    elementLoad.Zero();
}

template <class Traits> int FourNodeQuadBase<Traits>::addLoad(ElementalLoad *, double) {
    *consoleStream << Traits::name << "::addLoad - load type unknown for ele with tag: " << getTag()
                   << "\n";
    return -1;
}

template <class Traits> void FourNodeQuadBase<Traits>::formPressureNodalLoad() {
    pressureNodalLoad.Zero();
    if (pressure == 0.0 || !attached())
        return;
    // Half the edge's pressure, as a share for one node. With pressure 10 and thickness 0.2 this
    // is 5 for FourNodeQuad and 1 for FourNodeQuadUP.
    const double p = Traits::pressureOverThickness ? 0.5 * thickness * pressure : 0.5 * pressure;
    bilinear_quad::addEdgePressure(nodePointers, p, Traits::dofsPerNode, pressureNodalLoad);
}

// A failure in the base class is reported and counted, but the materials are still committed.
template <class Traits> int FourNodeQuadBase<Traits>::commitState() {
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << Traits::commitFailure;
    if (pointMaterials != nullptr)
        for (int i = 0; i < 4; i++)
            result += pointMaterials[i]->commitState();
    return result;
}

template <class Traits> int FourNodeQuadBase<Traits>::revertToLastCommit() {
    // The materials are about to leave the state set by the last update. If it stayed remembered,
    // an update with unchanged displacements would skip setting their strains.
    forgetUpdate();
    int result = 0;
    if (pointMaterials != nullptr)
        for (int i = 0; i < 4; i++)
            result += pointMaterials[i]->revertToLastCommit();
    return result;
}

template <class Traits> int FourNodeQuadBase<Traits>::revertToStart() {
    forgetUpdate();
    int result = 0;
    if (pointMaterials != nullptr)
        for (int i = 0; i < 4; i++)
            result += pointMaterials[i]->revertToStart();
    return result;
}

template <class Traits>
ResponseHandle *FourNodeQuadBase<Traits>::pointMaterialResponse(const char **argv, int argc,
                                                                Information &info) {
    const int n = continuum_support::pointNumber(argc > 1 ? argv[1] : nullptr);
    if (n < 1 || n > 4 || pointMaterials == nullptr)
        return nullptr;
    return pointMaterials[n - 1]->setResponse(argv + 2, argc - 2, info);
}

template <class Traits>
int FourNodeQuadBase<Traits>::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    if (std::strcmp(argv[0], "rho") == 0) {
        info.kind = Information::DoubleKind;
        info.doubleValue = rho;
        return 1;
    }
    if (std::strcmp(argv[0], "pressure") == 0) {
        info.kind = Information::DoubleKind;
        info.doubleValue = pressure;
        return 2;
    }
    if (std::strcmp(argv[0], "material") == 0) {
        const int n = continuum_support::pointNumber(argc > 1 ? argv[1] : nullptr);
        if (n < 1 || n > 4 || pointMaterials == nullptr)
            return -1;
        const int r = pointMaterials[n - 1]->setParameter(argv + 2, argc - 2, info);
        // The limit keeps point and identifier separable: point 2 with identifier 5 gives 205,
        // while 105 at point 1 would be indistinguishable from it.
        if (r >= 0 && r < 100)
            return 100 * n + r;
        return -1;
    }
    return -1;
}

template <class Traits>
int FourNodeQuadBase<Traits>::updateParameter(int parameterID, Information &info) {
    // rho and the materials' parameters enter the kept matrices.
    tellParameterChange();
    forgetUpdate();
    if (parameterID == 1) {
        rho = info.doubleValue;
        return 0;
    }
    if (parameterID == 2) {
        pressure = info.doubleValue;
        // The load vector is precomputed, so a new pressure has no effect until it is formed
        // again.
        formPressureNodalLoad();
        return 0;
    }
    if (parameterID >= 100) {
        // Integer division recovers the point: 307 gives point 3 and material parameter 7.
        // Identifiers from 500 up fall outside the four points and fail.
        const int n = parameterID / 100;
        if (n >= 1 && n <= 4 && pointMaterials != nullptr)
            return pointMaterials[n - 1]->updateParameter(parameterID - 100 * n, info);
    }
    return -1;
}

// The member definitions live in this source file, so each traits type needs an instantiation here
// to match its extern declaration in the header.
template class FourNodeQuadBase<FourNodeQuadTraits>;
template class FourNodeQuadBase<FourNodeQuadUPTraits>;
