/*
 * Ties two nodes with uniaxial springs by projecting nodal motion onto the spring directions and
 * projecting spring forces and stiffness back onto the nodal dofs. The constructor or recvSelf
 * supplies the springs, their directions and the local frame; setDomain then finds the nodes,
 * settles the dof count and has setTran1d build t1d, with one row per spring. After that, update
 * turns trial displacements and velocities into spring strains through t1d, and the force and
 * stiffness methods read the springs back through the same rows, so update has to run before them.
 * Without t1d they return zeros.
 */
#include "element/truss/ZeroLength.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/ElementWorkStorage.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// Element types by (dimension, dofs per node).
constexpr int D1N2 = 0;  // 1-D, 1 dof: 2 element dofs
constexpr int D2N4 = 1;  // 2-D, 2 dofs: 4
constexpr int D2N6 = 2;  // 2-D, 3 dofs: 6
constexpr int D3N6 = 3;  // 3-D, 3 dofs: 6
constexpr int D3N12 = 4; // 3-D, 6 dofs: 12

// The work pair of each dof count, shared by every zero-length element of that size.
ElementWorkStorage &workStorage() {
    // A function-local static is built on the first call, so an element constructed early in
    // program start-up still finds the storage ready.
    static ElementWorkStorage storage;
    return storage;
}

bool is(const char *word, const char *name) {
    return std::strcmp(word, name) == 0;
}

// z = x cross yprime and y = z cross x, in the set-up's component form.
void localAxes(const Vector &x, const Vector &yp, double y[3], double z[3]) {
    // The second cross product makes y perpendicular to x even when yprime is not. With x =
    // (1,0,0) and yp = (1,1,0), z is (0,0,1) and y is (0,1,0). The results are not unit vectors;
    // setUp scales them.
    z[0] = x(1) * yp(2) - x(2) * yp(1);
    z[1] = x(2) * yp(0) - x(0) * yp(2);
    z[2] = x(0) * yp(1) - x(1) * yp(0);
    y[0] = z[1] * x(2) - z[2] * x(1);
    y[1] = z[2] * x(0) - z[0] * x(2);
    y[2] = z[0] * x(1) - z[1] * x(0);
}

double norm3(const double v[3]) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

} // namespace

ZeroLength::ZeroLength(int tag, int dim, int Nd1, int Nd2, const Vector &x, const Vector &yp,
                       int n1dMat, UniaxialMaterial **theMaterials, const ID &direction)
    : Element(tag, classTags::element::ZeroLength), elemType(D1N2), connectedExternalNodes(2),
      dimension(dim), numDOF(0), transformation(3, 3), theNodes{nullptr, nullptr},
      theMatrix(nullptr), theVector(nullptr), numMaterials1d(n1dMat), theMaterial1d(nullptr),
      dir1d(nullptr), t1d(nullptr) {
    // A negative count is treated as no springs, so the allocations and loops below never see a
    // negative size.
    if (numMaterials1d < 0)
        numMaterials1d = 0;
    theMaterial1d = new (std::nothrow) UniaxialMaterial *[numMaterials1d > 0 ? numMaterials1d : 1];
    dir1d = new (std::nothrow) ID(numMaterials1d);
    if (theMaterial1d == nullptr || dir1d == nullptr) {
        *consoleStream << "FATAL ZeroLength::ZeroLength - failed to create a 1d  material or "
                          "direction array\n";
        std::exit(-1);
    }

    // A direction list shorter than the material list is padded with 0: three materials with
    // directions (0, 2) act along 0, 2 and 0. Surplus directions are ignored.
    for (int i = 0; i < numMaterials1d; i++)
        (*dir1d)(i) = i < direction.Size() ? direction(i) : 0;
    checkDirection(*dir1d);

    for (int i = 0; i < numMaterials1d; i++)
        theMaterial1d[i] = nullptr;
    for (int i = 0; i < numMaterials1d; i++) {
        // The element owns these copies and frees them in deleteMaterials; the caller keeps its
        // own materials.
        theMaterial1d[i] = theMaterials[i]->getCopy();
        if (theMaterial1d[i] == nullptr) {
            *consoleStream << "FATAL ZeroLength::ZeroLength - failed to get a copy of material "
                           << theMaterials[i]->getTag() << "\n";
            std::exit(-1);
        }
    }

    setUp(Nd1, Nd2, x, yp);
    // The dof count is unknown until setDomain has seen the nodes. The smallest pair gives
    // theMatrix and theVector a target in the meantime, since getMass dereferences theMatrix
    // without a check.
    selectBuffers(2);
}

