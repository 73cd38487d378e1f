#include "material/section/FiberSection3d.h"

#include <climits>

#include "core/ClassTags.h"
#include "core/Fatal.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "material/section/Fiber.h"
#include "material/section/SectionWords.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/ObjectChannel.h"

using sectionwords::isWord;
using sectionwords::readInt;

namespace {

const ID &sectionCode() {
    static ID code = [] {
        ID c(3);
        c(0) = 2; // P
        c(1) = 1; // Mz
        c(2) = 4; // My
        return c;
    }();
    return code;
}

// The packed spatial tangent (upper triangle in code order) into the
// column-major 3 x 3.
void spreadTangent(const double *k, double *kData) {
    kData[0] = k[0];
    kData[1] = kData[3] = k[1];
    kData[2] = kData[6] = k[2];
    kData[4] = k[3];
    kData[5] = kData[7] = k[4];
    kData[8] = k[5];
}

} // namespace

FiberSection3d::FiberSection3d(int tag, int numFibers, Fiber **theFibers)
    : SectionForceDeformation(tag, classTags::section::FiberSection3d), fibers(3), kData{}, sData{},
      yBar(0.0), zBar(0.0), e(3), eCommit(3), s(sData, 3), ks(kData, 3, 3) {
    for (int i = 0; i < numFibers; i++) {
        if (!fibers.add(*theFibers[i])) {
            fatal("FiberSection3d::FiberSection3d -- failed to get copy of a Material\n");
        }
    }
    yBar = fibers.yBar();
    zBar = fibers.zBar();
}

FiberSection3d::FiberSection3d()
    : SectionForceDeformation(0, classTags::section::FiberSection3d), fibers(3), kData{}, sData{},
      yBar(0.0), zBar(0.0), e(3), eCommit(3), s(sData, 3), ks(kData, 3, 3) {}

FiberSection3d::~FiberSection3d() = default;

int FiberSection3d::addFiber(Fiber &theFiber) {
    if (!fibers.add(theFiber)) {
        fatal("FiberSection3d::addFiber -- failed to get copy of a Material\n");
    }
    yBar = fibers.yBar();
    zBar = fibers.zBar();
    return 0;
}

int FiberSection3d::setTrialSectionDeformation(const Vector &deformations) {
    if (deformations.Size() < 3)
        return -1;
    for (int i = 0; i < 3; i++)
        e(i) = deformations(i);
    double deformation[3] = {e(0), e(1), e(2)};
    double k[6];
    int result = fibers.integrate(FiberSet::State::trial, deformation, yBar, zBar, k, sData);
    spreadTangent(k, kData);
    return result;
}

const Vector &FiberSection3d::getSectionDeformation() {
    return e;
}

const Vector &FiberSection3d::getStressResultant() {
    return s;
}

const Matrix &FiberSection3d::getSectionTangent() {
    return ks;
}

const Matrix &FiberSection3d::getInitialTangent() {
    double k[6];
    fibers.integrate(FiberSet::State::initial, nullptr, yBar, zBar, k, nullptr);
    spreadTangent(k, kData);
    return ks;
}

void FiberSection3d::sumFiberStates() {
    double k[6];
    fibers.integrate(FiberSet::State::current, nullptr, yBar, zBar, k, sData);
    spreadTangent(k, kData);
}

int FiberSection3d::commitState() {
    int err = 0;
    for (int i = 0; i < fibers.size(); i++)
        err += fibers.material(i)->commitState();
    eCommit = e;
    return err;
}

int FiberSection3d::revertToLastCommit() {
    e = eCommit;
    int err = 0;
    for (int i = 0; i < fibers.size(); i++)
        err += fibers.material(i)->revertToLastCommit();
    sumFiberStates();
    return err;
}

int FiberSection3d::revertToStart() {
    int err = 0;
    for (int i = 0; i < fibers.size(); i++)
        err += fibers.material(i)->revertToStart();
    sumFiberStates();
    return err;
}

SectionForceDeformation *FiberSection3d::getCopy() {
    FiberSection3d *copy = new FiberSection3d();
    copy->setTag(getTag());
    if (!copy->fibers.copyFrom(fibers)) {
        fatal("FiberSection3d::getCopy -- failed to get copy of a Material\n");
    }
    copy->yBar = yBar;
    copy->zBar = zBar;
    copy->e = e;
    copy->eCommit = eCommit;
    for (int i = 0; i < 9; i++)
        copy->kData[i] = kData[i];
    for (int i = 0; i < 3; i++)
        copy->sData[i] = sData[i];
    return copy;
}

