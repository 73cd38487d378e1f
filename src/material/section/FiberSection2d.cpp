/*
 * Handles a plane fiber section's fibers, material parameters and response sensitivities, passing
 * most of the work to the fibers' materials. Fibers are reached through the fibers container, and
 * their coordinates are measured from the centroid yBar, which has to be current before
 * sensitivities are asked for. setParameter comes first in parameter work: it returns an
 * identifier that packs section tag, material tag and the material's own number, and
 * updateParameter and activateParameter unpack it.
 */
#include "material/section/FiberSection2d.h"

#include <climits>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "material/section/SectionWords.h"
#include "material/uniaxial/UniaxialMaterial.h"

using sectionwords::isWord;
using sectionwords::readInt;

FiberSection2d::FiberSection2d(int tag, int numFibers, Fiber **theFibers)
    : FiberSectionBase(tag, classTags::section::FiberSection2d, numFibers, theFibers), s(sData, 2),
      ks(kData, 2, 2), parameterID(0) {}

FiberSection2d::FiberSection2d()
    : FiberSectionBase(0, classTags::section::FiberSection2d), s(sData, 2), ks(kData, 2, 2),
      parameterID(0) {}

FiberSection2d::~FiberSection2d() = default;

int FiberSection2d::addFiber(Fiber &theFiber) {
    if (!fibers.add(theFiber)) {
        *consoleStream << "FiberSection2d::addFiber -- failed to get copy of a Material\n";
        return -1;
    }
    // A new fiber shifts the centroid, and the sensitivities below take their lever arms from it.
    // A failed add returns earlier and leaves the centroid as it was.
    locateCentroid();
    return 0;
}

// The result belongs to this section, not to the class, and is returned as it stands without being
// recomputed.
const Vector &FiberSection2d::getStressResultant() {
    return s;
}

const Matrix &FiberSection2d::getSectionTangent() {
    return ks;
}

SectionForceDeformation *FiberSection2d::getCopy() {
    // Starts from a blank section and lets copyInto fill it, so the fibers need not pass through
    // the public constructor again.
    FiberSection2d *copy = new FiberSection2d();
    copyInto(*copy);
    return copy;
}

void FiberSection2d::Print(MessageStream &out, int flag) {
    printSummary(out);
    if (flag == 1)
        printFibers(out);
}

int FiberSection2d::setParameter(const char **argv, int argc, Information &info) {
    int result = -1;
    int matTag = 0;
    // The two leading words select the material; the rest goes to it unchanged. A tag that cannot
    // be read leaves result at -1 and ends in the warning below.
    if (argc >= 2 && (isWord(argv[0], "-material") || isWord(argv[0], "material")) &&
        readInt(argv[1], matTag))
        result = fibers.setMaterialParameter(matTag, argv + 2, argc - 2, info);
    if (result >= 0) {
        // The identifier carries the material and section tags; one that an
        // int cannot hold would name some other parameter, so it is refused.
        long long id = static_cast<long long>(result) + static_cast<long long>(matTag) * 1000 +
                       static_cast<long long>(getTag()) * 100000;
        // Section 3, material 12 and result 5 give 5 + 12000 + 300000 = 312005. A section tag of
        // 30000 would need 3000000000, beyond an int, and is refused.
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
    // Undoes the packing with this section's own tag: 312005 in section 3 leaves 12005, hence
    // material 12 and number 5. The arithmetic is in long long because the tag times 100000 can
    // exceed an int.
    long long local =
        static_cast<long long>(parameterID) - static_cast<long long>(getTag()) * 100000;
    long long matTag = local / 1000;
    int result = -1;
    // Checked before narrowing, since a very large section tag can push the quotient outside the
    // range of int.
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
    // Zero goes to the material of every fiber, whichever was active before; other identifiers go
    // only to the material they name.
    if (id == 0) {
        for (int i = 0; i < n; i++)
            fibers.material(i)->activateParameter(0);
        return 0;
    }
    // For 312005 the section part is 3, local is 12005, the material tag 12 and the remainder 5.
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
    // One vector serves all sections of this class, so a caller must use or copy the result before
    // the next call.
    static Vector ds(2);
    ds.Zero();
    const double *data = fibers.fiberData();
    int n = fibers.size();
    for (int i = 0; i < n; i++) {
        // The fiber data are pairs of coordinate and area. Fibers at 1 and 3 with area 2 have
        // their centroid at 2; stress sensitivities 5 and 7 then give a force term of 10 + 14 = 24
        // and a moment term of -10 + 14 = 4.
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
    // A vector with one entry means no curvature term. Each fiber gets d0 plus its distance from
    // the centroid times d1: 0.1 and 0.02 at distance 1 give 0.12.
    double d1 = defSens.Size() > 1 ? defSens(1) : 0.0;
    for (int i = 0; i < n; i++)
        fibers.material(i)->commitSensitivity(d0 + (data[2 * i] - yBar) * d1, gradNumber, numGrads);
    return 0;
}
