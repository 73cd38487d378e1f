/*
 * Applies the plane two-point Radau layout to a space member. The hinge sections come from a
 * temporary plane rule, and the elastic interior between the hinges comes from the base class
 * helpers. Since that interior is the same as in the midpoint rule, the drifts use the same plain
 * formulas and not the modified Radau ones.
 */
#include "element/geometry/HingeRadauTwoBeamIntegration3d.h"

#include "core/ClassTags.h"
#include "element/geometry/HingeIntegrationFormulas.h"
#include "element/geometry/HingeRadauTwoBeamIntegration2d.h"

HingeRadauTwoBeamIntegration3d::HingeRadauTwoBeamIntegration3d(double e, double a, double iz,
                                                               double iy, double g, double j,
                                                               double lpi, double lpj)
    : HingeBeamIntegration3d(classTags::beamIntegration::HingeRadauTwoBeamIntegration3d,
                             "HingeRadauTwoBeamIntegration3d", "HingeRadauTwo3d", e, a, iz, iy, g,
                             j, lpi, lpj) {}

HingeRadauTwoBeamIntegration3d::HingeRadauTwoBeamIntegration3d()
    : HingeRadauTwoBeamIntegration3d(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

// The layout is the plane rule's, which needs only the hinge lengths.
void HingeRadauTwoBeamIntegration3d::getSectionLocations(int numSections, double L, double *xi) {
    HingeRadauTwoBeamIntegration2d(0.0, 0.0, 0.0, lpI, lpJ).getSectionLocations(numSections, L, xi);
}

void HingeRadauTwoBeamIntegration3d::getSectionWeights(int numSections, double L, double *wt) {
    HingeRadauTwoBeamIntegration2d(0.0, 0.0, 0.0, lpI, lpJ).getSectionWeights(numSections, L, wt);
}

int HingeRadauTwoBeamIntegration3d::addElasticFlexibility(double L, Matrix &fe) {
    // The hinge parts are not included here; the four sections and their weights have to supply
    // them.
    addAxialAndTorsion(L, fe);
    addInteriorBending(L, fe);
    return -1;
}

double HingeRadauTwoBeamIntegration3d::getTangentDriftI(double L, double LI, double qI, double qJ,
                                                        bool yAxis) {
    return hingeIntegration::driftI(L, LI, lpI, qI, qJ, E * (yAxis ? Iy : Iz));
}

double HingeRadauTwoBeamIntegration3d::getTangentDriftJ(double L, double LI, double qI, double qJ,
                                                        bool yAxis) {
    // Only lpJ enters at this end, since the drift at J covers the interior from LI to L - lpJ.
    return hingeIntegration::driftJ(L, LI, lpJ, qI, qJ, E * (yAxis ? Iy : Iz));
}

BeamIntegration *HingeRadauTwoBeamIntegration3d::getCopy() {
    return new HingeRadauTwoBeamIntegration3d(E, A, Iz, Iy, G, J, lpI, lpJ);
}
