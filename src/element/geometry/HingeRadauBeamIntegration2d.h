#ifndef TARVELIN_ELEMENT_GEOMETRY_HINGERADAUBEAMINTEGRATION2D_H
#define TARVELIN_ELEMENT_GEOMETRY_HINGERADAUBEAMINTEGRATION2D_H

// One section at each member end, weighted by its hinge length, with the
// interior integrated over the modified Gauss-Radau layout: together they
// reproduce the exact flexibility of an elastic member, and the hinge
// length sets where the curvature of a yielded end section is spread.

#include "element/geometry/HingeBeamIntegration2d.h"

class HingeRadauBeamIntegration2d : public HingeBeamIntegration2d {
public:
    HingeRadauBeamIntegration2d(double E, double A, double I, double lpI, double lpJ);
    HingeRadauBeamIntegration2d(); // blank, for the object broker

    void getSectionLocations(int numSections, double L, double *xi) override;
    void getSectionWeights(int numSections, double L, double *wt) override;
    int addElasticFlexibility(double L, Matrix &fe) override;
    BeamIntegration *getCopy() override;
};

#endif
