/*
 * Measures how far a point lies from a closed interaction surface in axes scaled by the
 * capacities: drift is 0 on the surface and negative inside it. A polynomial covers most of the
 * plane and a parabola replaces it near each end of the y axis. The gradient is given only for
 * points whose drift puts them on the surface, and the drawing takes its points from rays out of
 * the origin.
 */
#include "yieldsurface/Attalla2D.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "yieldsurface/YS_Evolution.h"

namespace {

// The x of the cap parabola at y = 0.95, over 0.95: the cap cone.
const double coneRatio = 0.05687263157894737;

} // namespace

Attalla2D::Attalla2D(int tag, double xCap, double yCap, YS_Evolution &model, double a01, double a02,
                     double a03, double a04, double a05, double a06)
    : YieldSurface_BC2D(tag, classTags::yieldSurface::notTransmitted, xCap, yCap, model), a1(a01),
      a2(a02), a3(a03), a4(a04), a5(a05), a6(a06) {}

void Attalla2D::Print(MessageStream &s, int) {
    s << "\nYield Surface No: " << getTag() << " type: Attalla2D\n";
}

YieldSurface_BC *Attalla2D::getCopy() {
    return new (std::nothrow)
        Attalla2D(getTag(), capX, capY, *evolutionModel, a1, a2, a3, a4, a5, a6);
}

double Attalla2D::getSurfaceDrift(double x, double y) {
    // The cap tip is at y = 0.98, since 0.98 + 0.02 - 1.0 = 0 at x = 0, whereas the default
    // polynomial would reach y = 1 (0.19 - 1.4 + 2.21 = 1).
    if (y > 0.95 && std::fabs(y) * coneRatio > std::fabs(x))
        return y + 10.277 * x * x + 0.02 - 1.0;
    if (y < -0.95 && std::fabs(y) * coneRatio > std::fabs(x))
        return 10.277 * x * x - y + 0.02 - 1.0;
    double x2 = x * x, y2 = y * y;
    double x4 = x2 * x2, y4 = y2 * y2;
    return a1 * y4 * y2 + a2 * x4 * x2 + a3 * y4 + a4 * x4 + a5 * y2 + a6 * x2 - 1.0;
}

void Attalla2D::computeExtent() {
    xPos = 1.0;
    xNeg = -1.0;
    yPos = 0.98;
    yNeg = -0.98;
}

void Attalla2D::getGradient(double &gx, double &gy, double x, double y) {
    double drift = getDrift(x, y);
    int location = driftLocation(drift);
    // Off the surface, gx and gy keep whatever the caller had in them.
    if (location != 0) {
        if (gradientMessage.first())
            *consoleStream << "ERROR - Attalla2D::getGradient(double &gx, double &gy, double x, "
                              "double y)\n"
                           << "Force point not on yield surface, drift = " << drift
                           << " loc = " << location << "\n"
                           << '\a';
        return;
    }
    if (y > 0.95) {
        gx = 20.554 * x / currentCapX;
        gy = 1.0;
    } else if (y < -0.95) {
        gx = 20.554 * x / currentCapX;
        gy = -1.0;
    } else {
        // Dividing by the capacity is the chain rule for scaled axes; with the defaults, x = 1 and
        // y = 0 give gx = (-6.56 + 3.24 + 4.2) / currentCapX = 0.88 / currentCapX.
        gx = (4.0 * a4 * std::pow(x, 3) + 6.0 * a2 * std::pow(x, 5) + 2.0 * a6 * x) / currentCapX;
        gy = (4.0 * a3 * std::pow(y, 3) + 6.0 * a1 * std::pow(y, 5) + 2.0 * a5 * y) / currentCapY;
    }
}

void Attalla2D::adjustInterpolationStart(double &xi, double &yi, double &xj, double &yj) {
    YieldSurface_BC2D::adjustInterpolationStart(xi, yi, xj, yj);
    if (std::fabs(yj) >= 0.95 && std::fabs(yj) * coneRatio > std::fabs(xj)) {
        xi = 0.0;
        yi = 0.0;
    }
}

int Attalla2D::displaySelf(Renderer &theViewer, int displayMode, float fact) {
    YieldSurface_BC2D::displaySelf(theViewer, displayMode, fact);
    const double red = 0.1, green = 0.5, blue = 0.5;
    bool stepGiven = fact > 0.0f && fact < 1.0f;
    double step = stepGiven ? fact : 0.02;

    double u = interpolate(0.0, 0.0, 0.0, 1.0);
    double xPrev = 0.0, yPrev = u;
    double r = 0.0;
    while (r < 1.00001) {
        // Snapping r to exactly 1 puts the last ray on the x axis and ends the loop through the
        // break.
        r = r + step > 1.0 - 1.0e-9 ? 1.0 : r + step;
        double rayY = std::sqrt(std::max(0.0, 1.0 - r * r));
        double s = interpolate(0.0, 0.0, r, rayY);
        double x = s * r, y = s * rayY;
        if (displayMode == 100)
            *consoleStream << " x = " << x << ", y = " << y << " "
                           << " x1 = " << xPrev << ", y1 = " << yPrev << "\n";
        // The middle of the curve is drawn as one chord.
        if (x < 0.06 || x > 0.9) {
            // The previous point moves only when a segment is drawn, so the first point past 0.9
            // joins the last one below 0.06.
            drawQuadrants(theViewer, xPrev, yPrev, x, y, red, green, blue);
            xPrev = x;
            yPrev = y;
        }
        if (!stepGiven && x > 0.9)
            step = 0.005;
        if (r >= 1.0)
            break;
    }
    return 0;
}
