/*
 * Turns member loads into the three things the base class iteration needs: section forces at the
 * two hinge midpoints (sectionLoads), end reactions (R0) and deformations of the elastic interior
 * (V0). The base checks the load type and allocates sectionLoads before it calls addMemberLoad,
 * which adds to all three, so that several loads can act together until zeroLoad clears them.
 * localForces and Print combine R0 with the basic forces into forces at the two ends.
 */
#include "element/frame/BeamWithHinges3d.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "element/geometry/CrdTransf3d.h"
#include "material/section/SectionForceDeformation.h"

// q holds the axial force, the end moments about z (1, 2) and about y (3, 4), and the torque (5).
// Shears follow from moment equilibrium, so L must not be zero: q(1) = 6, q(2) = 4 and L = 5 give
// Vy = 2, added at end 1 and subtracted at end 2. P lists the y moment before the z moment at each
// end, the reverse of q.
void BeamWithHinges3dTraits::localForces(const Vector &q, const double *R0, double L, Vector &P) {
    const double Vy = (q(1) + q(2)) / L;
    const double Vz = (q(3) + q(4)) / L;
    const double values[12] = {R0[0] - q(0), Vy + R0[1], R0[3] - Vz, -q(5), q(3), q(1),
                               q(0),         R0[2] - Vy, Vz + R0[4], q(5),  q(4), q(2)};
    for (int i = 0; i < 12; i++)
        P(i) = values[i];
}

BeamWithHinges3d::BeamWithHinges3d() : BeamWithHingesBase(classTags::element::BeamWithHinges3d) {}

