/*
 * Computes the next step towards the design point, judges trial step lengths and keeps the matrix
 * B that the next step is built from. computeSearchDirection() solves for the direction and a new
 * multiplier lambda and may raise the penalty c. check() then compares merit values between the
 * current multiplier e and lambda without changing either, so several step lengths can be tried.
 * updateHessianApproximation() finally moves e towards lambda by the accepted step, so it has to
 * come after the checks of that step.
 */
#include "reliability/SQPsearchDirectionMeritFunctionAndHessian.h"

#include <algorithm>
#include <cmath>

#include "core/MessageStream.h"
#include "reliability/MatrixOperations.h"

namespace {

void warnNoHessian() {
    *consoleStream << "WARNING: SQPsearchDirectionMeritFunctionAndHessian::"
                      "computeSearchDirection() -- "
                   << "\n"
                   << "theHessianApproximation has not been set! "
                   << "\n";
}

} // namespace

SQPsearchDirectionMeritFunctionAndHessian::SQPsearchDirectionMeritFunctionAndHessian(
    double passedC_bar, double passedE_bar)
    : c_bar(passedC_bar), e_bar(passedE_bar), c(passedC_bar) {
    if (c_bar < 1.0)
        *consoleStream << "ERROR: Parameter c_bar in SQP algorithm is invalid."
                       << "\n";
    if (e_bar > 1.0)
        *consoleStream << "ERROR: Parameter e_bar in SQP algorithm is invalid."
                       << "\n";
}

// alpha starts at 0, which check() treats as not set. A value above 0.5 is stored all the same,
// and the return value is 0 in both cases.
int SQPsearchDirectionMeritFunctionAndHessian::setAlpha(double passedAlpha) {
    alpha = passedAlpha;
    if (alpha > 0.5)
        *consoleStream << "ERROR: Parameter alpha in SQP algorithm is invalid."
                       << "\n";
    return 0;
}

// Solves B d + lambda * gradient = -u together with gradient . d = -g, so that the linearised
// limit-state function is zero at u + d. With one variable, B = 1, u = 0, g = 2 and gradient = -1,
// the second equation gives d = 2 and the first lambda = 2. On -1 the previous direction and
// lambda stay in place.
int SQPsearchDirectionMeritFunctionAndHessian::computeSearchDirection(int stepNumber,
                                                                      const Vector &u, double g,
                                                                      const Vector &gradient) {
    const int n = u.Size();
    // Step 1 starts a new search: B, the curvature bound delta, the penalty c and the multiplier e
    // must not carry over from an earlier one. lambda needs no reset because the solve below
    // overwrites it.
    if (stepNumber == 1) {
        if (theHessianApproximation != nullptr)
            theHessianApproximation->setHessianToIdentity(n);
        else
            warnNoHessian();
        delta = 1.0;
        c = c_bar;
        e = 1.0;
    }
    // Without a Hessian approximation there is no quadratic model to solve.
    if (theHessianApproximation == nullptr) {
        warnNoHessian();
        return -1;
    }
    Matrix theB = theHessianApproximation->getHessianApproximation();
    // The copy below reads n by n entries, so a matrix left from a problem of another size has to
    // be stopped here.
    if (theB.noRows() != n || theB.noCols() != n) {
        *consoleStream << "SQPsearchDirectionMeritFunctionAndHessian::computeSearchDirection() - "
                       << "\n"
                       << " the Hessian approximation does not match the point."
                       << "\n";
        return -1;
    }

    Matrix A(n + 1, n + 1);
    Vector b(n + 1);
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++)
            A(i, j) = theB(i, j);
        A(i, n) = gradient(i);
        A(n, i) = gradient(i);
        b(i) = -u(i);
    }
    // The zero corner belongs to the constraint row. A zero gradient makes that whole row zero and
    // leaves the matrix without an inverse.
    A(n, n) = 0.0;
    b(n) = -g;

    MatrixOperations operations(A);
    if (operations.computeInverse() < 0) {
        *consoleStream << "SQPsearchDirectionMeritFunctionAndHessian::computeSearchDirection() - "
                       << "\n"
                       << " could not invert the KKT matrix."
                       << "\n";
        return -1;
    }
    Vector solution = operations.getInverse() ^ b;

    searchDirection = Vector(n);
    for (int i = 0; i < n; i++)
        searchDirection(i) = solution(i);
    lambda = solution(n);

    const Vector &d = searchDirection;
    // delta is the smallest value of d.Bd / d.d met since step 1, capped at 1. A zero direction
    // would give 0/0 and is skipped.
    double dd = d ^ d;
    if (dd > 0.0)
        delta = std::min(delta, ((theB ^ d) ^ d) / dd);

    // X relates the step length to the change of the multiplier. When lambda and e nearly coincide
    // the quotient would blow up, so e_bar takes its place.
    double X = std::fabs(lambda - e) < 1.0e-9 ? e_bar : dd / ((lambda - e) * (lambda - e));
    // Picks the power of c_bar for the penalty. With delta = 1, X = 1 and c_bar = 2 the logarithm
    // is taken of 0.1875, which is -2.4 to base 2; ceil gives -2, so k = 2 and the penalty becomes
    // at least 4.
    double k = -std::ceil(std::log(delta * (1.0 - delta / 4.0) * X / 4.0) / std::log(c_bar));
    // Written as a negated test so that NaN, which a negative delta produces through the
    // logarithm, also ends as 0.
    if (!(k > 0.0))
        k = 0.0;
    // The penalty can grow during a search but not shrink; step 1 is what sets it back to c_bar.
    c = std::max(c, std::pow(c_bar, k));
    return 0;
}

