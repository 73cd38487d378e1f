/*
 * Supplies the space-specific half of the force-based beam-column, over six basic forces: axial,
 * two moments about local z, two about local y, and torque. A member load is turned into section
 * forces and reactions, the basic forces are mapped to twelve local end forces, and inflection
 * points, tangent drifts and printed records are derived from the state the base class keeps. The
 * two bending planes are handled side by side, with the z pair at q(1) and q(2) and the y pair at
 * q(3) and q(4). Response results sit in one static object, so a later request on another element
 * overwrites them.
 */
#include "element/frame/ForceBeamColumn3d.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Node.h"
#include "element/frame/FrameSupport.h"
#include "element/geometry/BeamIntegration.h"
#include "element/geometry/CBDIinfluenceMatrix.h"
#include "element/geometry/CrdTransf3d.h"
#include "material/section/SectionForceDeformation.h"

namespace {

// The inflection points and the tangent drifts of the two planes, shared
// by every ForceBeamColumn3d.
struct PlaneResults {
    // Entry 0 comes from the moments about local z, entry 1 from those about local y.
    Vector inflection{2};
    // Ordered by plane and then by end: z at I, z at J, y at I, y at J.
    Vector drift{4};
};

// The object is built on first use and lives until the program ends, so references handed out stay
// valid while their contents change.
PlaneResults &planeResults() {
    static PlaneResults results;
    return results;
}

} // namespace

bool ForceBeamColumn3dTraits::addMemberLoad(int type, const Vector &data, double loadFactor,
                                            double L, const double *xi, int numSections, Matrix &sp,
                                            double *basicReaction) {
    // The shears are the slopes of the moments along the member: the
    // z-plane moment carries the opposite sign of the y-plane one for a
    // load of the same sign, and so does its shear.
    if (type == classTags::elementalLoad::Beam3dUniformLoad) {
        double wy = data(0) * loadFactor;
        double wz = data(1) * loadFactor;
        // The axial intensity is the third entry of the data here, after both transverse ones,
        // whereas the plane element has it second.
        double wx = data(2) * loadFactor;
        for (int i = 0; i < numSections; i++) {
            double x = xi[i] * L;
            sp(0, i) += wx * (L - x);
            sp(1, i) += 0.5 * wy * x * (x - L);
            sp(2, i) += wy * (x - 0.5 * L);
            // With wz = 2 and L = 10, midspan gets 0.5 * 2 * 5 * 5 = 25, where the same wy gives
            // -25. The shear in the next row is the slope of this moment: 10 at end I, 0 at
            // midspan and -10 at end J.
            sp(3, i) += 0.5 * wz * x * (L - x);
            sp(4, i) += wz * (0.5 * L - x);
        }
        basicReaction[0] -= wx * L;
        basicReaction[1] -= 0.5 * wy * L;
        basicReaction[2] -= 0.5 * wy * L;
        basicReaction[3] -= 0.5 * wz * L;
        basicReaction[4] -= 0.5 * wz * L;
        return true;
    }
    if (type == classTags::elementalLoad::Beam3dPointLoad) {
        double Py = data(0) * loadFactor;
        double Pz = data(1) * loadFactor;
        double N = data(2) * loadFactor;
        double aOverL = data(3);
        double a = aOverL * L;
        double Vy1 = Py * (1.0 - aOverL), Vy2 = Py * aOverL;
        double Vz1 = Pz * (1.0 - aOverL), Vz2 = Pz * aOverL;
        for (int i = 0; i < numSections; i++) {
            double x = xi[i] * L;
            // A section exactly at the load is treated as left of it and takes the full N. The
            // moments are continuous at that point, but the axial force and both shears jump, so
            // this choice decides what such a section sees.
            if (x <= a) {
                sp(0, i) += N;
                sp(1, i) -= Vy1 * x;
                sp(2, i) -= Vy1;
                sp(3, i) += Vz1 * x;
                sp(4, i) += Vz1;
            } else {
                sp(1, i) -= Vy2 * (L - x);
                sp(2, i) += Vy2;
                sp(3, i) += Vz2 * (L - x);
                sp(4, i) -= Vz2;
            }
        }
        basicReaction[0] -= N;
        basicReaction[1] -= Vy1;
        basicReaction[2] -= Vy2;
        basicReaction[3] -= Vz1;
        basicReaction[4] -= Vz2;
        return true;
    }
    return false;
}