ZeroLength::ZeroLength()
    : Element(0, classTags::element::ZeroLength), elemType(D1N2), connectedExternalNodes(2),
      dimension(0), numDOF(0), transformation(3, 3), theNodes{nullptr, nullptr}, theMatrix(nullptr),
      theVector(nullptr), numMaterials1d(0), theMaterial1d(nullptr), dir1d(nullptr), t1d(nullptr) {
    selectBuffers(2);
}

ZeroLength::~ZeroLength() {
    // theMatrix and theVector are not deleted because they belong to the shared work storage.
    deleteMaterials();
    delete t1d;
    delete dir1d;
}

void ZeroLength::deleteMaterials() {
    if (theMaterial1d != nullptr) {
        // The loop relies on numMaterials1d still matching the array, so callers that change the
        // count must do so after this call. The count itself is left as it was, and a caller that
        // keeps the element alive has to reset it.
        for (int i = 0; i < numMaterials1d; i++)
            delete theMaterial1d[i];
        delete[] theMaterial1d;
    }
    theMaterial1d = nullptr;
}

bool ZeroLength::isValidOrientation(const Vector &x, const Vector &yp) {
    if (x.Size() != 3 || yp.Size() != 3)
        return false;
    // These are the same tests as in setUp, but they answer false where setUp ends the process.
    // For x = (1,0,0) and yp = (2,0,0) both z and y come out zero, so the pair is rejected. The
    // comparison is with exact zero, so nearly parallel vectors pass.
    double y[3], z[3];
    localAxes(x, yp, y, z);
    double xv[3] = {x(0), x(1), x(2)};
    return norm3(xv) != 0.0 && norm3(y) != 0.0 && norm3(z) != 0.0;
}

void ZeroLength::setUp(int Nd1, int Nd2, const Vector &x, const Vector &yp) {
    // Only the node tags are known here; the pointers stay null until setDomain looks the nodes
    // up.
    connectedExternalNodes(0) = Nd1;
    connectedExternalNodes(1) = Nd2;
    theNodes[0] = nullptr;
    theNodes[1] = nullptr;

    if (x.Size() != 3 || yp.Size() != 3) {
        *consoleStream << "FATAL ZeroLength::setUp - incorrect dimension of orientation vectors\n";
        std::exit(-1);
    }
    double y[3], z[3];
    localAxes(x, yp, y, z);
    double xv[3] = {x(0), x(1), x(2)};
    double xn = norm3(xv);
    double yn = norm3(y);
    double zn = norm3(z);
    if (xn == 0.0 || yn == 0.0 || zn == 0.0) {
        *consoleStream << "FATAL ZeroLength::setUp - invalid vectors to constructor\n";
        std::exit(-1);
    }
    // The rows are the unit local axes x, y and z in global components, which is how setTran1d
    // reads them. For x = (2,0,0) and yp = (0,1,0), y is (0,4,0) and z is (0,0,2), and dividing by
    // the lengths 2, 4 and 2 gives the identity.
    for (int i = 0; i < 3; i++) {
        transformation(0, i) = xv[i] / xn;
        transformation(1, i) = y[i] / yn;
        transformation(2, i) = z[i] / zn;
    }
}

void ZeroLength::checkDirection(ID &dir) const {
    for (int i = 0; i < dir.Size(); i++) {
        // setTran1d takes directions 0 to 2 as translations and 3 to 5 as rotations, and uses the
        // value modulo 3 as a row index, so a negative one would read outside the frame. A bad
        // direction becomes a translation along local x and the element carries on.
        if (dir(i) < 0 || dir(i) > 5) {
            *consoleStream << "WARNING ZeroLength::checkDirection - incorrect direction " << dir(i)
                           << " is set to 0\n";
            dir(i) = 0;
        }
    }
}

void ZeroLength::selectBuffers(int dofCount) {
    // The sizes the element can have; any other count is the 2-dof fall-back.
    int size = (dofCount == 4 || dofCount == 6 || dofCount == 12) ? dofCount : 2;
    // The pair is borrowed and must be chosen again whenever numDOF changes, because the assembly
    // loops index it up to numDOF.
    workStorage().take(size, theMatrix, theVector);
}

