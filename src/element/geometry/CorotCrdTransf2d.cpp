/*
 * Turns the displacements of a plane member's two end nodes into three basic deformations, and
 * turns basic forces and stiffness back into global ones. initialize links the nodes and fixes the
 * undeformed length and direction. update then reads the trial displacements and refreshes the
 * chord and ub, which the force and tangent methods use as they stand, so it has to run after the
 * displacements change and before those are called. commitState and the revert methods move ub and
 * the chord rotation between trial and committed copies.
 */
#include "element/geometry/CorotCrdTransf2d.h"

#include <cmath>
#include <new>

#include "core/ClassTags.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Node.h"
#include "persistence/ObjectChannel.h"

namespace {

constexpr double twoPi = 6.283185307179586;

// A coordinate the node does not have counts as zero, so a node with a single coordinate lies on
// the x axis.
double coordinate(Node *node, int i) {
    const Vector &crd = node->getCoords();
    return i < crd.Size() ? crd(i) : 0.0;
}

// For a vector of the wrong size this names the end concerned and falls back to zero, so the
// constructor can go on.
void takeOffset(const Vector &given, const char *end, Vector &offset) {
    if (given.Size() == 2) {
        offset = given;
        return;
    }
    *consoleStream << "CorotCrdTransf2d::CorotCrdTransf2d:  Invalid rigid joint offset vector for "
                      "node "
                   << end << "\n"
                   << "Size must be 2\n";
    offset.Zero();
}

} // namespace

CorotCrdTransf2d::CorotCrdTransf2d(int tag, const Vector &offsetI, const Vector &offsetJ)
    : CrdTransf2d(tag, classTags::crdTransf::CorotCrdTransf2d), nodeI(nullptr), nodeJ(nullptr),
      nodeIOffset(2), nodeJOffset(2), cosAlpha0(0.0), sinAlpha0(0.0), cosAlpha(0.0), sinAlpha(0.0),
      L(0.0), Ln(0.0), ub(3), ubcommit(3), ubpr(3), chordRotation(0.0), chordRotationCommit(0.0) {
    takeOffset(offsetI, "I", nodeIOffset);
    takeOffset(offsetJ, "J", nodeJOffset);
    if (nodeIOffset.Norm() != 0.0 || nodeJOffset.Norm() != 0.0) {
        *consoleStream << "CorotCrdTransf2d::CorotCrdTransf2d: rigid joint zones not implemented "
                          "yet\n"
                       << "Using zero values\n";
        nodeIOffset.Zero();
        nodeJOffset.Zero();
    }
}

// Leaves the lengths at zero and the nodes unset; recvSelf fills in the tag and the state, and
// initialize has to link the nodes before update can run.
CorotCrdTransf2d::CorotCrdTransf2d()
    : CrdTransf2d(0, classTags::crdTransf::CorotCrdTransf2d), nodeI(nullptr), nodeJ(nullptr),
      nodeIOffset(2), nodeJOffset(2), cosAlpha0(0.0), sinAlpha0(0.0), cosAlpha(0.0), sinAlpha(0.0),
      L(0.0), Ln(0.0), ub(3), ubcommit(3), ubpr(3), chordRotation(0.0), chordRotationCommit(0.0) {}

CorotCrdTransf2d::~CorotCrdTransf2d() = default;

// Returns -1 for a missing node and -2 for coincident ends, in both cases before the direction
// cosines are touched.
int CorotCrdTransf2d::initialize(Node *first, Node *second) {
    nodeI = first;
    nodeJ = second;
    if (nodeI == nullptr || nodeJ == nullptr) {
        *consoleStream << "\nCorotCrdTransf2d::initialize"
                       << "\ninvalid pointers to the element nodes\n";
        return -1;
    }
    double dx = coordinate(nodeJ, 0) + nodeJOffset(0) - coordinate(nodeI, 0) - nodeIOffset(0);
    double dy = coordinate(nodeJ, 1) + nodeJOffset(1) - coordinate(nodeI, 1) - nodeIOffset(1);
    L = std::sqrt(dx * dx + dy * dy);
    if (L == 0.0) {
        *consoleStream << "\nCorotCrdTransf2d::compElemtLengthAndOrien: 0 length\n";
        return -2;
    }
    cosAlpha0 = dx / L;
    sinAlpha0 = dy / L;
    // Until the first update the current chord is the undeformed one, so a
    // force or tangent asked for before then is finite.
    if (Ln == 0.0) {
        // A nonzero Ln means a chord has already been formed, and a repeated initialize leaves
        // that chord as it is.
        Ln = L;
        cosAlpha = 1.0;
        sinAlpha = 0.0;
    }
    return 0;
}

