/*
 * Stores a trial deformation in e and hands it to the FiberSet, which integrates the fibers into a
 * packed tangent and sData; Traits::storeTangent then lays the tangent out in kData. Commit and
 * revert go through the fiber materials, and both reverts integrate again from the states the
 * materials return to. The centroid must be located again whenever fibers are added or received,
 * because yBar and zBar are the reference of the integration. Sending puts a header before the
 * fibers, and receiving reads in that same order.
 */
#include "material/section/FiberSectionBase.h"

#include <climits>

#include "core/Fatal.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "material/section/Fiber.h"
#include "material/section/FiberSection2d.h"
#include "material/section/FiberSection3d.h"
#include "material/section/FiberSectionGJ.h"
#include "material/section/SectionWords.h"
#include "material/section/SharedResults.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/ObjectChannel.h"

using sectionwords::isWord;
using sectionwords::readInt;

template <class Traits>
FiberSectionBase<Traits>::FiberSectionBase(int tag, int classTag, int numFibers, Fiber **theFibers)
    : SectionForceDeformation(tag, classTag), fibers(Traits::spatial ? 3 : 2), kData{}, sData{},
      yBar(0.0), zBar(0.0), e(Traits::order), eCommit(Traits::order) {
    for (int i = 0; i < numFibers; i++) {
        if (!fibers.add(*theFibers[i])) {
            fatal(Traits::constructionFailed);
        }
    }
    // This waits for the last fiber, since the centroid depends on all of them.
    locateCentroid();
}

template <class Traits> FiberSectionBase<Traits>::~FiberSectionBase() = default;

template <class Traits> void FiberSectionBase<Traits>::locateCentroid() {
    // In a plane section only yBar is set, and zBar keeps the 0 from the constructor.
    yBar = fibers.yBar();
    if constexpr (Traits::spatial)
        zBar = fibers.zBar();
}

template <class Traits>
int FiberSectionBase<Traits>::setTrialSectionDeformation(const Vector &deformations) {
    // A vector that is too short is refused before e changes; entries beyond the order are
    // ignored.
    if (deformations.Size() < Traits::order)
        return -1;
    for (int i = 0; i < Traits::order; i++)
        e(i) = deformations(i);
    // Only the first fiberOrder entries reach the fibers. The torsion section has order 4 but
    // fiberOrder 3, so its twist e(3) is stored and takes no part in the integration.
    double deformation[fiberOrder];
    for (int i = 0; i < fiberOrder; i++)
        deformation[i] = e(i);
    double k[packedSize];
    int result = fibers.integrate(FiberSet::State::trial, deformation, yBar, zBar, k, sData);
    Traits::storeTangent(k, kData);
    return result;
}

template <class Traits> const Matrix &FiberSectionBase<Traits>::getInitialTangent() {
    double k[packedSize];
    // No resultant array is passed, so sData keeps its forces while kData is overwritten. The
    // initial values stay in kData until the next trial or revert. The virtual getSectionTangent
    // then lets each section return its own matrix form.
    fibers.integrate(FiberSet::State::initial, nullptr, yBar, zBar, k, nullptr);
    Traits::storeTangent(k, kData);
    return getSectionTangent();
}

template <class Traits> bool FiberSectionBase<Traits>::hasConstantTangent() const {
    // A section without fibers returns true.
    for (int i = 0; i < fibers.size(); i++)
        if (!fibers.material(i)->hasConstantTangent())
            return false;
    return true;
}

// Integrates the states the materials already hold, with no deformation given, so the materials
// must be reverted before this is called.
template <class Traits> void FiberSectionBase<Traits>::sumFiberStates() {
    double k[packedSize];
    fibers.integrate(FiberSet::State::current, nullptr, yBar, zBar, k, sData);
    Traits::storeTangent(k, kData);
}

template <class Traits> int FiberSectionBase<Traits>::commitState() {
    int err = 0;
    for (int i = 0; i < fibers.size(); i++)
        err += fibers.material(i)->commitState();
    eCommit = e;
    return err;
}

template <class Traits> int FiberSectionBase<Traits>::revertToLastCommit() {
    e = eCommit;
    int err = 0;
    for (int i = 0; i < fibers.size(); i++)
        err += fibers.material(i)->revertToLastCommit();
    sumFiberStates();
    return err;
}

template <class Traits> int FiberSectionBase<Traits>::revertToStart() {
    int err = 0;
    for (int i = 0; i < fibers.size(); i++)
        err += fibers.material(i)->revertToStart();
    sumFiberStates();
    return err;
}

template <class Traits> void FiberSectionBase<Traits>::copyInto(FiberSectionBase &copy) const {
    copy.setTag(getTag());
    if (!copy.fibers.copyFrom(fibers)) {
        fatal(Traits::copyFailed);
    }
    copy.yBar = yBar;
    copy.zBar = zBar;
    copy.e = e;
    copy.eCommit = eCommit;
    // Copying the array contents lets the copy return the same tangent and resultant without a new
    // trial.
    for (int i = 0; i < Traits::tangentSize; i++)
        copy.kData[i] = kData[i];
    for (int i = 0; i < fiberOrder; i++)
        copy.sData[i] = sData[i];
}

template <class Traits> const ID &FiberSectionBase<Traits>::getType() {
    return sharedResults<Traits>().code;
}

