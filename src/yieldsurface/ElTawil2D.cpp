/*
 * Evaluates a moment and axial force curve in axes moved to the balance point, with its pointed
 * tips cut off by parabolas. The constructor moves the origin and passes the offset to the
 * evolution model; computeExtent derives the cap levels and cone widths from capX and capY. Drift,
 * gradient and interpolation start depend on those stored values, so computeExtent must run before
 * them and again after capX or capY changes. Display traces the bare curve without the caps.
 */
#include "yieldsurface/ElTawil2D.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "yieldsurface/YS_Evolution.h"

ElTawil2D::ElTawil2D(int tag, double xb, double yb, double yp, double yn, YS_Evolution &model,
                     double upper, double lower)
    : YieldSurface_BC2D(tag, classTags::yieldSurface::notTransmitted, xb, yp, model), xBal(xb),
      yBal(yb), yPosArg(yp), yNegArg(yn), yPosShifted(yp - yb), yNegShifted(yn - yb),
      upperExp(upper), lowerExp(lower), capOffset(0.005), yTop(0.0), yBottom(0.0), rTop(0.0),
      rBottom(0.0) {
    Vector translation(2);
    // The offset is the balance load as a fraction of yPosArg, which must not be zero. With
    // yPosArg = 1000 and yBal = 300 it is 0.3, and the curve's upper tip lies at yPosShifted =
    // 700.
    translation(1) = yBal / yPosArg;
    evolutionModel->setInitialTranslation(translation);
}

void ElTawil2D::Print(MessageStream &s, int flag) {
    s << "\nYield Surface No: " << getTag() << " type: ElTawil2D\n";
    YieldSurface_BC::Print(s, flag);
}

YieldSurface_BC *ElTawil2D::getCopy() {
    // Passes the unshifted yPosArg and yNegArg, because the constructor subtracts yBal again.
    return new (std::nothrow)
        ElTawil2D(getTag(), xBal, yBal, yPosArg, yNegArg, *evolutionModel, upperExp, lowerExp);
}

void ElTawil2D::computeExtent() {
    xPos = xBal / capX;
    xNeg = -xPos;
    // The extent stops 0.005 short of the curve's tip, where the cap crosses x = 0: a tip at 0.7
    // gives yPos = 0.695 and yTop = 0.690.
    yPos = yPosShifted / capY - 0.005;
    yNeg = yNegShifted / capY + 0.005;
    yTop = yPos - 0.005;
    yBottom = yNeg + 0.005;
    rTop = (1.0 - std::pow(capY * yTop / yPosShifted, upperExp)) * xBal / capX;
    rBottom = (1.0 - std::pow(std::fabs(capY * yBottom / yNegShifted), lowerExp)) * xBal / capX;
}

double ElTawil2D::getSurfaceDrift(double x, double y) {
    double top = yPosShifted / capY, bottom = std::fabs(yNegShifted) / capY;
    // The cone holds the rays from the origin that pass inside (rTop, yTop). The zero test guards
    // the division and skips the cap while yTop still has its constructor value.
    if (y > yTop && yTop != 0.0 && std::fabs(y * rTop / yTop) > std::fabs(x))
        return y + 5.0 * x * x + capOffset - top;
    if (y < yBottom && yBottom != 0.0 && std::fabs(x) < std::fabs(y * rBottom / yBottom))
        return 5.0 * x * x - y + capOffset - bottom;
    double Y = y * capY;
    double moment = std::fabs(x * capX / xBal);
    if (y >= 0.0)
        return moment + std::pow(Y / yPosShifted, upperExp) - 1.0;
    return moment + std::pow(std::fabs(Y / yNegShifted), lowerExp) - 1.0;
}

void ElTawil2D::getGradient(double &gx, double &gy, double x, double y) {
    double drift = getDrift(x, y);
    int location = driftLocation(drift);
    if (location != 0) {
        if (gradientMessage.first())
            *consoleStream << "ERROR - ElTawil2D::getGradient(double &gx, double &gy, double x, "
                              "double y)\n"
                           << "Force point not on yield surface, drift = " << drift
                           << " loc = " << location << "\n";
        gx = 1.0;
        gy = 1.0;
        return;
    }
    if (y > yTop) {
        gx = 20.554 * x / currentCapX;
        gy = 1.0;
    } else if (y < yBottom) {
        gx = 20.554 * x / currentCapX;
        gy = -1.0;
    } else {
        gx = x < 0.0 ? -1.0 / xBal : 1.0 / xBal;
        double m = std::fabs(y * currentCapY);
        // The power is taken of |y|, so a fractional exponent gets no negative base; the lower
        // branch puts the sign back in front.
        if (y >= 0.0)
            gy = upperExp * std::pow(m, upperExp - 1.0) / std::pow(yPosShifted, upperExp);
        else
            gy = -lowerExp * std::pow(m, lowerExp - 1.0) /
                 std::pow(std::fabs(yNegShifted), lowerExp);
    }
}

void ElTawil2D::adjustInterpolationStart(double &xi, double &yi, double &xj, double &yj) {
    YieldSurface_BC2D::adjustInterpolationStart(xi, yi, xj, yj);
    bool inTopCone = yTop != 0.0 && yj >= yTop && std::fabs(yj * rTop / yTop) >= std::fabs(xj);
    bool inBottomCone =
        yBottom != 0.0 && yj <= yBottom && std::fabs(xj) <= std::fabs(yj * rBottom / yBottom);
    // The cones are bounded by rays from the origin, so a segment from there to j stays between
    // them and meets the cap, not the curve beside it. The base adjustment runs first, so this
    // reset has the last word.
    if (inTopCone || inBottomCone) {
        xi = 0.0;
        yi = 0.0;
    }
}

int ElTawil2D::displaySelf(Renderer &theViewer, int displayMode, float fact) {
    YieldSurface_BC2D::displaySelf(theViewer, displayMode, fact);
    double red = 0.1, green = 0.5, blue = 0.5;
    if (displayMode == displayCurveOnly) {
        red = 0.7;
        green = 0.7;
        blue = 1.0;
    }
    double step = (fact > 0.0f && fact < 1.0f) ? fact : std::fabs(yNegShifted) / (3.0 * capY);
    if (!(step > 0.0))
        return 0;
    auto xAt = [this](double y) {
        double Y = y * capY;
        double r = y >= 0.0 ? 1.0 - std::pow(std::fabs(Y / yPosShifted), upperExp)
                            : 1.0 - std::pow(std::fabs(Y / yNegShifted), lowerExp);
        // Past the tips the formula turns negative, so a last step that overshoots is drawn at x =
        // 0.
        return std::max(r, 0.0) * xBal / capX;
    };
    double yEnd = yPosShifted / capY + 0.0001;
    double yPrev = yNegShifted / capY, xPrev = xAt(yPrev);
    while (yPrev < yEnd) {
        double y = yPrev + step;
        double x = xAt(y);
        if (displayMode == 100)
            *consoleStream << "(undeformed) x = " << x << ", y = " << y;
        drawBoundarySegment(theViewer, xPrev, yPrev, x, y, red, green, blue);
        drawBoundarySegment(theViewer, -xPrev, yPrev, -x, y, red, green, blue);
        xPrev = x;
        yPrev = y;
    }
    return 0;
}