void ForceBeamColumn3dTraits::localForces(const Vector &q, const double *p0, double L, Vector &pl) {
    // The shear that balances the z moments: q(1) = 30, q(2) = 10 and L = 8 give 5. A zero length
    // yields 0 instead of a division by zero.
    double Vy = L != 0.0 ? (q(1) + q(2)) / L : 0.0;
    double Vz = L != 0.0 ? (q(3) + q(4)) / L : 0.0;
    pl(0) = p0[0] - q(0);
    pl(1) = Vy + p0[1];
    pl(2) = p0[3] + Vz;
    pl(3) = -q(5);
    pl(4) = q(3);
    pl(5) = q(1);
    pl(6) = q(0);
    pl(7) = p0[2] - Vy;
    pl(8) = p0[4] - Vz;
    pl(9) = q(5);
    pl(10) = q(4);
    pl(11) = q(2);
}

ForceBeamColumn3d::ForceBeamColumn3d(int tag, int nodeI, int nodeJ, int numSec,
                                     SectionForceDeformation **secs, BeamIntegration &integration,
                                     CrdTransf3d &transf, double massDensity, int iterations,
                                     double tolerance)
    : ForceBeamColumnBase(tag, classTags::element::ForceBeamColumn3d, nodeI, nodeJ, numSec, secs,
                          integration, transf, massDensity, iterations, tolerance) {}

ForceBeamColumn3d::ForceBeamColumn3d()
    : ForceBeamColumnBase(classTags::element::ForceBeamColumn3d) {}

// Both handles are made with vectors of the size getResponse later fills, two entries for id 5 and
// four for id 6. Names not matched here go to the base class.
ResponseHandle *ForceBeamColumn3d::setResponse(const char **argv, int argc, Information &info) {
    PlaneResults &w = planeResults();
    if (argc >= 1 && frame::is(argv[0], "inflectionPoint"))
        return new ElementResponseHandle(this, 5, w.inflection);
    if (argc >= 1 && frame::is(argv[0], "tangentDrift"))
        return new ElementResponseHandle(this, 6, w.drift);
    return ForceBeamColumnBase::setResponse(argv, argc, info);
}

// Finds where the straight line between the two end moments crosses zero in each plane; member
// loads are not considered. For L = 6 and moments 20 and 10 that is 4. When a pair sums to
// practically zero there is no crossing and 0 stands in. Results below 0 or above L are possible
// and are not clipped.
void ForceBeamColumn3d::inflectionPoints(double L, Vector &points) const {
    const Vector &q = basicForce;
    points(0) = std::fabs(q(1) + q(2)) > DBL_EPSILON ? L * q(1) / (q(1) + q(2)) : 0.0;
    points(1) = std::fabs(q(3) + q(4)) > DBL_EPSILON ? L * q(3) / (q(3) + q(4)) : 0.0;
}

int ForceBeamColumn3d::getResponse(int responseID, Information &info) {
    if (responseID != 5 && responseID != 6)
        return ForceBeamColumnBase::getResponse(responseID, info);
    PlaneResults &w = planeResults();
    // Without a connection the length is 0, so id 5 reports zeros, while id 6 returns -1 before it
    // touches the integration rule.
    double L = connected ? transformation->getInitialLength() : 0.0;
    switch (responseID) {
    case 5:
        inflectionPoints(L, w.inflection);
        return info.setVector(w.inflection);
    case 6: {
        if (!connected)
            return -1;
        // Recomputed rather than reused, because the shared vector may hold another element's
        // points.
        inflectionPoints(L, w.inflection);
        double LIz = w.inflection(0), LIy = w.inflection(1);
        // Fixed arrays of maxSections entries, which is why numSections must not exceed that
        // limit.
        double xi[maxSections], wt[maxSections];
        beamIntegr->getSectionLocations(numSections, L, xi);
        beamIntegr->getSectionWeights(numSections, L, wt);
        // Adds up every component of the section that has the wanted code, so a section without
        // that bending contributes zero.
        auto curvature = [&](int i, int wanted) {
            const ID &code = sections[i]->getType();
            double kappa = 0.0;
            for (int k = 0; k < code.Size(); k++)
                if (code(k) == wanted)
                    kappa += vs[i](k);
            return kappa;
        };
        double dIz = 0.0, dIy = 0.0, dJz = 0.0, dJy = 0.0;
        for (int i = 0; i < numSections; i++) {
            double x = xi[i] * L, wL = wt[i] * L;
            // Each section's rotation, curvature times tributary length, is multiplied by its arm
            // to the inflection point. A curvature of 0.001 at x = 0 with wL = 3 and LIz = 4 adds
            // -0.012. A section exactly at the point has no arm, so leaving it out of both sums
            // changes nothing.
            if (x < LIz)
                dIz += curvature(i, SECTION_RESPONSE_MZ) * wL * (x - LIz);
            if (x < LIy)
                dIy += curvature(i, SECTION_RESPONSE_MY) * wL * (x - LIy);
        }
        // The integration rule adds a term of its own, found from the end moments, to the sum over
        // the sections. The last argument is false for the z moments and true for the y moments.
        dIz += beamIntegr->getTangentDriftI(L, LIz, basicForce(1), basicForce(2), false);
        dIy += beamIntegr->getTangentDriftI(L, LIy, basicForce(3), basicForce(4), true);
        for (int i = numSections - 1; i >= 0; i--) {
            double x = xi[i] * L, wL = wt[i] * L;
            if (x > LIz)
                dJz += curvature(i, SECTION_RESPONSE_MZ) * wL * (x - LIz);
            if (x > LIy)
                dJy += curvature(i, SECTION_RESPONSE_MY) * wL * (x - LIy);
        }
        dJz += beamIntegr->getTangentDriftJ(L, LIz, basicForce(1), basicForce(2), false);
        dJy += beamIntegr->getTangentDriftJ(L, LIy, basicForce(3), basicForce(4), true);
        w.drift(0) = dIz;
        w.drift(1) = dJz;
        w.drift(2) = dIy;
        w.drift(3) = dJy;
        return info.setVector(w.drift);
    }
    default:
        return -1;
    }
}

