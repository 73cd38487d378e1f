/*
 * Builds a planar joint from four 3-dof nodes, a 4-dof centre node and five rotational springs,
 * and turns the spring states into a 16-dof stiffness and force. Construction runs in a fixed
 * order (checks, centre node, spring copies, links), because each link looks the centre node up in
 * the Domain and must know whether its end has a spring. In a solution step update() sets the
 * spring strains from trial rotations; the stiffness and force methods then scatter tangents and
 * moments through springDofs. The springs hold the history, so commit and revert pass straight on
 * to them. After recvSelf, setDomain must find the nodes.
 */
#include "element/joint/Joint2D.h"

#include <cmath>
#include <cstring>
#include <new>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/FreeConstraintTag.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/joint/MP_Joint2D.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// The results every Joint2D forms its stiffness and forces in.
Matrix &sharedMatrix() {
    // One row and column per element dof: four external nodes of 3 dofs plus the centre node's 4.
    // Being a function-local static, it is built at the first call.
    static Matrix K(16, 16);
    return K;
}

// Storage apart from the matrix, so forming a force leaves a stiffness obtained earlier intact.
Vector &sharedVector() {
    static Vector P(16);
    return P;
}

// The match is exact and case-sensitive, which is why setResponse lists each accepted spelling.
bool is(const char *word, const char *name) {
    return std::strcmp(word, name) == 0;
}

// The element dofs of each spring's two rotations: (external or centre
// rotation 3, centre rotation). Spring 5 is the panel between the centre
// rotations 3 and 2.
const int springDofs[5][2] = {{2, 15}, {5, 14}, {8, 15}, {11, 14}, {15, 14}};

// The main dof of each external node's link.
const int linkMainDof[4] = {2, 3, 2, 3};

} // namespace

