#ifndef TARVELIN_ELEMENT_GEOMETRY_HINGERADAUTWOBEAMINTEGRATION2D_H
#define TARVELIN_ELEMENT_GEOMETRY_HINGERADAUTWOBEAMINTEGRATION2D_H

// Two Gauss-Radau sections in each plane hinge region (at the end and at
// two thirds of the hinge length, weights a quarter and three quarters of
// it): exact for a linear curvature over the hinge, so an elastic member
// keeps its exact flexibility.

#include "element/geometry/HingeBeamIntegration2d.h"

class HingeRadauTwoBeamIntegration2d : public HingeBeamIntegration2d {
public:
    HingeRadauTwoBeamIntegration2d(double E, double A, double I, double lpI, double lpJ);
    HingeRadauTwoBeamIntegration2d(); // blank, for the object broker

    void getSectionLocations(int numSections, double L, double *xi) override;
    void getSectionWeights(int numSections, double L, double *wt) override;
    int addElasticFlexibility(double L, Matrix &fe) override;
    BeamIntegration *getCopy() override;
};

#endif
