/*
 * Adds a torsional term to the shared spatial fiber code. The base class integrates the first
 * three resultants into sData and kData, and the getters here assemble them with GJ into
 * class-wide result objects on each call. The base getInitialTangent also ends in fillTangent,
 * through the virtual getSectionTangent.
 */
#include "material/section/FiberSectionGJ.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "material/section/SharedResults.h"
#include "persistence/ObjectChannel.h"

FiberSectionGJ::FiberSectionGJ(int tag, int numFibers, Fiber **theFibers, double gj)
    : FiberSectionBase(tag, classTags::section::FiberSectionGJ, numFibers, theFibers), GJ(gj) {}

FiberSectionGJ::FiberSectionGJ()
    : FiberSectionBase(0, classTags::section::FiberSectionGJ), GJ(1.0) {}

FiberSectionGJ::~FiberSectionGJ() = default;

const Vector &FiberSectionGJ::getStressResultant() {
    Vector &s = sharedResults<FiberSectionGJTraits>().resultant;
    s(0) = sData[0];
    s(1) = sData[1];
    s(2) = sData[2];
    // The torque comes straight from the stored twist: GJ 500 and a twist of 0.02 give 10.
    s(3) = GJ * e(3);
    return s;
}

const Matrix &FiberSectionGJ::fillTangent() {
    Matrix &ks = sharedResults<FiberSectionGJTraits>().tangent;
    // The matrix is shared by all sections of the class, so it is cleared first; this also leaves
    // zeros between the torsion term and the other three.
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

SectionForceDeformation *FiberSectionGJ::getCopy() {
    FiberSectionGJ *copy = new FiberSectionGJ();
    copyInto(*copy);
    // copyInto handles only base class state, and the blank copy starts with GJ 1.0.
    copy->GJ = GJ;
    return copy;
}

void FiberSectionGJ::Print(MessageStream &out, int flag) {
    printSummary(out);
    out << "\tTorsional Stiffness: " << GJ << "\n";
    if (flag == 1)
        printFibers(out);
}

int FiberSectionGJ::sendSelf(int commitTag, ObjectChannel &channel) {
    // GJ is a double, so the header is a Vector rather than the base's ID, and the tag and fiber
    // count travel as doubles that recvSelf turns back into ints.
    Vector data(4);
    data(0) = getTag();
    data(1) = fibers.size();
    data(2) = GJ;
    data(3) = 0.0;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << FiberSectionGJTraits::sendHeaderFailed;
        return res;
    }
    return sendFibers(res, commitTag, channel);
}

int FiberSectionGJ::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    Vector data(4);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << FiberSectionGJTraits::recvHeaderFailed;
        return res;
    }
    setTag(intFromReceived(data(0)));
    GJ = data(2);
    return receiveFibers(intFromReceived(data(1)), res, commitTag, channel, broker);
}
