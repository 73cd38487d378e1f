/*
 * Supplies the eight-node, eight-point case of the tensor brick: its sizes and texts, a kept
 * initial stiffness, and the named responses. Integration, loads and state changes run in the
 * base, which reaches this class's matrices through work(). A response takes two steps:
 * setResponse turns a word into a number and a container, and getResponse later fills the
 * container for that number, so the two must agree. The containers are static, so one brick's
 * answer overwrites another's. Sending and receiving add the kept matrix after the base's
 * messages.
 */
#include "element/brick/EightNodeBrick.h"

#include <cstring>
#include <initializer_list>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Node.h"
#include "material/continuum/GaussPoint3D.h"
#include "material/continuum/NDMaterial.h"
#include "persistence/ObjectChannel.h"

namespace {

// The texts are matched to the fields of Texts by position, so their order must follow the struct.
const TensorBrick::Texts &eightNodeTexts() {
    static const TensorBrick::Texts t{
        "EightNodeBrick",
        "EightNodeBrick::getStiffnessTensor (tag: ",
        "), node not found in domain\n",
        "EightNodeBrick::commitState () - failed in base class",
        "EightNodeBrick::addLoad() - 8NodeBrick ",
        "unknown\n",
        "EightNodeBrick::addInertiaLoadToUnbalance matrix and vector sizes are incompatable\n",
        "), not converged\n"};
    return t;
}

// The response vectors shared by every EightNodeBrick.
Vector &plasticPositions() {
    // A count, then three coordinates and one plastic strain measure for each point: 1 + 4 * 8 =
    // 33.
    static Vector v(33);
    return v;
}
Vector &plasticValues() {
    static Vector v(9);
    return v;
}
Vector &stresses() {
    // A count, then six stress components for each point: 1 + 6 * 8 = 49.
    static Vector v(49);
    return v;
}
Vector &pq() {
    static Vector v(2);
    return v;
}
Vector &pqAll() {
    // No count here: p and q of eight points fill 0 to 15, and 16 to 19 hold extra values of the
    // last point.
    static Vector v(20);
    return v;
}

// The comparison is exact and case-sensitive, hence both pq and PQ in the lists below.
bool isOneOf(const char *word, std::initializer_list<const char *> words) {
    for (const char *w : words)
        if (std::strcmp(word, w) == 0)
            return true;
    return false;
}

} // namespace

// The braced list of tags is a temporary that ends once the base constructor has returned; the
// base copies the tags before that.
EightNodeBrick::EightNodeBrick(int tag, int node1, int node2, int node3, int node4, int node5,
                               int node6, int node7, int node8, NDMaterial *material, double b1,
                               double b2, double b3, double rho, double)
    : TensorBrick(tag, classTags::element::EightNodeBrick, 8, 2,
                  std::initializer_list<int>{node1, node2, node3, node4, node5, node6, node7, node8}
                      .begin(),
                  material, b1, b2, b3, rho, eightNodeTexts()),
      Ki(nullptr) {}

EightNodeBrick::EightNodeBrick()
    : TensorBrick(classTags::element::EightNodeBrick, 8, 2, eightNodeTexts()), Ki(nullptr) {}

EightNodeBrick::~EightNodeBrick() {
    delete Ki;
}

TensorBrick::Work &EightNodeBrick::work() const {
    // 8 nodes * 3 = 24 dofs; with 8 points the position vector gets 1 + 3 * 8 = 25 entries.
    static Work w(24, 8);
    return w;
}

const Matrix &EightNodeBrick::getInitialStiff() {
    // getTangentStiff returns the shared work matrix, which the next brick overwrites, so a copy
    // is kept. Later calls return that copy whatever strains the materials have reached since.
    if (Ki == nullptr)
        Ki = new Matrix(getTangentStiff());
    return *Ki;
}

void EightNodeBrick::Print(MessageStream &s, int flag) {
    s << "EightNodeBrick, element id:  " << getTag() << "\n";
    s << "Connected external nodes:  " << connectedExternalNodes;
    if (flag == 1) {
        s << getResistingForce();
        return;
    }
    // The node pointers are certain to be set only on an attached brick.
    if (attached)
        for (int K = 0; K < 8; K++)
            nodePointers[K]->Print(s, 0);
    s << "Element mass density:  " << rho << "\n"
      << "\n";
    s << "Material model:  "
      << "\n";
    for (int g = 0; g < geometry.numPoints(); g++) {
        s << "\n where = " << g << "\n";
        s << " GP_c_r= " << geometry.index(g, 0) << "GP_c_s = " << geometry.index(g, 1)
          << " GP_c_t = " << geometry.index(g, 2) << "\n";
        points.point(g)->report("Material Point\n");
    }
}

