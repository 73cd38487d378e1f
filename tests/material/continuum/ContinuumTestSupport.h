#ifndef TARVELIN_TESTS_MATERIAL_CONTINUUM_CONTINUUMTESTSUPPORT_H
#define TARVELIN_TESTS_MATERIAL_CONTINUUM_CONTINUUMTESTSUPPORT_H

// Helpers of the continuum-material tests: vectors from lists, and the
// check that a material's tangent is the derivative of its stress.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/continuum/NDMaterial.h"

inline Vector vec(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

// Compares getTangent at `strain` column by column with central differences
// of getStress (engineering shear strains on both sides). The tangent is
// copied first: the material's matrix is shared scratch.
inline void expectTangentIsStressDerivative(NDMaterial &m, const Vector &strain, double h,
                                            double relTol) {
    const int n = strain.Size();
    ASSERT_EQ(m.setTrialStrain(strain), 0);
    Matrix D(m.getTangent());
    ASSERT_EQ(D.noRows(), n);
    double scale = 0.0;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            scale = std::fmax(scale, std::fabs(D(i, j)));
    for (int j = 0; j < n; j++) {
        Vector up(strain), down(strain);
        up(j) += h;
        down(j) -= h;
        ASSERT_EQ(m.setTrialStrain(up), 0);
        Vector sUp(m.getStress());
        ASSERT_EQ(m.setTrialStrain(down), 0);
        Vector sDown(m.getStress());
        for (int i = 0; i < n; i++)
            EXPECT_NEAR(D(i, j), (sUp(i) - sDown(i)) / (2 * h), relTol * scale)
                << m.getType() << " entry " << i << "," << j;
    }
    m.setTrialStrain(strain);
}

#endif
