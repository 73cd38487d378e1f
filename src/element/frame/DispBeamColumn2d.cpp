/*
 * Adds the plane element's member loads, parameters, response sensitivities and printout to the
 * shared displacement-based beam. Member loads accumulate in basicReaction and fixedEndForce,
 * which Print combines with the basic forces. The identifier a caller gets from setParameter comes
 * back through updateParameter and activateParameter, where 1 is the element's rho and the rest
 * concern the sections. Both sensitivity methods apply the product rule to section deformations of
 * the form shape function times v / L: one gathers force derivatives from the sections, the other
 * hands deformation derivatives back to them.
 */
#include "element/frame/DispBeamColumn2d.h"

#include <cstdlib>
#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/ElementalLoad.h"
#include "domain/Node.h"
#include "element/frame/FrameSupport.h"
#include "element/geometry/CrdTransf2d.h"
#include "material/section/SectionForceDeformation.h"

namespace {

// What the sensitivities need besides the element's shared work storage;
// sized with the first element, like it.
struct SensitivityWork {
    Matrix km{3, 3};
    // dq holds force derivatives in getResistingForceSensitivity but displacement derivatives in
    // commitSensitivity, so neither may expect to find its own values there from an earlier call.
    Vector q{3}, dq{3}, dv{3}, zero3{3};
};

// A function-local static is built once, on the first call, and every plane element then writes
// into the same instance.
SensitivityWork &sensitivityWork() {
    static SensitivityWork theWork;
    return theWork;
}

// A transformation that does not differentiate answers one entry (after
// its message); the element then takes zeros of its own size, so that
// nothing is read or written past the entries the transformation gave.
void takeSensitivity(Vector &into, const Vector &from) {
    if (from.Size() == into.Size())
        into = from;
    else
        into.Zero();
}
// Skipping a vector of the wrong size has the same effect as adding the zeros that takeSensitivity
// would store.
void addSensitivity(Vector &into, const Vector &from) {
    if (from.Size() == into.Size())
        into += from;
}

} // namespace

using frame::is;

DispBeamColumn2d::DispBeamColumn2d(int tag, int nodeI, int nodeJ, int numSections,
                                   SectionForceDeformation **secs, CrdTransf2d &transf,
                                   double massDensity)
    : DispBeamColumnBase(tag, classTags::element::DispBeamColumn2d, nodeI, nodeJ, numSections, secs,
                         transf, massDensity) {
    // Called only for its side effect: the storage exists before any analysis asks for a
    // sensitivity.
    sensitivityWork();
}

DispBeamColumn2d::DispBeamColumn2d() : DispBeamColumnBase(classTags::element::DispBeamColumn2d) {
    sensitivityWork();
}

int DispBeamColumn2d::addLoad(ElementalLoad *theLoad, double loadFactor) {
    // Without a connection there may be no transformation to ask for a length, so the load is
    // refused before anything is accumulated.
    if (!connected)
        return -1;
    int type = 0;
    const Vector &data = theLoad->getData(type, loadFactor);
    double L = transformation->getInitialLength();
    if (type == classTags::elementalLoad::Beam2dUniformLoad) {
        double wt = data(0) * loadFactor;
        double wa = data(1) * loadFactor;
        double V = 0.5 * wt * L;
        double M = V * L / 6.0; // wt L^2 / 12
        double P = wa * L;
        // Loads are subtracted from what is already there, so several loads on one member
        // superpose. The whole axial resultant is held at end I, while the fixed-end axial force
        // takes half of it.
        basicReaction[0] -= P;
        basicReaction[1] -= V;
        basicReaction[2] -= V;
        fixedEndForce[0] -= 0.5 * P;
        fixedEndForce[1] -= M;
        fixedEndForce[2] += M;
        return 0;
    }
    if (type == classTags::elementalLoad::Beam2dPointLoad) {
        double P = data(0) * loadFactor;
        double N = data(1) * loadFactor;
        double aOverL = data(2);
        double a = aOverL * L;
        double b = L - a;
        // With P = 8, L = 4 and aOverL = 0.25, a is 1 and b is 3: the end shears change by -6 and
        // -2, the end moments by -4.5 and +1.5. The nearer end takes the larger share.
        basicReaction[0] -= N;
        basicReaction[1] -= P * (1.0 - aOverL);
        basicReaction[2] -= P * aOverL;
        fixedEndForce[0] -= N * aOverL;
        fixedEndForce[1] -= P * a * b * b / (L * L);
        fixedEndForce[2] += P * a * a * b / (L * L);
        return 0;
    }
    *consoleStream << "DispBeamColumn2d::DispBeamColumn2d -- load type unknown for element with "
                      "tag: "
                   << getTag() << "DispBeamColumn2d::addLoad()\n";
    return -1;
}