// Every early return leaves complete false with the members in a state the destructor can undo:
// unset pointers are null, and whatever reached the Domain is recorded in ownCentreNodeAdded or
// ownConstraints. The ends start as fixed and become released only where a spring is given; the
// panel entry starts at 0.
Joint2D::Joint2D(int tag, int nodeI, int nodeJ, int nodeK, int nodeL, int centreNodeTag,
                 UniaxialMaterial *springI, UniaxialMaterial *springJ, UniaxialMaterial *springK,
                 UniaxialMaterial *springL, UniaxialMaterial *springC, Domain *theDomain,
                 int largeDisplacement)
    : Element(tag, classTags::element::Joint2D), springs{nullptr, nullptr, nullptr, nullptr,
                                                         nullptr},
      externalNodeTags(5),
      constraintTags(4), fixedEnds{1, 1, 1, 1, 0}, nodes{nullptr, nullptr, nullptr, nullptr,
                                                         nullptr},
      domain(theDomain), dofCount(16), dbTagNodes(0), dbTagConstraints(0), complete(false),
      ownCentreNode(nullptr),
      ownCentreNodeAdded(false), ownConstraints{nullptr, nullptr, nullptr, nullptr} {
    sharedMatrix().Zero();
    if (theDomain == nullptr) {
        *consoleStream << "WARNING Joint2D(): Specified domain does not exist , Domain = 0\n";
        return;
    }

    // All five tags are stored before the first check because Print, called when a node is
    // missing, reads them.
    const int external[4] = {nodeI, nodeJ, nodeK, nodeL};
    for (int i = 0; i < 4; i++)
        externalNodeTags(i) = external[i];
    externalNodeTags(4) = centreNodeTag;
    for (int i = 0; i < 4; i++) {
        nodes[i] = theDomain->getNode(external[i]);
        if (nodes[i] == nullptr) {
            *consoleStream << "WARNING Joint2D::setDomain(): Nd" << (i + 1) << ": " << external[i]
                           << "does not exist in model for element \n";
            Print(*consoleStream);
            return;
        }
    }
    for (int i = 0; i < 4; i++) {
        if (nodes[i]->getCoords().Size() != 2) {
            *consoleStream << "WARNING Joint2D::setDomain(): has incorrect space dimension \n"
                           << "                                    space dimension not "
                              "supported by Joint2D";
            return;
        }
    }
    // springDofs and deformation() rely on exactly three dofs per external node, with the rotation
    // as the third.
    for (int i = 0; i < 4; i++) {
        if (nodes[i]->getNumDOF() != 3) {
            *consoleStream << "WARNING Joint2D::Joint2D: has incorrect degrees of freedom \n"
                           << "                                    DOF not supported by Joint2D";
            return;
        }
    }

    // I, J, K, L run round the joint, so opposite nodes are two places apart and the diagonals are
    // I-K and J-L. Both need a length, or the panel would collapse to a line.
    const Vector &xI = nodes[0]->getCoords();
    const Vector &xJ = nodes[1]->getCoords();
    const Vector &xK = nodes[2]->getCoords();
    const Vector &xL = nodes[3]->getCoords();
    double ikX = xK(0) - xI(0), ikY = xK(1) - xI(1);
    double jlX = xL(0) - xJ(0), jlY = xL(1) - xJ(1);
    if (std::sqrt(ikX * ikX + ikY * ikY) < 1e-12 || std::sqrt(jlX * jlX + jlY * jlY) < 1e-12) {
        *consoleStream << "WARNING Joint2D::(): zero length\n";
        return;
    }
    // The two diagonals of a parallelogram bisect each other.
    double midIKx = 0.5 * (xI(0) + xK(0)), midIKy = 0.5 * (xI(1) + xK(1));
    double midJLx = 0.5 * (xJ(0) + xL(0)), midJLy = 0.5 * (xJ(1) + xL(1));
    // With I (0,0), K (2,0), J (1,-1) and L (1,1) both midpoints are (1,0) and the gap is 0.
    // Moving L to (1,1.2) shifts the second midpoint to (1,0.1), and a gap of 0.1 is refused. The
    // limit is an absolute length in model units.
    double gap =
        std::sqrt((midIKx - midJLx) * (midIKx - midJLx) + (midIKy - midJLy) * (midIKy - midJLy));
    if (gap > 1e-6) {
        *consoleStream << "WARNING Joint2D::(): can not construct a paralelogram over external "
                          "nodes\n";
        return;
    }

    // The centre node sits at the common midpoint of the diagonals. Its four dofs are x, y and two
    // rotations, numbered 2 and 3, which become element dofs 14 and 15.
    ownCentreNode = new (std::nothrow) Node(centreNodeTag, 4, midIKx, midIKy);
    if (ownCentreNode == nullptr) {
        *consoleStream << "Joint2D::Joint2D - Unable to generate new nodes , out of memory\n";
        return;
    }
    if (!theDomain->addNode(ownCentreNode)) {
        // A node of that tag is the user's: the element cannot hang on it.
        *consoleStream << "Joint2D::Joint2D - unable to add internal nodeto domain\n";
        return;
    }
    // From here on the Domain holds the node, so the destructor must take it out of the Domain
    // before deleting it. Until this flag is set, the element alone holds it.
    ownCentreNodeAdded = true;
    nodes[4] = ownCentreNode;

    UniaxialMaterial *given[5] = {springI, springJ, springK, springL, springC};
    // The panel has no rigid alternative, so a null here ends construction. The centre node is
    // already in the Domain by now and comes out again in the destructor.
    if (springC == nullptr) {
        *consoleStream << "ERROR Joint2D::Joint2D(): The central node does not exist ";
        return;
    }
    for (int i = 0; i < 5; i++) {
        if (given[i] == nullptr)
            continue;
        // The element works on its own copies, which the destructor deletes; it keeps none of the
        // pointers it was given.
        springs[i] = given[i]->getCopy();
        if (springs[i] == nullptr) {
            *consoleStream << "ERROR Joint2D::Joint2D(): Can not make copy of uniaxial materials, "
                              "out of memory ";
            return;
        }
        // This has to be settled before the links are made, since addMP_Joint passes the flag on
        // and it decides whether the link also ties the rotation.
        fixedEnds[i] = 0;
    }

    // The links are numbered on from the constraints already there, past
    // any tag that is taken.
    int next = theDomain->getNumMPs();
    // Each search starts one past the tag just used, so the four links get distinct, rising tags.
    // If 6 constraints exist and tags 6 to 9 are free, I, J, K and L get 6, 7, 8 and 9.
    for (int i = 0; i < 4; i++) {
        constraintTags(i) = constrainttags::firstFreeMP_Tag(*theDomain, next);
        next = constraintTags(i) + 1;
        if (addMP_Joint(theDomain, i, largeDisplacement) != 0) {
            *consoleStream << "WARNING Joint2D::Joint2D(): can not generate ForJoint MP at node "
                           << (i + 1) << "\n";
            return;
        }
    }
    complete = true;
}

