/*
 * Extends the modified Radau rule to a space member. A temporary plane rule supplies the section
 * layout; the interior gets axial and torsional terms from the base class and one Radau bending
 * block per plane. The base class's own bending helper is not used, because it covers only [lpI, L
 * - lpJ] and would not match end sections that act as Radau points.
 */
#include "element/geometry/HingeRadauBeamIntegration3d.h"

#include "core/ClassTags.h"
#include "element/geometry/HingeIntegrationFormulas.h"
#include "element/geometry/HingeRadauBeamIntegration2d.h"

HingeRadauBeamIntegration3d::HingeRadauBeamIntegration3d(double e, double a, double iz, double iy,
                                                         double g, double j, double lpi, double lpj)
    : HingeBeamIntegration3d(classTags::beamIntegration::HingeRadauBeamIntegration3d,
                             "HingeRadauBeamIntegration3d", "HingeRadau3d", e, a, iz, iy, g, j, lpi,
                             lpj) {}

HingeRadauBeamIntegration3d::HingeRadauBeamIntegration3d()
    : HingeRadauBeamIntegration3d(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

// The layout is the plane rule's, which needs only the hinge lengths.
void HingeRadauBeamIntegration3d::getSectionLocations(int numSections, double L, double *xi) {
    HingeRadauBeamIntegration2d(0.0, 0.0, 0.0, lpI, lpJ).getSectionLocations(numSections, L, xi);
}

void HingeRadauBeamIntegration3d::getSectionWeights(int numSections, double L, double *wt) {
    HingeRadauBeamIntegration2d(0.0, 0.0, 0.0, lpI, lpJ).getSectionWeights(numSections, L, wt);
}

int HingeRadauBeamIntegration3d::addElasticFlexibility(double L, Matrix &fe) {
    // Axial force and twist are treated as in the other space rules, over L - lpI - lpJ.
    addAxialAndTorsion(L, fe);
    hingeIntegration::addRadauBending(L, lpI, lpJ, E * Iz, fe, 1);
    hingeIntegration::addRadauBending(L, lpI, lpJ, E * Iy, fe, 3);
    return -1;
}

double HingeRadauBeamIntegration3d::getTangentDriftI(double L, double LI, double qI, double qJ,
                                                     bool yAxis) {
    // The Radau form of the drift keeps it consistent with the points used in
    // addElasticFlexibility; driftI would integrate a different interior.
    return hingeIntegration::radauDriftI(L, LI, lpI, qI, qJ, E * (yAxis ? Iy : Iz));
}

double HingeRadauBeamIntegration3d::getTangentDriftJ(double L, double LI, double qI, double qJ,
                                                     bool yAxis) {
    return hingeIntegration::radauDriftJ(L, LI, lpJ, qI, qJ, E * (yAxis ? Iy : Iz));
}

BeamIntegration *HingeRadauBeamIntegration3d::getCopy() {
    // The caller receives a new heap object holding the current properties, including values
    // changed by updateParameter.
    return new HingeRadauBeamIntegration3d(E, A, Iz, Iy, G, J, lpI, lpJ);
}
