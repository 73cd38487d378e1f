/*
 * Places one section at the centre of each hinge region and gives it that region's share of the
 * member length. The base class supplies the flexibility of the elastic interior, so sections and
 * interior together cover L.
 */
#include "element/geometry/HingeMidpointBeamIntegration2d.h"

#include "core/ClassTags.h"

HingeMidpointBeamIntegration2d::HingeMidpointBeamIntegration2d(double e, double a, double i,
                                                               double lpi, double lpj)
    : HingeBeamIntegration2d(classTags::beamIntegration::HingeMidpointBeamIntegration2d,
                             "HingeMidpointBeamIntegration2d", "HingeMidpoint2d", e, a, i, lpi,
                             lpj) {}

HingeMidpointBeamIntegration2d::HingeMidpointBeamIntegration2d()
    : HingeMidpointBeamIntegration2d(0.0, 0.0, 0.0, 0.0, 0.0) {}

void HingeMidpointBeamIntegration2d::getSectionLocations(int numSections, double L, double *xi) {
    // Locations are fractions of L: with L = 10, lpI = 1 and lpJ = 2 they are 0.05 and 0.9, with
    // weights 0.1 and 0.2. Both entries are written whatever numSections is, so the array needs
    // room for two.
    xi[0] = 0.5 * lpI / L;
    xi[1] = 1.0 - 0.5 * lpJ / L;
    for (int i = 2; i < numSections; i++)
        xi[i] = 0.0;
}

void HingeMidpointBeamIntegration2d::getSectionWeights(int numSections, double L, double *wt) {
    wt[0] = lpI / L;
    wt[1] = lpJ / L;
    for (int i = 2; i < numSections; i++)
        wt[i] = 1.0;
}

int HingeMidpointBeamIntegration2d::addElasticFlexibility(double L, Matrix &fe) {
    addAxialAndInteriorBending(L, fe);
    return -1;
}

BeamIntegration *HingeMidpointBeamIntegration2d::getCopy() {
    return new HingeMidpointBeamIntegration2d(E, A, I, lpI, lpJ);
}
