/*
 * Supplies the elastic interior of a space-frame member whose yielding is confined to hinge
 * regions of length lpI and lpJ. Derived rules place the sections and call the two protected
 * helpers to fill a 6 x 6 flexibility: axial at 0, z bending at 1 and 2, y bending at 3 and 4,
 * twist at 5. Member load deformations use the same order but stop at 4. The eight properties keep
 * one fixed order in the parameter and channel methods, so a change to that order has to be made
 * in all of them.
 */
#include "element/geometry/HingeBeamIntegration3d.h"

#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/ElementalLoad.h"
#include "element/geometry/HingeIntegrationFormulas.h"
#include "persistence/ObjectChannel.h"

HingeBeamIntegration3d::HingeBeamIntegration3d(int classTag, const char *name, const char *print,
                                               double e, double a, double iz, double iy, double g,
                                               double j, double lpi, double lpj)
    : BeamIntegration(classTag), E(e), A(a), Iz(iz), Iy(iy), G(g), J(j), lpI(lpi), lpJ(lpj),
      className(name), printName(print) {}

HingeBeamIntegration3d::~HingeBeamIntegration3d() = default;

bool HingeBeamIntegration3d::getHingeLengths(double, double &hingeI, double &hingeJ) const {
    hingeI = lpI;
    hingeJ = lpJ;
    return true;
}

void HingeBeamIntegration3d::addAxialAndTorsion(double L, Matrix &f) const {
    // The hinge sections account for lpI + lpJ, so only the remaining length is added here. With L
    // = 10 and both hinges 1, a = 8 and the axial entry grows by 8 / (E A).
    double a = L - lpI - lpJ;
    f(0, 0) += a / (E * A);
    f(5, 5) += a / (G * J);
}

void HingeBeamIntegration3d::addInteriorBending(double L, Matrix &f) const {
    // The last argument is the first row and column of the 2 x 2 block.
    hingeIntegration::addInteriorBending(L, lpI, lpJ, E * Iz, f, 1);
    hingeIntegration::addInteriorBending(L, lpI, lpJ, E * Iy, f, 3);
}

void HingeBeamIntegration3d::addElasticDeformations(ElementalLoad *load, double loadFactor,
                                                    double L, double *vm) {
    // With no interior left between the hinges there is nothing elastic to deform, and vm stays as
    // it was.
    if (L - lpI - lpJ == 0.0)
        return;
    int type = 0;
    // The load reports its kind through type, which selects the layout of data; a kind not matched
    // below adds nothing.
    const Vector &data = load->getData(type, loadFactor);
    // The y plane's section moment is the z plane's formula with the load
    // negated.
    if (type == classTags::elementalLoad::Beam3dUniformLoad) {
        double wy = data(0) * loadFactor;
        double wz = data(1) * loadFactor;
        double wx = data(2) * loadFactor;
        vm[0] += hingeIntegration::uniformElongation(L, lpI, lpJ, wx, E * A);
        hingeIntegration::addUniformBending(L, lpI, lpJ, wy, E * Iz, vm[1], vm[2]);
        hingeIntegration::addUniformBending(L, lpI, lpJ, -wz, E * Iy, vm[3], vm[4]);
    } else if (type == classTags::elementalLoad::Beam3dPointLoad) {
        double Py = data(0) * loadFactor;
        double Pz = data(1) * loadFactor;
        double Px = data(2) * loadFactor;
        // The position is a fraction of L, so unlike the forces it is not scaled by the load
        // factor.
        double aOverL = data(3);
        vm[0] += hingeIntegration::pointElongation(L, lpI, lpJ, Px, aOverL, E * A);
        hingeIntegration::addPointBending(L, lpI, lpJ, Py, aOverL, E * Iz, vm[1], vm[2]);
        hingeIntegration::addPointBending(L, lpI, lpJ, -Pz, aOverL, E * Iy, vm[3], vm[4]);
    }
}

int HingeBeamIntegration3d::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    static const char *const words[8] = {"E", "A", "Iz", "Iy", "G", "J", "lpI", "lpJ"};
    for (int i = 0; i < 8; i++)
        if (std::strcmp(argv[0], words[i]) == 0) {
            info.kind = Information::DoubleKind;
            // The returned number is one more than the table index, and updateParameter undoes
            // that shift; "Iy" has index 3 and returns 4.
            return i + 1;
        }
    return -1;
}

int HingeBeamIntegration3d::updateParameter(int parameterID, Information &info) {
    double *values[8] = {&E, &A, &Iz, &Iy, &G, &J, &lpI, &lpJ};
    if (parameterID < 1 || parameterID > 8)
        return -1;
    *values[parameterID - 1] = info.doubleValue;
    return 0;
}

int HingeBeamIntegration3d::activateParameter(int) {
    return 0;
}

int HingeBeamIntegration3d::sendSelf(int commitTag, ObjectChannel &channel) {
    // The buffer is shared by all instances, so it is refilled on each call.
    static Vector data(8);
    const double values[8] = {E, A, Iz, Iy, G, J, lpI, lpJ};
    for (int i = 0; i < 8; i++)
        data(i) = values[i];
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << className << "::sendSelf() - failed to send Vector data\n";
        return -1;
    }
    return 0;
}

int HingeBeamIntegration3d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    static Vector data(8);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << className << "::recvSelf() - failed to receive Vector data\n";
        return -1;
    }
    // The members are overwritten only after a successful receive, in the order sendSelf packed
    // them. The two name strings are not transmitted; they come from the derived constructor.
    double *values[8] = {&E, &A, &Iz, &Iy, &G, &J, &lpI, &lpJ};
    for (int i = 0; i < 8; i++)
        *values[i] = data(i);
    return 0;
}

void HingeBeamIntegration3d::Print(MessageStream &s, int) {
    s << printName << "\n";
    s << " E = " << E << " A = " << A << " Iz = " << Iz << " Iy = " << Iy << " G = " << G
      << " J = " << J << "\n";
    s << " lpI = " << lpI << " lpJ = " << lpJ << "\n";
}