// A blank element has added nothing to a Domain, so its destructor has only springs to free.
// dofCount stays 0 until recvSelf brings the sender's value, and the node pointers stay null until
// setDomain.
Joint2D::Joint2D()
    : Element(0, classTags::element::Joint2D), springs{nullptr, nullptr, nullptr, nullptr, nullptr},
      externalNodeTags(5),
      constraintTags(4), fixedEnds{1, 1, 1, 1, 1}, nodes{nullptr, nullptr, nullptr, nullptr,
                                                         nullptr},
      domain(nullptr), dofCount(0), dbTagNodes(0), dbTagConstraints(0), complete(true),
      ownCentreNode(nullptr),
      ownCentreNodeAdded(false), ownConstraints{nullptr, nullptr, nullptr, nullptr} {}

// The centre node is the retained one and external node i the constrained one. The link belongs to
// this method until the Domain accepts it, hence the delete on both failure paths; only an
// accepted link is recorded in ownConstraints for the destructor.
int Joint2D::addMP_Joint(Domain *theDomain, int i, int largeDisplacement) {
    MP_Joint2D *link = new (std::nothrow)
        MP_Joint2D(theDomain, constraintTags(i), externalNodeTags(4), externalNodeTags(i),
                   linkMainDof[i], fixedEnds[i], largeDisplacement);
    // The null test comes first because isBuilt can be asked only of a link that was allocated.
    // Deleting a null link does nothing.
    if (link == nullptr || !link->isBuilt()) {
        *consoleStream << "Joint2D::addMP_Joint - WARNING ran out of memory for ForJoint "
                          "MP_Constraint ";
        delete link;
        return -1;
    }
    if (!theDomain->addMP_Constraint(link)) {
        *consoleStream << "Joint2D::addMP_Joint - WARNING could not add equalDOF MP_Constraint "
                          "to domain ";
        delete link;
        return -2;
    }
    ownConstraints[i] = link;
    return 0;
}

// The links go before the centre node because they refer to it. Each object is removed only if the
// Domain still returns this very pointer for its tag; if not, it is neither removed nor deleted
// here.
Joint2D::~Joint2D() {
    if (domain != nullptr) {
        for (int i = 0; i < 4; i++) {
            MP_Joint2D *link = ownConstraints[i];
            if (link != nullptr && domain->getMP_Constraint(constraintTags(i)) == link) {
                domain->removeMP_Constraint(constraintTags(i));
                delete link;
            }
        }
        if (ownCentreNode != nullptr && ownCentreNodeAdded &&
            domain->getNode(externalNodeTags(4)) == ownCentreNode) {
            domain->removeNode(externalNodeTags(4));
            delete ownCentreNode;
        }
    }
    // This node was refused by the Domain, so nothing else will free it.
    if (ownCentreNode != nullptr && !ownCentreNodeAdded)
        delete ownCentreNode;
    for (UniaxialMaterial *spring : springs)
        delete spring;
}

