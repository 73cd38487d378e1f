#include "material/section/ElasticSection2d.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "persistence/ObjectChannel.h"

namespace {

struct SharedResults {
    Vector s{2};
    Matrix ks{2, 2};
    ID code{2};
    SharedResults() {
        code(0) = 2; // P
        code(1) = 1; // Mz
    }
};

SharedResults &shared() {
    static SharedResults results;
    return results;
}

double positiveOrOne(double value, const char *name) {
    if (value <= 0.0) {
        *consoleStream << "ElasticSection2d::ElasticSection2d -- Input " << name
                       << " <= 0.0 ... setting " << name << " to 1.0\n";
        return 1.0;
    }
    return value;
}

} // namespace

ElasticSection2d::ElasticSection2d(int tag, double E_, double A_, double I_)
    : SectionForceDeformation(tag, classTags::section::ElasticSection2d), E(positiveOrOne(E_, "E")),
      A(positiveOrOne(A_, "A")), I(positiveOrOne(I_, "I")), e(2), eCommit(2) {}

ElasticSection2d::ElasticSection2d()
    : SectionForceDeformation(0, classTags::section::ElasticSection2d), E(0.0), A(0.0), I(0.0),
      e(2), eCommit(2) {}

ElasticSection2d::~ElasticSection2d() = default;

int ElasticSection2d::setTrialSectionDeformation(const Vector &deformations) {
    if (deformations.Size() < 2)
        return -1;
    e(0) = deformations(0);
    e(1) = deformations(1);
    return 0;
}

const Vector &ElasticSection2d::getSectionDeformation() {
    return e;
}

const Vector &ElasticSection2d::getStressResultant() {
    Vector &s = shared().s;
    s(0) = E * A * e(0);
    s(1) = E * I * e(1);
    return s;
}

const Matrix &ElasticSection2d::getSectionTangent() {
    Matrix &ks = shared().ks;
    ks(0, 0) = E * A;
    ks(1, 1) = E * I;
    return ks;
}

const Matrix &ElasticSection2d::getInitialTangent() {
    return getSectionTangent();
}

const Matrix &ElasticSection2d::getSectionFlexibility() {
    Matrix &ks = shared().ks;
    ks(0, 0) = 1.0 / (E * A);
    ks(1, 1) = 1.0 / (E * I);
    return ks;
}

const Matrix &ElasticSection2d::getInitialFlexibility() {
    return getSectionFlexibility();
}

int ElasticSection2d::commitState() {
    eCommit = e;
    return 0;
}

int ElasticSection2d::revertToLastCommit() {
    e = eCommit;
    return 0;
}

int ElasticSection2d::revertToStart() {
    eCommit.Zero();
    return 0;
}

SectionForceDeformation *ElasticSection2d::getCopy() {
    ElasticSection2d *copy = new ElasticSection2d(getTag(), E, A, I);
    copy->eCommit = eCommit;
    return copy;
}

const ID &ElasticSection2d::getType() {
    return shared().code;
}

int ElasticSection2d::getOrder() const {
    return 2;
}

void ElasticSection2d::Print(MessageStream &s, int) {
    s << "ElasticSection2d, tag: " << getTag() << "\n";
    s << "\tE: " << E << "\n";
    s << "\tA: " << A << "\n";
    s << "\tI: " << I << "\n";
}

int ElasticSection2d::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(6);
    data(0) = getTag();
    data(1) = E;
    data(2) = A;
    data(3) = I;
    data(4) = eCommit(0);
    data(5) = eCommit(1);
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "ElasticSection2d::sendSelf -- failed to send data\n";
    return res;
}

int ElasticSection2d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(6);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "ElasticSection2d::recvSelf -- failed to receive data\n";
        return res;
    }
    setTag(intFromReceived(data(0)));
    E = data(1);
    A = data(2);
    I = data(3);
    eCommit(0) = data(4);
    eCommit(1) = data(5);
    return res;
}