int DispBeamColumn2d::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    if (is(argv[0], "rho")) {
        // Tells the caller that the value is a double, which is the field updateParameter reads
        // for identifier 1.
        info.kind = Information::DoubleKind;
        return 1;
    }
    if (is(argv[0], "section") || is(argv[0], "-section"))
        return frame::setSectionParameter("DispBeamColumn2d", argv, argc, info, sections);
    return -1;
}

int DispBeamColumn2d::updateParameter(int parameterID, Information &info) {
    // The sections' parameters enter the kept matrices.
    tellParameterChange();
    // The notice above goes out before the identifier is examined, so it is sent even when no
    // section accepts the parameter.
    if (parameterID == 1) {
        rho = info.doubleValue;
        return 0;
    }
    return frame::updateSectionParameter("DispBeamColumn2d", parameterID, info, sections);
}

int DispBeamColumn2d::activateParameter(int parameterID) {
    // Identifier 0 switches differentiation off in every section, whatever its tag.
    if (parameterID == 0) {
        for (SectionForceDeformation *section : sections)
            section->activateParameter(0);
        return 0;
    }
    // rho belongs to the element and no section depends on it, so there is nothing to activate
    // below.
    if (parameterID == 1)
        return 0;
    // The section tag is the part above the last five digits: 300004 / 100000 gives 3. Sections
    // sharing that tag are all activated, and each receives the undivided identifier; an unmatched
    // tag changes nothing and still returns 0.
    int sectionTag = parameterID / 100000;
    for (SectionForceDeformation *section : sections)
        if (section->getTag() == sectionTag)
            section->activateParameter(parameterID);
    return 0;
}

double DispBeamColumn2d::inverseLengthSensitivity() {
    int indexI = nodes[0]->getCoordSensitivityIndex();
    int indexJ = nodes[1]->getCoordSensitivityIndex();
    if (indexI == 0 && indexJ == 0)
        return 0.0;
    const Vector &crdI = nodes[0]->getCoords();
    const Vector &crdJ = nodes[1]->getCoords();
    double dx = crdJ(0) - crdI(0), dy = crdJ(1) - crdI(1);
    double L = transformation->getInitialLength();
    double L3 = L * L * L;
    double d = 0.0;
    if (indexI == 1)
        d = dx / L3;
    if (indexI == 2)
        d = dy / L3;
    if (indexJ == 1)
        d = -dx / L3;
    if (indexJ == 2)
        d = -dy / L3;
    return d;
}

const Vector &DispBeamColumn2d::getResistingForceSensitivity(int gradNumber) {
    Work &w = work();
    if (!connected) {
        w.P.Zero();
        return w.P;
    }
    SensitivityWork &sw = sensitivityWork();
    double L = transformation->getInitialLength();
    const Matrix &pts = w.gaussRule.getIntegrPointLocations(sectionCount);
    const Vector &wts = w.gaussRule.getIntegrPointWeights(sectionCount);
    bool randomCoordinates =
        nodes[0]->getCoordSensitivityIndex() != 0 || nodes[1]->getCoordSensitivityIndex() != 0;
    double d = inverseLengthSensitivity();
    // The basic forces of the sections alone, without member loads, in
    // work storage: the element's own basic forces (which carry the member
    // loads) stay what the responses report.
    Vector &q = w.basic;
    // The loop adds one section's share at a time into storage that still holds an earlier call's
    // numbers, so all three sums have to start from zero.
    q.Zero();
    sw.dq.Zero();
    sw.km.Zero();
    for (int i = 0; i < sectionCount; i++) {
        const ID &code = sections[i]->getType();
        double xi = pts(i, 0);
        addSectionForces(code, sections[i]->getStressResultant(), code.Size(), xi, wts(i), q);
        const Vector &ds = sections[i]->getStressResultantSensitivity(gradNumber, true);
        // A section may answer with fewer derivatives than its code has entries; taking the
        // smaller size keeps the integration inside both. A code of 3 with 1 derivative uses only
        // the first.
        int count = code.Size() < ds.Size() ? code.Size() : ds.Size();
        addSectionForces(code, ds, count, xi, wts(i), sw.dq);
        // The integrated tangent is needed only where the deformations change through the
        // geometry, so it is not formed for other parameters.
        if (randomCoordinates) {
            w.shape(code.Size());
            addSectionStiffness(code, sections[i]->getSectionTangent(), xi, wts(i), w.ka, sw.km);
        }
    }
    sw.zero3.Zero();
    // Assigned to w.P first because the geometric terms below are added to it. zero3 takes the
    // place of member-load reactions, which keeps them out of the derivative.
    w.P = transformation->getGlobalResistingForce(sw.dq, sw.zero3);
    if (randomCoordinates) {
        // Change of the transformation itself with the basic forces held fixed.
        addSensitivity(w.P, transformation->getGlobalResistingForceSensitivity(q, sw.zero3));
        takeSensitivity(sw.dv, transformation->getBasicTrialDispSensitivity());
        // The section deformations scale with v / L, whose derivative is dv / L + v d(1/L). This
        // is the first part, turned into basic forces by the integrated tangent; the term with d
        // below is the second.
        sw.q.addMatrixVector(0.0, sw.km, sw.dv, 1.0 / L);
        w.P += transformation->getGlobalResistingForce(sw.q, sw.zero3);
        w.v = transformation->getBasicTrialDisp();
        sw.q.addMatrixVector(0.0, sw.km, w.v, d);
        w.P += transformation->getGlobalResistingForce(sw.q, sw.zero3);
    }
    return w.P;
}

