#ifndef TARVELIN_TENSOR_INVARIANTS_H
#define TARVELIN_TENSOR_INVARIANTS_H

// The three invariants of a 3 x 3 tensor, one set of formulas for stress and
// strain (the order of the terms is part of the result's rounding).

#include "tensor/VKtensor.h"

namespace tensor_detail {

// a(i,j) with 1-based subscripts of a row-major 3 x 3 array.
inline double at3(const VKtensor &a, int i, int j) {
    return a.data()[(i - 1) * 3 + (j - 1)];
}

inline double firstInvariant(const VKtensor &a) {
    return at3(a, 1, 1) + (at3(a, 2, 2) + at3(a, 3, 3));
}

inline double secondInvariant(const VKtensor &a) {
    return at3(a, 1, 1) * at3(a, 2, 2) + at3(a, 1, 1) * at3(a, 3, 3) + at3(a, 2, 2) * at3(a, 3, 3) -
           at3(a, 3, 2) * at3(a, 2, 3) - at3(a, 3, 1) * at3(a, 1, 3) - at3(a, 2, 1) * at3(a, 1, 2);
}

inline double thirdInvariant(const VKtensor &a) {
    return at3(a, 1, 1) * at3(a, 2, 2) * at3(a, 3, 3) + at3(a, 2, 1) * at3(a, 3, 2) * at3(a, 1, 3) +
           at3(a, 3, 1) * at3(a, 1, 2) * at3(a, 2, 3) - at3(a, 3, 1) * at3(a, 2, 2) * at3(a, 1, 3) -
           at3(a, 2, 1) * at3(a, 1, 2) * at3(a, 3, 3) - at3(a, 1, 1) * at3(a, 3, 2) * at3(a, 2, 3);
}

inline double deviatoricThird(double I1, double I2, double I3) {
    return (27.0 * I3 + (2.0 * I1 * I1 * I1 - 9.0 * I1 * I2)) * 0.037037037037037035;
}

} // namespace tensor_detail

#endif