int Joint2D::getNumNodes() const {
    return 5;
}

// The order I, J, K, L, centre also sets the element dof numbering that springDofs uses: 0 to 2
// for I, 3 to 5 for J, 6 to 8 for K, 9 to 11 for L and 12 to 15 for the centre.
const ID &Joint2D::getNodeTags() const {
    return externalNodeTags;
}

Node **Joint2D::getNodePtrs() {
    return nodes;
}

int Joint2D::getNumDOF() const {
    return dofCount;
}

void Joint2D::setDomain(Domain *theDomain) {
    if (theDomain == nullptr) {
        for (int i = 0; i < 4; i++)
            nodes[i] = nullptr;
        return;
    }
    domain = theDomain;
    DomainItem::setDomain(theDomain);
    // Only empty entries are looked up, so pointers set at construction are kept, while an element
    // filled by recvSelf finds all five from its received tags. A node that is not found stays
    // null and makes update() fail.
    for (int i = 0; i < 5; i++)
        if (nodes[i] == nullptr)
            nodes[i] = theDomain->getNode(externalNodeTags(i));
}

// Null springs are rigid ends with no history to commit. The first spring to report an error ends
// the loop, leaving those after it uncommitted.
int Joint2D::commitState() {
    for (UniaxialMaterial *spring : springs)
        if (spring != nullptr)
            if (int result = spring->commitState())
                return result;
    return 0;
}

int Joint2D::revertToLastCommit() {
    for (UniaxialMaterial *spring : springs)
        if (spring != nullptr)
            if (int result = spring->revertToLastCommit())
                return result;
    return 0;
}

int Joint2D::revertToStart() {
    for (UniaxialMaterial *spring : springs)
        if (spring != nullptr)
            if (int result = spring->revertToStart())
                return result;
    return 0;
}

// The result is the first rotation of the springDofs pair minus the second. For spring I (dofs 2
// and 15), a node rotation of 0.012 and a centre rotation 3 of 0.002 give 0.010. The force and
// stiffness signs depend on this order.
double Joint2D::deformation(int spring) const {
    // Element dof d of node d / 3 (the centre node's dofs from 12 on).
    auto rotation = [this](int dof) {
        if (dof >= 12)
            return nodes[4]->getTrialDisp()(dof - 12);
        // External dofs in springDofs are rotations, so component 2 is read: dof 5 gives node 5 /
        // 3 = 1, which is J.
        return nodes[dof / 3]->getTrialDisp()(2);
    };
    return rotation(springDofs[spring][0]) - rotation(springDofs[spring][1]);
}

// Must run before the stiffness or force of a new trial state is asked for, since those only read
// what the springs hold. All nodes are checked before any spring is touched. The second strain
// argument, a rate, is passed as zero.
int Joint2D::update() {
    for (Node *node : nodes)
        if (node == nullptr)
            return -1;
    for (int i = 0; i < 5; i++)
        if (springs[i] != nullptr)
            if (int result = springs[i]->setTrialStrain(deformation(i), 0.0))
                return result;
    return 0;
}

const Matrix &Joint2D::getTangentStiff() {
    Matrix &K = sharedMatrix();
    K.Zero();
    for (int i = 0; i < 5; i++) {
        if (springs[i] == nullptr)
            continue;
        double k = springs[i]->getTangent();
        int a = springDofs[i][0];
        int b = springDofs[i][1];
        K(a, a) += k;
        K(b, b) += k;
        K(a, b) -= k;
        K(b, a) -= k;
    }
    return K;
}

const Matrix &Joint2D::getInitialStiff() {
    return getTangentStiff();
}

// This clears the storage getTangentStiff returns, so a stiffness reference taken earlier reads as
// zero afterwards.
const Matrix &Joint2D::getDamp() {
    sharedMatrix().Zero();
    return sharedMatrix();
}

