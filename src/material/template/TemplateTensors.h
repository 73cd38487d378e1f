#ifndef TARVELIN_MATERIAL_TEMPLATE_TEMPLATETENSORS_H
#define TARVELIN_MATERIAL_TEMPLATE_TEMPLATETENSORS_H

// The few tensor operations the template surfaces, laws and the stress
// integration use again and again, written out over the stored elements:
// the double contraction, sums and multiples that leave their operands (and
// their index letters) alone, the Kronecker delta, the deviatoric projector
// and the outer product of two 3 x 3 tensors.

#include "tensor/VKtensor.h"
#include "tensor/stresstensor.h"

namespace template_tensors {

// The 3 x 3 Kronecker delta.
stresstensor delta();

// Idev(a,b,c,d) = delta_ac delta_bd - delta_ab delta_cd / 3.
VKtensor deviatoricProjector();

// X(a,b) Y(c,d), a 3 x 3 x 3 x 3 tensor.
VKtensor outer(const VKtensor &x, const VKtensor &y);

// X(a,b) Y(a,b).
double ddot(const VKtensor &x, const VKtensor &y);

// A new tensor of x's shape: a x + b y (y of the same shape).
VKtensor combine(double a, const VKtensor &x, double b, const VKtensor &y);
VKtensor scaled(double a, const VKtensor &x);

// C(i,j,k,l) X(k,l) for a rank-4 C and a 3 x 3 X, and X(i,j) C(i,j,k,l).
stresstensor contractRight(const VKtensor &C, const VKtensor &x);
stresstensor contractLeft(const VKtensor &x, const VKtensor &C);

// True when every element is finite.
bool isFinite(const VKtensor &x);

} // namespace template_tensors

#endif
