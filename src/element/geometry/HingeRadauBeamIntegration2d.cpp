/*
 * Puts the two sections exactly at the member ends and integrates the remaining flexibility over
 * interior points. The section weights and the interior points belong together: each end section
 * is the first point of a Radau pair spanning four hinge lengths.
 */
#include "element/geometry/HingeRadauBeamIntegration2d.h"

#include "core/ClassTags.h"
#include "core/Matrix.h"
#include "element/geometry/HingeIntegrationFormulas.h"

HingeRadauBeamIntegration2d::HingeRadauBeamIntegration2d(double e, double a, double i, double lpi,
                                                         double lpj)
    : HingeBeamIntegration2d(classTags::beamIntegration::HingeRadauBeamIntegration2d,
                             "HingeRadauBeamIntegration2d", "HingeRadau2d", e, a, i, lpi, lpj) {}

HingeRadauBeamIntegration2d::HingeRadauBeamIntegration2d()
    : HingeRadauBeamIntegration2d(0.0, 0.0, 0.0, 0.0, 0.0) {}

void HingeRadauBeamIntegration2d::getSectionLocations(int numSections, double, double *xi) {
    xi[0] = 0.0;
    xi[1] = 1.0;
    for (int i = 2; i < numSections; i++)
        xi[i] = 0.0;
}

void HingeRadauBeamIntegration2d::getSectionWeights(int numSections, double L, double *wt) {
    // The end point carries lp and the interior point 3 lp, so a changed weight here needs a
    // matching change in addRadauBending.
    wt[0] = lpI / L;
    wt[1] = lpJ / L;
    for (int i = 2; i < numSections; i++)
        wt[i] = 1.0;
}

int HingeRadauBeamIntegration2d::addElasticFlexibility(double L, Matrix &fe) {
    // Axial force needs no Radau points: the sections cover lpI + lpJ, and this adds the rest of
    // L.
    fe(0, 0) += (L - lpI - lpJ) / (E * A);
    hingeIntegration::addRadauBending(L, lpI, lpJ, E * I, fe, 1);
    return -1;
}

BeamIntegration *HingeRadauBeamIntegration2d::getCopy() {
    return new HingeRadauBeamIntegration2d(E, A, I, lpI, lpJ);
}
