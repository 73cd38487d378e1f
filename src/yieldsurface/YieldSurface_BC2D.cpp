/*
 * Turns a concrete surface's drift, gradient and extents into the operations that beams and
 * sections call on a force. toSurfaceAxes reduces an element force, the rule's mapToReference
 * strips translation and scaling, and getDrift measures the point; returnToSurface sends its
 * result back through mapToDeformed and toElementForces. setTransformation has to run first,
 * because it prepares the extents and the inner diamond that getDrift marches from. Trials read
 * the committed point, location and gradient, which commitState replaces. The work vectors are
 * common to all surfaces, so a result must be read before another call fills the same vector.
 */
#include "yieldsurface/YieldSurface_BC2D.h"

#include <algorithm>
#include <cmath>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Renderer.h"
#include "yieldsurface/YS_Evolution.h"

namespace {

// The results and work vectors every two-dimensional surface shares.
struct Shared {
    // Kept apart from surfaceForce and surfaceGradient, so a translationTo call made while the
    // rule evolves the surface does not change the rule's input.
    Vector translation{2};
    Vector surfaceForce{2};
    Vector surfaceGradient{2};
    // One entry per element component, since addEvolutionStiffness accepts dofs 0 to 5.
    Vector diagonal{6};
    Vector extent{4};
    // The drawing methods refill these, z included, before each use, because another surface may
    // have left its own values here.
    Vector point{3};
    Vector pointTo{3};
    Vector colour{3};
};

// A local static is built on first use, so surfaces created during static initialization find it
// ready.
Shared &shared() {
    static Shared work;
    return work;
}

// The tolerance applies to the drift at the point found, not to the fraction u along the segment.
const int maxSearchIterations = 1000;
const double searchTolerance = 1.0e-7;

} // namespace

// The extents stay zero here because computeExtent is virtual and the concrete part is not built
// yet; setTransformation fills them. The committed point starts at the origin and counts as
// inside.
YieldSurface_BC2D::YieldSurface_BC2D(int tag, int classTag, double cx, double cy,
                                     YS_Evolution &model)
    : YieldSurface_BC(tag, classTag, model, cx, cy), xPos(0.0), xNeg(0.0), yPos(0.0), yNeg(0.0),
      innerOffset(0.01), driftStep(0.022), committedLocation(-1), translationState(0),
      committedX(0.0), committedY(0.0), committedGradX(0.0),
      committedGradY(0.0), lineSlope{0.0, 0.0, 0.0, 0.0}, lineIntercept{0.0, 0.0, 0.0, 0.0} {}

// The extents must be computed before the diamond, whose four sides are derived from them. xNeg
// and yNeg are expected to be negative, so adding the offset moves those corners towards the
// centre.
void YieldSurface_BC2D::setTransformation(int xDof, int yDof, int xSign, int ySign) {
    YieldSurface_BC::setTransformation(xDof, yDof, xSign, ySign);
    computeExtent();
    if (xPos == 0.0 && xNeg == 0.0 && yPos == 0.0 && yNeg == 0.0)
        *consoleStream << "WARNING - YieldSurface_BC2D - surface extent not set correctly\n";
    if (xPos == 0.0 || xNeg == 0.0)
        *consoleStream << "Error - YieldSurface_BC2D no X extent\n";

    // The sides of the inner diamond through (xPos - t, 0), (0, yPos - t),
    // (xNeg + t, 0) and (0, yNeg + t), one per quadrant. A degenerate side
    // (an extent as small as the offset) is left flat.
    double t = innerOffset;
    auto slope = [](double rise, double run) { return run != 0.0 ? rise / run : 0.0; };
    // With xPos = yPos = 1 and t = 0.01 the first side has slope 0.99 / -0.99 = -1 and intercept
    // 0.99.
    lineSlope[0] = slope(yPos - t, t - xPos);
    lineIntercept[0] = yPos - t;
    lineSlope[1] = slope(yPos - t, -(xNeg + t));
    lineIntercept[1] = yPos - t;
    lineSlope[2] = slope(yNeg + t, -(xNeg + t));
    lineIntercept[2] = yNeg + t;
    lineSlope[3] = slope(yNeg + t, t - xPos);
    lineIntercept[3] = yNeg + t;
}