// Fills coords with the section positions on the undeformed axis and displs with their global
// displacements. Both vectors must already hold numSections entries, and the transformation must
// be set up.
void ForceBeamColumn3d::compSectionDispls(std::vector<Vector> &coords,
                                          std::vector<Vector> &displs) {
    const Vector &v = transformation->getBasicTrialDisp();
    double v0 = v(0);
    double L = transformation->getInitialLength();
    double xi[maxSections];
    beamIntegr->getSectionLocations(numSections, L, xi);
    Matrix ls(numSections, numSections);
    getCBDIinfluenceMatrix(numSections, xi, L, ls);
    Vector kappaZ(numSections), kappaY(numSections);
    for (int i = 0; i < numSections; i++) {
        const ID &code = sections[i]->getType();
        const Vector &e = sections[i]->getSectionDeformation();
        bool hasMz = false, hasMy = false;
        for (int k = 0; k < code.Size(); k++) {
            // The first matching component wins, unlike in the drift calculation, which sums all
            // matches.
            if (code(k) == SECTION_RESPONSE_MZ && !hasMz) {
                kappaZ(i) = e(k);
                hasMz = true;
            }
            if (code(k) == SECTION_RESPONSE_MY && !hasMy) {
                kappaY(i) = e(k);
                hasMy = true;
            }
        }
        // Printing cannot fail: a missing bending component draws straight.
        if (!hasMz)
            *consoleStream << "FATAL NLBeamColumn3d::compSectionResponse - section does not "
                              "provide Mz response\n";
        if (!hasMy)
            *consoleStream << "FATAL NLBeamColumn3d::compSectionResponse - section does not "
                              "provide My response\n";
    }
    Vector wz(numSections), wy(numSections);
    wz.addMatrixVector(0.0, ls, kappaZ, 1.0);
    // The factor -1 is there because a positive rotation about local y tips the member axis
    // towards negative local z. The names follow the bending axis, so wz is a deflection along
    // local y and wy one along local z.
    wy.addMatrixVector(0.0, ls, kappaY, -1.0);
    Vector local(3), basic(3);
    for (int i = 0; i < numSections; i++) {
        local(0) = xi[i] * L;
        local(1) = local(2) = 0.0;
        coords[i] = transformation->getPointGlobalCoordFromLocal(local);
        // The elongation is spread linearly from end I, so a section at 0.25 of the length moves
        // by a quarter of v0.
        basic(0) = xi[i] * v0;
        basic(1) = wz(i);
        basic(2) = wy(i);
        displs[i] = transformation->getPointGlobalDisplFromBasic(xi[i], basic);
    }
}