// An element that cannot work with its nodes reports 2 dofs and has no spring
// transformation, so that every operation contributes nothing.
void ZeroLength::fallBack() {
    // The count and the buffers change together so that callers see a matching size. The materials
    // and directions are kept, which lets a later setDomain start again from them.
    numDOF = 2;
    selectBuffers(2);
    theNodes[0] = nullptr;
    theNodes[1] = nullptr;
    delete t1d;
    t1d = nullptr;
}

void ZeroLength::setDomain(Domain *theDomain) {
    // Leaving the Domain only drops the node pointers. The springs keep their state, and update
    // does nothing while the pointers are null.
    if (theDomain == nullptr) {
        theNodes[0] = nullptr;
        theNodes[1] = nullptr;
        DomainItem::setDomain(nullptr);
        return;
    }

    // Start from the 2-dof state so that nothing from an earlier Domain decides the size if one of
    // the checks below fails.
    numDOF = 2;
    selectBuffers(2);

    int Nd1 = connectedExternalNodes(0);
    int Nd2 = connectedExternalNodes(1);
    theNodes[0] = theDomain->getNode(Nd1);
    theNodes[1] = theDomain->getNode(Nd2);
    if (theNodes[0] == nullptr) {
        *consoleStream << "WARNING ZeroLength::setDomain() - Nd1: " << Nd1 << " does not exist in "
                       << "model for ZeroLength ele: " << getTag() << "\n";
        fallBack();
        return;
    }
    if (theNodes[1] == nullptr) {
        *consoleStream << "WARNING ZeroLength::setDomain() - Nd2: " << Nd2 << " does not exist in "
                       << "model for ZeroLength ele: " << getTag() << "\n";
        fallBack();
        return;
    }

    int dofNd1 = theNodes[0]->getNumDOF();
    int dofNd2 = theNodes[1]->getNumDOF();
    // Each row of t1d is split into two equal halves at numDOF / 2, which only works when both
    // ends have the same number of dofs.
    if (dofNd1 != dofNd2) {
        *consoleStream << "WARNING ZeroLength::setDomain(): nodes " << Nd1 << " and " << Nd2
                       << "have differing dof at ends for ZeroLength " << getTag() << "\n";
        fallBack();
        return;
    }

    // The two ends should coincide; a gap is reported and otherwise ignored.
    const Vector &end1Crd = theNodes[0]->getCoords();
    const Vector &end2Crd = theNodes[1]->getCoords();
    // Using the shorter coordinate list keeps the loop inside both vectors.
    int numCrd = end1Crd.Size() < end2Crd.Size() ? end1Crd.Size() : end2Crd.Size();
    double lengthSquared = 0.0;
    for (int i = 0; i < numCrd; i++) {
        double d = end1Crd(i) - end2Crd(i);
        lengthSquared += d * d;
    }
    double vLen = std::sqrt(lengthSquared);
    double norm1 = end1Crd.Norm();
    double norm2 = end2Crd.Norm();
    double vNorm = norm1 > norm2 ? norm1 : norm2;
    // The tolerance is relative to the larger distance from the origin: for nodes about 1000 away,
    // a gap above 0.001 is reported. Two nodes both at the origin compare 0 with 0 and pass.
    if (vLen > 1.0e-6 * vNorm)
        *consoleStream << "WARNING ZeroLength::setDomain(): Element " << getTag()
                       << " has L= " << vLen << ", which is greater than the tolerance\n";

    // A dimension and dof count the element has no formulation for leave it
    // outside the Domain, which refuses it.
    if (dimension == 1 && dofNd1 == 1) {
        numDOF = 2;
        elemType = D1N2;
    } else if (dimension == 2 && dofNd1 == 2) {
        numDOF = 4;
        elemType = D2N4;
    } else if (dimension == 2 && dofNd1 == 3) {
        numDOF = 6;
        elemType = D2N6;
    } else if (dimension == 3 && dofNd1 == 3) {
        // The count is 6 as for D2N6, so elemType and not numDOF tells setTran1d whether a node's
        // third dof is a displacement or a rotation.
        numDOF = 6;
        elemType = D3N6;
    } else if (dimension == 3 && dofNd1 == 6) {
        numDOF = 12;
        elemType = D3N12;
    } else {
        *consoleStream << "WARNING ZeroLength::setDomain cannot handle " << dimension
                       << "dofs at nodes in " << dofNd1 << " d problem\n";
        fallBack();
        return;
    }
    // The element joins the Domain only after a supported case has been found; the failing
    // branches return before this point.
    DomainItem::setDomain(theDomain);
    selectBuffers(numDOF);

    // This comes last because setTran1d sizes its matrix by numDOF and picks its entries by
    // elemType.
    if (numMaterials1d > 0)
        setTran1d();
}