// The band around zero is lopsided: a drift of 5e-6 still counts as on the surface, while -5e-6 is
// already inside.
int YieldSurface_BC2D::driftLocation(double drift) {
    if (std::fabs(drift) < 1.0e-7)
        return 0;
    if (drift < 0.0)
        return -1;
    if (drift > 1.0e-5)
        return 1;
    return 0;
}

// The floor of 1.0 keeps the limit at 4 or more even for a tiny surface. With all extents at 1 in
// size it is 4 * sqrt(2), about 5.66, or some 257 steps of 0.022.
double YieldSurface_BC2D::marchLimit() const {
    double xReach = std::max(std::fabs(xPos), std::fabs(xNeg));
    double yReach = std::max(std::fabs(yPos), std::fabs(yNeg));
    // Four times the half-diagonal of the extent box: no surface of the
    // family reaches that far from its centre.
    return 4.0 * std::max(std::sqrt(xReach * xReach + yReach * yReach), 1.0);
}

// Inside the diamond the result is the concrete drift. Beyond it the surface crossing is looked
// for along the ray from the origin, and the result is the point's radius minus the crossing's
// radius, so it is a radial distance. If the march ends without a crossing, the concrete drift is
// returned.
double YieldSurface_BC2D::getDrift(double x, double y) {
    double sd = getSurfaceDrift(x, y);
    double R = std::sqrt(x * x + y * y);
    double t = innerOffset;

    // Where the ray through the point meets the inner diamond.
    double x0 = 0.0, y0 = 0.0;
    // A vertical ray has no finite slope y / x, so its meeting point is taken straight from the y
    // extent.
    if (x == 0.0) {
        y0 = y >= 0.0 ? yPos - t : yNeg + t;
    } else {
        int quadrant;
        if (x > 0.0 && y >= 0.0)
            quadrant = 0;
        else if (x < 0.0 && y >= 0.0)
            quadrant = 1;
        else if (x < 0.0 && y < 0.0)
            quadrant = 2;
        else if (x > 0.0 && y < 0.0)
            quadrant = 3;
        else {
            *consoleStream << "YieldSurface_BC2D::getDrift(..) - condition not possible, x = " << x
                           << ", y = " << y << "\n";
            return sd;
        }
        double m = y / x;
        double a = lineSlope[quadrant], b = lineIntercept[quadrant];
        // A ray parallel to the side has no intersection; x0 and y0 then stay zero and the R0 test
        // below ends the call. For the side y = -x + 0.99 and the ray y = x, x0 = 0.99 / 2 = 0.495
        // and y0 = 0.495.
        if (m != a) {
            x0 = b / (m - a);
            y0 = a * x0 + b;
        }
    }

    double R0 = std::sqrt(x0 * x0 + y0 * y0);
    // The march would start beyond the point, so the concrete drift is used directly.
    if (R < R0)
        return sd;
    if (R0 == 0.0) {
        // No diamond to march from: the concrete drift is all there is.
        *consoleStream << "ERROR: YieldSurface_BC2D::getDrift(..) - R0 = 0 (yPos=" << yPos
                       << ", yNeg=" << yNeg << "\n";
        return sd;
    }

    // Scaling by x0 / R0 and y0 / R0 makes each step driftStep long in radius, whatever the
    // direction of the ray.
    double dx = driftStep * x0 / R0, dy = driftStep * y0 / R0;
    double cx = x0, cy = y0;
    double limit = marchLimit();
    int steps = 0;
    // From a diamond radius of 0.70 towards a surface at radius 1.0, the 13th step ends at 0.986
    // and the 14th at 1.008, which brackets the crossing. A point at radius 1.5 then gets a drift
    // of 0.5.
    while (true) {
        double Rc = std::sqrt(cx * cx + cy * cy);
        // The radius is tested before the step is taken, so the last step may reach past the
        // point. That is how a point just inside the surface can still get a small negative radial
        // drift. The NaN test is needed because comparisons with NaN are false and would not stop
        // the loop.
        if (Rc > R || Rc > limit || std::isnan(Rc))
            return sd;
        double nx = cx + dx, ny = cy + dy;
        if (++steps > 100 && driftMessage.first())
            *consoleStream << "ERROR: YieldSurface_BC2D::getDrift(..) - not converging\n" << '\a';
        if (getSurfaceDrift(nx, ny) > 0.0) {
            // This has to be the search on the concrete drift: interpolate calls getDrift and
            // would recurse into this march.
            double u = interpolateClose(cx, cy, nx, ny);
            double sx = cx + u * dx, sy = cy + u * dy;
            return R - std::sqrt(sx * sx + sy * sy);
        }
        cx = nx;
        cy = ny;
    }
}

