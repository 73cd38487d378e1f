#ifndef TARVELIN_YIELDSURFACE_ELTAWIL2DUNSYM_H
#define TARVELIN_YIELDSURFACE_ELTAWIL2DUNSYM_H

// The balance-point interaction curve of a section whose two bending
// directions differ (unsymmetric reinforcement): one branch through
// (xPosBal, yPosBal) for positive moments, one through (xNegBal, yNegBal)
// for negative ones, with the caps of ElTawil2D at the axial capacities.
//
// The cap cones take, at each cap level, the narrower of the two branches,
// so that a cap never covers a point the other branch keeps outside.

#include "yieldsurface/YieldSurface_BC2D.h"

class ElTawil2DUnSym : public YieldSurface_BC2D {
public:
    ElTawil2DUnSym(int tag, double xPosBal, double yPosBal, double xNegBal, double yNegBal,
                   double yPos, double yNeg, YS_Evolution &model, double upperExpPos = 1.6,
                   double lowerExpPos = 1.9, double upperExpNeg = 1.6, double lowerExpNeg = 1.9);

    void Print(MessageStream &s, int flag = 0) override;
    YieldSurface_BC *getCopy() override;
    int displaySelf(Renderer &theViewer, int displayMode, float fact) override;

    void getGradient(double &gx, double &gy, double x, double y) override;
    double getSurfaceDrift(double x, double y) override;
    void computeExtent() override;
    void adjustInterpolationStart(double &xi, double &yi, double &xj, double &yj) override;

private:
    // |X| of a branch (dimensional) at the dimensional axial force Y.
    double branchMoment(bool positive, double Y) const;

    double xPosBal, yPosBalArg, xNegBal, yNegBalArg;
    double yShift;
    double yPosBalShifted, yNegBalShifted;
    double yPosShifted, yNegShifted;
    double yPosArg, yNegArg;
    double upperExpPos, lowerExpPos, upperExpNeg, lowerExpNeg;
    double capOffset;
    double yTop, yBottom, rTop, rBottom;
};

#endif
