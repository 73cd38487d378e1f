/*
 * Computes the invariants of a stress, its mean p, deviatoric measure q and angle theta, and the
 * first and second derivatives of those three with respect to stress. The scalar measures build on
 * one another from the three invariants up to principal(). The derivatives combine the deviator s,
 * its reduced square t and the Kronecker delta through index-letter products, with coefficients in
 * q and 3 theta. Those of q and theta divide by q, so they need a stress with a nonzero deviatoric
 * part.
 */
#include "tensor/stresstensor.h"

#include <cmath>
#include <cstdio>

#include "tensor/Invariants.h"

using namespace tensor_detail;

namespace {

// Four entries serve both ranks in use here: rank 2 reads the first two and rank 4 reads all of
// them.
const int dims3[4] = {3, 3, 3, 3};

VKtensor kronecker() {
    return VKtensor("I", 2, dims3);
}

// (delta x delta) with subscripts (p,q,m,n): "mn" attached first, "pq" second.
VKtensor deltaOuterDelta() {
    VKtensor d = kronecker();
    d("mn");
    d("pq");
    return d * d;
}

// The deviatoric projector delta_pm delta_qn - delta_pq delta_mn / 3.
VKtensor deviatoricUnit() {
    VKtensor dd = deltaOuterDelta();
    // Exchanging the middle subscripts turns delta_pq delta_mn into delta_pm delta_qn.
    VKtensor swapped = dd.swap_indices_2_3();
    return swapped - dd * (1.0 / 3.0);
}

// X("pq") * Y("mn"), with the self-product convention when X is Y.
VKtensor outer(const VKtensor &x, const VKtensor &y) {
    VKtensor a(x);
    VKtensor b(y);
    // Letters still attached would push the new ones into the second slot, and the product would
    // then use the wrong pair.
    a.null_indices();
    b.null_indices();
    // One object holds both sets of letters here, the right operand's first. Either branch yields
    // x_pq y_mn.
    if (a.sharesStorageWith(b)) {
        a("mn");
        a("pq");
        return a * a;
    }
    a("pq");
    b("mn");
    return a * b;
}

} // namespace

stresstensor::stresstensor(int rank, double initval) : VKtensor(rank, dims3, initval) {}

stresstensor::stresstensor(const double *values) : VKtensor(2, dims3, values) {}

stresstensor::stresstensor(double initval) : VKtensor(2, dims3, initval) {}

stresstensor::stresstensor(const VKtensor &other) : VKtensor(other) {}

stresstensor::stresstensor(const stresstensor &other) : VKtensor(other) {}

stresstensor stresstensor::operator=(const stresstensor &other) {
    VKtensor::operator=(other);
    return *this;
}

stresstensor stresstensor::operator=(const VKtensor &other) {
    VKtensor::operator=(other);
    return *this;
}

double stresstensor::first_invariant() const {
    return firstInvariant(*this);
}

double stresstensor::second_invariant() const {
    return secondInvariant(*this);
}

double stresstensor::third_invariant() const {
    return thirdInvariant(*this);
}

double stresstensor::J2D() const {
    double I1 = first_invariant();
    double I2 = second_invariant();
    double value = (I1 * I1 - 3.0 * I2) * 0.3333333333333;
    // I1 * I1 - 3 I2 can fall slightly below zero by rounding when the stress is nearly
    // hydrostatic, and q takes a square root of this.
    return value < 0.0 ? 0.0 : value;
}

double stresstensor::J3D() const {
    return deviatoricThird(first_invariant(), second_invariant(), third_invariant());
}

double stresstensor::p_mean() const {
    return first_invariant() * (-0.3333333333333);
}

double stresstensor::q_deviatoric() const {
    double j2d = J2D();
    return std::sqrt(3.0 * (j2d < 0.0 ? 0.0 : j2d));
}

