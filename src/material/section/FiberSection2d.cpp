#include "material/section/FiberSection2d.h"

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
        ID c(2);
        c(0) = 2; // P
        c(1) = 1; // Mz
        return c;
    }();
    return code;
}

} // namespace

FiberSection2d::FiberSection2d(int tag, int numFibers, Fiber **theFibers)
    : SectionForceDeformation(tag, classTags::section::FiberSection2d),
      fibers(2), kData{0.0, 0.0, 0.0, 0.0}, sData{0.0, 0.0}, yBar(0.0), e(2), eCommit(2),
      s(sData, 2), ks(kData, 2, 2), parameterID(0) {
    for (int i = 0; i < numFibers; i++) {
        if (!fibers.add(*theFibers[i])) {
            fatal("FiberSection2d::FiberSection2d -- failed to get copy of a Material\n");
        }
    }
    yBar = fibers.yBar();
}

FiberSection2d::FiberSection2d()
    : SectionForceDeformation(0, classTags::section::FiberSection2d),
      fibers(2), kData{0.0, 0.0, 0.0, 0.0}, sData{0.0, 0.0}, yBar(0.0), e(2), eCommit(2),
      s(sData, 2), ks(kData, 2, 2), parameterID(0) {}

FiberSection2d::~FiberSection2d() = default;

int FiberSection2d::addFiber(Fiber &theFiber) {
    if (!fibers.add(theFiber)) {
        *consoleStream << "FiberSection2d::addFiber -- failed to get copy of a Material\n";
        return -1;
    }
    yBar = fibers.yBar();
    return 0;
}

// The packed plane tangent (kPP, kPM, kMM) into the column-major 2 x 2.
static void spreadTangent(const double *k, double *kData) {
    kData[0] = k[0];
    kData[1] = kData[2] = k[1];
    kData[3] = k[2];
}

int FiberSection2d::setTrialSectionDeformation(const Vector &deformations) {
    if (deformations.Size() < 2)
        return -1;
    e(0) = deformations(0);
    e(1) = deformations(1);
    double deformation[2] = {e(0), e(1)};
    double k[3];
    int result = fibers.integrate(FiberSet::State::trial, deformation, yBar, 0.0, k, sData);
    spreadTangent(k, kData);
    return result;
}

const Vector &FiberSection2d::getSectionDeformation() {
    return e;
}

const Vector &FiberSection2d::getStressResultant() {
    return s;
}

const Matrix &FiberSection2d::getSectionTangent() {
    return ks;
}

const Matrix &FiberSection2d::getInitialTangent() {
    double k[3];
    fibers.integrate(FiberSet::State::initial, nullptr, yBar, 0.0, k, nullptr);
    spreadTangent(k, kData);
    return ks;
}

void FiberSection2d::sumFiberStates() {
    double k[3];
    fibers.integrate(FiberSet::State::current, nullptr, yBar, 0.0, k, sData);
    spreadTangent(k, kData);
}

int FiberSection2d::commitState() {
    int err = 0;
    int n = fibers.size();
    for (int i = 0; i < n; i++)
        err += fibers.material(i)->commitState();
    eCommit = e;
    return err;
}

int FiberSection2d::revertToLastCommit() {
    e = eCommit;
    int err = 0;
    int n = fibers.size();
    for (int i = 0; i < n; i++)
        err += fibers.material(i)->revertToLastCommit();
    sumFiberStates();
    return err;
}

int FiberSection2d::revertToStart() {
    int err = 0;
    int n = fibers.size();
    for (int i = 0; i < n; i++)
        err += fibers.material(i)->revertToStart();
    sumFiberStates();
    return err;
}

SectionForceDeformation *FiberSection2d::getCopy() {
    FiberSection2d *copy = new FiberSection2d();
    copy->setTag(getTag());
    if (!copy->fibers.copyFrom(fibers)) {
        fatal("FiberSection2d::getCopy -- failed to get copy of a Material");
    }
    copy->yBar = yBar;
    copy->e = e;
    copy->eCommit = eCommit;
    for (int i = 0; i < 4; i++)
        copy->kData[i] = kData[i];
    copy->sData[0] = sData[0];
    copy->sData[1] = sData[1];
    return copy;
}

const ID &FiberSection2d::getType() {
    return sectionCode();
}

int FiberSection2d::getOrder() const {
    return 2;
}

void FiberSection2d::Print(MessageStream &out, int flag) {
    out << "\nFiberSection2d, tag: " << getTag() << "\n";
    out << "\tSection code: " << sectionCode();
    out << "\tNumber of Fibers: " << fibers.size() << "\n";
    out << "\tCentroid: " << -yBar << "\n";
    if (flag == 1) {
        const double *data = fibers.fiberData();
        for (int i = 0; i < fibers.size(); i++) {
            out << "\nLocation (y) = (" << -data[2 * i] << ")";
            out << "\nArea = " << data[2 * i + 1] << "\n";
            fibers.material(i)->Print(out, 1);
        }
    }
}

