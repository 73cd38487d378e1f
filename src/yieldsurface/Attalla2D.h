#ifndef TARVELIN_YIELDSURFACE_ATTALLA2D_H
#define TARVELIN_YIELDSURFACE_ATTALLA2D_H

// A six-coefficient polynomial interaction surface,
// a1 y^6 + a2 x^6 + a3 y^4 + a4 x^4 + a5 y^2 + a6 x^2 = 1, with parabolic
// caps near the axial capacities (|y| > 0.95 within the cap cone).

#include "yieldsurface/YieldSurface_BC2D.h"

class Attalla2D : public YieldSurface_BC2D {
public:
    Attalla2D(int tag, double xCap, double yCap, YS_Evolution &model, double a01 = 0.19,
              double a02 = 0.54, double a03 = -1.4, double a04 = -1.64, double a05 = 2.21,
              double a06 = 2.1);

    void Print(MessageStream &s, int flag = 0) override;
    YieldSurface_BC *getCopy() override;
    int displaySelf(Renderer &theViewer, int displayMode, float fact) override;

    void getGradient(double &gx, double &gy, double x, double y) override;
    double getSurfaceDrift(double x, double y) override;
    void computeExtent() override;
    void adjustInterpolationStart(double &xi, double &yi, double &xj, double &yj) override;

private:
    double a1, a2, a3, a4, a5, a6;
};

#endif
