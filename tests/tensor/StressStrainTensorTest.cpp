/*
 * Checks the invariants, principal values, stress derivatives and printed form of stresstensor,
 * and the deviatoric measures and principal values of straintensor. Small helpers build each
 * tensor from nine listed values. Results are compared with hand-worked numbers, with tensors
 * rotated from known principal values, or with central differences. The derivative test builds up
 * in steps: first derivatives are checked against differences of the scalar measures, and second
 * derivatives against differences of the analytic first derivatives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "tensor/straintensor.h"
#include "tensor/stresstensor.h"

namespace {

// The list must hold exactly nine values, row by row, because they fill a fixed array. Shear terms
// are written twice, once on each side of the diagonal, to keep the tensor symmetric.
stresstensor stressOf(std::initializer_list<double> rows) {
    double v[9];
    int k = 0;
    for (double x : rows)
        v[k++] = x;
    return stresstensor(v);
}

straintensor strainOf(std::initializer_list<double> rows) {
    double v[9];
    int k = 0;
    for (double x : rows)
        v[k++] = x;
    return straintensor(v);
}

TEST(stresstensor, HydrostaticStress) {
    stresstensor s = stressOf({-100, 0, 0, 0, -100, 0, 0, 0, -100});
    // Pressure is positive in compression: -(-300) / 3 = 100.
    EXPECT_NEAR(s.p_mean(), 100.0, 1e-9);
    EXPECT_EQ(s.q_deviatoric(), 0.0);
    EXPECT_EQ(s.J2D(), 0.0);
    // Without a deviator the angle is undefined, and theta() answers with this fixed small value
    // instead of NaN.
    EXPECT_EQ(s.theta(), 1.0e-6);
    stresstensor p = s.principal();
    for (int i = 1; i <= 3; i++)
        EXPECT_NEAR(p.value(i, i), -100.0, 1e-9);
}

TEST(stresstensor, UniaxialCompressionAndTension) {
    stresstensor c = stressOf({-10, 0, 0, 0, 0, 0, 0, 0, 0});
    // The factor is 0.3333333333333, not 1.0 / 3.0. The difference is about 3e-13 in the result,
    // well beyond the few units in the last place that EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(c.p_mean(), 10 * 0.3333333333333);
    EXPECT_NEAR(c.q_deviatoric(), 10.0, 1e-9);
    // Uniaxial compression sits at the upper end of the angle's range, but the value returned is
    // about 9e-7 below pi/3. Tension below sits at the lower end and likewise gives a small
    // positive number instead of 0.
    EXPECT_EQ(c.theta(), 1.0471966666666666);
    stresstensor p = c.principal();
    EXPECT_NEAR(p.value(1, 1), 0.0, 1e-4);
    EXPECT_NEAR(p.value(2, 2), 0.0, 1e-4);
    // The largest value comes first, so the compressive -10 moves from entry (1,1) to (3,3).
    EXPECT_NEAR(p.value(3, 3), -10.0, 1e-4);

    stresstensor t = stressOf({10, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(t.theta(), 3.333333333333333e-7);
}

TEST(stresstensor, TinyDeviatorCountsAsNone) {
    // J2D = 1e-6 lies between zero and eps^(1/4) = 1.2e-4.
    stresstensor s = stressOf({0, 1e-3, 0, 1e-3, 0, 0, 0, 0, 0});
    // J2D() still reports the small value while theta() already treats the state as having no
    // deviator, so a nonzero J2D does not imply a meaningful angle.
    EXPECT_GT(s.J2D(), 0.0);
    EXPECT_EQ(s.theta(), 1.0e-6);
}

TEST(stresstensor, InvariantsOfAGeneralStress) {
    stresstensor s = stressOf({1, 2, 3, 2, 4, 5, 3, 5, 6});
    EXPECT_DOUBLE_EQ(s.first_invariant(), 11.0);
    // Sum of the principal minors: (4 - 4) + (6 - 9) + (24 - 25) = -4.
    EXPECT_DOUBLE_EQ(s.second_invariant(), -4.0);
    // det = 1(24-25) - 2(12-15) + 3(10-12) = -1.
    EXPECT_DOUBLE_EQ(s.third_invariant(), -1.0);
    stresstensor d = s.deviator();
    EXPECT_NEAR(d.first_invariant(), 0.0, 1e-7);
}

// The principal values of [[1,2,3],[2,4,5],[3,5,6]] are the roots of its
// characteristic equation l^3 - 11 l^2 - 4 l + 1 = 0.
TEST(stresstensor, PrincipalValuesSolveTheCharacteristicEquation) {
    stresstensor p = stressOf({1, 2, 3, 2, 4, 5, 3, 5, 6}).principal();
    double sum = 0.0;
    for (int i = 1; i <= 3; i++) {
        const double l = p.value(i, i);
        // The characteristic polynomial in nested form; it vanishes at each principal value.
        EXPECT_NEAR(((l - 11.0) * l - 4.0) * l + 1.0, 0.0, 1e-6) << l;
        sum += l;
    }
    EXPECT_NEAR(sum, 11.0, 1e-9);
    // A single root returned three times would pass the polynomial check. The strict order rules
    // that out, and the sum must match the trace 1 + 4 + 6.
    EXPECT_GT(p.value(1, 1), p.value(2, 2));
    EXPECT_GT(p.value(2, 2), p.value(3, 3));
}

// The principal values come largest, middle, smallest.
TEST(stresstensor, PrincipalStressesAreTheEigenvalues) {
    // diag(3, -1, 2) rotated about z by 30 degrees.
    double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    double a = 3.0, b = -1.0;
    // Works out to rows (2, 1.732, 0), (1.732, 0, 0), (0, 0, 2). The in-plane block gives 3 and
    // -1, so the out-of-plane 2 has to be sorted between them.
    stresstensor t = stressOf({a * c * c + b * s * s, (a - b) * c * s, 0, (a - b) * c * s,
                               a * s * s + b * c * c, 0, 0, 0, 2.0});
    stresstensor p = t.principal();
    EXPECT_NEAR(p.value(1, 1), 3.0, 1e-9);
    EXPECT_NEAR(p.value(2, 2), 2.0, 1e-9);
    EXPECT_NEAR(p.value(3, 3), -1.0, 1e-9);
}

TEST(stresstensor, FirstDerivativesOfPandQ) {
    stresstensor h = stressOf({-100, 0, 0, 0, -100, 0, 0, 0, -100});
    VKtensor dp = h.dp_dsigma();
    for (int i = 1; i <= 3; i++)
        EXPECT_DOUBLE_EQ(dp.value(i, i), -1.0 / 3.0);
    // At q = 0 the derivative of q has no defined direction, and the entry is expected to be
    // non-finite. Code that uses dq_dsigma() has to deal with a vanishing deviator first.
    EXPECT_FALSE(std::isfinite(h.dq_dsigma().value(1, 1)));
    // The mean pressure is linear in the stress, so all 81 second derivatives are exactly zero.
    VKtensor d2p = h.d2p_dsigma2();
    for (int n = 0; n < 81; n++)
        EXPECT_EQ(d2p.data()[n], 0.0);
}

// Central differences of a function of the stress in the direction of the
// symmetric unit perturbation of entries (m,n) and (n,m): the analytic
// derivatives are compared in their (m,n)-symmetrised form, the only one a
// symmetric stress increment sees.
double centralScalar(const std::function<double(const stresstensor &)> &f, const stresstensor &s,
                     int m, int n, double h) {
    // Both tensors are filled value by value, so stepping them leaves s as it was.
    stresstensor up(0.0), down(0.0);
    for (int k = 0; k < 9; k++)
        up.data()[k] = down.data()[k] = s.data()[k];
    // Off the diagonal each of the two mirrored entries moves by h/2; on it the single entry moves
    // by h and the second update adds nothing. For f = entry (1,2) the quotient is (h/2 + h/2) /
    // (2h) = 0.5, the same as symmetric2 of a derivative with 1 at (1,2) and 0 at (2,1).
    double step = m == n ? h : 0.5 * h;
    up.entry(m, n) += step;
    up.entry(n, m) += m == n ? 0.0 : step;
    down.entry(m, n) -= step;
    down.entry(n, m) -= m == n ? 0.0 : step;
    return (f(up) - f(down)) / (2 * h);
}

double symmetric2(const VKtensor &d, int m, int n) {
    return 0.5 * (d.value(m, n) + d.value(n, m));
}

// Only the last pair is averaged, since that is the pair being perturbed; i and j merely select a
// component of the first derivative.
double symmetric4(const VKtensor &d, int i, int j, int m, int n) {
    return 0.5 * (d.value(i, j, m, n) + d.value(i, j, n, m));
}

TEST(stresstensor, DerivativesMatchFiniteDifferences) {
    // A general stress well away from the Lode-angle ends.
    stresstensor s = stressOf({5, 1, -2, 1, -3, 0.5, -2, 0.5, 1});
    // Small enough that the error of order h^2 stays below the tolerances, yet large enough that
    // rounding divided by 2h does too.
    const double h = 1e-5;
    VKtensor dq = s.dq_dsigma();
    VKtensor dth = s.dtheta_dsigma();
    VKtensor d2q = s.d2q_dsigma2();
    VKtensor d2th = s.d2theta_dsigma2();
    auto q = [](const stresstensor &t) { return t.q_deviatoric(); };
    auto th = [](const stresstensor &t) { return t.theta(); };
    for (int m = 1; m <= 3; m++)
        for (int n = 1; n <= 3; n++) {
            EXPECT_NEAR(symmetric2(dq, m, n), centralScalar(q, s, m, n, h), 1e-7) << m << n;
            EXPECT_NEAR(symmetric2(dth, m, n), centralScalar(th, s, m, n, h), 1e-7) << m << n;
            for (int i = 1; i <= 3; i++)
                for (int j = 1; j <= 3; j++) {
                    // Differencing the analytic first derivative once loses far fewer digits than
                    // differencing the scalar twice.
                    auto dqij = [i, j](const stresstensor &t) { return t.dq_dsigma().value(i, j); };
                    auto dthij = [i, j](const stresstensor &t) {
                        return t.dtheta_dsigma().value(i, j);
                    };
                    EXPECT_NEAR(symmetric4(d2q, i, j, m, n), centralScalar(dqij, s, m, n, h), 1e-6)
                        << i << j << m << n;
                    EXPECT_NEAR(symmetric4(d2th, i, j, m, n), centralScalar(dthij, s, m, n, h),
                                1e-6)
                        << i << j << m << n;
                }
        }
}

TEST(stresstensor, PrintsMeanPressureAndDeviatoricMeasure) {
    stresstensor c = stressOf({-30, 0, 0, 0, 0, 0, 0, 0, 0});
    std::ostringstream out;
    out << c;
    std::ostringstream expected;
    // Uses the same stream formatting as the operator, so the test fixes the leading blank, the
    // order and the separator without depending on printed digits.
    expected << " " << c.p_mean() << " " << c.q_deviatoric();
    EXPECT_EQ(out.str(), expected.str());
}

TEST(straintensor, SmallDeviatoricInvariantIsCutOff) {
    // J2D = 1e-9 is below sqrt(eps) = 1.5e-8.
    double g = std::sqrt(1e-9);
    // The result is exactly zero, not just small. A symmetric shear g gives J2D = g * g.
    straintensor e = strainOf({0, g, 0, g, 0, 0, 0, 0, 0});
    EXPECT_EQ(e.J2D(), 0.0);
}

TEST(straintensor, DeviatoricMeasure) {
    EXPECT_EQ(straintensor().q_deviatoric(), 0.0);
    straintensor e = strainOf({0.001, 0, 0, 0, -0.001, 0, 0, 0, 0});
    // The trace is zero, so the strain is its own deviator, and its squared entries sum to 2e-6.
    EXPECT_NEAR(e.q_deviatoric(), std::sqrt(2.0 / 3.0 * 2e-6), 1e-15);
}

TEST(straintensor, PrincipalStrainsAreTheEigenvalues) {
    straintensor u = strainOf({0.002, 0, 0, 0, 0, 0, 0, 0, 0});
    straintensor p = u.principal();
    EXPECT_NEAR(p.value(1, 1), 0.002, 1e-9);
    EXPECT_NEAR(p.value(2, 2), 0.0, 1e-9);
    EXPECT_NEAR(p.value(3, 3), 0.0, 1e-9);

    double c = std::cos(M_PI / 5), s = std::sin(M_PI / 5);
    double a = 0.003, b = -0.001;
    // Principal values 0.003 and -0.001 turned by 36 degrees about z; the out-of-plane 0.0015 has
    // to come out in the middle.
    straintensor r = strainOf({a * c * c + b * s * s, (a - b) * c * s, 0, (a - b) * c * s,
                               a * s * s + b * c * c, 0, 0, 0, 0.0015});
    straintensor q = r.principal();
    EXPECT_NEAR(q.value(1, 1), 0.003, 1e-9);
    EXPECT_NEAR(q.value(2, 2), 0.0015, 1e-9);
    EXPECT_NEAR(q.value(3, 3), -0.001, 1e-9);
}

} // namespace
