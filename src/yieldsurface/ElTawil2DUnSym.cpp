/*
 * Evaluates an interaction curve made of two branches, one for each sign of the moment, which
 * share their axial tips but may differ in balance point and exponents. The constructor takes the
 * lower balance load as the origin, so both shifted balance loads are zero or above. Drift and
 * gradient pick a branch by the sign of x, then a formula by that branch's balance load.
 * branchMoment serves computeExtent, which sizes the cap cones, and the display. The cap tests
 * read what computeExtent last stored.
 */
#include "yieldsurface/ElTawil2DUnSym.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "yieldsurface/YS_Evolution.h"

ElTawil2DUnSym::ElTawil2DUnSym(int tag, double xpb, double ypb, double xnb, double ynb, double yp,
                               double yn, YS_Evolution &model, double upPos, double lowPos,
                               double upNeg, double lowNeg)
    : YieldSurface_BC2D(tag, classTags::yieldSurface::notTransmitted, 1.0, yp, model), xPosBal(xpb),
      yPosBalArg(ypb), xNegBal(xnb), yNegBalArg(ynb), yShift(0.0), yPosBalShifted(0.0),
      yNegBalShifted(0.0), yPosShifted(0.0), yNegShifted(0.0), yPosArg(yp), yNegArg(yn),
      upperExpPos(upPos), lowerExpPos(lowPos), upperExpNeg(upNeg), lowerExpNeg(lowNeg),
      capOffset(0.005), yTop(0.0), yBottom(0.0), rTop(0.0), rBottom(0.0) {
    // A negative balance load is only reported; construction carries on with the value given.
    if (ypb < 0.0 || ynb < 0.0)
        *consoleStream << "WARNING - ElTawil2DUnSym() - yBalance < 0"
                       << "\n";
    // With balance loads of 300 and 200 and yp = 1000, the shift is 200, the shifted balance loads
    // are 100 and 0, and the upper tip lies at 800.
    yShift = std::min(ypb, ynb);
    yPosShifted = yp - yShift;
    yNegShifted = yn - yShift;
    yPosBalShifted = ypb - yShift;
    yNegBalShifted = ynb - yShift;

    Vector translation(2);
    translation(1) = yShift / yp;
    evolutionModel->setInitialTranslation(translation);
    // The base is built with 1.0 in place of the moment capacity and gets the larger balance
    // moment here. The shifted values are filled beforehand because computeExtent reads them.
    setCaps(std::max(xpb, std::fabs(xnb)), yp);
}

void ElTawil2DUnSym::Print(MessageStream &s, int) {
    s << "\nYield Surface No: " << getTag() << " type: ElTawil2DUnSym\n";
}

YieldSurface_BC *ElTawil2DUnSym::getCopy() {
    return new (std::nothrow)
        ElTawil2DUnSym(getTag(), xPosBal, yPosBalArg, xNegBal, yNegBalArg, yPosArg, yNegArg,
                       *evolutionModel, upperExpPos, lowerExpPos, upperExpNeg, lowerExpNeg);
}

// Returns a magnitude, which the display negates for the negative side. At Y = yb the power is
// zero and the result is the full balance moment; beyond a tip the clamp gives 0 in place of a
// negative moment.
double ElTawil2DUnSym::branchMoment(bool positive, double Y) const {
    double xb = positive ? std::fabs(xPosBal) : std::fabs(xNegBal);
    double yb = positive ? yPosBalShifted : yNegBalShifted;
    double up = positive ? upperExpPos : upperExpNeg;
    double low = positive ? lowerExpPos : lowerExpNeg;
    double r = Y >= yb ? 1.0 - std::pow(std::fabs((Y - yb) / (yPosShifted - yb)), up)
                       : 1.0 - std::pow(std::fabs((Y - yb) / (yNegShifted - yb)), low);
    return std::max(r, 0.0) * xb;
}

void ElTawil2DUnSym::computeExtent() {
    // This is where the curve crosses the x axis. The origin is never above a branch's balance
    // load, so the lower exponent applies. A shifted balance load of 100 with yNegShifted = -1200
    // gives 1 - (100 / 1300)^1.9, about 0.992 of xPosBal / capX.
    xPos = std::min(
        xPosBal / capX,
        (1.0 - std::pow(std::fabs(yPosBalShifted / (yNegShifted - yPosBalShifted)), lowerExpPos)) *
            xPosBal / capX);
    // For a negative xNegBal, max picks the value nearer the origin, as min does on the positive
    // side.
    xNeg = std::max(
        xNegBal / capX,
        (1.0 - std::pow(std::fabs(yNegBalShifted / (yNegShifted - yNegBalShifted)), lowerExpNeg)) *
            xNegBal / capX);
    yPos = yPosShifted / capY - 0.005;
    yNeg = yNegShifted / capY + 0.005;
    yTop = yPos - 0.005;
    yBottom = yNeg + 0.005;
    // The x of the curve at the two cap levels, the narrower branch's.
    rTop = std::min(branchMoment(true, yTop * capY), branchMoment(false, yTop * capY)) / capX;
    rBottom =
        std::min(branchMoment(true, yBottom * capY), branchMoment(false, yBottom * capY)) / capX;
}

