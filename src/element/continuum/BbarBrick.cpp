#include "element/continuum/BbarBrick.h"

#include "core/ClassTags.h"
#include <cstring>

#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/continuum/BrickKernel.h"
#include "element/continuum/ContinuumElementSupport.h"
#include "material/continuum/NDMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

const int brickClassTag = classTags::element::BbarBrick;
const brick_kernel::Blocks blockKind = brick_kernel::Blocks::averagedDilatation;

brick_kernel::Work &work() {
    static brick_kernel::Work w;
    return w;
}

} // namespace

BbarBrick::BbarBrick(int tag, int n1, int n2, int n3, int n4, int n5, int n6, int n7, int n8,
                     NDMaterial &m, double b1, double b2, double b3)
    : Element(tag, brickClassTag),
      connectedExternalNodes(8), nodePointers{}, materialPointers{}, b{b1, b2, b3}, load(nullptr),
      Ki(nullptr) {
    const int tags[8] = {n1, n2, n3, n4, n5, n6, n7, n8};
    for (int a = 0; a < 8; a++)
        connectedExternalNodes(a) = tags[a];
    for (int p = 0; p < 8; p++) {
        materialPointers[p] = m.getCopy("ThreeDimensional");
        if (materialPointers[p] == nullptr || materialPointers[p]->getOrder() != 6) {
            *consoleStream << "BbarBrick::constructor - failed to get a material of type: "
                              "ThreeDimensional\n";
            for (int k = 0; k <= p; k++) {
                delete materialPointers[k];
                materialPointers[k] = nullptr;
            }
            return;
        }
    }
}

BbarBrick::BbarBrick()
    : Element(0, brickClassTag),
      connectedExternalNodes(8), nodePointers{}, materialPointers{}, b{0.0, 0.0, 0.0},
      load(nullptr), Ki(nullptr) {}

BbarBrick::~BbarBrick() {
    for (NDMaterial *m : materialPointers)
        delete m;
    delete load;
    delete Ki;
}

void BbarBrick::setDomain(Domain *theDomain) {
    if (theDomain == nullptr) {
        for (Node *&n : nodePointers)
            n = nullptr;
        return;
    }
    if (!continuum_support::findNodes(*theDomain, connectedExternalNodes, nodePointers, 3, 3,
                                      "BbarBrick", getTag()))
        return;
    DomainItem::setDomain(theDomain);
}

int BbarBrick::update() {
    if (!attached() || !isComplete()) {
        *consoleStream << "BbarBrick::update - element " << getTag()
                       << " has no nodes or materials to work with\n";
        return -1;
    }
    // Only the strains: the residual formed here would be thrown away, and
    // every model built pays this once per element.
    return brick_kernel::setTrialStrains(work(), nodePointers, materialPointers, blockKind);
}

const Matrix &BbarBrick::getTangentStiff() {
    brick_kernel::Work &w = work();
    if (!attached() || !isComplete()) {
        w.K.Zero();
        return w.K;
    }
    brick_kernel::stiffnessAndResidual(w, nodePointers, materialPointers, b, blockKind, true,
                                       false);
    return w.K;
}

const Matrix &BbarBrick::getInitialStiff() {
    if (Ki != nullptr)
        return *Ki;
    brick_kernel::Work &w = work();
    if (!attached() || !isComplete()) {
        w.K.Zero();
        return w.K;
    }
    brick_kernel::stiffnessAndResidual(w, nodePointers, materialPointers, b, blockKind, true, true);
    Ki = new Matrix(w.K);
    return w.K;
}

const Matrix &BbarBrick::getMass() {
    brick_kernel::Work &w = work();
    if (!attached() || !isComplete()) {
        w.M.Zero();
        return w.M;
    }
    brick_kernel::inertia(w, nodePointers, materialPointers, true, false);
    return w.M;
}

void BbarBrick::zeroLoad() {
    if (load != nullptr)
        load->Zero();
}