template <class Traits> void FiberSectionBase<Traits>::printSummary(MessageStream &out) {
    out << "\n" << Traits::name << ", tag: " << getTag() << "\n";
    out << "\tSection code: " << FiberSectionBase::getType();
    out << "\tNumber of Fibers: " << fibers.size() << "\n";
    // yBar follows the stored fiber data, where y has its sign flipped, so it is negated for
    // output.
    if constexpr (Traits::spatial)
        out << "\tCentroid: (" << -yBar << ", " << zBar << ")"
            << "\n";
    else
        out << "\tCentroid: " << -yBar << "\n";
}

template <class Traits> void FiberSectionBase<Traits>::printFibers(MessageStream &out) {
    // Each fiber takes stride entries with its area last. At stride 3, fiber 2 has y at entry 6, z
    // at 7 and area at 8; at stride 2 it has y at 4 and area at 5.
    const int stride = fibers.stride();
    const double *data = fibers.fiberData();
    for (int i = 0; i < fibers.size(); i++) {
        if constexpr (Traits::spatial)
            out << "\nLocation (y, z) = (" << -data[stride * i] << ", " << data[stride * i + 1]
                << ")";
        else
            out << "\nLocation (y) = (" << -data[stride * i] << ")";
        out << "\nArea = " << data[stride * i + stride - 1] << "\n";
        fibers.material(i)->Print(out, 1);
    }
}

template <class Traits>
ResponseHandle *FiberSectionBase<Traits>::setResponse(const char **argv, int argc,
                                                      Information &info) {
    // The general section responses are tried first, and only a request they decline is read as a
    // fiber request.
    ResponseHandle *handle = SectionForceDeformation::setResponse(argv, argc, info);
    if (handle != nullptr)
        return handle;
    if (argc < 1 || !isWord(argv[0], "fiber"))
        return nullptr;
    return fibers.fiberResponse(argv, argc, info);
}

// updateParameter undoes the offset of 100: a material identifier of 7 leaves here as 107 and goes
// back to the materials as 7. The upper bound on the result keeps that addition from overflowing
// an int.
template <class Traits>
int FiberSectionBase<Traits>::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1 || !isWord(argv[0], "material"))
        return -1;
    int matTag = 0;
    // Starting at -1 sends a missing or unreadable material tag to the failure message below.
    int result = -1;
    if (argc >= 2 && readInt(argv[1], matTag))
        result = fibers.setMaterialParameter(matTag, argv + 2, argc - 2, info);
    // The material's own identifiers are carried above 100.
    if (result >= 0 && result <= INT_MAX - 100)
        return result + 100;
    *consoleStream << Traits::name << "::setParameter() - could not set parameter. "
                   << "\n";
    return -1;
}

template <class Traits>
int FiberSectionBase<Traits>::updateParameter(int parameterID, Information &info) {
    if (parameterID == 1 || parameterID < 100)
        return -1;
    int result = -1;
    // Entry 1 is read only when the ID exists and has at least two entries; otherwise result stays
    // -1 and the failure is reported.
    if (info.idValue != nullptr && info.idValue->Size() > 1)
        result = fibers.updateMaterialParameter((*info.idValue)(1), parameterID - 100, info);
    if (result < 0)
        *consoleStream << Traits::name << "::updateParameter() - could not update parameter. "
                       << "\n";
    return result;
}

template <class Traits>
int FiberSectionBase<Traits>::sendFibers(int res, int commitTag, ObjectChannel &channel) {
    if (fibers.size() == 0)
        return res;
    int dbTag = getDbTag();
    // Material IDs go first, then the fiber data, then the materials themselves. A negative
    // running result after either of the first two stops the sending there.
    res += fibers.sendMaterialIDs(dbTag, commitTag, channel);
    if (res < 0) {
        *consoleStream << Traits::sendMaterialIDsFailed;
        return res;
    }
    res += fibers.sendData(dbTag, commitTag, channel);
    if (res < 0) {
        *consoleStream << Traits::sendDataFailed;
        return res;
    }
    fibers.sendMaterials(commitTag, channel);
    return res;
}

template <class Traits>
int FiberSectionBase<Traits>::receiveFibers(int count, int res, int commitTag,
                                            ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int received =
        fibers.receive(count, getDbTag(), commitTag, channel, broker, Traits::receiveFailed);
    // The centroid is computed from the fibers rather than taken from the header, and this happens
    // even when the receive failed, so it matches the fibers held at that point.
    locateCentroid();
    return received < 0 ? received : res + received;
}

template <class Traits>
int FiberSectionBase<Traits>::sendSelf(int commitTag, ObjectChannel &channel) {
    ID data(3);
    data(0) = getTag();
    // The receiver needs this count to know how many fibers to read after the header.
    data(1) = fibers.size();
    data(2) = 0;
    int res = channel.sendID(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << Traits::sendHeaderFailed;
        return res;
    }
    return sendFibers(res, commitTag, channel);
}

template <class Traits>
int FiberSectionBase<Traits>::recvSelf(int commitTag, ObjectChannel &channel,
                                       FEM_ObjectBroker &broker) {
    ID data(3);
    int res = channel.recvID(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << Traits::recvHeaderFailed;
        return res;
    }
    setTag(data(0));
    return receiveFibers(data(1), res, commitTag, channel, broker);
}

// The member definitions are in this source file and the section headers declare these
// instantiations extern, so a further section type needs its own line here to link.
template class FiberSectionBase<FiberSection2dTraits>;
template class FiberSectionBase<FiberSection3dTraits>;
template class FiberSectionBase<FiberSectionGJTraits>;
