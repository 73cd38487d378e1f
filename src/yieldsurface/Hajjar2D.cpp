/*
 * Derives a section's capacities and its interaction curve from dimensions and strengths. The
 * constructor does this once: it fixes the three coefficients, finds the moment and axial
 * capacities, offsets the evolution model by centroidY and hands the capacities to the base class.
 * Drift, gradient and extent are then evaluated from the coefficients. The curve is symmetric
 * about both axes, so display computes one quadrant.
 */
#include "yieldsurface/Hajjar2D.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "yieldsurface/YS_Evolution.h"

Hajjar2D::Hajjar2D(int tag, YS_Evolution &model, double depth, double width, double wall,
                   double fcc, double fys)
    : YieldSurface_BC2D(tag, classTags::yieldSurface::notTransmitted, 1.0, 1.0, model), D(depth),
      b(width), t(wall), fc(fcc), fy(fys), c1(0.0), c2(0.0), c3(0.0), centroidY(0.0) {
    // The square root of a stress is not unit-free, so the factor suits one unit system and fc
    // must be given in it.
    double fct = 0.623 * std::sqrt(fc);
    double h = D / t, u = fc / fy;
    double h2 = h * h, h3 = h2 * h, u2 = u * u, u3 = u2 * u;

    c1 = 1.08 - 0.00265 * h + 0.000023 * h2 - 1.13e-7 * h3 + 0.374 * u - 1.3 * u2 - 0.0419 * u3 -
         0.0691 * h * u + h * u * (0.000234 * h + 0.0754 * u);
    c2 = 0.628 + 0.0259 * h - 0.000367 * h2 + 1.99e-6 * h3 + 4.5 * u - 14.9 * u2 +
         u * (h * (0.164 - 0.000756 * h) + 22.4 * u2) - 0.126 * h * u2;
    c3 = 0.42 + 0.0892 * h - 0.00122 * h2 + 5.13e-6 * h3 + 4.9 * u - 16.5 * u2 + 16.2 * u3 -
         0.165 * h * u + h * u * (0.12 * u + 0.000713 * h);

    // Ac is the inside of the tube and As the wall: D = b = 200 and t = 10 give 180 x 180 = 32400
    // and 7600.
    double Ac = (D - 2.0 * t) * (b - 2.0 * t);
    double As = D * b - Ac;
    double yCap = Ac * fc + As * fy;
    // At depth c the plastic forces balance without axial load: concrete at fc in compression and
    // half fct in tension, steel at fy on both sides. With fc = 40 and fy = 400 in a 200 x 200 x
    // 10 tube, c is about 73.8. xCap sums the moments of the same forces about that depth.
    double c =
        ((b * t - 2.0 * t * t) * fc + 2.0 * D * t * fy + 0.5 * (D - t) * (b - 2.0 * t) * fct) /
        ((fc + 0.5 * fct) * (b - 2.0 * t) + 4.0 * t * fy);
    double xCap = fy * (2.0 * t * (c * c - c * D + D * D / 2.0 + t * t - D * t) + b * t * (D - t)) +
                  fc * (b - 2.0 * t) * (c - t) * (c - t) / 2.0 +
                  fct * (b - 2.0 * t) * (D - c - t) * (D - c - t) / 4.0;
    centroidY = Ac * (fc - fct) / (2.0 * yCap);

    Vector translation(2);
    translation(1) = centroidY;
    evolutionModel->setInitialTranslation(translation);

    *consoleStream << " c1 = " << c1 << ", c2 = " << c2 << ", c3 = " << c3 << "\n"
                   << " centroidY = " << centroidY << "\n"
                   << " capX = " << xCap << ", capY = " << yCap << "\n";
    setCaps(xCap, yCap);
}

void Hajjar2D::Print(MessageStream &s, int) {
    s << "\nYield Surface No: " << getTag() << " type: Hajjar2D\n";
}

YieldSurface_BC *Hajjar2D::getCopy() {
    return new (std::nothrow) Hajjar2D(getTag(), *evolutionModel, D, b, t, fc, fy);
}

double Hajjar2D::getSurfaceDrift(double x, double y) {
    return c1 * x * x + c2 * y * y + c3 * x * x * y * y - 1.0;
}

void Hajjar2D::computeExtent() {
    xPos = std::sqrt(1.0 / std::fabs(c1));
    xNeg = -xPos;
    yPos = std::sqrt(1.0 / std::fabs(c2));
    yNeg = -yPos;
}

void Hajjar2D::getGradient(double &gx, double &gy, double x, double y) {
    double drift = getDrift(x, y);
    if (driftLocation(drift) != 0) {
        if (gradientMessage.first())
            *consoleStream << "ERROR - Hajjar2D::getGradient(double &gx, double &gy, double x, "
                              "double y)\n"
                           << "Force point not on the yield surface\n"
                           << " fx = " << x << ", fy = " << y << " drift = " << drift << "\n"
                           << '\a';
        return;
    }
    gx = 2.0 * x * (c3 * y * y + c1);
    gy = 2.0 * y * (c3 * x * x + c2);
}

int Hajjar2D::displaySelf(Renderer &theViewer, int displayMode, float fact) {
    YieldSurface_BC2D::displaySelf(theViewer, displayMode, fact);
    double xMax = std::sqrt(1.0 / c1);
    *consoleStream << " xmax = " << xMax << ", ymax = " << std::sqrt(1.0 / c2) << "( "
                   << std::sqrt(1.0 / c2) << ")\n";
    if (!(xMax > 0.0))
        return 0;
    double step = (fact > 0.0f && fact < 1.0f) ? fact : 0.1;
    auto yAt = [this](double x) {
        double r = (1.0 - c1 * x * x) / (c3 * x * x + c2);
        // At xMax rounding can leave r slightly below zero; it is returned as it is, since its
        // root would be NaN.
        return r > 0.0 ? std::sqrt(r) : r;
    };
    double xPrev = 0.0, yPrev = yAt(0.0);
    while (xPrev < xMax) {
        // The last step is cut to end on xMax, where the loop stops: xMax = 1.05 and step 0.1 give
        // points up to 1.0 and then 1.05. The small margin absorbs rounding, so no sliver segment
        // remains.
        double x = xPrev + step > xMax * (1.0 - 1.0e-9) ? xMax : xPrev + step;
        double y = yAt(x);
        if (displayMode == 100)
            *consoleStream << " x = " << x << ", y = " << y << "\n";
        drawQuadrants(theViewer, xPrev, yPrev, x, y, 0.0, 0.0, 0.0);
        xPrev = x;
        yPrev = y;
    }
    return 0;
}
