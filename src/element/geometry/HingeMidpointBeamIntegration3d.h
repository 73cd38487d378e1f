#ifndef TARVELIN_ELEMENT_GEOMETRY_HINGEMIDPOINTBEAMINTEGRATION3D_H
#define TARVELIN_ELEMENT_GEOMETRY_HINGEMIDPOINTBEAMINTEGRATION3D_H

// The space-frame midpoint hinge rule: the sections of the plane rule, one
// at the middle of each hinge region.

#include "element/geometry/HingeBeamIntegration3d.h"

class HingeMidpointBeamIntegration3d : public HingeBeamIntegration3d {
public:
    HingeMidpointBeamIntegration3d(double E, double A, double Iz, double Iy, double G, double J,
                                   double lpI, double lpJ);
    HingeMidpointBeamIntegration3d(); // blank, for the object broker

    void getSectionLocations(int numSections, double L, double *xi) override;
    void getSectionWeights(int numSections, double L, double *wt) override;
    int addElasticFlexibility(double L, Matrix &fe) override;
    double getTangentDriftI(double L, double LI, double qI, double qJ, bool yAxis) override;
    double getTangentDriftJ(double L, double LI, double qI, double qJ, bool yAxis) override;
    BeamIntegration *getCopy() override;
};

#endif
