/*
 * Evaluates a two-component plastic section by radial return from the committed state.
 * setTrialSectionDeformation only stores the deformation; returnMap then derives the elastic force
 * and the plastic step for whichever of getStressResultant and getSectionTangent asks. Only
 * getStressResultant writes the trial state, so it has to run after the last deformation of a step
 * and before commitState, or the commit keeps the state of an earlier evaluation. Results come
 * back by reference to storage shared by all instances, so a caller must copy them before the next
 * call on any section.
 */
#include "material/section/Bidirectional.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

namespace {

struct SharedResults {
    Vector s{2};
    Matrix ks{2, 2};
    ID code{2};
    SharedResults() {
        code(0) = 3; // Vy
        code(1) = 2; // P
    }
};

// Built on the first call, so its use does not depend on the initialisation order of other static
// objects.
SharedResults &shared() {
    static SharedResults results;
    return results;
}

} // namespace

Bidirectional::Bidirectional(int tag, double E_, double sigY_, double Hiso_, double Hkin_)
    : SectionForceDeformation(tag, classTags::section::Bidirectional), E(E_), sigY(sigY_),
      Hiso(Hiso_), Hkin(Hkin_), e{0.0, 0.0} {}

Bidirectional::Bidirectional()
    : SectionForceDeformation(0, classTags::section::Bidirectional), E(0.0), sigY(0.0), Hiso(0.0),
      Hkin(0.0), e{0.0, 0.0} {}

Bidirectional::~Bidirectional() = default;

// No parameter is offered, so all three parameter methods answer -1.
int Bidirectional::setParameter(const char **, int, Information &) {
    return -1;
}

int Bidirectional::updateParameter(int, Information &) {
    return -1;
}

int Bidirectional::activateParameter(int) {
    return -1;
}

// Fewer than two components are refused and leave the stored deformation untouched; components
// after the second are ignored.
int Bidirectional::setTrialSectionDeformation(const Vector &deformations) {
    if (deformations.Size() < 2)
        return -1;
    e[0] = deformations(0);
    e[1] = deformations(1);
    return 0;
}

const Vector &Bidirectional::getSectionDeformation() {
    Vector &v = shared().s;
    v(0) = e[0];
    v(1) = e[1];
    return v;
}

bool Bidirectional::returnMap(double s[2], double &dg, double n[2], double &r) const {
    s[0] = E * (e[0] - committed.eP[0]);
    s[1] = E * (e[1] - committed.eP[1]);
    double xsi0 = s[0] - committed.q[0];
    double xsi1 = s[1] - committed.q[1];
    r = std::sqrt(xsi0 * xsi0 + xsi1 * xsi1);
    // The yield radius grows with alpha through Hiso, while q shifts the centre of the circle.
    double f = r - (sigY + Hiso * committed.alpha);
    // A relative force of zero length has no direction to flow in: it can
    // only be reached elastically.
    if (f < 0.0 || r == 0.0)
        return false;
    // A force exactly on the surface counts as plastic with dg = 0. With E = 100, sigY = 10, Hiso
    // = 0, Hkin = 25 and e = (0.15, 0) from a blank state, f = 5 and dg = 0.04; the force returns
    // to 11, q moves to 1, and their distance is again 10.
    dg = f / (E + Hiso + Hkin);
    n[0] = xsi0 / r;
    n[1] = xsi1 / r;
    return true;
}

const Vector &Bidirectional::getStressResultant() {
    double s[2];
    double dg = 0.0;
    double n[2] = {0.0, 0.0};
    double r = 0.0;
    if (returnMap(s, dg, n, r)) {
        s[0] -= E * dg * n[0];
        s[1] -= E * dg * n[1];
        for (int i = 0; i < 2; i++) {
            trial.eP[i] = committed.eP[i] + dg * n[i];
            trial.q[i] = committed.q[i] + Hkin * dg * n[i];
        }
        trial.alpha = committed.alpha + dg;
    } else {
        // An elastic step leaves no plastic flow behind: a commit after it
        // must not keep what an earlier plastic trial of this step wrote.
        trial = committed;
    }
    Vector &v = shared().s;
    v(0) = s[0];
    v(1) = s[1];
    return v;
}

