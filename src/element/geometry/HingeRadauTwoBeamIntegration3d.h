/*
 * Declares the concrete space rule with four hinge sections, which inherits its properties,
 * parameters, load deformations and transmission and adds the layout, flexibility and drifts.
 */
#ifndef TARVELIN_ELEMENT_GEOMETRY_HINGERADAUTWOBEAMINTEGRATION3D_H
#define TARVELIN_ELEMENT_GEOMETRY_HINGERADAUTWOBEAMINTEGRATION3D_H

// The space-frame two-point Radau hinge rule: two Gauss-Radau sections in
// each hinge region.

#include "element/geometry/HingeBeamIntegration3d.h"

class HingeRadauTwoBeamIntegration3d : public HingeBeamIntegration3d {
public:
    HingeRadauTwoBeamIntegration3d(double E, double A, double Iz, double Iy, double G, double J,
                                   double lpI, double lpJ);
    HingeRadauTwoBeamIntegration3d(); // blank, for the object broker

    // xi, and likewise wt below, must hold at least four entries.
    void getSectionLocations(int numSections, double L, double *xi) override;
    void getSectionWeights(int numSections, double L, double *wt) override;
    int addElasticFlexibility(double L, Matrix &fe) override;
    double getTangentDriftI(double L, double LI, double qI, double qJ, bool yAxis) override;
    double getTangentDriftJ(double L, double LI, double qI, double qJ, bool yAxis) override;
    // Returns a new heap object.
    BeamIntegration *getCopy() override;
};

#endif
