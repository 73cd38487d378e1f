#ifndef TARVELIN_TENSOR_STRESSTENSOR_H
#define TARVELIN_TENSOR_STRESSTENSOR_H

// The 3 x 3 stress of continuum mechanics on top of VKtensor: invariants,
// deviator, mean pressure p (compression positive: p = -I1/3), the
// deviatoric measure q = sqrt(3 J2D), the Lode angle and the principal
// stresses, with the first and second derivatives of p, q and theta that the
// yield and potential surfaces need. The constants are exact literals of the
// library (0.3333333333333 and friends are not the fractions they resemble);
// the derivatives do not guard against q = 0 or sin 3 theta = 0.

#include "tensor/VKtensor.h"

class stresstensor : public VKtensor {
public:
    // Rank 2 (3 x 3) or rank 4 (3 x 3 x 3 x 3), every element initval.
    stresstensor(int rank, double initval);
    explicit stresstensor(const double *values);
    explicit stresstensor(double initval = 0.0);
    stresstensor(const VKtensor &other);
    stresstensor(const stresstensor &other);
    ~stresstensor() override = default;

    // Shares the source's record and clears this tensor's letters.
    stresstensor operator=(const stresstensor &other);
    stresstensor operator=(const VKtensor &other);

    double first_invariant() const;
    double second_invariant() const;
    double third_invariant() const;
    double J2D() const;
    double J3D() const;
    double p_mean() const;
    double q_deviatoric() const;
    double theta() const;

    stresstensor deviator() const;
    stresstensor principal() const;

    VKtensor dp_dsigma() const;
    VKtensor dq_dsigma() const;
    VKtensor dtheta_dsigma() const;
    VKtensor d2p_dsigma2() const;
    VKtensor d2q_dsigma2() const;
    VKtensor d2theta_dsigma2() const;
};

// Writes " p q" on any message stream.
template <class Stream> Stream &operator<<(Stream &s, const stresstensor &stress) {
    s << " " << stress.p_mean() << " " << stress.q_deviatoric();
    return s;
}

#endif