// Works in axes fixed to the undeformed chord, so cosAlpha and sinAlpha describe the turn away
// from that chord and not a global direction. Each node has to supply two translations and one
// rotation.
int CorotCrdTransf2d::update() {
    const Vector &uI = nodeI->getTrialDisp();
    const Vector &uJ = nodeJ->getTrialDisp();
    double c0 = cosAlpha0, s0 = sinAlpha0;
    double ul0 = c0 * uI(0) + s0 * uI(1);
    double ul1 = c0 * uI(1) - s0 * uI(0);
    double ul2 = uI(2);
    double ul3 = c0 * uJ(0) + s0 * uJ(1);
    double ul4 = c0 * uJ(1) - s0 * uJ(0);
    double ul5 = uJ(2);

    double du = ul3 - ul0;
    // In these axes the undeformed chord is (L, 0), so the current one is (L + du, dy).
    double dx = du + L;
    double dy = ul4 - ul1;
    Ln = std::sqrt(dx * dx + dy * dy);
    // A chord of zero length has no direction, so the last cosines stay in place.
    if (Ln == 0.0) {
        *consoleStream << "\nCorotCrdTransf2d::compElemtLengthAndOrientWRTLocalSystem: 0 length\n";
    } else {
        cosAlpha = dx / Ln;
        sinAlpha = dy / Ln;
    }

    // Saved before ub is overwritten, because getBasicIncrDeltaDisp measures from the previous
    // update.
    ubpr = ub;
    // atan2 answers in (-pi, pi]; the chord rotation is the one of its
    // values nearest to the last, so it runs on past half a revolution.
    double alpha = std::atan2(sinAlpha, cosAlpha);
    // With a last rotation of 3.1 and an atan2 answer of -3.1, the quotient 0.987 rounds to 1 and
    // alpha becomes 3.183, a small step on instead of a jump back. This holds while the chord
    // turns by less than half a revolution between updates.
    alpha += twoPi * std::round((chordRotation - alpha) / twoPi);
    chordRotation = alpha;
    // Ln - L without the cancellation of two nearly equal lengths.
    ub(0) = (du * (dx + L) + dy * dy) / (Ln + L);
    // A rigid turn adds the same angle to the nodes and to the chord and so cancels: nodal
    // rotations of 0.30 and 0.32 with a chord rotation of 0.30 leave 0 and 0.02.
    ub(1) = ul2 - alpha;
    ub(2) = ul5 - alpha;
    return 0;
}

double CorotCrdTransf2d::getInitialLength() {
    return L;
}

double CorotCrdTransf2d::getDeformedLength() {
    return Ln;
}

int CorotCrdTransf2d::commitState() {
    ubcommit = ub;
    chordRotationCommit = chordRotation;
    return 0;
}

// chordRotation has to be restored before update, which picks the branch nearest to it. ub is then
// recomputed from the trial displacements, so the committed state comes back when the nodes have
// been set back first.
int CorotCrdTransf2d::revertToLastCommit() {
    ub = ubcommit;
    chordRotation = chordRotationCommit;
    // A transformation just received has no nodes yet; initialize links them.
    if (nodeI != nullptr && nodeJ != nullptr)
        update();
    return 0;
}

// Clearing chordRotation puts the next update on the branch around zero, however many turns the
// member had made. The nodes must be linked, as update reads them.
int CorotCrdTransf2d::revertToStart() {
    ub.Zero();
    chordRotation = 0.0;
    update();
    return 0;
}

const Vector &CorotCrdTransf2d::getBasicTrialDisp() {
    return ub;
}

// Measures from the last commit. The static result is shared by all objects of the class, so it
// has to be used or copied before the next call.
const Vector &CorotCrdTransf2d::getBasicIncrDisp() {
    static Vector incr(3);
    incr = ub;
    incr -= ubcommit;
    return incr;
}

const Vector &CorotCrdTransf2d::getBasicIncrDeltaDisp() {
    static Vector incr(3);
    incr = ub;
    incr -= ubpr;
    return incr;
}

