/*
 * Evaluates a fixed sixth-order interaction curve in forces scaled by their capacities.
 * getSurfaceDrift gives the signed value of the polynomial, getGradient its derivatives for points
 * on the curve, and displaySelf traces the curve by solving the same polynomial for x. The
 * coefficients therefore appear in three places and must be changed together.
 */
#include "yieldsurface/Orbison2D.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "yieldsurface/YS_Evolution.h"

Orbison2D::Orbison2D(int tag, double xCap, double yCap, YS_Evolution &model)
    : YieldSurface_BC2D(tag, classTags::yieldSurface::notTransmitted, xCap, yCap, model) {}

void Orbison2D::Print(MessageStream &s, int) {
    s << "\nYield Surface No: " << getTag() << " type: Orbison2D\n";
}

YieldSurface_BC *Orbison2D::getCopy() {
    Orbison2D *copy = new (std::nothrow) Orbison2D(getTag(), capX, capY, *evolutionModel);
    if (copy == nullptr)
        *consoleStream << "Orbison2D::getCopy(void) - unable to make copy\n" << '\a';
    return copy;
}

// Negative inside, zero on the curve and positive outside: (0.5, 0.5) gives about -0.235, while
// (1, 0) and (0, 1) both give 0.
double Orbison2D::getSurfaceDrift(double x, double y) {
    double x2 = x * x, y2 = y * y;
    return x2 + 1.15 * y2 - 0.15 * y2 * y2 * y2 + 3.67 * x2 * y2 - 1.0;
}

void Orbison2D::computeExtent() {
    xPos = 1.0;
    xNeg = -1.0;
    yPos = 1.0;
    yNeg = -1.0;
}

void Orbison2D::getGradient(double &gx, double &gy, double x, double y) {
    double drift = getDrift(x, y);
    // The normal is only computed on the surface; for another point gx and gy keep the values the
    // caller passed in.
    if (driftLocation(drift) != 0) {
        if (gradientMessage.first())
            *consoleStream << "ERROR - Orbison2D::getGradient(double &gx, double &gy, double x, "
                              "double y)\n"
                           << "Force point not on the yield surface\n"
                           << " fx = " << x << ", fy = " << y << " drift = " << drift << "\n"
                           << '\a';
        return;
    }
    // Partial derivatives of the polynomial, divided by the capacities because x and y are scaled
    // forces. At (1, 0) this gives gx = 2 / currentCapX and gy = 0.
    gx = (2.0 * x + 7.34 * x * y * y) / currentCapX;
    gy = (2.3 * y - 0.9 * std::pow(y, 5) + 7.34 * x * x * y) / currentCapY;
}

int Orbison2D::displaySelf(Renderer &theViewer, int displayMode, float fact) {
    YieldSurface_BC2D::displaySelf(theViewer, displayMode, fact);
    // A step of its own only when one below 1 is given (never a step that
    // would not advance).
    double step = (fact > 0.0f && fact < 1.0f) ? fact : 0.1;
    // Solves the polynomial for x at a given y: y = 0.5 gives r = 0.7148 / 1.9175 and x of about
    // 0.61. At y = 1 rounding can make r slightly negative, hence the test before the square root.
    auto xAt = [](double y) {
        double y2 = y * y;
        double r = (1.0 - 1.15 * y2 + 0.15 * y2 * y2 * y2) / (1.0 + 3.67 * y2);
        return r > 0.0 ? std::sqrt(r) : 0.0;
    };
    double yPrev = 0.0, xPrev = xAt(0.0);
    while (yPrev < 1.0) {
        // The last point is the end itself, never a sliver short of it.
        double y = yPrev + step > 1.0 - 1.0e-9 ? 1.0 : yPrev + step;
        double x = xAt(y);
        if (displayMode == 100)
            *consoleStream << " x = " << x << ", y = " << y << "\n";
        drawQuadrants(theViewer, xPrev, yPrev, x, y, 0.0, 0.0, 0.0);
        xPrev = x;
        yPrev = y;
    }
    return 0;
}
