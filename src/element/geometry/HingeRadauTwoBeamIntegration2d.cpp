#include "element/geometry/HingeRadauTwoBeamIntegration2d.h"

#include "core/ClassTags.h"

HingeRadauTwoBeamIntegration2d::HingeRadauTwoBeamIntegration2d(double e, double a, double i,
                                                               double lpi, double lpj)
    : HingeBeamIntegration2d(classTags::beamIntegration::HingeRadauTwoBeamIntegration2d,
                             "HingeRadauTwoBeamIntegration2d", "HingeRadauTwo2d", e, a, i, lpi,
                             lpj) {}

HingeRadauTwoBeamIntegration2d::HingeRadauTwoBeamIntegration2d()
    : HingeRadauTwoBeamIntegration2d(0.0, 0.0, 0.0, 0.0, 0.0) {}

void HingeRadauTwoBeamIntegration2d::getSectionLocations(int numSections, double L, double *xi) {
    double twoThirdsOverL = 0.6666666666666666 / L;
    xi[0] = 0.0;
    // With L = 10, lpI = 1 and lpJ = 2 the locations are 0, 0.0667, 0.8667 and 1. Four entries are
    // written whatever numSections is.
    xi[1] = twoThirdsOverL * lpI;
    xi[2] = 1.0 - twoThirdsOverL * lpJ;
    xi[3] = 1.0;
    for (int i = 4; i < numSections; i++)
        xi[i] = 0.0;
}

void HingeRadauTwoBeamIntegration2d::getSectionWeights(int numSections, double L, double *wt) {
    double oneOverL = 1.0 / L;
    wt[0] = lpI * oneOverL * 0.25;
    wt[1] = 3.0 * wt[0];
    // Entry 3 is set before entry 2, which is computed from it. The same lengths give 0.025,
    // 0.075, 0.15 and 0.05, in sum (lpI + lpJ) / L.
    wt[3] = lpJ * oneOverL * 0.25;
    wt[2] = 3.0 * wt[3];
    for (int i = 4; i < numSections; i++)
        wt[i] = 1.0;
}

int HingeRadauTwoBeamIntegration2d::addElasticFlexibility(double L, Matrix &fe) {
    addAxialAndInteriorBending(L, fe);
    return -1;
}

BeamIntegration *HingeRadauTwoBeamIntegration2d::getCopy() {
    return new HingeRadauTwoBeamIntegration2d(E, A, I, lpI, lpJ);
}