double YieldSurface_BC2D::driftOf(double x, double y, bool surfaceOnly) {
    return surfaceOnly ? getSurfaceDrift(x, y) : getDrift(x, y);
}

// Looks for the zero of the drift between the two points and leaves its fraction in u. The end
// drifts should differ in sign; callers check this first. On false, u holds only the last estimate
// and must not be used.
bool YieldSurface_BC2D::searchSegment(double xi, double yi, double xj, double yj, bool surfaceOnly,
                                      double &u) {
    double lo = 0.0, hi = 1.0;
    double fLo = driftOf(xi, yi, surfaceOnly);
    double fHi = driftOf(xj, yj, surfaceOnly);
    for (int i = 0; i < maxSearchIterations; i++) {
        // Equal drifts would divide by zero below; the upper end is accepted only if it already
        // lies on the surface within the tolerance.
        if (fLo == fHi) {
            u = hi;
            return std::fabs(fHi) <= searchTolerance;
        }
        // The zero of the straight line through the two drifts: with lo = 0, hi = 1, fLo = -1 and
        // fHi = 3, u = 1 - 0.75 = 0.25.
        u = hi - (lo - hi) * fHi / (fLo - fHi);
        double f = driftOf(xi + u * (xj - xi), yi + u * (yj - yi), surfaceOnly);
        if (std::fabs(f) <= searchTolerance)
            return true;
        // The new point replaces the end whose drift has the same sign, which keeps the crossing
        // between lo and hi.
        if ((f < 0.0) == (fHi < 0.0)) {
            hi = u;
            fHi = f;
        } else {
            lo = u;
            fLo = f;
        }
    }
    return false;
}

// Fraction of the way from point i to point j at which the surface is met, judged by the radial
// drift. The first point should be inside or on the surface.
double YieldSurface_BC2D::interpolate(double xi, double yi, double xj, double yj) {
    adjustInterpolationStart(xi, yi, xj, yj);
    double d1 = getDrift(xi, yi);
    double d2 = getDrift(xj, yj);
    // A start that is outside by rounding only is treated as being on the surface.
    if (d1 > 0.0 && d1 < 1.0e-7)
        return 0.0;
    // The segment ends before reaching the surface, so all of it is allowed.
    if (d2 < 0.0)
        return 1.0;
    if (d1 > 0.0) {
        if (interpolationMessage.first())
            *consoleStream << "ERROR - YieldSurface_BC2D::interpolate(xi, yi, xj, yj)\n"
                           << "point 1 is outside\n"
                           << xi << "," << yi << "  " << xj << "," << yj << " : " << d1 << "\n"
                           << '\a';
        return 0.0;
    }
    double u = 1.0;
    // A failed search still answers with the whole segment so the caller can go on; the mark lets
    // the owner report the failure.
    if (!searchSegment(xi, yi, xj, yj, false, u)) {
        markTrialFailed();
        if (interpolationMessage.first()) {
            *consoleStream << "\nYieldSurface_BC2D::Interpolate()-> Error: Unable to converge\n"
                           << "xi, yi: " << xi << "," << yi << "\t xj, yj: " << xj << "," << yj
                           << "\n"
                           << "Drift Point j = " << d2 << "\n";
            evolutionModel->Print(*consoleStream);
            *consoleStream << '\a';
        }
        return 1.0;
    }
    return u;
}

