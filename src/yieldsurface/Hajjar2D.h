#ifndef TARVELIN_YIELDSURFACE_HAJJAR2D_H
#define TARVELIN_YIELDSURFACE_HAJJAR2D_H

// The interaction surface of a concrete-filled rectangular steel tube
// (depth D, width b, wall t, concrete and steel strengths fc and fy):
// c1 x^2 + c2 y^2 + c3 x^2 y^2 = 1 about the plastic centroid, with the
// coefficients fitted to the tube's slenderness and strength ratio. Its caps
// are computed: the plastic moment (x) and the squash load (y).

#include "yieldsurface/YieldSurface_BC2D.h"

class Hajjar2D : public YieldSurface_BC2D {
public:
    Hajjar2D(int tag, YS_Evolution &model, double D, double b, double t, double fc, double fy);

    void Print(MessageStream &s, int flag = 0) override;
    YieldSurface_BC *getCopy() override;
    int displaySelf(Renderer &theViewer, int displayMode, float fact) override;

    void getGradient(double &gx, double &gy, double x, double y) override;
    double getSurfaceDrift(double x, double y) override;
    void computeExtent() override;

    double getCentroidY() const { return centroidY; }

private:
    double D, b, t, fc, fy;
    double c1, c2, c3;
    double centroidY;
};

#endif
