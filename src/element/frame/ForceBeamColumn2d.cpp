/*
 * Supplies the plane-specific half of the force-based beam-column: the section forces and
 * reactions of a member load, the map from three basic forces to six local end forces, two extra
 * responses, and the printed forms. addMemberLoad accumulates into the section forces and
 * reactions it is handed, and localForces adds such reactions to the end forces that follow from
 * the basic ones. The responses and Print read state kept by the base class: basic forces,
 * sections, integration rule and transformation. Lengths come from the transformation, so code
 * that reaches it tests connected first or, like compSectionDispls, relies on its caller having
 * done so.
 */
#include "element/frame/ForceBeamColumn2d.h"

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
#include "element/geometry/CrdTransf2d.h"
#include "material/section/SectionForceDeformation.h"

namespace {

// The tangent drifts of the two ends, shared by every ForceBeamColumn2d.
Vector &driftResults() {
    // One vector serves every element and is overwritten by each drift request, so a caller that
    // needs the numbers later has to copy them.
    static Vector drift(2);
    return drift;
}

} // namespace

// Rows of sp are axial force, moment and shear, with one column per section, and xi holds section
// positions as fractions of L. Everything is added to what is already there, so several loads
// superpose and the caller has to clear both arrays before applying a fresh set. An unknown type
// returns false with both untouched.
bool ForceBeamColumn2dTraits::addMemberLoad(int type, const Vector &data, double loadFactor,
                                            double L, const double *xi, int numSections, Matrix &sp,
                                            double *basicReaction) {
    if (type == classTags::elementalLoad::Beam2dUniformLoad) {
        double wt = data(0) * loadFactor;
        double wa = data(1) * loadFactor;
        for (int i = 0; i < numSections; i++) {
            double x = xi[i] * L;
            sp(0, i) += wa * (L - x);
            // Moment of a simply supported span, zero at both ends. With wt = 2 and L = 10,
            // midspan gets 0.5 * 2 * 5 * (5 - 10) = -25, and the next line, its slope, gives 0
            // there and -10 at end I.
            sp(1, i) += 0.5 * wt * x * (x - L);
            sp(2, i) += wt * (x - 0.5 * L);
        }
        basicReaction[0] -= wa * L;
        basicReaction[1] -= 0.5 * wt * L;
        basicReaction[2] -= 0.5 * wt * L;
        return true;
    }
    if (type == classTags::elementalLoad::Beam2dPointLoad) {
        double P = data(0) * loadFactor;
        double N = data(1) * loadFactor;
        double aOverL = data(2);
        double a = aOverL * L;
        double V1 = P * (1.0 - aOverL);
        double V2 = P * aOverL;
        for (int i = 0; i < numSections; i++) {
            double x = xi[i] * L;
            // A section exactly at the load counts as left of it. The moment agrees from both
            // sides but the shear jumps by P: for P = 8, aOverL = 0.25 and L = 4, V1 = 6 and V2 =
            // 2, so the moment at x = 1 is -6 either way while the shear goes from -6 to 2.
            if (x <= a) {
                sp(0, i) += N;
                sp(1, i) -= V1 * x;
                sp(2, i) -= V1;
            } else {
                sp(1, i) -= V2 * (L - x);
                sp(2, i) += V2;
            }
        }
        basicReaction[0] -= N;
        basicReaction[1] -= V1;
        basicReaction[2] -= V2;
        return true;
    }
    return false;
}

void ForceBeamColumn2dTraits::localForces(const Vector &q, const double *p0, double L, Vector &pl) {
    double V = L != 0.0 ? (q(1) + q(2)) / L : 0.0;
    pl(0) = p0[0] - q(0);
    pl(1) = V + p0[1];
    pl(2) = q(1);
    pl(3) = q(0);
    pl(4) = p0[2] - V;
    pl(5) = q(2);
}