const Matrix &Joint2D::getMass() {
    sharedMatrix().Zero();
    return sharedMatrix();
}

void Joint2D::zeroLoad() {}

int Joint2D::addLoad(ElementalLoad *, double) {
    return 0;
}

// The element has no mass, so an acceleration adds no load.
int Joint2D::addInertiaLoadToUnbalance(const Vector &) {
    return 0;
}

// The spring moment acts with a plus on the first dof and a minus on the second, matching the sign
// of deformation(). A moment of 5 in the panel spring adds 5 to P(15) and takes 5 from P(14), so
// each spring's pair sums to zero.
const Vector &Joint2D::getResistingForce() {
    Vector &P = sharedVector();
    P.Zero();
    for (int i = 0; i < 5; i++) {
        if (springs[i] == nullptr)
            continue;
        double f = springs[i]->getStress();
        P(springDofs[i][0]) += f;
        P(springDofs[i][1]) -= f;
    }
    return P;
}

const Vector &Joint2D::getResistingForceIncInertia() {
    return getResistingForce();
}

// The number given to each handle is the case getResponse switches on, and the vector length is
// the count that case fills. Change them together: fill() writes nothing into a vector that is too
// short. Unknown words return null.
ResponseHandle *Joint2D::setResponse(const char **argv, int argc, Information &) {
    if (argc < 1)
        return nullptr;
    const char *w = argv[0];
    if (is(w, "node") || is(w, "internalNode"))
        return new ElementResponseHandle(this, 1, Vector(4));
    if (is(w, "size") || is(w, "jointSize"))
        return new ElementResponseHandle(this, 2, Vector(2));
    if (is(w, "moment") || is(w, "moments") || is(w, "force") || is(w, "forces"))
        return new ElementResponseHandle(this, 3, Vector(5));
    if (is(w, "defo") || is(w, "deformations") || is(w, "deformation"))
        return new ElementResponseHandle(this, 4, Vector(5));
    if (is(w, "defoANDforce") || is(w, "deformationANDforce") || is(w, "deformationsANDforces"))
        return new ElementResponseHandle(this, 5, Vector(10));
    if (is(w, "stiff") || is(w, "stiffness"))
        return new ElementResponseHandle(this, 6, Matrix(16, 16));
    if (is(w, "plasticRotation") || is(w, "plasticDeformation"))
        return new ElementResponseHandle(this, 7, Vector(5));
    return nullptr;
}

int Joint2D::getResponse(int responseID, Information &info) {
    Vector *v = info.vectorValue;
    // A missing or too short vector is left untouched, and the caller still gets 0. A longer one
    // keeps its extra entries.
    auto fill = [v](int size, auto value) {
        if (v == nullptr || v->Size() < size)
            return;
        for (int i = 0; i < size; i++)
            (*v)(i) = value(i);
    };
    auto stress = [this](int i) { return springs[i] != nullptr ? springs[i]->getStress() : 0.0; };
    auto strain = [this](int i) { return springs[i] != nullptr ? springs[i]->getStrain() : 0.0; };
    switch (responseID) {
    // These are the centre node's trial displacements, whereas the diagonals of case 2 use
    // committed ones.
    case 1:
        if (nodes[4] != nullptr)
            fill(4, [this](int i) { return nodes[4]->getTrialDisp()(i); });
        return 0;
    case 2:
        fill(2, [this](int d) {
            // Diagonal I-K, then J-L, at coordinates plus committed
            // displacements.
            Node *a = nodes[d];
            Node *b = nodes[d + 2];
            if (a == nullptr || b == nullptr)
                return 0.0;
            double dx = b->getCoords()(0) + b->getDisp()(0) - a->getCoords()(0) - a->getDisp()(0);
            double dy = b->getCoords()(1) + b->getDisp()(1) - a->getCoords()(1) - a->getDisp()(1);
            return std::sqrt(dx * dx + dy * dy);
        });
        return 0;
    case 3:
        fill(5, stress);
        return 0;
    case 4:
        fill(5, strain);
        return 0;
    case 5:
        // Entries 0 to 4 are the deformations and 5 to 9 the moments, both in spring order I, J,
        // K, L, panel.
        fill(10, [&](int i) { return i < 5 ? strain(i) : stress(i - 5); });
        return 0;
    case 6:
        return info.setMatrix(getTangentStiff());
    case 7:
        // The plastic part is the strain less the elastic strain at the initial tangent. A strain
        // of 0.03 with a stress of 20 and E = 1000 gives 0.03 - 0.02 = 0.01. A zero tangent would
        // divide by zero, so it reports 0.
        fill(5, [this](int i) {
            if (springs[i] == nullptr)
                return 0.0;
            double E = springs[i]->getInitialTangent();
            return E != 0.0 ? springs[i]->getStrain() - springs[i]->getStress() / E : 0.0;
        });
        return 0;
    default:
        return -1;
    }
}