const ID &FiberSection3d::getType() {
    return sectionCode();
}

int FiberSection3d::getOrder() const {
    return 3;
}

void FiberSection3d::Print(MessageStream &out, int flag) {
    const double *data = fibers.fiberData();
    if (flag == 2) {
        for (int i = 0; i < fibers.size(); i++) {
            UniaxialMaterial *m = fibers.material(i);
            out << -data[3 * i] << " " << data[3 * i + 1] << " " << data[3 * i + 2] << " "
                << m->getStress() << " " << m->getStrain() << " \n";
        }
        return;
    }
    out << "\nFiberSection3d, tag: " << getTag() << "\n";
    out << "\tSection code: " << sectionCode();
    out << "\tNumber of Fibers: " << fibers.size() << "\n";
    out << "\tCentroid: (" << -yBar << ", " << zBar << ")"
        << "\n";
    if (flag == 1) {
        for (int i = 0; i < fibers.size(); i++) {
            out << "\nLocation (y, z) = (" << -data[3 * i] << ", " << data[3 * i + 1] << ")";
            out << "\nArea = " << data[3 * i + 2] << "\n";
            fibers.material(i)->Print(out, 1);
        }
    }
}

ResponseHandle *FiberSection3d::setResponse(const char **argv, int argc, Information &info) {
    ResponseHandle *handle = SectionForceDeformation::setResponse(argv, argc, info);
    if (handle != nullptr)
        return handle;
    if (argc < 1 || !isWord(argv[0], "fiber"))
        return nullptr;
    return fibers.fiberResponse(argv, argc, info);
}

int FiberSection3d::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1 || !isWord(argv[0], "material"))
        return -1;
    int matTag = 0;
    int result = -1;
    if (argc >= 2 && readInt(argv[1], matTag))
        result = fibers.setMaterialParameter(matTag, argv + 2, argc - 2, info);
    // The material's own identifiers are carried above 100.
    if (result >= 0 && result <= INT_MAX - 100)
        return result + 100;
    *consoleStream << "FiberSection3d::setParameter() - could not set parameter. "
                   << "\n";
    return -1;
}

int FiberSection3d::updateParameter(int parameterID, Information &info) {
    if (parameterID == 1 || parameterID < 100)
        return -1;
    int result = -1;
    if (info.idValue != nullptr && info.idValue->Size() > 1)
        result = fibers.updateMaterialParameter((*info.idValue)(1), parameterID - 100, info);
    if (result < 0)
        *consoleStream << "FiberSection3d::updateParameter() - could not update parameter. "
                       << "\n";
    return result;
}

int FiberSection3d::sendSelf(int commitTag, ObjectChannel &channel) {
    int dbTag = getDbTag();
    ID data(3);
    data(0) = getTag();
    data(1) = fibers.size();
    data(2) = 0;
    int res = channel.sendID(dbTag, commitTag, data);
    if (res < 0) {
        *consoleStream << "FiberSection2d::sendSelf - failed to send ID data\n";
        return res;
    }
    if (fibers.size() == 0)
        return res;

    res += fibers.sendMaterialIDs(dbTag, commitTag, channel);
    if (res < 0) {
        *consoleStream << "FiberSection2d::sendSelf - failed to send material data\n";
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

int FiberSection3d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int dbTag = getDbTag();
    ID data(3);
    int res = channel.recvID(dbTag, commitTag, data);
    if (res < 0) {
        *consoleStream << "FiberSection2d::sendSelf - failed to recv ID data\n";
        return res;
    }
    setTag(data(0));

    static const FiberSet::ReceiveMessages messages = {
        "FiberSection2d::sendSelf - failed to send material data\n",
        "FiberSection2d::sendSelf - failed to send material data\n",
        "FiberSection2d::recvSelf -- failed to allocate double array for material data\n"};
    int received = fibers.receive(data(1), dbTag, commitTag, channel, broker, messages);
    yBar = fibers.yBar();
    zBar = fibers.zBar();
    return received < 0 ? received : res + received;
}