void ZeroLength::setTran1d() {
    // The old matrix is replaced and not reused, since joining a Domain again can change the
    // number of columns.
    delete t1d;
    t1d = new (std::nothrow) Matrix(numMaterials1d, numDOF);
    if (t1d == nullptr || t1d->noRows() != numMaterials1d) {
        *consoleStream << "FATAL ZeroLength::setTran1d - can't allocate 1d transformation matrix\n";
        std::exit(-1);
    }
    Matrix &tran = *t1d;
    tran.Zero();
    int h = numDOF / 2;

    for (int i = 0; i < numMaterials1d; i++) {
        int d = (*dir1d)(i);
        // Translation and rotation about the same local axis share a row of the frame: directions
        // 1 and 4 both use row 1, local y.
        int axis = d % 3;
        double t0 = transformation(axis, 0);
        double t1 = transformation(axis, 1);
        double t2 = transformation(axis, 2);
        // End J's part; end I gets its negative.
        double g[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        // A 2-D node with 3 dofs, direction 1 and local axes equal to the global ones gives g =
        // (0,1,0) and the row (0,-1,0,0,1,0). Global components the node has no dof for are
        // dropped.
        if (d < 3) {
            switch (elemType) {
            case D1N2:
                g[0] = t0;
                break;
            case D2N4:
            case D2N6:
                g[0] = t0;
                g[1] = t1;
                break;
            case D3N6:
            case D3N12:
                g[0] = t0;
                g[1] = t1;
                g[2] = t2;
                break;
            }
        } else {
            // Only nodes with rotational dofs carry rotational springs.
            if (elemType == D2N6) {
                // A planar node turns only about global z, so only that component of the spring's
                // axis counts. For element types without rotational dofs the row stays zero: such
                // a spring sees no strain and adds neither force nor stiffness.
                g[2] = t2;
            } else if (elemType == D3N12) {
                g[3] = t0;
                g[4] = t1;
                g[5] = t2;
            }
        }
        for (int j = 0; j < h; j++) {
            tran(i, j + h) = g[j];
            tran(i, j) = -g[j];
        }
    }
}

int ZeroLength::getNumNodes() const {
    return 2;
}

const ID &ZeroLength::getNodeTags() const {
    return connectedExternalNodes;
}

Node **ZeroLength::getNodePtrs() {
    return theNodes;
}

int ZeroLength::getNumDOF() const {
    return numDOF;
}

int ZeroLength::commitState() {
    // The base class commits first, but a failure there does not stop the springs from being
    // committed. The codes are added up, so the sum shows that something failed and not which
    // spring.
    int code = Element::commitState();
    if (code != 0)
        *consoleStream << "ZeroLength::commitState () - failed in base class";
    for (int i = 0; i < numMaterials1d; i++)
        code += theMaterial1d[i]->commitState();
    return code;
}

int ZeroLength::revertToLastCommit() {
    int code = 0;
    for (int i = 0; i < numMaterials1d; i++)
        code += theMaterial1d[i]->revertToLastCommit();
    return code;
}

int ZeroLength::revertToStart() {
    int code = 0;
    for (int i = 0; i < numMaterials1d; i++)
        code += theMaterial1d[i]->revertToStart();
    return code;
}

int ZeroLength::update() {
    // An element that fell back or has left its Domain has nothing to measure, and this counts as
    // success.
    if (t1d == nullptr || theNodes[0] == nullptr || theNodes[1] == nullptr)
        return 0;
    const Vector &disp1 = theNodes[0]->getTrialDisp();
    const Vector &disp2 = theNodes[1]->getTrialDisp();
    const Vector &vel1 = theNodes[0]->getTrialVel();
    const Vector &vel2 = theNodes[1]->getTrialVel();
    const Matrix &tran = *t1d;
    // End J's half of the row is enough because end I's half is its negative.
    int h = numDOF / 2;

    int code = 0;
    for (int i = 0; i < numMaterials1d; i++) {
        double strain = 0.0;
        double strainRate = 0.0;
        for (int j = 0; j < h; j++) {
            double g = tran(i, j + h);
            strain += g * (disp2(j) - disp1(j));
            strainRate += g * (vel2(j) - vel1(j));
        }
        // This sets the trial state that the force and tangent methods read afterwards. The
        // remaining springs are still updated when one returns an error.
        code += theMaterial1d[i]->setTrialStrain(strain, strainRate);
    }
    return code;
}

const Matrix &ZeroLength::assembleStiffness(Tangent kind) {
    Matrix &K = *theMatrix;
    // The shared matrix may still hold another element's result, and the loops below only add to
    // it.
    K.Zero();
    if (t1d == nullptr)
        return K;
    const Matrix &tran = *t1d;

    // Each spring adds k times the product of its row with itself. For k = 100 and the row (-1, 1)
    // the lower triangle gets 100, -100 and 100, and mirroring gives ((100,-100),(-100,100)).
    for (int m = 0; m < numMaterials1d; m++) {
        double k = 0.0;
        switch (kind) {
        case Tangent::current:
            k = theMaterial1d[m]->getTangent();
            break;
        case Tangent::initial:
            k = theMaterial1d[m]->getInitialTangent();
            break;
        case Tangent::damping:
            k = theMaterial1d[m]->getDampingTangent();
            break;
        }
        // The lower triangle, mirrored below, keeps K exactly symmetric.
        for (int i = 0; i < numDOF; i++) {
            double ki = k * tran(m, i);
            // Most rows are largely zero, and a zero factor would add nothing to the whole row of
            // K.
            if (ki == 0.0)
                continue;
            for (int j = 0; j <= i; j++)
                K(i, j) += ki * tran(m, j);
        }
    }
    for (int i = 0; i < numDOF; i++)
        for (int j = 0; j < i; j++)
            K(j, i) = K(i, j);
    return K;
}

bool ZeroLength::hasConstantTangent() const {
    // An element without springs answers false, although its stiffness is zero, so callers take
    // the general path.
    if (theMaterial1d == nullptr || numMaterials1d < 1)
        return false;
    for (int i = 0; i < numMaterials1d; i++)
        if (theMaterial1d[i] == nullptr || !theMaterial1d[i]->hasConstantTangent())
            return false;
    return true;
}

const Matrix &ZeroLength::getTangentStiff() {
    return assembleStiffness(Tangent::current);
}

const Matrix &ZeroLength::getInitialStiff() {
    return assembleStiffness(Tangent::initial);
}

const Matrix &ZeroLength::getDamp() {
    return assembleStiffness(Tangent::damping);
}

const Matrix &ZeroLength::getMass() {
    // This uses the same matrix as the stiffness and damping results, so a reference obtained from
    // one of them reads as zero after this call.
    theMatrix->Zero();
    return *theMatrix;
}

void ZeroLength::zeroLoad() {}

int ZeroLength::addLoad(ElementalLoad *, double) {
    *consoleStream << "ZeroLength::addLoad - load type unknown for truss with tag: " << getTag()
                   << "\n";
    // Element loads are refused with an error code, so a load pattern aimed at this element is not
    // silently ignored.
    return -1;
}

int ZeroLength::addInertiaLoadToUnbalance(const Vector &) {
    // There is no mass to accelerate, so leaving the unbalance alone is a success.
    return 0;
}

const Vector &ZeroLength::getResistingForce() {
    Vector &P = *theVector;
    // The vector is shared like the matrix and has to be cleared before the springs add to it.
    P.Zero();
    if (t1d == nullptr)
        return P;
    const Matrix &tran = *t1d;
    for (int m = 0; m < numMaterials1d; m++) {
        // The stress of a spring is its force or moment. A force of 5 with the row (-1, 1) gives P
        // = (-5, 5), equal and opposite at the two ends.
        double force = theMaterial1d[m]->getStress();
        for (int i = 0; i < numDOF; i++)
            P(i) += force * tran(m, i);
    }
    return P;
}

const Vector &ZeroLength::getResistingForceIncInertia() {
    return this->getResistingForce();
}

ResponseHandle *ZeroLength::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    const char *word = argv[0];
    // The result containers are sized by the spring count at the time of the request. The numbers
    // given to the handles must match the cases in getResponse.
    int n = numMaterials1d;
    if (is(word, "force") || is(word, "forces"))
        return new ElementResponseHandle(this, 1, Vector(n));
    if (is(word, "defo") || is(word, "deformations") || is(word, "deformation"))
        return new ElementResponseHandle(this, 2, Vector(n));
    if (is(word, "defoANDforce") || is(word, "deformationANDforces") ||
        is(word, "deformationsANDforces"))
        return new ElementResponseHandle(this, 4, Vector(2 * n));
    if (is(word, "stiff"))
        return new ElementResponseHandle(this, 3, Matrix(n, n));
    if (is(word, "material") && argc > 2) {
        // Springs are numbered from 1 here, while the array starts at 0. For "material 2 stress",
        // k is 2, so theMaterial1d[1] receives the single word "stress". A word that is not a
        // number becomes 0 and is rejected by the range test.
        int k = std::atoi(argv[1]);
        if (k >= 1 && k <= n)
            return theMaterial1d[k - 1]->setResponse(argv + 2, argc - 2, info);
        return nullptr;
    }
    return nullptr;
}

