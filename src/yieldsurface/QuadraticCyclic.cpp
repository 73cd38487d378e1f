/*
 * Computes a stiffness factor for a loading task, using a parabola when the task crosses zero
 * force. Creating a task runs the base creation first and then fitParabola, which leaves
 * coefficients and a validity flag for getTaskFactor. Without a usable parabola, getTaskFactor
 * blends a rate with the residual factor.
 */
#include "yieldsurface/QuadraticCyclic.h"

#include <cmath>
#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

QuadraticCyclic::QuadraticCyclic(int tag, double w, double ratio)
    : CyclicModel(tag, classTags::yieldSurface::notTransmitted), weight(w), forceRatio(ratio),
      a(0.0), b(0.0), c(0.0), X1(0.0), Y1(0.0), X2(0.0), Y2(0.0), X3(0.0), Y3(0.0), fitted(false) {}

CyclicModel *QuadraticCyclic::getCopy() {
    // Only the parameters are passed on; the copy starts without a fitted parabola.
    return new (std::nothrow) QuadraticCyclic(getTag(), weight, forceRatio);
}

int QuadraticCyclic::revertToStart() {
    a = b = c = 0.0;
    X1 = Y1 = X2 = Y2 = X3 = Y3 = 0.0;
    fitted = false;
    return CyclicModel::revertToStart();
}

double QuadraticCyclic::getTaskFactor() {
    if (yielding)
        return cycFactor_hist;
    double r;
    if (f_bgn * f_end < 0.0) {
        // The parabola applies only while the current force lies between its first and third
        // points; beyond them the rate from the current point to the target is used.
        if (fitted && contains(Y1, Y3, f_curr)) {
            // The slope of the parabola at the current deformation; a central
            // difference about it is exact for a parabola.
            if (k_init == 0.0)
                return 1.0;
            return std::fabs(2.0 * a * d_curr + b) / k_init;
        }
        r = rate(d_curr, f_curr, d_end, f_end);
    } else {
        r = rate(d_bgn, f_bgn, d_end, f_end);
    }
    // A weight of 0 gives the residual factor alone and 1 the rate alone; weight 0.5 with factors
    // 0.8 and 0.6 gives 0.7.
    return (1.0 - weight) * resFactor + weight * r;
}

int QuadraticCyclic::fitParabola() {
    // Cleared first, so that an early return cannot leave the previous task's parabola in use.
    fitted = false;
    if (!(f_bgn * f_end < 0.0))
        return 0;
    double slope = k_init * resFactor;
    if (slope == 0.0)
        return -1;
    // The line of slope k_init * resFactor through the start point, its
    // zero-force point z, and the point where the force has fallen to
    // forceRatio of the start force.
    double u = f_bgn / slope;
    double z = d_bgn - u;
    X1 = d_bgn;
    Y1 = f_bgn;
    X2 = d_bgn - (1.0 - forceRatio) * u;
    Y2 = forceRatio * f_bgn;
    double l1 = std::sqrt((X2 - z) * (X2 - z) + Y2 * Y2);
    double l2 = std::sqrt((d_end - z) * (d_end - z) + f_end * f_end);
    if (l2 == 0.0)
        return -1;
    // Puts the third point on the ray from z to the target, as far from z as the second point.
    // With z = 0, a second point (3, 4) and target (-8, -6), l1 = 5 and l2 = 10 give (-4, -3).
    X3 = z + (d_end - z) * l1 / l2;
    Y3 = f_end * l1 / l2;

    double scale = std::fabs(X1) + std::fabs(X2) + std::fabs(X3);
    double tiny = 1.0e-12 * (scale > 0.0 ? scale : 1.0);
    // The tolerance is relative to the size of the abscissae and keeps the three divisions below
    // from having a vanishing divisor.
    if (std::fabs(X2 - X1) <= tiny || std::fabs(X3 - X1) <= tiny || std::fabs(X3 - X2) <= tiny)
        return -1;
    double s12 = (Y2 - Y1) / (X2 - X1);
    double s13 = (Y3 - Y1) / (X3 - X1);
    // Divided differences: through (6, 8), (3, 4) and (-4, -3) the slopes are 4/3 and 1.1, giving
    // a = 1/30, b = 31/30 and c = 0.6.
    a = (s13 - s12) / (X3 - X2);
    b = s12 - a * (X1 + X2);
    c = Y1 - a * X1 * X1 - b * X1;
    fitted = true;
    return 0;
}

int QuadraticCyclic::createFullCycleTask() {
    int result = CyclicModel::createFullCycleTask();
    // The fit reads the task's start and end points, so it follows the base call; its -1 is added
    // to the base result.
    return result + fitParabola();
}

int QuadraticCyclic::createHalfCycleTask() {
    int result = CyclicModel::createHalfCycleTask();
    return result + fitParabola();
}

void QuadraticCyclic::Print(MessageStream &s, int flag) {
    CyclicModel::Print(s, flag);
    s << "+QuadraticCyclic\n"
      << "   taskFactor = " << cycFactor << "\n"
      << "   a=" << a << ", b=" << b << ", c=" << c << "\n";
    printEnd(s);
}