// Stricter than interpolate: point i may not be outside and point j may not be inside, and either
// case is reported and gives 0. getDrift meets this by calling it only for the first marching step
// that ends outside.
double YieldSurface_BC2D::interpolateClose(double xi, double yi, double xj, double yj) {
    double d1 = getSurfaceDrift(xi, yi);
    double d2 = getSurfaceDrift(xj, yj);
    if (d1 > 0.0) {
        if (interpolationMessage.first())
            *consoleStream << "ERROR - YieldSurface_BC2D::interpolateClose(xi, yi, xj, yj)\n"
                           << "point 1 is outside\n"
                           << xi << "," << yi << "  " << xj << "," << yj << " : " << d1 << "\n"
                           << '\a';
        return 0.0;
    }
    if (d2 < 0.0) {
        if (interpolationMessage.first()) {
            *consoleStream << "ERROR - YieldSurface_BC2D::interpolateClose(xi, yi, xj, yj)\n"
                           << "point 2 is inside\n"
                           << xi << "," << yi << "  " << xj << "," << yj << " : " << d2 << "\n";
            evolutionModel->Print(*consoleStream);
            *consoleStream << '\a';
        }
        return 0.0;
    }
    double u = 1.0;
    if (!searchSegment(xi, yi, xj, yj, true, u)) {
        markTrialFailed();
        if (interpolationMessage.first()) {
            *consoleStream << "\nYieldSurface_BC2D::InterpolateClose()-> Error: Unable to "
                              "converge\n"
                           << "xi, yi: " << xi << "," << yi << "\t xj, yj: " << xj << "," << yj
                           << "\n";
            evolutionModel->Print(*consoleStream);
            *consoleStream << '\a';
        }
        return 1.0;
    }
    return u;
}

// An end point beyond the y extent on its own side moves the start to the origin. The parameters
// are references, so the change reaches the values interpolate searches with.
void YieldSurface_BC2D::adjustInterpolationStart(double &xi, double &yi, double &, double &yj) {
    double e = yj > 0.0 ? yPos : yNeg;
    if (std::fabs(yj) > std::fabs(e)) {
        xi = 0.0;
        yi = 0.0;
    }
}

// Caps and signs are applied before mapToReference, so the rule sees non-dimensional surface
// coordinates.
double YieldSurface_BC2D::trialDrift(const Vector &force) {
    double x = 0.0, y = 0.0;
    toSurfaceAxes(force, x, y, true, true);
    evolutionModel->mapToReference(x, y);
    return getDrift(x, y);
}

int YieldSurface_BC2D::trialForceLocation(const Vector &force) {
    return driftLocation(trialDrift(force));
}

int YieldSurface_BC2D::committedForceLocation() {
    return committedLocation;
}

// Codes other than loadingFlagQuery give -1, which cannot be confused with the flag values 0 and
// 1.
int YieldSurface_BC2D::queryFlag(int code) {
    if (code == loadingFlagQuery)
        return loading ? 1 : 0;
    return -1;
}

const Vector &YieldSurface_BC2D::extentVector() {
    Vector &v = shared().extent;
    v(0) = xPos;
    v(1) = xNeg;
    v(2) = yPos;
    v(3) = yNeg;
    return v;
}

// The force is mapped like in trialDrift, but the gradient goes back with signs only: its
// components are not multiplied by the caps.
int YieldSurface_BC2D::trialGradient(Matrix &G, const Vector &force) {
    double x = 0.0, y = 0.0;
    toSurfaceAxes(force, x, y, true, true);
    evolutionModel->mapToReference(x, y);
    // A point off the surface gets no gradient: zero, never a stale one.
    double gx = 0.0, gy = 0.0;
    getGradient(gx, gy, x, y);
    toElementForces(G, gx, gy, false, true);
    return 0;
}