int ZeroLength::getResponse(int responseID, Information &info) {
    int n = numMaterials1d;
    switch (responseID) {
    case 1:
        // A missing or too small container is left untouched, and the call still returns 0.
        if (info.vectorValue != nullptr && n > 0 && info.vectorValue->Size() >= n)
            for (int i = 0; i < n; i++)
                (*info.vectorValue)(i) = theMaterial1d[i]->getStress();
        return 0;
    case 2:
        if (info.vectorValue != nullptr && n > 0 && info.vectorValue->Size() >= n)
            for (int i = 0; i < n; i++)
                (*info.vectorValue)(i) = theMaterial1d[i]->getStrain();
        return 0;
    case 4:
        // Deformations fill the first half and forces the second: with two springs, entries 0 and
        // 1 are strains and 2 and 3 are stresses.
        if (info.vectorValue != nullptr && n > 0 && info.vectorValue->Size() >= 2 * n)
            for (int i = 0; i < n; i++) {
                (*info.vectorValue)(i) = theMaterial1d[i]->getStrain();
                (*info.vectorValue)(i + n) = theMaterial1d[i]->getStress();
            }
        return 0;
    case 3:
        // The springs do not couple in their own directions, so only the diagonal is written and
        // the other entries keep whatever the matrix already held.
        if (info.matrixValue != nullptr && n > 0 && info.matrixValue->noRows() >= n &&
            info.matrixValue->noCols() >= n)
            for (int i = 0; i < n; i++)
                (*info.matrixValue)(i, i) = theMaterial1d[i]->getTangent();
        return 0;
    default:
        return -1;
    }
}

