#ifndef TARVELIN_TESTS_MATERIAL_TEMPLATE_TEMPLATETESTSUPPORT_H
#define TARVELIN_TESTS_MATERIAL_TEMPLATE_TEMPLATETESTSUPPORT_H

// States and tensors for the template material tests: a stress or strain
// from nine numbers, an EPState with given hardening variables (constant
// modulus: the reference pressure makes the pressure-dependent modulus Eo
// below the floor of 500), and central differences with respect to the
// stress of the state.

#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

#include "material/template/EPState.h"
#include "tensor/straintensor.h"
#include "tensor/stresstensor.h"

namespace template_test {

inline stresstensor stressOf(std::initializer_list<double> rows) {
    double v[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    int k = 0;
    for (double x : rows)
        v[k++] = x;
    return stresstensor(v);
}

inline straintensor strainOf(std::initializer_list<double> rows) {
    double v[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    int k = 0;
    for (double x : rows)
        v[k++] = x;
    return straintensor(v);
}

// E and nu, the stress and the variables; po = 0.5 keeps the modulus E
// for mean pressures up to 500.
inline EPState stateOf(double E, double nu, const stresstensor &stress,
                       std::vector<double> scalars = {}, std::vector<stresstensor> tensors = {},
                       double eo = 0.8, double ec = 0.75) {
    return EPState(E, E, nu, 0.0, stress, straintensor(), straintensor(), straintensor(),
                   static_cast<int>(scalars.size()), scalars.empty() ? nullptr : scalars.data(),
                   static_cast<int>(tensors.size()), tensors.empty() ? nullptr : tensors.data(), 1,
                   0.0, 0.0, 0.0, eo, ec, 0.025, 0.5, 0.5);
}

// d value / d sigma_mn for a symmetric perturbation of the state's stress
// (the two shear entries move together, each by half the step).
inline double stressDerivative(const std::function<double(const EPState &)> &value,
                               const EPState &state, int m, int n, double h) {
    EPState up(state), down(state);
    stresstensor su(0.0), sd(0.0);
    const stresstensor s = state.getStress();
    for (int k = 0; k < 9; k++)
        su.data()[k] = sd.data()[k] = s.data()[k];
    const double step = m == n ? h : 0.5 * h;
    su.entry(m, n) += step;
    sd.entry(m, n) -= step;
    if (m != n) {
        su.entry(n, m) += step;
        sd.entry(n, m) -= step;
    }
    up.setStress(su);
    down.setStress(sd);
    return (value(up) - value(down)) / (2.0 * h);
}

// The symmetric part of entry (m, n).
inline double symmetricPart(const VKtensor &t, int m, int n) {
    return 0.5 * (t.value(m, n) + t.value(n, m));
}

} // namespace template_test

#endif