// The gradient stored by the last commitState, which is zero unless that force lay on the surface.
int YieldSurface_BC2D::committedGradient(Matrix &G) {
    toElementForces(G, committedGradX, committedGradY, false, true);
    return 0;
}

// Adds the rule's plastic stiffness to the diagonal of K, each surface axis at the element dof it
// is mapped to. If axis 0 is dof 0 and axis 1 is dof 2, kp(0) goes to K(0,0) and kp(1) to K(2,2).
// checkT comes first because T is dereferenced below.
int YieldSurface_BC2D::addEvolutionStiffness(Matrix &K) {
    if (!checkT())
        return 0;
    const Vector &kp = evolutionModel->getEquiPlasticStiffness();
    Vector &v = shared().diagonal;
    v.Zero();
    for (int axis = 0; axis < 2 && axis < T->Size() && axis < kp.Size(); axis++) {
        int dof = (*T)(axis);
        if (dof >= 0 && dof < 6)
            v(dof) = kp(axis);
    }
    // A K smaller than six by six receives just the entries it has room for.
    int n = std::min(6, std::min(K.noRows(), K.noCols()));
    for (int i = 0; i < n; i++)
        K(i, i) += v(i);
    return 0;
}

// Gives the vector from the surface to fNew, measured along the line through fDir and fNew; moving
// the surface by it brings the boundary to fNew. Both points are in reference space, as they go to
// getDrift unmapped.
const Vector &YieldSurface_BC2D::translationTo(const Vector &fNew, const Vector &fDir) {
    Vector &result = shared().translation;
    result.Zero();

    double d = getDrift(fNew(0), fNew(1));
    // Remembered for modifySurface to return: 1 outside, -1 inside, 0 when the drift is below
    // 1e-12 in size.
    translationState = 1;
    if (d < 0.0)
        translationState = -1;
    if (std::fabs(d) < 1.0e-12)
        translationState = 0;

    double ex = fNew(0) - fDir(0), ey = fNew(1) - fDir(1);
    double length = std::sqrt(ex * ex + ey * ey);
    // A point that is its own direction point gives no line to search.
    if (length == 0.0)
        return result;
    // Only a piece of the line five drifts long is searched, and never more than the distance to
    // fDir. For fNew = (1.1, 0), fDir = (0.1, 0) and a surface crossing at x = 1, c is 0.5.
    double c = 5.0 * std::fabs(d) / length;
    if (c > 1.0) {
        if (translationMessage.first())
            *consoleStream << "oops - YieldSurface_BC2D::translationTo - c > 1.0 \n";
        c = 1.0;
    }

    // Outside, the piece runs back towards fDir and ends at fNew. In the example above it starts
    // at (0.6, 0), u is 0.8 and the result is 0.2 * 0.5 = 0.1 in x.
    if (d >= 0.0) {
        double px = fNew(0) - c * ex, py = fNew(1) - c * ey;
        double u = interpolate(px, py, fNew(0), fNew(1));
        result(0) = (1.0 - u) * (fNew(0) - px);
        result(1) = (1.0 - u) * (fNew(1) - py);
    } else {
        // Inside, the piece runs onward from fNew, away from fDir, so u now measures from fNew and
        // the result points back from the surface.
        double px = fNew(0) + c * ex, py = fNew(1) + c * ey;
        double u = interpolate(fNew(0), fNew(1), px, py);
        result(0) = u * (fNew(0) - px);
        result(1) = u * (fNew(1) - py);
    }
    return result;
}