ForceBeamColumn2d::ForceBeamColumn2d(int tag, int nodeI, int nodeJ, int numSec,
                                     SectionForceDeformation **secs, BeamIntegration &integration,
                                     CrdTransf2d &transf, double massDensity, int iterations,
                                     double tolerance)
    : ForceBeamColumnBase(tag, classTags::element::ForceBeamColumn2d, nodeI, nodeJ, numSec, secs,
                          integration, transf, massDensity, iterations, tolerance) {}

ForceBeamColumn2d::ForceBeamColumn2d()
    : ForceBeamColumnBase(classTags::element::ForceBeamColumn2d) {}

// The ids 5 and 6 must match the cases in getResponse; other names go on to the base class.
ResponseHandle *ForceBeamColumn2d::setResponse(const char **argv, int argc, Information &info) {
    if (argc >= 1 && frame::is(argv[0], "inflectionPoint"))
        return new ElementResponseHandle(this, 5, 0.0);
    if (argc >= 1 && frame::is(argv[0], "tangentDrift"))
        return new ElementResponseHandle(this, 6, driftResults());
    return ForceBeamColumnBase::setResponse(argv, argc, info);
}

int ForceBeamColumn2d::getResponse(int responseID, Information &info) {
    if (responseID != 5 && responseID != 6)
        return ForceBeamColumnBase::getResponse(responseID, info);
    Vector &drift = driftResults();
    // An unconnected element reports an inflection point of 0, whereas the drifts fail with -1
    // because they need the transformation's length.
    double L = connected ? transformation->getInitialLength() : 0.0;
    double q1 = basicForce(1), q2 = basicForce(2);
    switch (responseID) {
    case 5: {
        // Zero of the straight moment line between the end moments; member loads do not shift it.
        // With L = 6, q1 = 20 and q2 = 10 it lies at 4. Equal and opposite moments have no zero,
        // so 0 is returned, and moments of opposite sign can put the point outside the member.
        double LI = std::fabs(q1 + q2) > DBL_EPSILON ? L * q1 / (q1 + q2) : 0.0;
        return info.setDouble(LI);
    }
    case 6: {
        if (!connected)
            return -1;
        double LI = std::fabs(q1 + q2) > DBL_EPSILON ? L * q1 / (q1 + q2) : 0.0;
        double xi[maxSections], wt[maxSections];
        beamIntegr->getSectionLocations(numSections, L, xi);
        beamIntegr->getSectionWeights(numSections, L, wt);
        auto curvature = [&](int i) {
            const ID &code = sections[i]->getType();
            double kappa = 0.0;
            for (int k = 0; k < code.Size(); k++)
                if (code(k) == SECTION_RESPONSE_MZ)
                    kappa += vs[i](k);
            return kappa;
        };
        double dI = 0.0;
        for (int i = 0; i < numSections; i++) {
            double x = xi[i] * L;
            if (x > LI)
                continue;
            dI += curvature(i) * wt[i] * L * (x - LI);
        }
        dI += beamIntegr->getTangentDriftI(L, LI, q1, q2, false);
        double dJ = 0.0;
        for (int i = numSections - 1; i >= 0; i--) {
            double x = xi[i] * L;
            if (x < LI)
                continue;
            dJ += curvature(i) * wt[i] * L * (x - LI);
        }
        dJ += beamIntegr->getTangentDriftJ(L, LI, q1, q2, false);
        drift(0) = dI;
        drift(1) = dJ;
        return info.setVector(drift);
    }
    default:
        return -1;
    }
}

