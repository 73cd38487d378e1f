#ifndef TARVELIN_YIELDSURFACE_ORBISON2D_H
#define TARVELIN_YIELDSURFACE_ORBISON2D_H

// The fixed interaction polynomial of steel sections in moment (x) and
// axial force (y): x^2 + 1.15 y^2 - 0.15 y^6 + 3.67 x^2 y^2 = 1, reaching 1
// along both axes.

#include "yieldsurface/YieldSurface_BC2D.h"

class Orbison2D : public YieldSurface_BC2D {
public:
    Orbison2D(int tag, double xCap, double yCap, YS_Evolution &model);

    void Print(MessageStream &s, int flag = 0) override;
    YieldSurface_BC *getCopy() override;
    int displaySelf(Renderer &theViewer, int displayMode, float fact) override;

    void getGradient(double &gx, double &gy, double x, double y) override;
    double getSurfaceDrift(double x, double y) override;
    void computeExtent() override;
};

#endif
