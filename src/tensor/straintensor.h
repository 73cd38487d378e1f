#ifndef TARVELIN_TENSOR_STRAINTENSOR_H
#define TARVELIN_TENSOR_STRAINTENSOR_H

// The 3 x 3 strain of continuum mechanics on top of VKtensor (tensor shear
// components, half the engineering ones): invariants, deviator, mean value,
// the deviatoric measure q = sqrt(2/3 e_ij e_ij), the Lode angle and the
// principal strains. Its tolerances come from sqrt(machine epsilon).

#include "tensor/VKtensor.h"

class straintensor : public VKtensor {
public:
    // A strain is always 3 x 3: the rank argument is accepted for the
    // library's constructor form and must be 2.
    straintensor();
    straintensor(int rank, double initval);
    explicit straintensor(const double *values);
    straintensor(const VKtensor &other);
    straintensor(const straintensor &other);
    ~straintensor() override = default;

    straintensor operator=(const straintensor &other);
    straintensor operator=(const VKtensor &other);

    double first_invariant() const;
    double second_invariant() const;
    double third_invariant() const;
    double J2D() const;
    double J3D() const;
    double p_mean() const;
    double q_deviatoric() const;
    double theta() const;

    straintensor deviator() const;
    straintensor principal() const;
};

#endif