int BeamWithHinges3d::addMemberLoad(int type, const Vector &data, double loadFactor) {
    // Rows are axial force, Mz, Vy, My and Vz; the column is the hinge.
    Matrix &S = *sectionLoads;
    const double L = transformation->getInitialLength();
    const double lpI = alphaI * L;
    const double lpJ = alphaJ * L;
    const double Lint = L - lpI - lpJ;
    const double xh[2] = {0.5 * lpI, L - 0.5 * lpJ};

    if (type == 5) {
        const double wy = data(0) * loadFactor;
        const double wz = data(1) * loadFactor;
        const double wx = data(2) * loadFactor;
        for (int h = 0; h < 2; h++) {
            const double x = xh[h];
            S(0, h) += (L - x) * wx;
            // Moment of a simply supported span: L = 10, x = 5 and wy = 2 give -5 * 5 * 2 * 0.5 =
            // -25.
            S(1, h) += (x - L) * x * wy * 0.5;
            S(2, h) += (x - 0.5 * L) * wy;
            S(3, h) += (x - L) * x * wz * 0.5;
            S(4, h) += (x - 0.5 * L) * wz;
        }
        R0[0] -= wx * L;
        R0[1] -= 0.5 * wy * L;
        R0[2] -= 0.5 * wy * L;
        R0[3] -= 0.5 * wz * L;
        R0[4] -= 0.5 * wz * L;
        if (Lint == 0.0)
            return 0;
        // Integral of the axial force (L - x) * wx over the interior: its value at the middle
        // times Lint.
        V0[0] += Lint * (L - lpI + lpJ) * wx * 0.5 / (E * A);
        // Two Gauss points, each of weight Lint / 2. A parabolic moment times a linear weight is a
        // cubic, which two points integrate exactly.
        const double x1 = lpI + 0.5 * Lint * (1.0 - 1.0 / std::sqrt(3.0));
        const double x2 = lpI + 0.5 * Lint * (1.0 + 1.0 / std::sqrt(3.0));
        const double wzf = Lint / (2.0 * E * Iz);
        const double wyf = Lint / (2.0 * E * Iy);
        for (double x : {x1, x2}) {
            const double Mz = (x - L) * x * wy * 0.5;
            const double My = (x - L) * x * wz * 0.5;
            V0[1] += wzf * (x / L - 1.0) * Mz;
            V0[2] += wzf * (x / L) * Mz;
            V0[3] += wyf * (x / L - 1.0) * My;
            V0[4] += wyf * (x / L) * My;
        }
        return 0;
    }

    // addLoad lets only two types through, so what remains is the point load. Its reactions split
    // by the lever rule: Py = 8 at aOverL = 0.25 gives Vy2 = 2 and Vy1 = 6.
    const double Py = data(0) * loadFactor;
    const double Pz = data(1) * loadFactor;
    const double Nl = data(2) * loadFactor;
    const double aOverL = data(3);
    const double a = aOverL * L;
    const double Vy2 = aOverL * Py;
    const double Vy1 = Py - Vy2;
    const double Vz2 = aOverL * Pz;
    const double Vz1 = Pz - Vz2;
    for (int h = 0; h < 2; h++) {
        const double x = xh[h];
        // A hinge midpoint exactly under the load takes the else branch, and so carries Nl and the
        // shear of end 1.
        if (x > a) {
            S(1, h) -= (L - x) * Vy2;
            S(2, h) += Vy2;
            S(3, h) -= (L - x) * Vz2;
            S(4, h) += Vz2;
        } else {
            S(0, h) += Nl;
            S(1, h) -= x * Vy1;
            S(2, h) -= Vy1;
            S(3, h) -= x * Vz1;
            S(4, h) -= Vz1;
        }
    }
    R0[0] -= Nl;
    R0[1] -= Vy1;
    R0[2] -= Vy2;
    R0[3] -= Vz1;
    R0[4] -= Vz2;
    if (Lint == 0.0)
        return 0;
    // The three position cases, once in each plane: the exact integral of
    // two linear functions over each segment.
    auto plane = [&](double V1, double V2, double EI, double &first, double &second) {
        auto segment = [&](double xa, double xb, double m1, double m2) {
            const double s = xb - xa;
            double b1 = xa / L - 1.0, b2 = xb / L - 1.0;
            first += s / (6.0 * EI) * ((2.0 * b1 + b2) * m1 + (b1 + 2.0 * b2) * m2);
            b1 = xa / L;
            b2 = xb / L;
            second += s / (6.0 * EI) * ((2.0 * b1 + b2) * m1 + (b1 + 2.0 * b2) * m2);
        };
        if (a < lpI) {
            segment(lpI, L - lpJ, -V2 * (L - lpI), -V2 * lpJ);
        } else if (a <= L - lpJ) {
            // The moment has a kink at the load, so the integral is split there. Both sides agree
            // at that point: with the numbers above and L = 10, 6 * 2.5 = 2 * 7.5 = 15.
            segment(lpI, a, -V1 * lpI, -V1 * a);
            segment(a, L - lpJ, -V1 * a, -V2 * lpJ);
        } else {
            segment(lpI, L - lpJ, -V1 * lpI, -V1 * (L - lpJ));
        }
    };
    plane(Vy1, Vy2, E * Iz, V0[1], V0[2]);
    plane(Vz1, Vz2, E * Iy, V0[3], V0[4]);
    // Nl is carried to end 1, so only the interior between lpI and the load is strained; a load
    // inside hinge 1 strains none of it.
    if (a >= lpI && a <= L - lpJ)
        V0[0] += Nl * (a - lpI) / (E * A);
    else if (a > L - lpJ)
        V0[0] += Nl * Lint / (E * A);
    return 0;
}

void BeamWithHinges3d::Print(MessageStream &s, int flag) {
    // The transformation is asked for a length only when connected. Otherwise L is 0, and the
    // shears are set to 0 instead of dividing by it.
    const double L = connected ? transformation->getInitialLength() : 0.0;
    const double Vy = L != 0.0 ? (qCommit(1) + qCommit(2)) / L : 0.0;
    const double Vz = L != 0.0 ? (qCommit(3) + qCommit(4)) / L : 0.0;
    s << "\nBeamWithHinges3d, tag: " << getTag() << "\n";
    s << "\tConnected Nodes: " << nodeTags(0) << " " << nodeTags(1) << " "
      << "\n";
    s << "\tE:  " << E << "\n";
    s << "\tA:  " << A << "\n";
    s << "\tIz: " << Iz << "\n";
    s << "\tIy: " << Iy << "\n";
    s << "\tG:  " << G << "\n";
    s << "\tJ:  " << J << "\n";
    s << "\tEnd 1 Forces (P Mz Vy My Vz T): " << R0[0] - qCommit(0) << " " << qCommit(1) << " "
      << Vy + R0[1] << " " << qCommit(3) << " " << Vz + R0[3] << " " << -qCommit(5) << "\n";
    s << "\tEnd 2 Forces (P Mz Vy My Vz T): " << qCommit(0) << " " << qCommit(2) << " "
      << R0[2] - Vy << " " << qCommit(4) << " " << R0[4] - Vz << " " << qCommit(5) << "\n";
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