void Joint2D::Print(MessageStream &s, int) {
    s << "\nElement: " << getTag() << " type: Joint2D iNode: " << externalNodeTags(0)
      << " jNode: " << externalNodeTags(1) << "\n"
      << " kNode: " << externalNodeTags(2) << " lNode: " << externalNodeTags(3) << "\n"
      << " Internal node: " << externalNodeTags(4) << "\n";
}

// Draws from committed displacements, scaled by factor, and draws nothing unless all four external
// nodes are known.
int Joint2D::displaySelf(Renderer &viewer, int, float factor) {
    for (int i = 0; i < 4; i++)
        if (nodes[i] == nullptr)
            return 0;
    // The deformed positions of I, J, K, L.
    Vector P[4] = {Vector(3), Vector(3), Vector(3), Vector(3)};
    for (int i = 0; i < 4; i++) {
        const Vector &x = nodes[i]->getCoords();
        const Vector &d = nodes[i]->getDisp();
        P[i](0) = x(0) + factor * d(0);
        P[i](1) = x(1) + factor * d(1);
    }
    viewer.drawLine(P[0], P[2], 1.0, 1.0, 1, 1);
    viewer.drawLine(P[1], P[3], 1.0, 1.0, 1, 1);
    // The panel outline, whose sides pass through the four nodes.
    Vector Vx = P[0] - P[2];
    Vector Vy = P[1] - P[3];
    // A and D lie half of J-L either side of K, and B and C the same about I. With I (-1,0), K
    // (1,0), J (0,-1) and L (0,1), A is (1,1), B (-1,1), C (-1,-1) and D (1,-1).
    Vector A = P[2] - Vy * 0.5;
    Vector B = A + Vx;
    Vector C = B + Vy;
    Vector D = A + Vy;
    viewer.drawLine(A, B, 1.0, 1.0, 1, 1);
    viewer.drawLine(B, C, 1.0, 1.0, 1, 1);
    viewer.drawLine(C, D, 1.0, 1.0, 1, 1);
    viewer.drawLine(D, A, 1.0, 1.0, 1, 1);
    return 0;
}

