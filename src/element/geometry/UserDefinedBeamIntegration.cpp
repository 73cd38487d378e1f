#include "element/geometry/UserDefinedBeamIntegration.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "element/geometry/UserHingePoints.h"

namespace {

// Not below 0 and not above 1; a value that is not a number fails both.
bool inUnitInterval(double x) {
    return x >= 0.0 && x <= 1.0;
}

} // namespace

UserDefinedBeamIntegration::UserDefinedBeamIntegration(int nIP, const Vector &pt, const Vector &wt)
    : BeamIntegration(classTags::beamIntegration::UserDefinedBeamIntegration),
      pts(nIP > 0 ? nIP : 0), wts(nIP > 0 ? nIP : 0) {
    for (int i = 0; i < pts.Size(); i++) {
        if (!inUnitInterval(pt(i)))
            *consoleStream << "UserDefinedBeamIntegration::UserDefinedBeamIntegration -- point "
                              "lies outside [0,1]\n";
        if (!inUnitInterval(wt(i)))
            *consoleStream << "UserDefinedBeamIntegration::UserDefinedBeamIntegration -- weight "
                              "lies outside [0,1]\n";
        pts(i) = pt(i);
        wts(i) = wt(i);
    }
}

UserDefinedBeamIntegration::~UserDefinedBeamIntegration() = default;

void UserDefinedBeamIntegration::getSectionLocations(int numSections, double, double *xi) {
    for (int i = 0; i < numSections; i++)
        xi[i] = i < pts.Size() ? pts(i) : 0.0;
}

void UserDefinedBeamIntegration::getSectionWeights(int numSections, double, double *wt) {
    for (int i = 0; i < numSections; i++)
        wt[i] = i < wts.Size() ? wts(i) : 1.0;
}

BeamIntegration *UserDefinedBeamIntegration::getCopy() {
    return new UserDefinedBeamIntegration(pts.Size(), pts, wts);
}

UserDefinedBeamIntegration::UserDefinedBeamIntegration()
    : BeamIntegration(classTags::beamIntegration::UserDefinedBeamIntegration) {}

int UserDefinedBeamIntegration::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector *lists[] = {&pts, &wts};
    return userHinge::sendRule("UserDefinedBeamIntegration", getDbTag(), commitTag, channel, lists,
                               2, nullptr, 0);
}

int UserDefinedBeamIntegration::recvSelf(int commitTag, ObjectChannel &channel,
                                         FEM_ObjectBroker &) {
    Vector *lists[] = {&pts, &wts};
    return userHinge::recvRule("UserDefinedBeamIntegration", getDbTag(), commitTag, channel, lists,
                               2, nullptr, 0);
}

void UserDefinedBeamIntegration::Print(MessageStream &s, int) {
    s << "UserDefined\n";
    s << " Points: ";
    for (int i = 0; i < pts.Size(); i++)
        s << pts(i) << " ";
    s << "\n";
    s << " Weights: ";
    for (int i = 0; i < wts.Size(); i++)
        s << wts(i) << " ";
    s << "\n";
}
