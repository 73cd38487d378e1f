/*
 * Turns loads along a planar beam with a hinge at each end into section forces at the hinge
 * mid-points, end reactions and deformations of the elastic interior. A load is taken to act on a
 * simple span held axially at end 1, and each call adds to the totals in sectionLoads, R0 and V0.
 * The reactions are later combined with the basic forces, both in the local end forces and in the
 * printout.
 */
#include "element/frame/BeamWithHinges2d.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "element/geometry/CrdTransf2d.h"
#include "material/section/SectionForceDeformation.h"

// V balances the two end moments over L, which must not be zero. R0 has no term for the moments or
// the axial force at end 2, because the simple span has no reaction there.
void BeamWithHinges2dTraits::localForces(const Vector &q, const double *R0, double L, Vector &P) {
    const double V = (q(1) + q(2)) / L;
    P(0) = R0[0] - q(0);
    P(1) = V + R0[1];
    P(2) = q(1);
    P(3) = q(0);
    P(4) = R0[2] - V;
    P(5) = q(2);
}

BeamWithHinges2d::BeamWithHinges2d() : BeamWithHingesBase(classTags::element::BeamWithHinges2d) {}

int BeamWithHinges2d::addMemberLoad(int type, const Vector &data, double loadFactor) {
    Matrix &S = *sectionLoads;
    const double L = transformation->getInitialLength();
    const double lpI = alphaI * L;
    const double lpJ = alphaJ * L;
    const double Lint = L - lpI - lpJ;
    const double xh[2] = {0.5 * lpI, L - 0.5 * lpJ};
    const double EI = E * Iz;

    // Type 3 is spread over the whole length; any other type goes on to the point load below.
    if (type == 3) {
        const double wy = data(0) * loadFactor;
        const double wx = data(1) * loadFactor;
        for (int h = 0; h < 2; h++) {
            const double x = xh[h];
            // Rows of S are axial force, moment and shear; columns are the two hinges.
            S(0, h) += (L - x) * wx;
            S(1, h) += (x - L) * x * wy * 0.5;
            S(2, h) += (x - 0.5 * L) * wy;
        }
        R0[0] -= wx * L;
        R0[1] -= 0.5 * wy * L;
        R0[2] -= 0.5 * wy * L;
        if (Lint == 0.0)
            return 0;
        // Interior length times mean axial force: L = 10, lpI = 1 and lpJ = 2 give 7 * 5.5 * wx,
        // the force falling from 9 wx to 2 wx.
        V0[0] += Lint * (L - lpI + lpJ) * wx * 0.5 / (E * A);
        // The moment is quadratic and its weight linear, so two Gauss points integrate the cubic
        // product exactly.
        const double x1 = lpI + 0.5 * Lint * (1.0 - 1.0 / std::sqrt(3.0));
        const double x2 = lpI + 0.5 * Lint * (1.0 + 1.0 / std::sqrt(3.0));
        const double M1 = (x1 - L) * x1 * wy * 0.5;
        const double M2 = (x2 - L) * x2 * wy * 0.5;
        const double w = Lint / (2.0 * EI);
        V0[1] += w * ((x1 / L - 1.0) * M1 + (x2 / L - 1.0) * M2);
        V0[2] += w * ((x1 / L) * M1 + (x2 / L) * M2);
        return 0;
    }

    const double P = data(0) * loadFactor;
    const double Nl = data(1) * loadFactor;
    const double a = data(2) * L;
    // L = 10, data(2) = 0.4 and P = 5 give a = 4, V1 = 3 and V2 = 2; the moment at the load is -12
    // from either side.
    const double V1 = (1.0 - data(2)) * P;
    const double V2 = data(2) * P;
    for (int h = 0; h < 2; h++) {
        const double x = xh[h];
        if (x > a) {
            S(1, h) -= (L - x) * V2;
            S(2, h) += V2;
        } else {
            S(0, h) += Nl;
            S(1, h) -= x * V1;
            S(2, h) -= V1;
        }
    }
    R0[0] -= Nl;
    R0[1] -= V1;
    R0[2] -= V2;
    if (Lint == 0.0)
        return 0;
    // The exact integral of two linear functions over a segment.
    auto segment = [&](double xa, double xb, double m1, double m2) {
        const double s = xb - xa;
        double b1 = xa / L - 1.0, b2 = xb / L - 1.0;
        V0[1] += s / (6.0 * EI) * ((2.0 * b1 + b2) * m1 + (b1 + 2.0 * b2) * m2);
        b1 = xa / L;
        b2 = xb / L;
        V0[2] += s / (6.0 * EI) * ((2.0 * b1 + b2) * m1 + (b1 + 2.0 * b2) * m2);
    };
    if (a < lpI) {
        segment(lpI, L - lpJ, -V2 * (L - lpI), -V2 * lpJ);
    } else if (a <= L - lpJ) {
        // The moment has a kink at the load, so each straight stretch is integrated on its own.
        segment(lpI, a, -V1 * lpI, -V1 * a);
        segment(a, L - lpJ, -V1 * a, -V2 * lpJ);
        V0[0] += Nl * (a - lpI) / (E * A);
    } else {
        segment(lpI, L - lpJ, -V1 * lpI, -V1 * (L - lpJ));
        V0[0] += Nl * Lint / (E * A);
    }
    return 0;
}

void BeamWithHinges2d::Print(MessageStream &s, int flag) {
    // Until the element is connected L is 0, which prints zero hinge lengths and skips the
    // division for the shear.
    const double L = connected ? transformation->getInitialLength() : 0.0;
    const double V = L != 0.0 ? (qCommit(1) + qCommit(2)) / L : 0.0;
    s << "\nBeamWithHinges2d, tag: " << getTag() << "\n";
    s << "\tConnected Nodes: " << nodeTags(0) << " " << nodeTags(1) << " "
      << "\n";
    s << "\tE: " << E << "\n";
    s << "\tA: " << A << "\n";
    s << "\tI: " << Iz << "\n";
    s << "\tEnd 1 Forces (P V M): " << R0[0] - qCommit(0) << " " << V + R0[1] << " " << qCommit(1)
      << "\n";
    s << "\tEnd 2 Forces (P V M): " << qCommit(0) << " " << R0[2] - V << " " << qCommit(2) << "\n";
    if (sections[0] != nullptr) {
        s << "Hinge 1, section tag: " << sections[0]->getTag() << ", length: " << L * alphaI
          << "\n";
        sections[0]->Print(s, flag);
    }
    if (sections[1] != nullptr) {
        s << "Hinge 2, section tag: " << sections[1]->getTag() << ", length: " << L * alphaJ
          << "\n";
        sections[1]->Print(s, flag);
    }
}