// This recomputes the return from the stored deformation, so it needs no earlier stress call and
// leaves the trial state alone. It does write the elastic force into the shared vector, replacing
// a resultant still held by reference.
const Matrix &Bidirectional::getSectionTangent() {
    double s[2];
    double dg = 0.0;
    double n[2] = {0.0, 0.0};
    double r = 0.0;
    bool plastic = returnMap(s, dg, n, r);
    Vector &v = shared().s;
    v(0) = s[0];
    v(1) = s[1];

    Matrix &D = shared().ks;
    if (!plastic) {
        D(0, 0) = D(1, 1) = E;
        D(0, 1) = D(1, 0) = 0.0;
        return D;
    }
    double E2 = E * E;
    // The derivative of the returned force, including the turning of n with the deformation. Along
    // n the stiffness a + b is E - E2 / (E + Hiso + Hkin), for example 100 - 10000 / 125 = 20;
    // across n it is a, which falls as dg / r grows.
    double a = E - E2 * dg / r;
    double b = E2 * dg / r - E2 / (E + Hiso + Hkin);
    D(0, 0) = a + b * n[0] * n[0];
    D(1, 1) = a + b * n[1] * n[1];
    D(0, 1) = D(1, 0) = b * n[0] * n[1];
    return D;
}

const Matrix &Bidirectional::getInitialTangent() {
    Matrix &D = shared().ks;
    D(0, 0) = D(1, 1) = E;
    D(0, 1) = D(1, 0) = 0.0;
    return D;
}

int Bidirectional::commitState() {
    committed = trial;
    return 0;
}

// Every evaluation starts from the committed state, so there is nothing to
// take back.
int Bidirectional::revertToLastCommit() {
    return 0;
}

int Bidirectional::revertToStart() {
    committed = PlasticState();
    trial = PlasticState();
    return 0;
}

// The caller owns the copy. Both plastic states go with it but the deformation does not, so it
// stays zero there until set.
SectionForceDeformation *Bidirectional::getCopy() {
    Bidirectional *copy = new Bidirectional(getTag(), E, sigY, Hiso, Hkin);
    copy->committed = committed;
    copy->trial = trial;
    return copy;
}

const ID &Bidirectional::getType() {
    return shared().code;
}

int Bidirectional::getOrder() const {
    return 2;
}

void Bidirectional::Print(MessageStream &s, int) {
    s << "Bidirectional, tag: " << getTag() << "\n";
    s << "\tE:    " << E << "\n";
    s << "\tsigY: " << sigY << "\n";
    s << "\tHiso: " << Hiso << "\n";
    s << "\tHkin: " << Hkin << "\n";
}

// Only the parameters and the committed state travel. The slot order is a contract with recvSelf,
// so change both together.
int Bidirectional::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(10);
    data(0) = getTag();
    data(1) = E;
    data(2) = sigY;
    data(3) = Hiso;
    data(4) = Hkin;
    data(5) = committed.eP[0];
    data(6) = committed.eP[1];
    data(7) = committed.q[0];
    data(8) = committed.q[1];
    data(9) = committed.alpha;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "Bidirectional::sendSelf() - failed to send data\n";
    return res;
}

int Bidirectional::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(10);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "Bidirectional::recvSelf() - failed to receive data\n";
        // A failed receive leaves a zero stiffness and tag 0; the other members keep their values.
        E = 0.0;
        setTag(0);
        return res;
    }
    setTag(intFromReceived(data(0)));
    E = data(1);
    sigY = data(2);
    Hiso = data(3);
    Hkin = data(4);
    committed.eP[0] = data(5);
    committed.eP[1] = data(6);
    committed.q[0] = data(7);
    committed.q[1] = data(8);
    committed.alpha = data(9);
    // The trial state starts from what was received.
    trial = committed;
    return revertToLastCommit();
}