int ZeroLength::setParameter(const char **, int, Information &) {
    // No word is recognised as a parameter, and -1 tells the caller so. The parameter and
    // sensitivity methods below have nothing to do and report success.
    return -1;
}

int ZeroLength::updateParameter(int, Information &) {
    return 0;
}

int ZeroLength::activateParameter(int) {
    return 0;
}

int ZeroLength::addInertiaLoadSensitivityToUnbalance(const Vector &, bool) {
    return 0;
}

int ZeroLength::commitSensitivity(int, int) {
    return 0;
}

int ZeroLength::displaySelf(Renderer &viewer, int displayMode, float fact) {
    if (theNodes[0] == nullptr || theNodes[1] == nullptr || (displayMode != 1 && displayMode != 2))
        return 0;

    Vector v1(3);
    Vector v2(3);
    const Vector &end1Crd = theNodes[0]->getCoords();
    const Vector &end2Crd = theNodes[1]->getCoords();
    const Vector &end1Disp = theNodes[0]->getDisp();
    const Vector &end2Disp = theNodes[1]->getDisp();
    // Only the model's own dimensions are filled in, and the size checks cover nodes with fewer
    // coordinates or displacements than that. With a coordinate of 1.0, a displacement of 0.02 and
    // fact = 10, the drawn point is at 1.2. The line is visible only where the two ends have moved
    // apart or did not coincide.
    for (int i = 0; i < dimension && i < 3; i++) {
        double xI = i < end1Crd.Size() ? end1Crd(i) : 0.0;
        double xJ = i < end2Crd.Size() ? end2Crd(i) : 0.0;
        double uI = i < end1Disp.Size() ? end1Disp(i) : 0.0;
        double uJ = i < end2Disp.Size() ? end2Disp(i) : 0.0;
        v1(i) = xI + fact * uI;
        v2(i) = xJ + fact * uJ;
    }
    return viewer.drawLine(v1, v2, 0.0f, 0.0f, 1, 1);
}