ResponseHandle *FiberSection2d::setResponse(const char **argv, int argc, Information &info) {
    ResponseHandle *handle = SectionForceDeformation::setResponse(argv, argc, info);
    if (handle != nullptr)
        return handle;
    if (argc < 1 || !isWord(argv[0], "fiber"))
        return nullptr;
    return fibers.fiberResponse(argv, argc, info);
}

int FiberSection2d::setParameter(const char **argv, int argc, Information &info) {
    int result = -1;
    int matTag = 0;
    if (argc >= 2 && (isWord(argv[0], "-material") || isWord(argv[0], "material")) &&
        readInt(argv[1], matTag))
        result = fibers.setMaterialParameter(matTag, argv + 2, argc - 2, info);
    if (result >= 0) {
        // The identifier carries the material and section tags; one that an
        // int cannot hold would name some other parameter, so it is refused.
        long long id = static_cast<long long>(result) + static_cast<long long>(matTag) * 1000 +
                       static_cast<long long>(getTag()) * 100000;
        if (matTag >= 0 && id >= 0 && id <= INT_MAX)
            return static_cast<int>(id);
    }
    *consoleStream << "FiberSection2d::setParameter() - could not set parameter. "
                   << "\n";
    return -1;
}

int FiberSection2d::updateParameter(int parameterID, Information &info) {
    if (parameterID <= 1000) {
        *consoleStream << "FiberSection2d::updateParameter() - could not update parameter. "
                       << "\n";
        return -1;
    }
    long long local =
        static_cast<long long>(parameterID) - static_cast<long long>(getTag()) * 100000;
    long long matTag = local / 1000;
    int result = -1;
    if (matTag >= INT_MIN && matTag <= INT_MAX)
        result = fibers.updateMaterialParameter(static_cast<int>(matTag),
                                                static_cast<int>(local - matTag * 1000), info);
    if (result < 0)
        *consoleStream << "FiberSection2d::updateParameter() - could not update parameter. "
                       << "\n";
    return result;
}

int FiberSection2d::activateParameter(int id) {
    parameterID = id;
    int n = fibers.size();
    if (id == 0) {
        for (int i = 0; i < n; i++)
            fibers.material(i)->activateParameter(0);
        return 0;
    }
    int sectionPart = id / 100000;
    int local = id - sectionPart * 100000;
    int matTag = local / 1000;
    fibers.activateMaterialParameter(matTag, local - matTag * 1000);
    return 0;
}

// The sensitivities measure each fiber from the centroid, as the state
// determination does: the moment and the fiber strains they differentiate
// are taken about it, and the raw coordinate would differentiate some other
// moment for a section whose centroid is off its origin.
const Vector &FiberSection2d::getStressResultantSensitivity(int gradNumber, bool) {
    static Vector ds(2);
    ds.Zero();
    const double *data = fibers.fiberData();
    int n = fibers.size();
    for (int i = 0; i < n; i++) {
        double ys = data[2 * i] - yBar;
        double A = data[2 * i + 1];
        double dsig = fibers.material(i)->getStressSensitivity(gradNumber, true);
        ds(0) += dsig * A;
        ds(1) += dsig * A * ys;
    }
    return ds;
}

const Vector &FiberSection2d::getSectionDeformationSensitivity(int) {
    static Vector dedh(2);
    dedh.Zero();
    return dedh;
}

const Matrix &FiberSection2d::getSectionTangentSensitivity(int) {
    static Matrix something(2, 2);
    something.Zero();
    return something;
}

double FiberSection2d::getDensitySensitivity(int) {
    return 0.0;
}

int FiberSection2d::commitSensitivity(const Vector &defSens, int gradNumber, int numGrads) {
    const double *data = fibers.fiberData();
    int n = fibers.size();
    double d0 = defSens(0);
    double d1 = defSens.Size() > 1 ? defSens(1) : 0.0;
    for (int i = 0; i < n; i++)
        fibers.material(i)->commitSensitivity(d0 + (data[2 * i] - yBar) * d1, gradNumber, numGrads);
    return 0;
}

int FiberSection2d::sendSelf(int commitTag, ObjectChannel &channel) {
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

int FiberSection2d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int dbTag = getDbTag();
    ID data(3);
    int res = channel.recvID(dbTag, commitTag, data);
    if (res < 0) {
        *consoleStream << "FiberSection2d::recvSelf - failed to recv ID data\n";
        return res;
    }
    setTag(data(0));

    static const FiberSet::ReceiveMessages messages = {
        "FiberSection2d::recvSelf - failed to recv material data\n",
        "FiberSection2d::recvSelf - failed to recv material data\n",
        "FiberSection2d::recvSelf -- failed to allocate double array for material data\n"};
    int received = fibers.receive(data(1), dbTag, commitTag, channel, broker, messages);
    yBar = fibers.yBar();
    return received < 0 ? received : res + received;
}
