/*
 * Holds one yield surface as a size, a plastic modulus and a six-component centre, and solves the
 * quadratic used when surfaces are located or moved. Copy construction runs the default
 * constructor and then assignment, so that centerView is built over the new object's own array.
 * The solver signals failure through its result and prints the reason.
 */
#include "material/continuum/MultiYieldSurface.h"

#include <cmath>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/continuum/T2Vector.h"

MultiYieldSurface::MultiYieldSurface()
    : theSize(0.0), theCenter{0, 0, 0, 0, 0, 0}, plasticShearModulus(0.0),
      centerView(theCenter, 6) {}

MultiYieldSurface::MultiYieldSurface(const Vector &center, double size, double modulus)
    : MultiYieldSurface() {
    set(center, size, modulus);
}

MultiYieldSurface::MultiYieldSurface(const MultiYieldSurface &other) : MultiYieldSurface() {
    *this = other;
}

// centerView is not assigned: it was built over this object's own theCenter, whose numbers the
// loop replaces.
MultiYieldSurface &MultiYieldSurface::operator=(const MultiYieldSurface &other) {
    theSize = other.theSize;
    plasticShearModulus = other.plasticShearModulus;
    for (int i = 0; i < 6; i++)
        theCenter[i] = other.theCenter[i];
    return *this;
}

void MultiYieldSurface::set(const Vector &center, double size, double modulus) {
    setCenter(center);
    theSize = size;
    plasticShearModulus = modulus;
}

void MultiYieldSurface::setCenter(const Vector &center) {
    if (center.Size() != 6) {
        *consoleStream << "FATAL:MultiYieldSurface::setCenter(Vector &): vector size not equal 6\n";
        return;
    }
    for (int i = 0; i < 6; i++)
        theCenter[i] = center(i);
}

void MultiYieldSurface::setCenter(const double *center) {
    for (int i = 0; i < 6; i++)
        theCenter[i] = center[i];
}

void MultiYieldSurface::setData(double size, double modulus) {
    theSize = size;
    plasticShearModulus = modulus;
}

namespace {

const char *callerText(int caller) {
    return caller == 0 ? " when finding reference point on outer surface."
                       : " when moving active surface.";
}

} // namespace

// Finds the smaller non-negative root of A x^2 + B x + C = 0. The caller argument only picks the
// message text, and root is 0 whenever the result is false.
bool second_order_eqn(double A, double B, double C, int caller, double &root) {
    root = 0.0;
    if (A == 0.0) {
        *consoleStream << "FATAL:second_order_eqn: A=0."
                       << "\n"
                       << callerText(caller) << "\n";
        return false;
    }
    if (C == 0.0)
        return true;
    if (B == 0.0) {
        if (C / A > 0.0) {
            *consoleStream << "FATAL:second_order_eqn: Complex roots.\n";
            return false;
        }
        root = std::sqrt(-C / A);
        return true;
    }
    const double det = B * B - 4.0 * A * C;
    if (det < 0.0) {
        *consoleStream << "FATAL:second_order_eqn: Complex roots.\n"
                       << callerText(caller) << "\n"
                       << "B2=" << B * B << " 4AC=" << 4.0 * A * C << "\n";
        return false;
    }
    // The form without cancellation for the root of larger magnitude.
    const double x1 =
        B > 0.0 ? (-B - std::sqrt(det)) / (2.0 * A) : (std::sqrt(det) - B) / (2.0 * A);
    // The roots multiply to C / A. For A = 1, B = -5, C = 6, det is 1, x1 = 3 and x2 = 6 / 3 = 2,
    // so 2 is returned. B is not zero here, so x1 is not zero either.
    const double x2 = C / (A * x1);
    if (x1 >= 0.0 && x2 >= 0.0) {
        root = x1 <= x2 ? x1 : x2;
        return true;
    }
    if (x1 >= 0.0) {
        root = x1;
        return true;
    }
    if (x2 >= 0.0) {
        root = x2;
        return true;
    }
    // Both roots are negative here; one within LOW_LIMIT of zero counts as zero, which root
    // already holds.
    if (std::fabs(x1) < LOW_LIMIT || std::fabs(x2) < LOW_LIMIT)
        return true;
    *consoleStream << "FATAL:second_order_eqn: Negative roots.\n"
                   << callerText(caller) << "\n"
                   << "A=" << A << " B=" << B << " C=" << C << " det=" << det << " x1=" << x1
                   << " x2=" << x2 << "\n";
    return false;
}
