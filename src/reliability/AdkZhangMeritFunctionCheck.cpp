/*
 * Accepts or rejects a trial step by the change of the merit value between the old and the new
 * point. check() first sets the penalty c from the old point, and both merit values then share it,
 * since a change in between would spoil their difference.
 */
#include "reliability/AdkZhangMeritFunctionCheck.h"

#include <cmath>

AdkZhangMeritFunctionCheck::AdkZhangMeritFunctionCheck(double passedMulti, double passedAdd,
                                                       double passedFactor)
    : multi(passedMulti), add(passedAdd), factor(passedFactor) {}

int AdkZhangMeritFunctionCheck::updateMeritParameters(const Vector &u, double,
                                                      const Vector &gradient) {
    c = u.Norm() / gradient.Norm() * multi + add;
    return 0;
}

double AdkZhangMeritFunctionCheck::getMeritFunctionValue(const Vector &u, double g,
                                                         const Vector &) {
    return 0.5 * (u ^ u) + std::fabs(g) * c;
}

int AdkZhangMeritFunctionCheck::check(const Vector &u_old, double g_old, const Vector &gradient_old,
                                      double stepSize, const Vector &direction, double g_new) {
    updateMeritParameters(u_old, g_old, gradient_old);
    const double M_old = getMeritFunctionValue(u_old, g_old, gradient_old);
    Vector u_new = u_old + direction * stepSize;
    const double M_new = getMeritFunctionValue(u_new, g_new, gradient_old);
    // A g of exactly zero takes the sign 1, as 0/0 would give a NaN and reject the step.
    const double sign = g_old != 0.0 ? g_old / std::fabs(g_old) : 1.0;
    Vector meritGradient = u_old + gradient_old * (sign * c);
    // Along a descent direction the left side is negative: slope -4, factor 0.5 and step 0.5
    // demand that the merit fall by at least 1.
    return (meritGradient ^ direction) * factor * stepSize >= M_new - M_old ? 0 : -1;
}