// Replaces the force by the point the chosen algorithm finds and returns the fraction u. The
// radial return of (2, 0) to a surface crossing at x = 1 gives u = 0.5. A force already on the
// surface is left untouched and gives 0.
double YieldSurface_BC2D::returnToSurface(Vector &force, int algorithm, int colour) {
    if (trialForceLocation(force) == 0)
        return 0.0;

    double x = 0.0, y = 0.0;
    toSurfaceAxes(force, x, y, true, true);
    evolutionModel->mapToReference(x, y);

    if (colour != 0 && renderer != nullptr) {
        renderer->clearImage();
        displaySelf(*renderer, 1, 1.0f);
        renderer->startImage();
        drawSurfacePoint(false, x, y, colour);
    }

    // The start stays at the origin unless a case moves it; that is all the radial return needs.
    double sx = 0.0, sy = 0.0;
    switch (algorithm) {
    case returnFromCommitted:
        sx = committedX;
        sy = committedY;
        break;
    case returnRadial:
        break;
    case returnAlongY:
        sx = x;
        // An inside point has no crossing between the axis and itself, so the end is pushed
        // outward by 1.0 in y to give the search a segment that can reach the surface.
        if (getDrift(x, y) < 0.0)
            y = y >= 0.0 ? y + 1.0 : y - 1.0;
        break;
    case returnAlongX:
        sy = y;
        if (getDrift(x, y) < 0.0)
            x = x >= 0.0 ? x + 1.0 : x - 1.0;
        break;
    default:
        *consoleStream << "YieldSurface_BC2D: Method not implemented yet\n";
        // After the message the call goes on with the origin as start, as in the radial return.
        break;
    }

    double u = interpolate(sx, sy, x, y);
    double nx = sx + u * (x - sx), ny = sy + u * (y - sy);

    if (colour != 0 && renderer != nullptr) {
        drawSurfacePoint(false, nx, ny, colour);
        renderer->doneImage();
        *consoleStream << '\a';
    }

    evolutionModel->mapToDeformed(nx, ny);
    toElementForces(force, nx, ny, true, true);
    return u;
}

// Hands plastic flow to the rule, which moves or scales this surface. The force must lie on the
// surface and the plastic deformation must not be negative; otherwise nothing changes and 0 is
// returned.
int YieldSurface_BC2D::modifySurface(double magPlasticDefo, const Vector &surfaceForce,
                                     const Matrix &G, int flag) {
    int location = trialForceLocation(surfaceForce);
    if (location != 0) {
        if (modifyMessage.first())
            *consoleStream << "Can't modify surface with Force Location = " << location << "\n";
        return 0;
    }
    if (magPlasticDefo < 0.0) {
        if (modifyMessage.first())
            *consoleStream << "\nYieldSurface_BC2D::modifySurface(..) \n"
                           << "Warning -   magPlasticDefo < 0 " << magPlasticDefo << "\n";
        return 0;
    }

    Shared &work = shared();
    double fx = 0.0, fy = 0.0, gx = 0.0, gy = 0.0;
    toSurfaceAxes(surfaceForce, fx, fy, true, true);
    // The gradient gets signs but no caps, matching the way trialGradient and committedGradient
    // write it.
    toSurfaceAxes(G, gx, gy, false, true);
    work.surfaceForce(0) = fx;
    work.surfaceForce(1) = fy;
    work.surfaceGradient(0) = gx;
    work.surfaceGradient(1) = gy;
    evolutionModel->evolveSurface(this, magPlasticDefo, work.surfaceGradient, work.surfaceForce,
                                  flag);
    // The state left by the last translationTo call, not a success code.
    return translationState;
}

int YieldSurface_BC2D::restoreTrial(int flag) {
    YieldSurface_BC::restoreTrial(flag);
    return evolutionModel->restoreTrial(flag);
}

// Opens the message latches again, so a condition that persists is reported anew after a commit or
// a revert.
void YieldSurface_BC2D::rearmMessages() {
    gradientMessage.rearm();
    driftMessage.rearm();
    interpolationMessage.rearm();
    translationMessage.rearm();
    modifyMessage.rearm();
    commitMessage.rearm();
}

