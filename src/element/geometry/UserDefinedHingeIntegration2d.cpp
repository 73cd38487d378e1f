#include "element/geometry/UserDefinedHingeIntegration2d.h"

#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "element/geometry/HingeIntegrationFormulas.h"
#include "element/geometry/UserHingePoints.h"

namespace {
const char *const className = "UserDefinedHingeIntegration2d";
}

UserDefinedHingeIntegration2d::UserDefinedHingeIntegration2d(int npL, const Vector &pl,
                                                             const Vector &wl, int npR,
                                                             const Vector &pr, const Vector &wr,
                                                             double e, double a, double i)
    : BeamIntegration(classTags::beamIntegration::UserDefinedHingeIntegration2d), E(e), A(a), I(i) {
    userHinge::copyPoints(className, npL, pl, wl, ptL, wtL);
    userHinge::copyPoints(className, npR, pr, wr, ptR, wtR);
}

UserDefinedHingeIntegration2d::~UserDefinedHingeIntegration2d() = default;

bool UserDefinedHingeIntegration2d::getHingeLengths(double L, double &lpI, double &lpJ) const {
    lpI = userHinge::sum(wtL) * L;
    lpJ = userHinge::sum(wtR) * L;
    return true;
}

void UserDefinedHingeIntegration2d::getSectionLocations(int numSections, double, double *xi) {
    userHinge::layOut(ptL, ptR, numSections, 0.0, xi);
}

void UserDefinedHingeIntegration2d::getSectionWeights(int numSections, double, double *wt) {
    userHinge::layOut(wtL, wtR, numSections, 1.0, wt);
}

int UserDefinedHingeIntegration2d::addElasticFlexibility(double L, Matrix &fe) {
    double lpI = userHinge::sum(wtL) * L;
    double lpJ = userHinge::sum(wtR) * L;
    fe(0, 0) += (L - lpI - lpJ) / (E * A);
    hingeIntegration::addInteriorBending(L, lpI, lpJ, E * I, fe, 1);
    return -1;
}

BeamIntegration *UserDefinedHingeIntegration2d::getCopy() {
    return new UserDefinedHingeIntegration2d(ptL.Size(), ptL, wtL, ptR.Size(), ptR, wtR, E, A, I);
}

int UserDefinedHingeIntegration2d::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    int id = -1;
    if (std::strcmp(argv[0], "E") == 0)
        id = 1;
    else if (std::strcmp(argv[0], "A") == 0)
        id = 2;
    else if (std::strcmp(argv[0], "I") == 0 || std::strcmp(argv[0], "Iz") == 0)
        id = 3;
    if (id > 0)
        info.kind = Information::DoubleKind;
    return id;
}

int UserDefinedHingeIntegration2d::updateParameter(int parameterID, Information &info) {
    double *values[3] = {&E, &A, &I};
    if (parameterID < 1 || parameterID > 3)
        return -1;
    *values[parameterID - 1] = info.doubleValue;
    return 0;
}

int UserDefinedHingeIntegration2d::activateParameter(int) {
    return 0;
}

UserDefinedHingeIntegration2d::UserDefinedHingeIntegration2d()
    : BeamIntegration(classTags::beamIntegration::UserDefinedHingeIntegration2d), E(0.0), A(0.0),
      I(0.0) {}

int UserDefinedHingeIntegration2d::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector *lists[] = {&ptL, &wtL, &ptR, &wtR};
    double *constants[] = {&E, &A, &I};
    return userHinge::sendRule(className, getDbTag(), commitTag, channel, lists, 4, constants, 3);
}

int UserDefinedHingeIntegration2d::recvSelf(int commitTag, ObjectChannel &channel,
                                            FEM_ObjectBroker &) {
    Vector *lists[] = {&ptL, &wtL, &ptR, &wtR};
    double *constants[] = {&E, &A, &I};
    return userHinge::recvRule(className, getDbTag(), commitTag, channel, lists, 4, constants, 3);
}

void UserDefinedHingeIntegration2d::Print(MessageStream &s, int) {
    s << "UserHinge2d\n";
    s << " E = " << E << " A = " << A << " I = " << I << "\n";
    userHinge::printVector(s, " Points left hinge: ", ptL);
    userHinge::printVector(s, " Weights left hinge: ", wtL);
    userHinge::printVector(s, " Points right hinge: ", ptR);
    userHinge::printVector(s, " Weights right hinge: ", wtR);
}
