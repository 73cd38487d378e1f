/*
 * Works directly on the stored elements, reading a 3 x 3 tensor as 9 values in row order and a
 * rank-4 tensor as a 9 x 9 matrix whose row is the first index pair and whose column is the
 * second. Operands are only read and results are new objects, so calls can be nested. Loop bounds
 * are fixed or come from the first operand, so the caller must pass matching shapes.
 */
#include "material/template/TemplateTensors.h"

#include <cmath>

namespace template_tensors {

namespace {

const int dims4[4] = {3, 3, 3, 3};

} // namespace

stresstensor delta() {
    stresstensor d(0.0);
    // Step 4 walks the diagonal of the row-ordered 3 x 3 array: elements 0, 4 and 8.
    for (int i = 0; i < 3; i++)
        d.data()[4 * i] = 1.0;
    return d;
}

VKtensor deviatoricProjector() {
    VKtensor P(4, dims4, 0.0);
    double *p = P.data();
    // Entry (0,0,0,0) is 1 - 1/3 = 2/3, (0,0,1,1) is -1/3 and (0,1,0,1) is 1. Contraction removes
    // the mean from the diagonal and does not symmetrize the rest.
    for (int a = 0; a < 3; a++)
        for (int b = 0; b < 3; b++)
            for (int c = 0; c < 3; c++)
                for (int d = 0; d < 3; d++)
                    p[((a * 3 + b) * 3 + c) * 3 + d] =
                        (a == c && b == d ? 1.0 : 0.0) - (a == b && c == d ? 1.0 / 3.0 : 0.0);
    return P;
}

VKtensor outer(const VKtensor &x, const VKtensor &y) {
    VKtensor r(4, dims4, 0.0);
    const double *xv = x.data();
    const double *yv = y.data();
    double *rv = r.data();
    for (int i = 0; i < 9; i++)
        for (int j = 0; j < 9; j++)
            rv[i * 9 + j] = xv[i] * yv[j];
    return r;
}

double ddot(const VKtensor &x, const VKtensor &y) {
    const double *xv = x.data();
    const double *yv = y.data();
    double sum = 0.0;
    // Both (a,b) and (b,a) are stored and summed, so shear terms need no factor of 2.
    for (int i = 0; i < x.total_count(); i++)
        sum += xv[i] * yv[i];
    return sum;
}

VKtensor combine(double a, const VKtensor &x, double b, const VKtensor &y) {
    VKtensor r(x.rank(), x.dim(), 0.0);
    const double *xv = x.data();
    const double *yv = y.data();
    double *rv = r.data();
    for (int i = 0; i < x.total_count(); i++)
        rv[i] = a * xv[i] + b * yv[i];
    return r;
}

VKtensor scaled(double a, const VKtensor &x) {
    VKtensor r(x.rank(), x.dim(), 0.0);
    const double *xv = x.data();
    double *rv = r.data();
    for (int i = 0; i < x.total_count(); i++)
        rv[i] = a * xv[i];
    return r;
}

stresstensor contractRight(const VKtensor &C, const VKtensor &x) {
    stresstensor r(0.0);
    const double *c = C.data();
    const double *xv = x.data();
    double *rv = r.data();
    for (int i = 0; i < 9; i++) {
        double sum = 0.0;
        // Sums along row i; contractLeft sums down a column, so the two agree for every X only
        // when C(i,j,k,l) = C(k,l,i,j).
        for (int k = 0; k < 9; k++)
            sum += c[i * 9 + k] * xv[k];
        rv[i] = sum;
    }
    return r;
}

stresstensor contractLeft(const VKtensor &x, const VKtensor &C) {
    stresstensor r(0.0);
    const double *c = C.data();
    const double *xv = x.data();
    double *rv = r.data();
    for (int k = 0; k < 9; k++) {
        double sum = 0.0;
        for (int i = 0; i < 9; i++)
            sum += xv[i] * c[i * 9 + k];
        rv[k] = sum;
    }
    return r;
}

bool isFinite(const VKtensor &x) {
    // Stops at the first NaN or infinity.
    for (int i = 0; i < x.total_count(); i++)
        if (!std::isfinite(x.data()[i]))
            return false;
    return true;
}

} // namespace template_tensors