const Vector &CorotCrdTransf2d::getGlobalResistingForce(const Vector &pb, const Vector &p0) {
    static Vector pg(6);
    double c = cosAlpha, s = sinAlpha;
    double oneOverLn = 1.0 / Ln;
    // The shear that balances the end moments. With pb = (0, 6, 4), Ln = 5 and an unturned chord,
    // V is 2 and pl becomes (0, 2, 6, 0, -2, 4); the couple 2 * 5 matches 6 + 4.
    double V = (pb(1) + pb(2)) * oneOverLn;
    // pl = Tbl^T pb in the axes of the undeformed chord.
    double pl[6] = {-c * pb(0) - s * V, -s * pb(0) + c * V, pb(1),
                    c * pb(0) + s * V,  s * pb(0) - c * V,  pb(2)};
    // The reactions of the member loads, along and across the current chord.
    pl[0] += c * p0(0) - s * p0(1);
    pl[1] += s * p0(0) + c * p0(1);
    // End J gets a reaction across the chord but none along it; the axial reaction p0(0) goes
    // wholly to end I.
    pl[3] += -s * p0(2);
    pl[4] += c * p0(2);

    double c0 = cosAlpha0, s0 = sinAlpha0;
    pg(0) = c0 * pl[0] - s0 * pl[1];
    pg(1) = s0 * pl[0] + c0 * pl[1];
    pg(2) = pl[2];
    pg(3) = c0 * pl[3] - s0 * pl[4];
    pg(4) = s0 * pl[3] + c0 * pl[4];
    pg(5) = pl[5];
    return pg;
}

// Forms kl T first and then T^T times that. It assigns all 36 entries of K, so K needs no clearing
// beforehand.
void CorotCrdTransf2d::toGlobal(const double kl[6][6], Matrix &K) const {
    double c0 = cosAlpha0, s0 = sinAlpha0;
    // Rows of Tlg: local = Tlg global, block by block.
    double T[6][6] = {{c0, s0, 0, 0, 0, 0}, {-s0, c0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0},
                      {0, 0, 0, c0, s0, 0}, {0, 0, 0, -s0, c0, 0}, {0, 0, 0, 0, 0, 1}};
    double klT[6][6];
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++) {
            double sum = 0.0;
            for (int k = 0; k < 6; k++)
                sum += kl[i][k] * T[k][j];
            klT[i][j] = sum;
        }
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++) {
            double sum = 0.0;
            for (int k = 0; k < 6; k++)
                sum += T[k][i] * klT[k][j];
            K(i, j) = sum;
        }
}

namespace {

// kl = Tbl^T kb Tbl for the chord direction (c, s) and length Ln.
void localStiffness(const Matrix &kb, double c, double s, double Ln, double kl[6][6]) {
    // Row 0 is the elongation; rows 1 and 2 are the end rotations less the chord rotation, which
    // is where 1 / Ln comes in. Ln must not be zero.
    double Tbl[3][6] = {{-c, -s, 0, c, s, 0},
                        {-s / Ln, c / Ln, 1, s / Ln, -c / Ln, 0},
                        {-s / Ln, c / Ln, 0, s / Ln, -c / Ln, 1}};
    double kbT[3][6];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 6; j++)
            kbT[i][j] = kb(i, 0) * Tbl[0][j] + kb(i, 1) * Tbl[1][j] + kb(i, 2) * Tbl[2][j];
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            kl[i][j] = Tbl[0][i] * kbT[0][j] + Tbl[1][i] * kbT[1][j] + Tbl[2][i] * kbT[2][j];
}

// One matrix serves both stiffness methods of every object, so a returned tangent is lost at the
// next call of either.
Matrix &stiffnessResult() {
    static Matrix K(6, 6);
    return K;
}

} // namespace

const Matrix &CorotCrdTransf2d::getGlobalStiffMatrix(const Matrix &kb, const Vector &pb) {
    double c = cosAlpha, s = sinAlpha;
    double kl[6][6];
    localStiffness(kb, c, s, Ln, kl);

    // The rotating chord: with r = (-c, -s, 0, c, s, 0) and
    // z = (s, -c, 0, -s, c, 0), N/Ln z z^T + (M1 + M2)/Ln^2 (r z^T + z r^T).
    double r[6] = {-c, -s, 0.0, c, s, 0.0};
    double z[6] = {s, -c, 0.0, -s, c, 0.0};
    // With N = 10, M1 + M2 = 10 and Ln = 5, a is 2 and b is 0.4. Both vanish without basic forces,
    // which leaves the material part alone.
    double a = pb(0) / Ln;
    double b = (pb(1) + pb(2)) / (Ln * Ln);
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            kl[i][j] += a * z[i] * z[j] + b * (r[i] * z[j] + z[i] * r[j]);

    Matrix &K = stiffnessResult();
    toGlobal(kl, K);
    return K;
}

