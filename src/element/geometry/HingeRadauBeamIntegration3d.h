#ifndef TARVELIN_ELEMENT_GEOMETRY_HINGERADAUBEAMINTEGRATION3D_H
#define TARVELIN_ELEMENT_GEOMETRY_HINGERADAUBEAMINTEGRATION3D_H

// The space-frame modified Radau hinge rule: one section at each end, the
// interior over the modified Gauss-Radau layout in both bending planes.

#include "element/geometry/HingeBeamIntegration3d.h"

class HingeRadauBeamIntegration3d : public HingeBeamIntegration3d {
public:
    HingeRadauBeamIntegration3d(double E, double A, double Iz, double Iy, double G, double J,
                                double lpI, double lpJ);
    HingeRadauBeamIntegration3d(); // blank, for the object broker

    void getSectionLocations(int numSections, double L, double *xi) override;
    void getSectionWeights(int numSections, double L, double *wt) override;
    int addElasticFlexibility(double L, Matrix &fe) override;
    double getTangentDriftI(double L, double LI, double qI, double qJ, bool yAxis) override;
    double getTangentDriftJ(double L, double LI, double qI, double qJ, bool yAxis) override;
    BeamIntegration *getCopy() override;
};

#endif