void ZeroLength::Print(MessageStream &s, int flag) {
    if (flag == 0) {
        s << "Element: " << getTag();
        s << " type: ZeroLength  iNode: " << connectedExternalNodes(0);
        s << " jNode: " << connectedExternalNodes(1) << "\n";
        for (int i = 0; i < numMaterials1d; i++) {
            s << "\tMaterial1d, tag: " << theMaterial1d[i]->getTag();
            s << ", dir: " << (*dir1d)(i) << "\n";
            theMaterial1d[i]->Print(s, 0);
        }
    } else if (flag == 1) {
        // The short form writes no line end, so the caller decides what follows it.
        s << getTag() << "  " << 0 << "  ";
    }
}

int ZeroLength::sendSelf(int commitTag, ObjectChannel &channel) {
    int dataTag = getDbTag();

    // The layout and the order of the messages are a contract with recvSelf: this list, the frame,
    // the spring list, then the springs. Node pointers, elemType and t1d are not sent because
    // setDomain works them out again.
    ID idData(7);
    idData(0) = getTag();
    idData(1) = dimension;
    idData(2) = numDOF;
    idData(3) = numMaterials1d;
    idData(4) = connectedExternalNodes(0);
    idData(5) = connectedExternalNodes(1);
    idData(6) = 0;
    int err = channel.sendID(dataTag, commitTag, idData);
    if (err < 0) {
        *consoleStream << "ZeroLength::sendSelf -- failed to send ID data\n";
        return err;
    }

    err = channel.sendMatrix(dataTag, commitTag, transformation);
    if (err < 0) {
        *consoleStream << "ZeroLength::sendSelf -- failed to send transformation Matrix\n";
        return err;
    }

    if (numMaterials1d > 0) {
        int n = numMaterials1d;
        ID classTags(3 * n);
        for (int i = 0; i < n; i++) {
            int matDbTag = theMaterial1d[i]->getDbTag();
            // A material without a database tag gets one before it is sent, and the same tag goes
            // into the list so that recvSelf can give it back to the material.
            if (matDbTag == 0) {
                matDbTag = channel.newDbTag();
                if (matDbTag != 0)
                    theMaterial1d[i]->setDbTag(matDbTag);
            }
            // The list holds three blocks of n. For two springs it reads tag, tag, class, class,
            // direction, direction.
            classTags(i) = matDbTag;
            classTags(i + n) = theMaterial1d[i]->getClassTag();
            classTags(i + 2 * n) = (*dir1d)(i);
        }
        err = channel.sendID(dataTag, commitTag, classTags);
        if (err < 0) {
            *consoleStream << " ZeroLength::sendSelf -- failed to send classTags ID\n";
            return err;
        }
        for (int i = 0; i < n; i++) {
            err = theMaterial1d[i]->sendSelf(commitTag, channel);
            if (err < 0) {
                *consoleStream << "ZeroLength::sendSelf -- failed to send Material1d " << i << "\n";
                return err;
            }
        }
    }
    return 0;
}