// Negative flags write tab-separated records, flag 2 writes tagged records with geometry and
// sections, and other values give a text summary, followed by the sections when flag is 1. The
// negative forms come first and return early.
void ForceBeamColumn3d::Print(MessageStream &s, int flag) {
    const Vector &q = committedBasicForce;
    double P = q(0), Mz1 = q(1), Mz2 = q(2), My1 = q(3), My2 = q(4), T = q(5);
    double L = connected ? transformation->getInitialLength() : 0.0;
    double Vy = L != 0.0 ? (Mz1 + Mz2) / L : 0.0;
    double Vz = L != 0.0 ? (My1 + My2) / L : 0.0;
    const double *p0 = basicReaction;
    if (flag == -1) {
        // A blank element may have no sections, in which case 0 stands for both tags.
        int first = numSections > 0 ? sections[0]->getTag() : 0;
        int last = numSections > 0 ? sections[numSections - 1]->getTag() : 0;
        s << "EL_BEAM\t" << getTag() << "\t" << first << "\t" << last << "\t" << nodeTags(0) << "\t"
          << nodeTags(1) << "\t0\t0.0000000\n";
        return;
    }
    if (flag < -1) {
        // The flag carries a number for the records: -2 gives 1 and -5 gives 4.
        int c = -flag - 1;
        // F refers to a result in shared storage, so nothing may ask an element for another result
        // until the four records are written.
        const Vector &F = getResistingForce();
        s << "FORCE\t" << getTag() << "\t" << c << "\t0"
          << "\t" << F(0) << "\t" << F(1) << "\t" << F(2) << "\n";
        s << "FORCE\t" << getTag() << "\t" << c << "\t1"
          << "\t" << F(6) << "\t" << F(7) << "\t" << F(8) << "\n";
        s << "MOMENT\t" << getTag() << "\t" << c << "\t0"
          << "\t" << F(3) << "\t" << F(4) << "\t" << F(5) << "\n";
        s << "MOMENT\t" << getTag() << "\t" << c << "\t1"
          << "\t" << F(9) << "\t" << F(10) << "\t" << F(11) << "\n";
        return;
    }
    if (flag == 2) {
        s << "#ForceBeamColumn3D\n";
        if (!connected)
            return;
        Vector x(3), y(3), z(3);
        transformation->getLocalAxes(x, y, z);
        s << "#LocalAxis " << x(0) << " " << x(1) << " " << x(2) << " " << y(0) << " " << y(1)
          << " " << y(2) << " " << z(0) << " " << z(1) << " " << z(2) << "\n";
        for (Node *node : nodes) {
            const Vector &crd = node->getCoords();
            const Vector &disp = node->getDisp();
            s << "#NODE " << crd(0) << " " << crd(1) << " " << crd(2);
            for (int k = 0; k < 6; k++)
                s << " " << disp(k);
            s << "\n";
        }
        // Forces are written in local axes as axial, y, z, then torque, y moment, z moment, so the
        // moments appear in the opposite order to q.
        s << "#END_FORCES " << p0[0] - P << " " << Vy + p0[1] << " " << p0[3] - Vz << " " << -T
          << " " << My1 << " " << Mz1 << "\n";
        s << "#END_FORCES " << P << " " << p0[2] - Vy << " " << Vz + p0[4] << " " << T << " " << My2
          << " " << Mz2 << "\n";
        Matrix fi(NB, NB);
        getInitialBasicFlexibility(fi);
        Vector vp(transformation->getBasicTrialDisp());
        // Subtracts the elastic deformations fi * q from the trial ones and leaves the plastic
        // part. Entries 1 to 4 are the end rotations that get printed, followed by a tenth of the
        // length for each end, whatever the integration rule.
        vp.addMatrixVector(1.0, fi, basicForce, -1.0);
        s << "#PLASTIC_HINGE_ROTATION " << vp(1) << " " << vp(2) << " " << vp(3) << " " << vp(4)
          << " " << 0.1 * L << " " << 0.1 * L << "\n";
        std::vector<Vector> coords(numSections, Vector(3)), displs(numSections, Vector(3));
        compSectionDispls(coords, displs);
        for (int i = 0; i < numSections; i++) {
            s << "#SECTION " << coords[i](0) << " " << coords[i](1) << " " << coords[i](2) << " "
              << displs[i](0) << " " << displs[i](1) << " " << displs[i](2) << "\n";
            sections[i]->Print(s, 2);
        }
        return;
    }
    s << "\nElement: " << getTag() << " Type: ForceBeamColumn3d "
      << "\tConnected Nodes: " << nodeTags(0) << " " << nodeTags(1) << " \n"
      << "\tNumber of Sections: " << numSections << "\tMass density: " << rho << "\n";
    // The summary is also printed for elements that are not connected, so the rule is tested
    // before use.
    if (beamIntegr != nullptr)
        beamIntegr->Print(s, flag);
    s << "\tEnd 1 Forces (P MZ VY MY VZ T): " << p0[0] - P << " " << Mz1 << " " << Vy + p0[1] << " "
      << My1 << " " << p0[3] - Vz << " " << T << "\n";
    s << "\tEnd 2 Forces (P MZ VY MY VZ T): " << P << " " << Mz2 << " " << p0[2] - Vy << " " << My2
      << " " << Vz + p0[4] << " " << -T << "\n";
    if (flag == 1)
        for (int i = 0; i < numSections; i++) {
            s << "\numSections " << i << " :";
            sections[i]->Print(s, 0);
        }
}