// Accepts a step with 0 when the merit 0.5 u.u + e g + 0.5 c g^2 falls by at least alpha times the
// fall its slope predicts, and rejects it with -1. With u = 0, g = 2, gradient = -1, d = 2, lambda
// = 2, e = 1, c = 4, a full step and g_new = 0, the merit goes from 10 to 2 and the slope is -16.
// With alpha = 0.1 the limit is 8.4, so the step passes.
int SQPsearchDirectionMeritFunctionAndHessian::check(const Vector &u_old, double g_old,
                                                     const Vector &gradient_old, double stepSize,
                                                     const Vector &direction, double g_new) {
    Vector u_new = u_old + direction * stepSize;
    if (alpha == 0.0) {
        *consoleStream << "ERROR: SQPsearchDirectionMeritFunctionAndHessian::check()"
                       << "\n"
                       << " the alpha factor is not set! "
                       << "\n";
    }
    // The multiplier moves by the same fraction as the point. It is a local trial value, and e
    // itself stays as it was.
    const double e_trial = e + (lambda - e) * stepSize;
    const double M_new = 0.5 * (u_new ^ u_new) + g_new * (0.5 * c * g_new + e_trial);
    const double M_old = 0.5 * (u_old ^ u_old) + g_old * (0.5 * c * g_old + e);
    // The merit gradient at the old point, extended by the multiplier's
    // entry, dotted with the extended direction [d ; lambda - e].
    Vector meritGradient = u_old + gradient_old * (e + c * g_old);
    const double slope = (meritGradient ^ direction) + g_old * (lambda - e);
    return M_new <= M_old + alpha * stepSize * slope ? 0 : -1;
}

// The 0.0 returned is a placeholder and carries no information about the point.
double SQPsearchDirectionMeritFunctionAndHessian::getMeritFunctionValue(const Vector &, double,
                                                                        const Vector &) {
    *consoleStream
        << "WARNING: SQPsearchDirectionMeritFunctionAndHessian::getMeritFunctionValue() --"
        << "\n"
        << " no explicit merit function value is computed."
        << "\n";
    return 0.0;
}

// Changes nothing and reports success; the penalty is adapted in computeSearchDirection() instead.
int SQPsearchDirectionMeritFunctionAndHessian::updateMeritParameters(const Vector &, double,
                                                                     const Vector &) {
    *consoleStream
        << "WARNING: SQPsearchDirectionMeritFunctionAndHessian::updateMeritParameters() --"
        << "\n"
        << " no explicit merit function value is computed."
        << "\n";
    return 0;
}

// The matrix is reallocated only when its size differs, so the entries of an earlier search have
// to be cleared before the diagonal is set.
int SQPsearchDirectionMeritFunctionAndHessian::setHessianToIdentity(int size) {
    if (B.noRows() != size || B.noCols() != size)
        B = Matrix(size, size);
    B.Zero();
    for (int i = 0; i < size; i++)
        B(i, i) = 1.0;
    return 0;
}

// Updates B from the change y of the Lagrangian gradient u + e * gradient along the step. The
// updated B maps the step s d to r, which is y or a blend of y and s B d. If B does not fit the
// point, the update starts from the identity.
int SQPsearchDirectionMeritFunctionAndHessian::updateHessianApproximation(
    const Vector &u_old, double, const Vector &gradient_old, double stepSize,
    const Vector &direction, double, const Vector &gradient_new) {
    const int n = u_old.Size();
    if (B.noRows() != n || B.noCols() != n)
        setHessianToIdentity(n);
    const double s = stepSize;
    const Vector &d = direction;

    Vector a = u_old + gradient_old * e;
    // Must stand between the two gradients: a uses the old multiplier and b the new one. The move
    // also happens when the update of B is skipped below.
    e = e + (lambda - e) * s;
    Vector b = u_old + d * s + gradient_new * e;
    Vector y = b - a;
    Vector Bd = B ^ d;
    const double dBd = Bd ^ d;
    const double dy = d ^ y;
    // The update divides by this value, so B is left as it is when it is zero.
    if (dBd == 0.0)
        return 0;

    // Damping keeps r.d at no less than 0.2 s d.Bd, which preserves the positive definiteness of
    // B. With s = 1, d.Bd = 1 and d.y = 0.1, theta is 0.8 / 0.9 = 0.889 and r.d = 0.889 * 0.1 +
    // 0.111 * 1 = 0.2.
    const double theta = dy >= 0.2 * s * dBd ? 1.0 : 0.8 * s * dBd / (s * dBd - dy);
    Vector r = y * theta + Bd * ((1.0 - theta) * s);
    const double rd = r ^ d;
    // B = B + r r^T / (s r.d) - (B d)(d^T B) / (d^T B d)
    Vector dB = B ^ d;
    // B is overwritten entry by entry, so the products with d had to be formed before this loop.
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++) {
            double update = -(Bd(i) * dB(j)) / dBd;
            if (rd != 0.0)
                update += r(i) * r(j) / (s * rd);
            B(i, j) += update;
        }
    }
    return 0;
}