// Makes the given force the committed point. The order matters: the location and the loading test
// use the rule before its commit and the previous committed point, and only afterwards is the new
// point stored.
int YieldSurface_BC2D::commitState(const Vector &force) {
    YieldSurface_BC::commitState(force);
    int result = 0;

    committedLocation = trialForceLocation(force);
    if (committedLocation > 0) {
        // The commit goes on, but the analysis hears of it.
        if (commitMessage.first())
            *consoleStream << "WARNING - YieldSurface_BC2D::commitState(..) [" << getTag() << "]\n"
                           << "Can't commit with force outside the surface\n"
                           << '\a';
        result = -1;
    }

    // Loading means being on or outside the surface, or having moved closer to it: a drift going
    // from -0.5 to -0.3 loads, one going from -0.5 to -0.7 unloads. dOld must be taken before
    // committedX and committedY are overwritten.
    double dOld = getDrift(committedX, committedY);
    double dNew = trialDrift(force);
    loading = committedLocation >= 0 || dOld < dNew;

    evolutionModel->commitState();

    // The force is mapped again because the rule has just committed, and the stored point has to
    // match the committed rule.
    double x = 0.0, y = 0.0;
    toSurfaceAxes(force, x, y, true, true);
    evolutionModel->mapToReference(x, y);
    committedX = x;
    committedY = y;

    // Set when the point is above 85 percent of the positive y extent: with yPos = 1, y = 0.9 sets
    // it and y = 0.8 or a negative y does not. The zero test guards the division.
    evolutionModel->setDeformableFlag(yPos != 0.0 && committedY / yPos > 0.85);

    // Cleared first, so that a commit off the surface does not keep the gradient of an earlier
    // one.
    committedGradX = 0.0;
    committedGradY = 0.0;
    if (committedLocation == 0)
        getGradient(committedGradX, committedGradY, committedX, committedY);

    rearmMessages();
    return result;
}

// The committed point, location and gradient are not changed by trials, so only the rule has to
// step back.
int YieldSurface_BC2D::revertToLastCommit() {
    evolutionModel->revertToLastCommit();
    rearmMessages();
    return 0;
}

// The base call resets the rule and the caps; the values set here match those of the constructor.
int YieldSurface_BC2D::revertToStart() {
    YieldSurface_BC::revertToStart();
    committedLocation = -1;
    translationState = 0;
    committedX = committedY = 0.0;
    committedGradX = committedGradY = 0.0;
    rearmMessages();
    return 0;
}

// Refuses at once with -1 and leaves the channel unused.
int YieldSurface_BC2D::sendSelf(int, ObjectChannel &) {
    return -1;
}

int YieldSurface_BC2D::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return -1;
}

// ------------------------------------------------------------------ drawing

int YieldSurface_BC2D::drawSurfacePoint(bool mapped, double x, double y, int colour) {
    if (renderer == nullptr)
        return -1;
    Shared &work = shared();
    Vector &rgb = work.colour;
    rgb.Zero();
    // Colours 1, 2 and 3 are red, green and blue; other codes leave the point black.
    if (colour == 1)
        rgb(0) = 1.0;
    else if (colour == 2)
        rgb(1) = 1.0;
    else if (colour == 3)
        rgb(2) = 1.0;
    if (mapped)
        evolutionModel->mapToDeformed(x, y);
    work.point(0) = x;
    work.point(1) = y;
    work.point(2) = 0.0;
    renderer->drawPoint(work.point, rgb, 3);
    return 0;
}

// The point skips mapToReference, so it is already where the moved and scaled surface is drawn and
// needs no mapping back.
int YieldSurface_BC2D::drawForcePoint(const Vector &force, int colour) {
    if (renderer == nullptr)
        return -1;
    double x = 0.0, y = 0.0;
    toSurfaceAxes(force, x, y, true, true);
    renderer->startImage();
    drawSurfacePoint(false, x, y, colour);
    renderer->doneImage();
    return 0;
}