double stresstensor::theta() const {
    const double e4 = std::pow(machine_epsilon(), 0.25);
    const double temp1 = 2.598076211353316;
    double j3d = J3D();
    double j2d = J2D();
    // The cutoff e4 is 2^-13, about 1.2e-4, in the units of J2D.
    if (j2d < 0.0 || std::fabs(j2d) < e4)
        j2d = 0.0;
    double temp4 = j2d * j2d * j2d;
    double temp5 = temp1 * j3d;
    double temp6 = std::sqrt(temp4);
    // Nearly hydrostatic stresses have no meaningful angle. They get a small nonzero one, so sin(3
    // theta) in the derivatives does not vanish.
    if (std::fabs(temp6) <= std::fabs(temp5 * e4) || std::fabs(temp6) < e4)
        return 1.0e-6;
    double temp7 = temp5 / temp6;
    double tempabs1 = std::fabs(temp7 - 1.0);
    double tempabs2 = std::fabs(temp7 + 1.0);
    // Only a meridian itself (to rounding) takes the end values, which
    // stay a little inside the ends so that sin(3 theta) in the derivatives
    // is not zero: 1 - cos(1e-6) is 5e-13, so the snap joins the arc
    // cosine continuously. A wider snap would turn stresses up to nine
    // degrees off a meridian onto it.
    const double snap = 1e-12;
    if (tempabs1 < snap)
        return 3.333333333333333e-7;
    if (tempabs2 < snap)
        return 1.0471966666666666;
    // A ratio of 1 + 1e-10 misses the snap above and also fails this range test, so it falls
    // through to the wider tests below instead of reaching the arc cosine.
    if (temp7 >= -1.0 && temp7 <= 1.0)
        return std::acos(temp7) * 0.3333333333333;
    // Rounding past an end (up to the 0.1 that always counted as an end).
    if (tempabs1 < 0.1)
        return 3.333333333333333e-7;
    if (tempabs2 < 0.1)
        return 1.0471966666666666;

    // Reached when the ratio is past an end by 0.1 or more, or is not a number. The values are
    // reported on both streams and the calculation goes on with the upper end value.
    const char *heading =
        "\n something is wrong in stresstensor::theta() (temp7>1.0||temp7<-1.0)\n";
    auto values = [&](std::FILE *f) {
        std::fprintf(f, "temp1 = %.20e\n", temp1);
        std::fprintf(f, "J3D = %.20e\n", j3d);
        std::fprintf(f, "J2D = %.20e\n", j2d);
        std::fprintf(f, "temp4 = %.20e\n", temp4);
        std::fprintf(f, "tempabs1 = %.20e\n", tempabs1);
        std::fprintf(f, "tempabs2 = %.20e\n", tempabs2);
        std::fprintf(f, "temp5 = %.20e\n", temp5);
        std::fprintf(f, "temp6 = %.20e\n", temp6);
        std::fprintf(f, "temp7 = %.20e\n", temp7);
    };
    std::fprintf(stderr, "%s", heading);
    std::fprintf(stderr, "returning Pi/3.\n");
    values(stderr);
    std::printf("%s", heading);
    std::printf("returning Pi/3.\n");
    print("s", "stresstensor s");
    values(stdout);
    return 1.0471966666666666;
}

stresstensor stresstensor::deviator() const {
    VKtensor unit = kronecker();
    VKtensor shift = unit * (first_invariant() * 0.333333333);
    return stresstensor(*this - shift);
}

// The deviatoric part has amplitude 2q/3, and subtracting p adds the mean stress. For diag(3, 0,
// 0), q is 3, p is -1 and theta is almost 0, which gives 2 + 1 = 3 and twice -1 + 1 = 0. The
// entries run from largest to smallest.
stresstensor stresstensor::principal() const {
    double p = p_mean();
    double q = q_deviatoric();
    double th = theta();
    double b = q * 0.6666666666667;
    stresstensor result(0.0);
    result.entry(1, 1) = b * std::cos(th) - p;
    result.entry(2, 2) = b * std::cos(th - 2.0943951023933) - p;
    result.entry(3, 3) = b * std::cos(th + 2.0943951023933) - p;
    return result;
}

// Constant, because p is -I1 / 3.
VKtensor stresstensor::dp_dsigma() const {
    VKtensor unit = kronecker();
    return unit * (-1.0 / 3.0);
}

// This is 3 s / (2q). For diag(3, 0, 0) the deviator is diag(2, -1, -1) and q is 3, so the result
// is diag(1, -0.5, -0.5).
VKtensor stresstensor::dq_dsigma() const {
    stresstensor s = deviator();
    double q = q_deviatoric();
    return s * ((1.0 / q) * 1.5);
}

