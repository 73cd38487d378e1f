/*
 * Combines the plane midpoint layout with the elastic interior of a space member. Section
 * locations and weights are delegated to a temporary plane rule, while the flexibility comes from
 * the base class helpers and the drifts from the shared formulas. The drifts and the flexibility
 * use the same E, Iz and Iy, so they describe the same interior.
 */
#include "element/geometry/HingeMidpointBeamIntegration3d.h"

#include "core/ClassTags.h"
#include "element/geometry/HingeIntegrationFormulas.h"
#include "element/geometry/HingeMidpointBeamIntegration2d.h"

HingeMidpointBeamIntegration3d::HingeMidpointBeamIntegration3d(double e, double a, double iz,
                                                               double iy, double g, double j,
                                                               double lpi, double lpj)
    : HingeBeamIntegration3d(classTags::beamIntegration::HingeMidpointBeamIntegration3d,
                             "HingeMidpointBeamIntegration3d", "HingeMidpoint3d", e, a, iz, iy, g,
                             j, lpi, lpj) {}

HingeMidpointBeamIntegration3d::HingeMidpointBeamIntegration3d()
    : HingeMidpointBeamIntegration3d(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

// The layout is the plane rule's, which needs only the hinge lengths.
void HingeMidpointBeamIntegration3d::getSectionLocations(int numSections, double L, double *xi) {
    HingeMidpointBeamIntegration2d(0.0, 0.0, 0.0, lpI, lpJ).getSectionLocations(numSections, L, xi);
}

void HingeMidpointBeamIntegration3d::getSectionWeights(int numSections, double L, double *wt) {
    HingeMidpointBeamIntegration2d(0.0, 0.0, 0.0, lpI, lpJ).getSectionWeights(numSections, L, wt);
}

int HingeMidpointBeamIntegration3d::addElasticFlexibility(double L, Matrix &fe) {
    // Contributions are added to fe, so existing entries are kept; the two helpers touch separate
    // blocks and their order does not matter.
    addAxialAndTorsion(L, fe);
    addInteriorBending(L, fe);
    return -1;
}

double HingeMidpointBeamIntegration3d::getTangentDriftI(double L, double LI, double qI, double qJ,
                                                        bool yAxis) {
    // yAxis selects the inertia of the block at rows 3 and 4; otherwise Iz of rows 1 and 2
    // applies.
    return hingeIntegration::driftI(L, LI, lpI, qI, qJ, E * (yAxis ? Iy : Iz));
}

double HingeMidpointBeamIntegration3d::getTangentDriftJ(double L, double LI, double qI, double qJ,
                                                        bool yAxis) {
    return hingeIntegration::driftJ(L, LI, lpJ, qI, qJ, E * (yAxis ? Iy : Iz));
}

BeamIntegration *HingeMidpointBeamIntegration3d::getCopy() {
    return new HingeMidpointBeamIntegration3d(E, A, Iz, Iy, G, J, lpI, lpJ);
}
