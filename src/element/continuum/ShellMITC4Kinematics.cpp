/*
 * Forms the cross product of two 3-vectors and, separately, finds the eigenvalues of a symmetric 3
 * x 3 matrix. The eigenvalue routine copies six entries into working arrays and rotates the
 * off-diagonals away pair by pair until they are negligible; the diagonal left over is the answer.
 * Neither function keeps state between calls or changes its arguments.
 */
#include "element/continuum/ShellMITC4Kinematics.h"

#include <cmath>

#include "core/Matrix.h"
#include "core/Vector.h"

Vector crossProduct(const Vector &a, const Vector &b) {
    Vector c(3);
    c(0) = a(1) * b(2) - a(2) * b(1);
    c(1) = a(2) * b(0) - a(0) * b(2);
    c(2) = a(0) * b(1) - a(1) * b(0);
    return c;
}

Vector jacobiEigenvalues(const Matrix &a) {
    // o[j] couples axes j and j+1, cyclically, so a(2, 0) is read and a(0, 2) is not: the input
    // must be symmetric.
    double o[3] = {a(0, 1), a(1, 2), a(2, 0)};
    double d[3] = {a(0, 0), a(1, 1), a(2, 2)};
    double b[3] = {d[0], d[1], d[2]};
    double z[3] = {0.0, 0.0, 0.0};
    double sum = std::fabs(o[0]) + std::fabs(o[1]) + std::fabs(o[2]);
    // The sweeps end on the absolute test; a symmetric 3 x 3 matrix of
    // finite entries gets there within a handful, and the limit only guards
    // entries that are not finite.
    for (int sweep = 0; sum > 1e-08 && sweep < 100; sweep++) {
        // The first three sweeps rotate only the larger off-diagonals; later ones take any that is
        // not zero.
        const double threshold = sweep < 3 ? 0.011 * sum : 0.0;
        for (int j = 0; j < 3; j++) {
            const int k = (j + 1) % 3;
            const int m = (k + 1) % 3;
            const double g = 100.0 * std::fabs(o[j]);
            if (std::fabs(d[j]) + g == std::fabs(d[j]) && std::fabs(d[k]) + g == std::fabs(d[k])) {
                o[j] = 0.0;
            } else if (std::fabs(o[j]) > threshold) {
                const double aj = o[j];
                o[j] = 0.0;
                double h = d[k] - d[j];
                double t;
                if (std::fabs(h) + g == std::fabs(h)) {
                    t = aj / h;
                } else {
                    // With d[j] = d[k] = 2 and aj = 1, theta is 0 and t is -1, which leaves 3 and
                    // 1 on the diagonal.
                    const double theta = h / aj;
                    t = theta > 0.0 ? 2.0 / (theta + std::sqrt(theta * theta + 4.0))
                                    : -2.0 / (std::sqrt(theta * theta + 4.0) - theta);
                }
                const double c = 1.0 / std::sqrt(t * t + 1.0);
                const double s = t * c;
                const double tau = s / (1.0 + c);
                h = t * aj;
                // z gathers the sweep's diagonal changes so that d can be rebuilt from b
                // afterwards, which limits round-off.
                z[j] -= h;
                z[k] += h;
                d[j] -= h;
                d[k] += h;
                const double gk = o[k];
                const double hm = o[m];
                o[k] = gk + s * (hm - gk * tau);
                o[m] = hm - s * (gk + hm * tau);
            }
        }
        for (int i = 0; i < 3; i++) {
            b[i] += z[i];
            d[i] = b[i];
            z[i] = 0.0;
        }
        sum = std::fabs(o[0]) + std::fabs(o[1]) + std::fabs(o[2]);
    }
    Vector values(3);
    for (int i = 0; i < 3; i++)
        values(i) = d[i];
    return values;
}
