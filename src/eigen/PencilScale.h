#ifndef TARVELIN_EIGEN_PENCILSCALE_H
#define TARVELIN_EIGEN_PENCILSCALE_H

// Powers of two that bring the largest entries of A = K - shift M and of M
// near 1 before an eigen solve, whatever units the model is in. The Lanczos
// iteration forms M-norms of vectors as large as 1 / lambda: masses of 1e155
// over unit stiffness overflow them, and a stiffness of 1e-300 falls below
// the sparse factor's smallest pivot. Scaling by a power of two is exact, so
// the pencil (2^-a A, 2^-m M) has the eigenvalues 2^(m-a) (lambda - shift)
// and the same shapes, normalised in the scaled mass: multiplied by
// 2^(-m/2) they are normalised in M again. What the scaled problem finds but
// a double cannot hold unscaled (beyond the largest double, or below the
// smallest normal one) is refused rather than reported as a wrong number.

#include <cfloat>
#include <cmath>

// The largest magnitude among the values an eigen system is given, kept as
// they are added so that no pass over the matrix is needed for it; the first
// value that is not finite instead, once one comes. Finite values can still
// sum to an entry that is not (two springs of 1e308 on one node): that needs
// the sum of their magnitudes to overflow, so only then must the assembled
// entries be looked at.
class LargestEntry {
public:
    void reset() {
        largest = 0.0;
        total = 0.0;
    }
    void see(double value) {
        total += std::fabs(value);
        if (!std::isfinite(largest))
            return;
        if (!std::isfinite(value))
            largest = value;
        else if (std::fabs(value) > largest)
            largest = std::fabs(value);
    }
    double value() const { return largest; }
    // Some assembled entry may not be finite.
    bool mayHoldNonFinite() const { return !std::isfinite(total); }

private:
    double largest = 0.0;
    double total = 0.0; // the sum of the magnitudes seen
};

class PencilScale {
public:
    // From the largest magnitudes among A's and M's entries; an entry of 0,
    // or one that is not finite, leaves its matrix unscaled.
    void choose(double largestA, double largestM) {
        aExponent = exponentOf(largestA);
        mExponent = exponentOf(largestM);
    }

    double stiffnessFactor() const { return std::ldexp(1.0, -aExponent); }
    double massFactor() const { return std::ldexp(1.0, -mExponent); }
    // lambda - shift is mu times 2 to this power.
    int binaryExponent() const { return aExponent - mExponent; }
    bool scales() const { return aExponent != 0 || mExponent != 0; }

    // The eigenvalue of K phi = lambda M phi from mu of the scaled pencil.
    double eigenvalue(double mu, double shift) const {
        return shift + std::ldexp(mu, aExponent - mExponent);
    }
    // A double holds lambda - shift to full precision: finite, and normal
    // when the scaled value is not 0.
    bool resolves(double mu) const {
        const double unscaled = std::ldexp(mu, aExponent - mExponent);
        return std::isfinite(unscaled) && (mu == 0.0 || std::fabs(unscaled) >= DBL_MIN);
    }
    // A shape normalised in the scaled mass times this is normalised in M.
    double shapeFactor() const {
        const double half = std::ldexp(1.0, -(mExponent / 2));
        return mExponent % 2 == 0 ? half : half * std::sqrt(mExponent > 0 ? 0.5 : 2.0);
    }

private:
    static int exponentOf(double largest) {
        if (!(largest > 0.0) || !std::isfinite(largest))
            return 0;
        int exponent = 0;
        std::frexp(largest, &exponent);
        return exponent;
    }

    int aExponent = 0;
    int mExponent = 0;
};

#endif