const Matrix &DispBeamColumn2d::getInitialStiffSensitivity(int) {
    // K is shared work storage, so a reference to it obtained earlier reads zero after this call.
    Matrix &K = work().K;
    K.Zero();
    return K;
}

const Matrix &DispBeamColumn2d::getMassSensitivity(int) {
    Matrix &K = work().K;
    K.Zero();
    return K;
}

int DispBeamColumn2d::commitSensitivity(int gradNumber, int numGrads) {
    if (!connected)
        return 0;
    Work &w = work();
    Vector &dq = sensitivityWork().dq;
    w.v = transformation->getBasicTrialDisp();
    takeSensitivity(dq, transformation->getBasicSensitivity(gradNumber));
    double d = 0.0;
    if (nodes[0]->getCoordSensitivityIndex() != 0 || nodes[1]->getCoordSensitivityIndex() != 0) {
        // A moving node changes the basic displacements even with the nodal displacements held, so
        // this part joins the one from the displacement sensitivities. Otherwise d stays 0 and the
        // second product-rule term below vanishes.
        addSensitivity(dq, transformation->getBasicTrialDispSensitivity());
        d = inverseLengthSensitivity();
    }
    double oneOverL = 1.0 / transformation->getInitialLength();
    const Matrix &pts = w.gaussRule.getIntegrPointLocations(sectionCount);
    for (int i = 0; i < sectionCount; i++) {
        const ID &code = sections[i]->getType();
        // Sizes the work arrays to this section's order, which may differ from the previous
        // section's, before w.e is filled.
        w.shape(code.Size());
        double xi = pts(i, 0);
        for (int j = 0; j < code.Size(); j++) {
            // With L = 5, dq(0) = 0.01, d = 0.024 and v(0) = 0.1, the axial entry is 0.002 +
            // 0.0024 = 0.0044. Responses other than axial force and bending about z get zero,
            // since the plane element imposes no such deformation.
            if (code(j) == SECTION_RESPONSE_P)
                w.e(j) = oneOverL * dq(0) + d * w.v(0);
            else if (code(j) == SECTION_RESPONSE_MZ)
                w.e(j) = oneOverL * (bI(xi) * dq(1) + bJ(xi) * dq(2)) +
                         d * (bI(xi) * w.v(1) + bJ(xi) * w.v(2));
            else
                w.e(j) = 0.0;
        }
        sections[i]->commitSensitivity(w.e, gradNumber, numGrads);
    }
    return 0;
}

void DispBeamColumn2d::Print(MessageStream &s, int) {
    // An unconnected element can still be printed: its length is taken as 0 and the shear then
    // stays 0 instead of being divided by it.
    double L = connected ? transformation->getInitialLength() : 0.0;
    const Vector &q = currentBasicForce();
    double V = L != 0.0 ? (q(1) + q(2)) / L : 0.0;
    s << "\nDispBeamColumn2d, element id:  " << getTag() << "\n";
    s << "\tConnected external nodes:  " << nodeTags(0) << " " << nodeTags(1) << " \n";
    s << "\tCoordTransf: " << (transformation != nullptr ? transformation->getTag() : 0) << "\n";
    s << "\tmass density:  " << rho << "\n";
    // The shear from the end moments enters the two ends with opposite signs, and each end adds
    // its own member-load reaction. Moments of 30 and 30 over L = 10 give 6 at end 1 and -6 at end
    // 2 without loads.
    s << "\tEnd 1 Forces (P V M): " << basicReaction[0] - q(0) << " " << V + basicReaction[1] << " "
      << q(1) << "\n";
    s << "\tEnd 2 Forces (P V M): " << q(0) << " " << basicReaction[2] - V << " " << q(2) << "\n";
}