namespace {

// t_ij = s_ik s_kj - (2/3) J2D delta_ij.
VKtensor squareDeviator(const stresstensor &stress, stresstensor &s) {
    s = stress.deviator();
    // The right factor's letters go on first, then the left one's; the shared k is summed.
    s("kp");
    s("qk");
    VKtensor ss = s * s;
    VKtensor unit = kronecker();
    return ss - unit * (stress.J2D() * (2.0 / 3.0));
}

} // namespace

// Differentiates cos(3 theta) = 13.5 J3D / q^3. The s term comes from the change of q and the t
// term from the change of J3D, whose derivative is t.
VKtensor stresstensor::dtheta_dsigma() const {
    stresstensor s(0.0);
    // This call also fills s, so it has to come before s is used.
    VKtensor t = squareDeviator(*this, s);
    double q = q_deviatoric();
    double th = theta();
    double C = std::cos(3.0 * th);
    double S = std::sin(3.0 * th);
    VKtensor first = s * (C / (q * q * S) * 1.5);
    VKtensor second = t * ((1.0 / (q * q * S * q)) * 4.5);
    return first - second;
}

VKtensor stresstensor::d2p_dsigma2() const {
    return VKtensor(4, dims3, 0.0);
}

// Differentiates 1.5 s / q as a product: the projector is the derivative of s, and the s_pq s_mn
// term comes from 1 / q, as 1.5 * 1.5 = 2.25.
VKtensor stresstensor::d2q_dsigma2() const {
    stresstensor s = deviator();
    double q = q_deviatoric();
    VKtensor idev = deviatoricUnit();
    VKtensor ss = outer(s, s);
    VKtensor a = idev * ((1.0 / q) * 1.5);
    VKtensor b = ss * ((1.0 / (q * q * q)) * 2.25);
    return a - b;
}

// Applies the product rule to dtheta_dsigma(), whose two coefficients depend on stress through q
// and theta. A1 and A2 come from the coefficient of s, A3 and A4 from that of t; A5 and A6 are the
// coefficients themselves and multiply the derivatives of s and t.
VKtensor stresstensor::d2theta_dsigma2() const {
    stresstensor s(0.0);
    VKtensor t = squareDeviator(*this, s);
    s.null_indices();
    double q = q_deviatoric();
    double th = theta();
    double C = std::cos(3.0 * th);
    double S = std::sin(3.0 * th);
    double q2 = q * q, q3 = q2 * q, q4 = q3 * q, q5 = q4 * q, q6 = q5 * q;
    double S3 = S * S * S;

    double A1 = -4.5 * C / (q4 * S) - 6.75 * C / (q4 * S3);
    double A2 = 20.25 / (q5 * S3);
    double A3 = 20.25 / (q5 * S) + 20.25 * C * C / (q5 * S3);
    double A4 = -60.75 * C / (q6 * S3);
    double A5 = 1.5 * C / (q2 * S);
    double A6 = -4.5 / (q3 * S);

    VKtensor unit = kronecker();
    VKtensor A = outer(s, unit);
    VKtensor C4 = outer(unit, s);
    // Exchanging the second and fourth subscripts gives s_pn delta_mq, and D likewise becomes
    // delta_pn s_mq.
    VKtensor B = A.swap_indices_2_4();
    VKtensor D = C4.swap_indices_2_4();
    // The derivative of t for symmetric stress changes: B + D from the product s s, the A term
    // from removing the mean in s, and the C4 term from J2D, whose derivative is s.
    VKtensor h = ((B + D) - A * (2.0 / 3.0)) - C4 * (2.0 / 3.0);

    VKtensor ss = outer(s, s);
    // st and ts are different tensors, s_pq t_mn and t_pq s_mn. The first pair belongs to the term
    // being differentiated and the second to the stress it is differentiated by, so A2 and A3 must
    // not be exchanged.
    VKtensor st = outer(s, t);
    VKtensor ts = outer(t, s);
    VKtensor tt = outer(t, t);
    VKtensor idev = deviatoricUnit();
    VKtensor sum = ss * A1;
    sum = sum + st * A2;
    sum = sum + ts * A3;
    sum = sum + tt * A4;
    sum = sum + idev * A5;
    sum = sum + h * A6;
    return sum;
}
