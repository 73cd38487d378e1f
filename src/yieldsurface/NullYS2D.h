#ifndef TARVELIN_YIELDSURFACE_NULLYS2D_H
#define TARVELIN_YIELDSURFACE_NULLYS2D_H

// A surface that is never reached: every force lies inside it, so its owner
// stays elastic. Its caps are 1 (forces enter unscaled) and it carries its
// own null evolution rule.

#include "yieldsurface/YieldSurface_BC2D.h"

class NullYS2D : public YieldSurface_BC2D {
public:
    explicit NullYS2D(int tag);

    void Print(MessageStream &s, int flag = 0) override;
    YieldSurface_BC *getCopy() override;
    int displaySelf(Renderer &theViewer, int displayMode, float fact) override;

    void getGradient(double &gx, double &gy, double x, double y) override;
    double getSurfaceDrift(double x, double y) override;
    void computeExtent() override;
};

#endif