int BbarBrick::addLoad(ElementalLoad *, double) {
    *consoleStream << "BbarBrick::addLoad - load type unknown for ele with tag: " << getTag()
                   << "\n";
    return -1;
}

bool BbarBrick::hasMass() const {
    for (NDMaterial *m : materialPointers)
        if (m != nullptr && m->getDensity() != 0.0)
            return true;
    return false;
}

int BbarBrick::addInertiaLoadToUnbalance(const Vector &accel) {
    if (!attached() || !isComplete() || !hasMass())
        return 0;
    const Matrix &M = getMass();
    Vector &r = work().accel;
    for (int a = 0; a < 8; a++) {
        const Vector &rv = nodePointers[a]->getRV(accel);
        for (int k = 0; k < 3; k++)
            r(3 * a + k) = rv(k);
    }
    if (load == nullptr)
        load = new Vector(24);
    load->addMatrixVector(1.0, M, r, -1.0);
    return 0;
}

const Vector &BbarBrick::getResistingForce() {
    brick_kernel::Work &w = work();
    if (!attached() || !isComplete()) {
        w.P.Zero();
        return w.P;
    }
    brick_kernel::stiffnessAndResidual(w, nodePointers, materialPointers, b, blockKind, false,
                                       false);
    if (load != nullptr)
        w.P -= *load;
    return w.P;
}

const Vector &BbarBrick::getResistingForceIncInertia() {
    brick_kernel::Work &w = work();
    if (!attached() || !isComplete()) {
        w.PIncInertia.Zero();
        return w.PIncInertia;
    }
    brick_kernel::stiffnessAndResidual(w, nodePointers, materialPointers, b, blockKind, false,
                                       false);
    brick_kernel::inertia(w, nodePointers, materialPointers, false, true);
    w.PIncInertia = w.P;
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        w.PIncInertia += getRayleighDampingForces();
    if (load != nullptr)
        w.PIncInertia -= *load;
    return w.PIncInertia;
}

int BbarBrick::commitState() {
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << "Brick::commitState () - failed in base class";
    for (NDMaterial *m : materialPointers)
        if (m != nullptr)
            result += m->commitState();
    return result;
}

int BbarBrick::revertToLastCommit() {
    int result = 0;
    for (NDMaterial *m : materialPointers)
        if (m != nullptr)
            result += m->revertToLastCommit();
    return result;
}

int BbarBrick::revertToStart() {
    int result = 0;
    for (NDMaterial *m : materialPointers)
        if (m != nullptr)
            result += m->revertToStart();
    return result;
}

int BbarBrick::setParameter(const char **, int, Information &) {
    return -1;
}

int BbarBrick::updateParameter(int, Information &) {
    return -1;
}

void BbarBrick::Print(MessageStream &s, int flag) {
    s << "\n";
    s << "Volume/Pressure Eight Node BbarBrick \n";
    s << "Element Number: " << getTag() << "\n";
    for (int a = 0; a < 8; a++)
        s << "Node " << a + 1 << " : " << connectedExternalNodes(a) << "\n";
    s << "Material Information : \n ";
    if (materialPointers[0] != nullptr)
        materialPointers[0]->Print(s, flag);
    s << "\n";
}

// Drawn at the committed displacements; an element without its nodes draws
// nothing.
int BbarBrick::displaySelf(Renderer &viewer, int, float fact) {
    if (!attached())
        return 0;
    static Matrix corners(4, 3);
    static Vector values(4);
    for (int i = 0; i < 4; i++)
        values(i) = 1.0;
    int result = 0;
    for (int f = 0; f < 6; f++) {
        continuum_support::deformedCorners(nodePointers, brick_kernel::faces[f], 3, fact, corners);
        result += viewer.drawPolygon(corners, values);
    }
    return result;
}