double ElTawil2DUnSym::getSurfaceDrift(double x, double y) {
    double top = yPosShifted / capY, bottom = std::fabs(yNegShifted) / capY;
    if (y > yTop && yTop != 0.0 && std::fabs(y * rTop / yTop) > std::fabs(x))
        return y + 5.0 * x * x + capOffset - top;
    if (y < yBottom && yBottom != 0.0 && std::fabs(x) < std::fabs(y * rBottom / yBottom))
        return 5.0 * x * x - y + capOffset - bottom;

    double X = x * capX, Y = y * capY;
    // A point with X = 0 goes to the positive branch.
    bool positive = !(X < 0.0);
    double xb = positive ? xPosBal : xNegBal;
    double yb = positive ? yPosBalShifted : yNegBalShifted;
    double up = positive ? upperExpPos : upperExpNeg;
    double low = positive ? lowerExpPos : lowerExpNeg;
    if (Y >= yb)
        return std::fabs(X / xb) + std::pow((Y - yb) / (yPosShifted - yb), up) - 1.0;
    return std::fabs(X / xb) + std::pow(std::fabs((Y - yb) / (yNegShifted - yb)), low) - 1.0;
}

void ElTawil2DUnSym::getGradient(double &gx, double &gy, double x, double y) {
    double drift = getDrift(x, y);
    int location = driftLocation(drift);
    if (location != 0) {
        if (gradientMessage.first())
            *consoleStream << "ERROR - ElTawil2DUnSym::getGradient(double &gx, double &gy, "
                              "double x, double y)\n"
                           << "Force point not on yield surface, drift = " << drift
                           << " loc = " << location << "\n"
                           << '\a';
        return;
    }
    if (y > yTop) {
        gx = 20.554 * x / currentCapX;
        gy = 1.0;
        return;
    }
    if (y < yBottom) {
        gx = 20.554 * x / currentCapX;
        gy = -1.0;
        return;
    }
    bool positive = !(x * currentCapX < 0.0);
    double xb = positive ? xPosBal : xNegBal;
    double yb = positive ? yPosBalShifted : yNegBalShifted;
    double up = positive ? upperExpPos : upperExpNeg;
    double low = positive ? lowerExpPos : lowerExpNeg;
    double Y = y * currentCapY;
    // The slope of |X / xb| is 1 / xb on either branch, as a negative xNegBal supplies the sign.
    // With exponents above 1, gy vanishes at Y = yb, so the normal has no axial part there and
    // does not jump between the two formulas.
    gx = 1.0 / xb;
    if (Y >= yb)
        gy = up * std::pow(Y - yb, up - 1.0) / std::pow(yPosShifted - yb, up);
    else
        gy = -low * std::pow(std::fabs(Y - yb), low - 1.0) /
             std::pow(std::fabs(yNegShifted - yb), low);
}

void ElTawil2DUnSym::adjustInterpolationStart(double &xi, double &yi, double &xj, double &yj) {
    YieldSurface_BC2D::adjustInterpolationStart(xi, yi, xj, yj);
    bool inTopCone = yTop != 0.0 && yj >= yTop && std::fabs(yj * rTop / yTop) >= std::fabs(xj);
    bool inBottomCone =
        yBottom != 0.0 && yj <= yBottom && std::fabs(xj) <= std::fabs(yj * rBottom / yBottom);
    // The origin is the apex of both cones, so the path to j stays between the cone's sides and
    // meets the cap, whichever branch j belongs to.
    if (inTopCone || inBottomCone) {
        xi = 0.0;
        yi = 0.0;
    }
}

int ElTawil2DUnSym::displaySelf(Renderer &theViewer, int displayMode, float fact) {
    YieldSurface_BC2D::displaySelf(theViewer, displayMode, fact);
    double red = 0.1, green = 0.5, blue = 0.5;
    if (displayMode == displayCurveOnly) {
        red = 0.7;
        green = 0.7;
        blue = 1.0;
    }
    double step = (fact > 0.0f && fact < 1.0f) ? fact : std::fabs(yNegShifted) / (3.0 * capY);
    // A zero step would never reach yEnd; the negated test stops a NaN step too.
    if (!(step > 0.0))
        return 0;
    double yEnd = yPosShifted / capY + 0.01;
    double yPrev = yNegShifted / capY;
    double xPosPrev = branchMoment(true, yPrev * capY) / capX;
    double xNegPrev = -branchMoment(false, yPrev * capY) / capX;
    while (yPrev < yEnd) {
        double y = yPrev + step;
        double xp = branchMoment(true, y * capY) / capX;
        double xn = -branchMoment(false, y * capY) / capX;
        if (displayMode == 100) {
            // mapToDeformed changes its arguments in place, so it gets copies and the drawing
            // keeps the undeformed point.
            double dx = xp, dy = y;
            evolutionModel->mapToDeformed(dx, dy);
            *consoleStream << "(undeformed) x = " << xp << ", y = " << y << " (deformed) x = " << dx
                           << ", y = " << dy << "\n";
        }
        drawBoundarySegment(theViewer, xPosPrev, yPrev, xp, y, red, green, blue);
        drawBoundarySegment(theViewer, xNegPrev, yPrev, xn, y, red, green, blue);
        xPosPrev = xp;
        xNegPrev = xn;
        yPrev = y;
    }
    return 0;
}
