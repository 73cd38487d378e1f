/*
 * Passes the calls of a one-component section on to a single owned uniaxial material and wraps its
 * scalar answers as vectors and matrices of size one. State lives in the material; the section
 * itself adds only its tag and response code. The wrapped answers sit in storage common to the
 * class, so a returned reference holds its value only until a later call overwrites it. A blank
 * section has no material until recvSelf() obtains one from the broker, and the methods check for
 * that.
 */
#include "material/section/GenericSection1d.h"

#include "core/ClassTags.h"
#include "core/Fatal.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// One set of results serves the whole class. Tangents and flexibilities use ks, so a caller that
// needs two of them, or the same one from two sections, must copy the first before asking for the
// second.
struct SharedResults {
    Vector e{1};
    Vector s{1};
    Matrix ks{1, 1};
    ID code{1};
};

// A function-local static is built on first use, so the results exist however early a section is
// asked for them.
SharedResults &shared() {
    static SharedResults results;
    return results;
}

} // namespace

// The section works on its own copy, so the caller's material is neither kept nor changed by later
// trial strains.
GenericSection1d::GenericSection1d(int tag, UniaxialMaterial &m, int c)
    : SectionForceDeformation(tag, classTags::section::GenericSection1d), theModel(nullptr),
      code(c) {
    theModel = m.getCopy();
    if (theModel == nullptr) {
        fatal("GenericSection1d::GenericSection1d  -- failed to get copy of material "
              "model\n");
    }
}

GenericSection1d::GenericSection1d()
    : SectionForceDeformation(0, classTags::section::GenericSection1d), theModel(nullptr), code(0) {
}

GenericSection1d::~GenericSection1d() {
    delete theModel;
}

// Only the first component is used as the strain; further ones are ignored. An empty vector or a
// blank section gives -1 and leaves the material alone.
int GenericSection1d::setTrialSectionDeformation(const Vector &deformations) {
    if (theModel == nullptr || deformations.Size() < 1)
        return -1;
    return theModel->setTrialStrain(deformations(0), 0.0);
}

// The strain is read back from the material and not remembered here, so it follows a revert
// without extra work.
const Vector &GenericSection1d::getSectionDeformation() {
    Vector &e = shared().e;
    e(0) = theModel != nullptr ? theModel->getStrain() : 0.0;
    return e;
}

const Vector &GenericSection1d::getStressResultant() {
    Vector &s = shared().s;
    s(0) = theModel != nullptr ? theModel->getStress() : 0.0;
    return s;
}

const Matrix &GenericSection1d::getSectionTangent() {
    Matrix &ks = shared().ks;
    ks(0, 0) = theModel != nullptr ? theModel->getTangent() : 0.0;
    return ks;
}

const Matrix &GenericSection1d::getInitialTangent() {
    Matrix &ks = shared().ks;
    ks(0, 0) = theModel != nullptr ? theModel->getInitialTangent() : 0.0;
    return ks;
}

const Matrix &GenericSection1d::getSectionFlexibility() {
    Matrix &fs = shared().ks;
    double k = theModel != nullptr ? theModel->getTangent() : 0.0;
    // A tangent of 200 gives 0.005. The exact comparison catches only zero itself, which is also
    // what a blank section supplies, so both cases answer 1.0e12.
    fs(0, 0) = k == 0.0 ? 1.0e12 : 1.0 / k;
    return fs;
}

const Matrix &GenericSection1d::getInitialFlexibility() {
    Matrix &fs = shared().ks;
    double k = theModel != nullptr ? theModel->getInitialTangent() : 0.0;
    fs(0, 0) = 1.0 / k;
    return fs;
}

// The three state changes go to the material and return its result; a blank section answers -1.
int GenericSection1d::commitState() {
    return theModel != nullptr ? theModel->commitState() : -1;
}

int GenericSection1d::revertToLastCommit() {
    return theModel != nullptr ? theModel->revertToLastCommit() : -1;
}

int GenericSection1d::revertToStart() {
    return theModel != nullptr ? theModel->revertToStart() : -1;
}

// The tagged constructor needs a material to copy, so a blank section is copied as another blank
// one, without its tag or code. The caller owns the result.
SectionForceDeformation *GenericSection1d::getCopy() {
    if (theModel == nullptr)
        return new GenericSection1d();
    return new GenericSection1d(getTag(), *theModel, code);
}

const ID &GenericSection1d::getType() {
    ID &c = shared().code;
    c(0) = code;
    return c;
}

int GenericSection1d::getOrder() const {
    return 1;
}

void GenericSection1d::Print(MessageStream &s, int) {
    s << "GenericSection1d (Uniaxial), tag: " << getTag() << "\n";
    s << "\tResponse code: " << code << "\n";
    s << "\tUniaxialMaterial: " << (theModel != nullptr ? theModel->getTag() : 0) << "\n";
}

// The ID holds section tag, response code, material class tag and material database tag, in the
// order recvSelf() reads them. It goes out before the material because the receiver needs the
// class tag to choose an object.
int GenericSection1d::sendSelf(int commitTag, ObjectChannel &channel) {
    if (theModel == nullptr) {
        *consoleStream << "GenericSection1d::sendSelf -- could not send UniaxialMaterial\n";
        return -1;
    }
    int matDbTag = theModel->getDbTag();
    // A tag of 0 means none was assigned yet. The new one is kept in the material, so its own
    // message and later sends use the tag recorded in the ID.
    if (matDbTag == 0) {
        matDbTag = channel.newDbTag();
        if (matDbTag != 0)
            theModel->setDbTag(matDbTag);
    }
    ID data(4);
    data(0) = getTag();
    data(1) = code;
    data(2) = theModel->getClassTag();
    data(3) = matDbTag;
    int res = channel.sendID(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "GenericSection1d::sendSelf -- could not send ID\n";
        return res;
    }
    res += theModel->sendSelf(commitTag, channel);
    if (res < 0)
        *consoleStream << "GenericSection1d::sendSelf -- could not send UniaxialMaterial\n";
    return res;
}

// If the ID cannot be received, the section stays as it was. Once it has arrived, tag and code are
// taken over even if the material then fails.
int GenericSection1d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    ID data(4);
    int res = channel.recvID(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "GenericSection1d::recvSelf -- could not receive ID\n";
        return res;
    }
    setTag(data(0));
    code = data(1);
    int classTag = data(2);
    // A material of the right class is kept and receives into itself. The pointer is nulled after
    // the delete, so a broker failure leaves a blank section and the destructor has nothing to
    // free twice.
    if (theModel != nullptr && theModel->getClassTag() != classTag) {
        delete theModel;
        theModel = nullptr;
    }
    if (theModel == nullptr) {
        theModel = broker.getNewUniaxialMaterial(classTag);
        if (theModel == nullptr) {
            *consoleStream << "GenericSection1d::recvSelf -- could not get a UniaxialMaterial\n";
            return -1;
        }
    }
    theModel->setDbTag(data(3));
    res += theModel->recvSelf(commitTag, channel, broker);
    if (res < 0)
        *consoleStream << "GenericSection1d::recvSelf -- could not receive UniaxialMaterial\n";
    return res;
}
