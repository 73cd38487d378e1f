#include "material/section/FiberSectionGJ.h"

#include <climits>

#include "core/ClassTags.h"
#include "core/Fatal.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "material/section/Fiber.h"
#include "material/section/SectionWords.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/ObjectChannel.h"

using sectionwords::isWord;
using sectionwords::readInt;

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

} // namespace

FiberSectionGJ::FiberSectionGJ(int tag, int numFibers, Fiber **theFibers, double gj)
    : SectionForceDeformation(tag, classTags::section::FiberSectionGJ), fibers(3), kData{}, sData{},
      yBar(0.0), zBar(0.0), e(4), eCommit(4), GJ(gj) {
    for (int i = 0; i < numFibers; i++) {
        if (!fibers.add(*theFibers[i])) {
            fatal("FiberSectionGJ::FiberSectionGJ -- failed to get copy of a Material\n");
        }
    }
    yBar = fibers.yBar();
    zBar = fibers.zBar();
}

FiberSectionGJ::FiberSectionGJ()
    : SectionForceDeformation(0, classTags::section::FiberSectionGJ), fibers(3), kData{}, sData{},
      yBar(0.0), zBar(0.0), e(4), eCommit(4), GJ(1.0) {}

FiberSectionGJ::~FiberSectionGJ() = default;

int FiberSectionGJ::setTrialSectionDeformation(const Vector &deformations) {
    if (deformations.Size() < 4)
        return -1;
    for (int i = 0; i < 4; i++)
        e(i) = deformations(i);
    double deformation[3] = {e(0), e(1), e(2)};
    return fibers.integrate(FiberSet::State::trial, deformation, yBar, zBar, kData, sData);
}

const Vector &FiberSectionGJ::getSectionDeformation() {
    return e;
}

const Vector &FiberSectionGJ::getStressResultant() {
    Vector &s = shared().s;
    s(0) = sData[0];
    s(1) = sData[1];
    s(2) = sData[2];
    s(3) = GJ * e(3);
    return s;
}

const Matrix &FiberSectionGJ::fillTangent() {
    Matrix &ks = shared().ks;
    ks.Zero();
    ks(0, 0) = kData[0];
    ks(0, 1) = ks(1, 0) = kData[1];
    ks(0, 2) = ks(2, 0) = kData[2];
    ks(1, 1) = kData[3];
    ks(1, 2) = ks(2, 1) = kData[4];
    ks(2, 2) = kData[5];
    ks(3, 3) = GJ;
    return ks;
}

const Matrix &FiberSectionGJ::getSectionTangent() {
    return fillTangent();
}

const Matrix &FiberSectionGJ::getInitialTangent() {
    fibers.integrate(FiberSet::State::initial, nullptr, yBar, zBar, kData, nullptr);
    return fillTangent();
}

void FiberSectionGJ::sumFiberStates() {
    fibers.integrate(FiberSet::State::current, nullptr, yBar, zBar, kData, sData);
}

int FiberSectionGJ::commitState() {
    int err = 0;
    for (int i = 0; i < fibers.size(); i++)
        err += fibers.material(i)->commitState();
    eCommit = e;
    return err;
}

int FiberSectionGJ::revertToLastCommit() {
    e = eCommit;
    int err = 0;
    for (int i = 0; i < fibers.size(); i++)
        err += fibers.material(i)->revertToLastCommit();
    sumFiberStates();
    return err;
}

int FiberSectionGJ::revertToStart() {
    int err = 0;
    for (int i = 0; i < fibers.size(); i++)
        err += fibers.material(i)->revertToStart();
    sumFiberStates();
    return err;
}

SectionForceDeformation *FiberSectionGJ::getCopy() {
    FiberSectionGJ *copy = new FiberSectionGJ();
    copy->setTag(getTag());
    if (!copy->fibers.copyFrom(fibers)) {
        fatal("FiberSectionGJ::getCopy -- failed to get copy of a Material\n");
    }
    copy->yBar = yBar;
    copy->zBar = zBar;
    copy->e = e;
    copy->eCommit = eCommit;
    for (int i = 0; i < 6; i++)
        copy->kData[i] = kData[i];
    for (int i = 0; i < 3; i++)
        copy->sData[i] = sData[i];
    copy->GJ = GJ;
    return copy;
}

