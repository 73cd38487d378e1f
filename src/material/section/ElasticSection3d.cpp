#include "material/section/ElasticSection3d.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "persistence/ObjectChannel.h"

namespace {

struct SharedResults {
    Vector s{4};
    Matrix ks{4, 4};
    ID code{4};
    SharedResults() {
        code(0) = 2; // P
        code(1) = 1; // Mz
        code(2) = 4; // My
        code(3) = 6; // T
    }
};

SharedResults &shared() {
    static SharedResults results;
    return results;
}

double positiveOrOne(double value, const char *name) {
    if (value <= 0.0) {
        *consoleStream << "ElasticSection3d::ElasticSection3d -- Input " << name
                       << " <= 0.0 ... setting " << name << " to 1.0\n";
        return 1.0;
    }
    return value;
}

} // namespace

ElasticSection3d::ElasticSection3d(int tag, double E_, double A_, double Iz_, double Iy_, double G_,
                                   double J_)
    : SectionForceDeformation(tag, classTags::section::ElasticSection3d), E(positiveOrOne(E_, "E")),
      A(positiveOrOne(A_, "A")), Iz(positiveOrOne(Iz_, "Iz")), Iy(positiveOrOne(Iy_, "Iy")),
      G(positiveOrOne(G_, "G")), J(positiveOrOne(J_, "J")), e(4), eCommit(4) {}

ElasticSection3d::ElasticSection3d()
    : SectionForceDeformation(0, classTags::section::ElasticSection3d), E(0.0), A(0.0), Iz(0.0),
      Iy(0.0), G(0.0), J(0.0), e(4), eCommit(4) {}

ElasticSection3d::~ElasticSection3d() = default;

int ElasticSection3d::setTrialSectionDeformation(const Vector &deformations) {
    if (deformations.Size() < 4)
        return -1;
    for (int i = 0; i < 4; i++)
        e(i) = deformations(i);
    return 0;
}

const Vector &ElasticSection3d::getSectionDeformation() {
    return e;
}

const Vector &ElasticSection3d::getStressResultant() {
    Vector &s = shared().s;
    s(0) = E * A * e(0);
    s(1) = E * Iz * e(1);
    s(2) = E * Iy * e(2);
    s(3) = G * J * e(3);
    return s;
}

const Matrix &ElasticSection3d::getSectionTangent() {
    Matrix &ks = shared().ks;
    ks(0, 0) = E * A;
    ks(1, 1) = E * Iz;
    ks(2, 2) = E * Iy;
    ks(3, 3) = G * J;
    return ks;
}

const Matrix &ElasticSection3d::getInitialTangent() {
    return getSectionTangent();
}

const Matrix &ElasticSection3d::getSectionFlexibility() {
    Matrix &ks = shared().ks;
    ks(0, 0) = 1.0 / (E * A);
    ks(1, 1) = 1.0 / (E * Iz);
    ks(2, 2) = 1.0 / (E * Iy);
    ks(3, 3) = 1.0 / (G * J);
    return ks;
}

const Matrix &ElasticSection3d::getInitialFlexibility() {
    return getSectionFlexibility();
}

int ElasticSection3d::commitState() {
    eCommit = e;
    return 0;
}

int ElasticSection3d::revertToLastCommit() {
    e = eCommit;
    return 0;
}

int ElasticSection3d::revertToStart() {
    eCommit.Zero();
    return 0;
}

SectionForceDeformation *ElasticSection3d::getCopy() {
    ElasticSection3d *copy = new ElasticSection3d(getTag(), E, A, Iz, Iy, G, J);
    copy->eCommit = eCommit;
    return copy;
}

const ID &ElasticSection3d::getType() {
    return shared().code;
}

int ElasticSection3d::getOrder() const {
    return 4;
}

void ElasticSection3d::Print(MessageStream &s, int) {
    s << "ElasticSection3d, tag: " << getTag() << "\n";
    s << "\t E: " << E << "\n";
    s << "\t A: " << A << "\n";
    s << "\tIz: " << Iz << "\n";
    s << "\tIy: " << Iy << "\n";
    s << "\t G: " << G << "\n";
    s << "\t J: " << J << "\n";
}

int ElasticSection3d::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(11);
    data(0) = getTag();
    data(1) = E;
    data(2) = A;
    data(3) = Iz;
    data(4) = Iy;
    data(5) = G;
    data(6) = J;
    for (int i = 0; i < 4; i++)
        data(7 + i) = eCommit(i);
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "ElasticSection3d::sendSelf -- failed to send data\n";
    return res;
}

int ElasticSection3d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(11);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "ElasticSection3d::recvSelf -- failed to receive data\n";
        return res;
    }
    setTag(intFromReceived(data(0)));
    E = data(1);
    A = data(2);
    Iz = data(3);
    Iy = data(4);
    G = data(5);
    J = data(6);
    for (int i = 0; i < 4; i++)
        eCommit(i) = data(7 + i);
    return res;
}
