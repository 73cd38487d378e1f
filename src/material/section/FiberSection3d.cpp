/*
 * Wraps the base class's sData and kData in the Vector s and the Matrix ks, so the two getters
 * return whatever the shared state determination last wrote, with no copying. A reference obtained
 * from them therefore shows new values after the next trial, revert or initial-tangent call on the
 * same section.
 */
#include "material/section/FiberSection3d.h"

#include "core/ClassTags.h"
#include "core/Fatal.h"
#include "core/MessageStream.h"
#include "material/uniaxial/UniaxialMaterial.h"

FiberSection3d::FiberSection3d(int tag, int numFibers, Fiber **theFibers)
    : FiberSectionBase(tag, classTags::section::FiberSection3d, numFibers, theFibers), s(sData, 3),
      ks(kData, 3, 3) {}

FiberSection3d::FiberSection3d()
    : FiberSectionBase(0, classTags::section::FiberSection3d), s(sData, 3), ks(kData, 3, 3) {}

FiberSection3d::~FiberSection3d() = default;

int FiberSection3d::addFiber(Fiber &theFiber) {
    if (!fibers.add(theFiber)) {
        fatal("FiberSection3d::addFiber -- failed to get copy of a Material\n");
    }
    locateCentroid();
    return 0;
}

const Vector &FiberSection3d::getStressResultant() {
    return s;
}

const Matrix &FiberSection3d::getSectionTangent() {
    return ks;
}

SectionForceDeformation *FiberSection3d::getCopy() {
    FiberSection3d *copy = new FiberSection3d();
    // The blank copy's s and ks already view its own arrays, so filling those arrays is enough.
    copyInto(*copy);
    return copy;
}

void FiberSection3d::Print(MessageStream &out, int flag) {
    if (flag == 2) {
        const double *data = fibers.fiberData();
        for (int i = 0; i < fibers.size(); i++) {
            UniaxialMaterial *m = fibers.material(i);
            // The stored y has its sign flipped, so it is negated back for output.
            out << -data[3 * i] << " " << data[3 * i + 1] << " " << data[3 * i + 2] << " "
                << m->getStress() << " " << m->getStrain() << " \n";
        }
        return;
    }
    printSummary(out);
    if (flag == 1)
        printFibers(out);
}