const ID &FiberSectionGJ::getType() {
    return shared().code;
}

int FiberSectionGJ::getOrder() const {
    return 4;
}

void FiberSectionGJ::Print(MessageStream &out, int flag) {
    out << "\nFiberSectionGJ, tag: " << getTag() << "\n";
    out << "\tSection code: " << shared().code;
    out << "\tNumber of Fibers: " << fibers.size() << "\n";
    out << "\tCentroid: (" << -yBar << ", " << zBar << ")"
        << "\n";
    out << "\tTorsional Stiffness: " << GJ << "\n";
    if (flag == 1) {
        const double *data = fibers.fiberData();
        for (int i = 0; i < fibers.size(); i++) {
            out << "\nLocation (y, z) = (" << -data[3 * i] << ", " << data[3 * i + 1] << ")";
            out << "\nArea = " << data[3 * i + 2] << "\n";
            fibers.material(i)->Print(out, 1);
        }
    }
}

ResponseHandle *FiberSectionGJ::setResponse(const char **argv, int argc, Information &info) {
    ResponseHandle *handle = SectionForceDeformation::setResponse(argv, argc, info);
    if (handle != nullptr)
        return handle;
    if (argc < 1 || !isWord(argv[0], "fiber"))
        return nullptr;
    return fibers.fiberResponse(argv, argc, info);
}

int FiberSectionGJ::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1 || !isWord(argv[0], "material"))
        return -1;
    int matTag = 0;
    int result = -1;
    if (argc >= 2 && readInt(argv[1], matTag))
        result = fibers.setMaterialParameter(matTag, argv + 2, argc - 2, info);
    if (result >= 0 && result <= INT_MAX - 100)
        return result + 100;
    *consoleStream << "FiberSectionGJ::setParameter() - could not set parameter. "
                   << "\n";
    return -1;
}

int FiberSectionGJ::updateParameter(int parameterID, Information &info) {
    if (parameterID == 1 || parameterID < 100)
        return -1;
    int result = -1;
    if (info.idValue != nullptr && info.idValue->Size() > 1)
        result = fibers.updateMaterialParameter((*info.idValue)(1), parameterID - 100, info);
    if (result < 0)
        *consoleStream << "FiberSectionGJ::updateParameter() - could not update parameter. "
                       << "\n";
    return result;
}

int FiberSectionGJ::sendSelf(int commitTag, ObjectChannel &channel) {
    int dbTag = getDbTag();
    Vector data(4);
    data(0) = getTag();
    data(1) = fibers.size();
    data(2) = GJ;
    data(3) = 0.0;
    int res = channel.sendVector(dbTag, commitTag, data);
    if (res < 0) {
        *consoleStream << "FiberSection2d::sendSelf - failed to send ID data\n";
        return res;
    }
    if (fibers.size() == 0)
        return res;

    res += fibers.sendMaterialIDs(dbTag, commitTag, channel);
    if (res < 0) {
        *consoleStream << "FiberSection2d::sendSelf- failed to send material data\n";
        return res;
    }
    res += fibers.sendData(dbTag, commitTag, channel);
    if (res < 0) {
        *consoleStream << "FiberSection2d::sendSelf - failed to send material data\n";
        return res;
    }
    fibers.sendMaterials(commitTag, channel);
    return res;
}

int FiberSectionGJ::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int dbTag = getDbTag();
    Vector data(4);
    int res = channel.recvVector(dbTag, commitTag, data);
    if (res < 0) {
        *consoleStream << "FiberSection2d::recvSelf - failed to recv ID data\n";
        return res;
    }
    setTag(intFromReceived(data(0)));
    GJ = data(2);

    static const FiberSet::ReceiveMessages messages = {
        "FiberSection2d::recvSelf - failed to send material data\n",
        "FiberSection2d::recvSelf - failed to send material data\n",
        "FiberSection2d::recvSelf -- failed to allocate double array for material data\n"};
    int received =
        fibers.receive(intFromReceived(data(1)), dbTag, commitTag, channel, broker, messages);
    yBar = fibers.yBar();
    zBar = fibers.zBar();
    return received < 0 ? received : res + received;
}