void ForceBeamColumn2d::compSectionDispls(std::vector<Vector> &coords,
                                          std::vector<Vector> &displs) {
    const Vector &v = transformation->getBasicTrialDisp();
    double v0 = v(0);
    double L = transformation->getInitialLength();
    double xi[maxSections];
    beamIntegr->getSectionLocations(numSections, L, xi);
    // The influence matrix turns curvatures at the sections into deflections at the same sections,
    // so each deflection depends on all the curvatures.
    Matrix ls(numSections, numSections);
    getCBDIinfluenceMatrix(numSections, xi, L, ls);
    Vector kappa(numSections);
    for (int i = 0; i < numSections; i++) {
        const ID &code = sections[i]->getType();
        int k = 0;
        while (k < code.Size() && code(k) != SECTION_RESPONSE_MZ)
            k++;
        // Printing cannot fail: a section without bending is drawn straight.
        if (k == code.Size())
            *consoleStream << "FATAL NLBeamColumn2d::compSectionDispls - section does not "
                              "provide Mz response\n";
        else
            kappa(i) = sections[i]->getSectionDeformation()(k);
    }
    Vector deflection(numSections);
    deflection.addMatrixVector(0.0, ls, kappa, 1.0);
    Vector local(2), basic(2);
    for (int i = 0; i < numSections; i++) {
        local(0) = xi[i] * L;
        local(1) = 0.0;
        coords[i] = transformation->getPointGlobalCoordFromLocal(local);
        basic(0) = xi[i] * v0;
        basic(1) = deflection(i);
        displs[i] = transformation->getPointGlobalDisplFromBasic(xi[i], basic);
    }
}

// Flag 2 writes tagged records for other programs to read, flag 1 appends the sections to the text
// summary, and other values give the summary alone. End forces come from the committed basic
// forces.
void ForceBeamColumn2d::Print(MessageStream &s, int flag) {
    double P = committedBasicForce(0), M1 = committedBasicForce(1), M2 = committedBasicForce(2);
    double L = connected ? transformation->getInitialLength() : 0.0;
    double V = L != 0.0 ? (M1 + M2) / L : 0.0;
    if (flag == 2) {
        s << "#ForceBeamColumn2D\n";
        if (!connected)
            return;
        for (Node *node : nodes) {
            const Vector &crd = node->getCoords();
            const Vector &disp = node->getDisp();
            s << "#NODE " << crd(0) << " " << crd(1) << " " << disp(0) << " " << disp(1) << " "
              << disp(2) << "\n";
        }
        s << "#END_FORCES " << basicReaction[0] - P << " " << V + basicReaction[1] << " " << M1
          << "\n";
        s << "#END_FORCES " << P << " " << basicReaction[2] - V << " " << M2 << "\n";
        Matrix fi(NB, NB);
        getInitialBasicFlexibility(fi);
        Vector vp(transformation->getBasicTrialDisp());
        // Leaves v minus the elastic part fi * q, taken from basicForce rather than the committed
        // forces: a rotation of 0.010 with an elastic share of 0.004 prints as 0.006.
        vp.addMatrixVector(1.0, fi, basicForce, -1.0);
        s << "#PLASTIC_HINGE_ROTATION " << vp(1) << " " << vp(2) << " " << 0.1 * L << " " << 0.1 * L
          << "\n";
        std::vector<Vector> coords(numSections, Vector(2)), displs(numSections, Vector(2));
        compSectionDispls(coords, displs);
        for (int i = 0; i < numSections; i++) {
            s << "#SECTION " << coords[i](0) << " " << coords[i](1) << " " << displs[i](0) << " "
              << displs[i](1) << "\n";
            sections[i]->Print(s, 2);
        }
        return;
    }
    s << "\nElement: " << getTag() << " Type: ForceBeamColumn2d "
      << "\tConnected Nodes: " << nodeTags(0) << " " << nodeTags(1) << " \n"
      << "\tNumber of Sections: " << numSections << "\tMass density: " << rho << "\n";
    if (beamIntegr != nullptr)
        beamIntegr->Print(s, flag);
    s << "\tEnd 1 Forces (P V M): " << basicReaction[0] - P << " " << V + basicReaction[1] << " "
      << M1 << "\n";
    s << "\tEnd 2 Forces (P V M): " << P << " " << basicReaction[2] - V << " " << M2 << "\n";
    if (flag == 1)
        for (int i = 0; i < numSections; i++) {
            s << "\numSections " << i << " :";
            sections[i]->Print(s, 0);
        }
}