// The coordinates are copies, so mapping them in place does not alter the caller's points.
void YieldSurface_BC2D::drawBoundarySegment(Renderer &theViewer, double x1, double y1, double x2,
                                            double y2, double red, double green, double blue) {
    Shared &work = shared();
    evolutionModel->mapToDeformed(x1, y1);
    evolutionModel->mapToDeformed(x2, y2);
    work.point(0) = x1;
    work.point(1) = y1;
    work.point(2) = 0.0;
    work.pointTo(0) = x2;
    work.pointTo(1) = y2;
    work.pointTo(2) = 0.0;
    work.colour(0) = red;
    work.colour(1) = green;
    work.colour(2) = blue;
    theViewer.drawLine(work.point, work.pointTo, work.colour, work.colour, 1, 1);
}

// Suits boundaries symmetric about both reference axes: (1, 0) to (0, 1) yields the four sides of
// a diamond.
void YieldSurface_BC2D::drawQuadrants(Renderer &theViewer, double x1, double y1, double x2,
                                      double y2, double red, double green, double blue) {
    drawBoundarySegment(theViewer, x1, y1, x2, y2, red, green, blue);
    drawBoundarySegment(theViewer, -x1, y1, -x2, y2, red, green, blue);
    drawBoundarySegment(theViewer, x1, -y1, x2, -y2, red, green, blue);
    drawBoundarySegment(theViewer, -x1, -y1, -x2, -y2, red, green, blue);
}

void YieldSurface_BC2D::drawCommittedCross(Renderer &theViewer) {
    Shared &work = shared();
    double cx = committedX, cy = committedY;
    evolutionModel->mapToDeformed(cx, cy);
    // The arms scale with the rule's isotropic factor but keep a minimum of 0.05: a factor of 1
    // gives 0.1, a factor of 0.3 gives 0.05.
    double h = 0.1 * evolutionModel->committedIsotropicFactor(0);
    if (h < 0.05)
        h = 0.05;
    Vector &red = work.colour;
    red(0) = 1.0;
    red(1) = 0.0;
    red(2) = 0.0;
    work.point(2) = work.pointTo(2) = 0.0;
    work.point(0) = cx - h;
    work.point(1) = cy;
    work.pointTo(0) = cx + h;
    work.pointTo(1) = cy;
    theViewer.drawLine(work.point, work.pointTo, red, red, 1, 1);
    work.point(0) = cx;
    work.point(1) = cy - h;
    work.pointTo(0) = cx;
    work.pointTo(1) = cy + h;
    theViewer.drawLine(work.point, work.pointTo, red, red, 1, 1);
}

// Draws the rule, the axes with their ticks, the committed cross and the centre. In curve-only
// mode it returns before drawing.
int YieldSurface_BC2D::displaySelf(Renderer &theViewer, int displayMode, float fact) {
    if (displayMode == displayCurveOnly)
        return 0;
    evolutionModel->displaySelf(theViewer, displayCurveOnly, fact);

    Shared &work = shared();
    Vector &grey = work.colour;
    grey(0) = grey(1) = grey(2) = 0.8;
    // These are references to the shared vectors, which the cross and the centre point overwrite;
    // both are therefore drawn after the grey lines.
    Vector &from = work.point;
    Vector &to = work.pointTo;
    from.Zero();
    to.Zero();
    from(0) = -10.0;
    to(0) = 10.0;
    theViewer.drawLine(from, to, grey, grey, 1, 1);
    from.Zero();
    to.Zero();
    from(1) = -10.0;
    to(1) = 10.0;
    theViewer.drawLine(from, to, grey, grey, 1, 1);
    // The 41 ticks run from -10 to 10 at a spacing of 0.5, with one on each axis per pass.
    for (int i = 0; i <= 40; i++) {
        double t = -10.0 + 0.5 * i;
        from(0) = to(0) = t;
        from(1) = -0.04;
        to(1) = 0.04;
        theViewer.drawLine(from, to, grey, grey, 1, 1);
        from(1) = to(1) = t;
        from(0) = -0.04;
        to(0) = 0.04;
        theViewer.drawLine(from, to, grey, grey, 1, 1);
    }
    drawCommittedCross(theViewer);
    // The origin of the reference space, mapped to show where the surface's centre has moved.
    drawSurfacePoint(true, 0.0, 0.0, 0);
    return 0;
}
