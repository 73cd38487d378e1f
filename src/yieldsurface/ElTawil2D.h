#ifndef TARVELIN_YIELDSURFACE_ELTAWIL2D_H
#define TARVELIN_YIELDSURFACE_ELTAWIL2D_H

// The interaction curve of reinforced-concrete sections through the
// balance point (xBal, yBal): |M|/xBal + ((P - yBal)/(yPos - yBal))^upperExp
// = 1 above it and the same with yNeg and lowerExp below, centred at the
// balance point, with flat parabolic caps at the two axial capacities.
//
// The caps end at the curve's own tips, (yPos - yBal)/yPos and
// (yNeg - yBal)/yPos in reference axes: a cap that closed at +-1 would leave
// forces beyond the axial capacity inside the surface whenever the balance
// load is not zero or the capacities differ.

#include "yieldsurface/YieldSurface_BC2D.h"

class ElTawil2D : public YieldSurface_BC2D {
public:
    ElTawil2D(int tag, double xBal, double yBal, double yPos, double yNeg, YS_Evolution &model,
              double upperExp = 1.6, double lowerExp = 1.9);

    void Print(MessageStream &s, int flag = 0) override;
    YieldSurface_BC *getCopy() override;
    int displaySelf(Renderer &theViewer, int displayMode, float fact) override;

    void getGradient(double &gx, double &gy, double x, double y) override;
    double getSurfaceDrift(double x, double y) override;
    void computeExtent() override;
    void adjustInterpolationStart(double &xi, double &yi, double &xj, double &yj) override;

private:
    double xBal, yBal;
    double yPosArg, yNegArg;
    double yPosShifted, yNegShifted;
    double upperExp, lowerExp;
    double capOffset;
    double yTop, yBottom, rTop, rBottom;
};

#endif
