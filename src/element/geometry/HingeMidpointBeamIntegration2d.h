#ifndef TARVELIN_ELEMENT_GEOMETRY_HINGEMIDPOINTBEAMINTEGRATION2D_H
#define TARVELIN_ELEMENT_GEOMETRY_HINGEMIDPOINTBEAMINTEGRATION2D_H

// One section at the middle of each plane hinge region, weighted by the
// hinge length. The midpoint rule integrates a linear curvature only
// approximately over the hinge, so even an elastic hinge of the interior's
// stiffness shifts the flexibility slightly (by terms of order (lp/L)^3).

#include "element/geometry/HingeBeamIntegration2d.h"

class HingeMidpointBeamIntegration2d : public HingeBeamIntegration2d {
public:
    HingeMidpointBeamIntegration2d(double E, double A, double I, double lpI, double lpJ);
    HingeMidpointBeamIntegration2d(); // blank, for the object broker

    void getSectionLocations(int numSections, double L, double *xi) override;
    void getSectionWeights(int numSections, double L, double *wt) override;
    int addElasticFlexibility(double L, Matrix &fe) override;
    BeamIntegration *getCopy() override;
};

#endif