// The undeformed chord: c = 1, s = 0 and Ln = L, no geometric term.
const Matrix &CorotCrdTransf2d::getInitialGlobalStiffMatrix(const Matrix &kb) {
    double kl[6][6];
    localStiffness(kb, 1.0, 0.0, L, kl);
    Matrix &K = stiffnessResult();
    toGlobal(kl, K);
    return K;
}

const Vector &CorotCrdTransf2d::getPointGlobalCoordFromLocal(const Vector &) {
    static Vector xg(3);
    *consoleStream << " CorotCrdTransf2d::getPointGlobalCoordFromLocal: not implemented yet";
    return xg;
}

const Vector &CorotCrdTransf2d::getPointGlobalDisplFromBasic(double, const Vector &) {
    static Vector ug(3);
    *consoleStream << " CorotCrdTransf2d::getPointGlobalDisplFromBasic: not implemented yet";
    return ug;
}

// The constructor starts with a cleared state, so geometry, trial and committed values are carried
// over one by one. The nodes are shared, not duplicated. The caller gets null when memory runs
// out.
CrdTransf2d *CorotCrdTransf2d::getCopy() {
    CorotCrdTransf2d *copy =
        new (std::nothrow) CorotCrdTransf2d(getTag(), nodeIOffset, nodeJOffset);
    if (copy == nullptr) {
        *consoleStream << "CorotCrdTransf2d::getCopy() - out of memory creating copy\n";
        return nullptr;
    }
    copy->nodeI = nodeI;
    copy->nodeJ = nodeJ;
    copy->cosAlpha0 = cosAlpha0;
    copy->sinAlpha0 = sinAlpha0;
    copy->cosAlpha = cosAlpha;
    copy->sinAlpha = sinAlpha;
    copy->L = L;
    copy->Ln = Ln;
    copy->ub = ub;
    copy->ubcommit = ubcommit;
    copy->chordRotation = chordRotation;
    copy->chordRotationCommit = chordRotationCommit;
    return copy;
}

// The tag, the joint offsets and the committed chord state: the basic
// deformations and the chord rotation, whose branch the next update follows.
int CorotCrdTransf2d::sendSelf(int commitTag, ObjectChannel &channel) {
    // Slot 0 holds the tag, 1 to 4 the offsets, 5 to 7 ubcommit and 8 the chord rotation. recvSelf
    // reads the same slots, so the two must change together.
    Vector data(9);
    data(0) = getTag();
    data(1) = nodeIOffset(0);
    data(2) = nodeIOffset(1);
    data(3) = nodeJOffset(0);
    data(4) = nodeJOffset(1);
    for (int i = 0; i < 3; i++)
        data(5 + i) = ubcommit(i);
    data(8) = chordRotationCommit;
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "CorotCrdTransf2d::sendSelf - failed to send Vector\n";
        return -1;
    }
    return 0;
}

int CorotCrdTransf2d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(9);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "CorotCrdTransf2d::recvSelf - failed to receive Vector\n";
        return -1;
    }
    setTag(intFromReceived(data(0)));
    nodeIOffset(0) = data(1);
    nodeIOffset(1) = data(2);
    nodeJOffset(0) = data(3);
    nodeJOffset(1) = data(4);
    for (int i = 0; i < 3; i++)
        ubcommit(i) = data(5 + i);
    // Trial, previous and committed values start equal, so both increments are zero until the next
    // update. Length and direction are not in the message; initialize works them out from the
    // nodes.
    ub = ubcommit;
    ubpr = ubcommit;
    chordRotationCommit = data(8);
    chordRotation = chordRotationCommit;
    return 0;
}

void CorotCrdTransf2d::Print(MessageStream &s, int) {
    s << "\nCrdTransf: " << getTag() << " Type: CorotCrdTransf2d";
    s << "\tnodeI Offset: " << nodeIOffset;
    s << "\tnodeJ Offset: " << nodeJOffset;
}
