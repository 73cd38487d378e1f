/*
 * Computes the invariants of a 3 x 3 strain and the measures built on them. The mean value, J2D
 * and J3D come from the three invariants, while q_deviatoric() contracts the deviator with itself
 * in index notation. theta() combines J2D and J3D into an angle, and principal() joins mean, q and
 * angle into the principal strains. Very small values are cut to zero or to fixed angles, and
 * inconsistent ones end the program with a printout.
 */
#include "tensor/straintensor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tensor/Invariants.h"

using namespace tensor_detail;

namespace {

const int dims3[2] = {3, 3};

VKtensor kronecker() {
    return VKtensor("I", 2, dims3);
}

} // namespace

straintensor::straintensor() : VKtensor(2, dims3, 0.0) {}

straintensor::straintensor(int, double initval) : VKtensor(2, dims3, initval) {}

straintensor::straintensor(const double *values) : VKtensor(2, dims3, values) {}

straintensor::straintensor(const VKtensor &other) : VKtensor(other) {}

straintensor::straintensor(const straintensor &other) : VKtensor(other) {}

straintensor straintensor::operator=(const straintensor &other) {
    VKtensor::operator=(other);
    return *this;
}

straintensor straintensor::operator=(const VKtensor &other) {
    VKtensor::operator=(other);
    return *this;
}

double straintensor::first_invariant() const {
    return firstInvariant(*this);
}

double straintensor::second_invariant() const {
    return secondInvariant(*this);
}

double straintensor::third_invariant() const {
    return thirdInvariant(*this);
}

double straintensor::J2D() const {
    double I1 = first_invariant();
    double I2 = second_invariant();
    double value = (I1 * I1 - 3.0 * I2) * (1.0 / 3.0);
    // The square root of epsilon is about 1.5e-8; anything below it, rounding below zero included,
    // is returned as exactly zero, and theta() relies on that.
    if (value < 0.0 || std::fabs(value) < std::sqrt(machine_epsilon()))
        return 0.0;
    return value;
}

double straintensor::J3D() const {
    return deviatoricThird(first_invariant(), second_invariant(), third_invariant());
}

// The sign is reversed, so a strain of diag(3, 0, 0) gives -1; principal() subtracts this value to
// add the mean back.
double straintensor::p_mean() const {
    return first_invariant() * (-0.3333333333333);
}

// Two separate deviators serve as operands, so each carries its own letters. Sharing both letters
// contracts the product to rank 0, and trace() reads the value. With e12 = e21 = 0.5 the
// contraction is 0.5 and q is sqrt(1/3), about 0.577.
double straintensor::q_deviatoric() const {
    straintensor d1 = deviator();
    straintensor d2 = deviator();
    // A difference keeps the letters of its left operand, so letters attached to this strain could
    // still be on the deviators and would push "ij" into the second slot.
    d1.null_indices();
    d2.null_indices();
    d1("ij");
    d2("ij");
    VKtensor contracted = d1 * d2;
    double tempsqrt = contracted.trace() * (2.0 / 3.0);
    if (tempsqrt < 0.0) {
        std::printf("tempsqrt < 0.0 || fabs(tempsqrt) < EPS in "
                    " double straintensor::q_deviatoric() const\a\a\n");
        std::fprintf(stderr, "tempsqrt < 0.0 || fabs(tempsqrt) < EPS in "
                             " double straintensor::q_deviatoric() const \a\a\n");
        std::exit(1);
    }
    if (std::fabs(tempsqrt) < machine_epsilon())
        return 0.0;
    return std::sqrt(tempsqrt);
}

double straintensor::theta() const {
    const double e2 = std::pow(machine_epsilon(), 0.5);
    const double temp1 = 2.598076211353316;
    double temp2 = J3D();
    double temp3 = J2D();
    double temp4 = temp3 * temp3 * temp3;
    double temp5 = temp1 * temp2;
    double temp6 = std::sqrt(temp4);
    // When J2D was cut to zero, temp6 is zero and this test holds whatever J3D is, which keeps the
    // division below from dividing by zero.
    if (std::fabs(temp6) <= std::fabs(temp5 * e2))
        return 1.0e-6;
    double temp7 = temp5 / temp6;
    // temp7 is the cosine of three times the angle. Values near either end take a fixed angle just
    // inside 0 or pi/3, which also absorbs rounding past 1 before the arc cosine.
    if (std::fabs(temp7 - 1.0) < 0.001)
        return 3.333333333333333e-7;
    if (std::fabs(temp7 + 1.0) < 0.001)
        return 1.0471966666666666;
    if (temp7 >= -1.0 && temp7 <= 1.0)
        return std::acos(temp7) * (1.0 / 3.0);

    // Reached when temp7 lies beyond an end by more than the tolerance above, or is not a number.
    const char *heading =
        "\a\n something is wrong in straintensor::theta() (temp7>1.0||temp7<-1.0)\n";
    auto values = [&](std::FILE *f) {
        std::fprintf(f, "temp1 = %.20e\n", temp1);
        std::fprintf(f, "temp2 = %.20e\n", temp2);
        std::fprintf(f, "temp3 = %.20e\n", temp3);
        std::fprintf(f, "temp4 = %.20e\n", temp4);
        std::fprintf(f, "temp5 = %.20e\n", temp5);
        std::fprintf(f, "temp6 = %.20e\n", temp6);
        std::fprintf(f, "temp7 = %.20e\n", temp7);
    };
    std::fprintf(stderr, "%s", heading);
    values(stderr);
    std::printf("%s", heading);
    print("s", "straintensor s");
    values(stdout);
    std::exit(1);
}

straintensor straintensor::deviator() const {
    VKtensor unit = kronecker();
    VKtensor shift = unit * (first_invariant() * (1.0 / 3.0));
    // The subtraction detaches before it writes, so this strain's own values stay as they are.
    return straintensor(*this - shift);
}

straintensor straintensor::principal() const {
    // The principal strains are the mean strain -p plus the principal
    // deviatoric strains q cos(theta_i): with q = sqrt(2/3 e_ij e_ij) the
    // deviatoric amplitude is q itself, not the 2q/3 of the stress formula.
    double p = p_mean();
    double q = q_deviatoric();
    double th = theta();
    double b = q;
    // For diag(3, 0, 0), p is -1, q is 2 and theta is almost 0, so the entries come out as 2 + 1 =
    // 3 and twice -1 + 1 = 0. With theta between 0 and pi/3 they run from largest to smallest.
    straintensor result;
    result.entry(1, 1) = b * std::cos(th) - p;
    result.entry(2, 2) = b * std::cos(th - 2.0943951023931953) - p;
    result.entry(3, 3) = b * std::cos(th + 2.0943951023931953) - p;
    return result;
}