ResponseHandle *EightNodeBrick::setResponse(const char **argv, int argc, Information &) {
    if (argc < 1 || argv[0] == nullptr)
        return nullptr;
    const char *word = argv[0];
    // The numbers given to the handles here and below are the case labels of getResponse.
    if (isOneOf(word, {"force", "forces"}))
        return new ElementResponseHandle(this, 1, work().P);
    if (isOneOf(word, {"stiff", "stiffness"}))
        return new ElementResponseHandle(this, 2, work().K);
    if (isOneOf(word, {"plasticGPC", "plastifiedGPC"}))
        return new ElementResponseHandle(this, 3, plasticPositions());
    if (isOneOf(word, {"plastic", "plastified"}))
        return new ElementResponseHandle(this, 31, plasticValues());
    if (isOneOf(word, {"stress", "stresses"}))
        return new ElementResponseHandle(this, 4, stresses());
    if (isOneOf(word, {"pq", "PQ", "stresspq", "stressespq"}))
        return new ElementResponseHandle(this, 41, pq());
    if (isOneOf(word, {"pqall"}))
        return new ElementResponseHandle(this, 42, pqAll());
    if (isOneOf(word, {"gausspoint", "GaussPoint"}))
        return new ElementResponseHandle(this, 5, work().positions);
    return nullptr;
}

int EightNodeBrick::getResponse(int responseID, Information &info) {
    const int np = geometry.numPoints();
    switch (responseID) {
    // On an attached brick with all its materials, cases 1 and 2 first bring the materials to the
    // trial displacements; the later cases read the points as they stand.
    case 1:
        return info.setVector(getResistingForce());
    case 2:
        return info.setMatrix(getTangentStiff());
    case 3: {
        Vector &v = plasticPositions();
        const Vector &x = gaussPointPositions();
        v.Zero();
        v(0) = np;
        for (int g = 0; g < np; g++) {
            // For g = 2 the coordinates x(7) to x(9) go to v(9) to v(11), and the plastic strain
            // measure goes to v(12).
            for (int d = 0; d < 3; d++)
                v(4 * g + 1 + d) = x(3 * g + 1 + d);
            v(4 * g + 4) = points.point(g)->getPlasticStrainTensor().q_deviatoric();
        }
        return info.setVector(v);
    }
    case 31: {
        Vector &v = plasticValues();
        v(0) = np;
        for (int g = 0; g < np; g++)
            v(g + 1) = points.point(g)->getPlasticStrainTensor().q_deviatoric();
        return info.setVector(v);
    }
    case 4: {
        Vector &v = stresses();
        v(0) = np;
        for (int g = 0; g < np; g++) {
            const stresstensor s = points.point(g)->getStressTensor();
            // The tensor is symmetric, so six components are enough, in the order 11, 22, 33, 12,
            // 13, 23. Point g = 1 fills v(7) to v(12).
            v(6 * g + 1) = s.value(1, 1);
            v(6 * g + 2) = s.value(2, 2);
            v(6 * g + 3) = s.value(3, 3);
            v(6 * g + 4) = s.value(1, 2);
            v(6 * g + 5) = s.value(1, 3);
            v(6 * g + 6) = s.value(2, 3);
        }
        return info.setVector(v);
    }
    case 41: {
        Vector &v = pq();
        // One point answers for the element, np / 2 = 4, the fifth of eight; nothing is averaged.
        const stresstensor s = points.point(np / 2)->getStressTensor();
        v(0) = s.p_mean();
        v(1) = s.q_deviatoric();
        return info.setVector(v);
    }
    case 42: {
        Vector &v = pqAll();
        for (int g = 0; g < np; g++) {
            const stresstensor s = points.point(g)->getStressTensor();
            v(2 * g) = s.p_mean();
            v(2 * g + 1) = s.q_deviatoric();
        }
        // Places 16 to 19 describe point 7 alone.
        GaussPoint3D *last = points.point(np - 1);
        const stresstensor principal = last->getStressTensor().principal();
        v(16) = principal.value(1, 1);
        v(17) = principal.value(3, 3);
        v(18) = last->getPlasticStrainTensor().first_invariant();
        v(19) = last->getPsi();
        return info.setVector(v);
    }
    case 5:
        return info.setVector(gaussPointPositions());
    default:
        return -1;
    }
}

// The base's messages, then whether an initial stiffness was kept and, if
// so, the matrix.
int EightNodeBrick::sendSelf(int commitTag, ObjectChannel &channel) {
    if (TensorBrick::sendSelf(commitTag, channel) < 0)
        return -1;
    ID flag(1);
    flag(0) = Ki != nullptr ? 1 : 0;
    // The || stops at the first failure, so the matrix is not sent if its flag did not go out.
    if (channel.sendID(getDbTag(), commitTag, flag) < 0 ||
        (Ki != nullptr && channel.sendMatrix(getDbTag(), commitTag, *Ki) < 0)) {
        *consoleStream << "WARNING EightNodeBrick::sendSelf() - " << getTag()
                       << " failed to send its initial stiffness\n";
        return -1;
    }
    return 0;
}

int EightNodeBrick::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    if (TensorBrick::recvSelf(commitTag, channel, broker) < 0)
        return -1;
    ID flag(1);
    if (channel.recvID(getDbTag(), commitTag, flag) < 0)
        return -1;
    // The old matrix is dropped only once the flag has arrived. With a flag of 0 the null pointer
    // makes getInitialStiff form a new one when next asked.
    delete Ki;
    Ki = nullptr;
    if (flag(0) == 1) {
        Ki = new Matrix(24, 24);
        if (channel.recvMatrix(getDbTag(), commitTag, *Ki) < 0) {
            // A matrix that did not arrive must not stay, since getInitialStiff returns a non-null
            // Ki without further checks.
            delete Ki;
            Ki = nullptr;
            return -1;
        }
    }
    return 0;
}