// The db tags of the two ID lists are obtained once and kept, so later sends reuse them. They must
// exist before the header is filled, because the header tells the receiver where to find the
// lists.
int Joint2D::sendSelf(int commitTag, ObjectChannel &channel) {
    if (dbTagNodes == 0 && externalNodeTags.Size() != 0)
        dbTagNodes = channel.newDbTag();
    if (dbTagConstraints == 0 && constraintTags.Size() != 0)
        dbTagConstraints = channel.newDbTag();
    // The 19 entries are four single values and three groups of five: fixed flags from 4, material
    // class tags from 9 and material db tags from 14. recvSelf reads the same places, so a change
    // of layout must be made in both.
    ID header(19);
    header(0) = getTag();
    header(1) = dofCount;
    header(2) = dbTagNodes;
    header(3) = dbTagConstraints;
    for (int i = 0; i < 5; i++) {
        header(4 + i) = fixedEnds[i];
        UniaxialMaterial *spring = springs[i];
        if (spring != nullptr) {
            if (spring->getDbTag() == 0)
                spring->setDbTag(channel.newDbTag());
            header(9 + i) = spring->getClassTag();
            header(14 + i) = spring->getDbTag();
        } else {
            // Zeros in both places tell recvSelf that this end has no spring.
            header(9 + i) = 0;
            header(14 + i) = 0;
        }
    }
    if (channel.sendID(getDbTag(), commitTag, header) < 0) {
        *consoleStream << "WARNING Joint2D::sendSelf() - " << getTag() << "failed to send ID\n";
        return -1;
    }
    if (channel.sendID(dbTagNodes, commitTag, externalNodeTags) < 0 ||
        channel.sendID(dbTagConstraints, commitTag, constraintTags) < 0) {
        *consoleStream << "WARNING Joint2D::sendSelf() - " << getTag()
                       << " failed to send Vector\n";
        return -2;
    }
    for (int i = 0; i < 5; i++) {
        if (springs[i] != nullptr && springs[i]->sendSelf(commitTag, channel) < 0) {
            *consoleStream << "WARNING Joint2D::sendSelf() - " << getTag()
                           << " failed to send its Spring " << (i + 1) << " material\n";
            return -3;
        }
    }
    return 0;
}

// Fills the tags, flags and springs, but no node pointers. The links are not rebuilt either: only
// their tags arrive, and ownConstraints is left as it was.
int Joint2D::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    ID header(19);
    if (channel.recvID(getDbTag(), commitTag, header) < 0) {
        *consoleStream << "WARNING Joint2D::recvSelf() - failed to receive Vector\n";
        return -1;
    }
    setTag(header(0));
    dofCount = header(1);
    dbTagNodes = header(2);
    dbTagConstraints = header(3);
    for (int i = 0; i < 5; i++) {
        fixedEnds[i] = header(4 + i);
        int classTag = header(9 + i);
        int dbTag = header(14 + i);
        // A spring is read only if both tags are non-zero and the end is marked as released;
        // otherwise the end is treated as rigid and a spring held from before is dropped.
        if (classTag != 0 && dbTag != 0 && fixedEnds[i] == 0) {
            // A material of the right class is kept and overwritten in place. Only a missing or
            // different one is replaced by a blank from the broker.
            if (springs[i] == nullptr || springs[i]->getClassTag() != classTag) {
                delete springs[i];
                springs[i] = broker.getNewUniaxialMaterial(classTag);
                if (springs[i] == nullptr) {
                    *consoleStream << "WARNING Joint2D::recvSelf() - " << getTag()
                                   << " failed to get a blank Material of type " << classTag
                                   << " for Spring " << (i + 1) << "\n";
                    return -3;
                }
            }
            // The material gets the db tag it was sent under before it is asked to read its own
            // state.
            springs[i]->setDbTag(dbTag);
            if (springs[i]->recvSelf(commitTag, channel, broker) < 0) {
                *consoleStream << "WARNING Joint2D::recvSelf() - " << getTag()
                               << " failed to receive its Material for Spring " << (i + 1) << "\n";
                return -3;
            }
        } else {
            delete springs[i];
            springs[i] = nullptr;
        }
    }
    if (channel.recvID(dbTagNodes, commitTag, externalNodeTags) < 0) {
        *consoleStream << "WARNING Joint2D::recvSelf() - " << getTag()
                       << " failed to receive external nodes\n";
        return -2;
    }
    if (channel.recvID(dbTagConstraints, commitTag, constraintTags) < 0) {
        *consoleStream << "WARNING Joint2D::recvSelf() - " << getTag()
                       << " failed to receive internal constraints\n";
        return -2;
    }
    return 0;
}