ResponseHandle *BbarBrick::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    const char *word = argv[0];
    if (std::strcmp(word, "force") == 0 || std::strcmp(word, "forces") == 0)
        return new ElementResponseHandle(this, 1, work().P);
    if (std::strcmp(word, "stiff") == 0 || std::strcmp(word, "stiffness") == 0)
        return new ElementResponseHandle(this, 2, work().K);
    if (std::strcmp(word, "material") == 0 || std::strcmp(word, "integrPoint") == 0) {
        int n = continuum_support::pointNumber(argc > 1 ? argv[1] : nullptr);
        if (n < 1 || n > 8 || !isComplete())
            return nullptr;
        return materialPointers[n - 1]->setResponse(argv + 2, argc - 2, info);
    }
    if (std::strcmp(word, "stresses") == 0)
        return new ElementResponseHandle(this, 3, Vector(48));
    return nullptr;
}

int BbarBrick::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        return info.setVector(getResistingForce());
    case 2:
        return info.setMatrix(getTangentStiff());
    case 3: {
        static Vector stresses(48);
        stresses.Zero();
        if (isComplete())
            for (int p = 0; p < 8; p++) {
                const Vector &s = materialPointers[p]->getStress();
                for (int k = 0; k < 6; k++)
                    stresses(6 * p + k) = s(k);
            }
        return info.setVector(stresses);
    }
    default:
        return -1;
    }
}

int BbarBrick::sendSelf(int commitTag, ObjectChannel &channel) {
    if (!isComplete())
        return -1;
    static ID idData(25);
    for (int p = 0; p < 8; p++) {
        idData(p) = materialPointers[p]->getClassTag();
        int matDbTag = materialPointers[p]->getDbTag();
        if (matDbTag == 0) {
            matDbTag = channel.newDbTag();
            if (matDbTag != 0)
                materialPointers[p]->setDbTag(matDbTag);
        }
        idData(p + 8) = matDbTag;
        idData(p + 16) = connectedExternalNodes(p);
    }
    idData(24) = getTag();
    int result = channel.sendID(getDbTag(), commitTag, idData);
    if (result < 0) {
        *consoleStream << "WARNING BbarBrick::sendSelf() - " << getTag() << "failed to send ID\n";
        return result;
    }
    for (int p = 0; p < 8; p++) {
        result += materialPointers[p]->sendSelf(commitTag, channel);
        if (result < 0) {
            *consoleStream << "WARNING BbarBrick::sendSelf() - " << getTag()
                           << " failed to send its Material\n";
            return result;
        }
    }
    return result;
}

int BbarBrick::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    static ID idData(25);
    int result = channel.recvID(getDbTag(), commitTag, idData);
    if (result < 0) {
        *consoleStream << "WARNING BbarBrick::recvSelf() - " << getTag()
                       << " failed to receive ID\n";
        return result;
    }
    setTag(idData(24));
    for (int p = 0; p < 8; p++)
        connectedExternalNodes(p) = idData(p + 16);
    for (int p = 0; p < 8; p++) {
        if (materialPointers[p] == nullptr || materialPointers[p]->getClassTag() != idData(p)) {
            // A material the broker cannot make fails the receipt, and the
            // element keeps no partial set of materials.
            NDMaterial *fresh = broker.getNewNDMaterial(idData(p));
            if (fresh == nullptr) {
                *consoleStream << "BbarBrick::recvSelf() - Broker could not create NDMaterial of "
                                  "class type"
                               << idData(p) << "\n";
                for (NDMaterial *&m : materialPointers) {
                    delete m;
                    m = nullptr;
                }
                return -1;
            }
            delete materialPointers[p];
            materialPointers[p] = fresh;
        }
        materialPointers[p]->setDbTag(idData(p + 8));
        result += materialPointers[p]->recvSelf(commitTag, channel, broker);
        if (result < 0) {
            *consoleStream << "BbarBrick::recvSelf() - material " << p << "failed to recv itself\n";
            return result;
        }
    }
    return result;
}
