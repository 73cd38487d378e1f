#include "element/geometry/UserDefinedHingeIntegration3d.h"

#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "element/geometry/HingeIntegrationFormulas.h"
#include "element/geometry/UserHingePoints.h"

namespace {
const char *const className = "UserDefinedHingeIntegration3d";
}

UserDefinedHingeIntegration3d::UserDefinedHingeIntegration3d(int npL, const Vector &pl,
                                                             const Vector &wl, int npR,
                                                             const Vector &pr, const Vector &wr,
                                                             double e, double a, double iz,
                                                             double iy, double g, double j)
    : BeamIntegration(classTags::beamIntegration::UserDefinedHingeIntegration3d), E(e), A(a),
      Iz(iz), Iy(iy), G(g), J(j) {
    userHinge::copyPoints(className, npL, pl, wl, ptL, wtL);
    userHinge::copyPoints(className, npR, pr, wr, ptR, wtR);
}

UserDefinedHingeIntegration3d::~UserDefinedHingeIntegration3d() = default;

bool UserDefinedHingeIntegration3d::getHingeLengths(double L, double &lpI, double &lpJ) const {
    lpI = userHinge::sum(wtL) * L;
    lpJ = userHinge::sum(wtR) * L;
    return true;
}

void UserDefinedHingeIntegration3d::getSectionLocations(int numSections, double, double *xi) {
    userHinge::layOut(ptL, ptR, numSections, 0.0, xi);
}

void UserDefinedHingeIntegration3d::getSectionWeights(int numSections, double, double *wt) {
    userHinge::layOut(wtL, wtR, numSections, 1.0, wt);
}

int UserDefinedHingeIntegration3d::addElasticFlexibility(double L, Matrix &fe) {
    double lpI = userHinge::sum(wtL) * L;
    double lpJ = userHinge::sum(wtR) * L;
    double a = L - lpI - lpJ;
    fe(0, 0) += a / (E * A);
    hingeIntegration::addInteriorBending(L, lpI, lpJ, E * Iz, fe, 1);
    hingeIntegration::addInteriorBending(L, lpI, lpJ, E * Iy, fe, 3);
    fe(5, 5) += a / (G * J);
    return -1;
}

BeamIntegration *UserDefinedHingeIntegration3d::getCopy() {
    return new UserDefinedHingeIntegration3d(ptL.Size(), ptL, wtL, ptR.Size(), ptR, wtR, E, A, Iz,
                                             Iy, G, J);
}

int UserDefinedHingeIntegration3d::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    static const char *const words[6] = {"E", "A", "Iz", "Iy", "G", "J"};
    for (int i = 0; i < 6; i++)
        if (std::strcmp(argv[0], words[i]) == 0) {
            info.kind = Information::DoubleKind;
            return i + 1;
        }
    return -1;
}

int UserDefinedHingeIntegration3d::updateParameter(int parameterID, Information &info) {
    double *values[6] = {&E, &A, &Iz, &Iy, &G, &J};
    if (parameterID < 1 || parameterID > 6)
        return -1;
    *values[parameterID - 1] = info.doubleValue;
    return 0;
}

int UserDefinedHingeIntegration3d::activateParameter(int) {
    return 0;
}

UserDefinedHingeIntegration3d::UserDefinedHingeIntegration3d()
    : BeamIntegration(classTags::beamIntegration::UserDefinedHingeIntegration3d), E(0.0), A(0.0),
      Iz(0.0), Iy(0.0), G(0.0), J(0.0) {}

int UserDefinedHingeIntegration3d::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector *lists[] = {&ptL, &wtL, &ptR, &wtR};
    double *constants[] = {&E, &A, &Iz, &Iy, &G, &J};
    return userHinge::sendRule(className, getDbTag(), commitTag, channel, lists, 4, constants, 6);
}

int UserDefinedHingeIntegration3d::recvSelf(int commitTag, ObjectChannel &channel,
                                            FEM_ObjectBroker &) {
    Vector *lists[] = {&ptL, &wtL, &ptR, &wtR};
    double *constants[] = {&E, &A, &Iz, &Iy, &G, &J};
    return userHinge::recvRule(className, getDbTag(), commitTag, channel, lists, 4, constants, 6);
}

void UserDefinedHingeIntegration3d::Print(MessageStream &s, int) {
    s << "UserHinge3d\n";
    s << " E = " << E << " A = " << A << " Iz = " << Iz << " Iy = " << Iy << " G = " << G
      << " J = " << J << "\n";
    userHinge::printVector(s, " Points left hinge: ", ptL);
    userHinge::printVector(s, " Weights left hinge: ", wtL);
    userHinge::printVector(s, " Points right hinge: ", ptR);
    userHinge::printVector(s, " Weights right hinge: ", wtR);
}