int ZeroLength::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int dataTag = getDbTag();

    ID idData(7);
    // The reads follow the order of sendSelf. Afterwards the element still needs setDomain, which
    // finds the nodes, selects buffers for the dof count and builds t1d.
    int err = channel.recvID(dataTag, commitTag, idData);
    if (err < 0) {
        *consoleStream << "ZeroLength::recvSelf -- failed to receive ID data\n";
        return err;
    }

    err = channel.recvMatrix(dataTag, commitTag, transformation);
    if (err < 0) {
        *consoleStream << "ZeroLength::recvSelf -- failed to receive transformation Matrix\n";
        return err;
    }

    setTag(idData(0));
    dimension = idData(1);
    numDOF = idData(2);
    connectedExternalNodes(0) = idData(4);
    connectedExternalNodes(1) = idData(5);

    // The count sizes the arrays below, so it is checked against the stored list before anything
    // is allocated. The factor 3LL makes the product a long long, which a very large damaged count
    // cannot overflow as it could an int.
    int n = idData(3);
    // A damaged count finds no list of its size.
    if (n > 0 && !channel.holdsID(dataTag, commitTag, 3LL * n)) {
        *consoleStream << "ZeroLength::recvSelf -- the saved count of materials " << n
                       << " is damaged\n";
        return -1;
    }
    // sendSelf writes no spring list for an empty element, so there is nothing more to read. A
    // negative count is handled in the same way.
    if (n <= 0) {
        deleteMaterials();
        numMaterials1d = 0;
        delete dir1d;
        dir1d = nullptr;
        return 0;
    }

    // With an unchanged count the arrays are kept, which allows the existing materials to be
    // refilled in place further down.
    if (n != numMaterials1d || theMaterial1d == nullptr) {
        deleteMaterials();
        // The count is zero while there is no array, so a failed allocation leaves a state the
        // destructor can handle.
        numMaterials1d = 0;
        theMaterial1d = new (std::nothrow) UniaxialMaterial *[n];
        if (theMaterial1d == nullptr) {
            *consoleStream << "ZeroLength::recvSelf -- failed to new Material1d array\n";
            return -1;
        }
        // Null slots let deleteMaterials run on a partly filled array and make the class test
        // below create a new material. The count is raised only after this loop.
        for (int i = 0; i < n; i++)
            theMaterial1d[i] = nullptr;
        numMaterials1d = n;
        delete dir1d;
        dir1d = new (std::nothrow) ID(n);
        if (dir1d == nullptr) {
            *consoleStream << "ZeroLength::recvSelf -- failed to new dir ID\n";
            return -1;
        }
    }

    ID classTags(3 * n);
    err = channel.recvID(dataTag, commitTag, classTags);
    if (err < 0) {
        *consoleStream << "ZeroLength::recvSelf -- failed to receive classTags ID\n";
        return err;
    }

    // The directions index the rows of the transformation: 0 to 2 for
    // translations, 3 to 5 for rotations.
    for (int i = 0; i < n; i++)
        if (classTags(i + 2 * n) < 0 || classTags(i + 2 * n) > 5) {
            *consoleStream << "ZeroLength::recvSelf -- the saved direction " << classTags(i + 2 * n)
                           << " is damaged\n";
            // A bad direction is refused here, unlike in checkDirection, which resets it to 0. The
            // springs and their count are dropped together so that later loops over the springs
            // find none.
            deleteMaterials();
            numMaterials1d = 0;
            return -1;
        }

    for (int i = 0; i < n; i++) {
        int matDbTag = classTags(i);
        int matClassTag = classTags(i + n);
        // A material of the right class is kept and overwritten by its own recvSelf; any other is
        // replaced by a blank one from the broker. An empty slot is caught first, and deleting
        // null has no effect.
        if (theMaterial1d[i] == nullptr || theMaterial1d[i]->getClassTag() != matClassTag) {
            delete theMaterial1d[i];
            theMaterial1d[i] = broker.getNewUniaxialMaterial(matClassTag);
            if (theMaterial1d[i] == nullptr) {
                *consoleStream << "ZeroLength::recvSelf  -- failed to allocate new Material1d " << i
                               << "\n";
                // No half-filled spring set: the element is left without springs.
                deleteMaterials();
                numMaterials1d = 0;
                return -1;
            }
        }
        // The material had this tag when sendSelf sent it, so it gets the tag back before its own
        // recvSelf runs.
        theMaterial1d[i]->setDbTag(matDbTag);
        err = theMaterial1d[i]->recvSelf(commitTag, channel, broker);
        if (err < 0) {
            *consoleStream << "ZeroLength::recvSelf  -- failed to receive new Material1d " << i
                           << "\n";
            return err;
        }
        (*dir1d)(i) = classTags(i + 2 * n);
    }
    return 0;
}
