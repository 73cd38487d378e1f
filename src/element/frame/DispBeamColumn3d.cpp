/*
 * Supplies the member loads and printout of the space element; its other behaviour comes from the
 * shared base class. Loads in local y, local z and along the axis accumulate in basicReaction,
 * ordered as axial, the two y shears and the two z shears, and in fixedEndForce, ordered as axial,
 * the two z moments and the two y moments. Print joins the reactions with the current basic forces
 * to give end forces.
 */
#include "element/frame/DispBeamColumn3d.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "domain/ElementalLoad.h"
#include "element/geometry/CrdTransf3d.h"

DispBeamColumn3d::DispBeamColumn3d(int tag, int nodeI, int nodeJ, int numSections,
                                   SectionForceDeformation **secs, CrdTransf3d &transf,
                                   double massDensity)
    : DispBeamColumnBase(tag, classTags::element::DispBeamColumn3d, nodeI, nodeJ, numSections, secs,
                         transf, massDensity) {}

DispBeamColumn3d::DispBeamColumn3d() : DispBeamColumnBase(classTags::element::DispBeamColumn3d) {}

int DispBeamColumn3d::addLoad(ElementalLoad *theLoad, double loadFactor) {
    // The length comes from the transformation, so an unconnected element refuses the load before
    // using it.
    if (!connected)
        return -1;
    int type = 0;
    const Vector &data = theLoad->getData(type, loadFactor);
    double L = transformation->getInitialLength();
    // The y-plane moments carry the opposite signs of the z-plane ones.
    if (type == classTags::elementalLoad::Beam3dUniformLoad) {
        // The uniform load lists y, z, then axial intensity. For z intensity 6, factor 2 and L =
        // 5, Vz is 30 and My is 25, so entries 3 and 4 of the fixed-end forces change by +25 and
        // -25.
        double Vy = 0.5 * data(0) * loadFactor * L;
        double Mz = Vy * L / 6.0;
        double Vz = 0.5 * data(1) * loadFactor * L;
        double My = Vz * L / 6.0;
        double P = data(2) * loadFactor * L;
        basicReaction[0] -= P;
        basicReaction[1] -= Vy;
        basicReaction[2] -= Vy;
        basicReaction[3] -= Vz;
        basicReaction[4] -= Vz;
        fixedEndForce[0] -= 0.5 * P;
        fixedEndForce[1] -= Mz;
        fixedEndForce[2] += Mz;
        fixedEndForce[3] += My;
        fixedEndForce[4] -= My;
        return 0;
    }
    if (type == classTags::elementalLoad::Beam3dPointLoad) {
        double Py = data(0) * loadFactor;
        double Pz = data(1) * loadFactor;
        double N = data(2) * loadFactor;
        double aOverL = data(3);
        double a = aOverL * L;
        double b = L - a;
        // Holds the inverse of L squared, so the moments below multiply by it.
        double L2 = 1.0 / (L * L);
        basicReaction[0] -= N;
        basicReaction[1] -= Py * (1.0 - aOverL);
        basicReaction[2] -= Py * aOverL;
        basicReaction[3] -= Pz * (1.0 - aOverL);
        basicReaction[4] -= Pz * aOverL;
        fixedEndForce[0] -= N * aOverL;
        fixedEndForce[1] -= Py * a * b * b * L2;
        fixedEndForce[2] += Py * a * a * b * L2;
        // With Pz = 16, L = 4 and aOverL = 0.75, a is 3 and b is 1: the y moments change by +3 and
        // -9, and the z reactions by -4 and -12.
        fixedEndForce[3] += Pz * a * b * b * L2;
        fixedEndForce[4] -= Pz * a * a * b * L2;
        return 0;
    }
    *consoleStream << "DispBeamColumn2d::addLoad() -- load type unknown for element with tag: "
                   << getTag() << "\n";
    return -1;
}

void DispBeamColumn3d::Print(MessageStream &s, int) {
    // A zero length stands for an unconnected element and makes both shears 0 instead of dividing
    // by it.
    double L = connected ? transformation->getInitialLength() : 0.0;
    const Vector &q = currentBasicForce();
    const double *p0 = basicReaction;
    double Vy = L != 0.0 ? (q(1) + q(2)) / L : 0.0;
    double Vz = L != 0.0 ? (q(3) + q(4)) / L : 0.0;
    s << "\nDispBeamColumn3d, element id:  " << getTag() << "\n";
    s << "\tConnected external nodes:  " << nodeTags(0) << " " << nodeTags(1) << " \n";
    s << "\tmass density:  " << rho << "\n";
    // Vz is subtracted here and added at end 2, the reverse of Vy, matching the opposite sign of
    // the y moments. The torque q(5) appears negated at end 1, so the two ends balance.
    s << "\tEnd 1 Forces (P Mz Vy My Vz T): " << p0[0] - q(0) << " " << q(1) << " " << Vy + p0[1]
      << " " << q(3) << " " << p0[3] - Vz << " " << -q(5) << "\n";
    s << "\tEnd 2 Forces (P Mz Vy My Vz T): " << q(0) << " " << q(2) << " " << p0[2] - Vy << " "
      << q(4) << " " << p0[4] + Vz << " " << q(5) << "\n";
}
